#pragma once

#include "transfer/ExportPrefsClass.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The options panel of the LEDES export: the law firm id that every LEDES
// file carries, on one line. The panel stores the id (kLedesFirmId) at every
// change of its field and tells its notifications the whole text; Return or
// Enter tell them kKeyDown, so a host may confirm its dialog. Hosts fill the
// field after embedding the panel.
//
// Below it, the choice of the original LEDES 1998B timekeeper
// classifications for a receiver that asks for them: shown as stored
// (kLedesOriginalClassifications) and stored at the user's every change.
class LEDESExportPrefsCC : public ExportPrefsClass {
    Q_OBJECT

public:
    // The result a Return or Enter in the field hands on.
    static inline const QString kKeyDown = QStringLiteral("KeyDown = True");

    explicit LEDESExportPrefsCC(QWidget* parent = nullptr);

    [[nodiscard]] QLabel* StaticText1() const { return m_label; }
    [[nodiscard]] QLineEdit* FirmIDEF() const { return m_field; }
    [[nodiscard]] QCheckBox* OriginalClassificationsCB() const { return m_original; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label;
    QLineEdit* m_field;
    QCheckBox* m_original;
};
