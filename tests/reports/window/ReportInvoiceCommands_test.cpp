#include "InvoiceWinTestFixture.h"
#include "reports/window/RecordingReportWinView.h"

#include "app/FileTeller.h"
#include "data/ReadOnlyFile.h"
#include "lists/ListChoices.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/ReportInvoiceCommands.h"
#include "reports/window/ReportInvoiceCommandsHost.h"

#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"
#include "ui/HelpLink.h"
#include <QFileInfo>

namespace {

class ReportWinInvoiceTest : public ReportWinTest {};

} // namespace

TEST_F(ReportWinInvoiceTest, TheEngineFindsMarksAndLosesTheWindowByItsHandle)
{
    Add({.hours = 1, .net = 100});
    ReportWin* window = Open(ReportType::MultiProject);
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
    QApplication::processEvents();
    EXPECT_FALSE(presenter->WindowExists(handle));
    EXPECT_FALSE(presenter->IsWindowVisible(handle));
}

TEST_F(ReportWinInvoiceTest, AMadeInvoiceOpensShownInItsWindowAndTakesPayments)
{
    Add({.hours = 1, .net = 100});
    ASSERT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
    const auto invoice = modReport::NewInvoice();
    invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
    invoice->FirstDate = kDay - 100;
    invoice->LastDate = kDay + 100;
    invoice->Page.PageSetupString = LetterPageSetup();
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
    EXPECT_EQ(qRound64(invoice->Balance() * 100), 6250);
    EXPECT_EQ(qRound64(invoice->GetReportTotal(ReportSubTotals::kTotalID) * 100), 6250);
}

namespace {

// The rows of invoice 57 in the invoice file and the entries it stamped.
class InvoiceRowsTest : public InvoiceWinTest {
protected:
    [[nodiscard]] int Count(const QString& sql) const
    {
        auto rows = DBOps::InvoiceDB()->DBSelect(sql);
        return rows && !rows->AtEnd() ? rows->Int(0) : -1;
    }
    [[nodiscard]] int Stamped() const
    {
        auto rows = DBOps::DataDB()->DBSelect(
            QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = 57 AND de_Type <> 3"));
        return rows && !rows->AtEnd() ? rows->Int(0) : -1;
    }
};

// The invoice's window logic runs on a recording stand-in: saving, its
// question and its clean-up need no window on screen.
class ReportWinInvoiceSaveTest : public InvoiceRowsTest {
protected:
    // A new invoice of the number made from project Alpha, its window's
    // logic (*window) on a stand-in.
    std::shared_ptr<Invoice> MakeOnStandIn(int number, ReportWinController** window)
    {
        auto invoice = MakeInvoiceShown(number, nullptr);
        RecordingReportWindows::Shown* shown = standIns->Find(madeHandle);
        *window = shown ? shown->controller.get() : nullptr;
        return invoice;
    }
    // Invoice 57 of project Alpha, with a payment, on a stand-in.
    std::shared_ptr<Invoice> MakeShown(ReportWinController** window)
    {
        auto invoice = MakeOnStandIn(57, window);
        AddPayment(*invoice, 50);
        return invoice;
    }

    InstalledStandIns standIns;
};

// The cancelled close needs the window itself: its close event.
class ReportWinInvoiceCloseTest : public InvoiceRowsTest {};

} // namespace

// Closing an unsaved invoice asks; Save saves it whole and the window closes.
TEST_F(ReportWinInvoiceSaveTest, ClosingAndSavingLandsTheInvoice)
{
    ReportWinController* window = nullptr;
    const auto invoice = MakeShown(&window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MenuStates(1, 1).items.value(QStringLiteral("FileSaveInvoice")).enabled, true);
    prompter->AnswerSave(Prompter::kSave);
    EXPECT_FALSE(window->CancelClose());
    EXPECT_TRUE(prompter->Messages().first().startsWith(QStringLiteral("Do you want to save this invoice?")));
    EXPECT_FALSE(invoice->Dirty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceTable WHERE in_Number = 57")), 1);
    EXPECT_EQ(Stamped(), 2);
    EXPECT_EQ(window->MenuStates(1, 1).items.value(QStringLiteral("FileSaveInvoice")).enabled, false);
    // Once saved, a further save writes nothing and asks nothing.
    EXPECT_TRUE(window->InvoiceCommands().SaveInvoice());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceTable WHERE in_Number = 57")), 1);
}

// The save question keeps its help button to "Managing invoices"; a Yes to
// exporting the invoice's text keeps the Invoices window away, whether the
// text file was written or its file dialog cancelled.
TEST_F(ReportWinInvoiceSaveTest, TheSaveQuestionHelpsAndAYesToExportKeepsTheInvoicesWindowAway)
{
    HelpLink::SetTopicLookup([](const QString& topic) { return QStringLiteral("id:") + topic; });
    Prefs::BoolPrefs(Prefs::kPrepareInvoiceExportData) = true;
    const QString written = folders.DataFile(QStringLiteral("invoice 58.txt"));
    int number = 56;
    for (const QString& chosen : {QString(), written}) {
        SCOPED_TRACE(chosen.toStdString());
        Add({.hours = 1, .net = 100});
        ReportWinController* window = nullptr;
        const auto invoice = MakeOnStandIn(++number, &window);
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(invoice->ExportData.isEmpty());
        const std::size_t before = prompter->Log().size();
        prompter->AnswerSave(Prompter::kSave);
        prompter->AnswerBool(true); // export
        chooser->answers = {chosen};
        EXPECT_FALSE(window->CancelClose());
        ASSERT_GT(prompter->Log().size(), before);
        const ScriptedPrompter::Asked& asked = prompter->Log().at(before);
        EXPECT_EQ(asked.kind, QStringLiteral("SaveConfirm"));
        EXPECT_EQ(asked.message, QStringLiteral("Do you want to save this invoice?"));
        EXPECT_EQ(asked.helpID, QStringLiteral("id:Managing invoices"));
        EXPECT_TRUE(prompter->Messages().contains(QStringLiteral("Export?")));
        EXPECT_EQ(QFileInfo::exists(written), !chosen.isEmpty());
        EXPECT_TRUE(window->InvoiceCommands().CloseInvoiceWin());
        window->InvoiceCommands().SetCloseInvoiceWin(false);
        EXPECT_TRUE(standIns->CloseWindow(madeHandle));
    }
    HelpLink::SetTopicLookup(nullptr);
}

// Don't Save removes the lines the invoice added; a save that does not land keeps
// the window open and the invoice unsaved.
TEST_F(ReportWinInvoiceSaveTest, NoRemovesItsLinesAndAFailedSaveKeepsTheWindow)
{
    {
        ReportWinController* window = nullptr;
        const auto invoice = MakeShown(&window);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = 57")), 1);
        // Another invoice's line under another number stays.
        DBOps::InvoiceDB()->Execute(QStringLiteral("INSERT INTO InvoiceDataTable(ind_EntryID, ind_JobID, "
                                                   "ind_InvoiceNum, ind_GridNum) VALUES (-1, -1, 58, 1)"));
        prompter->AnswerSave(Prompter::kDiscard);
        EXPECT_FALSE(window->CancelClose());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = 57")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = 58")), 1);
        EXPECT_EQ(Stamped(), 0);
        window->MakeClean();
        invoice->MakeClean();
        EXPECT_TRUE(standIns->CloseWindow(madeHandle));
    }
    ReportWinController* window = nullptr;
    const auto invoice = MakeShown(&window);
    ASSERT_NE(window, nullptr);
    DBOps::InvoiceDB()->Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON InvoiceTable BEGIN SELECT RAISE(ABORT, 'forced'); END"));
    prompter->AnswerSave(Prompter::kSave);
    EXPECT_TRUE(window->CancelClose());
    EXPECT_TRUE(invoice->Dirty());
    EXPECT_EQ(Stamped(), 0);
    EXPECT_FALSE(prompter->Messages().filter(QStringLiteral("could not be written: forced. Nothing of the invoice was saved.")).isEmpty())
        << prompter->Messages().join(QLatin1Char('\n')).toStdString();
    invoice->MakeClean();
}

// Cancel at the layout question keeps the window and its invoice as they
// are, whatever the invoice's own question would have answered.
TEST_F(ReportWinInvoiceCloseTest, CancelAtTheLayoutQuestionKeepsTheWindowWithItsInvoice)
{
    ReportWin* window = nullptr;
    const auto invoice = MakeInvoiceShown(57, &window);
    AddPayment(*invoice, 50);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    window->show();
    window->Controller().MarkLayoutChanged();
    ASSERT_TRUE(invoice->Dirty());
    prompter->AnswerSave(Prompter::kCancel);
    prompter->AnswerSave(Prompter::kDiscard);
    window->close();
    QApplication::processEvents();
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Controller().Dirty());
    EXPECT_FALSE(window->Controller().IsClosing());
    EXPECT_TRUE(invoice->Dirty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = 57")), 1);
    for (const QString& asked : prompter->Messages())
        EXPECT_FALSE(asked.startsWith(QStringLiteral("Do you want to save this invoice?")));
    window->Controller().MakeClean();
    invoice->MakeClean();
}

namespace {

// The window as the invoice commands see it: the invoice given, every call
// the commands make into the window counted.
class FakeInvoiceHost final : public ReportInvoiceCommandsHost {
public:
    std::shared_ptr<ReportControl> report;
    bool existing = false;
    PromptFlag ignore;
    QStringList calls;

    [[nodiscard]] std::shared_ptr<ReportControl> Report() const override { return report; }
    [[nodiscard]] bool IsExistingInvoice() const override { return existing; }
    [[nodiscard]] PromptFlag& Ignore() override { return ignore; }
    [[nodiscard]] QString WindowTitleShown() const override { return QStringLiteral("Invoice"); }
    [[nodiscard]] QList<TextRect*> HeaderAndFooterFields() const override { return {}; }
    void StateChanged() override { calls << QStringLiteral("StateChanged"); }
    void LayoutSaved() override { calls << QStringLiteral("LayoutSaved"); }
    void RefreshDataGrids(const ReportGroups&) override { calls << QStringLiteral("RefreshDataGrids"); }
    void RefreshReport() override { calls << QStringLiteral("RefreshReport"); }
    void RefreshTotalFields(const ReportSubTotals&) override { calls << QStringLiteral("RefreshTotalFields"); }
    bool RefreshPreview() override
    {
        calls << QStringLiteral("RefreshPreview");
        return true;
    }
};

class ReportInvoiceCommandsHostTest : public InvoiceWinTest {
protected:
    ReportInvoiceCommandsHostTest()
    {
        invoice = modReport::NewInvoice();
        invoice->InvoiceNum = 57;
        host.report = invoice;
        commands.InvoiceDateAsker = [this](const QString&, const QPoint&) {
            ++asked;
            return QDate(2026, 3, 14);
        };
        commands.InvoiceLineChooser = [this](const QList<InvoiceLineValues>&, const QString&) {
            ++asked;
            return std::optional<int>(0);
        };
        commands.InvoiceMenuShower = [this](const QList<InvoiceMenuModel::Entry>&) { ++menusShown; };
    }

    std::shared_ptr<Invoice> invoice;
    FakeInvoiceHost host;
    RecordingReportWinView view;
    ReportInvoiceCommands commands{host, view};
    int asked = 0;
    int menusShown = 0;
};

} // namespace

// An adjustment asked for, built with no window: the amount, the note and
// the date are asked, the line lands in the invoice, and the window is asked
// to rebuild its grids and totals, render the preview again and show the
// menu.
TEST_F(ReportInvoiceCommandsHostTest, AnAdjustmentAddedThroughTheHostRebuildsTheGridsTotalsAndPreview)
{
    prompter->AnswerText(QStringLiteral("40"));
    prompter->AnswerText(QStringLiteral("courtesy"));
    commands.RunInvoiceCommand(InvoiceMenuModel::Command::AddAdjustment);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(invoice->Adjustments.size(), 1);
    EXPECT_EQ(qRound64(invoice->Adjustments.front().Amount * 100), 4000);
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("RefreshDataGrids"), QStringLiteral("RefreshTotalFields"),
                                       QStringLiteral("RefreshPreview"), QStringLiteral("StateChanged")}));
    EXPECT_EQ(menusShown, 1);
    EXPECT_FALSE(host.ignore);
}

// An invoice file open read-only: every invoice command that would change
// it is refused at once, with the Invoices window's message naming the
// file, before any amount, note, date, line or confirmation is asked.
TEST_F(ReportInvoiceCommandsHostTest, AReadOnlyInvoiceFileRefusesEveryChangeBeforeAnyQuestion)
{
    AddPayment(*invoice, 30);
    invoice->Adjustments = invoice->Payments;
    ASSERT_EQ(invoice->Payments.size(), 1);
    host.existing = true;
    const QString file = DBOps::gInvoiceFile();
    DBOps::CloseInvoiceBase();
    ReadOnlyFile locked(file);
    if (!locked.Done())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    ASSERT_TRUE(DBOps::OpenInvoiceFile(file));
    ASSERT_TRUE(DBOps::InvoiceDB()->IsReadOnly());
    const QString refusal = FileTeller::ReadOnlyChangeText(file, QStringLiteral("invoice file"));

    using InvoiceMenuModel::Command;
    const std::pair<const char*, Command> cases[] = {
        {"add a payment", Command::AddPayment},
        {"add an adjustment", Command::AddAdjustment},
        {"remove a payment", Command::RemovePayment},
        {"remove an adjustment", Command::RemoveAdjustment},
        {"restore the entries", Command::RestoreInvoicedEntries},
    };
    for (const auto& [what, command] : cases) {
        SCOPED_TRACE(what);
        const size_t before = prompter->Log().size();
        // Were anything asked, it would be answered as if to go on.
        prompter->AnswerText(QStringLiteral("25"));
        prompter->AnswerBool(true);
        commands.RunInvoiceCommand(command);
        ASSERT_EQ(prompter->Log().size(), before + 1);
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert"));
        EXPECT_EQ(prompter->Log().back().message, refusal);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(menusShown, 0);
        EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(u' ').toStdString();
        EXPECT_EQ(view.closeRequests, 0);
        EXPECT_FALSE(host.ignore);
    }
    EXPECT_EQ(invoice->Payments.size(), 1);
    EXPECT_EQ(invoice->Adjustments.size(), 1);
}
