/*
 * Drives invoice reports through real report windows. The first test takes a window's handle and
 * asks the presenter about it while the window is open, marked changed, hidden and closed. The
 * second makes an invoice from one billed hour, finds its window by the handle that making it
 * returns, and then posts a payment. Both add their entries before a report is made, since the
 * report is built from them.
 */
#include "ReportWinTestFixture.h"

#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"

namespace {

class ReportWinInvoiceTest : public ReportWinTest {};

} // namespace

TEST_F(ReportWinInvoiceTest, TheEngineFindsMarksAndLosesTheWindowByItsHandle)
{
    Add({.hours = 1, .net = 100});
    ReportWin* window = Open(3);
    ASSERT_NE(window, nullptr);
    ReportPresenter* presenter = ReportPresenter::Current();
    ASSERT_NE(presenter, nullptr);
    const int handle = window->Controller().Report()->RWin();
    EXPECT_TRUE(presenter->WindowExists(handle));
    EXPECT_FALSE(presenter->WindowExists(handle + 100));
    EXPECT_TRUE(presenter->IsWindowVisible(handle));

    // An unchanged layout still counts as changed once marked, until saved.
    ASSERT_FALSE(window->Controller().Dirty());
    presenter->MarkLayoutChanged(handle);
    EXPECT_TRUE(window->Controller().Dirty());
    EXPECT_TRUE(window->isWindowModified());
    window->Controller().MakeClean();
    EXPECT_FALSE(window->Controller().Dirty());

    window->hide();
    EXPECT_FALSE(presenter->IsWindowVisible(handle));
    window->close();
    // The handle is looked up again after the event queue has run, so work the close leaves queued
    // is done by then.
    QApplication::processEvents();
    EXPECT_FALSE(presenter->WindowExists(handle));
    EXPECT_FALSE(presenter->IsWindowVisible(handle));
}

TEST_F(ReportWinInvoiceTest, AMadeInvoiceOpensShownInItsWindowAndTakesPayments)
{
    Add({.hours = 1, .net = 100});
    ASSERT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
    // The fields set here choose which entries are billed, so they must be filled before
    // MakeInvoice() runs. The range of 100 days either side of kDay takes in the entry added
    // above.
    const auto invoice = modReport::NewInvoice();
    invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
    invoice->FirstDate = kDay - 100;
    invoice->LastDate = kDay + 100;
    invoice->PageSetupString = LetterPageSetup();
    invoice->InterestCharges = 12.5;
    const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
    const int handle = invoice->MakeInvoice({Alpha}, client, kDay + 10, 57, false, QStringLiteral("March"), true);
    ASSERT_GT(handle, 0);
    ReportWin* window = ReportWindows::RptWin(handle);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Controller().Dirty());
    EXPECT_TRUE(invoice->Dirty());
    EXPECT_EQ(invoice->GetInvoiceData().size(), 2);

    ASSERT_TRUE(invoice->AddItem(InvoiceLineCode::kPayment, -50, CurrencyFormat::FormatCurr(-50, true),
                                 QDate(2026, 3, 12), QStringLiteral("cheque")));
    // 100 for the hour plus 12.5 interest less the payment of 50 leaves 62.5, compared as 6250
    // whole cents so that binary fractions cannot upset the check.
    EXPECT_EQ(qRound64(invoice->Balance() * 100), 6250);
    EXPECT_EQ(qRound64(invoice->GetReportTotal(ReportSubTotals::kTotalID) * 100), 6250);
}
