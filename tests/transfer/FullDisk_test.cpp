// Exports and list imports onto a small disk that fills up: each names the
// file it could not write, says the disk is full and what was kept, and the
// files read back as they were.
#include "LEDESTestFile.h"
#include "core/WriteFailure.h"
#include "data/FixtureDatabase.h"
#include "support/SmallDisk.h"
#include "transfer/ListExport.h"
#include "transfer/ListImport.h"
#include "transfer/ListImporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs the real export and import commands against a small disk that each test fills at a chosen
// moment, and compares what the user is told with the text WriteFailure builds. The disk holds
// either the file being written or, after MoveDataFileOnto, the data file itself, so a failure can
// come from the output or from saving in the database. Whatever a test needs on the disk has to be
// there before Fill. After the failed run the tests look at the files and the stored rows, and
// several then free the disk and run the command again to show that the failure left nothing in
// the way. The last test needs no disk: a trigger refuses a single row.
class FullDiskTest : public LEDESTestFile {
protected:
    FullDiskTest()
    {
        // LEDES is the format unless a test sets another; the part-way test changes it for each
        // case.
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
        // Accepts the export options at once, so an export goes straight on to its file.
        dialogs.dataExport = [] { return true; };
    }

    // The data file moved onto the small disk and opened there; its path.
    QString MoveDataFileOnto(const SmallDisk& disk)
    {
        // The expectations here are EXPECT and not ASSERT because gtest's ASSERT macros return
        // without a value, which a method returning QString cannot do. A failed copy or open is
        // therefore recorded and the test runs on.
        const QString moved = disk.Path() + QStringLiteral("/Quillmark Manager Data.qm7m");
        // Read while the old file is still the current one; the copy below needs its path after
        // the database has been let go.
        const QString old = DBOps::gDataFile();
        // The rate category and the database are both let go before the copy, so the file is not
        // copied from under the program's current database.
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        EXPECT_TRUE(QFile::copy(old, moved));
        EXPECT_TRUE(DBOps::OpenDataFile(moved));
        // The fixture's own pointer has to follow the move, or later checks such as
        // db->InTransaction() would ask about the old data file.
        db = DBOps::DataDB();
        return moved;
    }

    // Counts the marked entries in the data file at the path, so it serves the moved file and the
    // original alike. A row whose flag is NULL is not counted, since NULL <> 0 is not true in SQL.
    [[nodiscard]] static int Exported(const QString& dataFile)
    {
        return FixtureDatabase::Value(dataFile, QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE "
                                                               "de_Exported <> 0"))
            .toInt();
    }
};

} // namespace

TEST_F(FullDiskTest, ALEDESFileOntoAFullDiskIsNamedAndNothingIsExported)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    // Where the small disk cannot be set up the test is skipped with the reason, not failed.
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    for (int i = 0; i < 20; ++i)
        AddRow({.hours = 1, .rate = 200, .charges = 200});
    const QString earlier = disk.Path() + QStringLiteral("/kept.txt");
    // Written before Fill, while there is still room for it.
    ASSERT_TRUE(TempFolders::WriteAll(earlier, "an earlier file\n"));
    const QString fresh = disk.Path() + QStringLiteral("/fresh.txt");
    ASSERT_TRUE(disk.Fill());
    // A file to be replaced and one that does not exist yet must give the same message; what
    // became of each is checked after the loop.
    for (const QString& file : {earlier, fresh}) {
        SCOPED_TRACE(file.toStdString());
        // A scope for each pass keeps the first file's message out of the second file's count of
        // one.
        ScriptedPrompter::Scope told;
        window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
        ExportThroughMainWindow(file);
        ASSERT_EQ(told->Messages().size(), 1) << told->Messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(told->Messages().front(),
                  WriteFailure::Text({{QStringLiteral("LEDES file"), file}}, WriteFailure::DiskFull(),
                                     QStringLiteral("Nothing was exported, and the chosen file was left as it was.")));
        // The data file is not on the full disk here, so marks could have been stored; none may be
        // when the file failed.
        EXPECT_EQ(Exported(DBOps::gDataFile()), 0);
        EXPECT_FALSE(db->InTransaction());
    }
    EXPECT_EQ(TempFolders::ReadAll(earlier), "an earlier file\n");
    EXPECT_FALSE(QFile::exists(fresh));

    // With room again the export goes out whole.
    disk.Free();
    // The failed runs marked nothing, so the same 20 entries are still waiting and all go out now.
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
    ExportThroughMainWindow(fresh);
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Finished saving 20 new entries."));
    EXPECT_EQ(ReadLEDES(TempFolders::ReadAll(fresh)).size(), 20u);
    EXPECT_EQ(Exported(DBOps::gDataFile()), 20);
}

// An export onto a disk with room for part of its file: the system takes
// some of the bytes and refuses the rest, which Qt keeps no error for. Each
// format names its file, says the disk is full, writes no file and marks
// no entry.
TEST_F(FullDiskTest, AnExportThatRunsOutOfRoomPartWaySaysTheDiskIsFull)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    // Lines enough for a file of well over the room left, in every format.
    constexpr qint64 kRoom = 256 * 1024;
    // The notes alone come to 4000 * 120 = 480,000 bytes against 262,144 bytes of room, so a file
    // that carries them in full has to run out part way.
    const QString note(120, u'n');
    // One transaction around the 4000 inserts spares a commit for each row. It is committed before
    // the first export, as the checks below expect no transaction to be open.
    db->Execute(QStringLiteral("BEGIN"), {});
    for (int i = 0; i < 4000; ++i)
        AddRow({.hours = 1, .rate = 200, .charges = 200, .note = note});
    db->Execute(QStringLiteral("COMMIT"), {});
    // The number is the format preference; the role is what the message calls the file in that
    // format.
    const struct {
        const char* format;
        short number;
        QString role;
    } cases[] = {
        {"LEDES", 1, QStringLiteral("LEDES file")},
        {"tab-delimited text", 0, QStringLiteral("export file")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = c.number;
        const QString file = disk.Path() + QStringLiteral("/export.txt");
        // Filled anew in each pass, because the pass before ended by freeing the disk.
        ASSERT_TRUE(disk.Fill(kRoom));
        ScriptedPrompter::Scope told;
        // Only the LEDES export asks for the invoice page; an answer queued for the text export
        // would be left over.
        if (c.number == 1)
            window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
        ExportThroughMainWindow(file);
        EXPECT_EQ(told->Messages(),
                  QStringList{WriteFailure::Text({{c.role, file}}, WriteFailure::DiskFull(),
                                                 QStringLiteral("Nothing was exported, and the chosen file was left "
                                                                "as it was."))});
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(Exported(DBOps::gDataFile()), 0);
        EXPECT_FALSE(db->InTransaction());
        // Freed before the folder is listed, so that what took up the room is not taken for a
        // leftover of the export.
        disk.Free();
        // Hidden files are listed too, so a temporary file with a leading dot would also be found.
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
            << "nothing half-written is left";
    }
}

// The reverse of the first test: the LEDES file has room, but the marks cannot be stored. File and
// marks stand or fall together, so the file must not appear either.
TEST_F(FullDiskTest, ALEDESExportWhoseDataFileIsFullNamesTheDataFileAndWritesNoFile)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    // Added before the move, so the copy on the small disk already holds them.
    for (int i = 0; i < 20; ++i)
        AddRow({.hours = 1, .rate = 200, .charges = 200});
    const QString dataFile = MoveDataFileOnto(disk);
    const QString file = OutFile(QStringLiteral("LEDES.txt"));
    ASSERT_TRUE(disk.Fill());
    ScriptedPrompter::Scope told;
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
    ExportThroughMainWindow(file);
    ASSERT_EQ(told->Messages().size(), 1) << told->Messages().join(QLatin1Char('\n')).toStdString();
    const QString message = told->Messages().front();
    // With an empty last part the built text is only the opening of the message: the data file and
    // the full disk. The closing words are checked separately by one phrase.
    EXPECT_TRUE(message.startsWith(
        WriteFailure::Text({{QStringLiteral("data file"), dataFile}}, WriteFailure::DiskFull(), {})))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("nothing was exported"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(Exported(dataFile), 0);
    EXPECT_FALSE(db->InTransaction());
    // Lets go of the data file before the disk holding it is destroyed at the end of the test.
    DBOps::SetDataDB(nullptr);
}

TEST_F(FullDiskTest, AListImportWhoseDataFileIsFullNamesItAndImportsNothing)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    // 2000 different clients, a name and a code on each line, such as "Client 7", tab, "C7". None
    // repeats, so a complete import adds exactly 2000 rows.
    QByteArray list;
    for (int i = 0; i < 2000; ++i)
        list += "Client " + QByteArray::number(i) + "\tC" + QByteArray::number(i) + "\n";
    const QString listFile = WriteOutFile(QStringLiteral("Clients.txt"), list);
    const QString dataFile = MoveDataFileOnto(disk);
    const int before = FixtureDatabase::Value(dataFile, QStringLiteral("SELECT COUNT(*) FROM ClientTable")).toInt();
    ASSERT_TRUE(disk.Fill());
    {
        ListImporter importer(listFile, false);
        // Reading the list succeeds even now; the full disk is met only when the clients are
        // saved.
        ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
        importer.ImportList(ListKind::Clients, false);
        EXPECT_EQ(importer.ImportResult.toStdString(),
                  WriteFailure::Text({{QStringLiteral("data file"), dataFile}}, WriteFailure::DiskFull(),
                                     QStringLiteral("Nothing of the Client list was saved, so nothing of it was "
                                                    "imported."))
                      .toStdString());
    }
    EXPECT_EQ(FixtureDatabase::Value(dataFile, QStringLiteral("SELECT COUNT(*) FROM ClientTable")).toInt(), before);
    // The same list with room again, through a new importer, shows that the failed import left the
    // data file usable.
    disk.Free();
    {
        ListImporter importer(listFile, false);
        ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
        EXPECT_TRUE(importer.ImportList(ListKind::Clients, false)) << importer.ImportResult.toStdString();
    }
    EXPECT_EQ(FixtureDatabase::Value(dataFile, QStringLiteral("SELECT COUNT(*) FROM ClientTable")).toInt(),
              before + 2000);
    DBOps::SetDataDB(nullptr);
}

TEST_F(FullDiskTest, AListExportOntoAFullDiskNamesTheListFileAndKeepsTheOldOne)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    for (int i = 0; i < 200; ++i)
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code) VALUES (?, ?)"),
             {QStringLiteral("Client %1").arg(i), QStringLiteral("C%1").arg(i)});
    const QString file = disk.Path() + QStringLiteral("/Client Export.txt");
    ASSERT_TRUE(TempFolders::WriteAll(file, "kept\n"));
    ASSERT_TRUE(disk.Fill());
    // The chosen file already exists, so the old content is what a failed export could lose.
    chooser->answers = {file};
    ScriptedPrompter::Scope told;
    ListExport(dialogs, files).ExportList(ListKind::Clients);
    EXPECT_EQ(told->Messages(),
              QStringList{WriteFailure::Text({{QStringLiteral("list file"), file}}, WriteFailure::DiskFull(),
                                             QStringLiteral("Nothing was saved, and a file already there was left as "
                                                            "it was."))});
    EXPECT_EQ(TempFolders::ReadAll(file), "kept\n");
}

// AccountEdge cards imported into a data file whose disk is full: each list
// keeps its own words (the employees' count of listings not updated), names
// the data file, says the disk is full and that none was saved, and the
// file reads back as it was.
TEST_F(FullDiskTest, AnAccountEdgeListImportWhoseDataFileIsFullNamesItAndSavesNothing)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    // A card of the layout's width: name, first name, card ID, status "N".
    const auto cards = [](int fieldCount, int count, const char* prefix) {
        // Fields not set stay empty but keep their tabs. With 118 fields the first employee card
        // is Lee0, Ann, E0 and N followed by 114 empty fields, 117 tabs in all.
        QByteArray text;
        for (int i = 0; i < count; ++i) {
            QList<QByteArray> fields(fieldCount);
            fields[0] = prefix + QByteArray::number(i);
            fields[1] = "Ann";
            fields[2] = "E" + QByteArray::number(i);
            fields[3] = "N";
            text += fields.join('\t') + '\n';
        }
        return text;
    };
    const QString employees = WriteOutFile(QStringLiteral("Employees.txt"), cards(118, 300, "Lee"));
    const QString customers = WriteOutFile(QStringLiteral("Customers.txt"), cards(124, 300, "Acme"));
    const QString dataFile = MoveDataFileOnto(disk);
    // Both counts in one string: 2 users and 5 clients read "2:5", so a row added to either table
    // shows as a difference.
    const QString count = QStringLiteral("SELECT (SELECT COUNT(*) FROM UserTable) || ':' || "
                                         "(SELECT COUNT(*) FROM ClientTable)");
    const QString before = FixtureDatabase::Value(dataFile, count).toString();
    ASSERT_TRUE(disk.Fill());
    // The employees' text opens with a count, all 300 since none was saved, while the customers'
    // text names the card file instead.
    const struct {
        const char* list;
        QString file;
        QString expected;
    } cases[] = {
        {"Employees", employees,
         WriteFailure::Text(QStringLiteral("There was a problem updating 300 employee listings."),
                            {{QStringLiteral("data file"), dataFile}}, WriteFailure::DiskFull(),
                            QStringLiteral("None of the employee listings in the file was saved."))},
        {"Customers", customers,
         WriteFailure::Text({{QStringLiteral("data file"), dataFile}}, WriteFailure::DiskFull(),
                            QStringLiteral("None of the listings in the file \"%1\" was saved.")
                                .arg(QDir::toNativeSeparators(customers)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        ScriptedPrompter::Scope told;
        ListImport(dialogs).HandleMYOBListImport(c.file, QString::fromLatin1(c.list));
        EXPECT_EQ(told->Messages(), QStringList{c.expected});
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(FixtureDatabase::Value(dataFile, count).toString(), before);
        // SQLite's rollback journal lies beside the data file under this name; one left behind
        // would mean a transaction that was not finished.
        EXPECT_FALSE(QFileInfo::exists(dataFile + QStringLiteral("-journal")));
    }
    // SQLite answers with the single row "ok" when it finds no damage.
    EXPECT_EQ(FixtureDatabase::Value(dataFile, QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    disk.Free();
    {
        ScriptedPrompter::Scope told;
        EXPECT_TRUE(ListImport(dialogs).HandleMYOBListImport(employees, QStringLiteral("Employees")));
        EXPECT_TRUE(told->Messages().isEmpty()) << told->Messages().join(u'\n').toStdString();
    }
    EXPECT_NE(FixtureDatabase::Value(dataFile, count).toString(), before);
    DBOps::SetDataDB(nullptr);
}

// AccountEdge employee cards of which the data file refuses one alone
// while the others land: the one is told with the data file and why, and
// that the others were saved.
TEST_F(FullDiskTest, AnEmployeeListingTheDataFileRefusesAloneNamesTheDataFileAndWhy)
{
    QByteArray text;
    for (int i = 0; i < 3; ++i) {
        QList<QByteArray> fields(118);
        fields[0] = "Lee" + QByteArray::number(i);
        fields[1] = "Ann";
        fields[2] = "E" + QByteArray::number(i);
        fields[3] = "N";
        text += fields.join('\t') + '\n';
    }
    const QString employees = WriteOutFile(QStringLiteral("Employees.txt"), text);
    // Matches Lee1 anywhere in the stored name, so it does not matter how the import joins last
    // and first name. ABORT undoes only the refused insert and leaves an open transaction
    // standing, so the other cards can still be saved; its text is the reason the message must
    // give.
    Exec(QStringLiteral("CREATE TRIGGER refuseLee1 BEFORE INSERT ON UserTable WHEN instr(NEW.us_Name, 'Lee1') > 0 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString users = QStringLiteral("SELECT COUNT(*) FROM UserTable WHERE instr(us_Name, 'Lee') > 0");
    ScriptedPrompter::Scope told;
    ListImport(dialogs).HandleMYOBListImport(employees, QStringLiteral("Employees"));
    EXPECT_EQ(told->Messages(),
              QStringList{WriteFailure::Text(QStringLiteral("There was a problem updating 1 employee listing."),
                                             {{QStringLiteral("data file"), DBOps::gDataFile()}},
                                             QStringLiteral("refused"),
                                             QStringLiteral("The other employee listings in the file were saved."))});
    // Lee0 and Lee2: three cards less the refused one. Counting only names with Lee leaves out
    // users the data file already had.
    EXPECT_EQ(FixtureDatabase::Value(DBOps::gDataFile(), users).toInt(), 2);
    EXPECT_FALSE(db->InTransaction());
}
