// An export killed at any step of its landing: after the next start, either
// its file is at its path and its entries are marked (and a LEDES file's
// invoice numbers recorded), or none of them, so the next export never
// sends the same entries twice nor leaves any out, and no number is lost.
#include "LEDESTestFile.h"

#include "data/PendingExport.h"
#include "support/TempFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

namespace {

class DataExportKillTest : public TransferTestFile {
protected:
    DataExportKillTest()
    {
        // Two clients with every code a LEDES file needs, twenty entries each.
        const int client = AddClient(QStringLiteral("Acme"));
        AddProject(1, client, QStringLiteral("J1"), QStringLiteral("Merger"));
        const int baker = AddClient(QStringLiteral("Baker"));
        AddProject(2, baker, QStringLiteral("J2"), QStringLiteral("Lease"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'C' || cl_ID"));
        const int category = AddCategoryRow(QStringLiteral("Research"));
        Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = 'A102'"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_FirstName, us_LastName, us_ExtrnRef, "
                            "us_LEDESRole) VALUES (1, 'Ann Smith', 'Ann', 'Smith', 'AS', 'PARTNR')"));
        for (int n = 0; n < 40; ++n) {
            const int id = AddEntry({.jobID = n < 20 ? 1 : 2, .category = category, .charges = 100.0 + n});
            Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0, de_Note = ?, de_Client = ? WHERE "
                                "de_ID = ?"),
                 {QStringLiteral("Entry %1").arg(n), n < 20 ? client : baker, id});
        }
    }

    // The first column of the query's rows, read through a connection of the
    // test's own; none when the table is not there.
    [[nodiscard]] QStringList OnDisk(const char* sql) const
    {
        sqlite3* file = nullptr;
        QStringList rows;
        if (sqlite3_open_v2(db->FilePath().toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(file, sql, -1, &query, nullptr) == SQLITE_OK) {
                while (sqlite3_step(query) == SQLITE_ROW)
                    rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
            }
            sqlite3_finalize(query);
        }
        sqlite3_close(file);
        return rows;
    }
    [[nodiscard]] QStringList NumbersOnDisk() const
    {
        return OnDisk("SELECT lin_Number FROM LEDESInvoiceNumberTable ORDER BY lin_Number");
    }

    // The entries marked exported, read through a connection of the test's own.
    [[nodiscard]] int MarkedOnDisk() const
    {
        sqlite3* file = nullptr;
        int marked = -1;
        if (sqlite3_open_v2(db->FilePath().toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* count = nullptr;
            if (sqlite3_prepare_v2(file, "SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 1", -1, &count,
                                   nullptr) == SQLITE_OK
                && sqlite3_step(count) == SQLITE_ROW)
                marked = sqlite3_column_int(count, 0);
            sqlite3_finalize(count);
        }
        sqlite3_close(file);
        return marked;
    }

    // The lines of the export file, as a reader of tab-delimited text sees them.
    [[nodiscard]] static int EntryLinesOf(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        int lines = 0;
        for (const QByteArray& line : file.readAll().split('\n'))
            lines += line.trimmed().isEmpty() ? 0 : 1;
        return lines;
    }
};

} // namespace

TEST_F(DataExportKillTest, AfterAKillAtAnyStepTheFileAndTheMarksAgree)
{
    const QString dataFile = db->FilePath();
    struct Case {
        const char* step;
        bool fileLands;
    } cases[] = {
        {"written", false}, // the bytes are written, nothing marked
        {"marked", false},  // the marks are in, the file is not in place
        {"moved", true},    // the file is in place, its record is still there
        {"settled", true},  // all landed
    };
    // The QuickBooks list file the IIF export matches the entries against.
    const QString listFile = WriteOutFile(
        QStringLiteral("list.iif"),
        "!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\tCOMPANYCREATETIME\r\n"
        "TIMERHDR\t8\t0\tFirm\tY\tN\t1045672349\r\n"
        "!HDR\tPROD\tVER\tREL\tIIFVER\tDATE\tTIME\tACCNTNT\tACCNTNTSPLITTIME\r\n"
        "HDR\tQuickBooks Pro\tVersion 18.0D\tRelease R1P\t1\t2011-03-01\t1298952000\tN\t0\r\n"
        "!CUST\tNAME\tREFNUM\tTIMESTAMP\r\n"
        "CUST\tAcme\t11\t1045672400\r\nCUST\tAcme:Merger\t12\t1045672401\r\n"
        "CUST\tBaker\t13\t1045672402\r\nCUST\tBaker:Lease\t14\t1045672403\r\n"
        "!EMP\tNAME\tREFNUM\tTIMESTAMP\tINIT\tFIRSTNAME\tMIDINIT\tLASTNAME\tSALUTATION\tHIDDEN\tDELCOUNT\r\n"
        "EMP\tAnn Smith\t21\t1045672500\tAS\tAnn\t\tSmith\t\tN\t0\r\n"
        "!INVITEM\tNAME\tREFNUM\tTIMESTAMP\tINVITEMTYPE\tDESC\tPRICE\r\n"
        "INVITEM\tResearch\t41\t1045672700\tSERV\tResearch\t200\r\n");
    for (const char* format : {"text", "ledes", "iif", "myob"}) {
        const bool ledes = QByteArray(format) == "ledes";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(format) + " killed when " + c.step);
            Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0"));
            if (db->TableExists(QStringLiteral("LEDESInvoiceNumberTable")))
                Exec(QStringLiteral("DELETE FROM LEDESInvoiceNumberTable"));
            const QString out =
                OutFile(QStringLiteral("%1 killed at %2.txt").arg(QLatin1String(format), QLatin1String(c.step)));
            DBOps::SetDataDB(nullptr); // the child has the file to itself

            QProcess child;
            QStringList arguments{dataFile, out, QLatin1String(c.step), QLatin1String(format)};
            if (QByteArray(format) == "iif")
                arguments << listFile;
            child.start(QStringLiteral(QM_EXPORT_KILL_CHILD), arguments);
            ASSERT_TRUE(child.waitForFinished(60000));
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

            // The next start settles what the kill left.
            ASSERT_TRUE(DBOps::OpenDataFile(dataFile));
            db = DBOps::DataDB();
            const std::optional<PendingExport::Settled> settled = PendingExport::SettleAll(db);
            ASSERT_TRUE(settled.has_value());

            EXPECT_EQ(QFile::exists(out), c.fileLands);
            EXPECT_EQ(MarkedOnDisk(), c.fileLands ? 40 : 0);
            // A LEDES file's two invoices keep their numbers only with it.
            EXPECT_EQ(NumbersOnDisk(), ledes && c.fileLands ? (QStringList{QStringLiteral("4242"),
                                                                           QStringLiteral("4243")})
                                                            : QStringList());
            if (c.fileLands && ledes) {
                QFile file(out);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                const std::vector<QStringList> items = ReadLEDES(file.readAll());
                EXPECT_EQ(items.size(), 40u);
                QStringList numbers;
                for (const QStringList& item : items) {
                    if (!numbers.contains(item.at(1)))
                        numbers << item.at(1);
                }
                EXPECT_EQ(numbers, NumbersOnDisk());
            } else if (c.fileLands && QByteArray(format) == "text") {
                EXPECT_EQ(EntryLinesOf(out), 40);
            } else if (c.fileLands) {
                EXPECT_GT(QFileInfo(out).size(), 0);
            }
            // Settled once: the next start finds nothing left.
            const std::optional<PendingExport::Settled> again = PendingExport::SettleAll(db);
            ASSERT_TRUE(again.has_value());
            EXPECT_FALSE(again->Any());
        }
    }
}

// A record whose file is missing or holds other bytes takes its marks back;
// one whose file is whole keeps them; the user is told which.
TEST_F(DataExportKillTest, ARecordKeepsItsMarksOnlyForItsOwnFile)
{
    const QString whole = WriteOutFile(QStringLiteral("whole.txt"), "the export's bytes\n");
    const QString changed = WriteOutFile(QStringLiteral("changed.txt"), "another export\n");
    const QString missing = OutFile(QStringLiteral("missing.txt"));
    const QList<qint64> ids = [this] {
        QList<qint64> all;
        for (const QString& id : Rows(QStringLiteral("SELECT de_ID FROM DataEntryTable ORDER BY de_ID")))
            all << id.toLongLong();
        return all;
    }();
    ASSERT_EQ(ids.size(), 40);
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1"));
    const QByteArray bytes("the export's bytes\n");
    // Each as a LEDES file that gave two invoice numbers, beside a number
    // given by a file that landed long ago.
    Exec(QStringLiteral("CREATE TABLE LEDESInvoiceNumberTable (lin_Number INTEGER PRIMARY KEY, lin_ClientName "
                        "TEXT, lin_InvoiceDate INTEGER)"));
    for (int number : {1001, 2001, 2002, 3001, 3002, 4001, 4002})
        Exec(QStringLiteral("INSERT INTO LEDESInvoiceNumberTable (lin_Number) VALUES (?)"), {number});
    ASSERT_TRUE(PendingExport::Record(db, whole, PendingExport::HashOf(bytes), ids.mid(0, 10), {2001, 2002}));
    ASSERT_TRUE(PendingExport::Record(db, changed, PendingExport::HashOf(bytes), ids.mid(10, 10), {3001, 3002}));
    ASSERT_TRUE(PendingExport::Record(db, missing, PendingExport::HashOf(bytes), ids.mid(20, 10), {4001, 4002}));

    const std::optional<PendingExport::Settled> settled = PendingExport::SettleAll(db);
    ASSERT_TRUE(settled.has_value());
    EXPECT_EQ(settled->kept, QStringList{whole});
    EXPECT_EQ(settled->undone, (QStringList{changed, missing}));
    EXPECT_EQ(MarkedOnDisk(), 20); // the ten of the whole file and the ten never recorded
    EXPECT_EQ(NumbersOnDisk(), (QStringList{QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("2002")}));
    const QString told = PendingExport::SettledText(*settled);
    for (const QString& file : {whole, changed, missing})
        EXPECT_TRUE(told.contains(file)) << told.toStdString();
}

// A file that cannot take its place gives back its marks and its invoice
// numbers at once; so does a record left by an older table without the
// numbers' column, which then gets it.
TEST_F(DataExportKillTest, UndoGivesBackTheMarksAndTheNumbers)
{
    const QList<qint64> ids{1, 2, 3};
    Exec(QStringLiteral("CREATE TABLE PendingExportTable (pe_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL, pe_File "
                        "Text NOT NULL, pe_Hash Text NOT NULL, pe_Entries Text NOT NULL)"));
    Exec(QStringLiteral("INSERT INTO PendingExportTable (pe_File, pe_Hash, pe_Entries) VALUES ('old.txt', 'x', "
                        "'[4]')"));
    Exec(QStringLiteral("CREATE TABLE LEDESInvoiceNumberTable (lin_Number INTEGER PRIMARY KEY, lin_ClientName "
                        "TEXT, lin_InvoiceDate INTEGER)"));
    Exec(QStringLiteral("INSERT INTO LEDESInvoiceNumberTable (lin_Number) VALUES (5000), (5001), (1001)"));
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID <= 4"));
    const std::optional<qint64> pending =
        PendingExport::Record(db, OutFile(QStringLiteral("never.txt")), "hash", ids, {5000, 5001});
    ASSERT_TRUE(pending.has_value());
    ASSERT_TRUE(PendingExport::Undo(db, *pending));
    EXPECT_EQ(MarkedOnDisk(), 1);
    EXPECT_EQ(NumbersOnDisk(), QStringList{QStringLiteral("1001")});
    // The older record settles as before: its entry is unmarked.
    const std::optional<PendingExport::Settled> settled = PendingExport::SettleAll(db);
    ASSERT_TRUE(settled.has_value());
    EXPECT_EQ(settled->undone.size(), 1);
    EXPECT_EQ(MarkedOnDisk(), 0);
    EXPECT_EQ(NumbersOnDisk(), QStringList{QStringLiteral("1001")});
}
