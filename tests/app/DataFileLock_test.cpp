// The lock of a data file, against real second copies: exactly one copy runs
// on a data file, however the copies race, whatever path or hard link they
// come by and whatever process id they have; a copy that is gone never keeps
// the user out; the copy refused is told who holds the file.
#include "app/DataFileLock.h"
#include "core/AppConstants.h"
#include "data/OBDataBase.h"
#include "platform/FileHold.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// A second copy (the child program), started by path in mode, optionally
// inside a process-id namespace of its own (where it is process 1, as a
// sandboxed desktop copy is at every start).
class Copy {
public:
    enum class Locks { System, Refused };
    Copy(const QString& path, const char* mode, bool ownPids = false, Locks locks = Locks::System)
    {
        QStringList arguments{path, QLatin1String(mode)};
        if (locks == Locks::Refused)
            arguments << QStringLiteral("no-system-lock");
        if (ownPids) {
            arguments.prepend(QStringLiteral(QM_DATA_FILE_LOCK_CHILD));
            arguments = QStringList{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child")} +
                        arguments;
            m_process.start(QStringLiteral("unshare"), arguments);
        } else {
            m_process.start(QStringLiteral(QM_DATA_FILE_LOCK_CHILD), arguments);
        }
        m_process.waitForStarted(30000);
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }

    // The next line it writes ("held", "refused", "paused <step>"); empty
    // when it ends first.
    QByteArray Line()
    {
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(30000);
        return m_process.readLine().trimmed();
    }
    // Goes on from a pause.
    void Resume() { m_process.write("\n"); }
    // Lets go, as a copy that quits does.
    bool Quit()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(30000) && m_process.exitCode() == 0;
    }
    // Ends it as a crash or a power cut would.
    bool Kill()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        return m_process.waitForFinished(30000);
    }
    // What it would tell the user after "refused", once it has ended.
    QString Refusal()
    {
        m_process.waitForFinished(30000);
        return QString::fromUtf8(m_process.readAllStandardOutput()).trimmed();
    }
    QString Told()
    {
        m_process.waitForFinished(30000);
        return QString::fromUtf8(m_process.readAllStandardError());
    }
    [[nodiscard]] qint64 Pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

class DataFileLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TempFolders::WriteAll(dataFile, {})); }

    // The process id the lock file names first.
    [[nodiscard]] qint64 LockHolderPid() const
    {
        return TempFolders::ReadAll(lockFile).split('\n').value(0).toLongLong();
    }

    // A refusal names the data file, its lock file and the holding copy.
    static void ExpectNamesHolder(const QString& refusal, const QString& path, qint64 pid)
    {
        EXPECT_TRUE(refusal.contains(QStringLiteral("already open in another copy"))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("\"") + QDir::toNativeSeparators(path) + QStringLiteral("\"")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("process %1").arg(pid))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("computer \"%1\"").arg(QSysInfo::machineHostName())))
            << refusal.toStdString();
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    const QString dataFile = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
    const QString lockFile = DataFileLock::LockFileOf(dataFile);
};

} // namespace

TEST_F(DataFileLockTest, ARunningCopyKeepsTheFileAndAKilledOneLetsItGo)
{
    EXPECT_EQ(lockFile, QFileInfo(dataFile).canonicalFilePath() + QStringLiteral(".lock"));
    Copy other(dataFile, "take");
    ASSERT_EQ(other.Line(), "held");
    std::unique_ptr<DataFileLock> held;
    EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Busy);
    EXPECT_FALSE(held);
    EXPECT_TRUE(prompter->Log().empty());
    EXPECT_EQ(LockHolderPid(), other.Pid());
    ExpectNamesHolder(DataFileLock::BusyText(dataFile), dataFile, other.Pid());
    EXPECT_TRUE(DataFileLock::BusyText(dataFile).contains(QDir::toNativeSeparators(lockFile)));

    // Killed: its lock file stays, naming it, and is taken over.
    ASSERT_TRUE(other.Kill());
    ASSERT_TRUE(QFile::exists(lockFile));
    EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
    ASSERT_TRUE(held);
    EXPECT_EQ(prompter->Messages(), QStringList{DataFileLock::TakenOverText(dataFile)});
    EXPECT_EQ(LockHolderPid(), QCoreApplication::applicationPid());

    // Now this copy keeps another one out, and lets go when it ends.
    Copy refused(dataFile, "take");
    EXPECT_EQ(refused.Line(), "refused");
    ExpectNamesHolder(refused.Refusal(), dataFile, QCoreApplication::applicationPid());
    held.reset();
    EXPECT_FALSE(QFile::exists(lockFile));
    Copy next(dataFile, "take");
    EXPECT_EQ(next.Line(), "held");
    EXPECT_TRUE(next.Quit());
    EXPECT_EQ(next.Told(), QString()); // a lock let go is no lock left behind
}

// Whatever a lock file left behind says, the system's lock decides: a lock
// file naming a process that runs (this very copy, as after a restart in a
// sandbox that gives a copy the same id each time) keeps nobody out.
TEST_F(DataFileLockTest, LocksLeftBehindAreTakenOverAndAnotherComputersIsAsked)
{
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray elsewhere = "4242\nquillmark-manager\nfront-desk.example\n";
    const QByteArray ownPid = QByteArray::number(QCoreApplication::applicationPid());
    const struct Case {
        const char* name;
        QByteArray lock;
        std::optional<bool> answer; // the user's word on another computer's lock
        DataFileLock::Outcome outcome;
    } cases[] = {
        {"empty", {}, {}, DataFileLock::Outcome::Held},
        {"garbage", QByteArray("\xff\x00 not a lock at all\n", 21), {}, DataFileLock::Outcome::Held},
        {"a process that is gone", "999999999\nquillmark-manager\n" + here + "\n", {}, DataFileLock::Outcome::Held},
        {"this copy's own process", ownPid + "\nquillmark-manager\n" + here + "\n" + machine + "\n",
         {}, DataFileLock::Outcome::Held},
        {"a process that runs", "1\nquillmark-manager\n" + here + "\n" + machine + "\nclerk\n", {},
         DataFileLock::Outcome::Held},
        {"another computer, kept", elsewhere, false, DataFileLock::Outcome::Busy},
        {"another computer, taken over", elsewhere, true, DataFileLock::Outcome::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TempFolders::WriteAll(lockFile, c.lock));
        ScriptedPrompter::Scope told;
        if (c.answer)
            told->AnswerBool(*c.answer);
        std::unique_ptr<DataFileLock> held;
        EXPECT_EQ(DataFileLock::Take(dataFile, held), c.outcome);
        EXPECT_EQ(static_cast<bool>(held), c.outcome == DataFileLock::Outcome::Held);

        // Told once: a question for another computer's lock, naming it and
        // both files; otherwise the take-over, naming the data file. An
        // empty lock file is no holder, and nothing is told of it.
        if (c.lock.isEmpty()) {
            EXPECT_TRUE(told->Log().empty());
        } else {
            ASSERT_EQ(told->Log().size(), 1u);
            const ScriptedPrompter::Asked& asked = told->Log().front();
            if (c.answer) {
                EXPECT_EQ(asked.kind, QStringLiteral("RealConfirm"));
                EXPECT_EQ(asked.message,
                          DataFileLock::OtherComputerText(dataFile, QStringLiteral("front-desk.example")));
                EXPECT_TRUE(asked.message.contains(QStringLiteral("\"front-desk.example\"")));
                EXPECT_TRUE(asked.message.contains(QDir::toNativeSeparators(dataFile)));
                EXPECT_TRUE(asked.message.contains(QDir::toNativeSeparators(lockFile)));
            } else {
                EXPECT_EQ(asked.kind, QStringLiteral("Alert"));
                EXPECT_EQ(asked.message, DataFileLock::TakenOverText(dataFile));
            }
        }
        if (held) {
            EXPECT_EQ(LockHolderPid(), QCoreApplication::applicationPid());
            held.reset();
            EXPECT_FALSE(QFile::exists(lockFile));
        } else {
            EXPECT_EQ(TempFolders::ReadAll(lockFile), c.lock);
        }
    }
}

// Two copies started together, one stopped inside its lock step: before it
// locks (the file open), and after it locks but before it names itself.
// Either way exactly one runs, and the other is refused.
TEST_F(DataFileLockTest, TwoCopiesRacingLetExactlyOneRun)
{
    {
        SCOPED_TRACE("paused with the file open");
        Copy first(dataFile, "pause-opened");
        ASSERT_EQ(first.Line(), "paused opened");
        Copy second(dataFile, "take");
        ASSERT_EQ(second.Line(), "held");
        first.Resume();
        EXPECT_EQ(first.Line(), "refused");
        ExpectNamesHolder(first.Refusal(), dataFile, second.Pid());
        EXPECT_TRUE(second.Quit());
    }
    {
        SCOPED_TRACE("paused with the lock taken, its holder not named yet");
        Copy first(dataFile, "pause-locked");
        ASSERT_EQ(first.Line(), "paused locked");
        EXPECT_FALSE(QFile::exists(lockFile));
        Copy second(dataFile, "take");
        EXPECT_EQ(second.Line(), "refused");
        // Nothing names the holder yet: the refusal says so much as it can.
        EXPECT_TRUE(second.Refusal().contains(QStringLiteral("already open in another copy")));
        std::unique_ptr<DataFileLock> held;
        EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Busy);
        first.Resume();
        ASSERT_EQ(first.Line(), "held");
        EXPECT_EQ(LockHolderPid(), first.Pid());
        EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Busy);
        // Killed after it named itself: the next copy takes over.
        ASSERT_TRUE(first.Kill());
        EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
    }
    EXPECT_EQ(prompter->Messages(), QStringList{DataFileLock::TakenOverText(dataFile)});
}

// Copies each in a process-id namespace of their own are each process 1:
// a running one keeps the next out, and one killed lets the next in, although
// the lock file it left names the very id the next one has.
TEST_F(DataFileLockTest, CopiesWithTheSameProcessIdAreToldApart)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty() ||
        QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--pid"), QStringLiteral("--fork"),
                                                      QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "this user may not make a process-id namespace (unshare --pid)";
    Copy first(dataFile, "take", true);
    ASSERT_EQ(first.Line(), "held");
    EXPECT_EQ(LockHolderPid(), 1);
    {
        Copy second(dataFile, "take", true);
        EXPECT_EQ(second.Line(), "refused");
        EXPECT_TRUE(second.Refusal().contains(QStringLiteral("process 1")));
    }
    ASSERT_TRUE(first.Kill());
    // The child goes with unshare; the lock goes with the child.
    for (int tries = 0; tries < 300 && QFileInfo::exists(lockFile); ++tries) {
        Copy again(dataFile, "take", true);
        if (again.Line() == "held") {
            EXPECT_TRUE(again.Quit());
            EXPECT_TRUE(again.Told().contains(DataFileLock::TakenOverText(dataFile)));
            break;
        }
        ::usleep(10000);
    }
    EXPECT_FALSE(QFileInfo::exists(lockFile));
}

TEST_F(DataFileLockTest, EveryPathAndEveryLinkToOneDataFileMeetsOneLock)
{
    const QString elsewhere = folders.Root() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString link = elsewhere + QStringLiteral("/Data link.qm7m");
    ASSERT_TRUE(QFile::link(dataFile, link));
    const QString hardLink = elsewhere + QStringLiteral("/Shared Data.qm7m");
    ASSERT_EQ(::link(QFile::encodeName(dataFile).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString roundabout = elsewhere + QStringLiteral("/../") + QFileInfo(folders.DataFolder()).fileName() +
                               QStringLiteral("/Quillmark Manager Data.qm7m");
    ASSERT_TRUE(QFileInfo::exists(roundabout)) << roundabout.toStdString();
    EXPECT_EQ(DataFileLock::LockFileOf(link), lockFile);
    EXPECT_EQ(DataFileLock::LockFileOf(roundabout), lockFile);

    // A copy that came in by one path keeps out one that comes in by
    // another, and the refused one names the holder.
    for (const auto& [first, second] : {std::pair{link, dataFile}, std::pair{dataFile, link},
                                         std::pair{link, roundabout}, std::pair{dataFile, hardLink},
                                         std::pair{hardLink, link}}) {
        SCOPED_TRACE(first.toStdString() + " then " + second.toStdString());
        Copy other(first, "take");
        ASSERT_EQ(other.Line(), "held");
        Copy refused(second, "take");
        EXPECT_EQ(refused.Line(), "refused");
        const QString refusal = refused.Refusal();
        ExpectNamesHolder(refusal, second, other.Pid());
        // The lock file named is the holder's, which is there.
        const QString holdersLockFile = DataFileLock::LockFileOf(first);
        ASSERT_TRUE(QFile::exists(holdersLockFile));
        EXPECT_TRUE(refusal.contains(
            QStringLiteral("its lock file is \"%1\"").arg(QDir::toNativeSeparators(holdersLockFile))))
            << refusal.toStdString();
        std::unique_ptr<DataFileLock> held;
        QString told;
        EXPECT_EQ(DataFileLock::Take(second, held, &told), DataFileLock::Outcome::Busy);
        EXPECT_EQ(told, refusal);
        EXPECT_TRUE(other.Quit());
    }
    EXPECT_TRUE(prompter->Log().empty());
    EXPECT_FALSE(QFile::exists(link + QStringLiteral(".lock")));
    EXPECT_FALSE(QFile::exists(hardLink + QStringLiteral(".lock")));
}

// The lock sits beside the locks SQLite takes on the same file: a copy
// holding it writes its data file as ever, and a reader elsewhere still
// reads it.
TEST_F(DataFileLockTest, TheLockLeavesTheDataFilesOwnLocksAlone)
{
    QFile::remove(dataFile);
    std::unique_ptr<DataFileLock> held;
    ASSERT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
    ASSERT_TRUE(QFileInfo::exists(dataFile)); // made empty, to be made a data file
    EXPECT_EQ(QFileInfo(dataFile).size(), 0);
    const auto sqlite = [&](const QString& sql) {
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"), {dataFile, sql});
        tool.waitForFinished(30000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed() +
               QString::fromUtf8(tool.readAllStandardError()).trimmed();
    };
    EXPECT_EQ(sqlite(QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES (42); SELECT x FROM t;")),
              QStringLiteral("42"));
    EXPECT_EQ(sqlite(QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO t VALUES (43); COMMIT; SELECT count(*) FROM t;")),
              QStringLiteral("2"));
    Copy refused(dataFile, "take");
    EXPECT_EQ(refused.Line(), "refused");
}

// Two copies started together, the first stopped with the lock taken and
// its holder not named yet: the second, refused, waits for it to name
// itself, and its message names it.
TEST_F(DataFileLockTest, ARefusalInTheRaceOfTwoStartsNamesTheHolder)
{
    Copy first(dataFile, "pause-locked");
    ASSERT_EQ(first.Line(), "paused locked");
    Copy second(dataFile, "pause-waiting");
    ASSERT_EQ(second.Line(), "paused waiting");
    first.Resume();
    ASSERT_EQ(first.Line(), "held");
    second.Resume();
    EXPECT_EQ(second.Line(), "refused");
    ExpectNamesHolder(second.Refusal(), dataFile, first.Pid());
}

// A data file renamed away and replaced by another while a copy holds it:
// the next copy opens the new file and says what happened (not that the
// first copy no longer runs); the first copy's writes are refused for the
// move, and its end leaves the next copy's lock file alone.
TEST_F(DataFileLockTest, AFileReplacedWhileHeldIsToldAsReplaced)
{
    QFile::remove(dataFile);
    std::unique_ptr<DataFileLock> held;
    ASSERT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
    OBDataBase data(dataFile);
    ASSERT_TRUE(data.Connect(true));
    ASSERT_TRUE(data.Execute(QStringLiteral("CREATE TABLE t(x)")));
    const QString moved = dataFile + QStringLiteral(".moved");
    ASSERT_TRUE(QFile::rename(dataFile, moved));
    ASSERT_TRUE(TempFolders::WriteAll(dataFile, {}));

    Copy next(dataFile, "take");
    ASSERT_EQ(next.Line(), "held");
    EXPECT_EQ(LockHolderPid(), next.Pid());
    EXPECT_FALSE(data.Execute(QStringLiteral("INSERT INTO t VALUES (1)")));
    EXPECT_TRUE(data.FailureCause().contains(QStringLiteral("moved"))) << data.FailureCause().toStdString();
    EXPECT_FALSE(data.FailureCause().contains(QStringLiteral("readonly"))) << data.FailureCause().toStdString();
    data.Close();
    held.reset();
    EXPECT_EQ(LockHolderPid(), next.Pid());
    EXPECT_TRUE(next.Quit());
    const QString told = next.Told();
    EXPECT_TRUE(told.contains(DataFileLock::ReplacedText(dataFile, QString()).left(40))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("no longer running"))) << told.toStdString();
    EXPECT_FALSE(QFile::exists(lockFile));
}

// A file system that refuses the system's lock (the lock call fails as a
// share without a lock service or a file system without open-file locks
// fails it): the lock file stands in, held while the copy runs and
// refusing a second copy, and the user is told once.
TEST_F(DataFileLockTest, WhereTheFileSystemRefusesTheLockTheLockFileKeepsASecondCopyOut)
{
    for (const int error : {ENOLCK, EINVAL, EOPNOTSUPP}) {
        SCOPED_TRACE(std::strerror(error));
        FileHold::SetLockRefusal(error);
        ScriptedPrompter::Scope told;
        std::unique_ptr<DataFileLock> held;
        EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
        ASSERT_TRUE(held);
        EXPECT_EQ(told->Messages(),
                  QStringList{DataFileLock::NoSystemLockText(dataFile, QString::fromLocal8Bit(std::strerror(error)),
                                                             true)});
        EXPECT_TRUE(told->Messages().value(0).contains(QStringLiteral("does not lock files")));
        EXPECT_EQ(LockHolderPid(), QCoreApplication::applicationPid());

        // A second copy (another process, on the same computer) finds this
        // one running and is refused with it named, never asked to take
        // the file over.
        {
            Copy refused(dataFile, "take", false, Copy::Locks::Refused);
            EXPECT_EQ(refused.Line(), "refused");
            const QString refusal = refused.Refusal();
            EXPECT_TRUE(refusal.contains(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())))
                << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(lockFile))) << refusal.toStdString();
            EXPECT_FALSE(refused.Told().contains(QStringLiteral("Take the file over?"))) << refused.Told().toStdString();
        }
        // And so is one in this process.
        std::unique_ptr<DataFileLock> second;
        QString refusal;
        EXPECT_EQ(DataFileLock::Take(dataFile, second, &refusal), DataFileLock::Outcome::Busy);
        EXPECT_FALSE(second);
        EXPECT_TRUE(refusal.contains(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())));
        EXPECT_EQ(LockHolderPid(), QCoreApplication::applicationPid());

        // Let go: the lock file goes, and the next copy runs.
        held.reset();
        EXPECT_FALSE(QFile::exists(lockFile));
        Copy next(dataFile, "take", false, Copy::Locks::Refused);
        ASSERT_EQ(next.Line(), "held");
        EXPECT_EQ(LockHolderPid(), next.Pid());
        // Killed, it leaves its lock file, which names a process of this
        // computer that no longer runs: taken over, and told so.
        ASSERT_TRUE(next.Kill());
        const qsizetype toldBefore = told->Messages().size();
        EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
        EXPECT_EQ(LockHolderPid(), QCoreApplication::applicationPid());
        const QString takenOver = told->Messages().value(toldBefore);
        EXPECT_TRUE(takenOver.contains(QStringLiteral("no longer running"))) << takenOver.toStdString();
        EXPECT_TRUE(takenOver.contains(QStringLiteral("does not lock files"))) << takenOver.toStdString();
        held.reset();
        EXPECT_FALSE(QFile::exists(lockFile));

        // One whose copy cannot be looked for (another computer's, or an
        // older lock file naming no process-id namespace) is taken over
        // only when the user says no copy runs.
        QByteArray other = QByteArray::number(QCoreApplication::applicationPid()) +
                           "\nQuillmark Manager\nelsewhere\nanother-machine-id\nclerk\n" +
                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n';
        ASSERT_TRUE(TempFolders::WriteAll(lockFile, other));
        EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Busy);
        EXPECT_TRUE(told->Messages().constLast().contains(QStringLiteral("Take the file over?")));
        told->AnswerBool(true);
        EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
        held.reset();
        FileHold::SetLockRefusal(0);
    }
}
