#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

class QListWidget;

// The dialog in which the user orders the columns of the tab-delimited
// export by dragging (or Ctrl+Up/Ctrl+Down on the selected column) and
// ticks the ones to write. "Save" stores the order
// (Order::CommitChanges); "Cancel" changes nothing.
class ColumnOrderWin : public QDialog {
    Q_OBJECT

public:
    explicit ColumnOrderWin(QWidget* parent = nullptr);

    // Lists the columns of Order::OrderArr, each ticked unless left out.
    void lb_Open();

    // The rows top to bottom: column number and tick.
    [[nodiscard]] QList<QPair<int, bool>> Rows() const;

    // Stores the rows as the new order.
    void CommitChanges();

    [[nodiscard]] QListWidget* lb() const { return m_list; }

    // Moves the selected column one place up (-1) or down (+1); it stays
    // selected. Nothing moves past either end.
    void MoveSelected(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list;
};
