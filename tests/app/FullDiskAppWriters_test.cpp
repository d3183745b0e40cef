// The application's own writers on a small disk that fills up: making the
// data file and an invoice file, the backups, the update of an older data
// file and the copy of the companion program's lists. Each keeps its own
// first words, names the file it could not write, says the disk is full and
// what was kept, and the files read back (through connections of their own)
// as they were, sound, with no journal or half-written copy left beside
// them. A first start in a data folder that cannot be written is named the
// same way. With no data file open, a change says what the user must do.
#include "app/App.h"
#include "app/FileTeller.h"
#include "app/InvoiceFiles.h"
#include "app/MainWindow.h"
#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/FileBackup.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/WriteFailure.h"
#include "data/DBOps.h"
#include "data/FixtureDatabase.h"
#include "data/OBDataBase.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>

namespace {

// What `PRAGMA integrity_check` says of a database file, on a connection of
// its own.
QString soundness(const QString& file)
{
    return FixtureDatabase::Value(file, QStringLiteral("PRAGMA integrity_check")).toString();
}

// Runs SQL on a file through a connection of the test's own.
bool runOn(const QString& path, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Mounts the small disk at the folder again, read-only or writable; in the
// test's own mount namespace, like the disk itself.
bool mountedReadOnly(const QString& folder, bool readOnly)
{
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                   MS_REMOUNT | (readOnly ? MS_RDONLY : 0UL), nullptr) == 0;
}

// Starts of the program over the same folders, with the data folder (and
// so the data file, its lock and the backups) on a small disk.
class FullDiskAppWritersTest : public ::testing::Test {
protected:
    FullDiskAppWritersTest() : disk(folders.DataFolder())
    {
        auto owned = std::make_unique<ScriptedChooser>();
        chooser = owned.get();
        Utilities::SetFileChooser(std::move(owned));
        Prefs::ResetArrays();
        Prefs::StringPrefs(Prefs::kAdministratorName) = QStringLiteral("Pat");
        EXPECT_TRUE(Prefs::WritePrefs());
    }
    ~FullDiskAppWritersTest() override
    {
        Quit();
        Utilities::SetFileChooser(nullptr);
    }

    bool Start()
    {
        Prefs::ResetArrays();
        app = std::make_unique<App>();
        app->SetSplashEnabled(false);
        return app->Startup();
    }

    void Quit()
    {
        if (QPointer<MainWindow> main = MainWindow::Existing()) {
            main->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        app.reset();
    }

    // Every file on the small disk but the filler and the logs (which a
    // failure may add to), with its bytes.
    [[nodiscard]] QMap<QString, QByteArray> DiskFiles() const
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(disk.Path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QFileInfo(path).fileName();
            if (name != QStringLiteral(".filler") && name != Globals::ErrorLogName() &&
                name != Globals::SQLErrorLogName())
                found.insert(path, TempFolders::ReadAll(path));
        }
        return found;
    }

    [[nodiscard]] QString DataFile() const { return folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")); }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    SmallDisk disk;
    ScriptedChooser* chooser = nullptr;
    std::unique_ptr<App> app;
};

} // namespace

// The first start on a full disk names the data file it could not make,
// leaves nothing half-made, and the next start with room makes it.
TEST_F(FullDiskAppWritersTest, AFirstStartOnAFullDiskNamesTheDataFileAndMakesItAtTheNextStart)
{
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    ASSERT_TRUE(disk.Fill());
    const qsizetype before = prompter->Messages().size();
    EXPECT_FALSE(Start());
    const QStringList told = prompter->Messages().mid(before);
    const QString expected = WriteFailure::Text(
        QStringLiteral("There was a problem creating the Quillmark Manager data file."),
        {{QStringLiteral("data file"), DataFile()}}, WriteFailure::DiskFull(),
        QStringLiteral("No data file was made; Quillmark Manager makes it again at the next start."));
    EXPECT_TRUE(told.contains(expected)) << told.join(u'\n').toStdString();
    EXPECT_EQ(MainWindow::Existing(), nullptr);
    Quit();
    EXPECT_FALSE(QFileInfo::exists(DataFile() + QStringLiteral("-journal")));
    EXPECT_EQ(QFileInfo(DataFile()).size(), 0) << "nothing half-made is left in it";

    disk.Free();
    ASSERT_TRUE(Start()) << prompter->Messages().join(u'\n').toStdString();
    EXPECT_EQ(DBOps::gDataFile(), DataFile());
    Quit();
    EXPECT_EQ(soundness(DataFile()), QStringLiteral("ok"));
}

// The first start in a data folder that cannot be written (its disk
// mounted read-only) names the data file and its folder as why, leaves
// nothing behind, and the next start with the folder writable makes it.
TEST_F(FullDiskAppWritersTest, AFirstStartInAFolderThatCannotBeWrittenNamesTheDataFileAndTheFolder)
{
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QStringList before = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_TRUE(mountedReadOnly(disk.Path(), true));
    const qsizetype told = prompter->Messages().size();
    EXPECT_FALSE(Start());
    const QStringList messages = prompter->Messages().mid(told);
    const QString expected = WriteFailure::Text(
        QStringLiteral("There was a problem creating the Quillmark Manager data file."),
        {{QStringLiteral("data file"), DataFile()}},
        QStringLiteral("its folder \"%1\" cannot be written to").arg(QDir::toNativeSeparators(disk.Path())),
        QStringLiteral("No data file was made; Quillmark Manager makes it again at the next start."));
    EXPECT_EQ(messages.value(0), expected) << messages.join(u'\n').toStdString();
    EXPECT_EQ(MainWindow::Existing(), nullptr);
    Quit();
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), before) << "nothing was left behind";

    ASSERT_TRUE(mountedReadOnly(disk.Path(), false));
    ASSERT_TRUE(Start()) << prompter->Messages().join(u'\n').toStdString();
    EXPECT_EQ(DBOps::gDataFile(), DataFile());
    Quit();
    EXPECT_EQ(soundness(DataFile()), QStringLiteral("ok"));
}

TEST_F(FullDiskAppWritersTest, EachWriterNamesItsFileSaysTheDiskIsFullAndKeepsWhatWasThere)
{
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DBOps::DataDB()->Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES ('Acme')"), {}));
    const QString data = DataFile();
    const QString dataName = QFileInfo(data).fileName();
    const QString invoiceFile = folders.DataFile(QStringLiteral("Bills.qmmi"));
    // The companion program's lists, on a disk with room.
    const QString companion = folders.Root() + QStringLiteral("/Companion.qm9d");
    ASSERT_TRUE(runOn(companion, R"sql(
        CREATE TABLE ClientListing (ID INTEGER PRIMARY KEY, Address1 TEXT, Address2 TEXT, BillRate REAL,
            Calendar TEXT, City TEXT, Code TEXT, Company TEXT, Contact TEXT, Country TEXT, Email TEXT, Name TEXT,
            State TEXT, Telephone TEXT, Zip TEXT);
        CREATE TABLE ProjectListing (ID INTEGER PRIMARY KEY, Client INTEGER, CustomData TEXT, Estimate REAL,
            JobNum TEXT, Name TEXT, PONum TEXT, BillRate REAL, Description TEXT, Archive BOOLEAN, ExtrnRef TEXT);
        CREATE TABLE CategoryListing (ID INTEGER PRIMARY KEY, MarkupPct INTEGER, MarkupName TEXT, NoRate BOOLEAN,
            RetainerDefault BOOLEAN, Name TEXT, Alias TEXT, Rate REAL, Taxable1 BOOLEAN, Taxable2 BOOLEAN,
            Taxable3 BOOLEAN, Type INTEGER, ExtrnRef TEXT);
        CREATE TABLE MarkupItem (id INTEGER PRIMARY KEY, name TEXT, percent REAL);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
            INSERT INTO ClientListing (ID, Name, Code, Address1) SELECT i, 'Client ' || i, 'C' || i,
            printf('%.200c', 'x') FROM n;
    )sql"));
    const QString contact = AppConstants::kSupportAddress();
    const QString keptByBackup =
        QStringLiteral("The file itself was not changed.") +
        (contact.isEmpty() ? QString() : QStringLiteral(" Please contact ") + contact + QStringLiteral(" for assistance."));
    const QString upgradeCopy = folders.DataFile(FileBackup::BackupName(dataName, 1));
    const QString dailyCopy = folders.DataFile(FileBackup::DailyBackupName(dataName, 1));
    const auto clients = [&] {
        return FixtureDatabase::Value(data, QStringLiteral("SELECT COUNT(*) || ':' || GROUP_CONCAT(cl_Name, '|') "
                                                           "FROM ClientTable"))
            .toString();
    };
    const auto exists = [](const QString& file) { return [file] { return QString::number(QFileInfo::exists(file)); }; };

    struct Case {
        const char* writer;
        QString expected;
        std::function<void()> write;
        // What the write would have changed, read back.
        std::function<QString()> read;
    };
    const std::vector<Case> cases{
        {"InvoiceFiles.NewInvoiceFile",
         WriteFailure::Text(QStringLiteral("There was a problem creating the invoice file \"Bills.qmmi\"."),
                            {{QStringLiteral("invoice file"), invoiceFile}}, WriteFailure::DiskFull(),
                            QStringLiteral("No invoice file was made.")),
         [&] {
             chooser->answers = {invoiceFile};
             EXPECT_FALSE(app->Invoices().NewInvoiceFile());
             EXPECT_TRUE(DBOps::gInvoiceFile().isEmpty());
         },
         exists(invoiceFile)},
        {"FileBackup.DoFileBackup",
         WriteFailure::Text(QStringLiteral("There was a problem backing up \"%1\".").arg(dataName),
                            {{QStringLiteral("backup copy"), upgradeCopy}}, WriteFailure::DiskFull(), keptByBackup),
         [&] { EXPECT_FALSE(FileBackup::DoFileBackup(data, Prefs::kUpgradeBackupCounter, QString())); },
         exists(upgradeCopy)},
        {"App.BackupFiles",
         WriteFailure::Text(QStringLiteral("Automatic backup failure:"), {{QStringLiteral("backup copy"), dailyCopy}},
                            WriteFailure::DiskFull(),
                            QStringLiteral("The data file itself was not changed. Please backup your Quillmark "
                                           "Manager files manually.")),
         [&] { EXPECT_FALSE(app->BackupFiles()); }, exists(dailyCopy)},
        {"App.CopyQMDataFileLists",
         WriteFailure::Text(QStringLiteral("There was a problem importing listings into this file."),
                            {{QStringLiteral("data file"), data}}, WriteFailure::DiskFull(),
                            QStringLiteral("Nothing was changed: its lists are as they were.")),
         [&] {
             app->CopyQMDataFileLists(companion);
             EXPECT_FALSE(DBOps::DataDB()->InTransaction());
         },
         clients},
    };

    std::vector<QString> before;
    for (const Case& c : cases)
        before.push_back(c.read());
    const QMap<QString, QByteArray> filesBefore = DiskFiles();
    ASSERT_TRUE(disk.Fill());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.writer);
        const qsizetype told = prompter->Messages().size();
        c.write();
        const QStringList messages = prompter->Messages().mid(told);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last(), c.expected) << messages.join(u'\n').toStdString();
        EXPECT_EQ(c.read(), before[i]);
        EXPECT_EQ(DiskFiles().keys(), filesBefore.keys()) << "nothing half-written is left beside the files";
    }
    EXPECT_EQ(DiskFiles(), filesBefore);
    Quit();
    EXPECT_EQ(soundness(data), QStringLiteral("ok"));

    // With room again, each lands.
    disk.Free();
    ASSERT_TRUE(Start());
    chooser->answers = {invoiceFile};
    EXPECT_TRUE(app->Invoices().NewInvoiceFile());
    EXPECT_TRUE(FileBackup::DoFileBackup(data, Prefs::kUpgradeBackupCounter, QString()));
    EXPECT_TRUE(app->BackupFiles());
    Quit();
    // The numbered copy takes the next number the counter gives.
    const QStringList numbered =
        QDir(folders.DataFolder()).entryList({QStringLiteral("Quillmark Manager Data.BU*.qm7m")}, QDir::Files);
    ASSERT_EQ(numbered.size(), 1) << numbered.join(u' ').toStdString();
    for (const QString& file : {data, invoiceFile, folders.DataFile(numbered.front()), dailyCopy})
        EXPECT_EQ(soundness(file), QStringLiteral("ok")) << file.toStdString();
}

// An older data or invoice file whose update cannot be written: the safety
// copy on a full disk, or the update's own step on a full disk. The file is
// named with the part it plays, and read back it holds what it held.
TEST(FullDiskUpgradeTest, AnUpdateThatCannotBeWrittenNamesTheFileAndLeavesTheFileAsItWas)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    struct Case {
        const char* what;
        bool invoice;
        QString diskFolder;
        QString file;
        QString role;
        QString written;
        QString detail;
    };
    const QString dataFolder = folders.DataFolder();
    const QString elsewhere = folders.Root() + QStringLiteral("/small");
    const QString copyName = FileBackup::BackupName(QStringLiteral("Old.qm7m"), 1);
    const QString safety = QStringLiteral("No safety copy of the file could be made. ");
    const Case cases[] = {
        {"a data file, its safety copy beside it on a full disk", false, dataFolder,
         dataFolder + QStringLiteral("/Old.qm7m"), QStringLiteral("safety copy"),
         dataFolder + QLatin1Char('/') + copyName, safety},
        {"a data file on a full disk", false, elsewhere, elsewhere + QStringLiteral("/Old.qm7m"),
         QStringLiteral("data file"), elsewhere + QStringLiteral("/Old.qm7m"), QString()},
        {"an invoice file on a full disk, its safety copy beside it", true, elsewhere,
         elsewhere + QStringLiteral("/Old.qmmi"), QStringLiteral("safety copy"),
         elsewhere + QStringLiteral("/Old Obsolete.qmmi"), safety},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = 0;
        SmallDisk disk(c.diskFolder);
        if (!disk.Ready())
            GTEST_SKIP() << disk.Why().toStdString();
        if (c.invoice)
            ASSERT_TRUE(runOn(c.file, TempFolders::ReadAll(QStringLiteral(QM_TEST_FIXTURES "/invoice/v1.sql"))));
        else
            ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v1.sql"), c.file));
        const QByteArray bytes = TempFolders::ReadAll(c.file);
        const QStringList before = QDir(c.diskFolder).entryList(QDir::Files | QDir::Hidden);
        ASSERT_TRUE(disk.Fill());
        const QStringList texts =
            FileTeller::Texts(c.invoice ? DBOps::OpenInvoiceFile(c.file) : DBOps::OpenDataFile(c.file));
        DBOps::SetDataDB(nullptr);
        DBOps::CloseInvoiceBase();
        ASSERT_FALSE(texts.isEmpty());
        const QString noun = c.invoice ? QStringLiteral("invoice file") : QStringLiteral("data file");
        const QString first =
            QStringLiteral("There was a problem updating the %1 \"%2\".").arg(noun, QFileInfo(c.file).fileName());
        const QString named = WriteFailure::Text(first, {{c.role, c.written}}, WriteFailure::DiskFull(), QString());
        EXPECT_TRUE(texts.last().startsWith(named + QLatin1Char(' ') + c.detail)) << texts.last().toStdString();
        EXPECT_TRUE(texts.last().endsWith(
            QStringLiteral("Quillmark Manager did not open the %1, which keeps everything it held.").arg(noun)))
            << texts.last().toStdString();
        EXPECT_EQ(TempFolders::ReadAll(c.file), bytes) << "the file is as it was";
        EXPECT_EQ(soundness(c.file), QStringLiteral("ok"));
        // No journal, no half-made copy, nothing else left on the disk.
        QStringList after = QDir(c.diskFolder).entryList(QDir::Files | QDir::Hidden);
        after.removeAll(QStringLiteral(".filler"));
        after.removeAll(Globals::ErrorLogName());
        after.removeAll(Globals::SQLErrorLogName());
        EXPECT_EQ(after, before);
    }
}

// An older data or invoice file whose safety copy finds room for only part
// of it: the copy cut short is no copy, so the update is refused and told
// like one on a full disk, no copy is left, and read back with sqlite3 the
// file is still at its old version, byte for byte as it was.
TEST(FullDiskUpgradeTest, ASafetyCopyCutShortStopsTheUpdateAndTheFileKeepsItsVersion)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    struct Case {
        const char* what;
        bool invoice;
        QString diskFolder;
        QString file;
        QString copy;
        QString version;
    };
    const QString dataFolder = folders.DataFolder();
    const QString elsewhere = folders.Root() + QStringLiteral("/small");
    const Case cases[] = {
        {"a data file of version 24, its safety copy beside it", false, dataFolder,
         dataFolder + QStringLiteral("/Old.qm7m"),
         dataFolder + QLatin1Char('/') + FileBackup::BackupName(QStringLiteral("Old.qm7m"), 1),
         QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")},
        {"an invoice file of version 2, its safety copy beside it", true, elsewhere,
         elsewhere + QStringLiteral("/Old.qmmi"), elsewhere + QStringLiteral("/Old Obsolete.qmmi"),
         QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable")},
    };
    // Rows enough for a file of some 600 KB, of which a third fits.
    constexpr qint64 kRoom = 196 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::BytePrefs(Prefs::kUpgradeBackupCounter) = 0;
        SmallDisk disk(c.diskFolder);
        if (!disk.Ready())
            GTEST_SKIP() << disk.Why().toStdString();
        if (c.invoice) {
            ASSERT_TRUE(runOn(c.file, TempFolders::ReadAll(QStringLiteral(QM_TEST_FIXTURES "/invoice/v2.sql"))));
            ASSERT_TRUE(runOn(c.file, R"sql(
                WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
                INSERT INTO InvoiceDataTable (ind_EntryID, ind_JobID, ind_InvoiceNum, ind_GridNum, ind_Note)
                SELECT 1000 + i, 1, 100, 0, printf('%.200c', 'n') FROM n;)sql"));
        } else {
            ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v24.sql"), c.file));
            ASSERT_TRUE(runOn(c.file, R"sql(
                WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
                INSERT INTO GlossaryTable (gl_Name, gl_Expanded) SELECT 'g' || i, printf('%.200c', 'x') FROM n;)sql"));
        }
        const QString version = FixtureDatabase::Value(c.file, c.version).toString();
        ASSERT_EQ(version, c.invoice ? QStringLiteral("2") : QStringLiteral("24"));
        const QByteArray bytes = TempFolders::ReadAll(c.file);
        ASSERT_GT(bytes.size(), 2 * kRoom);
        const QStringList before = QDir(c.diskFolder).entryList(QDir::Files | QDir::Hidden);
        ASSERT_TRUE(disk.Fill(kRoom));
        const QStringList texts =
            FileTeller::Texts(c.invoice ? DBOps::OpenInvoiceFile(c.file) : DBOps::OpenDataFile(c.file));
        DBOps::SetDataDB(nullptr);
        DBOps::CloseInvoiceBase();
        ASSERT_FALSE(texts.isEmpty()) << "the update went on without its safety copy";
        const QString noun = c.invoice ? QStringLiteral("invoice file") : QStringLiteral("data file");
        const QString first =
            QStringLiteral("There was a problem updating the %1 \"%2\".").arg(noun, QFileInfo(c.file).fileName());
        const QString named =
            WriteFailure::Text(first, {{QStringLiteral("safety copy"), c.copy}}, WriteFailure::DiskFull(), QString());
        EXPECT_TRUE(texts.last().startsWith(named + QStringLiteral(" No safety copy of the file could be made. ")))
            << texts.last().toStdString();
        EXPECT_TRUE(texts.last().endsWith(
            QStringLiteral("Quillmark Manager did not open the %1, which keeps everything it held.").arg(noun)))
            << texts.last().toStdString();
        EXPECT_EQ(FixtureDatabase::Value(c.file, c.version).toString(), version);
        EXPECT_EQ(TempFolders::ReadAll(c.file), bytes) << "the file is as it was";
        EXPECT_FALSE(QFileInfo::exists(c.copy));
        QStringList after = QDir(c.diskFolder).entryList(QDir::Files | QDir::Hidden);
        after.removeAll(QStringLiteral(".filler"));
        after.removeAll(Globals::ErrorLogName());
        after.removeAll(Globals::SQLErrorLogName());
        EXPECT_EQ(after, before);
    }
}

// With no data file open, a change says so and what the user must do,
// naming the data file the program opens.
TEST(NoDataFileTest, AChangeWithNoDataFileOpenSaysWhatToDo)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    DBOps::SetDataDB(nullptr);
    const QString dataFile = QDir::toNativeSeparators(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")));
    const QString todo = QStringLiteral(" Quit Quillmark Manager and start it again, so that it opens its data file "
                                        "\"%1\"; then try again.")
                             .arg(dataFile);
    EXPECT_EQ(DBOps::DataWriteFailureText(QStringLiteral("There was a problem saving your business information."),
                                          QStringLiteral("The default business information was not changed.")),
              QStringLiteral("There was a problem saving your business information. No data file is open, so nothing "
                             "could be saved. The default business information was not changed.") +
                  todo);
    App app;
    app.CopyQMDataFileLists(folders.Root() + QStringLiteral("/Companion.qm9d"));
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("There was a problem importing listings into this file. No data file is open, "
                                         "so nothing could be saved. No listings were copied.") +
                          todo});
}

// A first start with a little room, at each of a range of room levels
// around the size of a new data file (so the levels where the tables fit
// but nothing more are among them, wherever they lie): it either makes the
// whole first data file, its standard hourly-rate category and that
// category's default rate row with it, or makes none and names the data
// file and the full disk.
TEST_F(FullDiskAppWritersTest, AFirstStartWithLittleRoomMakesTheWholeDataFileOrNoneAndSaysWhy)
{
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString refused = WriteFailure::Text(
        QStringLiteral("There was a problem creating the Quillmark Manager data file."),
        {{QStringLiteral("data file"), DataFile()}}, WriteFailure::DiskFull(),
        QStringLiteral("No data file was made; Quillmark Manager makes it again at the next start."));
    const QString standardName = Prefs::GetDefaultString(Prefs::kStandardRateName);
    int made = 0;
    int notMade = 0;
    for (qint64 room = 64 * 1024; room <= 256 * 1024; room += 4 * 1024) {
        SCOPED_TRACE(QStringLiteral("%1 KB of room").arg(room / 1024).toStdString());
        // A first start: no data file and no preferences file yet.
        disk.Free();
        for (const QString& name : QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(disk.Path() + QLatin1Char('/') + name));
        QFile::remove(Prefs::GetPrefsFile());
        ASSERT_TRUE(disk.Fill(room));
        const qsizetype before = prompter->Messages().size();
        const bool started = Start();
        const QStringList told = prompter->Messages().mid(before);
        Quit();
        EXPECT_FALSE(QFileInfo::exists(DataFile() + QStringLiteral("-journal")));
        if (QFileInfo(DataFile()).size() == 0) {
            ++notMade;
            EXPECT_FALSE(started);
            EXPECT_EQ(told, QStringList{refused}) << "one alert, which says what happened";
            continue;
        }
        ++made;
        EXPECT_TRUE(started) << told.join(u'\n').toStdString();
        EXPECT_EQ(soundness(DataFile()), QStringLiteral("ok"));
        EXPECT_EQ(FixtureDatabase::Value(DataFile(), QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = 0"))
                      .toString()
                      .toStdString(),
                  standardName.toStdString())
            << "the standard hourly-rate category is in the file";
        EXPECT_EQ(FixtureDatabase::Value(DataFile(), QStringLiteral("SELECT COUNT(*) FROM BillingRates WHERE "
                                                                    "brt_categoryID = 0 AND brt_clientID = 0 AND "
                                                                    "brt_userID = 0 AND brt_rate = 0 AND brt_isDefault = 1"))
                      .toInt(),
                  1)
            << "with its default rate row";
        EXPECT_EQ(FixtureDatabase::Value(DataFile(), QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(),
                  28);
    }
    EXPECT_GT(made, 0) << "the range reaches a level with room for the whole file";
    EXPECT_GT(notMade, 0) << "the range starts below the room a new file needs";
}

// A start on an older data file whose safety copy finds room for only part
// of it: the program does not open it, and one alert says what happened
// (the update refused for want of its copy, named), not that alert after
// another about the copy and followed by a third saying only that the file
// did not open.
TEST_F(FullDiskAppWritersTest, AStartOnAnOlderFileWithoutRoomForItsCopyIsOneAlert)
{
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v24.sql"), DataFile()));
    ASSERT_TRUE(runOn(DataFile(), R"sql(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
        INSERT INTO GlossaryTable (gl_Name, gl_Expanded) SELECT 'g' || i, printf('%.200c', 'x') FROM n;)sql"));
    const QByteArray bytes = TempFolders::ReadAll(DataFile());
    ASSERT_TRUE(disk.Fill(196 * 1024));
    const qsizetype before = prompter->Messages().size();
    EXPECT_FALSE(Start());
    const QStringList told = prompter->Messages().mid(before);
    Quit();
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("There was a problem updating the data file")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("safety copy"))) << told.first().toStdString();
    EXPECT_EQ(TempFolders::ReadAll(DataFile()), bytes) << "the file is as it was";
    EXPECT_EQ(FixtureDatabase::Value(DataFile(), QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toInt(), 24);
}

// A data file an older build made without the standard hourly-rate
// category, opened on a full disk: the category cannot be made, which is
// told naming the file and why, and what became of the setting; the file
// opens with everything it held.
TEST(FullDiskUpgradeTest, AStandardCategoryThatCannotBeMadeIsTold)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    const QString elsewhere = folders.Root() + QStringLiteral("/small");
    SmallDisk disk(elsewhere);
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString file = elsewhere + QStringLiteral("/Old.qm7m");
    ASSERT_TRUE(DBOps::NewDataFile(file).Opened());
    DBOps::SetDataDB(nullptr);
    ASSERT_EQ(FixtureDatabase::Value(file, QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_ID = 0")).toInt(), 0);
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    ASSERT_TRUE(disk.Fill());
    const OpenOutcome opened = DBOps::OpenDataFile(file);
    EXPECT_TRUE(opened.Opened());
    DBOps::SetDataDB(nullptr);
    const QStringList told = prompter->Messages();
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_EQ(told.first(),
              WriteFailure::Text(QStringLiteral("There was a problem making the standard hourly billing rate category."),
                                 {{QStringLiteral("data file"), file}}, WriteFailure::DiskFull(),
                                 QStringLiteral("The standard hourly rate is turned off until then: Quillmark Manager "
                                                "makes it at its next start once the disk has room. Then turn it on "
                                                "again in Preferences.")));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kStandardRateMode), 0);
    EXPECT_EQ(soundness(file), QStringLiteral("ok"));
}
