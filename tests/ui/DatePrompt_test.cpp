/*
 * Runs DatePrompt::GetDate with recording callbacks in place of its calendar, dialog, sheet and
 * mouse position, so the choice of window and the values handed to it are checked without opening
 * one. The calendar flag is weighed first, then a parent window picks the sheet over the dialog.
 * Whatever the chosen callback answers must come back from GetDate unchanged, an invalid date
 * included.
 */
#include "DateTestLocale.h"
#include "ui/DateEntryRules.h"
#include "ui/DatePrompt.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Askers that record what was asked and answer a fixed date.
struct Recorder {
    QString asked;    // "calendar", "dialog" or "sheet"
    QDate date;       // the calendar's date
    QPoint corner;    // the calendar's corner
    QString text;     // the dialog's or sheet's first text
    // Written by the sheet alone, so it stays null when the dialog is asked.
    QWidget* parent = nullptr;
    // A date that no row types, so getting it back shows that GetDate returns the callback's
    // answer and not the date it read from the text.
    QDate answer = QDate(2030, 1, 2);

    // The callbacks hold this pointer, so the recorder must outlive them and must not be moved or
    // copied while they are in use.
    DatePrompt::Askers askers()
    {
        DatePrompt::Askers a;
        a.calendar = [this](const QDate& d, const QPoint& at) {
            asked = QStringLiteral("calendar");
            date = d;
            corner = at;
            return answer;
        };
        a.dialog = [this](const QString& t) {
            asked = QStringLiteral("dialog");
            text = t;
            return answer;
        };
        a.sheet = [this](const QString& t, QWidget* p) {
            asked = QStringLiteral("sheet");
            text = t;
            parent = p;
            return answer;
        };
        // No row passes these coordinates, so a corner of (7, 9) can only have come from here.
        a.mouse = [] { return QPoint(7, 9); };
        return a;
    }
};

} // namespace

TEST(DatePrompt, AsksTheWindowThePreferenceNames)
{
    UsDateLocale locale;
    QWidget window;
    // The date is handed to the panel with its year in full, so it reads
    // back as that very date; the panel shows it in the short form.
    const QString today = DateEntryRules::FullYearText(QDate::currentDate());
    // In the calendar rows the text becomes a date and shown goes unused; in the others it becomes
    // text with a full year, "2/29/24" giving "2/29/2024". Empty text stays empty, or a null date
    // for the calendar, and does not turn into today.
    struct Case {
        const char* name;
        const char* text;
        int left;
        int top;
        bool withParent;
        bool calendar;
        const char* asked;
        QString shown;   // the dialog's or sheet's first text
        QDate date;      // the calendar's date
        QPoint corner;
    } cases[] = {
        {"empty text, dialog", "", -1, -1, false, false, "dialog", QString(), {}, {}},
        {"typed date, dialog", "2/29/24", -1, -1, false, false, "dialog", QStringLiteral("2/29/2024"), {}, {}},
        {"ISO date, dialog", "2024-02-29", 5, 5, false, false, "dialog", QStringLiteral("2/29/2024"), {}, {}},
        {"unreadable text proposes today", "soon", -1, -1, false, false, "dialog", today, {}, {}},
        {"with a window, the sheet", "7/4/2025", -1, -1, true, false, "sheet", QStringLiteral("7/4/2025"), {}, {}},
        {"calendar at the mouse", "", -1, -1, false, true, "calendar", QString(), QDate(), QPoint(7, 9)},
        {"one negative coordinate moves both", "3/1/2025", 100, -5, true, true, "calendar", QString(),
         QDate(2025, 3, 1), QPoint(7, 9)},
        {"calendar at the corner given", "3/1/2025", 100, 200, false, true, "calendar", QString(),
         QDate(2025, 3, 1), QPoint(100, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row, so nothing recorded for one row can satisfy the next.
        Recorder recorder;
        const QDate answer = DatePrompt::GetDate(QString::fromLatin1(c.text), c.left, c.top,
                                                 c.withParent ? &window : nullptr, c.calendar, recorder.askers());
        EXPECT_EQ(answer, recorder.answer);
        EXPECT_EQ(recorder.asked, QString::fromLatin1(c.asked));
        if (c.calendar) {
            EXPECT_EQ(recorder.date, c.date);
            EXPECT_EQ(recorder.corner, c.corner);
        } else {
            EXPECT_EQ(recorder.text, c.shown);
            EXPECT_EQ(recorder.parent, c.withParent ? &window : nullptr);
        }
    }
}

TEST(DatePrompt, CancelGivesNoDate)
{
    // An invalid answer stands for Cancel. Neither the dialog nor the calendar path may replace
    // it, for instance with today's date.
    Recorder recorder;
    recorder.answer = QDate();
    EXPECT_FALSE(DatePrompt::GetDate(QString(), -1, -1, nullptr, false, recorder.askers()).isValid());
    EXPECT_FALSE(DatePrompt::GetDate(QString(), -1, -1, nullptr, true, recorder.askers()).isValid());
}
