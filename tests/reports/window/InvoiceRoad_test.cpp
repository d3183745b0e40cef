// The whole road of an invoice on real files, driven through the windows
// as a user goes it: the Invoices window starts a new invoice, the setup
// window makes it, its report window saves it, the Invoices window lists
// and reopens it, prints the list, deletes one invoice and another is
// restored from its reopened window.
#include "InvoiceWinTestFixture.h"

#include "app/AppWindows.h"
#include "app/InvoiceNumbers.h"
#include "core/UtilitiesDates.h"
#include "invoices/InvoiceListModel.h"
#include "invoices/InvoicePrintDlg.h"
#include "invoices/InvoiceSetupOptionsPage.h"
#include "invoices/InvoiceSetupWin.h"
#include "invoices/InvoiceWin.h"
#include "invoices/InvoiceWinReturn.h"
#include "support/NamedControl.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace {

class InvoiceRoadTest : public InvoiceWinTest {
protected:
    InvoiceRoadTest()
    {
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        InvoiceWin::Install(windows);
    }
    ~InvoiceRoadTest() override
    {
        delete InvoiceSetupWin::Current();
        delete InvoicePrintDlg::Instance();
        InvoiceWinReturn::ShowInvoiceWin() = false;
    }

    static QString Day(int day) { return Utilities::ShortDateText(Utilities::DateFromInteger(day)); }

    static void SelectRow(QAbstractItemView* list, const QString& startsWith)
    {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString().startsWith(startsWith)) {
                list->setCurrentIndex(index);
                return;
            }
        }
        ADD_FAILURE() << "no row " << startsWith.toStdString();
    }

    // The list's row of the invoice number; -1 when it is not listed.
    static int RowOf(InvoiceWin& list, int number)
    {
        for (int row = 0; row < list.Model()->rowCount(); ++row) {
            if (list.Model()->List().Row(row).number == number)
                return row;
        }
        return -1;
    }

    // New in the Invoices window, the setup filled in and confirmed: the
    // new invoice's report window.
    // A layout option named is checked in the setup on the way.
    ReportWin* MakeThroughSetup(int number, int from, int to, const char* layoutOption = nullptr)
    {
        InvoiceWin* list = InvoiceWin::Current();
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        list->pb(1)->click(); // New
        InvoiceSetupWin* setup = InvoiceSetupWin::Current();
        EXPECT_NE(setup, nullptr);
        if (!setup)
            return nullptr;
        SelectRow(NamedControl<QListView>(setup, "ClientList"), QStringLiteral("Acme"));
        SelectRow(NamedControl<QListWidget>(setup, "ProjectList"), QStringLiteral("Audit"));
        for (int box : {0, 2, 3})
            NamedControl<QCheckBox>(setup, "cb", static_cast<std::size_t>(box))->setChecked(true);
        NamedControl<QLineEdit>(setup, "startDateFld")->setText(Day(from));
        NamedControl<QLineEdit>(setup, "endDateFld")->setText(Day(to));
        NamedControl<QLineEdit>(setup, "InvDateFld")->setText(Day(to));
        NamedControl<QLineEdit>(setup, "InvoiceNumFld")->setText(QString::number(number));
        if (layoutOption)
            NamedControl<QCheckBox>(setup, layoutOption)->click();
        const auto invoice = setup->Setup().GetInvoice();
        EXPECT_TRUE(NamedControl<QDialogButtonBox>(setup, "btns")->button(QDialogButtonBox::Ok)->isEnabled());
        QMetaObject::invokeMethod(NamedControl<QDialogButtonBox>(setup, "btns"), "accepted"); // OK
        EXPECT_TRUE(invoice) << prompter->Messages().join(u'|').toStdString();
        if (!invoice)
            return nullptr;
        ReportWin* shown = ReportWindows::RptWin(invoice->RWin());
        EXPECT_NE(shown, nullptr) << prompter->Messages().join(u'|').toStdString();
        if (!shown)
            return nullptr;
        // The Invoices window put itself away while the invoice is made.
        EXPECT_TRUE(QTest::qWaitFor([] { return InvoiceWin::Current() == nullptr; }));
        return shown;
    }

    // The invoice made through the setup, saved in its report window and
    // that window closed: the Invoices window comes back listing it.
    InvoiceWin* MakeAndSave(int number, int from, int to)
    {
        ReportWin* shown = MakeThroughSetup(number, from, to);
        if (!shown)
            return nullptr;
        EXPECT_TRUE(shown->Controller().InvoiceCommands().SaveInvoice());
        shown->close();
        QApplication::processEvents();
        return InvoiceWin::Current();
    }

    // The first value of the query, -1 when it gives none.
    [[nodiscard]] static int Count(OBDataBase* db, const QString& sql, const QVariantList& values = {})
    {
        const auto records = db->DBSelect(sql, values);
        return records && !records->AtEnd() ? records->IdxField(0).toInt() : -1;
    }
    // The entries billed on the invoice (its own invoice line left out).
    [[nodiscard]] static int Billed(int number)
    {
        return Count(DBOps::DataDB(), QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type <> 3"),
                     {number});
    }

    AppWindows windows;
};

} // namespace

TEST_F(InvoiceRoadTest, AnInvoiceIsMadeSavedListedReopenedPrintedDeletedAndRestored)
{
    // The two entries of the fixture on kDay, and one more two days later.
    Add({.day = kDay + 2, .hours = 1, .net = 50});

    ASSERT_TRUE(windows.showInvoiceWindow);
    windows.showInvoiceWindow();
    InvoiceWin* list = InvoiceWin::Current();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Model()->rowCount(), 0);
    EXPECT_TRUE(list->windowTitle().startsWith(QStringLiteral("Invoices (")));

    // Two invoices, each of its own entries.
    list = MakeAndSave(501, kDay, kDay + 1);
    ASSERT_NE(list, nullptr) << prompter->Messages().join(u'|').toStdString();
    list = MakeAndSave(502, kDay + 2, kDay + 2);
    ASSERT_NE(list, nullptr) << prompter->Messages().join(u'|').toStdString();
    ASSERT_EQ(list->Model()->rowCount(), 2);
    EXPECT_EQ(Billed(501), 2);
    EXPECT_EQ(Billed(502), 1);
    const int first = RowOf(*list, 501);
    ASSERT_GE(first, 0);
    EXPECT_DOUBLE_EQ(list->Model()->List().Row(first).balance, 300);
    EXPECT_DOUBLE_EQ(list->Model()->List().Total(), 350);

    // Reopened from the list: a saved invoice in a window of its own.
    list->SelectRow(first);
    list->pb(0)->click(); // View
    const auto reopened = InvoiceList::ShownSavedInvoice(501);
    ASSERT_TRUE(reopened);
    ReportWin* shown = ReportWindows::RptWin(reopened->RWin());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Controller().IsExistingInvoice());
    QTRY_VERIFY(InvoiceWin::Current() == nullptr);
    shown->close();
    QApplication::processEvents();
    list = InvoiceWin::Current();
    ASSERT_NE(list, nullptr);

    // The printed list, previewed: both invoices and the total of their
    // balances.
    list->PrintInvoiceList();
    InvoicePrintDlg* sheet = InvoicePrintDlg::Instance();
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->FromDateFld->text(), Day(kDay + 1));
    EXPECT_EQ(sheet->ToDateFld->text(), Day(kDay + 2));
    sheet->PreviewBtn->setChecked(true);
    const int windowsBefore = ReportWindows::Count();
    sheet->btns->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_EQ(ReportWindows::Count(), windowsBefore + 1);
    ReportWin* printed = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* report = qobject_cast<ReportWin*>(window); report && report->isVisible())
            printed = report;
    }
    ASSERT_NE(printed, nullptr);
    const QString text = PdfCheck::Text(printed->Controller().Output().PDFPreviewFile());
    for (const char* needle : {"501", "502", "300.00", "50.00", "350.00"})
        EXPECT_TRUE(text.contains(QLatin1String(needle))) << needle << "\n" << text.toStdString();
    printed->close();
    QApplication::processEvents();

    // Deleting 502, its entries returned to unbilled; its number is not
    // offered again.
    list->SelectRow(RowOf(*list, 502));
    prompter->AnswerBool(true); // Proceed?
    prompter->AnswerBool(true); // return the entries
    list->pb(2)->click();       // Delete
    ASSERT_EQ(list->Model()->rowCount(), 1);
    EXPECT_EQ(list->Model()->List().Row(0).number, 501);
    EXPECT_EQ(Billed(502), 0);
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 503);

    // Restoring 501 from its reopened window: its entries unbilled, the
    // list empty.
    list->SelectRow(0);
    list->ViewReport(0);
    const auto again = InvoiceList::ShownSavedInvoice(501);
    ASSERT_TRUE(again);
    shown = ReportWindows::RptWin(again->RWin());
    ASSERT_NE(shown, nullptr);
    prompter->AnswerBool(true); // restore?
    shown->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
    QApplication::processEvents();
    EXPECT_EQ(Billed(501), 0);
    EXPECT_EQ(Count(DBOps::InvoiceDB(), QStringLiteral("SELECT COUNT(*) FROM InvoiceTable")), 0);
    QTRY_VERIFY(InvoiceWin::Current() != nullptr);
    EXPECT_EQ(InvoiceWin::Current()->Model()->rowCount(), 0);
}

TEST_F(InvoiceRoadTest, AnInvoiceDeletedWhileItsWindowKeepsLayoutChangesStaysListedWhenTheCloseIsCancelled)
{
    windows.showInvoiceWindow();
    InvoiceWin* list = InvoiceWin::Current();
    ASSERT_NE(list, nullptr);
    list->pb(1)->click(); // New
    InvoiceSetupWin* setup = InvoiceSetupWin::Current();
    ASSERT_NE(setup, nullptr);
    SelectRow(NamedControl<QListView>(setup, "ClientList"), QStringLiteral("Acme"));
    SelectRow(NamedControl<QListWidget>(setup, "ProjectList"), QStringLiteral("Audit"));
    for (int box : {0, 2, 3})
        NamedControl<QCheckBox>(setup, "cb", static_cast<std::size_t>(box))->setChecked(true);
    NamedControl<QLineEdit>(setup, "startDateFld")->setText(Day(kDay));
    NamedControl<QLineEdit>(setup, "endDateFld")->setText(Day(kDay + 1));
    NamedControl<QLineEdit>(setup, "InvDateFld")->setText(Day(kDay + 1));
    NamedControl<QLineEdit>(setup, "InvoiceNumFld")->setText(QStringLiteral("601"));
    const auto invoice = setup->Setup().GetInvoice();
    QMetaObject::invokeMethod(NamedControl<QDialogButtonBox>(setup, "btns"), "accepted"); // OK
    ASSERT_TRUE(invoice) << prompter->Messages().join(u'|').toStdString();
    ReportWin* shown = ReportWindows::RptWin(invoice->RWin());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->Controller().InvoiceCommands().SaveInvoice());
    // The saved invoice's window stays open with its layout changed.
    shown->SetEditMode(true);
    invoice->Page.TitleLeft += 30;
    shown->Controller().RecordLayoutChange();
    ASSERT_TRUE(shown->Controller().Dirty());

    windows.showInvoiceWindow();
    list = InvoiceWin::Current();
    ASSERT_NE(list, nullptr);
    list->SelectRow(RowOf(*list, 601));
    prompter->AnswerBool(true);              // Proceed?
    prompter->AnswerBool(true);              // return the entries
    prompter->AnswerSave(Prompter::kCancel); // save the layout changes?
    list->pb(2)->click();                    // Delete
    QApplication::processEvents();
    EXPECT_EQ(Billed(601), 0);

    // Kept open by the Cancel: still one of the open reports, and it prints
    // and closes as any other.
    ASSERT_TRUE(shown->isVisible());
    EXPECT_EQ(modReport::Find(invoice->ReportID), invoice);
    EXPECT_EQ(ReportWindows::RptWin(invoice->RWin()), shown);
    shown->Controller().MakeClean();
    shown->SetEditMode(false);
    QFile::remove(print->printFile);
    shown->Controller().Output().PrintReport();
    EXPECT_GE(PdfCheck::Pages(print->printFile), 1) << Told().join(u'|').toStdString();
    const QPointer<ReportWin> watched = shown;
    EXPECT_TRUE(shown->close());
    QApplication::processEvents();
    EXPECT_EQ(modReport::Find(invoice->ReportID), nullptr);
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());
}

// Saved by Ctrl+S, a new invoice's window shows no unsaved mark and closes
// without a question, though a layout option was chosen in its setup (the
// invoice is saved with its layout); a layout edited after the save is still
// asked about.
TEST_F(InvoiceRoadTest, ASavedInvoiceLooksSavedAndClosesWithoutAQuestion)
{
    Add({.day = kDay + 5, .hours = 1, .net = 50});
    Add({.day = kDay + 6, .hours = 1, .net = 50});
    const auto makeAndPressSave = [this](int number, int from) -> ReportWin* {
        windows.showInvoiceWindow();
        ReportWin* shown = MakeThroughSetup(number, from, from + 1, "OmitInvDateCB");
        if (!shown)
            return nullptr;
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(shown, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(Billed(number), 2) << prompter->Messages().join(u'|').toStdString();
        EXPECT_TRUE(shown->windowTitle().contains(QStringLiteral("Saved as invoice ") + QString::number(number)))
            << shown->windowTitle().toStdString();
        EXPECT_FALSE(shown->isWindowModified()) << shown->windowTitle().toStdString();
        return shown;
    };
    QPointer<ReportWin> shown = makeAndPressSave(701, kDay);
    ASSERT_TRUE(shown);
    std::size_t asked = prompter->Log().size();
    shown->close();
    QApplication::processEvents();
    EXPECT_EQ(prompter->Log().size(), asked) << prompter->Messages().join(u'|').toStdString();
    EXPECT_TRUE(!shown || !shown->isVisible());
    if (InvoiceWin* list = InvoiceWin::Current())
        list->close();
    QApplication::processEvents();

    // A layout edit after the save marks the window and is asked about.
    shown = makeAndPressSave(702, kDay + 5);
    ASSERT_TRUE(shown);
    shown->SetEditMode(true);
    const auto invoice = std::dynamic_pointer_cast<Invoice>(shown->Controller().Report());
    ASSERT_TRUE(invoice);
    invoice->Page.TitleLeft += 30;
    shown->Controller().RecordLayoutChange();
    EXPECT_TRUE(shown->isWindowModified());
    asked = prompter->Log().size();
    prompter->AnswerSave(Prompter::kCancel);
    shown->close();
    QApplication::processEvents();
    EXPECT_EQ(prompter->Log().size(), asked + 1);
    EXPECT_TRUE(shown && shown->isVisible());
}
