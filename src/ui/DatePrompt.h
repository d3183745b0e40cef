#pragma once

#include <QDate>
#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

// The application's request for one date, apart from the windows that ask:
// the pop-up calendar, the date dialog or the date sheet.
namespace DatePrompt {

// The windows a request may open, each answering a date or null when the
// user cancelled, and where the mouse is. Tests give their own answers.
struct Askers {
    // The calendar on a date (null: today's month, the last date kept) with
    // its top-left corner at a screen point.
    std::function<QDate(const QDate& date, const QPoint& corner)> calendar;
    // The date dialog, and the date sheet on a window, with a first text.
    std::function<QDate(const QString& text)> dialog;
    std::function<QDate(const QString& text, QWidget* parent)> sheet;
    std::function<QPoint()> mouse;
};

// The shared calendar (left hidden for the next use), the date dialog and
// the date sheet, and the mouse pointer.
[[nodiscard]] Askers Windows();

// Asks for a date. text is the date proposed (read as typed dates are, else
// in the locale's forms; unreadable text proposes today). With useCalendar
// the calendar opens at left, top (either below 0: both at the mouse);
// otherwise the sheet when parent is given, else the dialog, showing the
// proposed date (an empty field when text is empty). Null when cancelled.
[[nodiscard]] QDate GetDate(const QString& text, int left, int top, QWidget* parent, bool useCalendar,
                            const Askers& askers);

// The same in the windows themselves, with the calendar when the preference
// "Enter dates via:" chooses it.
[[nodiscard]] QDate GetDate(const QString& text, int left = -1, int top = -1, QWidget* parent = nullptr);

} // namespace DatePrompt
