// The shared check boxes, number fields and text fields of the preferences
// window: which setting each member holds, and the aids that tie a field to
// it (numbers only, a typing limit, a choice shown for a value no control
// stands for).
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/PrefsControlTables.h"

#include "ui/NumberFieldHint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests compare the tables with rows written out here, or bind real controls and drive them
// with key events, clicks and signals. They then read back both what the control shows and what
// the Prefs arrays hold. Settings a control must show at once are written before it is bound.
// PrefsPageTest supplies default settings before each test and the prompter that counts beeps and
// collects messages.
class PrefsControlTablesTest : public PrefsPageTest {
protected:
    // Parent of every control the tests make with new, so it deletes them. As a member of the
    // derived class it is destroyed before the base destructor resets the arrays, so no bound
    // control is alive by then.
    QWidget page;
};

TEST_F(PrefsControlTablesTest, EveryMemberHoldsItsOwnSetting)
{
    const struct {
        int member, boolIndex;
    } checks[] = {{2, 136}, {3, 125}, {4, 132}, {5, 128}, {6, 133}, {7, 124},
                  {8, 110}, {9, 111}, {10, 126}, {11, 130}, {12, 134}, {13, 131}};
    for (const auto& row : checks)
        EXPECT_EQ(PrefsControlTables::CheckPref(row.member).value().index, row.boolIndex) << row.member;

    // Row 4 reads: byte setting 2, whole numbers from 0 to 30, stored on leaving. It is the one
    // row here that waits for the field to be left.
    const struct {
        int member;
        Prefs::Array array;
        int index;
        double minimum, maximum;
        bool decimals, onLeaving;
    } numbers[] = {
        {0, Prefs::Array::Double, 13, 0, 100, true, false}, {1, Prefs::Array::Double, 14, 0, 100, true, false},
        {2, Prefs::Array::Double, 15, 0, 100, true, false}, {3, Prefs::Array::Byte, 86, 1, 6, false, false},
        {4, Prefs::Array::Byte, 2, 0, 30, false, true},     {10, Prefs::Array::Short, 70, 0, 32767, false, false},
        {11, Prefs::Array::Short, 71, 0, 32767, false, false}, {12, Prefs::Array::Short, 72, 0, 32767, false, false},
        {16, Prefs::Array::Short, 142, 0, 32767, false, false},
    };
    for (const auto& row : numbers) {
        const PrefsControlTables::NumberMember number = PrefsControlTables::NumberPref(row.member).value();
        // The pref is a variant, as settings of different arrays have different types. Of turns
        // whichever it holds into the same array and index pair, so one loop can compare them all.
        const PrefBinding::Watched watched =
            std::visit([](auto pref) { return PrefBinding::Of(pref); }, number.pref);
        EXPECT_EQ(watched.array, row.array) << row.member;
        EXPECT_EQ(watched.index, row.index) << row.member;
        EXPECT_EQ(number.minimum, row.minimum) << row.member;
        EXPECT_EQ(number.maximum, row.maximum) << row.member;
        EXPECT_EQ(number.decimals > 0, row.decimals) << row.member;
        EXPECT_EQ(number.when == PrefBinding::StoreWhen::Leaving, row.onLeaving) << row.member;
    }

    const struct {
        int member, stringIndex;
    } texts[] = {{6, 20}, {7, 21}, {8, 22}, {9, 82}, {10, 0}, {11, 1}};
    for (const auto& row : texts)
        EXPECT_EQ(PrefsControlTables::TextPref(row.member).value().index, row.stringIndex) << row.member;

    // The loops above prove that each row is in the tables; equal sizes prove the tables hold
    // nothing more. A member added there fails here until it gets a row.
    EXPECT_EQ(PrefsControlTables::CheckMembers().size(), static_cast<qsizetype>(std::size(checks)));
    EXPECT_EQ(PrefsControlTables::NumberMembers().size(), static_cast<qsizetype>(std::size(numbers)));
    EXPECT_EQ(PrefsControlTables::TextMembers().size(), static_cast<qsizetype>(std::size(texts)));
    for (const int missing : {0, 1, 14})
        EXPECT_FALSE(PrefsControlTables::CheckPref(missing)) << missing;
    // These lie in the gaps between the known members, 5 and 9 between 4 and 10 for instance, and
    // 17 lies past the end. Each must give an empty result, not a neighbour's setting.
    for (const int missing : {5, 9, 13, 15, 17})
        EXPECT_FALSE(PrefsControlTables::NumberPref(missing)) << missing;
    for (const int missing : {0, 5, 12})
        EXPECT_FALSE(PrefsControlTables::TextPref(missing)) << missing;
}

TEST_F(PrefsControlTablesTest, NumberFieldsShowWhatIsTypedAndRefuseWhatIsNoNumberInRange)
{
    auto* rate = new QLineEdit(&page);
    auto* days = new QLineEdit(&page);
    // Member 0 takes decimals from 0 to 100, member 10 whole numbers from 0 to 32767, so both
    // kinds of field are covered.
    PrefsControlTables::BindNumber(rate, 0);
    PrefsControlTables::BindNumber(days, 10);

    // A key that cannot belong to the number beeps and is kept, so the rest
    // never makes another number; leaving with what is no number in range
    // says so and shows the stored value again.
    const struct {
        QLineEdit* field;
        const char* typed;
        const char* kept;
        const char* shown;
        int beeps;
        bool told;
    } cases[] = {
        {rate, "7.5", "7.5", "7.5", 0, false},
        {rate, "8a", "8a", "7.5", 1, true},
        {rate, "1e3", "1e3", "7.5", 1, true},
        {rate, "1.2.3", "1.2.3", "7.5", 0, true},
        {days, "15", "15", "15", 0, false},
        {days, "1.5", "1.5", "15", 1, true},
        {days, "x", "x", "15", 1, true},
    };
    // The order of the rows matters: the first rate row stores 7.5 and the first days row 15,
    // which the refused rows after them must show again. "1.2.3" does not beep, since each key may
    // occur in a decimal number; only the check on leaving finds that the whole is none.
    for (const auto& row : cases) {
        const qsizetype before = prompter->Messages().size();
        const int beeps = prompter->Beeps();
        type(row.field, QString::fromLatin1(row.typed));
        EXPECT_EQ(row.field->text(), QString::fromLatin1(row.kept)) << row.typed;
        EXPECT_EQ(prompter->Beeps() - beeps, row.beeps) << row.typed;
        // In the "1e3" row the tip raised by the e must still be up after the 3, and the next row
        // needs it gone again.
        EXPECT_EQ(NumberFieldHint::Shown(row.field).isEmpty(), row.beeps == 0) << row.typed;
        Q_EMIT row.field->editingFinished();
        EXPECT_EQ(row.field->text(), QString::fromLatin1(row.shown)) << row.typed;
        EXPECT_EQ(prompter->Messages().size() - before, row.told ? 1 : 0) << row.typed;
    }
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kOverdueDays1), 15);

    // Out of its range a number is refused on leaving and the stored one shown.
    typeAndLeave(rate, QStringLiteral("120"));
    // Every key of 120 is a digit, so nothing but the check on leaving can refuse it.
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kTax1Rate), 7.5);
    EXPECT_EQ(rate->text(), QStringLiteral("7.5"));
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("\u201C120\u201D is not a number from 0 to 100, with at most 4 decimal places."));
}

TEST_F(PrefsControlTablesTest, ATypingLimitLeavesALongerStoredTextWholeAndLetsItShrink)
{
    // Six characters against a limit of four. QLineEdit's own maxLength would cut the text to
    // "EURO" when the field is filled.
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("EURO$$");
    auto* field = new QLineEdit(&page);
    PrefsControlTables::LimitTyping(field, Prefs::kCurrencySymbol, 4);
    PrefBinding::Text(field, Prefs::kCurrencySymbol);
    EXPECT_EQ(field->text(), QStringLiteral("EURO$$"));

    field->end(false);
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCurrencySymbol), QStringLiteral("EURO$$"));
    // Two deletions bring six characters down to four, which is still the full limit, so the x
    // that follows is refused as well.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCurrencySymbol), QStringLiteral("EURO"));

    // The first key replaces the selection, so the count starts again: a to d fit and e is
    // refused.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("abcde"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCurrencySymbol), QStringLiteral("abcd"));
}

TEST_F(PrefsControlTablesTest, AValueNoControlStandsForShowsTheFallbackAndStoresNothing)
{
    Prefs::BytePrefs(Prefs::kTaxBase) = 4;
    Prefs::BytePrefs(Prefs::kApplySymbol) = 3;
    // Made after the odd values are written and before anything is bound, so it would catch a
    // store made by the binding or by the fallback.
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    auto* net = new QRadioButton(&page);
    auto* markedUp = new QRadioButton(&page);
    auto* menu = new QComboBox(&page);
    menu->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    PrefBinding::Radios({net, markedUp}, Prefs::kTaxBase);
    PrefsControlTables::ShowFallback({net, markedUp}, Prefs::kTaxBase, net);
    PrefBinding::Choice(menu, Prefs::kApplySymbol);
    PrefsControlTables::ShowFallback(menu, Prefs::kApplySymbol, 0);
    EXPECT_TRUE(net->isChecked());
    EXPECT_EQ(menu->currentIndex(), 0);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kTaxBase), 4);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kApplySymbol), 3);
    EXPECT_EQ(announced.count(), 0);

    // The user's choice of the button shown stores it.
    net->click();
    // The fallback had already checked net, so the click toggles nothing. The 0 gets stored only
    // if the binding acts on the click itself, not on a change of state.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kTaxBase), 0);
    Prefs::Store(Prefs::kTaxBase, 1);
    EXPECT_TRUE(markedUp->isChecked());
    EXPECT_FALSE(net->isChecked());
    // The fallback is no one-time step: a later value without a button, here 9, brings net back.
    Prefs::Store(Prefs::kTaxBase, 9);
    EXPECT_TRUE(net->isChecked());
    EXPECT_FALSE(markedUp->isChecked());
}

TEST_F(PrefsControlTablesTest, CaptionsTakeTheUsersWordForProjects)
{
    const QString caption = QStringLiteral("Use \"Project\" for project total label");
    // The word is replaced in both spellings. The default term is "Project", so only the small one
    // visibly changes; with legal terms on, both turn into "Matter".
    EXPECT_EQ(PrefsControlTables::WithProjectTerm(caption), QStringLiteral("Use \"Project\" for Project total label"));
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    EXPECT_EQ(PrefsControlTables::WithProjectTerm(caption), QStringLiteral("Use \"Matter\" for Matter total label"));
}

} // namespace
