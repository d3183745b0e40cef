/*
 * Turns a request for a date into one call to a calendar, a sheet or a dialog and returns its
 * answer unchanged, null included. The shorter GetDate reads the preference and supplies the real
 * windows; the longer one makes the choice and reaches them only through the functions in Askers.
 */
#include "ui/DatePrompt.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "ui/CalendarWindow.h"
#include "ui/DateEntryRules.h"
#include "ui/dateDlgSheet.h"
#include "ui/dateDlgWin.h"

#include <QCursor>

namespace DatePrompt {

Askers Windows()
{
    Askers askers;
    askers.calendar = [](const QDate& date, const QPoint& corner) {
        return CalendarWindow::Shared()->Init(date, corner.x(), corner.y());
    };
    askers.dialog = [](const QString& text) { return dateDlgWin::Shared()->Init(text); };
    askers.sheet = [](const QString& text, QWidget* parent) { return dateDlgSheet::Shared()->Init(text, parent); };
    askers.mouse = [] { return QCursor::pos(); };
    return askers;
}

QDate GetDate(const QString& text, int left, int top, QWidget* parent, bool useCalendar, const Askers& askers)
{
    return Trail("DatePrompt.GetDate", [&] {
        const QDate proposed = DateEntryRules::ParseAnyDate(text);
        if (useCalendar) {
            QPoint corner(left, top);
            // One negative coordinate discards both: left 200 with top -1 opens at the mouse.
            if (left < 0 || top < 0)
                corner = askers.mouse();
            return askers.calendar(proposed, corner);
        }
        QString shown;
        // Empty text stays empty, readable text is rewritten with its full year, and unreadable
        // text is replaced by today's date.
        if (!text.isEmpty())
            shown = DateEntryRules::FullYearText(proposed.isValid() ? proposed : QDate::currentDate());
        return parent ? askers.sheet(shown, parent) : askers.dialog(shown);
    });
}

QDate GetDate(const QString& text, int left, int top, QWidget* parent)
{
    const bool useCalendar = Prefs::BytePrefs(Prefs::kEnterDatesVia) != 0;
    return GetDate(text, left, top, parent, useCalendar, Windows());
}

} // namespace DatePrompt
