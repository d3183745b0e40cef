/*
 * Drives the Invoices window through its menu items, buttons and check box, then checks what the
 * prompter was asked and what the invoice file holds. The fixture resets the preferences that
 * shape the list and installs the window; a test stores its rows by SQL first and then opens the
 * window with InvoiceWin::Get. Answers are queued on the prompter before the command that asks for
 * them, because a triggered command runs through its questions at once. Hooks, locale and window
 * pointers are shared by the whole process, so the destructor puts them back after each test.
 */
#include "InvoiceFiles.h"

#include "app/AppWindows.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "data/ReadOnlyFile.h"
#include "invoices/InvoiceSetupWin.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceListModel.h"
#include "invoices/InvoicePrintDlg.h"
#include "invoices/InvoiceWin.h"
#include "invoices/InvoiceWinReturn.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The Invoices window's commands, driven through its own controls.
class InvoiceWinCommandsTest : public InvoiceFiles {
protected:
    // Sorting by number with nothing hidden makes row indexes predictable: with 1001 and 1002
    // stored, row 1 is 1002.
    InvoiceWinCommandsTest()
    {
        for (const Prefs::ShortPref pref :
             {Prefs::kInvoiceWinLeft, Prefs::kInvoiceWinTop, Prefs::kInvoiceWinWidth, Prefs::kInvoiceWinHeight})
            Prefs::ShortPrefs(pref) = 0;
        Prefs::BoolPrefs(Prefs::kInvoicesHideChecked) = false;
        Prefs::BytePrefs(Prefs::kInvoiceListSortColumn) = InvoiceList::kNumberColumn;
        AppWindows windows;
        InvoiceWin::Install(windows);
    }
    ~InvoiceWinCommandsTest() override
    {
        // The sheet goes before the window because the window is its parent, and a Qt parent
        // deletes its children with it.
        if (InvoicePrintDlg* sheet = InvoicePrintDlg::Instance()) {
            sheet->Logic().Cancel();
            delete sheet;
        }
        if (InvoiceWin* open = InvoiceWin::Current())
            delete open;
        // A turn of the event loop lets deferred work of the deleted windows finish while the
        // hooks and the locale are still in place.
        QTest::qWait(1);
        QLocale::setDefault(m_locale);
        Utilities::ForgetDateFieldOrder();
        InvoiceWinReturn::ShowInvoiceWin() = false;
        InvoiceWinReturn::Opener = nullptr;
        Invoice::SavedHook = nullptr;
        Invoice::RestoredHook = nullptr;
        Invoice::BalanceChangedHook = nullptr;
    }

    // Writes the row straight into the table, so no Invoice hook runs and an open window does not
    // learn of it. The one balance fills both in_Balance and in_TotalCharges; day is a day number
    // such as 40000.
    void SaveInvoice(int number, int day, double balance) const
    {
        InvExec(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, in_TotalCharges, "
                               "in_Description, in_Hide, in_HeaderHeight, in_FooterHeight, in_FieldInfo, "
                               "in_ColumnInfo) VALUES (?, ?, 1, ?, ?, 'Work', 0, 144, 72, '', '')"),
                {day, number, balance, balance});
    }

    // A click as the window system delivers it, at the control's centre.
    static void ClickThroughWindow(QWidget* control)
    {
        // The click goes to the native window, not to the widget, so that Qt applies its modality
        // check; a click sent to the widget itself would get past a modal sheet. windowHandle() is
        // null until the window has been created, so the window must be on screen first.
        QWidget* window = control->window();
        const QPoint at = control->mapTo(window, control->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::qWait(1);
    }

private:
    // Default-constructed, so it holds the default locale from before the test body changes it.
    QLocale m_locale;
};

// 7 March has a day and a month that can trade places: a text written month first but read day
// first would come back as 3 July and fail the last comparison.
TEST_F(InvoiceWinCommandsTest, TheListShowsDatesInTheFormTheyAreTypedInUnderEveryLocale)
{
    SaveInvoice(1001, Utilities::DateInteger(QDate(2024, 3, 7)), 10);
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        // The field order has to be worked out again after each change of the default locale, or
        // the order of the previous pass would be used.
        Utilities::ForgetDateFieldOrder();
        InvoiceWin* w = InvoiceWin::Get();
        const QString shown =
            w->Model()->data(w->Model()->index(0, InvoiceList::kDateColumn), Qt::DisplayRole).toString();
        EXPECT_EQ(shown, Utilities::ShortDateText(QDate(2024, 3, 7))) << locale.name().toStdString();
        QDate read;
        EXPECT_TRUE(Utilities::validDate(shown, read)) << shown.toStdString();
        EXPECT_EQ(read, QDate(2024, 3, 7)) << shown.toStdString();
        // Deleted so that the next pass gets a window built under its own locale.
        delete w;
    }
}

TEST_F(InvoiceWinCommandsTest, EditDeleteClearsTheSelectedTextOfTheDescriptionBeingEdited)
{
    SaveInvoice(1001, 40000, 10);
    InvoiceWin* w = InvoiceWin::Get();
    w->activateWindow();
    // Qt has no focus widget while none of the program's windows is active, and the clear command
    // is meant for the text that has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QModelIndex cell = w->Model()->index(0, InvoiceList::kDescriptionColumn);
    w->lb()->setCurrentIndex(cell);
    w->lb()->edit(cell);
    // An item view makes its cell editors children of the viewport, which is why the search starts
    // there.
    auto* editor = w->lb()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setFocus();
    editor->setText(QStringLiteral("Monthly work"));
    editor->setSelection(0, 8); // "Monthly "
    ASSERT_EQ(QApplication::focusWidget(), editor);
    w->MenuItem(QStringLiteral("EditClear"))->trigger();
    EXPECT_EQ(editor->text(), QStringLiteral("work"));
}

TEST_F(InvoiceWinCommandsTest, TheDeleteQuestionNamesTheInvoice)
{
    SaveInvoice(1001, 40000, 10);
    SaveInvoice(1002, 40001, 20);
    // An entry billed on 1002, so the delete asks about returning it too.
    Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                        "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours, de_Note, de_Exported, "
                        "de_InvoiceNumber, de_InvoiceDate, de_Tax1, de_Tax2, de_Tax3, de_MarkupAmt, "
                        "de_WriteoffAmount) VALUES (1, 1, 1, 100, 100, 40001, 100, 1, 0, 1, 'work', 0, 1002, 40001, "
                        "0, 0, 0, 0, 0)"));
    InvoiceWin* w = InvoiceWin::Get();
    w->SelectRow(1);
    prompter->AnswerBool(false);
    w->MenuItem(QStringLiteral("InvoicesDelete"))->trigger();
    ASSERT_FALSE(prompter->Log().empty());
    EXPECT_TRUE(prompter->Log().back().message.contains(QStringLiteral("1002"))) << prompter->Log().back().message.toStdString();
    EXPECT_EQ(InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTable")).toInt(), 2);

    // Yes to deleting the invoice, then no to returning its billed entry.
    prompter->AnswerBool(true);
    prompter->AnswerBool(false);
    w->MenuItem(QStringLiteral("InvoicesDelete"))->trigger();
    ASSERT_GE(prompter->Log().size(), 3u);
    // The refused attempt left at least one entry and this one two more, so the last two belong to
    // this attempt. The size check above also keeps the unsigned subtraction from wrapping.
    for (size_t i = prompter->Log().size() - 2; i < prompter->Log().size(); ++i)
        EXPECT_TRUE(prompter->Log()[i].message.contains(QStringLiteral("1002")))
            << prompter->Log()[i].message.toStdString();
    EXPECT_EQ(InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTable WHERE in_Number = 1002")).toInt(), 0);
}

TEST_F(InvoiceWinCommandsTest, ThePrintSheetHoldsTheInvoicesWindowUntilItCloses)
{
    SaveInvoice(1001, 40000, 10);
    InvoiceWin* w = InvoiceWin::Get();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->MenuItem(QStringLiteral("FilePrint"))->trigger();
    InvoicePrintDlg* sheet = InvoicePrintDlg::Instance();
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), w);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet->isWindow());

    // Counts each change of the box, so a click that got through would show even if a second one
    // undid it.
    QSignalSpy toggled(w->HideCheckedCB(), &QCheckBox::toggled);
    ClickThroughWindow(w->HideCheckedCB());
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_FALSE(w->HideCheckedCB()->isChecked());

    // Once the sheet is gone, the same click reaches the window.
    sheet->btns_HandleCancelPress();
    QTest::qWait(1);
    ClickThroughWindow(w->HideCheckedCB());
    EXPECT_EQ(toggled.count(), 1);
}

// The balance is asked in a field that keeps what is typed, letters too, so
// that the reading refuses a text that is no amount rather than taking its
// digits.
TEST_F(InvoiceWinCommandsTest, ABalanceWithLettersIsRefusedWithAMessage)
{
    SaveInvoice(1001, 40000, 10);
    InvoiceWin* w = InvoiceWin::Get();
    w->SelectRow(0);
    // A yes is ready although no confirmation should come: if the text were read as 12, the change
    // would go through and the stored balance would no longer be 10.
    prompter->AnswerBool(true);
    prompter->AnswerText(QStringLiteral("12abc"));
    w->MenuItem(QStringLiteral("InvoicesResetbalance"))->trigger();
    const auto& log = prompter->Log();
    const auto asked = std::find_if(log.cbegin(), log.cend(), [](const ScriptedPrompter::Asked& a) { return a.kind == QStringLiteral("Ask"); });
    ASSERT_NE(asked, log.cend());
    EXPECT_TRUE(asked->request.filter.isEmpty()) << asked->request.filter.toStdString();
    EXPECT_FALSE(asked->request.numTest);
    // The alert is the last thing logged, so no confirmation followed the refused text.
    ASSERT_EQ(log.back().kind, QStringLiteral("Alert"));
    EXPECT_TRUE(log.back().message.contains(QStringLiteral("12abc"))) << log.back().message.toStdString();
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Balance FROM InvoiceTable")).toDouble(), 10);
}

// A read-only invoice file shows its list; the window's changes (delete,
// reset balance, a new invoice, a balance carried forward) are each refused
// with the message naming the file, before any question, and the file stays
// as it was.
TEST_F(InvoiceWinCommandsTest, TheListOfAReadOnlyInvoiceFileRefusesEachChangeByName)
{
    SaveInvoice(1001, 40000, 10);
    DBOps::CloseInvoiceBase();
    // Read while the file is closed, and compared after the second close below, so that both
    // readings see what is really on disk.
    const QByteArray bytes = TempFolders::ReadAll(invoicePath);
    ReadOnlyFile locked(invoicePath);
    if (!locked.Done())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    ASSERT_TRUE(DBOps::OpenInvoiceFile(invoicePath));
    InvoiceWin* w = InvoiceWin::Get();
    ASSERT_EQ(w->findChild<QTableView*>()->model()->rowCount(), 1);
    w->SelectRow(0);
    // The balance of 10 matters to the last command: pb(3) is enabled only for a row with a
    // balance to carry, and click() on a disabled button does nothing.
    const std::function<void()> commands[] = {
        [&] { w->MenuItem(QStringLiteral("InvoicesDelete"))->trigger(); },
        [&] { w->MenuItem(QStringLiteral("InvoicesResetbalance"))->trigger(); },
        [&] { w->pb(1)->click(); },
        [&] { w->pb(3)->click(); },
    };
    for (size_t i = 0; i < std::size(commands); ++i) {
        SCOPED_TRACE(i);
        const size_t asked = prompter->Log().size();
        commands[i]();
        // Exactly one more entry means that the alert came alone, with no question before it.
        ASSERT_EQ(prompter->Log().size(), asked + 1);
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert"));
        EXPECT_TRUE(prompter->Log().back().message.startsWith(QStringLiteral("The invoice file \"Invoices.qmmi\" is read-only")))
            << prompter->Log().back().message.toStdString();
        EXPECT_EQ(InvoiceSetupWin::Current(), nullptr);
    }
    // The window is deleted before the file it lists is closed.
    delete w;
    DBOps::CloseInvoiceBase();
    EXPECT_EQ(TempFolders::ReadAll(invoicePath), bytes);
}
