#pragma once

#include <QDialog>

class QLabel;
class QListView;
class QStringListModel;

// The list action dialog. The "Employee" action picks one existing
// timekeeper name: titled "Select employee", prompt "Choose existing
// employee listing", the first row selected, buttons "Select" and "Cancel".
class ActionList : public QDialog {
    Q_OBJECT

public:
    // The non-empty texts of items, in their order.
    ActionList(const QStringList& items, const QString& action, QWidget* parent = nullptr);

    // The selected row's position counted from 1; 0 when none is selected.
    [[nodiscard]] int ChosenPosition() const;

    [[nodiscard]] QListView* List() const { return m_list; }

    // Shows a new dialog modally: the position chosen, 0 on Cancel.
    static int init(const QStringList& items, const QString& action);

private:
    QStringListModel* m_model;
    QLabel* m_prompt;
    QListView* m_list;
};
