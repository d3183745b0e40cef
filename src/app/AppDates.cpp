/*
 * Answers the application's date questions: one call asks the user for a date, the other two write
 * the bounds of the current month or week into the caller's variables, counted from today's local
 * date.
 */
#include "app/App.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "ui/DatePrompt.h"
#include "ui/DateRanges.h"

QDate App::GetDate(const QString& text, int left, int top, QWidget* parent)
{
    return Trail("App.GetDate", [&] {
        // Read at each call, so a changed preference counts from the next prompt; zero turns the
        // calendar off.
        const bool useCalendar = Prefs::BytePrefs(Prefs::kEnterDatesVia) != 0;
        return DatePrompt::GetDate(text, left, top, parent, useCalendar, DatePrompt::Windows());
    });
}

void App::GetMonthDates(QDate& start, QDate& end)
{
    Trail("App.GetMonthDates", [&] {
        const DateRange month = DateRanges::CurrentMonth(QDate::currentDate());
        start = month.start;
        end = month.end;
    });
}

void App::GetWeekDates(QDate& start, QDate& end, int weekStart)
{
    Trail("App.GetWeekDates", [&] {
        const DateRange week = DateRanges::CurrentWeek(QDate::currentDate(), weekStart);
        start = week.start;
        end = week.end;
    });
}
