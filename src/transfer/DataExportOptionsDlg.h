#pragma once

#include <QDialog>

class QComboBox;
class QStackedWidget;

// The export options dialog: the export type (kTimeExportFormat) and the
// chosen type's panel. The tab-delimited panel holds the text encoding of
// this run and the column order; the panels of the other types say that
// this version cannot export them. Store writes the choices; the dialog
// stores nothing itself.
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

private:
    QComboBox* m_type;
    QComboBox* m_encoding;
    QStackedWidget* m_panels;
};
