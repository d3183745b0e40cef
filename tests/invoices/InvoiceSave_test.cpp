/*
 * Saves hand-built invoices through InvoiceStore and reads both files back with SQL, the data file
 * through db and the invoice file through inv, to show that they change together or not at all.
 * The fixture's constructor seeds a client, two projects, five entries and a payment line; Fill
 * then builds an invoice over them in memory, billing entries 0 to 3 and leaving 4 out. A refused
 * save is judged by what the prompter recorded, by the invoice staying dirty and, in several
 * tests, by FilesHash being the same before and after. The expected counts and amounts rest on the
 * constructor and Fill together, so a change to one of them has to be carried into the checks.
 */
#include "InvoiceFiles.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "core/WriteFailure.h"
#include "data/CurrencyFormat.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRow.h"
#include "reports/engine/ReportSubTotals.h"

#include "data/FixtureDatabase.h"
#include "data/NoticeRecorder.h"
#include "support/SmallDisk.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The job-sheet check spells this number out as "Invoice 501", so the two change together.
constexpr int kSaveNumber = 501;
// A day number, in the form Utilities::DateFromInteger turns into the ISO date expected on the
// closing line.
constexpr int kDay = 40100;
// Negative, so that the payment falls under ind_JobID < 0 in RowCounts and is not counted among
// the project lines. The row seeded in the constructor and the payment group in Fill share it.
constexpr int kPaymentJob = -3;
const QString kOddText = QStringLiteral("O'Brien\tsaid \"hi\"\r\nsecond line");

class SavingInvoice : public Invoice {
public:
    SavingInvoice() : Invoice(1) {}
    // Sets the inherited flag directly. A save that succeeds clears it and one that fails leaves
    // it set, so Dirty() afterwards tells the two apart.
    void MarkDirty() { m_isDirty = true; }
};

// The id column is in lower case here while Line sets "ID"; ind_EntryID must still receive the
// entry's id.
const QStringList kKeys{QStringLiteral("Date"),       QStringLiteral("Type"), QStringLiteral("Note"),
                        QStringLiteral("Hours"),      QStringLiteral("EntryTotal"), QStringLiteral("id"),
                        QStringLiteral("ExportID"),   QStringLiteral("ATR"), QStringLiteral("Timekeeper")};

// Builds one listed row as display texts, which the save must keep as they stand: "$100.00" goes
// into ind_Total with its currency sign. Hours and timekeeper are the same in each row, and the
// first test checks for exactly these texts.
ReportRow Line(int id, const QString& note, const QString& total, const QString& atr = QStringLiteral("0"))
{
    ReportRow row(kKeys);
    row.Set(QStringLiteral("Date"), QStringLiteral("1/15/2010"));
    // Given a value so that the NULL later expected in ind_TypeCode shows the type being left out,
    // not merely missing from the row.
    row.Set(QStringLiteral("Type"), QStringLiteral("0"));
    row.Set(QStringLiteral("Note"), note);
    row.Set(QStringLiteral("Hours"), QStringLiteral("1.50"));
    row.Set(QStringLiteral("EntryTotal"), total);
    row.Set(QStringLiteral("ID"), QString::number(id));
    row.Set(QStringLiteral("ExportID"), QStringLiteral("x-%1").arg(id));
    row.Set(QStringLiteral("ATR"), atr);
    row.Set(QStringLiteral("Timekeeper"), QStringLiteral("Ann"));
    return row;
}

} // namespace

class InvoiceSaveTest : public InvoiceFiles {
protected:
    InvoiceSaveTest()
    {
        // Both texts return in the closing line of a balance-forward save: the second as its
        // category, the first in its note ahead of the new invoice's number, as in "Invoice #
        // 601".
        Prefs::StringPrefs(24) = QStringLiteral("Invoice #");
        Prefs::StringPrefs(78) = QStringLiteral("Previous balance");
        client = AddClient(QStringLiteral("Acme"));
        AddProject(11, client, QStringLiteral("J-11"), QStringLiteral("Audit"));
        AddProject(12, client, QStringLiteral("J-12"), QStringLiteral("Tax"));
        // Entries 0 and 1 go to project 11 with charges of 10 and 20, entries 2 to 4 to project 12
        // with 30, 40 and 50. These differ from the amounts Fill puts on the rows, so a saved line
        // that took its total from the entry would be noticed.
        for (int i = 0; i < 5; ++i)
            entries << AddEntry({.jobID = i < 2 ? 11 : 12, .charges = 10.0 * (i + 1)});
        // A payment added to the open invoice before the save.
        InvExec(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_JobID, ind_InvoiceNum, ind_GridNum, "
                               "ind_Total, ind_TypeCode) VALUES (-3, ?, ?, 3, '-20.00', 47)"),
                {kPaymentJob, kSaveNumber});
    }

    // The invoice of the two projects (entries 0 to 3) and the payment.
    void Fill(SavingInvoice& invoice, int number = kSaveNumber) const
    {
        invoice.InvoiceNum = number;
        invoice.InvoiceDateNum = kDay;
        invoice.ClientID = client;
        // The apostrophe would end a quoted SQL literal early, and the tab and line break would
        // split a delimited text. The description, a project name and a note carry it and must
        // come back unchanged.
        invoice.SetDescription(kOddText);
        // The charges of 225.50 less the seeded payment of 20.00.
        invoice.Balance(205.5);
        invoice.TotalLabel = QStringLiteral("Total due");
        // Negative, and written with that sign to de_Charges of the project's job-sheet entry. The
        // first is 100.00 + 50.00 from the rows below, the second 50.00 + 25.50.
        invoice.SetInvoiceTotal(11, -150);
        invoice.SetInvoiceTotal(12, -75.5);
        invoice.ReportTotals->AddTotal(225.5, ReportSubTotals::kTotalID);
        // Four listed lines of 1.50 hours.
        invoice.ReportTotals->AddTotal(6, ReportSubTotals::kHoursID);

        auto audit = std::make_shared<ReportData>(&invoice);
        audit->JobID = 11;
        audit->gridNum = 1;
        audit->client = QStringLiteral("Acme");
        audit->project = kOddText;
        // The first row carries the ATR mark and the second does not, so a save that wrote one
        // value for the whole group would fail the line check.
        audit->DataArr() << Line(entries[0], kOddText, QStringLiteral("$100.00"), QStringLiteral("1"))
                         << Line(entries[1], QStringLiteral("plain"), QStringLiteral("$50.00"));
        auto auditTotals = std::make_shared<ReportSubTotals>();
        auditTotals->AddTotal(150, ReportSubTotals::kTotalID);
        audit->Subtotals(auditTotals);

        auto tax = std::make_shared<ReportData>(&invoice);
        tax->JobID = 12;
        tax->gridNum = 2;
        // A row without the ATR key at all, which has to be saved as 0 and not refused or skipped.
        ReportRow noATR = Line(entries[3], QStringLiteral("no retainer mark"), QStringLiteral("$25.50"));
        noATR.Remove(QStringLiteral("ATR"));
        tax->DataArr() << Line(entries[2], QStringLiteral("third"), QStringLiteral("$50.00")) << noATR;
        tax->Subtotals(std::make_shared<ReportSubTotals>());
        tax->Subtotals()->AddTotal(75.5, ReportSubTotals::kTotalID);
        tax->SecondarySubtotals = std::make_shared<ReportSubTotals>();

        // This group has no rows. The payment's line is already in the invoice file from the
        // constructor, so the single added line counted after a save is that one: neither deleted
        // nor written twice.
        auto payment = std::make_shared<ReportData>(&invoice);
        payment->JobID = kPaymentJob;
        payment->gridNum = 3;
        invoice.SetReportData({audit, tax, payment});
        invoice.MarkDirty();
    }

    // Rows a save writes, table by table.
    [[nodiscard]] std::vector<int> RowCounts() const
    {
        // The position in the list is the only label a count has, so the expected lists must
        // follow this order. Job sheets carry the invoice number too, which is why the stamp count
        // leaves type 3 out. Apart from the stamps nothing is filtered by invoice, so the figures
        // suit a file that holds a single invoice.
        return {InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTable")).toInt(),
                InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceProjectTable")).toInt(),
                InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_JobID >= 0")).toInt(),
                InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_JobID < 0")).toInt(),
                InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTotalsTable")).toInt(),
                Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Type = 3")),
                Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type <> 3"),
                      {kSaveNumber}),
                Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceFileIDTable")),
                Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceIDMasterTable"))};
    }

    // Messages pile up over the whole test, so a test that provokes several compares the size
    // before and after or looks at the last one.
    [[nodiscard]] QStringList Told() { return prompter->Messages(); }

    int client = 0;
    // Ids in the order added; the tests address entries by their index here.
    QList<int> entries;
};

// Follows one invoice through a first save, a repeated save and a rival under the same number,
// checking the written rows column by column after the first.
TEST_F(InvoiceSaveTest, SavesEveryRowOnceAndAgainWithoutDuplicates)
{
    int saved = 0;
    // The hook belongs to the class and outlives this test, while the lambda refers to a local
    // count; that is why the last statement of the test clears it.
    Invoice::SavedHook = [&] { ++saved; };
    SavingInvoice invoice;
    Fill(invoice);
    ASSERT_TRUE(InvoiceStore(invoice).SaveInvoice()) << Told().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(invoice.Dirty());
    EXPECT_EQ(saved, 1);
    // Invoice, projects, lines, added lines, totals, job sheets, stamps, file, link.
    const std::vector<int> expected{1, 2, 4, 1, 3, 2, 4, 1, 1};
    // The fifth entry adds to none of these: four lines and four stamps for five entries.
    EXPECT_EQ(RowCounts(), expected);

    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Version FROM InvoiceTable")).toInt(),
              InvoiceRowVersion::kChargesBeforePayments);
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Description FROM InvoiceTable")).toString(), kOddText);
    // The charges before the payment, not the balance of 205.50.
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_TotalCharges FROM InvoiceTable")).toDouble(), 225.5);
    EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Client FROM InvoiceTable")).toInt(), client);
    EXPECT_EQ(InvValue(QStringLiteral("SELECT inp_Project FROM InvoiceProjectTable WHERE inp_JobID = 11")).toString(),
              kOddText);

    // Lines as the invoice shows them; Type and ExportID are not kept.
    auto lines = inv->DBSelect(QStringLiteral("SELECT ind_EntryID, ind_JobID, ind_GridNum, ind_ATR, ind_Note, "
                                              "ind_Total, ind_Timekeeper, ind_Hours, ind_TypeCode FROM "
                                              "InvoiceDataTable WHERE ind_JobID >= 0 ORDER BY ind_ID"));
    ASSERT_TRUE(lines);
    struct Expected {
        int entry, job, grid, atr;
        QString note, total;
    };
    // Read by ind_ID, so this also fixes the order of writing: group after group, and within a
    // group the rows as listed.
    const Expected rows[] = {{entries[0], 11, 1, 1, kOddText, QStringLiteral("$100.00")},
                             {entries[1], 11, 1, 0, QStringLiteral("plain"), QStringLiteral("$50.00")},
                             {entries[2], 12, 2, 0, QStringLiteral("third"), QStringLiteral("$50.00")},
                             {entries[3], 12, 2, 0, QStringLiteral("no retainer mark"), QStringLiteral("$25.50")}};
    for (const Expected& row : rows) {
        ASSERT_FALSE(lines->AtEnd());
        EXPECT_EQ(lines->Int(0), row.entry);
        EXPECT_EQ(lines->Int(1), row.job);
        EXPECT_EQ(lines->Int(2), row.grid);
        EXPECT_EQ(lines->Int(3), row.atr);
        EXPECT_EQ(lines->IdxField(4).toString(), row.note);
        EXPECT_EQ(lines->IdxField(5).toString(), row.total);
        EXPECT_EQ(lines->IdxField(6).toString(), QStringLiteral("Ann"));
        EXPECT_EQ(lines->IdxField(7).toString(), QStringLiteral("1.50"));
        EXPECT_TRUE(lines->IdxField(8).isNull());
        lines->MoveNext();
    }

    // Stamps on exactly the listed entries.
    for (int i = 0; i < 5; ++i) {
        // Entry 4 belongs to project 12, which is billed, and still stays at 0: a stamp follows
        // the listed entry, not its project.
        EXPECT_EQ(Value(QStringLiteral("SELECT de_InvoiceNumber FROM DataEntryTable WHERE de_ID = ?"), {entries[i]})
                      .toInt(),
                  i < 4 ? kSaveNumber : 0)
            << i;
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT de_InvoiceDate FROM DataEntryTable WHERE de_ID = ?"), {entries[0]}).toInt(),
              kDay);

    // One job-sheet entry per project, with the invoice's amount for it.
    auto sheets = db->DBSelect(QStringLiteral("SELECT de_JobID, de_Charges, de_Note, de_Category, de_InvoiceNumber "
                                              "FROM DataEntryTable WHERE de_Type = 3 ORDER BY de_JobID"));
    ASSERT_TRUE(sheets);
    for (const auto& [job, net] : {std::pair{11, -150.0}, std::pair{12, -75.5}}) {
        ASSERT_FALSE(sheets->AtEnd());
        EXPECT_EQ(sheets->Int(0), job);
        EXPECT_EQ(sheets->Double(1), net);
        EXPECT_EQ(sheets->IdxField(2).toString(), QStringLiteral("Invoice 501"));
        EXPECT_EQ(sheets->Int(3), -11);
        EXPECT_EQ(sheets->Int(4), kSaveNumber);
        sheets->MoveNext();
    }

    // The link names the invoice file relative to the data file.
    EXPECT_EQ(Value(QStringLiteral("SELECT infi_FileInfo FROM InvoiceFileIDTable")).toString(),
              QString::fromLatin1(QByteArray("Invoices.qmmi").toBase64()));
    EXPECT_EQ(Value(QStringLiteral("SELECT inid_InvoiceID FROM InvoiceIDMasterTable")).toInt(), kSaveNumber);
    EXPECT_TRUE(Told().isEmpty());

    // Saving the same invoice again replaces its rows.
    invoice.MarkDirty();
    // The number is taken by now, but by this very invoice, and its entries already bear its
    // stamp. Neither may count as a conflict for the object that saved them.
    ASSERT_TRUE(InvoiceStore(invoice).SaveInvoice()) << Told().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(RowCounts(), expected);
    EXPECT_FALSE(invoice.Dirty());

    // Another invoice under the taken number is refused and writes nothing.
    SavingInvoice other;
    Fill(other);
    // Taken after Fill, which works in memory only, so nothing but the save lies between the two
    // hashes.
    const QByteArray before = FilesHash();
    EXPECT_FALSE(InvoiceStore(other).SaveInvoice());
    EXPECT_TRUE(other.Dirty());
    EXPECT_EQ(FilesHash(), before);
    ASSERT_EQ(Told().size(), 1);
    EXPECT_TRUE(Told().first().contains(QStringLiteral("already used")));
    // Two saves succeeded and the refused one did not run the hook.
    EXPECT_EQ(saved, 2);
    Invoice::SavedHook = nullptr;
}

// Makes one table after another refuse its statement, by a trigger, and expects the same outcome
// wherever the save is stopped: both files unchanged, one message, the invoice still dirty.
TEST_F(InvoiceSaveTest, AFailingStatementLeavesBothFilesAsTheyWere)
{
    // Told with both files (the one change wrote both) and the statement's
    // own cause.
    const QString failed = WriteFailure::Text({{QStringLiteral("data file"), db->FilePath()},
                                               {QStringLiteral("invoice file"), inv->FilePath()}},
                                              QStringLiteral("forced"), QStringLiteral("Nothing of the invoice was saved."));
    // Both names stand for the same text, so the table below expects one message whichever
    // statement fails.
    const QString& listing = failed;
    const QString& problem = failed;
    struct Case {
        bool invoiceFile;
        const char* event;
        const char* table;
        QString told;
    };
    // DataEntryTable appears twice because the save touches it in two ways: an update stamps the
    // billed entries and an insert adds the job sheets.
    const Case cases[] = {
        {true, "INSERT", "InvoiceTable", listing},         {true, "INSERT", "InvoiceProjectTable", problem},
        {true, "INSERT", "InvoiceDataTable", problem},     {true, "INSERT", "InvoiceTotalsTable", problem},
        {false, "INSERT", "InvoiceFileIDTable", problem},  {false, "INSERT", "InvoiceIDMasterTable", problem},
        {false, "UPDATE", "DataEntryTable", problem},      {false, "INSERT", "DataEntryTable", problem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.table);
        OBDataBase* file = c.invoiceFile ? inv : db;
        // RAISE(ABORT) fails the statement with the text "forced", which is the cause the expected
        // message quotes. Table and event names cannot be bound as SQL parameters, so they are put
        // into the text.
        ASSERT_TRUE(file->Execute(QStringLiteral("CREATE TRIGGER forced BEFORE %1 ON %2 BEGIN "
                                                 "SELECT RAISE(ABORT, 'forced'); END")
                                      .arg(QLatin1StringView(c.event), QLatin1StringView(c.table))));
        // Creating the trigger changes the file itself, so the hash has to be taken after it.
        const QByteArray before = FilesHash();
        const int told = static_cast<int>(Told().size());
        SavingInvoice invoice;
        Fill(invoice);
        EXPECT_FALSE(InvoiceStore(invoice).SaveInvoice());
        EXPECT_TRUE(invoice.Dirty());
        EXPECT_EQ(FilesHash(), before);
        ASSERT_EQ(Told().size(), told + 1);
        EXPECT_EQ(Told().last(), c.told);
        // Must go before the next round, or the old trigger could stop the save in place of the
        // one under test.
        ASSERT_TRUE(file->Execute(QStringLiteral("DROP TRIGGER forced")));
    }
    // A save that failed is repeated whole once nothing stands in the way.
    SavingInvoice invoice;
    Fill(invoice);
    // The totals are refused first and then accepted for the same object, so a failed attempt must
    // leave nothing in the invoice that hinders the next one.
    InvExec(QStringLiteral("CREATE TRIGGER forced BEFORE INSERT ON InvoiceTotalsTable BEGIN "
                           "SELECT RAISE(ABORT, 'forced'); END"));
    EXPECT_FALSE(InvoiceStore(invoice).SaveInvoice());
    InvExec(QStringLiteral("DROP TRIGGER forced"));
    EXPECT_TRUE(InvoiceStore(invoice).SaveInvoice());
    EXPECT_FALSE(invoice.Dirty());
    EXPECT_EQ(RowCounts(), (std::vector<int>{1, 2, 4, 1, 3, 2, 4, 1, 1}));
}

// A summarized invoice has rows that stand for no single entry, so its stamps come from
// SummaryEntryIDs. The second half lists entries that cannot be stamped and expects the whole save
// to fail.
TEST_F(InvoiceSaveTest, SummaryStampsItsListedEntriesAndABilledEntryFailsTheSave)
{
    SavingInvoice summary;
    Fill(summary);
    summary.Summarize = true;
    // Entry 2 is listed twice on purpose. A save that held three listed ids against two stamped
    // rows would wrongly take one for billed elsewhere.
    summary.SummaryEntryIDs = {entries[0], entries[2], entries[2]};
    // With the row ids at 0, stamps on entries 0 and 2 can only have come from the list above. The
    // groups are held by shared pointers, so the change reaches the invoice's own rows.
    for (const auto& group : summary.GetInvoiceData())
        for (ReportRow& row : group->DataArr())
            row.Set(QStringLiteral("ID"), QStringLiteral("0"));
    ASSERT_TRUE(InvoiceStore(summary).SaveInvoice());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Value(QStringLiteral("SELECT de_InvoiceNumber FROM DataEntryTable WHERE de_ID = ?"), {entries[i]})
                      .toInt(),
                  (i == 0 || i == 2) ? kSaveNumber : 0)
            << i;
    }

    // Entry 1 is billed on another invoice meanwhile; entry 4 is gone.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = 77 WHERE de_ID = ?"), {entries[1]});
    // The second id lies 100 past the last entry added and matches no row. A missing entry and one
    // billed elsewhere get the same message.
    for (const QList<int>& listed : {QList<int>{entries[1]}, QList<int>{entries[4] + 100}}) {
        SavingInvoice second;
        // A number of its own, since 501 is taken and would be refused for that reason before the
        // entries mattered.
        Fill(second, kSaveNumber + 1);
        second.Summarize = true;
        second.SummaryEntryIDs = listed;
        const QByteArray before = FilesHash();
        EXPECT_FALSE(InvoiceStore(second).SaveInvoice());
        EXPECT_TRUE(second.Dirty());
        EXPECT_EQ(FilesHash(), before);
        EXPECT_TRUE(Told().last().contains(QStringLiteral("billed on another invoice")));
    }
}

// A save that carries a balance forward also writes to the earlier invoice: a line of the negative
// amount that closes it, and zero in its balance and charges.
TEST_F(InvoiceSaveTest, BalanceForwardClosesTheEarlierInvoiceOnce)
{
    struct Case {
        int earlier;
        QList<int> grids; // the earlier invoice's lines
        int closingGrid;
    };
    // The closing line takes the grid number one below the lowest negative one in use, or -1 when
    // there is none. Grids 1 and 2 give -1, grids -2 and 1 give -3, and an invoice without lines
    // gives -1.
    const Case cases[] = {{400, {1, 2}, -1}, {401, {-2, 1}, -3}, {402, {}, -1}};
    int number = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        InvExec(QStringLiteral("INSERT INTO InvoiceTable (in_Number, in_Date, in_Client, in_Balance, in_TotalCharges, "
                               "in_HeaderHeight, in_FooterHeight, in_FieldInfo, in_ColumnInfo) "
                               "VALUES (?, 39000, ?, 250, 250, 0, 0, '', '')"),
                {c.earlier, client});
        for (const int grid : c.grids)
            InvExec(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_JobID, ind_InvoiceNum, "
                                   "ind_GridNum) VALUES (1, 11, ?, ?)"),
                    {c.earlier, grid});
        // No groups are set, so what the save adds to the earlier invoice comes from the three
        // balance fields alone.
        SavingInvoice invoice;
        invoice.InvoiceNum = ++number;
        invoice.InvoiceDateNum = kDay;
        invoice.IsBalanceForwardInvoice = true;
        invoice.BalanceForward = 250;
        invoice.BalanceFromInvoiceNum = c.earlier;
        // The second save must find the closing line already there; another would take the 250 off
        // twice.
        for (int save = 0; save < 2; ++save) {
            invoice.MarkDirty();
            ASSERT_TRUE(InvoiceStore(invoice).SaveInvoice()) << Told().join(QLatin1Char('|')).toStdString();
        }
        auto closing = inv->DBSelect(QStringLiteral("SELECT ind_GridNum, ind_EntryID, ind_JobID, ind_Date, "
                                                    "ind_Category, ind_Note, ind_Total FROM InvoiceDataTable "
                                                    "WHERE ind_InvoiceNum = ? AND ind_EntryID = -1"),
                                     {c.earlier});
        ASSERT_TRUE(closing && !closing->AtEnd());
        EXPECT_EQ(closing->Int(0), c.closingGrid);
        EXPECT_EQ(closing->Int(2), -1);
        // The date and the amount in the file's own forms.
        EXPECT_EQ(closing->IdxField(3).toString(), Utilities::DateFromInteger(kDay).toString(Qt::ISODate));
        EXPECT_EQ(closing->IdxField(4).toString(), QStringLiteral("Previous balance"));
        EXPECT_EQ(closing->IdxField(5).toString(), QStringLiteral("Invoice # %1").arg(number));
        EXPECT_EQ(closing->IdxField(6).toString(), QStringLiteral("-250.00"));
        closing->MoveNext();
        EXPECT_TRUE(closing->AtEnd()) << "one closing line after two saves";
        // Both columns started at 250, so clearing just one of them would leave 250 here.
        EXPECT_EQ(InvValue(QStringLiteral("SELECT in_Balance + in_TotalCharges FROM InvoiceTable WHERE in_Number = ?"),
                           {c.earlier})
                      .toDouble(),
                  0.0);
    }

    // A closing line the file refuses fails the whole save.
    InvExec(QStringLiteral("CREATE TRIGGER forced BEFORE UPDATE ON InvoiceTable BEGIN "
                           "SELECT RAISE(ABORT, 'forced'); END"));
    // IsBalanceForwardInvoice is not set here; the amount and the earlier number alone are enough
    // to lead the save to invoice 400, where the trigger stops it.
    SavingInvoice invoice;
    invoice.InvoiceNum = 700;
    invoice.InvoiceDateNum = kDay;
    invoice.BalanceForward = 10;
    invoice.BalanceFromInvoiceNum = 400;
    invoice.MarkDirty();
    const QByteArray before = FilesHash();
    EXPECT_FALSE(InvoiceStore(invoice).SaveInvoice());
    EXPECT_EQ(FilesHash(), before);
    EXPECT_EQ(Told().last(),
              WriteFailure::Text({{QStringLiteral("data file"), db->FilePath()},
                                  {QStringLiteral("invoice file"), inv->FilePath()}},
                                 QStringLiteral("forced"),
                                 QStringLiteral("The balance on invoice 400 could not be updated, so nothing of the "
                                                "invoice was saved.")));
}

TEST_F(InvoiceSaveTest, WithoutAnInvoiceFileNothingIsWritten)
{
    // From here on the checks read the data file alone, since the invoice file is closed.
    DBOps::CloseInvoiceBase();
    SavingInvoice invoice;
    Fill(invoice);
    EXPECT_FALSE(InvoiceStore(invoice).SaveInvoice());
    EXPECT_TRUE(invoice.Dirty());
    // Compared as a whole list, so a second message about the same failure would be caught too.
    EXPECT_EQ(Told(), QStringList{QStringLiteral("The invoice database file is not available.")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber <> 0")), 0);
}

// Checks which optional page settings reach the invoice row and which are stored as NULL.
TEST_F(InvoiceSaveTest, FileReferencesAreKeptOnlyForALogoAndAnExistingBackground)
{
    const QString picture = folders.DataFile(QStringLiteral("logo.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Not a real picture: the file has to exist, and the save is not expected to decode it.
    file.write("png");
    file.close();
    // The path is kept as Base64 of its UTF-8 bytes.
    const QString reference = QString::fromLatin1(picture.toUtf8().toBase64());
    struct Case {
        QString logo, background;
        QVariant logoSaved, backgroundSaved, scale;
    };
    // In the second case the logo is NULL because none is named, the background because its file
    // does not exist. The scale is NULL as well although LogoScale is 50 in both cases, since a
    // scale without a logo means nothing.
    const Case cases[] = {
        {picture, picture, reference, reference, 50.0},
        {QString(), folders.DataFile(QStringLiteral("gone.png")), QVariant(), QVariant(), QVariant()},
    };
    int number = 800;
    for (const Case& c : cases) {
        SavingInvoice invoice;
        invoice.InvoiceNum = ++number;
        invoice.Page.LogoFile = c.logo;
        invoice.Page.LogoScale = 50;
        invoice.Page.BackgroundFile = c.background;
        // Contains a tab, and is read back below by undoing the Base64 it is stored in.
        invoice.Page.PageSetupString = QStringLiteral("paper=A4\torientation=1");
        invoice.DescriptionsSetting = 1;
        Prefs::StringPrefs(Prefs::kDescriptionTerm) = QStringLiteral("Description");
        ASSERT_TRUE(InvoiceStore(invoice).SaveInvoice());
        auto row = inv->DBSelect(QStringLiteral("SELECT in_LogoFile, in_BackgroundFile, in_LogoScale, in_PageSetup, "
                                                "in_ProjDescriptions FROM InvoiceTable WHERE in_Number = ?"),
                                 {number});
        ASSERT_TRUE(row && !row->AtEnd());
        EXPECT_EQ(row->IdxField(0), c.logoSaved) << number;
        EXPECT_EQ(row->IdxField(1), c.backgroundSaved) << number;
        EXPECT_EQ(row->IdxField(2), c.scale) << number;
        EXPECT_EQ(QByteArray::fromBase64(row->IdxField(3).toString().toLatin1()), "paper=A4\torientation=1");
        EXPECT_EQ(row->IdxField(4).toString(), QStringLiteral("Description"));
    }
}

// An invoice number and a file id are both plain integers; this test makes them collide to show
// that the link uses the right one.
TEST_F(InvoiceSaveTest, TheLinkFindsTheFileWhenAnotherFileHoldsTheNumberAsItsId)
{
    // The older file gets 501 as its id, the very number of the invoice about to be saved. A link
    // that used the invoice number as file id would point to this row.
    Exec(QStringLiteral("INSERT INTO InvoiceFileIDTable (infi_ID, infi_FileName, infi_FileInfo) "
                        "VALUES (?, 'Older.qmmi', 'T2xkZXIucW1taQ==')"),
         {kSaveNumber});
    SavingInvoice invoice;
    Fill(invoice);
    ASSERT_TRUE(InvoiceStore(invoice).SaveInvoice()) << Told().join(QLatin1Char('|')).toStdString();
    const QString reference = QString::fromLatin1(QByteArray("Invoices.qmmi").toBase64());
    const int fileID =
        Value(QStringLiteral("SELECT infi_ID FROM InvoiceFileIDTable WHERE infi_FileInfo = ?"), {reference}).toInt();
    // SQLite gives a new row the id after the largest in the table, so 501 is followed by 502.
    EXPECT_EQ(fileID, kSaveNumber + 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT inid_FileID FROM InvoiceIDMasterTable WHERE inid_InvoiceID = ?"), {kSaveNumber})
                  .toInt(),
              fileID);
}

TEST_F(InvoiceSaveTest, AGroupWithoutBodyFieldHasNoProjectRowAndAMissingGroupFailsTheSave)
{
    SavingInvoice invoice;
    Fill(invoice);
    // The first group is project 11. Without a body field it loses its project row and its job
    // sheet, but its two lines are still saved.
    invoice.GetInvoiceData().first()->SuppressBodyField = true;
    ASSERT_TRUE(InvoiceStore(invoice).SaveInvoice());
    EXPECT_EQ(InvValue(QStringLiteral("SELECT group_concat(inp_JobID) FROM InvoiceProjectTable")).toString(),
              QStringLiteral("12"));
    EXPECT_EQ(InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_JobID = 11")).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(de_JobID) FROM DataEntryTable WHERE de_Type = 3")).toString(),
              QStringLiteral("12"));

    SavingInvoice broken;
    Fill(broken, kSaveNumber + 1);
    ReportGroups groups = broken.GetInvoiceData();
    // The missing group comes last, behind three sound ones, so whatever was written for those has
    // to be undone as well.
    groups.append(nullptr);
    broken.SetReportData(groups);
    const QByteArray before = FilesHash();
    EXPECT_FALSE(InvoiceStore(broken).SaveInvoice());
    EXPECT_TRUE(broken.Dirty());
    EXPECT_EQ(FilesHash(), before);
    // The cause is empty because no SQL statement failed.
    EXPECT_EQ(Told().last(), WriteFailure::Text({{QStringLiteral("data file"), db->FilePath()},
                                                 {QStringLiteral("invoice file"), inv->FilePath()}},
                                                {}, QStringLiteral("Nothing of the invoice was saved.")));
}

// Damage the save meets in the invoice file is told of the invoice file;
// the sound data file is never named.
TEST_F(InvoiceSaveTest, DamageInTheInvoiceFileNamesTheInvoiceFile)
{
    const int page = InvValue(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'InvoiceTable'")).toInt();
    const int size = InvValue(QStringLiteral("PRAGMA page_size")).toInt();
    // Page 1 holds the file header and the schema. Overwriting it would spoil the file as a whole
    // instead of one table.
    ASSERT_GT(page, 1);
    {
        // Closed at the end of this block, which flushes the bytes to the file before the save
        // reads it.
        QFile raw(invoicePath);
        ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
        // SQLite counts pages from 1, so page 4 of 4096 bytes would begin at 3 * 4096 = 12288.
        ASSERT_TRUE(raw.seek(qint64(page - 1) * size));
        ASSERT_EQ(raw.write(QByteArray(size, '\x5a')), size);
    }
    // Has to exist before the save, so that it is there when the damage is reported.
    NoticeRecorder notices;
    SavingInvoice invoice;
    Fill(invoice);
    EXPECT_FALSE(InvoiceStore(invoice).SaveInvoice());
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(notices.damaged.isEmpty());
    for (const QString& file : notices.damaged)
        EXPECT_EQ(QFileInfo(file).canonicalFilePath(), QFileInfo(invoicePath).canonicalFilePath())
            << file.toStdString();
    // The data file is as sound as it was.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ?"), {kSaveNumber}), 0);
}

// Both files on a disk that fills up: the save names both, says the disk is
// full and that nothing was saved, and both files read back as they were.
TEST_F(InvoiceSaveTest, ASaveOntoAFullDiskNamesBothFilesAndKeepsThemAsTheyWere)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    // Where such a disk cannot be set up, the test is skipped with the reason and does not count
    // as failed.
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    // The two files move onto the small disk and open there.
    const QString dataFile = disk.Path() + QStringLiteral("/Quillmark Manager Data.qm7m");
    const QString invoiceFile = disk.Path() + QStringLiteral("/Invoices.qmmi");
    const QString oldData = DBOps::gDataFile();
    // Both connections are closed before the copy, so the files are complete on disk and nothing
    // writes to them meanwhile.
    DBOps::CloseInvoiceBase();
    DBOps::SetDataDB(nullptr);
    ASSERT_TRUE(QFile::copy(oldData, dataFile));
    ASSERT_TRUE(QFile::copy(invoicePath, invoiceFile));
    ASSERT_TRUE(DBOps::OpenDataFile(dataFile));
    // The fixture's pointers still mean the old connections. They are replaced here, as is
    // invoicePath below, so that RowCounts reads the files on the small disk.
    db = DBOps::DataDB();
    ASSERT_TRUE(DBOps::OpenInvoiceFile(invoiceFile));
    inv = DBOps::InvoiceDB();
    invoicePath = invoiceFile;
    // Not all zero: the seeded payment line came along with the copy.
    const std::vector<int> before = RowCounts();

    ASSERT_TRUE(disk.Fill());
    const int told = static_cast<int>(Told().size());
    SavingInvoice invoice;
    Fill(invoice);
    EXPECT_FALSE(InvoiceStore(invoice).SaveInvoice());
    EXPECT_TRUE(invoice.Dirty());
    ASSERT_EQ(Told().size(), told + 1);
    EXPECT_EQ(Told().last(),
              WriteFailure::Text({{QStringLiteral("data file"), dataFile}, {QStringLiteral("invoice file"), invoiceFile}},
                                 WriteFailure::DiskFull(), QStringLiteral("Nothing of the invoice was saved.")));
    EXPECT_TRUE(Told().last().contains(QStringLiteral("the disk is full")));
    // Read back through connections of their own: nothing of the invoice.
    EXPECT_EQ(FixtureDatabase::Value(invoiceFile, QStringLiteral("SELECT COUNT(*) FROM InvoiceTable")).toInt(), 0);
    EXPECT_EQ(FixtureDatabase::Value(dataFile, QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE "
                                                              "de_InvoiceNumber = %1")
                                                   .arg(kSaveNumber))
                  .toInt(),
              0);
    EXPECT_EQ(RowCounts(), before);

    // With room again, the same save lands whole.
    disk.Free();
    // The same object is used again without being refilled, so the failed attempt may not have
    // altered it.
    EXPECT_TRUE(InvoiceStore(invoice).SaveInvoice());
    EXPECT_EQ(FixtureDatabase::Value(invoiceFile, QStringLiteral("SELECT COUNT(*) FROM InvoiceTable")).toInt(), 1);

    // Restoring its entries on a full disk names both files too, and both
    // keep the invoice.
    const std::vector<int> saved = RowCounts();
    // Restoring has to write as well, so on a full disk it must fail with the invoice and its
    // stamps left in place.
    ASSERT_TRUE(disk.Fill());
    EXPECT_FALSE(invoice.RestoreInvoicedEntries());
    EXPECT_EQ(Told().last(),
              WriteFailure::Text(QStringLiteral("There was a problem restoring the entries of this invoice."),
                                 {{QStringLiteral("data file"), dataFile}, {QStringLiteral("invoice file"), invoiceFile}},
                                 WriteFailure::DiskFull(), QStringLiteral("Nothing was changed.")));
    EXPECT_EQ(FixtureDatabase::Value(invoiceFile, QStringLiteral("SELECT COUNT(*) FROM InvoiceTable")).toInt(), 1);
    EXPECT_EQ(RowCounts(), saved);
    disk.Free();
    // The disk object is destroyed when the test body ends, before the fixture is torn down, so
    // the files on it are closed here first.
    DBOps::CloseInvoiceBase();
    DBOps::SetDataDB(nullptr);
}
