#include "InvoiceWinTestFixture.h"

#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceViewer.h"

namespace {

constexpr int kRestoreNumber = 57;
const QString kRestoreQuestion =
    QStringLiteral("Restoring invoice entries will return all entries in invoice 57 to active status and delete "
                   "this invoice. Any adjustments or payments added to this invoice will be lost.\n\n Are you sure "
                   "you want to proceed?");

// Invoice 57 of project Alpha (two entries and a payment), made and saved
// from its window.
class ReportWinRestoreTest : public InvoiceWinTest {
protected:
    std::shared_ptr<Invoice> MakeShown(ReportWin** window)
    {
        auto invoice = MakeInvoiceShown(kRestoreNumber, window);
        AddPayment(*invoice, 50);
        return invoice;
    }

    // The saved invoice's rows: listing, lines, billed entries.
    [[nodiscard]] std::vector<int> Held() const
    {
        const auto count = [](OBDataBase* file, const QString& sql) -> int {
            auto rows = file->DBSelect(sql, {kRestoreNumber});
            return rows && !rows->AtEnd() ? static_cast<int>(rows->Int(0)) : -1;
        };
        return {count(DBOps::InvoiceDB(), QStringLiteral("SELECT COUNT(*) FROM InvoiceTable WHERE in_Number = ?")),
                count(DBOps::InvoiceDB(),
                      QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = ?")),
                count(DBOps::DataDB(),
                      QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type <> 3"))};
    }

    // The saved invoice reopened from its number: its window.
    ReportWin* Reopen()
    {
        const int handle = InvoiceViewer::ViewInvoice(kRestoreNumber);
        EXPECT_GT(handle, 0);
        return ReportWindows::RptWin(handle);
    }

    // The invoice's saved rows, made and saved in its own window, which is
    // then closed.
    void SaveAndClose()
    {
        ReportWin* window = nullptr;
        const auto invoice = MakeShown(&window);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
        window->close();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ReportWinRestoreTest, AReopenedInvoiceShowsTheSavedLinesAndTotalsAndCountsAsSaved)
{
    ReportWin* made = nullptr;
    const auto invoice = MakeShown(&made);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->Controller().InvoiceCommands().SaveInvoice());
    const qsizetype groups = invoice->GetInvoiceData().size();
    const double balance = invoice->Balance();
    made->close();
    QApplication::processEvents();
    const qsizetype told = prompter->Messages().size();

    ReportWin* window = Reopen();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ReportWinController& controller = window->Controller();
    EXPECT_TRUE(controller.IsExistingInvoice());
    const auto reopened = std::dynamic_pointer_cast<Invoice>(controller.Report());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInvoiceData().size(), groups);
    EXPECT_EQ(qRound64(reopened->Balance() * 100), qRound64(balance * 100));
    EXPECT_EQ(reopened->Payments.size(), 1);
    const auto menus = controller.MenuStates(1, 1).items;
    EXPECT_EQ(menus.value(QStringLiteral("FileSaveInvoice")).enabled, false);
    EXPECT_EQ(menus.value(QStringLiteral("ReportEditLayout")).enabled, false);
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
        ReportWin* window = nullptr;
        MakeShown(&window);
        ASSERT_NE(window, nullptr);
        window->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
        EXPECT_TRUE(prompter->Messages().isEmpty());
        ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
        window->close();
        QApplication::processEvents();
    }
    ASSERT_EQ(Held(), (std::vector<int>{1, 3, 2}));
    ReportWin* window = Reopen();
    ASSERT_NE(window, nullptr);
    const int handle = window->Controller().Report()->RWin();
    const int reportID = window->Controller().RptID();

    // Declined: nothing changes, the window stays.
    prompter->AnswerBool(false);
    window->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_EQ(prompter->Messages().first(), kRestoreQuestion);
    // The question whose default answer is No.
    EXPECT_EQ(prompter->Log().front().kind, QStringLiteral("RealConfirm"));
    EXPECT_EQ(Held(), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(window->isVisible());

    // A restore that fails is told; the window stays open.
    ASSERT_TRUE(DBOps::DataDB()->Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON DataEntryTable BEGIN SELECT RAISE(ABORT, 'forced'); END")));
    prompter->AnswerBool(true);
    window->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("There was a problem restoring the entries of this invoice. Nothing was changed."));
    EXPECT_EQ(Held(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(ReportWindows::RptWin(handle), window);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(DBOps::DataDB()->Execute(QStringLiteral("DROP TRIGGER refuse")));

    const qsizetype told = prompter->Messages().size();
    prompter->AnswerBool(true);
    window->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
    QApplication::processEvents();
    EXPECT_EQ(prompter->Messages().size(), told + 1);
    EXPECT_EQ(Held(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ReportWindows::RptWin(handle), nullptr);
    EXPECT_FALSE(modReport::Find(reportID));
}

TEST_F(ReportWinRestoreTest, AnInvoiceSavedFromItsWindowCanBeRestoredThere)
{
    ReportWin* window = nullptr;
    MakeShown(&window);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
    const int handle = window->Controller().Report()->RWin();
    prompter->AnswerBool(true);
    window->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
    QApplication::processEvents();
    EXPECT_EQ(Held(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ReportWindows::RptWin(handle), nullptr);
}

TEST_F(ReportWinRestoreTest, WithoutTheInvoiceFileNothingIsAskedAndTheWindowStays)
{
    ReportWin* window = nullptr;
    MakeShown(&window);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
    DBOps::CloseInvoiceBase();
    window->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There is a problem accessing a database file.")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Controller().Ignore());
}

TEST_F(ReportWinRestoreTest, ASavedInvoiceSaysSoInItsWindowTitle)
{
    ReportWin* window = nullptr;
    MakeShown(&window);
    ASSERT_NE(window, nullptr);
    const QString unsaved = window->windowTitle();
    EXPECT_FALSE(unsaved.contains(QStringLiteral("saved"), Qt::CaseInsensitive));
    ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
    const QString saved = window->windowTitle();
    EXPECT_TRUE(saved.contains(QStringLiteral("Saved as invoice 57"))) << saved.toStdString();
    // A page built again keeps the word.
    window->Controller().RefreshReport();
    EXPECT_EQ(window->windowTitle(), saved);
    window->close();
    QApplication::processEvents();

    // Reopened from the file, it reads as saved too.
    ReportWin* reopened = Reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->windowTitle().contains(QStringLiteral("Saved as invoice 57")))
        << reopened->windowTitle().toStdString();
}
