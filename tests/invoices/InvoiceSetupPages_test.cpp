// Each page of the invoice setup window built alone over a setup: the
// choices it is given are the choices it answers, they write what the
// user's own choices write, and its real controls change them.
#include "invoices/InvoiceSetup.h"
#include "invoices/InvoiceSetupIncludePage.h"
#include "invoices/InvoiceSetupOptionsPage.h"
#include "invoices/InvoiceSetupShowPage.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "support/NamedControl.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The tests type dates month first, such as 1/31/2008, so US English becomes the default locale
// and the preferences start out reset. Members are built before the constructor body runs, but a
// page is made in the test body and so comes after both steps.
class InvoiceSetupPagesTest : public ::testing::Test {
protected:
    InvoiceSetupPagesTest()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Utilities::ForgetDateFieldOrder();
        Prefs::ResetArrays();
    }
    ~InvoiceSetupPagesTest() override
    {
        // The default locale and the preferences outlive the test, so they are put back for
        // whichever test runs next in the process.
        QLocale::setDefault(QLocale::c());
        Utilities::ForgetDateFieldOrder();
        Prefs::ResetArrays();
    }

    // The page's controls take their stored choices, as the window opens them.
    template <class Page>
    void Open(Page& page)
    {
        // Fill runs with Ignore up, and the flag is down again before the page shows, so loading
        // stored choices does not count as a change. The options test relies on this when it
        // expects DirtyLayout to be false after Open.
        setup.Ignore = true;
        page.Fill();
        setup.Ignore = false;
        page.show();
    }

    ScriptedPrompter::Scope prompter;
    InvoiceSetup setup;
};

} // namespace

TEST_F(InvoiceSetupPagesTest, TheIncludePageAnswersItsKindsAndPeriod)
{
    InvoiceSetupIncludePage page(setup);
    page.show();
    // Kinds that are on and off are mixed, so a shifted or swapped box fails the comparison. Kind
    // 1 starts off, which is why one click further down turns it on.
    const InvoiceIncludeChoices chosen{{true, false, true, false, false, true},
                                       QStringLiteral("1/1/2008"),
                                       QStringLiteral("1/31/2008")};
    page.SetChoices(chosen);
    EXPECT_EQ(page.Choices(), chosen);
    for (int box = 0; box < 6; ++box)
        EXPECT_EQ(Prefs::BoolPrefs(InvoiceSetup::EntryKindPref(box)), chosen.kinds.at(box)) << box;

    QTest::mouseClick(NamedControl<QCheckBox>(&page, "cb", 1), Qt::LeftButton);
    EXPECT_TRUE(page.Choices().kinds.at(1));
    EXPECT_TRUE(Prefs::BoolPrefs(InvoiceSetup::EntryKindPref(1)));
}

TEST_F(InvoiceSetupPagesTest, TheShowPageAnswersItsChoicesWithTheSubtotalsItOffers)
{
    InvoiceShowChoices sorted;
    sorted.number = QStringLiteral("1001");
    sorted.invoiceDate = QStringLiteral("2/1/2008");
    sorted.title = QStringLiteral("March");
    sorted.description = QStringLiteral("Audit work\nand review");
    sorted.sortText = QStringLiteral("Timekeeper");
    sorted.subtotal = true; // a timekeeper sort offers no time and expense subtotal
    sorted.pageBreaks = true;
    sorted.descriptions = 2;
    sorted.jobPO = 3;
    sorted.jobPOPosition = 1;
    sorted.retainerActivity = true;
    sorted.interest = QStringLiteral("12.50");
    // Sorting by entry kind swaps the two subtotals: subtotal becomes nullopt, for not offered,
    // and timeExpenseSubtotal gets a value. An empty optional is not equal to one holding false,
    // so the page must tell the two apart.
    InvoiceShowChoices byKind = sorted;
    byKind.sortText = QStringLiteral("Show Time entries first");
    byKind.subtotal = std::nullopt;
    byKind.timeExpenseSubtotal = true;
    InvoiceShowChoices summarized = byKind;
    summarized.summarize = true;
    summarized.sortText = QStringLiteral("Show Expense entries first");

    InvoiceSetupShowPage page(setup);
    Open(page);
    page.LoadSubSortMenu();
    page.SetSubTotalControls();
    // The sets go to the same page in turn, so the second one must also undo the subtotal that the
    // first turned on.
    for (const InvoiceShowChoices& chosen : {sorted, byKind, summarized}) {
        page.SetChoices(chosen);
        EXPECT_EQ(page.Choices(), chosen) << chosen.sortText.toStdString();
        EXPECT_EQ(Prefs::BoolPrefs(Prefs::kInvoiceRetainerActivity), chosen.retainerActivity);
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportJobPODisplay), chosen.jobPO);
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportDescriptions), chosen.descriptions);
        EXPECT_EQ(Prefs::BoolPrefs(Prefs::kPageBreaksAfterSubtotals), chosen.pageBreaks);
    }

    // The other two sets copied retainerActivity from the first, so it is still on here and one
    // click turns it off.
    QTest::mouseClick(NamedControl<QCheckBox>(&page, "RetainerTotalCB"), Qt::LeftButton);
    EXPECT_FALSE(page.Choices().retainerActivity);
}

TEST_F(InvoiceSetupPagesTest, TheOptionsPageAnswersItsOptionsAndRecordsThemForTheLayout)
{
    InvoiceSetupOptionsPage page(setup);
    Open(page);
    EXPECT_EQ(page.Choices(), InvoiceOptionChoices{});
    EXPECT_FALSE(setup.DirtyLayout);

    InvoiceOptionChoices chosen;
    chosen.amountDue = 2;
    chosen.clientNames = true;
    chosen.omitNumber = true;
    chosen.omitProjectTotals = true;
    chosen.backgroundFirstPage = true;
    page.SetChoices(chosen);
    EXPECT_EQ(page.Choices(), chosen);
    // Ignore is down this time, so setting the choices counts as a change: the layout is dirty and
    // the values wait in LayoutUpdates under their keys.
    EXPECT_TRUE(setup.DirtyLayout);
    EXPECT_EQ(setup.LayoutUpdates.value(InvoiceSetup::kAmountDueKey).toInt(), 2);
    EXPECT_TRUE(setup.LayoutUpdates.value(InvoiceSetup::kOmitNumberKey).toBool());

    // "Set As Defaults" keeps the page's values but the background choice's.
    QTest::mouseClick(NamedControl<QPushButton>(&page, "SetDefaultsBtn"), Qt::LeftButton);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation), 2);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoiceOmitNumberDefault));
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoiceOmitProjectTotalsDefault));
    // The date option was not among those chosen, so its default stays off. The background option
    // was chosen, yet its default stays off too.
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kInvoiceOmitDateDefault));
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kInvoiceBackgroundFirstPageDefault));
}
