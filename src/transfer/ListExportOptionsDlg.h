#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

// The list export options: the lists to write, "No rates", "Prevent user
// changes", "Include hidden listings" and the folder for list files. OK is
// enabled while a folder is chosen. Store writes the choices.
class ListExportOptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit ListExportOptionsDlg(QWidget* parent = nullptr);

    // Shows the dialog modally; on OK stores the choices. True on OK.
    static bool init();

    void Store() const;

    // Sets the folder for list files (empty: none) as Browse does.
    void SetFolder(const QString& folder);
    [[nodiscard]] bool OKEnabled() const;

private:
    QCheckBox* box(const QString& caption, bool checked);
    void updateOK();

    QCheckBox* m_clients;
    QCheckBox* m_projects;
    QCheckBox* m_categories;
    QCheckBox* m_markups;
    QCheckBox* m_noRates;
    QCheckBox* m_lock;
    QCheckBox* m_hidden;
    QLabel* m_folderLabel;
    QString m_folder;
    class QPushButton* m_ok = nullptr;
};
