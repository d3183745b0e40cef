// What the user is told about opening and making files: each situation the
// data layer hands back is told with the same text, beep and outcome.

#include "app/FileTeller.h"
#include "core/Prefs.h"
#include "data/DataFileTest.h"
#include "data/InvoiceDBBase.h"
#include "data/QMDFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>

namespace {

// Index into Prefs::BytePrefs. Tests that want the standard rate mode on write 1 there before they
// open a file.
constexpr int kStandardRateModePref = 58;

// An invoice file from a fixture script, with further statements.
bool buildInvoiceFile(const QString& path, const QString& fixture, const QString& extraSql = {})
{
    // ReadAll's result doubles as the error sign: an empty script makes the helper return false
    // before Connect is called, so a misspelt fixture name fails the caller's ASSERT instead of
    // giving a file without tables.
    const QByteArray sql = TempFolders::ReadAll(QStringLiteral(QM_TEST_FIXTURES "/invoice/") + fixture);
    OBDataBase db(path);
    if (sql.isEmpty() || !db.Connect(true))
        return false;
    // Script and extra statements run in one transaction. The script must end its own last
    // statement, since extraSql follows it with no separator, and must hold no BEGIN, because
    // SQLite refuses a nested one. The semicolon before COMMIT closes an extraSql that lacks its
    // own; after one that has it, the empty statement does nothing.
    db.DBExecute(QStringLiteral("BEGIN;") + QString::fromUtf8(sql) + extraSql + QStringLiteral(";COMMIT;"));
    return !db.Error();
}

// The data-file fixture with the application's notices installed in place
// of the recorder.
class FileTellerTest : public DataFileTest {
protected:
    // The base constructor has already run when this body starts, so the notices installed here
    // are the ones that stay in force during the test.
    FileTellerTest() { FileTeller::InstallNotices(); }
    // A derived destructor runs before the base class is torn down, so the invoice file is closed
    // while the inherited folders still exist. The data file has no such net here: each test lets
    // it go with SetDataDB(nullptr).
    ~FileTellerTest() override { DBOps::CloseInvoiceBase(); }

    // Opens the data file and tells the outcome, as the application does.
    bool TellOpen()
    {
        // Tell both shows the alerts and returns whether the file opened. The two are independent:
        // a missing file gives false with no alert, a file of a newer version gives true with one.
        const bool opened = FileTeller::Tell(DBOps::OpenDataFile(path));
        // Lets the data file go at once, so that a test can next change, replace or delete it
        // without the application's connection in the way.
        DBOps::SetDataDB(nullptr);
        return opened;
    }

    [[nodiscard]] QStringList Statuses()
    {
        QStringList shown;
        // The log mixes notices with other prompts, so it is filtered by kind. Order is kept:
        // front() is the first notice of the test and last() the latest.
        for (const ScriptedPrompter::Asked& asked : prompter->Log()) {
            if (asked.kind == QStringLiteral("Status"))
                shown << asked.message;
        }
        return shown;
    }
};

} // namespace

TEST_F(FileTellerTest, ASoundFileOpensWithoutAWord)
{
    Create();
    EXPECT_TRUE(TellOpen());
    // The whole log is checked, not just the messages, so a wait notice shown for a file that
    // needs no update would fail here too.
    EXPECT_TRUE(prompter->Log().empty());
    // A missing file is the one failure without a word: the caller then
    // makes a new file.
    EXPECT_FALSE(FileTeller::Tell(DBOps::OpenDataFile(folders.DataFile(QStringLiteral("Missing.qm7m")))));
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(FileTellerTest, FilesThatAreNotSoundDataFilesAreToldOnce)
{
    // With fromDataFile set, Create() makes a data file first and build then damages it; otherwise
    // build makes the file from nothing. The text in told is matched anywhere in the alert, which
    // is why the first one can begin at the quotation mark that closes the file name.
    const struct Case {
        const char* name;
        bool fromDataFile;
        std::function<bool(const QString&)> build;
        const char* told; // a part of the one alert
    } cases[] = {
        {"zero bytes", false, [](const QString& file) { return TempFolders::WriteAll(file, {}); }, "\" is empty"},
        {"another program's database", false,
         [](const QString& file) {
             return FixtureDatabase::RawExec(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);");
         },
         "is not a Quillmark Manager data file: it is a database of another program."},
        {"no version row", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "DELETE FROM FileInfoDataTable"); },
         "is damaged: it lacks FileInfoDataTable version row."},
        {"no version table", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "DROP TABLE FileInfoDataTable"); },
         "is damaged: it lacks FileInfoDataTable."},
        {"core tables missing", true,
         [](const QString& file) { return FixtureDatabase::RawExec(file, "DROP TABLE ClientTable; DROP TABLE UserTable"); },
         "is damaged: it lacks ClientTable, UserTable."},
        {"a core column missing", true,
         [](const QString& file) {
             // Renaming keeps the table and its rows, so a check by table name alone would pass
             // this file. The expected alert names the column as well as its table.
             return FixtureDatabase::RawExec(file, "ALTER TABLE ProjectTable RENAME COLUMN pr_Name TO pr_Title");
         },
         "is damaged: it lacks ProjectTable.pr_Name."},
        {"pages overwritten", true,
         [](const QString& file) { return FixtureDatabase::OverwriteFirstPage(file, QStringLiteral("BillCatTable")); },
         "is damaged (the database disk image is malformed)"},
        {"cut short", true,
         [](const QString& file) { return QFile::resize(file, QFileInfo(file).size() / 3); },
         "is damaged (the database disk image is malformed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so that Create() or build starts without a file at
        // this path.
        QFile::remove(path);
        if (c.fromDataFile)
            Create();
        ASSERT_TRUE(c.build(path));
        // Set again for every case, because an open can turn a preference like this off. With the
        // mode on, an open may also have something to say about the standard rate category; the
        // single message required below shows that a damaged file does not bring such a second
        // alert.
        Prefs::BytePrefs(kStandardRateModePref) = 1;
        // A fresh prompter for each case, declared after the build, so its counts start at zero
        // and cover just the open.
        ScriptedPrompter::Scope told;

        EXPECT_FALSE(FileTeller::Tell(DBOps::OpenDataFile(path)));
        DBOps::SetDataDB(nullptr);

        // An ASSERT, since front() on an empty list is undefined. It also ends the whole test, so
        // the cases after a failing one do not run.
        ASSERT_EQ(told->Messages().size(), 1) << told->Messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told->Messages().front().contains(QString::fromUtf8(c.told)))
            << told->Messages().front().toStdString();
        // A lower bound: the number of messages is fixed at one here, the number of beeps is not.
        EXPECT_GE(told->Beeps(), 1);
    }
}

TEST_F(FileTellerTest, DamageIsToldWithTheFolderOfTheBackups)
{
    Create();
    // The damaged table is one that the open itself reads, so the damage is found without any
    // further statement.
    ASSERT_TRUE(FixtureDatabase::OverwriteFirstPage(path, QStringLiteral("BillCatTable")));
    EXPECT_FALSE(TellOpen());
    ASSERT_EQ(AlertList().size(), 1);
    // The whole text is compared, with the folder in the platform's own separators. The folder
    // named is the data folder, the one the file itself is in.
    EXPECT_EQ(AlertList().front(),
              QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" is damaged (the database disk image is "
                             "malformed), and changes to it may be lost. Quit Quillmark Manager and put a backup copy "
                             "in its place. Backup copies are kept in the folder \"") +
                  QDir::toNativeSeparators(folders.DataFolder()) + QStringLiteral("\"."));
}

TEST_F(FileTellerTest, DamageFoundByAStatementIsToldOncePerOpenFile)
{
    const QString first = folders.DataFile(QStringLiteral("First.qm7m"));
    const QString second = folders.DataFile(QStringLiteral("Second.qm7m"));
    for (const QString& file : {first, second}) {
        ASSERT_TRUE(FixtureDatabase::RawExec(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                  "INSERT INTO notes (body) VALUES ('one'), ('two');"));
        // Just a page of the table is overwritten, so Connect below still succeeds and a statement
        // is the first to meet the damage.
        ASSERT_TRUE(FixtureDatabase::OverwriteFirstPage(file, QStringLiteral("notes")));
    }
    OBDataBase db(first);
    ASSERT_TRUE(db.Connect(false));
    // Three failing reads on one connection must give one message and one beep. Each read still
    // returns null, so the caller learns of every failure even when the user is told nothing more.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT body FROM notes")), nullptr);
    ASSERT_EQ(prompter->Messages().size(), 1);
    // The file was connected directly and not through DBOps::OpenDataFile, so it is called "The
    // file" and not "The data file".
    EXPECT_TRUE(prompter->Messages().front().startsWith(QStringLiteral("The file \"First.qm7m\" is damaged")));
    EXPECT_TRUE(prompter->Messages().front().contains(QDir::toNativeSeparators(folders.DataFolder())));
    EXPECT_EQ(prompter->Beeps(), 1);

    // The first connection is still open here. A second damaged file gets its own message, so the
    // telling is held back per file and not for the whole program. This time a write through
    // Execute finds the damage, where the first file used DBSelect.
    OBDataBase other(second);
    ASSERT_TRUE(other.Connect(false));
    EXPECT_FALSE(other.Execute(QStringLiteral("UPDATE notes SET body = 'x'")));
    ASSERT_EQ(prompter->Messages().size(), 2);
    EXPECT_TRUE(prompter->Messages().back().startsWith(QStringLiteral("The file \"Second.qm7m\" is damaged")));

    // The open data file is named as the data file. Its entries table,
    // which the open leaves unchecked, is the one damaged.
    Create();
    ASSERT_TRUE(FixtureDatabase::OverwriteFirstPage(path, QStringLiteral("DataEntryTable")));
    // The outcome is not passed to Tell, so the message counted below can come only from the data
    // layer's own notice.
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    EXPECT_EQ(DBOps::DataDB()->DBSelect(QStringLiteral("SELECT * FROM DataEntryTable")), nullptr);
    DBOps::SetDataDB(nullptr);
    // The fixture's prompter runs through the whole test, so counts add up: one for First.qm7m,
    // one for Second.qm7m and one for the data file make 3.
    ASSERT_EQ(prompter->Messages().size(), 3);
    EXPECT_TRUE(prompter->Messages().back().startsWith(
        QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" is damaged")))
        << prompter->Messages().back().toStdString();
}

TEST_F(FileTellerTest, FoldersExistingFilesAndReadOnlyFilesAreTold)
{
    // Makes a folder that bears the data file's name. Opening it and making a new file over it
    // must both be refused, each with its own alert.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(TellOpen());
    EXPECT_EQ(Alerts(), QStringLiteral("\"Quillmark Manager Data.qm7m\" is a folder, not a Quillmark Manager data "
                                       "file."));
    EXPECT_FALSE(FileTeller::Tell(DBOps::NewDataFile(path)));
    EXPECT_EQ(AlertList().size(), 2);
    DBOps::SetDataDB(nullptr);
    // The folder has to go before a plain file can be written under the same name.
    ASSERT_TRUE(QDir(path).removeRecursively());

    ASSERT_TRUE(TempFolders::WriteAll(path, QByteArray("something")));
    EXPECT_FALSE(FileTeller::Tell(DBOps::NewDataFile(path)));
    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(AlertList().last(), QStringLiteral("The file \"Quillmark Manager Data.qm7m\" already exists, so no new "
                                                 "data file was made in its place. Quillmark Manager wrote nothing "
                                                 "into it."));

    // The data layer's read-only refusal, as the open hands it back.
    OpenOutcome readOnly;
    // The kind is left at its default, which Texts words as a data file; the invoice test sets
    // FileKind::Invoice to get the other wording.
    readOnly.file = path;
    readOnly.failure = OpenOutcome::Failure::ReadOnly;
    EXPECT_EQ(FileTeller::Texts(readOnly),
              QStringList{QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" is read-only, so no change "
                                         "could be saved to it. Quillmark Manager did not open it. Make the file and "
                                         "its folder writable, then open it again.")});
    // One beep each for opening the folder, making a file over the folder and making a file over
    // the existing one: 3. Texts only returns wording, so the read-only check adds no beep.
    EXPECT_EQ(prompter->Beeps(), 3);
}

// Each alert about a file that will not open names the file and the part it
// plays, whichever of the two it is chosen as.
TEST_F(FileTellerTest, LockedForeignAndUnknownVersionFilesAreToldByNameAndPart)
{
    const QString invoices = folders.DataFile(QStringLiteral("Bills.qmmi"));
    const auto textFile = [](const QString& file) {
        QFile::remove(file);
        // 43 bytes repeated 40 times give 1720, well past the 100-byte header of an SQLite
        // database, so the file is refused for what the header says and not for being short. An
        // encrypted file fails in the same way, which is why the alert names both possibilities.
        return TempFolders::WriteAll(file, QByteArray("This is a plain text file, not a database.\n").repeated(40));
    };
    // Tells the two kinds apart by path, because build receives nothing else. The new invoice file
    // is closed again so that the raw statements and the second connection find it free.
    const auto soundFile = [&](const QString& file) {
        QFile::remove(file);
        if (file == invoices) {
            const bool made = DBOps::NewInvoiceFile(file);
            DBOps::CloseInvoiceBase();
            return made;
        }
        Create();
        return true;
    };
    const auto version = [&](const char* value) {
        // value is captured by copy because the parameter is gone once version() returns; the
        // other captures are locals of the test and outlive the case table. The value goes into
        // the SQL unquoted, so a text must bring its own quotes, as 'abc' does, while -1 and 1e308
        // arrive as numbers.
        return [&, value](const QString& file) {
            return soundFile(file) &&
                   FixtureDatabase::RawExec(
                       file, (QByteArray("UPDATE FileInfoDataTable SET fi_Version = ") + value).constData());
        };
    };
    const struct Case {
        const char* name;
        bool invoiceFile; // chosen as the invoice file, else as the data file
        std::function<bool(const QString&)> build;
        bool lockedByAnother; // a second connection holds a write transaction on it
        // What Tell must return. Being told something does not mean the open failed: the newer
        // version is told and opens.
        bool opens;
        QString told;
    } cases[] = {
        {"a text file as the data file", false, textFile, false, false,
         QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" appears to be encrypted, or it is not a "
                        "database at all. Quillmark Manager cannot open an encrypted file, and wrote nothing into it.")},
        {"a text file as the invoice file", true, textFile, false, false,
         QStringLiteral("The invoice file \"Bills.qmmi\" appears to be encrypted, or it is not a database at all. "
                        "Quillmark Manager cannot open an encrypted file, and wrote nothing into it.")},
        {"a locked data file", false, soundFile, true, false,
         QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" is locked by another program, or by another "
                        "copy of Quillmark Manager, that is writing to it (the database is locked). Quillmark Manager "
                        "did not open it; try again once that program is done with it.")},
        {"a locked invoice file", true, soundFile, true, false,
         QStringLiteral("The invoice file \"Bills.qmmi\" is locked by another program, or by another copy of "
                        "Quillmark Manager, that is writing to it (the database is locked). Quillmark Manager did not "
                        "open it; try again once that program is done with it.")},
        {"a version that is a text", false, version("'abc'"), false, false,
         QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" holds no version a Quillmark Manager data file "
                        "carries: its version field reads \"abc\". Quillmark Manager did not open it and wrote "
                        "nothing into it.")},
        {"a negative version", false, version("-1"), false, false,
         QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" holds no version a Quillmark Manager data file "
                        "carries: its version field reads \"-1\". Quillmark Manager did not open it and wrote "
                        "nothing into it.")},
        {"a version past any to come", false, version("1e308"), false, false,
         QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" holds no version a Quillmark Manager data file "
                        "carries: its version field reads \"1e+308\". Quillmark Manager did not open it and wrote "
                        "nothing into it.")},
        {"a version no step knows", false, version("19.5"), false, false,
         QStringLiteral("There was a problem updating the data file \"Quillmark Manager Data.qm7m\". Its version "
                        "(19.5) is not one that Quillmark Manager can update.")},
        {"a newer version", false, version("29"), false, true,
         QStringLiteral("The data file \"Quillmark Manager Data.qm7m\" was made by a newer version of Quillmark "
                        "Manager. It will be opened, but changes made here may not be understood by that version.")},
    };
    // The version cases fall into three groups. A text, -1 and 1e308 are no version at all; 19.5
    // is a plausible number that no update step starts from; 29 lies just above the 28 that a new
    // data file carries, so it counts as newer and still opens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.invoiceFile ? invoices : path;
        ASSERT_TRUE(c.build(file));
        sqlite3* other = nullptr;
        if (c.lockedByAnother) {
            ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
            // In SQLite's rollback-journal mode BEGIN EXCLUSIVE keeps other connections from
            // reading as well as writing, so the open already fails at its first read. The table
            // is created inside the transaction and disappears with the ROLLBACK below.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; CREATE TABLE held (id INTEGER)", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        ScriptedPrompter::Scope told;
        EXPECT_EQ(FileTeller::Tell(c.invoiceFile ? DBOps::OpenInvoiceFile(file) : DBOps::OpenDataFile(file)), c.opens);
        // Both databases are released whichever kind the case opened, before the next case deletes
        // and rebuilds its file.
        DBOps::SetDataDB(nullptr);
        DBOps::CloseInvoiceBase();
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        // Comparing the whole list checks the count and the exact words together, including how a
        // number is written out: 1e308 reads back as "1e+308".
        EXPECT_EQ(told->Messages(), QStringList{c.told});
        EXPECT_EQ(told->Beeps(), 1);
    }
}

TEST_F(FileTellerTest, AnUpgradeShowsItsWaitNoticeAndClosesIt)
{
    ASSERT_TRUE(FixtureDatabase::Build(QStringLiteral("v1.sql"), path));
    EXPECT_TRUE(TellOpen()) << Alerts().toStdString();
    EXPECT_TRUE(AlertList().isEmpty()) << Alerts().toStdString();
    // An ASSERT, because front() below needs at least one notice.
    ASSERT_FALSE(Statuses().isEmpty());
    EXPECT_EQ(Statuses().front(), QStringLiteral("Please wait while Quillmark Manager updates your data file."));
    EXPECT_FALSE(prompter->StatusOpen());

    const QString invoices = folders.DataFile(QStringLiteral("Old.qmmi"));
    ASSERT_TRUE(buildInvoiceFile(invoices, QStringLiteral("v1.sql")));
    // The log still holds the notices of the data file's update, so the invoice file is judged by
    // the growth: with n notices so far, n + 8 are expected. A change in how many notices the
    // invoice update shows has to change that 8.
    const qsizetype before = Statuses().size();
    EXPECT_TRUE(FileTeller::Tell(DBOps::OpenInvoiceFile(invoices)));
    EXPECT_EQ(Statuses().size() - before, 8);
    EXPECT_EQ(Statuses().last(), QStringLiteral("Please wait while Quillmark Manager updates your invoice file."));
    EXPECT_FALSE(prompter->StatusOpen());
}

TEST_F(FileTellerTest, InvoiceFilesThatCannotBeUsedAreTold)
{
    const QString file = folders.DataFile(QStringLiteral("Bills.qmmi"));
    // The build functions take no argument and capture file by reference. The text in told is
    // matched as the start of the alert, so a reason that follows it is left unchecked.
    const struct {
        const char* name;
        std::function<bool()> build;
        const char* told;
    } cases[] = {
        {"zero bytes", [&] { return TempFolders::WriteAll(file, {}); },
         "The file \"Bills.qmmi\" is empty: it holds no Quillmark Manager invoice file."},
        {"another program's database",
         [&] { return FixtureDatabase::RawExec(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"); },
         "The file \"Bills.qmmi\" is not a Quillmark Manager invoice file: it is a database of another program."},
        {"a folder", [&] { return QDir().mkpath(file); },
         "\"Bills.qmmi\" is a folder, not a Quillmark Manager invoice file."},
        {"no version row", [&] { return buildInvoiceFile(file, QStringLiteral("v2.sql"),
                                                         QStringLiteral("DELETE FROM InvoiceFileDataTable;")); },
         "There was a problem updating the invoice file \"Bills.qmmi\"."},
        {"rows in the table and its work table",
         [&] {
             // CREATE TABLE AS copies the rows, so the work table and InvoiceTable both hold data
             // when the update starts, and it must refuse. The expected text ends in a space after
             // the full stop, so it matches only if a further sentence follows.
             return buildInvoiceFile(file, QStringLiteral("v1.sql"),
                                     QStringLiteral("CREATE TABLE tempDataEntryTable AS SELECT * FROM InvoiceTable;"));
         },
         "There was a problem updating the invoice file \"Bills.qmmi\". "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two removals because the previous case may have left a folder or a file: QFile::remove
        // does not delete a folder, and removeRecursively does nothing where no folder exists.
        QDir(file).removeRecursively();
        QFile::remove(file);
        ASSERT_TRUE(c.build());
        ScriptedPrompter::Scope told;
        EXPECT_FALSE(FileTeller::Tell(DBOps::OpenInvoiceFile(file)));
        ASSERT_EQ(told->Messages().size(), 1);
        EXPECT_TRUE(told->Messages().front().startsWith(QString::fromUtf8(c.told)))
            << told->Messages().front().toStdString();
        EXPECT_EQ(told->Beeps(), 1);
        // A refused open leaves no invoice database behind, so the loop needs no CloseInvoiceBase
        // between cases.
        EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
    }

    // A read-only invoice file is told as an invoice file.
    OpenOutcome readOnly;
    readOnly.kind = FileKind::Invoice;
    readOnly.file = file;
    readOnly.failure = OpenOutcome::Failure::ReadOnly;
    EXPECT_EQ(FileTeller::Texts(readOnly),
              QStringList{QStringLiteral("The invoice file \"Bills.qmmi\" is read-only, so no change could be saved "
                                         "to it. Quillmark Manager did not open it. Make the file and its folder "
                                         "writable, then open it again.")});
    // A read-only invoice file that the open would have to update.
    readOnly.failure = OpenOutcome::Failure::ReadOnlyOld;
    EXPECT_EQ(FileTeller::Texts(readOnly),
              QStringList{QStringLiteral("The invoice file \"Bills.qmmi\" is read-only, and it must be updated for "
                                         "this version of Quillmark Manager before it can be opened; a read-only file "
                                         "cannot be updated. Quillmark Manager did not open it. Make the file and its "
                                         "folder writable, then open it again.")});
}

TEST_F(FileTellerTest, ATakenStandardNameAndAMissingFileAreTold)
{
    Create();
    ASSERT_TRUE(TellOpen());
    // The row has ID 4 while the standard category has ID 0, so the name belongs to a different
    // category. It must equal the preference set next, or there would be no clash.
    Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                        "VALUES (4, 'Taken', 'Taken', 80, 0)"));
    Prefs::StringPrefs(46) = QStringLiteral("Taken");
    Prefs::BytePrefs(kStandardRateModePref) = 1;
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    // Needs the data file open. The clash comes back as a result and the caller does the telling:
    // the one alert and one beep below show that neither the open nor this call told it already.
    ASSERT_EQ(DBOps::PrepareStandardBillRateCategory(true), DBOps::StandardCategoryResult::NameTaken);
    FileTeller::TellStandardNameTaken(Prefs::StringPrefs(46));
    EXPECT_EQ(Alerts(), QStringLiteral("You already have a billing category named \"Taken\". Please enter a different "
                                       "standard hourly billing rate name."));
    EXPECT_EQ(prompter->Beeps(), 1);
    // From here on no data file is open, which is what makes UpdateTaxes fail below.
    DBOps::SetDataDB(nullptr);

    QMDFiles files;
    EXPECT_FALSE(files.UpdateTaxes());
    FileTeller::TellNoDataFile();
    EXPECT_EQ(AlertList().last(), QStringLiteral("There is a problem accessing the database."));
    // Still the one beep from the taken name: TellNoDataFile adds an alert without a beep.
    EXPECT_EQ(prompter->Beeps(), 1);
}
