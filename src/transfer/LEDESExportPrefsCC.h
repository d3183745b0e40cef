#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

// The options panel of the LEDES export: the law firm id that every LEDES
// file carries. The panel stores the id (kLedesFirmId) at every change of
// its field; Return or Enter never enter a line break but tell the host,
// which may confirm its dialog.
class LEDESExportPrefsCC : public QWidget {
    Q_OBJECT

public:
    explicit LEDESExportPrefsCC(QWidget* parent = nullptr);

    [[nodiscard]] QLabel* StaticText1() const { return m_label; }
    [[nodiscard]] QPlainTextEdit* FirmIDEF() const { return m_field; }

signals:
    // The field's whole text after each change.
    void FirmIDChanged(const QString& text);
    // Return or Enter was typed in the field.
    void ReturnPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label;
    QPlainTextEdit* m_field;
};
