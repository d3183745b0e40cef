// The "Hourly billing" page: the switch and the rate mode it stores, the
// project word in the captions, the default markup and the enabling of the
// page by hourly billing and the tax rates.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/HourlyBillingPage.h"
#include "ui/MarkupPop.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks how the hourly billing page turns its switch, rate buttons, markup menu and tax boxes
// into stored settings, and how it follows those settings when they change. The markup menu takes
// its rows from a source shared by the whole process, so SetUp installs two known markups before a
// page is built and TearDown removes them for later tests. The tests look controls up by name, act
// on them as a user would and read the preferences back.
class HourlyBillingPageTest : public PrefsPageTest {
protected:
    void SetUp() override
    {
        MarkupPop::SetMarkupSource([] {
            return std::vector<MarkupChoice>{{1, QStringLiteral("Rush"), 25}, {2, QStringLiteral("Travel"), 10}};
        });
    }
    void TearDown() override { MarkupPop::SetMarkupSource({}); }
};

TEST_F(HourlyBillingPageTest, TheSwitchStoresTheModeOfTheChosenButtonOrZero)
{
    // Off, with mode 0: "Client" shows chosen, the rest waits for the switch.
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    HourlyBillingPage page;
    EXPECT_EQ(announced.count(), 0);
    auto* enable = control<QCheckBox>(page, "EnableHrlyBillingCB");
    auto* byClient = control<QRadioButton>(page, "BillRateRB1");
    auto* byProject = control<QRadioButton>(page, "BillRateRB2");
    EXPECT_TRUE(byClient->isChecked());
    EXPECT_FALSE(byClient->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(page, "HourlyBillingLabelFld")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(page, "HrlyRetainerCB")->isEnabled());
    EXPECT_FALSE(control<MarkupPop>(page, "HrlyMarkupPM")->isEnabled());

    enable->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kStandardHourlyRate));
    // The click stores the mode of the button that was already shown as chosen, so no separate
    // click on "Client" is needed.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kStandardRateMode), 1);
    EXPECT_TRUE(byProject->isEnabled());
    EXPECT_TRUE(control<MarkupPop>(page, "HrlyMarkupPM")->isEnabled());

    byProject->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kStandardRateMode), 2);
    enable->click();
    // Mode 0 is stored while the project button stays checked but disabled. That button is what
    // remembers the choice, so switching on again goes from 0 back to 2.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kStandardRateMode), 0);
    EXPECT_TRUE(byProject->isChecked());
    EXPECT_FALSE(byProject->isEnabled());
    enable->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kStandardRateMode), 2);

    // Another page showing the setting follows.
    HourlyBillingPage twin;
    EXPECT_TRUE(control<QRadioButton>(twin, "BillRateRB2")->isChecked());
    // The change arrives through the notifier, and the open page must uncheck its switch and
    // disable the buttons that depend on it.
    Prefs::Store(Prefs::kStandardHourlyRate, false);
    EXPECT_FALSE(enable->isChecked());
    EXPECT_FALSE(byProject->isEnabled());
}

TEST_F(HourlyBillingPageTest, TheProjectButtonTakesTheUsersWordForProjects)
{
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    HourlyBillingPage page;
    EXPECT_EQ(control<QRadioButton>(page, "BillRateRB2")->text(), QStringLiteral("Matter"));
}

TEST_F(HourlyBillingPageTest, TheDefaultMarkupStoresItsNameAndPercentage)
{
    Prefs::BoolPrefs(Prefs::kStandardHourlyRate) = true;
    // The name differs from the list's "Travel" in case and the percentage from its 10, yet the
    // row is found. Showing it must leave the stored 3 alone.
    Prefs::StringPrefs(Prefs::kStandardRateMarkupName) = QStringLiteral("travel");
    Prefs::DoublePrefs(Prefs::kStandardRateMarkupPercent) = 3;
    HourlyBillingPage page;
    auto* markup = control<MarkupPop>(page, "HrlyMarkupPM");
    EXPECT_EQ(markup->currentText(), QStringLiteral("Travel"));
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kStandardRateMarkupPercent), 3);

    // Choosing the row shown takes its own percentage.
    Q_EMIT markup->activated(markup->currentIndex());
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kStandardRateMarkupName), QStringLiteral("Travel"));
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kStandardRateMarkupPercent), 10);

    // The row is looked up by its text because the menu's row numbers need not match the order of
    // the source.
    const int rush = markup->findText(QStringLiteral("Rush"));
    markup->setCurrentIndex(rush);
    Q_EMIT markup->activated(rush);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kStandardRateMarkupName), QStringLiteral("Rush"));
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kStandardRateMarkupPercent), 25);
}

TEST_F(HourlyBillingPageTest, TaxBoxesFollowTheTaxNamesAndRates)
{
    Prefs::BoolPrefs(Prefs::kStandardHourlyRate) = true;
    // A rate of -1 still enables its box, while the boxes of taxes 1 and 3, whose rates are not
    // set here, are disabled.
    Prefs::DoublePrefs(Prefs::kTax2Rate) = -1;
    Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("GST");
    HourlyBillingPage page;
    QCheckBox* boxes[] = {control<QCheckBox>(page, "HrlyTaxCB0"), control<QCheckBox>(page, "HrlyTaxCB1"),
                          control<QCheckBox>(page, "HrlyTaxCB2")};
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("GST"));
    EXPECT_EQ(boxes[1]->text(), QStringLiteral("Tax 2"));
    EXPECT_FALSE(boxes[0]->isEnabled());
    EXPECT_TRUE(boxes[1]->isEnabled());
    EXPECT_FALSE(boxes[2]->isEnabled());

    Prefs::Store(Prefs::kTax1Rate, 5.0);
    Prefs::Store(Prefs::kTax3Name, QStringLiteral("PST"));
    EXPECT_TRUE(boxes[0]->isEnabled());
    EXPECT_EQ(boxes[2]->text(), QStringLiteral("PST"));

    // The boxes count from 0 and the taxes from 1, so boxes[1] stores the setting of tax 2.
    boxes[1]->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kHourlyTax2));
}

} // namespace
