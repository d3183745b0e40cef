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

TEST_F(TimeEntryPageTest, ArrowsStepTheIncrementShownAndBeepAtTheEnds)
{
    // An increment beyond half an hour (a file edited by hand) shows as one
    // minute, and the arrows step what is shown.
    const struct {
        int stored;
        const char* shown;
        const char* typed;
        const char* arrow;
        int after;
        int beeps;
    } cases[] = {
        {0, "0", nullptr, "MinuteIncrementArrowsUp", 1, 0},
        {0, "0", nullptr, "MinuteIncrementArrowsDown", 0, 1},
        {29, "29", nullptr, "MinuteIncrementArrowsUp", 30, 0},
        {30, "30", nullptr, "MinuteIncrementArrowsUp", 30, 1},
        {30, "30", nullptr, "MinuteIncrementArrowsDown", 29, 0},
        {45, "1", nullptr, "MinuteIncrementArrowsDown", 0, 0},
        {45, "1", nullptr, "MinuteIncrementArrowsUp", 2, 0},
        // A number typed and not yet stored is the one stepped.
        {15, "15", "9", "MinuteIncrementArrowsDown", 8, 0},
        {15, "15", "9", "MinuteIncrementArrowsUp", 10, 0},
    };
    for (const auto& row : cases) {
        Prefs::BytePrefs(Prefs::kBillingIncrement) = row.stored;
        TimeEntryPage page;
        auto* field = control<QLineEdit>(page, "nef4");
        EXPECT_EQ(field->text(), QString::fromLatin1(row.shown)) << row.stored;
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kBillingIncrement), row.stored);
        if (row.typed)
            type(field, QString::fromLatin1(row.typed));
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
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("\u201C45\u201D is not a whole number from 0 to 30.")});

    // A number still being typed is the one the arrows step.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2"));
    control<QToolButton>(page, "MinuteIncrementArrowsUp")->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kBillingIncrement), 3);
    EXPECT_EQ(field->text(), QStringLiteral("3"));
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
