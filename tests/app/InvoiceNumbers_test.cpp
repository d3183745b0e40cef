#include "app/App.h"

#include "app/InvoiceNumbers.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "data/InvoiceDBBase.h"
#include "data/QueriesTestFile.h"

#include <QFile>
#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// The main data file and a new invoice file beside it.
class InvoiceNumbersTest : public QueriesTestFile {
protected:
    InvoiceNumbersTest()
    {
        EXPECT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
        invoices = DBOps::InvoiceDB();
    }

    // An invoice line of the invoice with the number.
    void AddLine(qint64 number) const
    {
        EXPECT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_JobID, "
                                                     "ind_InvoiceNum, ind_GridNum) VALUES (1, 1, ?, 0)"),
                                      {number}));
    }

    // A saved invoice with the number.
    void AddInvoice(int number) const
    {
        EXPECT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, "
                                                     "in_Balance, in_HeaderHeight, in_FooterHeight, in_FieldInfo, "
                                                     "in_ColumnInfo) VALUES (0, ?, 1, 0, 0, 0, '', '')"),
                                      {number}));
    }

    // The invoices of a LEDES file, as an export records them.
    static void AddLEDES(int first, int last, const QString& client)
    {
        QList<InvoiceNumbers::LEDESNumber> numbers;
        for (int n = first; n <= last; ++n)
            numbers.append({n, client, QDate(2026, 3, 1)});
        EXPECT_TRUE(InvoiceNumbers::RecordLEDESNumbers(DBOps::DataDB(), numbers, "test"));
    }

    // The LEDES numbers the data file keeps, read with SQLite itself.
    static QStringList LEDESRecords()
    {
        QStringList rows;
        sqlite3* file = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(DBOps::DataDB()->FilePath()).constData(), &file, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(file, "SELECT lin_Number, lin_ClientName, lin_InvoiceDate FROM "
                                         "LEDESInvoiceNumberTable ORDER BY lin_Number",
                                   -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW)
                    rows << QStringLiteral("%1 %2 %3")
                                .arg(sqlite3_column_int(statement, 0))
                                .arg(QString::fromUtf8(
                                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))))
                                .arg(sqlite3_column_int(statement, 2));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(file);
        return rows;
    }

    OBDataBase* invoices = nullptr;
};

} // namespace

TEST_F(InvoiceNumbersTest, ProposalFollowsTheHighestNumber)
{
    struct Case {
        std::vector<qint64> lines;
        std::vector<int> saved;
        int expected;
    };
    const Case cases[] = {
        {{}, {}, 1001},                   // a new file
        {{1001, 1003}, {1001}, 1004},     // a gap is never offered
        {{5}, {}, 6},                     // 1001 is the start, not a floor
        {{0}, {}, 1001},                  // nothing above 0
        {{-7, -2}, {}, 1001},
        {{1001}, {1500}, 1501},           // a saved invoice without lines keeps its number
        {{2147483647}, {}, -1},           // no number left above it
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceDataTable")));
        EXPECT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceTable")));
        for (const qint64 n : c.lines)
            AddLine(n);
        for (const int n : c.saved)
            AddInvoice(n);
        EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), c.expected) << c.expected;
    }
}

TEST_F(InvoiceNumbersTest, NumbersInUseAreRefused)
{
    AddLine(1001);
    AddInvoice(1001);
    AddLine(1002); // an invoice being built, not saved yet
    AddInvoice(1005); // saved, its lines gone

    struct Case {
        int number;
        bool unique;  // no saved invoice has it
        bool usable;  // DupInvoiceNumberCheck
    };
    const Case cases[] = {
        {1001, false, false}, {1002, true, false}, {1003, true, true}, {1005, false, false}, {0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvoiceNumbers::IsUniqueInvoiceNumber(c.number), c.unique) << c.number;
        EXPECT_EQ(InvoiceNumbers::DupInvoiceNumberCheck(c.number), c.usable) << c.number;
    }
    const QStringList told = prompter->Messages();
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told.at(1), QStringLiteral("You have entries in your invoice database with the invoice number 1002. "
                                         "Please enter a different invoice number."));
    EXPECT_TRUE(told.at(2).contains(QStringLiteral("invoice number 1005.")));
    EXPECT_EQ(prompter->Beeps(), 3);
}

TEST_F(InvoiceNumbersTest, WithoutFilesOrWhenTheFileCannotBeRead)
{
    EXPECT_TRUE(invoices->Execute(QStringLiteral("DROP TABLE InvoiceDataTable")));
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), -1);
    EXPECT_FALSE(InvoiceNumbers::DupInvoiceNumberCheck(1001));
    EXPECT_EQ(prompter->Messages().size(), 1);
    EXPECT_TRUE(invoices->Execute(QStringLiteral("DROP TABLE InvoiceTable")));
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1001));

    DBOps::CloseInvoiceBase();
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), -1);
    EXPECT_TRUE(InvoiceNumbers::IsUniqueInvoiceNumber(1001));
    EXPECT_FALSE(InvoiceNumbers::DupInvoiceNumberCheck(1001));
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Can't access the invoice database."));

    DBOps::SetDataDB(nullptr);
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1001));
}

TEST_F(InvoiceNumbersTest, DeletedInvoicesKeepTheirNumbers)
{
    AddInvoice(1001);
    // As a deletion keeps the number.
    ASSERT_TRUE(invoices->Execute(
        QStringLiteral("CREATE TABLE %1 (inu_Number INTEGER PRIMARY KEY)").arg(QLatin1String(InvoiceNumbers::kUsedNumberTable))));
    ASSERT_TRUE(invoices->Execute(
        QStringLiteral("INSERT INTO %1 (inu_Number) VALUES (1007)").arg(QLatin1String(InvoiceNumbers::kUsedNumberTable))));
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1008);
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1007));
    EXPECT_TRUE(InvoiceNumbers::IsUniqueInvoiceNumber(1004));
    EXPECT_FALSE(InvoiceNumbers::DupInvoiceNumberCheck(1007));
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("A deleted invoice had the invoice number 1007. Please enter a different invoice number."));
    EXPECT_TRUE(InvoiceNumbers::DupInvoiceNumberCheck(1004));
}

// Printed and LEDES invoices draw on one sequence: each proposal lies above
// every number either used, and a number either used is refused, naming
// where it went.
TEST_F(InvoiceNumbersTest, PrintedAndLEDESInvoicesShareOneSequence)
{
    struct Case {
        std::vector<int> saved;
        std::pair<int, int> ledes; // first and last LEDES number; {0, -1}: none
        int lastLEDESPref;
        int nextPrinted;
        int nextLEDES;
    };
    const Case cases[] = {
        {{}, {0, -1}, 1001, 1001, 1001},             // a new install: the starting value is no number
        {{1001, 1006}, {1007, 1018}, 1018, 1019, 1019}, // a LEDES file numbered its clients 1007-1018
        {{1001, 1025}, {1007, 1018}, 1018, 1026, 1026},
        // LEDES files made before the data file kept their numbers: the
        // last of them, in the preferences, is a floor for every proposal.
        {{1001}, {0, -1}, 1600, 1601, 1601},
        {{1001, 1006}, {0, -1}, 1018, 1019, 1019},
        {{}, {0, -1}, 0, 1001, 1001},
        {{}, {1500, 1500}, 1001, 1501, 1501},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceTable")));
        if (DBOps::DataDB()->TableExists(QString::fromLatin1(InvoiceNumbers::kLEDESNumberTable))) {
            EXPECT_TRUE(DBOps::DataDB()->Execute(QStringLiteral("DELETE FROM LEDESInvoiceNumberTable")));
        }
        for (const int n : c.saved)
            AddInvoice(n);
        AddLEDES(c.ledes.first, c.ledes.second, QStringLiteral("Adams & Sons"));
        Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber) = c.lastLEDESPref;
        EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), c.nextPrinted) << c.nextPrinted;
        EXPECT_EQ(InvoiceNumbers::GetNextLEDESInvoiceNum(), c.nextLEDES) << c.nextLEDES;
    }
    EXPECT_EQ(LEDESRecords(), QStringList{QStringLiteral("1500 Adams & Sons %1").arg(
                                  Utilities::DateInteger(QDate(2026, 3, 1)))});

    // Saved 1001 and 1003, entries of an unsaved invoice under 1030, LEDES
    // invoices 1007 to 1018 given to Adams & Sons.
    EXPECT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceTable")));
    EXPECT_TRUE(DBOps::DataDB()->Execute(QStringLiteral("DELETE FROM LEDESInvoiceNumberTable")));
    Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber) = 1001;
    AddInvoice(1001);
    AddInvoice(1003);
    AddLine(1030);
    AddLEDES(1007, 1018, QStringLiteral("Adams & Sons"));
    const QString ledes1008 = QStringLiteral("Invoice number 1008 was given to Adams & Sons in a LEDES file dated ") +
                              Utilities::ShortDateText(QDate(2026, 3, 1)) + QStringLiteral(".");
    const QString different = QStringLiteral(" Please enter a different invoice number.");
    struct Typed {
        int number;
        bool unique;
        QString refusal;   // the invoice setup's
        QString dupAlert;  // the check before an invoice is made; empty: passes
    };
    const Typed typed[] = {
        {1003, false, QStringLiteral("There is already an invoice with number 1003. Please enter a unique invoice number."),
         QStringLiteral("You have an invoice in your invoice database with the invoice number 1003.") + different},
        {1008, false, ledes1008 + different, ledes1008 + different},
        {1030, true, QString(),
         QStringLiteral("You have entries in your invoice database with the invoice number 1030.") + different},
        {1019, true, QString(), QString()},
        {1002, true, QString(), QString()},
    };
    for (const Typed& t : typed) {
        EXPECT_EQ(InvoiceNumbers::IsUniqueInvoiceNumber(t.number), t.unique) << t.number;
        EXPECT_EQ(InvoiceNumbers::UsedNumberRefusal(t.number), t.refusal) << t.number;
        const auto told = prompter->Messages().size();
        EXPECT_EQ(InvoiceNumbers::DupInvoiceNumberCheck(t.number), t.dupAlert.isEmpty()) << t.number;
        if (!t.dupAlert.isEmpty()) {
            ASSERT_EQ(prompter->Messages().size(), told + 1) << t.number;
            EXPECT_EQ(prompter->Messages().last(), t.dupAlert);
        }
    }

    // A LEDES file numbers one invoice per client: every number it would
    // give must be free.
    struct Range {
        int first;
        int count;
        QString alert; // empty: passes
    };
    const Range ranges[] = {
        {1019, 11, QString()},
        {1019, 12, QStringLiteral("The 12 invoices of this export would take the numbers 1019 to 1030. Invoice number "
                                  "1030 is on entries in your invoice database.") + different},
        {1000, 3, QStringLiteral("The 3 invoices of this export would take the numbers 1000 to 1002. Invoice number "
                                 "1001 is a saved invoice in your invoice database.") + different},
        {1004, 5, QStringLiteral("The 5 invoices of this export would take the numbers 1004 to 1008. Invoice number "
                                 "1007 was given to Adams & Sons in a LEDES file dated ") +
                      Utilities::ShortDateText(QDate(2026, 3, 1)) + QStringLiteral(".") + different},
        {1018, 1, QStringLiteral("The invoice of this export would take the number 1018. Invoice number 1018 was "
                                 "given to Adams & Sons in a LEDES file dated ") +
                      Utilities::ShortDateText(QDate(2026, 3, 1)) + QStringLiteral(".") + different},
        {1001, 0, QString()},
        {1004, 3, QString()},
    };
    for (const Range& r : ranges) {
        const auto told = prompter->Messages().size();
        EXPECT_EQ(InvoiceNumbers::LEDESNumbersCheck(r.first, r.count), r.alert.isEmpty()) << r.first << "+" << r.count;
        if (!r.alert.isEmpty()) {
            ASSERT_EQ(prompter->Messages().size(), told + 1) << r.first;
            EXPECT_EQ(prompter->Messages().last(), r.alert);
        } else {
            EXPECT_EQ(prompter->Messages().size(), told) << r.first;
        }
    }

    // Without an invoice file a LEDES file still sees the others' numbers.
    DBOps::CloseInvoiceBase();
    EXPECT_FALSE(InvoiceNumbers::IsUniqueInvoiceNumber(1008));
    EXPECT_TRUE(InvoiceNumbers::IsUniqueInvoiceNumber(1003));
    EXPECT_EQ(InvoiceNumbers::GetNextLEDESInvoiceNum(), 1019);
}

// An upgraded file: its LEDES files went up to 1018 before the data file
// kept their numbers, so only the last of them is known, from the
// preferences. No proposal goes below it, but a number below it is refused
// only where a saved invoice, a deleted invoice or a kept LEDES record
// shows it used: a free paper number such as 450 is taken.
TEST_F(InvoiceNumbersTest, TheLastLEDESNumberOfTheUpgradedFileIsAFloorForProposalsOnly)
{
    AddInvoice(1001);
    AddInvoice(1006);
    ASSERT_TRUE(invoices->Execute(
        QStringLiteral("CREATE TABLE %1 (inu_Number INTEGER PRIMARY KEY)").arg(QLatin1String(InvoiceNumbers::kUsedNumberTable))));
    ASSERT_TRUE(invoices->Execute(
        QStringLiteral("INSERT INTO %1 (inu_Number) VALUES (1009)").arg(QLatin1String(InvoiceNumbers::kUsedNumberTable))));
    AddLEDES(1012, 1012, QStringLiteral("Adams & Sons"));
    Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber) = 1018;
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1019);
    EXPECT_EQ(InvoiceNumbers::GetNextLEDESInvoiceNum(), 1019);

    const QString different = QStringLiteral(" Please enter a different invoice number.");
    const QString ledes1012 = QStringLiteral("Invoice number 1012 was given to Adams & Sons in a LEDES file dated ") +
                              Utilities::ShortDateText(QDate(2026, 3, 1)) + QStringLiteral(".");
    struct Typed {
        int number;
        QString refusal;  // the invoice setup's; empty: taken
        QString dupAlert; // the check before an invoice is made; empty: passes
    };
    const Typed typed[] = {
        {450, QString(), QString()},
        {1007, QString(), QString()},
        {1018, QString(), QString()},
        {1019, QString(), QString()},
        {1006, QStringLiteral("There is already an invoice with number 1006. Please enter a unique invoice number."),
         QStringLiteral("You have an invoice in your invoice database with the invoice number 1006.") + different},
        {1009, QStringLiteral("Invoice number 1009 was a deleted invoice's number.") + different,
         QStringLiteral("A deleted invoice had the invoice number 1009.") + different},
        {1012, ledes1012 + different, ledes1012 + different},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.number);
        EXPECT_EQ(InvoiceNumbers::IsUniqueInvoiceNumber(t.number), t.refusal.isEmpty());
        // Typed, a free number below the floor is taken; it is never proposed.
        EXPECT_EQ(InvoiceNumbers::IsProposableInvoiceNumber(t.number), t.refusal.isEmpty() && t.number > 1018);
        EXPECT_EQ(InvoiceNumbers::UsedNumberRefusal(t.number), t.refusal);
        const auto told = prompter->Messages().size();
        EXPECT_EQ(InvoiceNumbers::DupInvoiceNumberCheck(t.number), t.dupAlert.isEmpty());
        if (t.dupAlert.isEmpty()) {
            EXPECT_EQ(prompter->Messages().size(), told);
        } else {
            ASSERT_EQ(prompter->Messages().size(), told + 1);
            EXPECT_EQ(prompter->Messages().last(), t.dupAlert);
        }
    }

    // A LEDES file's run of numbers below the floor is checked the same way.
    const auto told = prompter->Messages().size();
    EXPECT_TRUE(InvoiceNumbers::LEDESNumbersCheck(1007, 2));
    EXPECT_EQ(prompter->Messages().size(), told);
    EXPECT_FALSE(InvoiceNumbers::LEDESNumbersCheck(1010, 3));
    EXPECT_EQ(prompter->Messages().last(),
              QStringLiteral("The 3 invoices of this export would take the numbers 1010 to 1012. ") + ledes1012 +
                  different);

    // The preferences' starting value tells of no LEDES file.
    Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber) = 1001;
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1013);
}
