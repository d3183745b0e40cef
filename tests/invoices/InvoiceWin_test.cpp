/*
 * Checks the Invoices window from the inside: its opening place, enabling, focus order, list and
 * totals, and its dealings with report windows. The fixture swaps the process-wide ReportPresenter
 * for one that only records, and keeps the opener that InvoiceWin::Install hands out. Rows are
 * stored by SQL, so a test either stores them before opening the window or makes the list load
 * again. Results are then read from the model, the controls, the prompter's log and the file
 * itself. The destructor removes the window first and then restores the shared hooks and the
 * presenter.
 */
#include "InvoiceFiles.h"

#include "app/AppWindows.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CurrencyFormat.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceListModel.h"
#include "invoices/InvoiceWin.h"
#include "ui/HelpButton.h"
#include "invoices/InvoiceWinReturn.h"
#include "invoices/InvoiceWinTotalCanvas.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records which report window was brought to the front.
class InvoiceWinPresenter : public ReportPresenter {
public:
    // The answer 0 stands for no window made, so reopening an invoice that is not shown ends in
    // the problem message.
    int NewReportWin(int) override { return 0; }
    void BuildReport(int, const ReportGroups&, bool, bool) override {}
    void ExportReport(ReportControl&) override {}
    void ShowWindow(int handle) override { shown.append(handle); }
    QList<int> shown;
};

// A registered invoice shown in a report window of the handle.
class ShownInvoice : public Invoice {
public:
    // Each object takes a fresh report ID, so two of them can carry the same invoice number. Only
    // one with existing set can be matched when an invoice is viewed; the handle is what
    // ShowWindow then receives.
    ShownInvoice(int number, bool existing, int handle) : Invoice(modReport::NewReportID())
    {
        InvoiceNum = number;
        isExisting = existing;
        m_rWin = handle;
    }
};

} // namespace

class InvoiceWinTest : public InvoiceFiles {
protected:
    InvoiceWinTest()
    {
        // A place and size of zero count as nothing kept, so the window opens at its default
        // rectangle.
        for (const Prefs::ShortPref pref :
             {Prefs::kInvoiceWinLeft, Prefs::kInvoiceWinTop, Prefs::kInvoiceWinWidth, Prefs::kInvoiceWinHeight})
            Prefs::ShortPrefs(pref) = 0;
        Prefs::BoolPrefs(Prefs::kInvoicesHideChecked) = false;
        Prefs::BytePrefs(Prefs::kInvoiceListSortColumn) = InvoiceList::kNumberColumn;
        AppWindows windows;
        InvoiceWin::Install(windows);
        // Copied out because the AppWindows object ends with this constructor.
        opener = windows.showInvoiceWindow;
        auto standIn = std::make_unique<InvoiceWinPresenter>();
        // The plain pointer is taken before ownership moves into Install, and stays good until the
        // destructor installs the previous presenter again.
        presenter = standIn.get();
        m_previous = ReportPresenter::Install(std::move(standIn));
    }
    ~InvoiceWinTest() override
    {
        // The window goes while the recording presenter and the hooks are still installed, so
        // nothing it does on its way out meets a half-restored state.
        if (InvoiceWin* open = InvoiceWin::Current())
            delete open;
        QTest::qWait(1);
        InvoiceWinReturn::ShowInvoiceWin() = false;
        InvoiceWinReturn::Opener = nullptr;
        Invoice::SavedHook = nullptr;
        Invoice::RestoredHook = nullptr;
        Invoice::BalanceChangedHook = nullptr;
        ReportPresenter::Install(std::move(m_previous));
    }

    // Bypasses Invoice and its hooks, so an open window shows the row only after LoadList or
    // SavedHook. The balance is stored as the total charges too, and hide sets the row's check
    // mark.
    void SaveInvoice(int number, double balance, bool hide = false) const
    {
        InvExec(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, in_TotalCharges, "
                               "in_Description, in_Hide, in_HeaderHeight, in_FooterHeight, in_FieldInfo, "
                               "in_ColumnInfo) VALUES (40000, ?, 1, ?, ?, 'Work', ?, 144, 72, '', '')"),
                {number, balance, balance, hide ? 1 : 0});
    }

    // Refreshes the items before reading one. Tests that ask MenuItem directly check instead that
    // the state is already right without this call.
    [[nodiscard]] static bool Enabled(InvoiceWin* w, const char* item)
    {
        w->EnableMenuItems();
        return w->MenuItem(QString::fromLatin1(item))->isEnabled();
    }

    std::function<void()> opener;
    // Not owned here; the installed presenter belongs to ReportPresenter.
    InvoiceWinPresenter* presenter = nullptr;

private:
    // Held for the length of the test, then handed back to Install.
    std::unique_ptr<ReportPresenter> m_previous;
};

TEST_F(InvoiceWinTest, TheKeptPlaceAndSizeFollowTheirRules)
{
    struct Case {
        QRect kept;
        QRect opened;
    };
    // The limits show in the pairs: a left edge of 0 is kept and -5 becomes 100; a top of 40 is
    // kept, while 39 and 0 become 100. Sizes of 0 by 0 and 300 by 200 are both replaced with 562
    // by 275, and 800 by 600 is kept.
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 100, 562, 275}},
        {{-5, 39, 300, 200}, {100, 100, 562, 275}},
        {{7, 40, 800, 600}, {7, 40, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvoiceWin::OpeningRect(c.kept.x(), c.kept.y(), c.kept.width(), c.kept.height()), c.opened)
            << c.kept.x() << "," << c.kept.y();
}

TEST_F(InvoiceWinTest, OpensOnTheInvoiceFileWithItsTotalAndEnabling)
{
    opener();
    InvoiceWin* w = InvoiceWin::Current();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("InvoiceWin"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Invoices (Invoices.qmmi)"));
    EXPECT_TRUE(InvoiceWinReturn::ShowInvoiceWin());
    // The constructor had set this to 0, so opening has written the corrected top back to the
    // preference.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kInvoiceWinTop), 100);
    // An empty list: nothing to act on.
    EXPECT_EQ(w->SelectedRow(), -1);
    for (const char* item : {"FilePrint", "InvoicesDelete", "InvoicesResetbalance", "InvoicesInvoicePreviousBalance"})
        EXPECT_FALSE(Enabled(w, item)) << item;
    EXPECT_FALSE(w->pb(0)->isEnabled());
    // Making a new invoice needs no selected row, so this button stays enabled on an empty list.
    EXPECT_TRUE(w->pb(1)->isEnabled());

    // The three balances are chosen for the enabling below: 0.75 can be carried forward, 0.001 is
    // too small to count as a balance, and -4 counts in spite of its sign. Their sum is 0.75 +
    // 0.001 - 4 = -3.249.
    SaveInvoice(1001, 0.75);
    SaveInvoice(1002, 0.001);
    SaveInvoice(1003, -4, true);
    w->LoadList();
    ASSERT_EQ(w->Model()->rowCount(), 3);
    // Loading rows into a list that had no selection selects the first one.
    EXPECT_EQ(w->SelectedRow(), 0);
    // Shortcuts follow the list without a menu being opened.
    EXPECT_TRUE(w->MenuItem(QStringLiteral("FilePrint"))->isEnabled());
    EXPECT_DOUBLE_EQ(w->Model()->List().Total(), -3.249);
    EXPECT_TRUE(w->Totals()->label.endsWith(QStringLiteral("(listed)")));

    struct Case {
        int row;
        bool balanceForward;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        w->SelectRow(c.row);
        EXPECT_EQ(Enabled(w, "InvoicesInvoicePreviousBalance"), c.balanceForward) << c.row;
        EXPECT_EQ(w->pb(3)->isEnabled(), c.balanceForward) << c.row;
        EXPECT_TRUE(Enabled(w, "InvoicesDelete"));
        EXPECT_TRUE(Enabled(w, "FilePrint"));
    }
    // The negative balance is drawn in red; the check box shows the mark.
    const QModelIndex balance = w->Model()->index(2, InvoiceList::kBalanceColumn);
    EXPECT_EQ(w->Model()->data(balance, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(w->Model()->data(w->Model()->index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(InvoiceWinTest, TheViewMenuIsHiddenAndClaimsNoShortcut)
{
    InvoiceWin* w = InvoiceWin::Get();
    QMenu* view = w->menuBar()->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->menuAction()->isVisible());
    const QList<QAction*> items = view->findChildren<QAction*>();
    EXPECT_GE(items.size(), 5);
    // A shortcut here could clash with the same keys on a visible item, and Qt triggers neither
    // action when a shortcut is ambiguous.
    for (QAction* action : items)
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
    EXPECT_EQ(w->MenuItem(QStringLiteral("InvoicesNewInvoice"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
}

TEST_F(InvoiceWinTest, TabLeavesTheListForTheButtonsInTheirOrder)
{
    SaveInvoice(1001, 10);
    SaveInvoice(1002, 20);
    InvoiceWin* w = InvoiceWin::Get();
    w->SelectRow(0);
    const QList<QWidget*> expected{w->lb(),           w->pb(0), w->pb(1), w->pb(2), w->pb(3), w->HideCheckedCB(),
                                   w->findChild<HelpButton*>()};
    QList<QWidget*> chain;
    QWidget* widget = w->lb();
    // The focus chain is a ring, so the walk ends when it is back at the list. Widgets that do not
    // take Tab are passed over, and the limit of 20 ends a walk that does not come back.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != w->lb() && chain.size() < 20);
    EXPECT_EQ(chain, expected);
    // Tab is not spent moving between the list's cells.
    EXPECT_FALSE(w->lb()->tabKeyNavigation());
}

TEST_F(InvoiceWinTest, MarkingWithHideCheckedTakesTheRowOutAtOnce)
{
    SaveInvoice(1001, 10);
    SaveInvoice(1002, 20);
    InvoiceWin* w = InvoiceWin::Get();
    w->HideCheckedCB()->setChecked(true);
    ASSERT_EQ(w->Model()->rowCount(), 2);
    ASSERT_TRUE(w->Model()->setData(w->Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    // The row may leave the list only after setData has returned, so the event loop runs before
    // the rows are counted.
    QTest::qWait(1);
    ASSERT_EQ(w->Model()->rowCount(), 1);
    EXPECT_EQ(w->Model()->List().Row(0).number, 1002);
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Hide FROM InvoiceTable WHERE in_Number = 1001")).toInt(), 1);
    // Only listed rows are summed: 30 with both invoices, 20 once 1001 is hidden.
    EXPECT_DOUBLE_EQ(w->Model()->List().Total(), 20);
    w->HideCheckedCB()->setChecked(false);
    EXPECT_EQ(w->Model()->rowCount(), 2);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoicesHideChecked) == false);
}

TEST_F(InvoiceWinTest, ResetBalanceAsksAndStoresBothAmounts)
{
    SaveInvoice(1001, 10);
    InvoiceWin* w = InvoiceWin::Get();
    w->SelectRow(0);

    prompter->AnswerText(QStringLiteral("-12.5"));
    prompter->AnswerBool(true);
    w->ResetBalance();
    // Joining both columns in one value checks the balance and the total charges with a single
    // query.
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Balance || '/' || in_TotalCharges FROM InvoiceTable")),
              QVariant(QStringLiteral("-12.5/-12.5")));
    ASSERT_EQ(prompter->Log().size(), 2u);
    EXPECT_TRUE(prompter->Log().at(0).request.prompt.contains(QStringLiteral("Set balance for invoice 1001 to?")));
    // The question names the invoice and the amount it is set to.
    EXPECT_EQ(prompter->Log().at(1).kind, QStringLiteral("MessageConfirm"));
    EXPECT_EQ(prompter->Log().at(1).message,
              QStringLiteral("Reset the balance of invoice 1001 to ") + CurrencyFormat::FormatCurr(-12.5, true) +
                  QStringLiteral("?"));
    EXPECT_DOUBLE_EQ(w->Model()->List().Total(), -12.5);

    // With no answer queued the prompt counts as cancelled, so the log grows by one entry, from 2
    // to 3.
    w->ResetBalance(); // the prompt is cancelled: nothing more is asked
    EXPECT_EQ(prompter->Log().size(), 3u);
    prompter->AnswerText(QStringLiteral("99"));
    prompter->AnswerBool(false); // no to the question
    w->ResetBalance();
    EXPECT_EQ(prompter->Log().back().message,
              QStringLiteral("Reset the balance of invoice 1001 to ") + CurrencyFormat::FormatCurr(99, true) +
                  QStringLiteral("?"));
    // The refused 99 left the amount from the first reset in the file.
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Balance FROM InvoiceTable")).toDouble(), -12.5);

    // No row: a beep and no question.
    const int beeps = prompter->Beeps();
    const size_t asked = prompter->Log().size();
    w->SelectRow(-1);
    w->ResetBalance();
    EXPECT_EQ(prompter->Beeps(), beeps + 1);
    EXPECT_EQ(prompter->Log().size(), asked);
}

TEST_F(InvoiceWinTest, DeleteAsksTwiceClosesTheInvoiceWindowAndReloads)
{
    SaveInvoice(1001, 10);
    SaveInvoice(1002, 20);
    InvoiceWin* w = InvoiceWin::Get();
    w->SelectRow(1);

    prompter->AnswerBool(false); // not confirmed
    w->DeleteInvoice(1);
    EXPECT_EQ(w->Model()->rowCount(), 2);
    // Asked as a deletion: its default answer is No.
    ASSERT_EQ(prompter->Log().size(), 1u);
    EXPECT_EQ(prompter->Log().at(0).kind, QStringLiteral("DeleteConfirm"));
    EXPECT_EQ(prompter->Log().at(0).message, QStringLiteral("Delete invoice 1002?"));

    // Registered as an open report of invoice 1002, so that the deletion has a window to close.
    auto shown = std::make_shared<ShownInvoice>(1002, true, 9);
    modReport::Add(shown);
    prompter->AnswerBool(true);
    prompter->AnswerBool(false); // the entries stay billed
    w->DeleteInvoice(1);
    // The test's own shared pointer keeps the object alive, so its ReportID can still be read
    // after the registry has dropped it.
    EXPECT_FALSE(modReport::Find(shown->ReportID));
    ASSERT_EQ(w->Model()->rowCount(), 1);
    EXPECT_EQ(w->Model()->List().Row(0).number, 1001);
    EXPECT_EQ(InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTable WHERE in_Number = 1002")).toInt(), 0);
    // Row 1 went with the deleted invoice, so the selection falls to the remaining row.
    EXPECT_EQ(w->SelectedRow(), 0);
}

TEST_F(InvoiceWinTest, ViewingAnInvoiceAlreadyShownBringsItsWindowForward)
{
    SaveInvoice(1001, 10);
    InvoiceWin* w = InvoiceWin::Get();
    auto made = std::make_shared<ShownInvoice>(1001, false, 4); // being made: never matched
    auto reopened = std::make_shared<ShownInvoice>(1001, true, 7);
    modReport::Add(made);
    modReport::Add(reopened);
    w->ViewReport(0);
    // Both registered reports carry number 1001. A match by number alone could have brought handle
    // 4 forward.
    EXPECT_EQ(presenter->shown, QList<int>{7});
    EXPECT_FALSE(w->CloseIgnore());
    // Without a row nothing is brought forward, so the record keeps its single handle.
    w->ViewReport(-1);
    EXPECT_EQ(presenter->shown.size(), 1);
    // Both leave the registry so that the next view of 1001 finds no open report and has to reopen
    // it.
    modReport::RemoveReportDictEntry(made->ReportID);
    modReport::RemoveReportDictEntry(reopened->ReportID);

    // Not shown anywhere: reopened in a window of its own (none can be made
    // here, which is told), and the Invoices window puts itself away.
    const int registered = modReport::Count();
    w->ViewReport(0);
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("There is a problem displaying this invoice."));
    EXPECT_EQ(modReport::Count(), registered);
    EXPECT_TRUE(w->CloseIgnore());
}

TEST_F(InvoiceWinTest, PuttingAwayKeepsTheReturnAndClosingClearsIt)
{
    SaveInvoice(1001, 10);
    InvoiceWin* w = InvoiceWin::Get();
    // A QPointer turns null when its object is destroyed, which tells a deleted window from one
    // that is merely hidden.
    QPointer<InvoiceWin> watched(w);

    // Brought back before the closer fires: it stays.
    w->DoWindowHide(true);
    w->DoWindowHide(false);
    // Long enough for the delayed closer to have fired, had the second call not called it off.
    QTest::qWait(200);
    ASSERT_TRUE(watched);

    w->DoWindowHide(true);
    QTest::qWait(200);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(InvoiceWin::Current());
    // Putting away deletes the window but leaves this flag set, and the flag is what lets a
    // closing report bring the window back.
    EXPECT_TRUE(InvoiceWinReturn::ShowInvoiceWin());
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kInvoiceWinWidth) >= InvoiceWin::kMinWidth, true);

    // A report window of an invoice closing brings it back.
    InvoiceWinReturn::InvoiceReportClosed(true);
    EXPECT_FALSE(InvoiceWin::Current());
    InvoiceWinReturn::InvoiceReportClosed(false);
    ASSERT_TRUE(InvoiceWin::Current());
    EXPECT_EQ(InvoiceWin::Current()->Model()->rowCount(), 1);

    // Closed by the user: the report windows leave it closed.
    InvoiceWin::Current()->close();
    QTest::qWait(1);
    EXPECT_FALSE(InvoiceWinReturn::ShowInvoiceWin());
    InvoiceWinReturn::InvoiceReportClosed(false);
    EXPECT_FALSE(InvoiceWin::Current());
}

TEST_F(InvoiceWinTest, InvoiceHooksReloadAndMoveOneBalance)
{
    SaveInvoice(1001, 10);
    SaveInvoice(1002, 20);
    InvoiceWin* w = InvoiceWin::Get();
    w->SelectRow(1);
    // Called as Invoice would call it. Row 1 is selected, so a balance of 0 for 1002 must disable
    // carrying forward at once.
    Invoice::BalanceChangedHook(1002, 0);
    EXPECT_FALSE(w->MenuItem(QStringLiteral("InvoicesInvoicePreviousBalance"))->isEnabled());
    EXPECT_FALSE(w->pb(3)->isEnabled());
    Invoice::BalanceChangedHook(1002, 35);
    EXPECT_TRUE(w->pb(3)->isEnabled());
    EXPECT_DOUBLE_EQ(w->Model()->List().Row(1).balance, 35);
    EXPECT_DOUBLE_EQ(w->Model()->List().Row(0).balance, 10);
    // Only the list has changed, 10 + 35 = 45; the file still holds 20 for invoice 1002.
    EXPECT_DOUBLE_EQ(w->Model()->List().Total(), 45);

    SaveInvoice(1003, 5);
    Invoice::SavedHook();
    EXPECT_EQ(w->Model()->rowCount(), 3);
    // The new row comes in and the 35 set through the hook gives way to the stored 20: 10 + 20 + 5
    // = 35.
    EXPECT_DOUBLE_EQ(w->Model()->List().Total(), 35); // read again from the file
}

TEST_F(InvoiceWinTest, ADescriptionEditedInTheListIsStoredWhenTheEditorCloses)
{
    SaveInvoice(1001, 10);
    InvoiceWin* w = InvoiceWin::Get();
    const QModelIndex cell = w->Model()->index(0, InvoiceList::kDescriptionColumn);
    w->lb()->setCurrentIndex(cell);
    w->lb()->edit(cell);
    auto* editor = w->lb()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // Both kinds of quote are in the text because either could end a string early in a statement
    // put together from pieces.
    const QString typed = QStringLiteral("O'Brien's \"final\"");
    editor->setText(typed);
    // Return makes the view's delegate commit the text to the model and close the editor; setText
    // alone stores nothing.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(1);
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Description FROM InvoiceTable WHERE in_Number = 1001")), typed);
    EXPECT_EQ(w->Model()->data(cell).toString(), typed);
    // Numbers, dates and balances are not edited in place.
    EXPECT_FALSE(w->Model()->flags(w->Model()->index(0, InvoiceList::kBalanceColumn)) & Qt::ItemIsEditable);
}
