// The lock of a data file, against a real second copy: a running copy keeps
// the file, a copy that is gone never keeps the user out, and every path to
// one file finds one lock.
#include "app/DataFileLock.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class DataFileLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TempFolders::WriteAll(dataFile, {})); }

    // A second copy holding the lock of path (mode as the child program
    // takes it), once it says it holds it.
    static std::unique_ptr<QProcess> Hold(const QString& path, const char* mode)
    {
        auto child = std::make_unique<QProcess>();
        child->start(QStringLiteral(QM_DATA_FILE_LOCK_CHILD), {path, QLatin1String(mode)});
        if (!child->waitForStarted(30000))
            return nullptr;
        while (!child->canReadLine() && child->state() == QProcess::Running)
            child->waitForReadyRead(30000);
        if (child->readLine() != "held\n")
            return nullptr;
        return child;
    }

    // The process id the lock file names first, read as the lock's own
    // format lays it out: one line each for the id, program and host.
    [[nodiscard]] qint64 LockHolderPid() const
    {
        return TempFolders::ReadAll(lockFile).split('\n').value(0).toLongLong();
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
    std::unique_ptr<QProcess> other = Hold(dataFile, "take");
    ASSERT_TRUE(other);
    std::unique_ptr<QLockFile> held;
    EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Busy);
    EXPECT_FALSE(held);
    EXPECT_TRUE(prompter->Log().empty());
    EXPECT_EQ(LockHolderPid(), other->processId());
    // The refusal names both files, so a user can find what keeps them out.
    const QString busy = DataFileLock::BusyText(dataFile);
    EXPECT_TRUE(busy.contains(QStringLiteral("already open in another copy")));
    EXPECT_TRUE(busy.contains(QStringLiteral("\"") + QDir::toNativeSeparators(dataFile) + QStringLiteral("\"")));
    EXPECT_TRUE(busy.contains(QStringLiteral("\"") + QDir::toNativeSeparators(lockFile) + QStringLiteral("\"")));

    // Killed, as a crash ends it: its lock file stays, and is taken over.
    other->kill();
    ASSERT_TRUE(other->waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(lockFile));
    EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
    ASSERT_TRUE(held);
    EXPECT_EQ(prompter->Messages(), QStringList{DataFileLock::TakenOverText(dataFile)});
    EXPECT_TRUE(prompter->Messages().front().contains(QDir::toNativeSeparators(dataFile)));
    EXPECT_EQ(LockHolderPid(), QCoreApplication::applicationPid());

    // Now this copy keeps another one out, and lets go when it ends.
    QProcess refused;
    refused.start(QStringLiteral(QM_DATA_FILE_LOCK_CHILD), {dataFile, QStringLiteral("take")});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitCode(), 3) << refused.readAllStandardError().toStdString();
    held.reset();
    EXPECT_FALSE(QFile::exists(lockFile));
}

TEST_F(DataFileLockTest, LocksLeftBehindAreTakenOverAndAnotherComputersIsAsked)
{
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const QByteArray elsewhere = "4242\nquillmark-manager\nfront-desk.example\n";
    const struct Case {
        const char* name;
        QByteArray lock;
        std::optional<bool> answer; // the user's word on another computer's lock
        DataFileLock::Outcome outcome;
    } cases[] = {
        {"empty", {}, {}, DataFileLock::Outcome::Held},
        {"garbage", QByteArray("\xff\x00 not a lock at all\n", 21), {}, DataFileLock::Outcome::Held},
        {"a process that is gone", "999999999\nquillmark-manager\n" + here + "\n", {}, DataFileLock::Outcome::Held},
        {"another computer, kept", elsewhere, false, DataFileLock::Outcome::Busy},
        {"another computer, taken over", elsewhere, true, DataFileLock::Outcome::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TempFolders::WriteAll(lockFile, c.lock));
        ScriptedPrompter::Scope told;
        if (c.answer)
            told->AnswerBool(*c.answer);
        std::unique_ptr<QLockFile> held;
        EXPECT_EQ(DataFileLock::Take(dataFile, held), c.outcome);
        EXPECT_EQ(static_cast<bool>(held), c.outcome == DataFileLock::Outcome::Held);

        // Told once: a question for another computer's lock, naming it and
        // both files; otherwise the take-over, naming the data file.
        ASSERT_EQ(told->Log().size(), 1u);
        const ScriptedPrompter::Asked& asked = told->Log().front();
        if (c.answer) {
            EXPECT_EQ(asked.kind, QStringLiteral("RealConfirm"));
            EXPECT_EQ(asked.message, DataFileLock::OtherComputerText(dataFile, QStringLiteral("front-desk.example")));
            EXPECT_TRUE(asked.message.contains(QStringLiteral("\"front-desk.example\"")));
            EXPECT_TRUE(asked.message.contains(QDir::toNativeSeparators(dataFile)));
            EXPECT_TRUE(asked.message.contains(QDir::toNativeSeparators(lockFile)));
        } else {
            EXPECT_EQ(asked.kind, QStringLiteral("Alert"));
            EXPECT_EQ(asked.message, DataFileLock::TakenOverText(dataFile));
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

// A lock file with nothing in it yet may belong to a copy that is making it
// right now: that copy keeps it.
TEST_F(DataFileLockTest, ACopyStillMakingItsLockKeepsIt)
{
    std::unique_ptr<QProcess> other = Hold(dataFile, "making");
    ASSERT_TRUE(other);
    ASSERT_EQ(QFileInfo(lockFile).size(), 0);
    std::unique_ptr<QLockFile> held;
    EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Busy);
    EXPECT_TRUE(prompter->Log().empty());
    EXPECT_TRUE(QFile::exists(lockFile));
    other->closeWriteChannel();
    ASSERT_TRUE(other->waitForFinished(30000));
    EXPECT_EQ(DataFileLock::Take(dataFile, held), DataFileLock::Outcome::Held);
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(DataFileLockTest, EveryPathToOneDataFileFindsOneLock)
{
    const QString elsewhere = folders.Root() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString link = elsewhere + QStringLiteral("/Data link.qm7m");
    ASSERT_TRUE(QFile::link(dataFile, link));
    const QString roundabout = elsewhere + QStringLiteral("/../") + QFileInfo(folders.DataFolder()).fileName() +
                               QStringLiteral("/Quillmark Manager Data.qm7m");
    ASSERT_TRUE(QFileInfo::exists(roundabout)) << roundabout.toStdString();
    EXPECT_EQ(DataFileLock::LockFileOf(link), lockFile);
    EXPECT_EQ(DataFileLock::LockFileOf(roundabout), lockFile);

    // A copy that came in by the link keeps out one that comes in by
    // another path, and the other way round.
    for (const auto& [first, second] : {std::pair{link, dataFile}, std::pair{dataFile, link},
                                         std::pair{link, roundabout}}) {
        SCOPED_TRACE(first.toStdString() + " then " + second.toStdString());
        std::unique_ptr<QProcess> other = Hold(first, "take");
        ASSERT_TRUE(other);
        std::unique_ptr<QLockFile> held;
        EXPECT_EQ(DataFileLock::Take(second, held), DataFileLock::Outcome::Busy);
        other->closeWriteChannel();
        ASSERT_TRUE(other->waitForFinished(30000));
    }
    EXPECT_TRUE(prompter->Log().empty());
    EXPECT_FALSE(QFile::exists(link + QStringLiteral(".lock")));
}
