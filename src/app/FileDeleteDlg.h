#pragma once

#include "app/QuickFiles.h"

#include <QDialog>
#include <QStringList>

class QListView;
class QPushButton;
class QStandardItemModel;

// The list from which saved QuickInvoice and QuickReport settings and report
// templates are deleted: each press of "Delete item" deletes the selected
// entry's file and takes the entry off the list, or tells why it could not.
// Templates are listed without ".xml"; one is deleted only after the user
// confirmed it by its name, and goes to the Trash.
class FileDeleteDlg : public QDialog {
    Q_OBJECT

public:
    // The dialog over the names (empty ones left out) of the kind's files in
    // the folder.
    FileDeleteDlg(QuickFiles::Kind kind, QString folder, const QStringList& names, QWidget* parent = nullptr);

    // A new dialog, shown application-modal without waiting for it; it is
    // discarded when closed.
    static FileDeleteDlg* ShowNew(QuickFiles::Kind kind, const QString& folder, const QStringList& names);

    // The names still listed, as shown.
    [[nodiscard]] QStringList Names() const;
    [[nodiscard]] QListView* List() const { return m_list; }
    [[nodiscard]] QPushButton* DeleteButton() const { return m_delete; }

    // Deletes the selected entry's file; nothing without a selection.
    void DeleteSelected();

private:
    void updateButton();

    QuickFiles::Kind m_kind;
    QString m_folder;
    QStandardItemModel* m_model;
    static constexpr int kFileNameRole = Qt::UserRole + 1;
    QListView* m_list;
    QPushButton* m_delete;
};
