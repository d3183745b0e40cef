#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

// The list import options: the source ("Text file", "QuickBooks IIF list
// file", "MYOB list files"), its location with Browse and None, the lists
// and "Overwrite duplicates". OK is enabled only while a list is chosen and
// the location is a folder (text and AccountEdge sources) or a file
// (QuickBooks). Store writes the choices.
class ListImportOptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit ListImportOptionsDlg(QWidget* parent = nullptr);

    // Shows the dialog modally; on OK stores the choices. True on OK.
    static bool init();

    void Store() const;

    // Chooses the source (0 to 2) and the location as the controls do.
    void SetSource(int source);
    void SetLocation(const QString& location);
    [[nodiscard]] bool OKEnabled() const;

private:
    void updateControls();

    QButtonGroup* m_source;
    QLabel* m_locationLabel;
    QString m_location;
    QCheckBox* m_clients;
    QCheckBox* m_projects;
    QCheckBox* m_categories;
    QCheckBox* m_employees;
    QCheckBox* m_overwrite;
    QPushButton* m_ok = nullptr;
};
