#include "InvoiceWinTestFixture.h"
#include "reports/window/RecordingReportWinView.h"

#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceViewer.h"

namespace {

// The number is also written out in kRestoreQuestion and in the expected window titles, so all of
// them change together.
constexpr int kRestoreNumber = 57;
const QString kRestoreQuestion =
    QStringLiteral("Restoring invoice entries will return all entries in invoice 57 to active status and delete "
                   "this invoice. Any adjustments or payments added to this invoice will be lost.\n\n Are you sure "
                   "you want to proceed?");

// Invoice 57 of project Alpha (two entries and a payment), made and saved
// from its window; the windows' logic runs on recording stand-ins.
class ReportWinRestoreTest : public InvoiceWinTest {
protected:
    using Shown = RecordingReportWindows::Shown;

    // The window of the handle; null once it has gone.
    [[nodiscard]] Shown* Window(int handle) const { return standIns->Find(handle); }

    Shown* MakeShown()
    {
        auto invoice = MakeInvoiceShown(kRestoreNumber, nullptr);
        AddPayment(*invoice, 50);
        Shown* shown = Window(madeHandle);
        // ASSERT_NE needs a function returning void, so this only records the failure; callers
        // must check the pointer before using it.
        EXPECT_NE(shown, nullptr);
        return shown;
    }

    // The saved invoice's rows: listing, lines, billed entries.
    [[nodiscard]] std::vector<int> Held() const
    {
        // COUNT(*) yields a row even when nothing matches, so 0 means no rows, while -1 marks a
        // query that gave no result.
        const auto count = [](OBDataBase* file, const QString& sql) -> int {
            auto rows = file->DBSelect(sql, {kRestoreNumber});
            return rows && !rows->AtEnd() ? static_cast<int>(rows->Int(0)) : -1;
        };
        // The order is listing, lines, entries: {1, 3, 2} is one listing, three invoice lines and
        // two entries. Entries of type 3 are left out of the last count.
        return {count(DBOps::InvoiceDB(), QStringLiteral("SELECT COUNT(*) FROM InvoiceTable WHERE in_Number = ?")),
                count(DBOps::InvoiceDB(),
                      QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = ?")),
                count(DBOps::DataDB(),
                      QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type <> 3"))};
    }

    // The saved invoice reopened from its number: its window.
    Shown* Reopen()
    {
        const int handle = InvoiceViewer::ViewInvoice(kRestoreNumber);
        EXPECT_GT(handle, 0);
        return Window(handle);
    }

    // As a member of the derived class it is set up after the InvoiceWinTest base and torn down
    // before it.
    InstalledStandIns standIns;
};

} // namespace

TEST_F(ReportWinRestoreTest, AReopenedInvoiceShowsTheSavedLinesAndTotalsAndCountsAsSaved)
{
    Shown* made = MakeShown();
    ASSERT_NE(made, nullptr);
    // The shared pointer keeps the invoice alive apart from its window; the group count and
    // balance are taken before that window closes.
    const auto invoice = std::dynamic_pointer_cast<Invoice>(made->controller->Report());
    ASSERT_TRUE(made->controller->InvoiceCommands().SaveInvoice());
    const qsizetype groups = invoice->GetInvoiceData().size();
    const double balance = invoice->Balance();
    ASSERT_TRUE(standIns->CloseWindow(madeHandle));
    // Counted after the save and close, so the later comparison covers only messages from
    // reopening and closing again.
    const qsizetype told = prompter->Messages().size();

    Shown* window = Reopen();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->view->shown);
    ReportWinController& controller = *window->controller;
    EXPECT_TRUE(controller.IsExistingInvoice());
    const auto reopened = std::dynamic_pointer_cast<Invoice>(controller.Report());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInvoiceData().size(), groups);
    // Compared in whole cents, so floating-point noise does not matter: 149.9999999 and 150.0 both
    // become 15000.
    EXPECT_EQ(qRound64(reopened->Balance() * 100), qRound64(balance * 100));
    EXPECT_EQ(reopened->Payments.size(), 1);
    const auto menus = controller.MenuStates(1, 1).items;
    EXPECT_EQ(menus.value(QStringLiteral("FileSaveInvoice")).enabled, false);
    EXPECT_EQ(menus.value(QStringLiteral("ReportEditLayout")).enabled, false);
    // The refusal must come from the controller itself, not just from the disabled menu item.
    EXPECT_FALSE(controller.SetEditMode(true));
    EXPECT_FALSE(controller.EditMode());
    // Closing asks nothing and leaves the saved invoice as it was.
    EXPECT_FALSE(controller.CancelClose());
    EXPECT_EQ(prompter->Messages().size(), told);
    EXPECT_EQ(Held(), (std::vector<int>{1, 3, 2}));
}

TEST_F(ReportWinRestoreTest, RestoringAsksThenEmptiesTheInvoiceAndClosesItsWindow)
{
    // A new invoice has nothing to restore: no question.
    {
        // The block limits this pointer to the first window, which is closed at its end; the rest
        // of the test uses the reopened one.
        Shown* window = MakeShown();
        ASSERT_NE(window, nullptr);
        window->controller->InvoiceCommands().HandleRestoreInvoicedEntries();
        EXPECT_TRUE(prompter->Messages().isEmpty());
        ASSERT_TRUE(window->controller->InvoiceCommands().SaveInvoice());
        ASSERT_TRUE(standIns->CloseWindow(madeHandle));
    }
    ASSERT_EQ(Held(), (std::vector<int>{1, 3, 2}));
    Shown* window = Reopen();
    ASSERT_NE(window, nullptr);
    // The reference is used for all three attempts, which works because the window stays open
    // after a declined and after a failed restore.
    ReportInvoiceCommands& commands = window->controller->InvoiceCommands();

    // Declined: nothing changes, the window stays.
    prompter->AnswerBool(false);
    commands.HandleRestoreInvoicedEntries();
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_EQ(prompter->Messages().first(), kRestoreQuestion);
    // The question whose default answer is No.
    EXPECT_EQ(prompter->Log().front().kind, QStringLiteral("RealConfirm"));
    EXPECT_EQ(Held(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(window->view->closeRequests, 0);

    // A restore that fails is told; the window stays open.
    ASSERT_TRUE(DBOps::DataDB()->Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON DataEntryTable BEGIN SELECT RAISE(ABORT, 'forced'); END")));
    prompter->AnswerBool(true);
    // The trigger aborts every update of DataEntryTable, so releasing the billed entries fails
    // although the user agreed.
    commands.HandleRestoreInvoicedEntries();
    EXPECT_TRUE(prompter->Messages().last().startsWith(
                    QStringLiteral("There was a problem restoring the entries of this invoice. The data file \""))
                && prompter->Messages().last().endsWith(QStringLiteral("Nothing was changed.")))
        << prompter->Messages().last().toStdString();
    // The counts span both files: had the invoice's rows been deleted despite the failure, this
    // would read {0, 0, 2}.
    EXPECT_EQ(Held(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(window->view->closeRequests, 0);
    // The trigger has to go first, or the next attempt would fail the same way.
    ASSERT_TRUE(DBOps::DataDB()->Execute(QStringLiteral("DROP TRIGGER refuse")));

    const qsizetype told = prompter->Messages().size();
    prompter->AnswerBool(true);
    commands.HandleRestoreInvoicedEntries();
    // One more message is the question itself; a successful restore announces nothing.
    EXPECT_EQ(prompter->Messages().size(), told + 1);
    // The third count finds entries by invoice number, so 0 means that none of those counted still
    // carries 57.
    EXPECT_EQ(Held(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(window->view->closeRequests, 1);
    // Nothing is left for the window to save or clean up as it closes.
    EXPECT_FALSE(window->controller->CancelClose());
}

TEST_F(ReportWinRestoreTest, AnInvoiceSavedFromItsWindowCanBeRestoredThere)
{
    // Unlike the test above, the window is never reopened: the same controller goes from a new
    // invoice to a saved one and must then allow the restore.
    Shown* window = MakeShown();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->controller->InvoiceCommands().SaveInvoice());
    prompter->AnswerBool(true);
    window->controller->InvoiceCommands().HandleRestoreInvoicedEntries();
    EXPECT_EQ(Held(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(window->view->closeRequests, 1);
}

TEST_F(ReportWinRestoreTest, WithoutTheInvoiceFileNothingIsAskedAndTheWindowStays)
{
    Shown* window = MakeShown();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->controller->InvoiceCommands().SaveInvoice());
    // Closed only after the save, so the restore is what meets the missing file. No answer is
    // scripted, and the single message expected is the error, not the question.
    DBOps::CloseInvoiceBase();
    window->controller->InvoiceCommands().HandleRestoreInvoicedEntries();
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There is a problem accessing a database file.")});
    EXPECT_EQ(window->view->closeRequests, 0);
    EXPECT_FALSE(window->controller->Ignore());
}

TEST_F(ReportWinRestoreTest, ASavedInvoiceSaysSoInItsWindowTitle)
{
    Shown* window = MakeShown();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->view->titles.isEmpty());
    const QString unsaved = window->view->titles.last();
    // Ignoring case makes this strict: even a title with "Unsaved" in it would fail.
    EXPECT_FALSE(unsaved.contains(QStringLiteral("saved"), Qt::CaseInsensitive));
    ASSERT_TRUE(window->controller->InvoiceCommands().SaveInvoice());
    const QString saved = window->view->titles.last();
    EXPECT_TRUE(saved.contains(QStringLiteral("Saved as invoice 57"))) << saved.toStdString();
    // A page built again keeps the word.
    window->controller->RefreshReport();
    // Compares the whole title, so a rebuild may not change any other part of it either.
    EXPECT_EQ(window->view->titles.last(), saved);
    ASSERT_TRUE(standIns->CloseWindow(madeHandle));

    // Reopened from the file, it reads as saved too.
    Shown* reopened = Reopen();
    ASSERT_NE(reopened, nullptr);
    ASSERT_FALSE(reopened->view->titles.isEmpty());
    EXPECT_TRUE(reopened->view->titles.last().contains(QStringLiteral("Saved as invoice 57")))
        << reopened->view->titles.last().toStdString();
}
