#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

class QLabel;
class QListView;
class QPushButton;
class QStringListModel;

// What the list action dialog does per action kind, without a window.
namespace ActionListFiles {

// The file of the folder named name + extension, found in the folder's own
// listing (letter case as listed): its full path, or nullopt when the
// folder does not exist, holds no such file, or the name holds a "/" or
// "\" or is "." or ".." (a name never leads outside the folder).
[[nodiscard]] std::optional<QString> PathInFolder(const QString& folder, const QString& name,
                                                  const QString& extension);

// Deletes that file: false when it cannot be found or is still there after.
bool DeleteInFolder(const QString& folder, const QString& name, const QString& extension);

// The folder, extension and failure alert of a delete kind ("Delete Quick
// Invoice", "Delete Quick Report"); nullopt for another kind. Templates are
// deleted through the file deletion list (app/FileDeleteDlg), which asks
// first and moves them to the Trash.
struct DeleteKind {
    QString folder;
    QString extension;
    QString failure;
};
[[nodiscard]] std::optional<DeleteKind> DeleteKindOf(const QString& action);

} // namespace ActionListFiles

// The list action dialog. "Employee" picks one existing timekeeper name:
// titled "Select employee", prompt "Choose existing employee listing", the
// first row selected, buttons "Select" and "Cancel". "Delete Quick
// Invoice", "Delete Quick Report" delete the file of the selected row
// from their folder and "SpellCheckIgnoreList" removes the selected word
// from the list, one row after another until "Done" ("Delete" and "Done";
// a double-click asks before deleting).
class ActionList : public QDialog {
    Q_OBJECT

public:
    // The non-empty texts of items, in their order. folder: where the delete
    // kinds' files are; empty: the kind's own support folder.
    ActionList(const QStringList& items, const QString& action, QWidget* parent = nullptr,
               const QString& folder = {});

    // The selected row's position counted from 1; 0 when none is selected.
    [[nodiscard]] int ChosenPosition() const;
    // The rows still listed (the edited list of ignored words).
    [[nodiscard]] QStringList Names() const;

    [[nodiscard]] QListView* List() const { return m_list; }
    [[nodiscard]] QPushButton* OkButton() const { return m_ok; }

    // OK: the kind's action on the selected row; confirm asks first.
    void Act(bool confirm);

    // Shows a new dialog modally: the position chosen, 0 on Cancel.
    static int init(const QStringList& items, const QString& action);
    // Shows a delete kind modally, or the ignore list: the names left.
    static QStringList DeleteInit(const QStringList& items, const QString& action);

private:
    void removeSelected();

    QString m_action;
    QString m_folder;
    QStringListModel* m_model;
    QLabel* m_prompt;
    QListView* m_list;
    QPushButton* m_ok;
};
