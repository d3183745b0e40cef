#include "invoices/InvoiceWinTotalCanvas.h"

#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "invoices/InvoiceList.h"

#include <QFontMetrics>
#include <QPainter>

InvoiceWinTotalCanvas::InvoiceWinTotalCanvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InvoiceWinTotalCanvas::SetTotal(double amount)
{
    Trail("InvoiceWinTotalCanvas.SetTotal", [&] { total = CurrencyFormat::FormatCurr(amount, true); });
}

void InvoiceWinTotalCanvas::RefreshTotal()
{
    repaint();
}

QSize InvoiceWinTotalCanvas::sizeHint() const
{
    return {200, QFontMetrics(font()).height() + 2};
}

void InvoiceWinTotalCanvas::paintEvent(QPaintEvent*)
{
    TrailHandler("InvoiceWinTotalCanvas:Paint", [&] {
        if (Divider < 0)
            return;
        // The user's terms may have changed since the last drawing.
        label = InvoiceList::TotalLabel();
        QPainter painter(this);
        painter.setFont(font());
        const QFontMetrics metrics(font());
        // One baseline for both, the line centred in the strip.
        const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        // The label ends 3 points into the balance column, the total 3
        // points before the right edge.
        painter.drawText(Divider + 3 - metrics.horizontalAdvance(label), baseline, label);
        painter.drawText(width() - metrics.horizontalAdvance(total) - 3, baseline, total);
    });
}
