#include "InvoiceItemsFixture.h"
#include "SavedInvoiceFixture.h"

#include "app/FileTeller.h"
#include "data/ReadOnlyFile.h"
#include "invoices/InvoiceList.h"
#include "invoices/InvoiceListModel.h"
#include "invoices/InvoicePrintDlgLogic.h"
#include "invoices/InvoiceSpecText.h"
#include "invoices/InvoiceStore.h"
#include "invoices/InvoiceViewer.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/engine/modReport.h"

#include "support/TempFolders.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The tests add to this number to name other invoices: one more is a second invoice, seven more is
// one that is not saved.
constexpr int kViewedNumber = 64;

// One value of the file, read through SQLite's own read-only connection.
QString storedValue(const QString& file, const char* sql)
{
    // The value comes back as text whatever its column type, so callers compare with strings such
    // as "125.0". A failed open, a bad statement or a result without rows gives a null string.
    sqlite3* db = nullptr;
    QString value;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // The statement has to go before the connection, because SQLite will not close one that
        // still has statements. Both calls accept null, so the failure paths need no branch of
        // their own.
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, since SQLite can hand out a handle even then.
    sqlite3_close(db);
    return value;
}

// The stand-in windows, remembering which report each was opened for.
class ViewerPresenter : public InvoicePresenterStandIn {
public:
    int NewReportWin(int reportID) override
    {
        openedFor = reportID;
        return InvoicePresenterStandIn::NewReportWin(reportID);
    }
    int openedFor = 0;
};

} // namespace

class InvoiceViewerTest : public SavedInvoiceFixture {
protected:
    InvoiceViewerTest()
    {
        auto standIn = std::make_unique<ViewerPresenter>();
        presenter = standIn.get();
        m_previous = ReportPresenter::Install(std::move(standIn));
    }
    ~InvoiceViewerTest() override { ReportPresenter::Install(std::move(m_previous)); }

    // A saved invoice of the format: two project grids, a payment.
    void SaveInvoice(int version)
    {
        ReportLayout layout;
        for (const int id : {7, 11, 14, 13, 42})
            layout.columns.emplace_back().id = id;
        // The saved sums agree with the lines below: 100 + 50 + 25 makes the charges of 175, and
        // the payment of 50 leaves the balance of 125. The column text is escaped from version 4
        // on and plain before that, so both ways of reading it are exercised.
        SaveInvoiceRow(kViewedNumber,
                       {{QStringLiteral("in_Version"), version},
                        {QStringLiteral("in_Balance"), 125.0},
                        {QStringLiteral("in_TotalCharges"), 175.0},
                        {QStringLiteral("in_Title"), QStringLiteral("Statement")},
                        {QStringLiteral("in_ColumnInfo"), InvoiceSpecText::SpecArrayToString(InvoiceSpecText::ColumnTable(layout),
                                                                             version >= 4)}});
        // Project 12 is saved in first place and project 7 in second, against the order of their
        // ids, so a viewer that sorted by id would be noticed.
        SaveProject(kViewedNumber, 12, 1, QStringLiteral("Acme"), QStringLiteral("Audit"), QStringLiteral("Acme:Audit"));
        SaveProject(kViewedNumber, 7, 2, QStringLiteral("Acme"), QStringLiteral("Tax"), QStringLiteral("Acme:Tax"));
        SaveLine(kViewedNumber, 12, 1, QStringLiteral("$100.00"), 0, QStringLiteral("a"));
        SaveLine(kViewedNumber, 12, 1, QStringLiteral("$50.00"), 0, QStringLiteral("b"));
        SaveLine(kViewedNumber, 7, 2, QStringLiteral("$25.00"), 0, QStringLiteral("c"));
        // The payment belongs to no project: it has -1 for the project and third place, after both
        // grids.
        SaveLine(kViewedNumber, -1, 3, QStringLiteral("-$50.00"), 47, QStringLiteral("pay"));
        SaveTotals(kViewedNumber, 12, 1, 1, 150, QStringLiteral("Audit Subtotal"));
        SaveTotals(kViewedNumber, 7, 2, 1, 25, QStringLiteral("Tax Subtotal"));
    }

    ViewerPresenter* presenter = nullptr;

private:
    std::unique_ptr<ReportPresenter> m_previous;
};

TEST_F(InvoiceViewerTest, ASavedInvoiceOfEitherFormatOpensInItsOwnWindowAsSaved)
{
    for (const int version : {4, 1}) {
        SCOPED_TRACE(version);
        // Both passes save under the same number, so the rows of the first must go before the
        // second is saved.
        invoices->Execute(QStringLiteral("DELETE FROM InvoiceTable"));
        invoices->Execute(QStringLiteral("DELETE FROM InvoiceDataTable"));
        invoices->Execute(QStringLiteral("DELETE FROM InvoiceProjectTable"));
        invoices->Execute(QStringLiteral("DELETE FROM InvoiceTotalsTable"));
        SaveInvoice(version);
        const int reports = modReport::Count();

        EXPECT_EQ(InvoiceViewer::ViewInvoice(kViewedNumber), presenter->nextHandle);
        EXPECT_EQ(modReport::Count(), reports + 1);
        // The id noted by the presenter leads to the report. The cast gives null if the report is
        // no invoice, and the ASSERT ends the test before it is used.
        const auto invoice = std::dynamic_pointer_cast<Invoice>(modReport::Find(presenter->openedFor));
        ASSERT_TRUE(invoice);
        EXPECT_EQ(presenter->builtHandle, presenter->nextHandle);
        EXPECT_TRUE(presenter->shown);
        EXPECT_EQ(invoice->RWin(), presenter->nextHandle);
        // A saved invoice: nothing to save on closing.
        EXPECT_TRUE(invoice->IsExistingInvoice());
        EXPECT_FALSE(invoice->Dirty());
        EXPECT_EQ(invoice->InvoiceNum, kViewedNumber);
        EXPECT_EQ(invoice->Title(), QStringLiteral("Statement"));
        EXPECT_EQ(invoice->Balance(), 125.0);
        EXPECT_EQ(invoice->ReportTotals->Total, 175.0);
        // Both projects with their lines and subtotals, then the payment.
        const ReportGroups& groups = invoice->GetInvoiceData();
        // Two project groups and one for the payment; the sizes are asserted because the lines
        // below index into the list.
        ASSERT_EQ(presenter->builtGroups, 3);
        ASSERT_EQ(groups.size(), 3);
        EXPECT_EQ(groups[0]->JobID, 12);
        EXPECT_EQ(groups[0]->DataArr().size(), 2);
        // The two lines of the first project, 100 and 50.
        EXPECT_EQ(groups[0]->Subtotals()->Total, 150.0);
        EXPECT_EQ(groups[1]->JobID, 7);
        EXPECT_EQ(groups[1]->Subtotals()->Total, 25.0);
        EXPECT_EQ(groups[2]->PaymentCount, 1);
        // Only the current format lists its payment for taking off again.
        EXPECT_EQ(invoice->Payments.size(), version >= 2 ? 1 : 0);
        // Taken out of the registry so that the next pass counts from a clean start. The shared
        // pointer keeps the invoice alive until the pass ends.
        modReport::RemoveReportDictEntry(invoice->ReportID);
    }
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(InvoiceViewerTest, AnInvoiceThatCannotBeShownIsToldAndLeavesTheRegistry)
{
    SaveInvoice(4);
    // A second invoice with a row of its own but no projects, lines or totals.
    SaveInvoiceRow(kViewedNumber + 1);
    struct Case {
        const char* what;
        int number;
        bool visible;
    };
    // The last case uses the complete invoice, so only the window's refusal to show can make it
    // fail.
    const Case cases[] = {
        {"no such invoice", kViewedNumber + 7, true},
        {"an invoice without lines", kViewedNumber + 1, true},
        {"a window that does not show", kViewedNumber, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presenter->visible = c.visible;
        // Taken before the call: an equal count afterwards means that a report entered on the way
        // was removed again.
        const int reports = modReport::Count();
        const qsizetype told = prompter->Messages().size();
        EXPECT_EQ(InvoiceViewer::ViewInvoice(c.number), 0);
        EXPECT_EQ(modReport::Count(), reports);
        // Exactly one new message, asserted first because last() needs a list that is not empty.
        ASSERT_EQ(prompter->Messages().size(), told + 1);
        EXPECT_EQ(prompter->Messages().last(), QStringLiteral("There is a problem displaying this invoice."));
    }
}

// An archived year: an invoice file the user may read but not write opens
// for reading. Its invoices are listed, viewed and read for printing, and
// every change is refused with one message naming the file, which stays as
// it was.
TEST_F(InvoiceViewerTest, AReadOnlyInvoiceFileIsViewedAndEveryChangeIsRefusedByName)
{
    SaveInvoice(4);
    const QString file = DBOps::gInvoiceFile();
    // Closed before the bytes are read and the file is locked, so that the copy is the finished
    // file and the next opening meets the read-only state.
    DBOps::CloseInvoiceBase();
    const QByteArray bytes = TempFolders::ReadAll(file);
    ReadOnlyFile locked(file);
    // Some users, such as a superuser, can write whatever the file's permissions say; the test
    // would then prove nothing and is skipped.
    if (!locked.Done())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    ASSERT_TRUE(DBOps::OpenInvoiceFile(file));
    ASSERT_TRUE(DBOps::InvoiceDB()->IsReadOnly());

    InvoiceListModel list([] { return DBOps::InvoiceDB(); });
    list.Reload(false);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.List().Row(0).number, kViewedNumber);
    EXPECT_TRUE(InvoicePrintDlgLogic::ProposedDates().first.isValid());
    EXPECT_EQ(InvoiceViewer::ViewInvoice(kViewedNumber), presenter->nextHandle);
    const auto invoice = std::dynamic_pointer_cast<Invoice>(modReport::Find(presenter->openedFor));
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->GetInvoiceData().size(), 3);
    EXPECT_EQ(invoice->Balance(), 125.0);
    ASSERT_EQ(invoice->Payments.size(), 1);
    // Listing and viewing must pass in silence, so the messages counted below come from the
    // changes alone.
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('\n')).toStdString();

    const QString refusal = FileTeller::ReadOnlyChangeText(file, QStringLiteral("invoice file"));
    // The loop compares messages with text from the same function, so its wording and file name
    // are checked once against a literal here.
    EXPECT_TRUE(refusal.contains(QStringLiteral("\"Invoices.qmmi\" is read-only"))) << refusal.toStdString();
    const int paymentID = invoice->Payments.front().Data->FirstDataEntry()->Value(QStringLiteral("ID")).toInt();
    // One attempted change; the function returns true if it went through. The calls report failure
    // in their own ways, a null pointer, false or -1, and the lambdas bring these to one bool.
    struct Change {
        const char* what;
        std::function<bool()> changed;
    };
    const Change changes[] = {
        {"a payment added",
         [&] {
             return invoice->AddItem(InvoiceLineCode::kPayment, -10, QStringLiteral("-10.00"), QDate::currentDate(),
                                     QStringLiteral("late")) != nullptr;
         }},
        {"a payment taken off", [&] { return invoice->RemovePayment(paymentID); }},
        {"the invoice saved", [&] { return InvoiceStore(*invoice).SaveInvoice(); }},
        {"its entries restored", [&] { return invoice->RestoreInvoicedEntries(); }},
        {"a new invoice made",
         [&] {
             Invoice made(0);
             return made.MakeInvoice({12}, nullptr, 40000, kViewedNumber + 1, false, QString(), false) != -1;
         }},
        {"the invoice hidden in the list",
         [&] { return list.setData(list.index(0, InvoiceList::kCheckColumn), Qt::Checked, Qt::CheckStateRole); }},
        {"its description edited",
         [&] { return list.setData(list.index(0, InvoiceList::kDescriptionColumn), QStringLiteral("x"), Qt::EditRole); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const qsizetype told = prompter->Messages().size();
        EXPECT_FALSE(c.changed());
        // One message per attempt: none would leave the user unaware, and two would mean that a
        // refusal was told at more than one level.
        ASSERT_EQ(prompter->Messages().size(), told + 1) << prompter->Messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(prompter->Messages().back(), refusal);
    }
    modReport::RemoveReportDictEntry(invoice->ReportID);
    // Closed before the comparison, so that anything the connection still held would have reached
    // the file.
    DBOps::CloseInvoiceBase();

    EXPECT_EQ(TempFolders::ReadAll(file), bytes);
    // SQLite keeps its rollback journal beside the database under this suffix; one left here would
    // point to a write that was begun.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    // Three charges and one payment. The late payment would have made five lines, and the one
    // taken off would have left three.
    EXPECT_EQ(storedValue(file, "SELECT COUNT(*) FROM InvoiceDataTable"), QStringLiteral("4"));
    EXPECT_EQ(storedValue(file, "SELECT in_Balance FROM InvoiceTable"), QStringLiteral("125.0"));
    // An unset flag and a stored 0 both read as "0" here, and either means the invoice was not
    // hidden.
    EXPECT_EQ(storedValue(file, "SELECT COALESCE(in_Hide, 0) FROM InvoiceTable"), QStringLiteral("0"));
}
