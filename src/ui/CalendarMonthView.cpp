#include "ui/CalendarMonthView.h"

#include "core/Trail.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
const QColor kHoverFill(210, 210, 210);
constexpr int kMargin = 6;
} // namespace

CalendarMonthView::CalendarMonthView(QWidget* parent)
    : QWidget(parent), m_today(QDate::currentDate()), m_dayLabels(CalendarMonth::DayLabels()),
      m_monthLabels(CalendarMonth::MonthLabels())
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CalendarMonthView::SetMonth(const CalendarMonth& month)
{
    m_month = month;
    update();
}

void CalendarMonthView::SetInputDate(const QDate& date)
{
    m_input = date;
    update();
}

void CalendarMonthView::SetToday(const QDate& today)
{
    m_today = today;
    update();
}

void CalendarMonthView::SetLabels(const QStringList& dayLabels, const QStringList& monthLabels)
{
    if (dayLabels.size() == CalendarMonth::kColumns)
        m_dayLabels = dayLabels;
    if (monthLabels.size() == 12)
        m_monthLabels = monthLabels;
    updateGeometry();
    update();
}

void CalendarMonthView::SetColors(const QColor& background, const QColor& highlight, const QColor& band)
{
    m_background = background;
    m_highlight = highlight;
    m_band = band;
    update();
}

CalendarMonthView::Metrics CalendarMonthView::metrics() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics strong(bold);
    Metrics m{};
    m.cellWidth = std::max(24, strong.horizontalAdvance(QStringLiteral("00")) + 12);
    m.rowHeight = std::max(18, strong.height() + 4);
    int widestName = 0;
    for (const QString& name : m_monthLabels)
        widestName = std::max(widestName, strong.horizontalAdvance(name));
    m.nameWidth = std::max(30, widestName + 8);
    m.width = std::max(CalendarMonth::kColumns * m.cellWidth, 6 * m.nameWidth) + 2 * kMargin;
    m.bandTop = 2;
    m.bandHeight = 2 * m.rowHeight + 4;
    m.labelsTop = m.bandTop + m.bandHeight + 6;
    m.daysTop = m.labelsTop + m.rowHeight + 4;
    m.height = m.daysTop + CalendarMonth::kRows * m.rowHeight + 4;
    return m;
}

int CalendarMonthView::gridLeft(const Metrics& m) const
{
    return (width() - CalendarMonth::kColumns * m.cellWidth) / 2;
}

int CalendarMonthView::bandLeft(const Metrics& m) const
{
    return (width() - 6 * m.nameWidth) / 2;
}

QSize CalendarMonthView::sizeHint() const
{
    const Metrics m = metrics();
    return {m.width, m.height};
}

QSize CalendarMonthView::minimumSizeHint() const
{
    return sizeHint();
}

QRect CalendarMonthView::CellRect(int cell) const
{
    const Metrics m = metrics();
    return {gridLeft(m) + CalendarMonth::ColumnOfCell(cell) * m.cellWidth,
            m.daysTop + CalendarMonth::RowOfCell(cell) * m.rowHeight, m.cellWidth, m.rowHeight};
}

QRect CalendarMonthView::MonthRect(int month) const
{
    const Metrics m = metrics();
    const int index = month - 1;
    return {bandLeft(m) + (index % 6) * m.nameWidth, m.bandTop + 2 + (index / 6) * m.rowHeight, m.nameWidth,
            m.rowHeight};
}

int CalendarMonthView::CellAt(const QPoint& point) const
{
    const Metrics m = metrics();
    const int x = point.x() - gridLeft(m);
    const int y = point.y() - m.daysTop;
    if (x < 0 || y < 0 || x >= CalendarMonth::kColumns * m.cellWidth || y >= CalendarMonth::kRows * m.rowHeight)
        return 0;
    return CalendarMonth::CellAt(x / m.cellWidth, y / m.rowHeight);
}

int CalendarMonthView::MonthAt(const QPoint& point) const
{
    for (int month = 1; month <= 12; ++month) {
        if (MonthRect(month).contains(point))
            return month;
    }
    return 0;
}

void CalendarMonthView::setHover(int cell, int month)
{
    // Redrawn only when the mouse reaches another cell or name.
    if (cell == m_hoverCell && month == m_hoverMonth)
        return;
    m_hoverCell = cell;
    m_hoverMonth = month;
    update();
}

void CalendarMonthView::ClearHover()
{
    setHover(0, 0);
}

void CalendarMonthView::mouseMoveEvent(QMouseEvent* event)
{
    TrailHandler("CalendarWindow.MouseMove", [&] {
        const QPoint at = event->position().toPoint();
        setHover(CellAt(at), MonthAt(at));
    });
}

void CalendarMonthView::leaveEvent(QEvent* event)
{
    ClearHover();
    QWidget::leaveEvent(event);
}

void CalendarMonthView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void CalendarMonthView::mousePressEvent(QMouseEvent* event)
{
    TrailHandler("CalendarWindow.MouseDown", [&] {
        const QPoint at = event->position().toPoint();
        event->accept();
        // Alt-click belongs to the year; elsewhere it does nothing.
        if (event->modifiers() & Qt::AltModifier)
            return;
        if (const int month = MonthAt(at))
            emit MonthClicked(month);
        else if (const int cell = CellAt(at))
            emit CellClicked(cell);
    });
}

void CalendarMonthView::paintEvent(QPaintEvent*)
{
    TrailHandler("CalendarWindow.Paint", [&] {
        const Metrics m = metrics();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), m_background);
        const QFont plain = font();
        QFont bold = plain;
        bold.setBold(true);

        // The month band.
        p.fillRect(QRect(0, m.bandTop, width(), m.bandHeight), m_band);
        p.setPen(Qt::black);
        p.drawLine(0, m.bandTop, width(), m.bandTop);
        p.drawLine(0, m.bandTop + m.bandHeight, width(), m.bandTop + m.bandHeight);
        for (int month = 1; month <= 12; ++month) {
            const bool shown = month == m_month.Month();
            const bool hovered = month == m_hoverMonth;
            p.setFont(shown || hovered ? bold : plain);
            p.setPen(hovered ? QColor(Qt::white) : shown ? m_highlight : QColor(Qt::black));
            p.drawText(MonthRect(month), Qt::AlignCenter, m_monthLabels.value(month - 1));
        }

        // The weekday initials.
        p.setFont(plain);
        p.setPen(Qt::black);
        const int left = gridLeft(m);
        for (int column = 0; column < CalendarMonth::kColumns; ++column) {
            p.drawText(QRect(left + column * m.cellWidth, m.labelsTop, m.cellWidth, m.rowHeight), Qt::AlignCenter,
                       m_dayLabels.value(column));
        }
        const int lineY = m.labelsTop + m.rowHeight + 1;
        p.drawLine(left, lineY, left + CalendarMonth::kColumns * m.cellWidth, lineY);

        // The days.
        const bool todaysMonth = m_today.year() == m_month.Year() && m_today.month() == m_month.Month();
        const bool inputsMonth = m_input.isValid() && m_input.month() == m_month.Month();
        for (int cell = 1; cell <= CalendarMonth::kCells; ++cell) {
            const int day = m_month.DayInCell(cell);
            if (day == 0)
                continue;
            QFont style = plain;
            QColor ink = Qt::black;
            if (todaysMonth && day == m_today.day()) {
                style.setBold(true);
                ink = m_highlight;
            } else if (inputsMonth && day == m_input.day()) {
                style.setUnderline(true);
            }
            const QRect box = CellRect(cell);
            if (cell == m_hoverCell) {
                p.setPen(Qt::NoPen);
                p.setBrush(kHoverFill);
                p.drawRoundedRect(box.adjusted(2, 1, -2, -1), 5, 5);
                p.setBrush(Qt::NoBrush);
                ink = Qt::white;
            }
            p.setFont(style);
            p.setPen(ink);
            p.drawText(box, Qt::AlignCenter, QString::number(day));
        }
    });
}
