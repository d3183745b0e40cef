// The bindings of the preferences window: two controls showing one setting
// agree, showing a value stores nothing, numbers are stored only in range
// and in the same locale they are shown in.
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/PrefBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr Prefs::BoolPref kFlag{150};
constexpr Prefs::BytePref kByte{90};
constexpr Prefs::ShortPref kShort{190};
constexpr Prefs::DoublePref kRate{90};
constexpr Prefs::StringPref kText{120};

class PrefBindingTest : public PrefsPageTest {
protected:
    QWidget window;
};

TEST_F(PrefBindingTest, TwoControlsOfOneSettingFollowEachOtherAndShowingStoresNothing)
{
    Prefs::BoolPrefs(kFlag) = true;
    auto* shown = new QCheckBox(&window);
    auto* inverted = new QCheckBox(&window);
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    PrefBinding::Check(shown, kFlag);
    PrefBinding::Check(inverted, kFlag, true);
    EXPECT_TRUE(shown->isChecked());
    EXPECT_FALSE(inverted->isChecked());
    EXPECT_EQ(announced.count(), 0);

    inverted->click();
    EXPECT_FALSE(Prefs::BoolPrefs(kFlag));
    EXPECT_FALSE(shown->isChecked());
    EXPECT_EQ(announced.count(), 1);

    // Stored from elsewhere, every bound control follows.
    Prefs::Store(kFlag, true);
    EXPECT_TRUE(shown->isChecked());
    EXPECT_FALSE(inverted->isChecked());
}

TEST_F(PrefBindingTest, RadiosAndMenusStoreTheValueOfTheirButtonOrRow)
{
    Prefs::BytePrefs(kByte) = 7;
    auto* a = new QRadioButton(&window);
    auto* b = new QRadioButton(&window);
    auto* menu = new QComboBox(&window);
    menu->addItems({QStringLiteral("zero"), QStringLiteral("five"), QStringLiteral("seven")});
    PrefBinding::Radios({a, b}, kByte, {5, 7});
    PrefBinding::Choice(menu, kByte, {0, 5, 7});
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(menu->currentIndex(), 2);

    a->click();
    EXPECT_EQ(Prefs::BytePrefs(kByte), 5);
    EXPECT_EQ(menu->currentIndex(), 1);

    // A value no button stands for checks none.
    Prefs::Store(kByte, 0);
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(menu->currentIndex(), 0);
}

TEST_F(PrefBindingTest, WholeNumbersAreStoredOnlyInRangeAndABadTextIsToldAndUndone)
{
    Prefs::ShortPrefs(kShort) = 12;
    auto* field = new QLineEdit(&window);
    auto* twin = new QLineEdit(&window);
    PrefBinding::Whole(field, kShort, 1, 30);
    PrefBinding::Whole(twin, kShort, 1, 30);
    EXPECT_EQ(field->text(), QStringLiteral("12"));

    typeAndLeave(field, QStringLiteral("25"));
    EXPECT_EQ(Prefs::ShortPrefs(kShort), 25);
    EXPECT_EQ(twin->text(), QStringLiteral("25"));
    EXPECT_TRUE(prompter->Messages().isEmpty());

    // A key that cannot belong to the number beeps as it is typed and is
    // kept, so no other number is made of the rest ("2.5" is never 25); the
    // text is stored when it is a whole number in range, else told on
    // leaving.
    const struct {
        const char* typed;
        int stored;
        int beeps;
        bool told;
    } cases[] = {{"31", 25, 0, true}, {"0", 25, 0, true}, {"-", 25, 1, true}, {"abc", 25, 3, true},
                 {"", 25, 0, true},   {"2.5", 25, 1, true}, {"1,0", 25, 1, true}, {"7a", 25, 1, true}, {"7", 7, 0, false}};
    for (const auto& row : cases) {
        const int beeps = prompter->Beeps();
        const qsizetype told = prompter->Messages().size();
        typeAndLeave(field, QString::fromLatin1(row.typed));
        EXPECT_EQ(Prefs::ShortPrefs(kShort), row.stored) << row.typed;
        EXPECT_EQ(field->text(), QString::number(row.stored)) << row.typed;
        // The alert that tells sounds too.
        EXPECT_EQ(prompter->Beeps() - beeps, row.beeps + (row.told ? 1 : 0)) << row.typed;
        EXPECT_EQ(prompter->Messages().size() - told, row.told ? 1 : 0) << row.typed;
    }
    EXPECT_EQ(prompter->Messages().first(), QStringLiteral("\u201C31\u201D is not a whole number from 1 to 30."));
}

TEST_F(PrefBindingTest, AFieldStoredOnLeavingKeepsTheSettingWhileTyping)
{
    Prefs::BytePrefs(kByte) = 3;
    auto* field = new QLineEdit(&window);
    PrefBinding::Whole(field, kByte, 0, 30, PrefBinding::StoreWhen::Leaving);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("12"));
    EXPECT_EQ(Prefs::BytePrefs(kByte), 3);
    Q_EMIT field->editingFinished();
    EXPECT_EQ(Prefs::BytePrefs(kByte), 12);
}

TEST_F(PrefBindingTest, DecimalsAreShownAndReadInOneLocaleSoShowingNeverShiftsThem)
{
    const struct {
        QLocale locale;
        double stored;
        const char* shown;
        const char* typed;
        double read;
    } cases[] = {
        {QLocale::c(), 8.25, "8.25", "7.5", 7.5},
        // A comma typed for the point in an English locale is kept and the
        // text refused whole: it is never read as a group (85).
        {QLocale(QLocale::English, QLocale::UnitedStates), 8.25, "8.25", "8,5", 8.25},
        {QLocale(QLocale::German, QLocale::Germany), 8.25, "8,25", "7,5", 7.5},
        {QLocale(QLocale::French, QLocale::France), 15.0, "15", "0,125", 0.125},
    };
    for (const auto& row : cases) {
        QLocale::setDefault(row.locale);
        Prefs::DoublePrefs(kRate) = row.stored;
        QWidget page;
        auto* field = new QLineEdit(&page);
        PrefBinding::Decimal(field, kRate, 0.0, 100.0, 3);
        EXPECT_EQ(field->text(), QString::fromLatin1(row.shown));
        // Leaving the field untouched stores nothing.
        Q_EMIT field->editingFinished();
        EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(kRate), row.stored);
        typeAndLeave(field, QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(kRate), row.read);
    }
}

TEST_F(PrefBindingTest, ATextIsStoredAsItIsTypedAndFollowsOtherChanges)
{
    auto* field = new QLineEdit(&window);
    PrefBinding::Text(field, kText);
    QTest::keyClicks(field, QStringLiteral("Matter"));
    EXPECT_EQ(Prefs::StringPrefs(kText), QStringLiteral("Matter"));
    Prefs::Store(kText, QStringLiteral("Project"));
    EXPECT_EQ(field->text(), QStringLiteral("Project"));
}

} // namespace
