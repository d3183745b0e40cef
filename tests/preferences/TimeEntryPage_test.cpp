// The "Time Entry & Display" page: the rounding increment typed (stored on
// leaving, within its range) or stepped by the arrows (a beep at the ends),
// and the time and date choices.
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/TimeEntryPage.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using TimeEntryPageTest = PrefsPageTest;

TEST_F(TimeEntryPageTest, ArrowsStepTheStoredIncrementAndBeepAtTheEnds)
{
    const struct {
        int stored;
        const char* arrow;
        int after;
        int beeps;
    } cases[] = {
        {0, "MinuteIncrementArrowsUp", 1, 0},    {0, "MinuteIncrementArrowsDown", 0, 1},
        {29, "MinuteIncrementArrowsUp", 30, 0},  {30, "MinuteIncrementArrowsUp", 30, 1},
        {30, "MinuteIncrementArrowsDown", 29, 0}, {45, "MinuteIncrementArrowsDown", 30, 0},
    };
    for (const auto& row : cases) {
        Prefs::BytePrefs(Prefs::kBillingIncrement) = row.stored;
        TimeEntryPage page;
        auto* field = control<QLineEdit>(page, "nef4");
        EXPECT_EQ(field->text(), QString::number(row.stored));
        const int before = prompter->Beeps();
        control<QToolButton>(page, row.arrow)->click();
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kBillingIncrement), row.after) << row.stored << row.arrow;
        EXPECT_EQ(field->text(), QString::number(row.after)) << row.stored << row.arrow;
        EXPECT_EQ(prompter->Beeps() - before, row.beeps) << row.stored << row.arrow;
    }
}

TEST_F(TimeEntryPageTest, ATypedIncrementCountsOnLeavingAndOnlyWithinItsRange)
{
    Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
    TimeEntryPage page;
    TimeEntryPage twin;
    auto* field = control<QLineEdit>(page, "nef4");
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("15"));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kBillingIncrement), 6);
    page.Leaving();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kBillingIncrement), 15);
    EXPECT_EQ(control<QLineEdit>(twin, "nef4")->text(), QStringLiteral("15"));

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("45"));
    Q_EMIT field->editingFinished();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kBillingIncrement), 15);
    EXPECT_EQ(field->text(), QStringLiteral("15"));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Please enter a whole number from 0 to 30.")});

    // A number still being typed gives way to the stepped one.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2"));
    control<QToolButton>(page, "MinuteIncrementArrowsUp")->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kBillingIncrement), 16);
    EXPECT_EQ(field->text(), QStringLiteral("16"));
}

TEST_F(TimeEntryPageTest, TimeAndDateChoicesShowTheFirstButtonForOtherValuesAndStoreOnlyAChoice)
{
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 5;
    Prefs::BytePrefs(Prefs::kEnterDatesVia) = 2;
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    TimeEntryPage page;
    EXPECT_EQ(announced.count(), 0);
    auto* decimal = control<QRadioButton>(page, "TimeFormatRB0");
    auto* dialog = control<QRadioButton>(page, "datesrb0");
    EXPECT_TRUE(decimal->isChecked());
    EXPECT_TRUE(dialog->isChecked());
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kHoursDisplay), 5);

    // The two groups are apart: a choice in one leaves the other.
    control<QRadioButton>(page, "TimeFormatRB1")->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kHoursDisplay), 1);
    EXPECT_TRUE(dialog->isChecked());
    control<QRadioButton>(page, "datesrb1")->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kEnterDatesVia), 1);
    EXPECT_FALSE(dialog->isChecked());
    EXPECT_TRUE(control<QRadioButton>(page, "TimeFormatRB1")->isChecked());
}

} // namespace
