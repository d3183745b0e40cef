// An export killed at any step of its landing: after the next start, either
// its file is at its path and its entries are marked, or neither, so the
// next export never sends the same entries twice nor leaves any out.
#include "TransferTestFile.h"

#include "data/PendingExport.h"
#include "support/TempFolders.h"

#include <QFile>
#include <QProcess>

#include <sqlite3.h>

namespace {

class DataExportKillTest : public TransferTestFile {
protected:
    DataExportKillTest()
    {
        const int client = AddClient(QStringLiteral("Acme"));
        AddProject(1, client, QStringLiteral("J1"), QStringLiteral("Merger"));
        const int category = AddCategoryRow(QStringLiteral("Research"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Ann Smith')"));
        for (int n = 0; n < 40; ++n) {
            const int id = AddEntry({.category = category, .charges = 100.0 + n});
            Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0, de_Note = ? WHERE de_ID = ?"),
                 {QStringLiteral("Entry %1").arg(n), id});
        }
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 0"));
        const QString out = OutFile(QStringLiteral("killed at %1.txt").arg(QLatin1String(c.step)));
        DBOps::SetDataDB(nullptr); // the child has the file to itself

        QProcess child;
        child.start(QStringLiteral(QM_EXPORT_KILL_CHILD), {dataFile, out, QLatin1String(c.step)});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

        // The next start settles what the kill left.
        ASSERT_TRUE(DBOps::OpenDataFile(dataFile));
        db = DBOps::DataDB();
        const std::optional<PendingExport::Settled> settled = PendingExport::SettleAll(db);
        ASSERT_TRUE(settled.has_value());

        EXPECT_EQ(QFile::exists(out), c.fileLands);
        EXPECT_EQ(MarkedOnDisk(), c.fileLands ? 40 : 0);
        if (c.fileLands) {
            EXPECT_EQ(EntryLinesOf(out), 40);
        }
        // Settled once: the next start finds nothing left.
        const std::optional<PendingExport::Settled> again = PendingExport::SettleAll(db);
        ASSERT_TRUE(again.has_value());
        EXPECT_FALSE(again->Any());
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
    ASSERT_TRUE(PendingExport::Record(db, whole, PendingExport::HashOf(bytes), ids.mid(0, 10)));
    ASSERT_TRUE(PendingExport::Record(db, changed, PendingExport::HashOf(bytes), ids.mid(10, 10)));
    ASSERT_TRUE(PendingExport::Record(db, missing, PendingExport::HashOf(bytes), ids.mid(20, 10)));

    const std::optional<PendingExport::Settled> settled = PendingExport::SettleAll(db);
    ASSERT_TRUE(settled.has_value());
    EXPECT_EQ(settled->kept, QStringList{whole});
    EXPECT_EQ(settled->undone, (QStringList{changed, missing}));
    EXPECT_EQ(MarkedOnDisk(), 20); // the ten of the whole file and the ten never recorded
    const QString told = PendingExport::SettledText(*settled);
    for (const QString& file : {whole, changed, missing})
        EXPECT_TRUE(told.contains(file)) << told.toStdString();
}
