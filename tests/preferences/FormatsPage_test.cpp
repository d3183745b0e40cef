// The "Formats" page: the currency symbol and abbreviations limited to four
// typed characters, and choices shown for values no control stands for
// without storing them.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/FormatsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using FormatsPageTest = PrefsPageTest;

// Seeds three settings with values outside the offered choices, checks that building the page
// shows the first choice without announcing or storing it, then makes real choices and checks that
// those are stored.
TEST_F(FormatsPageTest, ValuesNoControlStandsForShowTheFirstChoiceAndAreKept)
{
    Prefs::BytePrefs(Prefs::kCurrencySymbolPlacement) = 7;
    Prefs::BytePrefs(Prefs::kExpenseQuantityDisplay) = -1;
    Prefs::BytePrefs(Prefs::kApplySymbol) = 3;
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    FormatsPage page;
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(control<QRadioButton>(page, "CurrSymPlacementRB0")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(page, "ExpDisplayRB0")->isChecked());
    auto* menu = control<QComboBox>(page, "ApplySymbolPM");
    EXPECT_EQ(menu->currentText(), QStringLiteral("To totals only"));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kCurrencySymbolPlacement), 7);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kApplySymbol), 3);

    menu->setCurrentIndex(2);
    // setCurrentIndex called from code does not emit activated, so the signal a user's pick would
    // send is emitted by hand.
    Q_EMIT menu->activated(2);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kApplySymbol), 2);
    control<QRadioButton>(page, "CurrSymPlacementRB1")->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kCurrencySymbolPlacement), 1);
    control<QRadioButton>(page, "ExpDisplayRB1")->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kExpenseQuantityDisplay), 1);
    control<QCheckBox>(page, "ThousandsSepCB")->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kThousandsSeparator));

    // Built after the changes, this page can show them only by reading the stored settings.
    FormatsPage twin;
    EXPECT_TRUE(control<QRadioButton>(twin, "CurrSymPlacementRB1")->isChecked());
    EXPECT_EQ(control<QComboBox>(twin, "ApplySymbolPM")->currentIndex(), 2);
}

TEST_F(FormatsPageTest, SymbolAndAbbreviationsTakeFourTypedCharactersAndMayBeEmpty)
{
    // Six characters are stored and all six must show: the limit of four applies to typing and
    // must not shorten a value that is already there.
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("CHF.--");
    FormatsPage page;
    auto* symbol = control<QLineEdit>(page, "CurrSymEF");
    EXPECT_EQ(symbol->text(), QStringLiteral("CHF.--"));

    const struct {
        const char* field;
        Prefs::StringPref pref;
    } fields[] = {
        {"CurrSymEF", Prefs::kCurrencySymbol},      {"AbbrevFld0", Prefs::kExpenseAbbreviation},
        {"AbbrevFld1", Prefs::kPaymentAbbreviation}, {"AbbrevFld2", Prefs::kType3Abbreviation},
        {"AbbrevFld3", Prefs::kRetainerAbbreviation},
    };
    for (const auto& row : fields) {
        auto* field = control<QLineEdit>(page, row.field);
        field->selectAll();
        // The first key replaces the selected text, so typing starts from an empty field. The
        // fifth character, "s", is refused and "Exp." remains, already stored without leaving the
        // field.
        QTest::keyClicks(field, QStringLiteral("Exp.s"));
        EXPECT_EQ(Prefs::StringPrefs(row.pref), QStringLiteral("Exp.")) << row.field;
        field->selectAll();
        // Deleting the selection must store an empty text, not bring back the former one.
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_TRUE(Prefs::StringPrefs(row.pref).isEmpty()) << row.field;
    }
}

} // namespace
