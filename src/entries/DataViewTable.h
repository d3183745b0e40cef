#pragma once

#include "ui/MenuCommandTarget.h"

#include <QTableView>
#include <functional>

// The data viewer's list: a table that never sorts, whose owner may take a
// click in a cell before the table selects anything, and which answers
// Edit > Select All while it has the focus.
class DataViewTable : public QTableView, public MenuCommandTarget {
    Q_OBJECT

public:
    explicit DataViewTable(QWidget* parent = nullptr);

    // Asked first for every press of the left button in a cell (the second
    // press of a double click too); true takes the press, so the table
    // neither selects nor opens anything.
    std::function<bool(int row, int column)> CellClick;

    void EnableMenuItems(AppMenuBar& bar) override;
    // EditSelectAll raises SelectAll and counts as handled.
    bool MenuHandler(const QString& itemName) override;

signals:
    void SelectAll();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool takenByOwner(QMouseEvent* event);
};
