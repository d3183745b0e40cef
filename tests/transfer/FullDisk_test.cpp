// Exports and list imports onto a small disk that fills up: each names the
// file it could not write, says the disk is full and what was kept, and the
// files read back as they were.
#include "LEDESTestFile.h"
#include "core/WriteFailure.h"
#include "data/FixtureDatabase.h"
#include "support/SmallDisk.h"
#include "transfer/ListExport.h"
#include "transfer/ListImporter.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class FullDiskTest : public LEDESTestFile {
protected:
    FullDiskTest()
    {
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
        dialogs.dataExport = [] { return true; };
    }

    // The data file moved onto the small disk and opened there; its path.
    QString MoveDataFileOnto(const SmallDisk& disk)
    {
        const QString moved = disk.Path() + QStringLiteral("/Quillmark Manager Data.qm7m");
        const QString old = DBOps::gDataFile();
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        EXPECT_TRUE(QFile::copy(old, moved));
        EXPECT_TRUE(DBOps::OpenDataFile(moved));
        db = DBOps::DataDB();
        return moved;
    }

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
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    for (int i = 0; i < 20; ++i)
        AddRow({.hours = 1, .rate = 200, .charges = 200});
    const QString earlier = disk.Path() + QStringLiteral("/kept.txt");
    ASSERT_TRUE(TempFolders::WriteAll(earlier, "an earlier file\n"));
    const QString fresh = disk.Path() + QStringLiteral("/fresh.txt");
    ASSERT_TRUE(disk.Fill());
    for (const QString& file : {earlier, fresh}) {
        SCOPED_TRACE(file.toStdString());
        ScriptedPrompter::Scope told;
        window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
        ExportThroughMainWindow(file);
        ASSERT_EQ(told->Messages().size(), 1) << told->Messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(told->Messages().front(),
                  WriteFailure::Text({{QStringLiteral("LEDES file"), file}}, WriteFailure::DiskFull(),
                                     QStringLiteral("Nothing was exported, and the chosen file was left as it was.")));
        EXPECT_EQ(Exported(DBOps::gDataFile()), 0);
        EXPECT_FALSE(db->InTransaction());
    }
    EXPECT_EQ(TempFolders::ReadAll(earlier), "an earlier file\n");
    EXPECT_FALSE(QFile::exists(fresh));

    // With room again the export goes out whole.
    disk.Free();
    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
    ExportThroughMainWindow(fresh);
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Finished saving 20 new entries."));
    EXPECT_EQ(ReadLEDES(TempFolders::ReadAll(fresh)).size(), 20u);
    EXPECT_EQ(Exported(DBOps::gDataFile()), 20);
}

TEST_F(FullDiskTest, ALEDESExportWhoseDataFileIsFullNamesTheDataFileAndWritesNoFile)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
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
    EXPECT_TRUE(message.startsWith(
        WriteFailure::Text({{QStringLiteral("data file"), dataFile}}, WriteFailure::DiskFull(), {})))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("nothing was exported"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(Exported(dataFile), 0);
    EXPECT_FALSE(db->InTransaction());
    DBOps::SetDataDB(nullptr);
}

TEST_F(FullDiskTest, AListImportWhoseDataFileIsFullNamesItAndImportsNothing)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    QByteArray list;
    for (int i = 0; i < 2000; ++i)
        list += "Client " + QByteArray::number(i) + "\tC" + QByteArray::number(i) + "\n";
    const QString listFile = WriteOutFile(QStringLiteral("Clients.txt"), list);
    const QString dataFile = MoveDataFileOnto(disk);
    const int before = FixtureDatabase::Value(dataFile, QStringLiteral("SELECT COUNT(*) FROM ClientTable")).toInt();
    ASSERT_TRUE(disk.Fill());
    {
        ListImporter importer(listFile, false);
        ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
        importer.ImportList(ListKind::Clients, false);
        EXPECT_EQ(importer.ImportResult.toStdString(),
                  WriteFailure::Text({{QStringLiteral("data file"), dataFile}}, WriteFailure::DiskFull(),
                                     QStringLiteral("Nothing of the Client list was saved, so nothing of it was "
                                                    "imported."))
                      .toStdString());
    }
    EXPECT_EQ(FixtureDatabase::Value(dataFile, QStringLiteral("SELECT COUNT(*) FROM ClientTable")).toInt(), before);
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
    chooser->answers = {file};
    ScriptedPrompter::Scope told;
    ListExport(dialogs, files).ExportList(ListKind::Clients);
    EXPECT_EQ(told->Messages(),
              QStringList{WriteFailure::Text({{QStringLiteral("list file"), file}}, WriteFailure::DiskFull(),
                                             QStringLiteral("Nothing was saved, and a file already there was left as "
                                                            "it was."))});
    EXPECT_EQ(TempFolders::ReadAll(file), "kept\n");
}
