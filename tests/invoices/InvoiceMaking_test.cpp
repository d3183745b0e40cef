/*
 * Runs Invoice::MakeInvoice against an invoice database and checks what comes back and what stays
 * behind. A test adds entries, sets up an invoice and sends it through Make, which fixes the
 * client, the date and the number 57. Lines and InvoiceValue then read the stored rows, while the
 * fixture's prompter and presenter tell which messages were given and whether a window opened. A
 * positive result is the handle of the window. The tests get -1 when the making is given up, and 0
 * for a missing client or a window that does not show.
 */
#include "InvoiceItemsFixture.h"

#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/engine/modReport.h"

#include <gtest/gtest.h>

namespace {

// A summary invoice whose entry ids cannot be listed.
class UnlistableInvoice : public Invoice {
public:
    UnlistableInvoice() : Invoice(21) {}
    void GetSummaryInvoiceIDs(const ReportCriteria&) override
    {
        // Takes the place of a query that fails while the ids are being listed. MakeInvoice has to
        // catch it and turn it into one message and -1.
        throw ReportQueryFailure(QStringLiteral("Invoice.GetSummaryInvoiceIDs"));
    }
};

class InvoiceMakingTest : public InvoiceItemsFixture {
protected:
    [[nodiscard]] std::shared_ptr<ClientListing> Client(int id)
    {
        // The cast gives a null pointer when the item found is not a client, and MakeInvoice
        // answers a null client with the "missing client ID" message.
        return std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, id));
    }

    int Make(Invoice& invoice, const QList<int>& projects, bool summarize = false, bool layoutChanged = false)
    {
        // The number 57 is also what Lines and the hand-written rows rely on, so a change here has
        // to be made there too.
        return invoice.MakeInvoice(projects, Client(acme), kDay + 10, 57, summarize, QStringLiteral("March work"),
                                   layoutChanged);
    }

    // Line types and amount texts of invoice 57, in row order.
    [[nodiscard]] QStringList Lines() const
    {
        // Pairs two separately read columns by index, which holds only while both come back in the
        // same row order. Type 0 with total 12.50 gives "0 12.50", and a line without an amount
        // gives "0 " with the space kept.
        QStringList found;
        const QVariantList types = LineColumn("ind_TypeCode");
        const QVariantList totals = LineColumn("ind_Total");
        for (qsizetype i = 0; i < types.size(); ++i)
            found << types.at(i).toString() + QLatin1Char(' ') + totals.at(i).toString();
        return found;
    }
};

} // namespace

TEST_F(InvoiceMakingTest, WithoutInvoiceFileOrClientNothingIsMade)
{
    // With an entry there to invoice, neither refusal below can come from an empty gathering.
    Add({.hours = 1, .net = 100});
    {
        auto invoice = NewInvoiceOfEveryEntry();
        // Calls MakeInvoice directly because Make always passes a client. This refusal beeps and
        // returns 0.
        EXPECT_EQ(invoice->MakeInvoice({Alpha}, nullptr, kDay, 57, false, {}, false), 0);
        EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Couldn't make this invoice because of a missing client ID.")});
        EXPECT_EQ(prompter->Beeps(), 1);
    }
    // The second refusal needs the client present and the database closed. The beep count still
    // being 1 further down shows that this message comes without a beep of its own.
    DBOps::CloseInvoiceBase();
    auto invoice = NewInvoiceOfEveryEntry();
    EXPECT_EQ(Make(*invoice, {Alpha}), -1);
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("There is a problem accessing the invoice database."));
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_EQ(presenter->opened, 0);
    EXPECT_FALSE(invoice->Dirty());
}

TEST_F(InvoiceMakingTest, LinesLeftUnderTheNumberGoBeforeTheGathering)
{
    Add({.hours = 1, .net = 100});
    // Two rows under 57 and one under 58: the removal has to take every row of its own number and
    // leave the neighbour's.
    for (int number : {57, 57, 58})
        ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_JobID, "
                                                     "ind_InvoiceNum, ind_GridNum, ind_Total) VALUES (1, 7, ?, 1, 'x')"),
                                      {number}));
    // Subtotals an added line left behind go with it.
    for (int job : {-1, 7})
        ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, "
                                                     "int_GridNum, int_ProjectTotal) VALUES (57, ?, 1, 9)"),
                                      {job}));
    auto invoice = NewInvoiceOfEveryEntry();
    // Interest makes the new invoice write one line, so Lines can tell a fresh row ("0 12.50")
    // from a leftover, whose total is "x".
    invoice->InterestCharges = 12.5;
    ASSERT_GT(Make(*invoice, {Alpha}), 0);
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("0 12.50")});
    EXPECT_EQ(LineColumn("ind_Total", 58), QVariantList{QStringLiteral("x")});
    EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTotalsTable WHERE int_JobID = -1 "
                                          "AND int_GridNum = 1")).toInt(),
              0);
    // Just one row for project 7 may remain. Two would mean that the leftover was kept beside a
    // new one.
    EXPECT_EQ(InvoiceValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTotalsTable WHERE int_JobID = 7")).toInt(), 1);
}

TEST_F(InvoiceMakingTest, AFailedRemovalOfLeftLinesStopsTheInvoice)
{
    Add({.hours = 1, .net = 100});
    ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_JobID, "
                                                 "ind_InvoiceNum, ind_GridNum, ind_Total) VALUES (1, 7, 57, 1, 'x')")));
    // The trigger aborts each DELETE on the table but lets inserts through, so a making that
    // carried on after the failure would show up as extra rows.
    ASSERT_TRUE(invoices->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON InvoiceDataTable "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto invoice = NewInvoiceOfEveryEntry();
    EXPECT_EQ(Make(*invoice, {Alpha}), -1);
    EXPECT_EQ(prompter->Messages().size(), 1);
    EXPECT_EQ(presenter->opened, 0);
    // The old row alone is left: nothing was removed and nothing was added after the failed
    // removal.
    EXPECT_EQ(LineColumn("ind_Total"), QVariantList{QStringLiteral("x")});
    EXPECT_FALSE(invoice->Dirty());
}

TEST_F(InvoiceMakingTest, ReportTypeFollowsSummarize)
{
    Add({.hours = 1, .net = 100});
    Add({.category = Travel, .type = 1, .net = 45.5});
    for (const bool summarize : {false, true}) {
        SCOPED_TRACE(summarize);
        auto invoice = NewInvoiceOfEveryEntry();
        // The handle is 5 in both rounds, so summarizing changes the report's type and ids but not
        // whether it opens.
        EXPECT_EQ(Make(*invoice, {Alpha}, summarize), 5);
        EXPECT_EQ(invoice->RType, summarize ? ReportType::ClientSummary : ReportType::Client);
        EXPECT_EQ(invoice->Summarize, summarize);
        // A summary keeps the ids of the entries behind its lines, here one time entry and one
        // expense, so 2. Otherwise the list stays empty.
        EXPECT_EQ(invoice->SummaryEntryIDs.size(), summarize ? 2 : 0);
    }
}

TEST_F(InvoiceMakingTest, ABalanceForwardInvoiceOpensWithoutEntriesOfItsOwn)
{
    auto invoice = NewInvoiceOfEveryEntry();
    // No entry is added in this test, so the balance brought forward is all the invoice has to
    // show.
    invoice->IsBalanceForwardInvoice = true;
    invoice->BalanceForward = 250.4;
    EXPECT_EQ(Make(*invoice, {Beta, Alpha}), 5);
    ASSERT_EQ(invoice->GetInvoiceData().size(), 1);
    const ReportData& line = *invoice->GetInvoiceData().first();
    // The balance line needs a project to belong to and takes the first one passed, so Beta and
    // not Alpha.
    EXPECT_EQ(line.JobID, Beta);
    ASSERT_TRUE(line.Subtotals());
    // Compared in whole cents, 250.4 becoming 25040, so that rounding in the doubles cannot upset
    // the test.
    EXPECT_EQ(Cents(line.Subtotals()->GetTotal(ReportSubTotals::kTotalID)), 25040);
    EXPECT_EQ(Cents(line.Subtotals()->GetTotal(ReportSubTotals::kNetID)), 25040);
    EXPECT_EQ(invoice->InvoiceJobIDs, QList<int>{Beta});
    EXPECT_EQ(Cents(invoice->Balance()), 25040);
    EXPECT_EQ(presenter->totalRefreshes, 1);
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("0 250.40")});
    EXPECT_TRUE(invoice->Dirty());
}

TEST_F(InvoiceMakingTest, WithoutEntriesAnInvoiceThatCarriesNoBalanceIsNotMade)
{
    auto invoice = NewInvoiceOfEveryEntry();
    // Interest alone does not carry an invoice: without entries the result is -1, and not even the
    // interest line is stored.
    invoice->InterestCharges = 5;
    EXPECT_EQ(Make(*invoice, {Beta}), -1);
    EXPECT_EQ(presenter->opened, 0);
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_FALSE(invoice->Dirty());
}

TEST_F(InvoiceMakingTest, AnInterestLineOnlyWhenInterestIsCharged)
{
    Add({.hours = 1, .net = 100});
    for (const double interest : {0.0, 12.5}) {
        SCOPED_TRACE(interest);
        auto invoice = NewInvoiceOfEveryEntry();
        invoice->InterestCharges = interest;
        ASSERT_EQ(Make(*invoice, {Alpha}), 5);
        // Without interest there is only the project's group and a balance of 100. With 12.5 a
        // second group joins it, and the balance is 112.50.
        EXPECT_EQ(invoice->GetInvoiceData().size(), interest == 0 ? 1 : 2);
        EXPECT_EQ(Cents(invoice->Balance()), Cents(100 + interest));
        EXPECT_EQ(Lines(), interest == 0 ? QStringList{} : QStringList{QStringLiteral("0 12.50")});
    }
}

TEST_F(InvoiceMakingTest, RetainerLinesShowWithoutCountingAndJobIdsFollowTheGroups)
{
    AddProject(12, acme, QStringLiteral("1012"), QStringLiteral("Filing"));
    Add({.project = 12, .hours = 2, .net = 200});
    Add({.hours = 1, .net = 150});
    // Of the 1000 paid in as retainer, this entry uses 300. That leaves the 700.00 expected on the
    // balance line below.
    Add({.hours = 2, .net = 300, .applied = true});
    Add({.category = Retainer, .type = -4, .net = 1000});
    auto invoice = NewInvoiceOfEveryEntry();
    invoice->IncludeRetainerActivity = true;
    invoice->IncludeRetainers = invoice->IncludeAppliedToRetainer = true;
    ASSERT_EQ(Make(*invoice, {12, Alpha}), 5);
    const double gathered = invoice->GetReportTotal(ReportSubTotals::kTotalID);
    // The retainer lines of 300 and 700 must not be added to what the client owes, so the balance
    // equals the gathered total.
    EXPECT_EQ(Cents(invoice->Balance()), Cents(gathered));
    // The row paid from the retainer is marked, and a line without an
    // amount tells what the mark means.
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("0 300.00"),
                                    QStringLiteral("0 700.00"), QStringLiteral("0 ")}));
    EXPECT_EQ(LineColumn("ind_Note"), (QVariantList{QStringLiteral("Applied to retainer"), QStringLiteral("Retainer balance"),
                                                    Invoice::RetainerRowRule().at(0)}));
    // The three added lines have no project and take -1, -2 and -3 in the order they were added,
    // after the ids of the real projects.
    EXPECT_EQ(invoice->InvoiceJobIDs, (QList<int>{12, Alpha, -1, -2, -3}));
}

TEST_F(InvoiceMakingTest, DirtyAndTheLayoutMarkOnlyWhenTheWindowShows)
{
    Add({.hours = 1, .net = 100});
    struct Case {
        const char* name;
        bool visible;
        bool layoutChanged;
        int result;
        std::vector<int> marked;
    };
    const std::vector<Case> cases{
        {"layout changed", true, true, 5, {5}},
        {"layout as it was", true, false, 5, {}},
        {"window not shown", false, true, 0, {}},
    };
    // The layout mark needs both a changed layout and a visible window. With the window not shown
    // the result is 0, and the invoice must not count as dirty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->visible = c.visible;
        // The presenter is shared by the three cases, so the marks of the case before have to be
        // cleared.
        presenter->markedChanged.clear();
        auto invoice = NewInvoiceOfEveryEntry();
        EXPECT_EQ(Make(*invoice, {Alpha}, false, c.layoutChanged), c.result);
        EXPECT_EQ(std::vector<int>(presenter->markedChanged.cbegin(), presenter->markedChanged.cend()), c.marked);
        EXPECT_EQ(invoice->Dirty(), c.result > 0);
        EXPECT_EQ(presenter->builtHandle, 5);
        EXPECT_TRUE(presenter->shown);
    }
}

TEST_F(InvoiceMakingTest, TheExportTextIsKeptBeforeTheBalanceAndInterestLines)
{
    Add({.hours = 1, .net = 100});
    Prefs::BoolPrefs(Prefs::kPrepareInvoiceExportData) = true;
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened);
        auto invoice = NewInvoiceOfEveryEntry();
        invoice->isExisting = reopened;
        invoice->InterestCharges = 3;
        // Set before Make, as the wording must be in place when the lines are built. Finding it in
        // ExportData would mean the text was taken after the interest line had been added.
        Prefs::StringPrefs(81) = QStringLiteral("Late payment interest");
        ASSERT_EQ(Make(*invoice, {Alpha}), 5);
        // The text is prepared for a new invoice only. One that is reopened keeps ExportData empty
        // although the preference is on.
        EXPECT_EQ(invoice->ExportData.isEmpty(), reopened);
        EXPECT_FALSE(invoice->ExportData.contains(QStringLiteral("Late payment interest")));
    }
}

TEST_F(InvoiceMakingTest, ASummaryWhoseEntriesCannotBeListedIsNotMade)
{
    Add({.hours = 1, .net = 100});
    UnlistableInvoice invoice;
    // This invoice does not come from NewInvoiceOfEveryEntry, so the filters and a date range
    // around kDay are set by hand to let the entry in.
    invoice.IncludeTime = invoice.IncludeMarked = invoice.IncludeUnmarked = true;
    invoice.FirstDate = kDay - 100;
    invoice.LastDate = kDay + 100;
    invoice.InterestCharges = 4;
    // The summarize argument is what leads to GetSummaryInvoiceIDs and so to the exception.
    EXPECT_EQ(Make(invoice, {Alpha}, true), -1);
    EXPECT_EQ(prompter->Messages().size(), 1);
    EXPECT_EQ(presenter->opened, 0);
    // The groups gathered before the failure are dropped again, so no half-made invoice is left in
    // memory or in the table.
    EXPECT_TRUE(invoice.GetInvoiceData().isEmpty());
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_FALSE(invoice.Dirty());
}
