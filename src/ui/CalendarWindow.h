#pragma once

#include "ui/CalendarMonth.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QPointer>

class CalendarMonthView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The pop-up calendar beside the date fields: the year between two arrows,
// the month drawn whole (CalendarMonthView) and a "Close" button. A click on
// a day answers that date; a click on an empty cell does nothing. Alt-click
// on the year opens a four-digit year field.
//
// One shared instance: it only hides itself after each use, so it keeps its
// state (the month shown, the caller's date) until a caller closes it; the
// next use after that builds a new one. The user cannot close it otherwise.
class CalendarWindow : public QDialog {
    Q_OBJECT

public:
    explicit CalendarWindow(QWidget* parent = nullptr);

    // The shared instance, made on first use and again after it was closed.
    static CalendarWindow* Shared();

    // Shows the calendar modally on the month of date (today's month for a
    // null date) with its top-left corner at left, top (either -1: that
    // coordinate of the mouse) and returns the day picked, or a null date
    // after "Close".
    QDate Init(const QDate& date = QDate(), int left = -1, int top = -1);
    // Everything Init does before it waits: places, fills and shows nothing.
    void Prepare(const QDate& date, int left, int top);

    // Shows the month of date.
    void SetMonth(const QDate& date);
    void IncrementYear();
    void DecrementYear();
    // Opens the year field on the shown year, all of it selected.
    void ShowYearFld();
    // Shows the year typed into the open year field (when any), then hides it.
    void HandleYearFld();
    // A press on a grid cell: a day answers and hides the window.
    void ClickDate(int cell);

    [[nodiscard]] const QDate& ChosenDate() const { return m_chosen; }
    [[nodiscard]] const QDate& InputDate() const { return m_input; }
    [[nodiscard]] int CurrentMonth() const;
    [[nodiscard]] int CurrentYear() const;

    [[nodiscard]] CalendarMonthView* View() const { return m_view; }
    [[nodiscard]] QLineEdit* YrFld() const { return m_yrFld; }
    [[nodiscard]] QLabel* YearLabel() const { return m_yearLabel; }
    [[nodiscard]] QToolButton* YearLeft() const { return m_yearLeft; }
    [[nodiscard]] QToolButton* YearRight() const { return m_yearRight; }
    [[nodiscard]] QPushButton* CloseBtn() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showMonth(const CalendarMonth& month);
    bool yearFieldKey(QKeyEvent* event);

    CalendarMonthView* m_view;
    QWidget* m_yearRow;
    QToolButton* m_yearLeft;
    QToolButton* m_yearRight;
    QStackedWidget* m_yearStack;
    QLabel* m_yearLabel;
    QLineEdit* m_yrFld;
    QPushButton* m_close;

    QDate m_chosen;
    QDate m_input;

    static QPointer<CalendarWindow> s_shared;
};
