#pragma once

#include "transfer/ExportPrefsClass.h"

#include <QString>

class FilePathContainer;
class MYOBPWContainer;
class QCheckBox;
class QLabel;
class QPushButton;

// The options panel of the AccountEdge export: whether to import into
// AccountEdge right after an export (kAccountEdgeAutoImport), the company
// file to import into (kAccountEdgeFile) and its password (the secret
// store). Every control stores its setting the moment it changes and the
// panel loads them itself when made; a host reads nothing back. A host
// that registers a Notification routed "MYOBPW" is told each time the
// password field loses the focus, with the field's text as the result.
class MYOBExportPrefsCC : public ExportPrefsClass {
    Q_OBJECT

public:
    explicit MYOBExportPrefsCC(QWidget* parent = nullptr);

    // Sets the result of every "MYOBPW" notification to a text value;
    // anything but a text changes nothing.
    void SetResult(const QVariant& value) override;

    // Makes the file the company file: stored and shown when it exists and
    // is no folder; anything else (empty too) clears both.
    void SetACFile(const QString& item);

    [[nodiscard]] QCheckBox* Checkbox1() const { return m_auto; }
    [[nodiscard]] QLabel* st() const { return m_label; }
    [[nodiscard]] FilePathContainer* ACFilePath() const { return m_path; }
    [[nodiscard]] QPushButton* BrowseBtn() const { return m_browse; }
    [[nodiscard]] MYOBPWContainer* PWCC() const { return m_password; }
    [[nodiscard]] QPushButton* NoneBtn() const { return m_none; }

private:
    void Checkbox1_Action(bool on);

    QCheckBox* m_auto;
    QLabel* m_label;
    FilePathContainer* m_path;
    QPushButton* m_none;
    QPushButton* m_browse;
    MYOBPWContainer* m_password;
};
