// The "Taxes" page: rows usable once the tax before has a rate, rates read
// and shown in one locale and only within their range, names that go by
// their defaults while empty without being stored.
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/TaxesPage.h"
#include "ui/NumberFieldHint.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TaxesPageTest = PrefsPageTest;

TEST_F(TaxesPageTest, EachRowIsUsableOnceTheTaxBeforeHasARate)
{
    Prefs::DoublePrefs(Prefs::kTax2Rate) = 5;
    Prefs::BoolPrefs(Prefs::kCumulativeTaxes) = true;
    TaxesPage page;
    auto* rate1 = control<QLineEdit>(page, "nef0");
    auto* rate2 = control<QLineEdit>(page, "nef1");
    auto* rate3 = control<QLineEdit>(page, "nef2");
    auto* cumulative = control<QCheckBox>(page, "CumTaxesCB");
    auto* net = control<QRadioButton>(page, "taxRB0");
    // The third row follows the second rate alone.
    EXPECT_FALSE(rate2->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(page, "ef7")->isEnabled());
    EXPECT_FALSE(net->isEnabled());
    EXPECT_TRUE(rate3->isEnabled());
    EXPECT_TRUE(cumulative->isEnabled());
    EXPECT_TRUE(cumulative->isChecked());

    type(rate1, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kTax1Rate), 5);
    EXPECT_TRUE(rate2->isEnabled());
    EXPECT_TRUE(net->isEnabled());

    type(rate2, QStringLiteral("0"));
    EXPECT_FALSE(rate3->isEnabled());
    EXPECT_FALSE(cumulative->isEnabled());
    // A disabled row keeps what it holds.
    EXPECT_TRUE(cumulative->isChecked());

    type(rate2, QStringLiteral("2.5"));
    ASSERT_TRUE(cumulative->isEnabled());
    cumulative->click();
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kCumulativeTaxes));
    control<QRadioButton>(page, "taxRB1")->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kTaxBase), 1);
}

TEST_F(TaxesPageTest, RatesAreShownAndReadInTheLocaleAndShowingStoresNothing)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 8.25;
    Prefs::StringPrefs(Prefs::kTax1Name) = QString();
    Prefs::StringPrefs(Prefs::kTax2Name) = QStringLiteral("PST");
    Prefs::BytePrefs(Prefs::kTaxBase) = 4;
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    TaxesPage page;
    TaxesPage twin;
    EXPECT_EQ(announced.count(), 0);
    auto* rate1 = control<QLineEdit>(page, "nef0");
    auto* name1 = control<QLineEdit>(page, "ef6");
    EXPECT_EQ(rate1->text(), QStringLiteral("8,25"));
    EXPECT_TRUE(name1->text().isEmpty());
    EXPECT_EQ(name1->placeholderText(), QStringLiteral("Tax 1"));
    EXPECT_EQ(control<QLineEdit>(page, "ef7")->text(), QStringLiteral("PST"));
    EXPECT_TRUE(control<QRadioButton>(page, "taxRB0")->isChecked());
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kTaxBase), 4);

    type(rate1, QStringLiteral("7,125"));
    Q_EMIT rate1->editingFinished();
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kTax1Rate), 7.125);
    EXPECT_EQ(control<QLineEdit>(twin, "nef0")->text(), QStringLiteral("7,125"));

    // Beyond its range a rate is refused and the stored one shown again.
    type(rate1, QStringLiteral("150"));
    Q_EMIT rate1->editingFinished();
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kTax1Rate), 7.125);
    EXPECT_EQ(rate1->text(), QStringLiteral("7,125"));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("\u201C150\u201D is not a number from 0 to 100, with at most 4 decimal places.")});

    // A rate typed in the other common form is refused with the text as the
    // user's form writes it; the stored rate comes back unmarked.
    rate1->setFocus();
    rate1->selectAll();
    QTest::keyClicks(rate1, QStringLiteral("8.25"));
    EXPECT_FALSE(NumberFieldHint::Shown(rate1).isEmpty()) << "the \".\" is told as it is typed";
    Q_EMIT rate1->editingFinished();
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kTax1Rate), 7.125);
    EXPECT_EQ(rate1->text(), QStringLiteral("7,125"));
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("\u201C8.25\u201D is not a number from 0 to 100, with at most 4 decimal places. "
                             "Please type it as 8,25."));
    EXPECT_TRUE(NumberFieldHint::Shown(rate1).isEmpty());
    EXPECT_EQ(rate1->palette().color(QPalette::Text), QPalette().color(QPalette::Text));

    type(name1, QStringLiteral("GST"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kTax1Name), QStringLiteral("GST"));
    EXPECT_EQ(control<QLineEdit>(twin, "ef6")->text(), QStringLiteral("GST"));
}

} // namespace
