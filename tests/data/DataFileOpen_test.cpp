// Opening files that are not sound data files: each refusal is told, and
// nothing is written into the file.

#include "data/CategoryListing.h"
#include "data/DataFileTest.h"
#include "data/InvoiceDBBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int kStandardRateModePref = 58;

// Runs SQL on a file through a bare connection, creating the file.
bool rawExec(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Writes garbage over the first page of a table, as a disk error would.
bool overwriteFirstPage(const QString& file, const QString& table)
{
    const int page = FixtureDatabase::Value(file, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'")
                                                      .arg(table))
                         .toInt();
    const int size = FixtureDatabase::Value(file, QStringLiteral("PRAGMA page_size")).toInt();
    QFile raw(file);
    if (page < 2 || size < 512 || !raw.open(QIODevice::ReadWrite) || !raw.seek(qint64(page - 1) * size))
        return false;
    return raw.write(QByteArray(size, '\x5a')) == size;
}

// Makes a file unwritable for the whole test, also for root (through the
// immutable flag); false when this file system allows neither.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(QString file) : m_file(std::move(file))
    {
        if (geteuid() != 0) {
            m_done = QFile::setPermissions(m_file, QFileDevice::ReadOwner);
            return;
        }
        m_done = setImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (!m_done)
            return;
        if (geteuid() != 0)
            QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else
            setImmutable(false);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    [[nodiscard]] bool Done() const { return m_done; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(m_file.toUtf8().constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString m_file;
    bool m_done = false;
};

} // namespace

TEST_F(DataFileTest, FilesThatAreNotSoundDataFilesAreToldAndKeepEveryByte)
{
    const struct Case {
        const char* name;
        bool fromDataFile; // the shape is made from a sound data file
        std::function<bool(const QString&)> build;
        const char* told; // a part of the one alert
    } cases[] = {
        {"zero bytes", false, [](const QString& file) { return TempFolders::WriteAll(file, {}); }, "\" is empty"},
        {"another program's database", false,
         [](const QString& file) {
             return rawExec(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                    "INSERT INTO notes (body) VALUES ('keep me');");
         },
         "is not a Quillmark Manager data file: it is a database of another program."},
        {"no version row", true,
         [](const QString& file) { return rawExec(file, "DELETE FROM FileInfoDataTable"); },
         "is damaged: it lacks FileInfoDataTable version row."},
        {"no version table", true,
         [](const QString& file) { return rawExec(file, "DROP TABLE FileInfoDataTable"); },
         "is damaged: it lacks FileInfoDataTable."},
        {"core tables missing", true,
         [](const QString& file) { return rawExec(file, "DROP TABLE ClientTable; DROP TABLE UserTable"); },
         "is damaged: it lacks ClientTable, UserTable."},
        {"a core column missing", true,
         [](const QString& file) {
             return rawExec(file, "ALTER TABLE ProjectTable RENAME COLUMN pr_Name TO pr_Title");
         },
         "is damaged: it lacks ProjectTable.pr_Name."},
        {"pages overwritten", true,
         [](const QString& file) { return overwriteFirstPage(file, QStringLiteral("BillCatTable")); },
         "is damaged (the database disk image is malformed)"},
        {"cut short", true,
         [](const QString& file) { return QFile::resize(file, QFileInfo(file).size() / 3); },
         "is damaged (the database disk image is malformed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.fromDataFile)
            Create();
        ASSERT_TRUE(c.build(path));
        const QByteArray before = TempFolders::ReadAll(path);
        Prefs::BytePrefs(kStandardRateModePref) = 1;
        ScriptedPrompter::Scope told;

        EXPECT_FALSE(DBOps::OpenDataFile(path));
        EXPECT_EQ(DBOps::gDataFile(), QString());
        DBOps::SetDataDB(nullptr);

        ASSERT_EQ(told->Messages().size(), 1) << told->Messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told->Messages().front().contains(QString::fromUtf8(c.told)))
            << told->Messages().front().toStdString();
        EXPECT_GE(told->Beeps(), 1);
        EXPECT_EQ(TempFolders::ReadAll(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
        EXPECT_EQ(Prefs::BytePrefs(kStandardRateModePref), 1);
        EXPECT_EQ(Backups(), 0);
    }

    // None of them keeps a sound file from opening after it.
    QFile::remove(path);
    Create();
    ScriptedPrompter::Scope quiet;
    EXPECT_TRUE(Open());
    EXPECT_TRUE(quiet->Messages().isEmpty()) << quiet->Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DataFileTest, DamageIsToldWithTheFolderOfTheBackups)
{
    Create();
    ASSERT_TRUE(overwriteFirstPage(path, QStringLiteral("BillCatTable")));
    EXPECT_FALSE(Open());
    ASSERT_EQ(AlertList().size(), 1);
    EXPECT_EQ(AlertList().front(),
              QStringLiteral("The file \"Quillmark Manager Data.qm7m\" is damaged (the database disk image is "
                             "malformed), and changes to it may be lost. Quit Quillmark Manager and put a backup copy "
                             "in its place. Backup copies are kept in the folder \"") +
                  QDir::toNativeSeparators(folders.DataFolder()) + QStringLiteral("\"."));
}

TEST_F(DataFileTest, AFolderIsToldAndAMissingFileIsNot)
{
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(Open());
    EXPECT_EQ(Alerts(), QStringLiteral("\"Quillmark Manager Data.qm7m\" is a folder, not a Quillmark Manager data "
                                       "file."));
    EXPECT_FALSE(DBOps::NewDataFile(path));
    EXPECT_EQ(AlertList().size(), 2);
    DBOps::SetDataDB(nullptr);
    EXPECT_TRUE(QDir(path).isEmpty());
    ASSERT_TRUE(QDir(path).removeRecursively());

    // A missing file is the one failure without a word: the caller then
    // makes a new file.
    EXPECT_FALSE(Open());
    EXPECT_FALSE(DBOps::OpenDataFile(folders.DataFile(QStringLiteral("Missing.qm7m"))));
    EXPECT_EQ(AlertList().size(), 2);
}

TEST_F(DataFileTest, ANewFileIsMadeOnlyWhereThereIsNone)
{
    // An empty file may become one; a file with content is left as it was.
    ASSERT_TRUE(TempFolders::WriteAll(path, {}));
    ASSERT_TRUE(DBOps::NewDataFile(path));
    DBOps::SetDataDB(nullptr);
    const QByteArray made = TempFolders::ReadAll(path);
    EXPECT_FALSE(DBOps::NewDataFile(path));
    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(TempFolders::ReadAll(path), made);
    EXPECT_TRUE(Alerts().contains(QStringLiteral("already exists")));
}

TEST_F(DataFileTest, AReadOnlyFileIsToldAndNotOpened)
{
    Create();
    const QByteArray before = TempFolders::ReadAll(path);
    ReadOnlyFile readOnly(path);
    if (!readOnly.Done())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    EXPECT_FALSE(Open());
    EXPECT_EQ(Alerts(), QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" is read-only, so no change could "
                                       "be saved to it. Quillmark Manager did not open it. Make the file and its "
                                       "folder writable, then open it again."));
    EXPECT_EQ(TempFolders::ReadAll(path), before);
}

TEST_F(DataFileTest, OpeningASoundCurrentFileAgainWritesNothing)
{
    Create();
    ASSERT_TRUE(Open());
    const QByteArray opened = TempFolders::ReadAll(path);
    ASSERT_TRUE(Open());
    EXPECT_EQ(TempFolders::ReadAll(path), opened);
    ASSERT_NE(DBOps::StandardRateCategory(), nullptr);
    EXPECT_EQ(DBOps::StandardRateCategory()->Name(), QStringLiteral("Standard Hourly Rate"));

    // A changed name is written.
    Prefs::StringPrefs(46) = QStringLiteral("Hourly");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("Hourly"));
    EXPECT_TRUE(Alerts().isEmpty()) << Alerts().toStdString();
}

TEST_F(DataFileTest, InvoiceFilesOfOtherShapesAreToldAndKeepEveryByte)
{
    const QString file = folders.DataFile(QStringLiteral("Bills.qmmi"));
    const struct {
        const char* name;
        std::function<bool()> build;
        const char* told;
    } cases[] = {
        {"zero bytes", [&] { return TempFolders::WriteAll(file, {}); },
         "The file \"Bills.qmmi\" is empty: it holds no Quillmark Manager invoice file."},
        {"another program's database",
         [&] { return rawExec(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"); },
         "The file \"Bills.qmmi\" is not a Quillmark Manager invoice file: it is a database of another program."},
        {"a folder", [&] { return QDir().mkpath(file); },
         "\"Bills.qmmi\" is a folder, not a Quillmark Manager invoice file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(file).removeRecursively();
        QFile::remove(file);
        ASSERT_TRUE(c.build());
        const QByteArray before = TempFolders::ReadAll(file);
        ScriptedPrompter::Scope told;
        EXPECT_FALSE(DBOps::OpenInvoiceFile(file));
        ASSERT_EQ(told->Messages().size(), 1);
        EXPECT_TRUE(told->Messages().front().startsWith(QString::fromUtf8(c.told)))
            << told->Messages().front().toStdString();
        EXPECT_EQ(TempFolders::ReadAll(file), before);
        EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
    }
}
