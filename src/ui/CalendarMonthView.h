#pragma once

#include "ui/CalendarMonth.h"

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QWidget>

// The drawn part of the pop-up calendar: a grey band with the twelve month
// names in two rows, the weekday initials and the grid of day numbers. Its
// size follows its font. A press on a month name or on a grid cell is passed
// on; what it means is the calendar window's business.
class CalendarMonthView : public QWidget {
    Q_OBJECT

public:
    explicit CalendarMonthView(QWidget* parent = nullptr);

    // What is drawn: the month, the caller's date (its day is underlined in
    // its month of every year), today (bold in the highlight colour in its own
    // month and year) and the labels.
    void SetMonth(const CalendarMonth& month);
    void SetInputDate(const QDate& date);
    void SetToday(const QDate& today);
    void SetLabels(const QStringList& dayLabels, const QStringList& monthLabels);
    void SetColors(const QColor& background, const QColor& highlight, const QColor& band);

    [[nodiscard]] const CalendarMonth& Month() const { return m_month; }

    // Where a grid cell (1 to 42) and a month name (1 to 12) are drawn.
    [[nodiscard]] QRect CellRect(int cell) const;
    [[nodiscard]] QRect MonthRect(int month) const;
    // The cell (1 to 42) and the month name (1 to 12) at a point; 0 for none.
    [[nodiscard]] int CellAt(const QPoint& point) const;
    [[nodiscard]] int MonthAt(const QPoint& point) const;

    // The cell and the month name under the mouse; 0 for none.
    [[nodiscard]] int HoverCell() const { return m_hoverCell; }
    [[nodiscard]] int HoverMonth() const { return m_hoverMonth; }
    void ClearHover();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void MonthClicked(int month);
    void CellClicked(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The measures of the drawing, from the font.
    struct Metrics {
        int cellWidth;
        int rowHeight;
        int nameWidth;
        int width;
        int bandTop;
        int bandHeight;
        int labelsTop;
        int daysTop;
        int height;
    };
    [[nodiscard]] Metrics metrics() const;
    [[nodiscard]] int gridLeft(const Metrics& m) const;
    [[nodiscard]] int bandLeft(const Metrics& m) const;
    void setHover(int cell, int month);

    CalendarMonth m_month;
    QDate m_input;
    QDate m_today;
    QStringList m_dayLabels;
    QStringList m_monthLabels;
    QColor m_background = Qt::white;
    QColor m_highlight = QColor(255, 0, 0);
    QColor m_band = QColor(200, 200, 200);
    int m_hoverCell = 0;
    int m_hoverMonth = 0;
};
