// The report dates page: the rule buttons, the weekday of the week rule and
// which of them may be changed.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/ReportDatesPage.h"
#include "ui/DayPop.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using ReportDatesPageTest = PrefsPageTest;

TEST_F(ReportDatesPageTest, TheStoredRuleIsShownAndOnlyTheWeekRuleOffersItsWeekday)
{
    for (int rule = 0; rule < 4; ++rule) {
        Prefs::BytePrefs(Prefs::kQuickReportDatesRule) = rule;
        Prefs::BytePrefs(Prefs::kQuickReportWeekStart) = 1;
        // Set up after the settings are stored and before the page is built, so it counts only
        // what building and showing the page announces: nothing.
        QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
        ReportDatesPage page;
        EXPECT_TRUE(page.RuleButtons().at(rule)->isChecked()) << rule;
        // The weekday is shown under every rule, even where the popup is disabled.
        EXPECT_EQ(page.DaysPop()->currentIndex(), 1) << rule;
        EXPECT_EQ(page.DaysPop()->isEnabled(), rule == ReportDatesPage::kWeekRule) << rule;
        EXPECT_EQ(page.StartingWith()->isEnabled(), rule == ReportDatesPage::kWeekRule) << rule;
        EXPECT_EQ(announced.count(), 0) << rule;
    }
}

TEST_F(ReportDatesPageTest, ChoosingARuleStoresItAndKeepsTheWeekday)
{
    Prefs::BytePrefs(Prefs::kQuickReportWeekStart) = 2;
    ReportDatesPage page;
    // A second page over the same settings; it must follow each change made on the first without
    // being filled by the test.
    ReportDatesPage twin;
    page.RuleButtons().at(3)->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kQuickReportDatesRule), 3);
    EXPECT_TRUE(page.DaysPop()->isEnabled());
    EXPECT_TRUE(twin.RuleButtons().at(3)->isChecked());
    EXPECT_TRUE(twin.StartingWith()->isEnabled());

    page.DaysPop()->setCurrentIndex(5);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // sends it itself.
    Q_EMIT page.DaysPop()->activated(5);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kQuickReportWeekStart), 5);
    EXPECT_EQ(twin.DaysPop()->currentIndex(), 5);

    // Rule 1 disables the weekday, but the 5 chosen under rule 3 must stay stored.
    page.RuleButtons().at(1)->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kQuickReportDatesRule), 1);
    EXPECT_FALSE(page.DaysPop()->isEnabled());
    EXPECT_FALSE(page.StartingWith()->isEnabled());
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kQuickReportWeekStart), 5);
}

} // namespace
