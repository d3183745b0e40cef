// The dates proposed to a new report by the default-dates preference.

#include "reports/dialogs/ReportCoverage.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"

#include <gtest/gtest.h>

TEST(ReportCoverageTest, DefaultDatesFollowTheRuleTheWeekStartAndTheProject)
{
    const int savedRule = Prefs::BytePrefs(Prefs::kQuickReportDatesRule);
    const int savedWeek = Prefs::BytePrefs(Prefs::kQuickReportWeekStart);
    const double savedFirst = Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate);
    const double savedLast = Prefs::DoublePrefs(Prefs::kQuickReportLastLastDate);
    QuickReportRun::Services services;
    // The whole file starts on 2 January 2025; project 7 has no entries.
    services.FirstProjectDate = [](int id) { return id == 0 ? Utilities::DateInteger(QDate(2025, 1, 2)) : 0; };
    services.LastProjectDate = [](int) { return 0; };

    const QDate sunday(2026, 12, 20), wednesday(2026, 12, 16);
    const struct {
        ReportType type;
        int rule, weekStart, project;
        double lastFirst, lastLast;
        QDate today, from, to;
    } cases[] = {
        // Weeks start on the latest day, today included, of the first weekday.
        {ReportType::DateRange, 3, 1, 0, 0, 0, sunday, QDate(2026, 12, 14), QDate(2026, 12, 20)},
        {ReportType::DateRange, 3, 0, 0, 0, 0, sunday, sunday, QDate(2026, 12, 26)},
        {ReportType::MultiProject, 3, 1, 0, 0, 0, wednesday, QDate(2026, 12, 14), QDate(2026, 12, 20)},
        {ReportType::MultiProject, 3, 6, 0, 0, 0, wednesday, QDate(2026, 12, 12), QDate(2026, 12, 18)},
        {ReportType::Project, 2, 0, 0, 0, 0, QDate(2028, 2, 10), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        // The last report's dates, none before any report.
        {ReportType::DateRange, 1, 0, 0, 0, 0, wednesday, wednesday, wednesday},
        {ReportType::DateRange, 1, 0, 0, 46000, 46010, wednesday, Utilities::DateFromInteger(46000),
         Utilities::DateFromInteger(46010)},
        // The entries' first date: of the whole file without a project.
        {ReportType::DateRange, 0, 0, 0, 0, 0, wednesday, QDate(2025, 1, 2), wednesday},
        {ReportType::Project, 0, 0, 7, 0, 0, wednesday, wednesday, wednesday},
        {ReportType::DateRange, 9, 0, 0, 0, 0, wednesday, wednesday, wednesday},
        // A date report takes today whatever the rule.
        {ReportType::Date, 2, 0, 0, 0, 0, wednesday, wednesday, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << StoredNumber(c.type) << " rule " << c.rule << " week "
                                        << c.weekStart
                                        << " today " << c.today.toString(Qt::ISODate).toStdString());
        Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = c.rule;
        Prefs::BytePrefs(Prefs::kQuickReportWeekStart) = c.weekStart;
        Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate) = c.lastFirst;
        Prefs::DoublePrefs(Prefs::kQuickReportLastLastDate) = c.lastLast;
        const auto dates = ReportCoverage::DefaultDates(services, c.type, c.project, c.today);
        EXPECT_EQ(dates.from, c.from);
        EXPECT_EQ(dates.to, c.to);
    }
    Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = savedRule;
    Prefs::BytePrefs(Prefs::kQuickReportWeekStart) = savedWeek;
    Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate) = savedFirst;
    Prefs::DoublePrefs(Prefs::kQuickReportLastLastDate) = savedLast;
}
