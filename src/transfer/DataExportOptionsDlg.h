#pragma once

#include <QDialog>
#include <QString>

class LEDESExportPrefsCC;
class QComboBox;
class QDialogButtonBox;
class QPushButton;
class QStackedWidget;

// The export options dialog: the export type (kTimeExportFormat) and the
// chosen type's panel. The tab-delimited panel holds the text encoding of
// this run and the column order; the LEDES panel the law firm id, without
// which OK stays disabled; the panels of the other types say that this
// version cannot export them. Store writes the choices; Cancel leaves the
// preferences as the dialog found them.
class DataExportOptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit DataExportOptionsDlg(QWidget* parent = nullptr);

    // Shows the dialog modally; on OK stores the choices. True on OK.
    static bool init();

    // Writes the type and the encoding choice.
    void Store() const;

    [[nodiscard]] QComboBox* TypePopup() const { return m_type; }
    [[nodiscard]] QComboBox* EncodingPopup() const { return m_encoding; }
    [[nodiscard]] LEDESExportPrefsCC* LEDESPrefs() const { return m_ledes; }
    [[nodiscard]] QPushButton* OKButton() const;

private:
    QComboBox* m_type;
    QComboBox* m_encoding;
    QStackedWidget* m_panels;
    LEDESExportPrefsCC* m_ledes;
    QDialogButtonBox* m_buttons;
    QString m_firmIdBefore;

    void EnableOK();
};
