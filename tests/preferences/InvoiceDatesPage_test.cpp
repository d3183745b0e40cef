// The invoice dates page: each button stores its period, whatever its place
// on the page, and the weekday is offered for every period but the months.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/InvoiceDatesPage.h"
#include "ui/DayPop.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using InvoiceDatesPageTest = PrefsPageTest;

// Sets the stored period and weekday, opens the page, acts on it and compares the stored bytes
// with the checked button and the enabling of the weekday menu. PeriodButton is asked by stored
// value, not by position. A period comes from a click, a preset or Prefs::Store, and the enabling
// is checked after a click and after a store.
TEST_F(InvoiceDatesPageTest, EachButtonStoresItsPeriodAndTheWeekdayIsOfferedOnlyOutsideMonths)
{
    Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod) = 0;
    InvoiceDatesPage page;
    EXPECT_TRUE(page.PeriodButton(0)->isChecked());
    EXPECT_FALSE(page.WeekStartMenu()->isEnabled());

    // Period 0 is checked at the start, so each row picks another button. Up to period 4 each row
    // also flips the weekday's enabling; the last keeps it on.
    const struct {
        int period;
        const char* caption;
        bool weekday;
    } cases[] = {
        {2, "First and last days of this week", true},  {1, "First and last days of last month", false},
        {5, "Same dates as last invoice", true},         {0, "First and last days of current month", false},
        {4, "First and last dates in project", true},    {3, "First and last days of last week", true},
    };
    for (const auto& row : cases) {
        QRadioButton* button = page.PeriodButton(row.period);
        ASSERT_NE(button, nullptr) << row.period;
        EXPECT_EQ(button->text(), QString::fromLatin1(row.caption));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod), row.period);
        EXPECT_EQ(page.WeekStartMenu()->isEnabled(), row.weekday) << row.period;
        EXPECT_EQ(page.WeekStartLabel()->isEnabled(), row.weekday) << row.period;
    }
}

TEST_F(InvoiceDatesPageTest, TheWeekdayIsStoredByRowAndAStoredPeriodOutOfRangeShowsTheFirstChoice)
{
    // 9 lies outside 0 to 5: the button of period 4 is checked, yet 9 stays stored, since opening
    // the page must not write.
    Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod) = 9;
    Prefs::BytePrefs(Prefs::kInvoiceWeekStart) = 1;
    QSignalSpy stored(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    InvoiceDatesPage page;
    for (int period = 0; period <= 5; ++period)
        EXPECT_EQ(page.PeriodButton(period)->isChecked(), period == 4) << period;
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod), 9);
    EXPECT_EQ(page.WeekStartMenu()->currentIndex(), 1);
    EXPECT_EQ(stored.count(), 0);

    page.WeekStartMenu()->setCurrentIndex(6);
    // In Qt setCurrentIndex does not emit activated, which reports a user's choice, so the test
    // emits it itself.
    Q_EMIT page.WeekStartMenu()->activated(6);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceWeekStart), 6);

    // Stored elsewhere, the page follows with its enabling.
    Prefs::Store(Prefs::kInvoiceDefaultPeriod, 1);
    EXPECT_TRUE(page.PeriodButton(1)->isChecked());
    EXPECT_FALSE(page.WeekStartMenu()->isEnabled());
}

} // namespace
