#include "InvoiceFiles.h"

#include "invoices/Invoice.h"
#include "invoices/InvoiceStore.h"

#include "core/PinnedLocale.h"

#include "data/EntryRerate.h"
#include "data/RerateMark.h"
#include "data/Transaction.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kRestored = 501;
constexpr int kOther = 502;
constexpr int kFileID = 501;

class RestoringInvoice : public Invoice {
public:
    explicit RestoringInvoice(int number) : Invoice(1) { InvoiceNum = number; }
};

} // namespace

// Two saved invoices in one invoice file, as saves leave them: each with
// rows in the four invoice tables, billed entries and a job-sheet entry,
// and both linked to the one file record (made by the first save).
class InvoiceRestoreTest : public InvoiceFiles {
protected:
    InvoiceRestoreTest()
    {
        const int client = AddClient(QStringLiteral("Acme"));
        AddProject(11, client, QStringLiteral("J-11"), QStringLiteral("Audit"));
        for (const int number : {kRestored, kOther}) {
            for (int i = 0; i < 2; ++i)
                Bill(AddEntry({.jobID = 11, .charges = 10.0 * (i + 1)}), number);
            Bill(AddEntry({.jobID = 11, .charges = -30, .type = 3}), number);
            InvExec(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, "
                                   "in_HeaderHeight, in_FooterHeight, in_FieldInfo, in_ColumnInfo) "
                                   "VALUES (40100, ?, 1, 30, 144, 72, '', '')"),
                    {number});
            for (const int job : {11, -1})
                InvExec(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_InvoiceNum, ind_JobID, ind_GridNum, "
                                       "ind_Total) VALUES (?2, ?1, ?2, 1, '$10.00')"),
                        {number, job});
            InvExec(QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, int_GridNum, "
                                   "int_BlockNum) VALUES (?, 11, 1, 1)"),
                    {number});
            InvExec(QStringLiteral("INSERT INTO InvoiceProjectTable (inp_InvoiceNum, inp_JobID, inp_GridNum) "
                                   "VALUES (?, 11, 1)"),
                    {number});
            Exec(QStringLiteral("INSERT INTO InvoiceIDMasterTable (inid_FileID, inid_InvoiceID) VALUES (?, ?)"),
                 {kFileID, number});
        }
        // An entry put on a job sheet by hand and never billed.
        unbilledSheetEntry = AddEntry({.jobID = 11, .charges = -5, .type = 3});
        Exec(QStringLiteral("INSERT INTO InvoiceFileIDTable (infi_ID, infi_FileName, infi_FileInfo) "
                            "VALUES (?, 'Invoices.qmmi', 'SW52b2ljZXMucW1taQ==')"),
             {kFileID});
    }

    void Bill(int entry, int number) const
    {
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = ?, de_InvoiceDate = 40100 WHERE de_ID = ?"),
             {number, entry});
    }

    // What the invoice of the number still holds, place by place: its rows
    // in the four invoice tables, its billed entries, its job-sheet entries,
    // its links.
    [[nodiscard]] std::vector<int> Held(int number) const
    {
        return {InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTable WHERE in_Number = ?"), {number}).toInt(),
                InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = ?"), {number})
                    .toInt(),
                InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ?"),
                         {number})
                    .toInt(),
                InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceProjectTable WHERE inp_InvoiceNum = ?"),
                         {number})
                    .toInt(),
                Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type <> 3"),
                      {number}),
                Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = ? AND de_Type = 3"),
                      {number}),
                Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceIDMasterTable WHERE inid_InvoiceID = ?"), {number})};
    }

    [[nodiscard]] int FileRecords() const { return Count(QStringLiteral("SELECT COUNT(*) FROM InvoiceFileIDTable")); }

    int unbilledSheetEntry = 0;
};

TEST_F(InvoiceRestoreTest, EntriesGoBackToUnbilledAndOnlyThatInvoiceLeavesBothFiles)
{
    const std::vector<int> saved{1, 2, 1, 1, 2, 1, 1};
    ASSERT_EQ(Held(kRestored), saved);
    int reloads = 0;
    Invoice::RestoredHook = [&] { ++reloads; };

    RestoringInvoice first(kRestored);
    EXPECT_TRUE(first.RestoreInvoicedEntries());
    EXPECT_EQ(Held(kRestored), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Held(kOther), saved);
    // The restored entries are unbilled, date included; the hand-made
    // job-sheet entry stays.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_InvoiceNumber = 0 AND "
                                   "de_InvoiceDate = 0 AND de_Type <> 3")),
              2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ID = ?"), {unbilledSheetEntry}), 1);
    // The file record stays while the other invoice's link uses it.
    EXPECT_EQ(FileRecords(), 1);

    RestoringInvoice second(kOther);
    EXPECT_TRUE(second.RestoreInvoicedEntries());
    EXPECT_EQ(Held(kOther), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(FileRecords(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")), 5);
    EXPECT_EQ(reloads, 2);
    EXPECT_TRUE(prompter->Messages().isEmpty());
    Invoice::RestoredHook = nullptr;
}

TEST_F(InvoiceRestoreTest, AFailingStatementChangesNeitherFileAndIsTold)
{
    // Only the restored invoice uses the file record, so every statement
    // has rows to change.
    Exec(QStringLiteral("DELETE FROM InvoiceIDMasterTable WHERE inid_InvoiceID = ?"), {kOther});
    struct Case {
        bool invoiceFile;
        const char* event;
        const char* table;
    };
    const Case cases[] = {
        {true, "DELETE", "InvoiceTable"},        {true, "DELETE", "InvoiceDataTable"},
        {true, "DELETE", "InvoiceTotalsTable"},  {true, "DELETE", "InvoiceProjectTable"},
        {false, "DELETE", "DataEntryTable"},     {false, "UPDATE", "DataEntryTable"},
        {false, "DELETE", "InvoiceFileIDTable"}, {false, "DELETE", "InvoiceIDMasterTable"},
    };
    int reloads = 0;
    Invoice::RestoredHook = [&] { ++reloads; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.table);
        OBDataBase* file = c.invoiceFile ? inv : db;
        ASSERT_TRUE(file->Execute(QStringLiteral("CREATE TRIGGER forced BEFORE %1 ON %2 BEGIN "
                                                 "SELECT RAISE(ABORT, 'forced'); END")
                                      .arg(QLatin1StringView(c.event), QLatin1StringView(c.table))));
        const QByteArray before = FilesHash();
        const qsizetype told = prompter->Messages().size();
        RestoringInvoice invoice(kRestored);
        EXPECT_FALSE(invoice.RestoreInvoicedEntries());
        EXPECT_EQ(FilesHash(), before);
        ASSERT_EQ(prompter->Messages().size(), told + 1);
        const QString message = prompter->Messages().last();
        EXPECT_TRUE(message.startsWith(QStringLiteral("There was a problem restoring the entries of this invoice. "
                                                    "The data file \""))
                    && message.contains(QStringLiteral("the invoice file \""))
                    && message.endsWith(QStringLiteral("Nothing was changed.")))
            << message.toStdString();
        ASSERT_TRUE(file->Execute(QStringLiteral("DROP TRIGGER forced")));
    }
    EXPECT_EQ(reloads, 0);
    RestoringInvoice invoice(kRestored);
    EXPECT_TRUE(invoice.RestoreInvoicedEntries());
    EXPECT_EQ(Held(kRestored), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(FileRecords(), 0);
    Invoice::RestoredHook = nullptr;
}

TEST_F(InvoiceRestoreTest, WithoutANumberOrAnInvoiceFileNothingChanges)
{
    const QByteArray before = FilesHash();
    // Number 0 is the mark of unbilled entries: never restored.
    RestoringInvoice unnumbered(0);
    EXPECT_FALSE(unnumbered.RestoreInvoicedEntries());
    EXPECT_EQ(FilesHash(), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ID = ?"), {unbilledSheetEntry}), 1);

    DBOps::CloseInvoiceBase();
    RestoringInvoice invoice(kRestored);
    EXPECT_FALSE(invoice.RestoreInvoicedEntries());
    EXPECT_EQ(FilesHash(), before);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There is a problem accessing a database file.")});
}

// Entries billed again are figured with the current rates at the next start:
// an invoice restored, or deleted with its entries returned, leaves the file
// to be figured whole; one deleted with its entries kept leaves the mark.
TEST_F(InvoiceRestoreTest, EntriesBilledAgainAreFiguredAtTheNextStart)
{
    const struct {
        const char* name;
        std::function<bool(Invoice&)> remove;
        bool figuredWhole;
    } cases[] = {
        {"restored", [](Invoice& invoice) { return invoice.RestoreInvoicedEntries(); }, true},
        {"deleted, entries returned",
         [](Invoice& invoice) { return InvoiceStore(invoice).DeleteSavedInvoice(true); }, true},
        {"deleted, entries kept",
         [](Invoice& invoice) { return InvoiceStore(invoice).DeleteSavedInvoice(false); }, false},
    };
    int number = kRestored;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A third invoice for the last case.
        if (number > kOther) {
            Bill(AddEntry({.jobID = 11, .charges = 10}), number);
            InvExec(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, "
                                   "in_HeaderHeight, in_FooterHeight, in_FieldInfo, in_ColumnInfo) "
                                   "VALUES (40100, ?, 1, 10, 144, 72, '', '')"),
                    {number});
        }
        {
            Transaction change(db);
            ASSERT_TRUE(EntryRerate::RerateWhereChanged(db));
            ASSERT_TRUE(change.Commit());
        }
        bool read = false;
        ASSERT_TRUE(RerateMark::Read(db, read));
        RestoringInvoice invoice(number);
        ASSERT_TRUE(c.remove(invoice));
        EXPECT_EQ(RerateMark::Read(db, read).has_value(), !c.figuredWhole);
        EXPECT_TRUE(read);
        number = number == kRestored ? kOther : number + 1;
    }
    Invoice::RestoredHook = nullptr;
}

// The line that closed the balance an invoice carried forward holds that
// balance as the file keeps it (the fixed form, or the locale text of an
// older file): restoring the carrying invoice gives the earlier one the
// amount itself back, whatever the locale the restore runs in.
TEST_F(InvoiceRestoreTest, ACarriedBalanceComesBackWhateverFormItsClosingLineHolds)
{
    struct Case {
        const char16_t* stored;
        const char* locale;
    };
    const Case cases[] = {
        {u"-1234.56", "C"},       {u"-1234.56", "de_DE"},    {u"-1,234.56", "de_DE"},
        {u"-1.234,56", "C"},      {u"-1\u202F234,56", "C"},  {u"-$1,234.56", "fr_FR"},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromUtf16(c.stored);
        SCOPED_TRACE(stored.toStdString() + " restored in " + c.locale);
        const PinnedLocale pinned(c.locale);
        InvExec(QStringLiteral("UPDATE InvoiceTable SET in_Balance = 0, in_Version = 3 WHERE in_Number = ?"), {kOther});
        InvExec(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_InvoiceNum, ind_JobID, ind_GridNum, "
                               "ind_Note, ind_Total) VALUES (-1, ?, -2, -1, ?, ?)"),
                {kOther, QStringLiteral("Invoice # %1").arg(kRestored), stored});
        RestoringInvoice carrying(kRestored);
        ASSERT_TRUE(carrying.RestoreInvoicedEntries());
        EXPECT_DOUBLE_EQ(InvValue(QStringLiteral("SELECT in_Balance FROM InvoiceTable WHERE in_Number = ?"), {kOther})
                             .toDouble(),
                         1234.56);
        EXPECT_EQ(InvValue(QStringLiteral("SELECT COUNT(*) FROM InvoiceDataTable WHERE ind_InvoiceNum = ? AND "
                                          "ind_GridNum < 0"),
                           {kOther})
                      .toInt(),
                  0);
        // The carrying invoice again, for the next case.
        InvExec(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, in_HeaderHeight, "
                               "in_FooterHeight, in_FieldInfo, in_ColumnInfo) VALUES (40100, ?, 1, 30, 144, 72, '', '')"),
                {kRestored});
    }
}

// A closing line whose amount holds no amount at all gives back nothing
// that could be wrong: the restore stops, both files stay as they were and
// the clerk is told.
TEST_F(InvoiceRestoreTest, AClosingLineWithoutAnAmountStopsTheRestoreWhole)
{
    InvExec(QStringLiteral("UPDATE InvoiceTable SET in_Balance = 0, in_Version = 3 WHERE in_Number = ?"), {kOther});
    InvExec(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_InvoiceNum, ind_JobID, ind_GridNum, "
                           "ind_Note, ind_Total) VALUES (-1, ?, -2, -1, ?, 'carried')"),
            {kOther, QStringLiteral("Invoice # %1").arg(kRestored)});
    const QByteArray before = FilesHash();
    const qsizetype told = prompter->Messages().size();
    RestoringInvoice carrying(kRestored);
    EXPECT_FALSE(carrying.RestoreInvoicedEntries());
    EXPECT_EQ(FilesHash(), before);
    ASSERT_EQ(prompter->Messages().size(), told + 1);
    EXPECT_TRUE(prompter->Messages().last().startsWith(
        QStringLiteral("There was a problem restoring the entries of this invoice.")));
}
