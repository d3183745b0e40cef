#pragma once

#include <QString>
#include <QWidget>

// The total line under the invoices list: its label (the user's terms for
// invoice and totals, read at each drawing) ends 3 points right of where
// the balance column begins (Divider), and the total ends 3 points before
// the strip's right edge.
class InvoiceWinTotalCanvas : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceWinTotalCanvas(QWidget* parent = nullptr);

    // Where the balance column begins, from the canvas's left edge, and its
    // width; nothing is drawn before the divider is set (-1).
    int Divider = -1;
    int BalanceWidth = 0;
    QString total;
    QString label;

    // Keeps the amount as the total text (with the currency symbol); no
    // repaint yet.
    void SetTotal(double amount);
    // Repaints now.
    void RefreshTotal();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
