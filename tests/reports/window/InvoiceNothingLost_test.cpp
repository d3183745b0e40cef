// An invoice given up, kept open, closed with its file, shown twice,
// carried forward, reopened or restored loses nothing and leaves nothing
// behind: the invoice file is read back with SQLite itself.
#include "core/StringUtils.h"
#include "InvoiceWinTestFixture.h"

#include "app/AppWindows.h"
#include "app/InvoiceFiles.h"
#include "app/InvoiceNumbers.h"
#include "data/EntryType.h"
#include "data/InvoiceDBBase.h"
#include "invoices/InvoiceList.h"
#include "invoices/InvoiceListModel.h"
#include "invoices/InvoiceSetup.h"
#include "invoices/InvoiceSetupWin.h"
#include "invoices/InvoiceViewer.h"
#include "invoices/InvoiceWin.h"
#include "invoices/InvoiceWinReturn.h"
#include "reports/engine/ReportData.h"
#include "support/FileRows.h"
#include "support/NamedControl.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <sqlite3.h>

#include <cmath>

namespace {

class InvoiceNothingLostTest : public InvoiceWinTest {
protected:
    InvoiceNothingLostTest()
    {
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        InvoiceWin::Install(windows);
    }
    ~InvoiceNothingLostTest() override
    {
        InvoiceFiles::CloseOpenInvoices = nullptr;
        InvoiceWinReturn::ShowInvoiceWin() = false;
    }

    [[nodiscard]] QString InvoiceFilePath() const { return folders.DataFile(QStringLiteral("Invoices.qmmi")); }

    // The text of the first column of each row the query gives, read from
    // the invoice file with SQLite itself; the values bound in order.
    [[nodiscard]] QStringList Column(const char* sql, const QVariantList& values = {}) const
    {
        return FileColumn(InvoiceFilePath(), sql, values);
    }
    // The same, from the main data file.
    [[nodiscard]] static QStringList DataColumn(const char* sql, const QVariantList& values = {})
    {
        return FileColumn(DBOps::gDataFile(), sql, values);
    }
    [[nodiscard]] static QStringList FileColumn(const QString& name, const char* sql, const QVariantList& values)
    {
        return FileRows(name, QString::fromUtf8(sql), values);
    }

    // Every row of the four invoice tables under the number.
    [[nodiscard]] int RowsUnder(int number) const
    {
        const QStringList counts = Column("SELECT (SELECT COUNT(*) FROM InvoiceTable WHERE in_Number = ?1) + "
                                          "(SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = ?1) + "
                                          "(SELECT COUNT(*) FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ?1) + "
                                          "(SELECT COUNT(*) FROM InvoiceProjectTable WHERE inp_InvoiceNum = ?1)",
                                          {number});
        return counts.isEmpty() ? -1 : counts.first().toInt();
    }

    // An amount text of the invoice file ("$1,250.00", "-50.00") in cents.
    static long long Cents(QString text)
    {
        text.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
        return std::llround(text.trimmed().toDouble() * 100);
    }

    // A new invoice of the number from project Alpha in its window, set to
    // carry forward the balance of the earlier invoice when one is named.
    std::shared_ptr<Invoice> MakeShown(int number, ReportWin** shown, int earlier = 0, double carried = 0)
    {
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        invoice->Page.PageSetupString = LetterPageSetup();
        if (earlier > 0 || carried != 0) {
            invoice->IsBalanceForwardInvoice = true;
            invoice->BalanceFromInvoiceNum = earlier;
            invoice->BalanceForward = carried;
        }
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        const int handle =
            invoice->MakeInvoice({Alpha}, client, kDay + 10, number, false, QStringLiteral("March"), false);
        EXPECT_GT(handle, 0) << prompter->Messages().join(u'|').toStdString();
        *shown = ReportWindows::RptWin(handle);
        if (*shown)
            (*shown)->Controller().InvoiceCommands().InvoiceDateAsker = [](const QString&, const QPoint&) {
                return QDate(2026, 3, 12);
            };
        return invoice;
    }


    // The invoices of the number in the registry of open reports.
    static int OpenInvoicesOf(int number)
    {
        int open = 0;
        for (const auto& report : modReport::Reports()) {
            const auto invoice = std::dynamic_pointer_cast<Invoice>(report);
            if (invoice && invoice->InvoiceNum == number && invoice->RWin() > 0)
                ++open;
        }
        return open;
    }

    static int RowOf(InvoiceWin& list, int number)
    {
        for (int row = 0; row < list.Model()->rowCount(); ++row) {
            if (list.Model()->List().Row(row).number == number)
                return row;
        }
        return -1;
    }

    static QString Day(int day) { return Utilities::ShortDateText(Utilities::DateFromInteger(day)); }

    // The stored balance of the invoice in cents; -1 when it is not saved.
    [[nodiscard]] long long BalanceCents(int number) const
    {
        const QStringList values = Column("SELECT in_Balance FROM InvoiceTable WHERE in_Number = ?", {number});
        return values.size() == 1 ? std::llround(values.first().toDouble() * 100) : -1LL;
    }

    // Saves the invoice in its window, then closes the window.
    void SaveAndClose(ReportWin* window)
    {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice()) << prompter->Messages().join(u'|').toStdString();
        window->close();
        QApplication::processEvents();
    }

    AppWindows windows;
};

} // namespace

// Don't Save on a balance-forward invoice takes every row it wrote out of
// the invoice file, its previous-balance line too, and the number is free.
TEST_F(InvoiceNothingLostTest, ADiscardedBalanceForwardInvoiceLeavesNoRowUnderItsNumber)
{
    ReportWin* window = nullptr;
    const auto invoice = MakeShown(1006, &window, 1001, 6042.83);
    ASSERT_NE(window, nullptr);
    Pay(*window, QStringLiteral("100"));
    ASSERT_GT(RowsUnder(1006), 0);
    ASSERT_EQ(Column("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = 1006").value(0), QStringLiteral("2"));

    QPointer<ReportWin> guard = window;
    prompter->AnswerSave(Prompter::kDiscard);
    window->close();
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(RowsUnder(1006), 0);
    EXPECT_TRUE(InvoiceNumbers::DupInvoiceNumberCheck(1006)) << prompter->Messages().join(u'|').toStdString();
}

// The invoice question offers Cancel, and Cancel keeps the window and the
// payment just typed; a layout given up at its own question is kept too
// when the invoice question is cancelled.
TEST_F(InvoiceNothingLostTest, CancelAtTheInvoiceQuestionKeepsTheWindowWithEverythingInIt)
{
    ReportWin* window = nullptr;
    const auto invoice = MakeShown(57, &window);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    Pay(*window, QStringLiteral("50"));
    const QStringList paymentRows{QStringLiteral("-50.00")};
    ASSERT_EQ(Column("SELECT ind_Total FROM InvoiceDataTable WHERE ind_InvoiceNum = 57"), paymentRows);

    struct Case {
        bool layoutChanged;
        int layoutAnswer;
    };
    for (const Case& c : {Case{false, Prompter::kCancel}, Case{true, Prompter::kDiscard}}) {
        SCOPED_TRACE(c.layoutChanged);
        if (c.layoutChanged) {
            window->Controller().MarkLayoutChanged();
            prompter->AnswerSave(c.layoutAnswer);
        }
        prompter->AnswerSave(Prompter::kCancel);
        const std::size_t asked = prompter->Log().size();
        window->close();
        QApplication::processEvents();
        ASSERT_FALSE(guard.isNull());
        EXPECT_TRUE(window->isVisible());
        ASSERT_GT(prompter->Log().size(), asked);
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("SaveConfirm"));
        EXPECT_EQ(prompter->Log().back().message, QStringLiteral("Do you want to save this invoice?"));
        EXPECT_TRUE(invoice->Dirty());
        EXPECT_EQ(window->Controller().Dirty(), c.layoutChanged);
        EXPECT_FALSE(window->Controller().IsClosing());
        EXPECT_EQ(Column("SELECT ind_Total FROM InvoiceDataTable WHERE ind_InvoiceNum = 57"), paymentRows);
        EXPECT_EQ(qRound64(invoice->Balance() * 100), 25000);
    }
    window->Controller().MakeClean();
    prompter->AnswerSave(Prompter::kDiscard);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(RowsUnder(57), 0);
}

// File > Close Invoice File asks about the unsaved invoice open on the file:
// Cancel keeps the file and the window; Don't Save removes its lines and
// then the file closes.
TEST_F(InvoiceNothingLostTest, ClosingTheInvoiceFileAsksAboutTheInvoicesOpenOnIt)
{
    ReportWin* window = nullptr;
    const auto invoice = MakeShown(57, &window);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    Pay(*window, QStringLiteral("50"));
    InvoiceFiles invoiceFiles([] { return true; }, [] {});

    prompter->AnswerSave(Prompter::kCancel);
    EXPECT_FALSE(invoiceFiles.CloseInvoiceFile(false));
    EXPECT_TRUE(prompter->Messages().contains(QStringLiteral("Do you want to save this invoice?")));
    EXPECT_NE(DBOps::InvoiceDB(), nullptr);
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Column("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = 57").value(0), QStringLiteral("1"));

    prompter->AnswerSave(Prompter::kDiscard);
    EXPECT_TRUE(invoiceFiles.CloseInvoiceFile(false));
    QApplication::processEvents();
    EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(RowsUnder(57), 0);
}

// Opening another invoice file in place of the open one asks the same.
TEST_F(InvoiceNothingLostTest, OpeningAnotherInvoiceFileAsksAboutTheInvoicesOpenOnTheFirst)
{
    const QString other = folders.DataFile(QStringLiteral("Other.qmmi"));
    {
        InvoiceDBBase creating(other);
        ASSERT_TRUE(creating.NewInvoiceFile());
        creating.Close();
    }
    ReportWin* window = nullptr;
    MakeShown(57, &window);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    Pay(*window, QStringLiteral("50"));
    InvoiceFiles invoiceFiles([] { return true; }, [] {});
    const QString first = DBOps::gInvoiceFile();

    chooser->answers.push_back(other);
    prompter->AnswerSave(Prompter::kCancel);
    EXPECT_FALSE(invoiceFiles.OpenInvoiceFile());
    EXPECT_EQ(DBOps::gInvoiceFile(), first);
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Column("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = 57").value(0), QStringLiteral("1"));

    chooser->answers.push_back(other);
    prompter->AnswerSave(Prompter::kDiscard);
    EXPECT_TRUE(invoiceFiles.OpenInvoiceFile()) << prompter->Messages().join(u'|').toStdString();
    QApplication::processEvents();
    EXPECT_NE(DBOps::gInvoiceFile(), first);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(RowsUnder(57), 0);
}

// An invoice saved in the window it was made in is the one View shows; its
// payments all land in one stored balance, and Delete closes its window
// only once the invoice is gone.
TEST_F(InvoiceNothingLostTest, AnInvoiceSavedInItsWindowHasThatWindowOnlyUntilItIsDeleted)
{
    ReportWin* window = nullptr;
    const auto invoice = MakeShown(57, &window);
    ASSERT_NE(window, nullptr);
    QPointer<ReportWin> guard = window;
    ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
    InvoiceWin* list = InvoiceWin::Get();
    ASSERT_NE(list, nullptr);
    const int row = RowOf(*list, 57);
    ASSERT_GE(row, 0);

    list->SelectRow(row);
    list->pb(0)->click(); // View
    QApplication::processEvents();
    EXPECT_EQ(OpenInvoicesOf(57), 1);
    EXPECT_EQ(InvoiceList::ShownSavedInvoice(57), invoice);
    Pay(*window, QStringLiteral("100"));
    EXPECT_EQ(Column("SELECT in_Balance FROM InvoiceTable WHERE in_Number = 57"), QStringList{QStringLiteral("200.0")});

    // A delete that fails leaves the window as it was.
    list = InvoiceWin::Get();
    DBOps::InvoiceDB()->Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON InvoiceTable BEGIN SELECT RAISE(ABORT, 'forced'); END"));
    list->SelectRow(RowOf(*list, 57));
    prompter->AnswerBool(true); // Proceed?
    prompter->AnswerBool(true); // return the entries
    list->pb(2)->click();       // Delete
    QApplication::processEvents();
    const QStringList messages = prompter->Messages();
    EXPECT_TRUE(std::any_of(messages.cbegin(), messages.cend(), [](const QString& told) {
        return told.startsWith(QStringLiteral("There was a problem deleting this invoice. The data file \""))
               && told.contains(QStringLiteral("the invoice file \"")) && told.endsWith(QStringLiteral("Nothing was changed."));
    })) << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(guard.isNull());
    EXPECT_EQ(OpenInvoicesOf(57), 1);

    DBOps::InvoiceDB()->Execute(QStringLiteral("DROP TRIGGER refuse"));
    list->SelectRow(RowOf(*list, 57));
    prompter->AnswerBool(true);
    prompter->AnswerBool(true);
    list->pb(2)->click();
    QApplication::processEvents();
    EXPECT_EQ(OpenInvoicesOf(57), 0);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(RowsUnder(57), 0);
}

// The line a later invoice wrote to close the balance it carried forward
// has a job id of its own and its type code, and the reopened earlier
// invoice shows it beside its payment.
TEST_F(InvoiceNothingLostTest, ABalanceCarriedForwardStaysVisibleOnTheEarlierInvoice)
{
    ReportWin* window = nullptr;
    MakeShown(57, &window);
    ASSERT_NE(window, nullptr);
    Pay(*window, QStringLiteral("50"));
    ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
    window->close();
    QApplication::processEvents();

    ReportWin* later = nullptr;
    const auto carrying = MakeShown(58, &later, 57, 250);
    ASSERT_NE(later, nullptr);
    ASSERT_TRUE(later->Controller().InvoiceCommands().SaveInvoice()) << prompter->Messages().join(u'|').toStdString();

    const QStringList jobs = Column("SELECT ind_JobID FROM InvoiceDataTable WHERE ind_InvoiceNum = 57 AND "
                                    "ind_Note LIKE '%58' ORDER BY ind_ID");
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = 57 AND ind_JobID = ?",
                     {jobs.first().toInt()}),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Column("SELECT ind_TypeCode FROM InvoiceDataTable WHERE ind_InvoiceNum = 57 AND ind_JobID = ?",
                     {jobs.first().toInt()}),
              QStringList{QString::number(StoredNumber(InvoiceTypeCode::kBalanceLine))});
    EXPECT_EQ(Cents(Column("SELECT ind_Total FROM InvoiceDataTable WHERE ind_InvoiceNum = 57 AND ind_JobID = ?",
                           {jobs.first().toInt()})
                        .value(0)),
              -25000);

    const auto reopened = modReport::NewInvoice();
    ASSERT_TRUE(reopened->ShowExistingInvoice(57));
    long long shown = 0;
    QStringList notes;
    for (const auto& group : reopened->GetInvoiceData()) {
        if (!group->InvoiceAddition)
            continue;
        for (const ReportRow& row : group->DataArr()) {
            shown += Cents(row.Text(QStringLiteral("EntryTotal")));
            notes << row.Text(QStringLiteral("Note"));
        }
    }
    EXPECT_EQ(shown, -30000) << notes.join(u'|').toStdString();
    EXPECT_TRUE(notes.last().endsWith(QLatin1String("58"))) << notes.join(u'|').toStdString();
    modReport::RemoveReportDictEntry(reopened->ReportID);
}

// A restored invoice's number is kept as used, as a deleted one's is.
TEST_F(InvoiceNothingLostTest, ARestoredInvoicesNumberIsNeverProposedAgain)
{
    ReportWin* window = nullptr;
    MakeShown(1001, &window);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
    prompter->AnswerBool(true); // restore?
    window->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
    QApplication::processEvents();
    EXPECT_EQ(RowsUnder(1001), 0);
    EXPECT_EQ(Column("SELECT inu_Number FROM InvoiceUsedNumberTable"), QStringList{QStringLiteral("1001")});
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1002);
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1001));
}

// A reopened invoice prints the lines, subtotals and header it printed when
// it was saved, each word in the same place and of the same height.
TEST_F(InvoiceNothingLostTest, AReopenedInvoicePrintsWhatItPrintedWhenSaved)
{
    constexpr int kMerger = 11;
    AddProject(kMerger, acme, QStringLiteral("1008"), QStringLiteral("Merger"));
    Add({.project = kMerger, .category = Copies, .type = 1, .day = kDay + 1, .net = 42.5});
    Add({.project = kMerger, .hours = 1.5, .net = 225});
    const auto describe = [](const QList<PdfCheck::Word>& words) {
        QStringList described;
        for (const PdfCheck::Word& word : words)
            described << QStringLiteral("%1 @%2,%3 h%4")
                         .arg(word.text)
                         .arg(qRound(word.xMin))
                         .arg(qRound(word.yMin))
                         .arg(qRound(word.yMax - word.yMin));
        described.sort();
        return described.join(u'\n').toStdString();
    };
    struct Case {
        const char* subSort;
        bool subtotals;
        bool timeExpense;
        const char* title;
        const char* payment; // typed before the save; "" for none
    };
    const Case cases[] = {
        {"", false, false, "", ""},
        {"Category", true, false, "Statement of account", ""},
        {"Timekeeper", true, false, "", "100"},
        {"Date", true, false, "", ""},
        {"", false, true, "", "67.5"},
    };
    int number = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subSort);
        ++number;
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeExpenses = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        invoice->Page.PageSetupString = LetterPageSetup();
        invoice->SubSortCol = QString::fromLatin1(c.subSort);
        invoice->SubtotalOnSubsort = c.subtotals;
        invoice->ShowTimeExpenseSubtotals = c.timeExpense;
        if (*c.title)
            invoice->Title(QString::fromLatin1(c.title));
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        ReportWin* made = ReportWindows::RptWin(invoice->MakeInvoice({Alpha, kMerger}, client, kDay + 10, number,
                                                                     false, QStringLiteral("March"), false));
        ASSERT_NE(made, nullptr) << prompter->Messages().join(u'|').toStdString();
        made->Controller().InvoiceCommands().InvoiceDateAsker = [](const QString&, const QPoint&) {
            return QDate(2008, 1, 30);
        };
        if (*c.payment)
            Pay(*made, QString::fromLatin1(c.payment));
        ASSERT_TRUE(made->Controller().InvoiceCommands().SaveInvoice());
        const std::string saved = describe(PdfCheck::Words(made->Controller().Output().PDFPreviewFile()));
        ASSERT_FALSE(saved.empty());
        made->close();
        QApplication::processEvents();

        ReportWin* reopened = ReportWindows::RptWin(InvoiceViewer::ViewInvoice(number));
        ASSERT_NE(reopened, nullptr) << prompter->Messages().join(u'|').toStdString();
        EXPECT_EQ(describe(PdfCheck::Words(reopened->Controller().Output().PDFPreviewFile())), saved);
        // The entries go back to unbilled for the next case.
        const auto shown = std::dynamic_pointer_cast<Invoice>(reopened->Controller().Report());
        ASSERT_TRUE(shown && shown->RestoreInvoicedEntries());
        reopened->close();
        QApplication::processEvents();
    }
}

// Two invoices the whole road: made, paid, saved, reopened and paid again,
// one carried forward into a new one, a third given up, one deleted and one
// restored; after each step both files are read back and every amount is
// the sum worked out here.
TEST_F(InvoiceNothingLostTest, TwoInvoicesGoTheWholeRoadAndBothFilesAddUp)
{
    // The fixture's two entries (100 and 200) on kDay; one for the carrying
    // invoice and one for the invoice given up.
    Add({.day = kDay + 2, .hours = 0.5, .net = 50});
    Add({.day = kDay + 3, .hours = 1, .net = 80.25});
    const auto make = [&](int number, int from, int to, ReportWin** shown, int earlier = 0, double carried = 0) {
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = from;
        invoice->LastDate = to;
        invoice->Page.PageSetupString = LetterPageSetup();
        if (earlier > 0) {
            invoice->IsBalanceForwardInvoice = true;
            invoice->BalanceFromInvoiceNum = earlier;
            invoice->BalanceForward = carried;
        }
        const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, acme));
        *shown = ReportWindows::RptWin(
            invoice->MakeInvoice({Alpha}, client, to, number, false, QStringLiteral("Road"), false));
        if (*shown)
            (*shown)->Controller().InvoiceCommands().InvoiceDateAsker = [](const QString&, const QPoint&) {
                return QDate(2008, 2, 1);
            };
        return invoice;
    };
    // The sum of every line under the number, in cents, and the stored
    // balance and charges.
    const auto linesCents = [&](int number) {
        long long sum = 0;
        for (const QString& total : Column("SELECT ind_Total FROM InvoiceDataTable WHERE ind_InvoiceNum = ?", {number}))
            sum += Cents(total);
        return sum;
    };
    const auto stored = [&](const char* column, int number) {
        const QString sql =
            QStringLiteral("SELECT %1 FROM InvoiceTable WHERE in_Number = ?").arg(QLatin1String(column));
        const QStringList values = Column(sql.toUtf8().constData(), {number});
        return values.size() == 1 ? std::llround(values.first().toDouble() * 100) : -1LL;
    };
    const auto billed = [](int number) {
        return DataColumn("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type <> 3", {number})
            .value(0)
            .toInt();
    };

    // 1001: 300.00 of entries, 120.45 paid before the save.
    ReportWin* window = nullptr;
    make(1001, kDay, kDay + 1, &window);
    ASSERT_NE(window, nullptr) << prompter->Messages().join(u'|').toStdString();
    Pay(*window, QStringLiteral("120.45"));
    EXPECT_EQ(linesCents(1001), -12045);
    EXPECT_EQ(stored("in_Balance", 1001), -1);
    EXPECT_EQ(billed(1001), 0);
    ASSERT_TRUE(window->Controller().InvoiceCommands().SaveInvoice());
    EXPECT_EQ(linesCents(1001), 30000 - 12045);
    EXPECT_EQ(stored("in_Balance", 1001), 30000 - 12045);
    EXPECT_EQ(stored("in_TotalCharges", 1001), 30000);
    EXPECT_EQ(billed(1001), 2);
    window->close();
    QApplication::processEvents();

    // Reopened from the Invoices window and paid again.
    InvoiceWin* list = InvoiceWin::Get();
    ASSERT_NE(list, nullptr);
    list->SelectRow(RowOf(*list, 1001));
    list->pb(0)->click(); // View
    const auto reopened = InvoiceList::ShownSavedInvoice(1001);
    ASSERT_TRUE(reopened);
    window = ReportWindows::RptWin(reopened->RWin());
    ASSERT_NE(window, nullptr);
    window->Controller().InvoiceCommands().InvoiceDateAsker = [](const QString&, const QPoint&) {
        return QDate(2008, 2, 3);
    };
    Pay(*window, QStringLiteral("29.55"));
    EXPECT_EQ(qRound64(reopened->Balance() * 100), 15000);
    EXPECT_EQ(linesCents(1001), 15000);
    EXPECT_EQ(stored("in_Balance", 1001), 15000);
    EXPECT_EQ(stored("in_TotalCharges", 1001), 30000);
    window->close();
    QApplication::processEvents();

    // 1002 carries 1001's 150.00 forward beside its own 50.00.
    ReportWin* carrying = nullptr;
    make(1002, kDay + 2, kDay + 2, &carrying, 1001, 150);
    ASSERT_NE(carrying, nullptr) << prompter->Messages().join(u'|').toStdString();
    ASSERT_TRUE(carrying->Controller().InvoiceCommands().SaveInvoice())
        << prompter->Messages().join(u'|').toStdString();
    EXPECT_EQ(linesCents(1001), 0);
    EXPECT_EQ(stored("in_Balance", 1001), 0);
    EXPECT_EQ(stored("in_TotalCharges", 1001), 30000);
    EXPECT_EQ(linesCents(1002), 5000 + 15000);
    EXPECT_EQ(stored("in_Balance", 1002), 20000);
    EXPECT_EQ(stored("in_TotalCharges", 1002), 20000);
    EXPECT_EQ(billed(1002), 1);
    carrying->close();
    QApplication::processEvents();

    // 1003 is made, paid and given up: nothing of it stays.
    ReportWin* givenUp = nullptr;
    make(1003, kDay + 3, kDay + 3, &givenUp);
    ASSERT_NE(givenUp, nullptr) << prompter->Messages().join(u'|').toStdString();
    Pay(*givenUp, QStringLiteral("10"));
    EXPECT_GT(RowsUnder(1003), 0);
    prompter->AnswerSave(Prompter::kDiscard);
    givenUp->close();
    QApplication::processEvents();
    EXPECT_EQ(RowsUnder(1003), 0);
    EXPECT_EQ(billed(1003), 0);
    EXPECT_TRUE(InvoiceNumbers::DupInvoiceNumberCheck(1003)) << prompter->Messages().join(u'|').toStdString();

    // 1002 is deleted, its entry returned; 1001 keeps its lines and takes
    // back the 150.00 1002 carried.
    list = InvoiceWin::Get();
    list->SelectRow(RowOf(*list, 1002));
    prompter->AnswerBool(true); // Proceed?
    prompter->AnswerBool(true); // return the entries
    list->pb(2)->click();       // Delete
    QApplication::processEvents();
    EXPECT_EQ(RowsUnder(1002), 0);
    EXPECT_EQ(billed(1002), 0);
    EXPECT_EQ(DataColumn("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = 1002").value(0), QStringLiteral("0"));
    EXPECT_EQ(linesCents(1001), 15000);
    EXPECT_EQ(stored("in_Balance", 1001), 15000);
    EXPECT_EQ(stored("in_TotalCharges", 1001), 30000);
    EXPECT_EQ(billed(1001), 2);

    // 1001 is restored from its reopened window: both files are empty of it.
    list = InvoiceWin::Get();
    list->SelectRow(RowOf(*list, 1001));
    list->pb(0)->click(); // View
    const auto again = InvoiceList::ShownSavedInvoice(1001);
    ASSERT_TRUE(again);
    window = ReportWindows::RptWin(again->RWin());
    ASSERT_NE(window, nullptr);
    prompter->AnswerBool(true); // restore?
    window->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
    QApplication::processEvents();
    EXPECT_EQ(RowsUnder(1001), 0);
    EXPECT_EQ(DataColumn("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber <> 0").value(0), QStringLiteral("0"));
    EXPECT_EQ(Column("SELECT inu_Number FROM InvoiceUsedNumberTable ORDER BY inu_Number"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM InvoiceDataTable").value(0), QStringLiteral("0"));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM InvoiceTotalsTable").value(0), QStringLiteral("0"));
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1003);
}

// A balance carried forward twice stays with its client all the way, an
// invoice that only carried a balance included: each balance forward is
// started from the Invoices window, set up in the setup window and saved in
// its report window; deleting the last one and then the one before gives
// each earlier invoice back the balance it carried. Both files are read
// back with SQLite itself after every step.
TEST_F(InvoiceNothingLostTest, ABalanceForwardOfABalanceForwardStaysWithItsClientAndADeleteGivesItBack)
{
    Prefs::DoublePrefs(Prefs::kInterestRate) = 1.5;
    Prefs::ShortPrefs(Prefs::kInterestPeriodDays) = 30;
    Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects) = false;
    // Baker, the second client listed, has one entry of 400.00.
    const int bakerEntry = Add({.project = Beta, .hours = 2, .net = 400});
    // Every invoice is dated 75 days ago: two whole periods of interest.
    const QString dated = Utilities::ShortDateText(QDate::currentDate().addDays(-75));
    // A click on the row of the list that starts with the text.
    const auto selectRow = [](QAbstractItemView* view, const QString& startsWith) {
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data().toString().startsWith(startsWith)) {
                view->scrollTo(index);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << startsWith.toStdString();
    };
    const auto stored = [&](const char* column, int number) {
        const QString sql = QStringLiteral("SELECT %1 FROM InvoiceTable WHERE in_Number = ?").arg(QLatin1String(column));
        const QStringList values = Column(sql.toUtf8().constData(), {number});
        return values.size() == 1 ? std::llround(values.first().toDouble() * 100) : -1LL;
    };
    const auto linesCents = [&](int number) {
        long long sum = 0;
        for (const QString& total : Column("SELECT ind_Total FROM InvoiceDataTable WHERE ind_InvoiceNum = ?", {number}))
            sum += Cents(total);
        return sum;
    };
    const auto bakersEntryOn = [&] {
        return DataColumn("SELECT de_InvoiceNumber FROM DataEntryTable WHERE de_ID = ?", {bakerEntry}).value(0).toInt();
    };
    // The setup filled in for the number and confirmed, the invoice saved in
    // its report window and that window closed; the Invoices window comes
    // back.
    const auto confirmAndSave = [&](InvoiceSetupWin* setup, int number) -> InvoiceWin* {
        for (int box : {0, 2, 3})
            NamedControl<QCheckBox>(setup, "cb", static_cast<std::size_t>(box))->setChecked(true);
        NamedControl<QLineEdit>(setup, "startDateFld")->setText(Day(kDay - 10));
        NamedControl<QLineEdit>(setup, "endDateFld")->setText(Day(kDay + 10));
        NamedControl<QLineEdit>(setup, "InvDateFld")->setText(dated);
        NamedControl<QLineEdit>(setup, "InvoiceNumFld")->setText(QString::number(number));
        const auto invoice = setup->Setup().GetInvoice();
        EXPECT_TRUE(NamedControl<QDialogButtonBox>(setup, "btns")->button(QDialogButtonBox::Ok)->isEnabled());
        QMetaObject::invokeMethod(NamedControl<QDialogButtonBox>(setup, "btns"), "accepted"); // OK
        ReportWin* shown = invoice ? ReportWindows::RptWin(invoice->RWin()) : nullptr;
        EXPECT_NE(shown, nullptr) << prompter->Messages().join(u'|').toStdString();
        if (!shown)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([] { return InvoiceWin::Current() == nullptr; }));
        EXPECT_TRUE(shown->Controller().InvoiceCommands().SaveInvoice()) << prompter->Messages().join(u'|').toStdString();
        shown->close();
        QApplication::processEvents();
        return InvoiceWin::Get();
    };
    // Balance forward on the listed invoice: the setup it opens.
    const auto balanceForward = [&](InvoiceWin* list, int number) -> InvoiceSetupWin* {
        list->SelectRow(RowOf(*list, number));
        list->pb(3)->click(); // Balance forward
        return InvoiceSetupWin::Current();
    };
    const auto expectCarried = [&](InvoiceSetupWin* setup, const char* balance, const char* interest) {
        const QModelIndex client = NamedControl<QListView>(setup, "ClientList")->currentIndex();
        EXPECT_EQ(client.data().toString(), QStringLiteral("Baker"));
        EXPECT_EQ(NamedControl<QLineEdit>(setup, "BalanceFld")->text(), QLatin1String(balance));
        EXPECT_EQ(NamedControl<QLineEdit>(setup, "InterestFld")->text(), QLatin1String(interest));
        EXPECT_EQ(NamedControl<QTabWidget>(setup, "tp")->currentIndex(), 1);
    };

    windows.showInvoiceWindow();
    InvoiceWin* list = InvoiceWin::Current();
    ASSERT_NE(list, nullptr);

    // 1201: Baker's entry, 400.00.
    list->pb(1)->click(); // New
    InvoiceSetupWin* setup = InvoiceSetupWin::Current();
    ASSERT_NE(setup, nullptr);
    selectRow(NamedControl<QListView>(setup, "ClientList"), QStringLiteral("Baker"));
    selectRow(NamedControl<QListWidget>(setup, "ProjectList"), QStringLiteral("Review"));
    list = confirmAndSave(setup, 1201);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(stored("in_Client", 1201), baker * 100);
    EXPECT_EQ(stored("in_Balance", 1201), 40000);
    EXPECT_EQ(bakersEntryOn(), 1201);

    // 1202 carries 1201's 400.00 and 12.00 interest; it bills no entry.
    setup = balanceForward(list, 1201);
    ASSERT_NE(setup, nullptr);
    expectCarried(setup, "400.00", "12.00");
    EXPECT_EQ(NamedControl<QListWidget>(setup, "ProjectList")->selectedItems().size(), 1);
    list = confirmAndSave(setup, 1202);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(stored("in_Client", 1202), baker * 100);
    EXPECT_EQ(stored("in_Balance", 1202), 41200);
    EXPECT_EQ(linesCents(1202), 41200);
    EXPECT_EQ(stored("in_Balance", 1201), 0);
    EXPECT_EQ(linesCents(1201), 0);
    EXPECT_EQ(bakersEntryOn(), 1201);

    // 1203 carries 1202, which billed no project: still Baker's, with its
    // balance and interest proposed.
    setup = balanceForward(list, 1202);
    ASSERT_NE(setup, nullptr);
    expectCarried(setup, "412.00", "12.36");
    selectRow(NamedControl<QListWidget>(setup, "ProjectList"), QStringLiteral("Review"));
    list = confirmAndSave(setup, 1203);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(stored("in_Client", 1203), baker * 100);
    EXPECT_EQ(stored("in_Balance", 1203), 42436);
    EXPECT_EQ(stored("in_Balance", 1202), 0);
    EXPECT_EQ(linesCents(1202), 0);
    EXPECT_EQ(stored("in_Balance", 1201), 0);
    EXPECT_DOUBLE_EQ(list->Model()->List().Total(), 424.36);

    // Deleting 1203 gives 1202 its 412.00 back; 1201 stays closed.
    // Neither 1203 nor 1202 bills an entry of its own: the delete asks
    // only whether to go on.
    const auto remove = [&](int number) {
        list->SelectRow(RowOf(*list, number));
        const std::size_t before = prompter->Log().size();
        prompter->AnswerBool(true); // Proceed?
        list->pb(2)->click();       // Delete
        QApplication::processEvents();
        EXPECT_EQ(prompter->Log().size(), before + 1);
    };
    // While 1202 is open in its window, whose figures the delete would put
    // out of date, neither a delete nor a restore of 1203 is made.
    ReportWin* earlier = ReportWindows::RptWin(InvoiceViewer::ViewInvoice(1202));
    ASSERT_NE(earlier, nullptr) << prompter->Messages().join(u'|').toStdString();
    const QString refusal = QStringLiteral("Close invoice 1202 first: invoice 1203 carries its balance forward, and "
                                           "deleting or restoring invoice 1203 gives that balance back to invoice 1202.");
    list = InvoiceWin::Get();
    ASSERT_NE(list, nullptr);
    list->SelectRow(RowOf(*list, 1203));
    list->pb(2)->click(); // Delete
    QApplication::processEvents();
    EXPECT_EQ(prompter->Messages().value(prompter->Messages().size() - 1), refusal);
    {
        Invoice later(0);
        later.InvoiceNum = 1203;
        EXPECT_FALSE(later.RestoreInvoicedEntries());
        EXPECT_EQ(prompter->Messages().value(prompter->Messages().size() - 1), refusal);
    }
    EXPECT_EQ(stored("in_Balance", 1203), 42436);
    EXPECT_EQ(stored("in_Balance", 1202), 0);
    earlier->close();
    QApplication::processEvents();

    list = InvoiceWin::Get();
    ASSERT_NE(list, nullptr);
    remove(1203);
    EXPECT_EQ(RowsUnder(1203), 0);
    EXPECT_EQ(stored("in_Balance", 1202), 41200);
    EXPECT_EQ(linesCents(1202), 41200);
    EXPECT_EQ(stored("in_Balance", 1201), 0);
    EXPECT_EQ(linesCents(1201), 0);
    EXPECT_EQ(bakersEntryOn(), 1201);
    EXPECT_DOUBLE_EQ(list->Model()->List().Total(), 412);

    // And deleting 1202 gives 1201 its 400.00 back.
    remove(1202);
    EXPECT_EQ(RowsUnder(1202), 0);
    EXPECT_EQ(stored("in_Balance", 1201), 40000);
    EXPECT_EQ(linesCents(1201), 40000);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_GridNum < 0").value(0), QStringLiteral("0"));
    EXPECT_EQ(bakersEntryOn(), 1201);
    EXPECT_DOUBLE_EQ(list->Model()->List().Total(), 400);
}

// A chain of carried invoices: 1002 carries 1001 with new work of its own,
// 1003 carries 1002 with nothing new. 1002 can be neither deleted nor
// restored while 1003 carries it, and the clerk is told to delete 1003
// first; deleting 1003 and then 1002 gives each earlier invoice its balance
// back, the questions naming it, and no money is counted twice.
TEST_F(InvoiceNothingLostTest, ACarriedInvoiceThatIsItselfCarriedGoesOnlyAfterTheInvoiceCarryingIt)
{
    const auto openBalances = [&] {
        const QStringList values = Column("SELECT ROUND(SUM(in_Balance) * 100) FROM InvoiceTable");
        return values.isEmpty() ? -1LL : std::llround(values.first().toDouble());
    };
    const auto billedOn = [&](int number) {
        return DataColumn("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type <> 3", {number}).value(0).toInt();
    };

    // 1001: the two entries of 100.00 and 200.00.
    ReportWin* window = nullptr;
    MakeShown(1001, &window);
    SaveAndClose(window);
    // 1002: 1001's 300.00 carried, and new work of 50.00.
    Add({.hours = 1, .net = 50});
    MakeShown(1002, &window, 1001, 300);
    SaveAndClose(window);
    // 1003: 1002's 350.00 carried, nothing new.
    MakeShown(1003, &window, 1002, 350);
    SaveAndClose(window);
    ASSERT_EQ(BalanceCents(1001), 0);
    ASSERT_EQ(BalanceCents(1002), 0);
    ASSERT_EQ(BalanceCents(1003), 35000);
    ASSERT_EQ(billedOn(1002), 1);
    ASSERT_EQ(openBalances(), 35000);

    const QString refusal = QStringLiteral("Invoice 1002 cannot be deleted or restored while invoice 1003 carries its "
                                           "balance forward: giving its own carried balance back would bill that "
                                           "money twice. Delete invoice 1003 first.");
    windows.showInvoiceWindow();
    InvoiceWin* list = InvoiceWin::Current();
    ASSERT_NE(list, nullptr);
    // Delete on 1002: told at once, nothing asked, nothing changed.
    const std::size_t asked = prompter->Log().size();
    list->SelectRow(RowOf(*list, 1002));
    list->pb(2)->click(); // Delete
    QApplication::processEvents();
    ASSERT_EQ(prompter->Log().size(), asked + 1);
    EXPECT_EQ(prompter->Log().back().message, refusal);
    // Restore Invoiced Entries in 1002's own window: the same.
    {
        ReportWin* shown = ReportWindows::RptWin(InvoiceViewer::ViewInvoice(1002));
        ASSERT_NE(shown, nullptr) << prompter->Messages().join(u'|').toStdString();
        const std::size_t before = prompter->Log().size();
        prompter->AnswerBool(true); // would restore, were it asked
        shown->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
        QApplication::processEvents();
        ASSERT_EQ(prompter->Log().size(), before + 1);
        EXPECT_EQ(prompter->Log().back().message, refusal);
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert"));
        shown->close();
        QApplication::processEvents();
    }
    EXPECT_GT(RowsUnder(1002), 0);
    EXPECT_EQ(BalanceCents(1001), 0);
    EXPECT_EQ(BalanceCents(1002), 0);
    EXPECT_EQ(billedOn(1002), 1);
    EXPECT_EQ(openBalances(), 35000);

    // Deleting 1003: the question says 1002 gets its 350.00 back.
    windows.showInvoiceWindow();
    list = InvoiceWin::Current();
    ASSERT_NE(list, nullptr);
    // The questions a delete asks: whether to go on, then, for an invoice
    // that bills entries, whether to return them (Yes to both).
    const auto remove = [&](int number, std::size_t questions) -> QString {
        list->SelectRow(RowOf(*list, number));
        const std::size_t before = prompter->Log().size();
        for (std::size_t i = 0; i < questions; ++i)
            prompter->AnswerBool(true);
        list->pb(2)->click(); // Delete
        QApplication::processEvents();
        EXPECT_EQ(prompter->Log().size(), before + questions);
        return prompter->Log().size() > before ? prompter->Log().at(before).explanation : QString();
    };
    // 1003 bills no entry of its own: nothing to return is asked about.
    EXPECT_EQ(remove(1003, 1), QStringLiteral("Deleting invoice 1003 is not undoable. Invoice 1002 gets back the balance "
                                           "of $350.00 that invoice 1003 carries forward. Are you sure you want to "
                                           "proceed?"));
    EXPECT_EQ(RowsUnder(1003), 0);
    EXPECT_EQ(BalanceCents(1002), 35000);
    EXPECT_EQ(BalanceCents(1001), 0);
    EXPECT_EQ(openBalances(), 35000);
    // Then 1002 may go, and 1001 gets its 300.00 back; 1002's own entry is
    // unbilled again, and the money open is 1001's work alone.
    EXPECT_EQ(remove(1002, 2), QStringLiteral("Deleting invoice 1002 is not undoable. Invoice 1001 gets back the balance "
                                           "of $300.00 that invoice 1002 carries forward. Are you sure you want to "
                                           "proceed?"));
    EXPECT_EQ(RowsUnder(1002), 0);
    EXPECT_EQ(BalanceCents(1001), 30000);
    EXPECT_EQ(billedOn(1002), 0);
    EXPECT_EQ(billedOn(1001), 2);
    EXPECT_EQ(openBalances(), 30000);
}

// The balance forward of an invoice that carried a balance alone, with
// "Select all client projects" off: no project is needed, a number is
// proposed and OK makes the invoice of the carried balance. The balance of
// an invoice whose client has left the list is never carried to another
// client: the clerk is told and nothing is made.
TEST_F(InvoiceNothingLostTest, ACarryOnlyInvoiceCarriesWithNoProjectAndAClientOutOfTheListIsRefused)
{
    Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects) = false;
    Prefs::DoublePrefs(Prefs::kInterestRate) = 0;
    // 1001 bills Acme's 300.00; 1002 carries it with nothing new.
    ReportWin* window = nullptr;
    MakeShown(1001, &window);
    SaveAndClose(window);
    MakeShown(1002, &window, 1001, 300);
    SaveAndClose(window);
    ASSERT_EQ(BalanceCents(1002), 30000);

    windows.showInvoiceWindow();
    InvoiceWin* list = InvoiceWin::Current();
    ASSERT_NE(list, nullptr);
    list->SelectRow(RowOf(*list, 1002));
    list->pb(3)->click(); // Balance forward
    InvoiceSetupWin* setup = InvoiceSetupWin::Current();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(NamedControl<QListView>(setup, "ClientList")->currentIndex().data().toString(), QStringLiteral("Acme"));
    EXPECT_TRUE(NamedControl<QListWidget>(setup, "ProjectList")->selectedItems().isEmpty());
    EXPECT_EQ(NamedControl<QLineEdit>(setup, "BalanceFld")->text(), QStringLiteral("300.00"));
    EXPECT_EQ(NamedControl<QLineEdit>(setup, "InvoiceNumFld")->text(), QStringLiteral("1003"));
    NamedControl<QLineEdit>(setup, "startDateFld")->setText(Day(kDay - 10));
    NamedControl<QLineEdit>(setup, "endDateFld")->setText(Day(kDay + 10));
    NamedControl<QLineEdit>(setup, "InvDateFld")->setText(Day(kDay + 20));
    QPushButton* ok = NamedControl<QDialogButtonBox>(setup, "btns")->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(ok->isEnabled());
    const auto invoice = setup->Setup().GetInvoice();
    ASSERT_TRUE(invoice);
    ok->click();
    window = ReportWindows::RptWin(invoice->RWin());
    ASSERT_NE(window, nullptr) << prompter->Messages().join(u'|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return InvoiceSetupWin::Current() == nullptr; }));
    SaveAndClose(window);
    EXPECT_EQ(BalanceCents(1003), 30000);
    EXPECT_EQ(BalanceCents(1002), 0);
    EXPECT_EQ(Column("SELECT in_Client FROM InvoiceTable WHERE in_Number = 1003").value(0), QString::number(acme));

    // Acme leaves the client list: 1003's balance cannot be carried.
    Exec(QStringLiteral("DELETE FROM ProjectTable WHERE pr_Client = ?"), {acme});
    Exec(QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = ?"), {acme});
    files.ReloadModel(ListKind::Clients);
    files.ReloadModel(ListKind::Projects);
    list = InvoiceWin::Get();
    ASSERT_NE(list, nullptr);
    list->SelectRow(RowOf(*list, 1003));
    list->pb(3)->click(); // Balance forward
    EXPECT_EQ(prompter->Messages().value(prompter->Messages().size() - 1),
              InvoiceSetup::CarriedClientRefusal(1003));
    EXPECT_TRUE(QTest::qWaitFor([] { return InvoiceSetupWin::Current() == nullptr; }));
    EXPECT_TRUE(QTest::qWaitFor([] { return InvoiceWin::Current() != nullptr; }));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM InvoiceTable").value(0), QStringLiteral("3"));
    EXPECT_EQ(BalanceCents(1003), 30000);
}
