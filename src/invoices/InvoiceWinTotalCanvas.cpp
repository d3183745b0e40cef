#include "invoices/InvoiceWinTotalCanvas.h"

#include "data/CurrencyFormat.h"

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
    total = CurrencyFormat::FormatCurr(amount, true);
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
    if (Divider < 0)
        return;
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = rect();
    const QRect labelArea(0, 0, std::max(0, Divider - 3), area.height());
    painter.drawText(labelArea, Qt::AlignRight | Qt::AlignVCenter, label);
    const QRect totalArea(Divider, 0, std::max(0, area.width() - Divider - 3), area.height());
    painter.drawText(totalArea, Qt::AlignRight | Qt::AlignVCenter, total);
}
