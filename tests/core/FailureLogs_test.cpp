/*
 * Runs the log writers against a temporary data folder and compares the bytes they leave there.
 * The writers differ in their line ends: LogError closes lines with a carriage return, while
 * WriteLog, PostError and SQLError use newlines. SQLError takes its code and message from a
 * SqlErrorSource, from the main data file's provider or from a bare SQLite connection, and
 * FakeSource stands in for the first two. Each test builds its TempFolders before it logs, since
 * the log's place depends on it.
 */
#include "core/FailureLogs.h"
#include "core/SqlErrorSource.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// A database whose last statement left a given error state.
class FakeSource final : public SqlErrorSource {
public:
    FakeSource(int code, QString message) : m_code(code), m_message(std::move(message)) {}
    [[nodiscard]] int ErrorCode() const override { return m_code; }
    [[nodiscard]] QString ErrorMessage() const override { return m_message; }

private:
    int m_code;
    QString m_message;
};

// Restores the one-argument SQLError's view of "no data file open".
struct ProviderScope {
    // The provider is shared by the whole program and refers to a source local to one test, so it
    // must not stay set for the tests that follow.
    ~ProviderScope() { Globals::SetMainDatabaseProvider({}); }
};

QByteArray errorLog(const TempFolders& folders) { return TempFolders::ReadAll(folders.DataFile(Globals::ErrorLogName())); }
QByteArray sqlLog(const TempFolders& folders) { return TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())); }

} // namespace

TEST(FailureLogs, LogNamesAreFixed)
{
    // LogError and PostError write to two different files, and the name of the SQL log has no
    // extension.
    EXPECT_EQ(Globals::ErrorLogName(), QStringLiteral("QMMgr Error Log.txt"));
    EXPECT_EQ(Globals::PostErrorLogName(), QStringLiteral("Quillmark error log.txt"));
    EXPECT_EQ(Globals::SQLErrorLogName(), QStringLiteral("Quillmark Manager SQL Error log"));
}

TEST(FailureLogs, ErrorLogEntryEndsEveryLineWithCarriageReturn)
{
    TempFolders folders;
    const QString path = Globals::LogError(QStringLiteral("The title"), QStringLiteral("The detail"));
    // LogError returns the full path of the log it wrote; an empty string means that nothing was
    // written.
    EXPECT_EQ(path, folders.DataFile(QStringLiteral("QMMgr Error Log.txt")));

    const QByteArray bytes = errorLog(folders);
    EXPECT_FALSE(bytes.contains('\n'));
    // An entry is a line holding a slash, then the detail, then the title, then an empty line. The
    // detail comes first in the file although it is the second argument.
    static const QRegularExpression entry(QStringLiteral("^[^\r]+/[^\r]+\rThe detail\rThe title\r\r$"));
    EXPECT_TRUE(entry.match(QString::fromUtf8(bytes)).hasMatch()) << bytes.toStdString();
}

TEST(FailureLogs, EmptyDetailStillGivesItsLine)
{
    TempFolders folders;
    ASSERT_FALSE(Globals::LogError(QStringLiteral("Only a title"), QString()).isEmpty());
    // The empty detail shows as two carriage returns in a row, so the title stays on the third
    // line of its entry.
    static const QRegularExpression entry(QStringLiteral("^[^\r]+/[^\r]+\r\rOnly a title\r\r$"));
    EXPECT_TRUE(entry.match(QString::fromUtf8(errorLog(folders))).hasMatch());
}

TEST(FailureLogs, ErrorLogAppendsAndKeepsOlderBytes)
{
    TempFolders folders;
    // The older bytes hold a newline and a two-byte letter, so any rewriting of line ends or
    // encoding during the append would show.
    const QByteArray older("older content\n\xC3\xA9 kept\r");
    ASSERT_TRUE(TempFolders::WriteAll(folders.DataFile(Globals::ErrorLogName()), older));

    Globals::LogError(QStringLiteral("first"), QString());
    Globals::LogError(QStringLiteral("second \u00e9"), QStringLiteral("why"));

    const QByteArray bytes = errorLog(folders);
    EXPECT_TRUE(bytes.startsWith(older));
    const QString added = QString::fromUtf8(bytes.mid(older.size()));
    // The first entry has an empty detail and the second has one; nothing but the closing empty
    // line of the first stands between them.
    static const QRegularExpression two(
        QStringLiteral("^[^\r]+\r\rfirst\r\r[^\r]+\rwhy\rsecond \u00e9\r\r$"));
    EXPECT_TRUE(two.match(added).hasMatch()) << added.toStdString();
}

TEST(FailureLogs, ErrorLogThatCannotBeOpenedGivesNoFile)
{
    TempFolders folders;
    // A folder where the log should be cannot be opened as a file, even by root.
    ASSERT_TRUE(QDir().mkpath(folders.DataFile(Globals::ErrorLogName())));
    EXPECT_TRUE(Globals::LogError(QStringLiteral("title"), QStringLiteral("detail")).isEmpty());
}

TEST(FailureLogs, ReadOnlyErrorLogStaysUnchanged)
{
    // Root may write to a file whatever its permission bits say, so the log would open and the
    // test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    TempFolders folders;
    const QString path = folders.DataFile(Globals::ErrorLogName());
    ASSERT_TRUE(TempFolders::WriteAll(path, "kept"));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_TRUE(Globals::LogError(QStringLiteral("title"), QString()).isEmpty());
    // A failed log call must not empty or shorten what is already there.
    EXPECT_EQ(TempFolders::ReadAll(path), QByteArray("kept"));
}

TEST(FailureLogs, WriteLogAppendsLinesAndDefaultsToLogFile)
{
    TempFolders folders;
    // An empty file name selects the file called "Log file". The second call opens it again and
    // must append, not replace.
    Utilities::WriteLog(QStringLiteral("one"), QString());
    Utilities::WriteLog(QStringLiteral("two"), QString());
    EXPECT_EQ(TempFolders::ReadAll(folders.DataFile(QStringLiteral("Log file"))), QByteArray("one\ntwo\n"));

    Utilities::WriteLog(QStringLiteral("named"), QStringLiteral("Other log.txt"));
    EXPECT_EQ(TempFolders::ReadAll(folders.DataFile(QStringLiteral("Other log.txt"))), QByteArray("named\n"));
}

TEST(FailureLogs, PostErrorLeavesAnEmptyLineAfterEachEntry)
{
    TempFolders folders;
    Globals::PostError(QStringLiteral("Can't create client table"));
    Globals::PostError(QStringLiteral("Can't open data file"));
    const QString text = QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(QStringLiteral("Quillmark error log.txt"))));
    // Each entry is a stamp holding a hyphen, a colon, the message and two newlines, the second of
    // which makes the empty line.
    static const QRegularExpression entries(
        QStringLiteral("^[^\n]+-[^\n]+: Can't create client table\n\n[^\n]+-[^\n]+: Can't open data file\n\n$"));
    EXPECT_TRUE(entries.match(text).hasMatch()) << text.toStdString();
}

TEST(FailureLogs, SQLErrorWritesOnlyAReportedMessage)
{
    struct Case {
        int code;
        const char* message;
        bool logged;
    };
    // An entry needs both a code other than 0 and a message. SQLite reports "not an error" with
    // code 0, so testing the message alone would log successes.
    const Case cases[] = {
        {0, "", false},
        {0, "not an error", false},
        {1, "", false},
        {1, "no such table: Nowhere", true},
        {19, "UNIQUE constraint failed: ClientTable.cl_Name", true},
    };
    for (const Case& c : cases) {
        // A new folder for each case; otherwise a log left by one case would spoil the check that
        // another writes none.
        TempFolders folders;
        const FakeSource source(c.code, QString::fromUtf8(c.message));
        Globals::SQLError(QStringLiteral("ListManager.ShowUserList"), &source);
        const QString text = QString::fromUtf8(sqlLog(folders));
        if (!c.logged) {
            // The log must not even be created, which is stricter than finding it empty.
            EXPECT_FALSE(QFile::exists(folders.DataFile(Globals::SQLErrorLogName()))) << c.message;
            continue;
        }
        // The message is escaped because a dot in it, as in ClientTable.cl_Name, would otherwise
        // match any character.
        const QRegularExpression line(QStringLiteral("^SQL Error: ") + QRegularExpression::escape(QString::fromUtf8(c.message))
                                      + QStringLiteral(" AT \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - IN: ListManager\\.ShowUserList\n$"));
        EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
    }
}

TEST(FailureLogs, SQLErrorWithoutDatabaseUsesTheMainDataFile)
{
    TempFolders folders;
    ProviderScope restore;

    // With no provider set there is no source to ask, so the call leaves no entry.
    Globals::SQLError(QStringLiteral("No.DataFile"));
    EXPECT_TRUE(sqlLog(folders).isEmpty());

    const FakeSource main(1, QStringLiteral("main failed"));
    Globals::SetMainDatabaseProvider([&]() -> const SqlErrorSource* { return &main; });
    Globals::SQLError(QStringLiteral("QMDFiles.SetVersion"));
    // An explicit nullptr falls back to the main data file just as the call with one argument
    // does. A null sqlite3 pointer does not, as the next test shows.
    Globals::SQLError(QStringLiteral("Second.Call"), nullptr);
    const QStringList lines = QString::fromUtf8(sqlLog(folders)).split(QLatin1Char('\n'));
    // The text ends with a newline, so splitting it gives an empty third piece.
    ASSERT_EQ(lines.size(), 3); // two entries, no empty lines between them
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("SQL Error: main failed AT ")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - IN: QMDFiles.SetVersion")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" - IN: Second.Call")));
    EXPECT_TRUE(lines[2].isEmpty());
}

TEST(FailureLogs, SQLErrorOnBareConnectionLogsAndLeavesTheTransactionOpen)
{
    TempFolders folders;
    ProviderScope restore;
    // A main data file with an error is provided on purpose: if a null connection fell back to it,
    // an entry would appear.
    const FakeSource main(1, QStringLiteral("main failed"));
    Globals::SetMainDatabaseProvider([&]() -> const SqlErrorSource* { return &main; });

    // A null connection does nothing, even while a main data file is open.
    Globals::SQLError(QStringLiteral("Null.Connection"), static_cast<sqlite3*>(nullptr));
    EXPECT_TRUE(sqlLog(folders).isEmpty());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN; CREATE TABLE t (x INTEGER);", nullptr, nullptr, nullptr), SQLITE_OK);
    // The missing table makes this statement fail and sets the connection's error state, while the
    // transaction begun above stays open.
    ASSERT_NE(sqlite3_exec(db, "INSERT INTO missing VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    // Both values are taken before the call. The message is copied into a QByteArray because
    // SQLite may overwrite its own buffer at the next call on the connection.
    const int codeBefore = sqlite3_errcode(db);
    const QByteArray messageBefore = sqlite3_errmsg(db);

    Globals::SQLError(QStringLiteral("App.CopyLists"), db);

    // Autocommit is 0 while a transaction is open; a rollback or commit inside SQLError would turn
    // it to 1.
    EXPECT_EQ(sqlite3_get_autocommit(db), 0) << "the caller's transaction was ended";
    EXPECT_EQ(sqlite3_errcode(db), codeBefore);
    EXPECT_EQ(QByteArray(sqlite3_errmsg(db)), messageBefore);
    const QString text = QString::fromUtf8(sqlLog(folders));
    EXPECT_TRUE(text.startsWith(QStringLiteral("SQL Error: no such table: missing AT ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" - IN: App.CopyLists\n")));
    sqlite3_close(db);
}

TEST(FailureLogs, DebugLogWritesNothing)
{
    TempFolders folders;
    Globals::DebugLog(QStringLiteral("bundleRef = 0"), QStringLiteral("App.ShowHelp"));
    // The whole folder is listed, so a file under any name would be noticed.
    EXPECT_TRUE(QDir(folders.DataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
