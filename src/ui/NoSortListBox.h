#pragma once

#include "ui/MenuCommandTarget.h"

#include <QTreeWidget>

// A list box with column headers that never sort; Edit > Select All goes to
// its owner.
class NoSortListBox : public QTreeWidget, public MenuCommandTarget {
    Q_OBJECT

public:
    explicit NoSortListBox(QWidget* parent = nullptr);

    void EnableMenuItems(AppMenuBar& bar) override;
    // EditSelectAll raises SelectAll and counts as handled.
    bool MenuHandler(const QString& itemName) override;

signals:
    void SelectAll();
};
