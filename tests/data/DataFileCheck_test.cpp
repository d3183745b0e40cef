#include "core/BackgroundJob.h"
#include "data/DataFileCheck.h"
#include "data/FixtureDatabase.h"
#include "data/OBDataBase.h"
#include "data/NoticeRecorder.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// A small database whose table pages are then overwritten: the schema reads,
// the table does not.
bool buildDamaged(const QString& file)
{
    {
        OBDataBase db(file);
        if (!db.Connect(true))
            return false;
        db.DBExecute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                    "INSERT INTO notes (body) SELECT printf('note %d of many', i) FROM n;"));
        if (db.Error())
            return false;
    }
    const int page = FixtureDatabase::Value(file, QStringLiteral("SELECT rootpage FROM sqlite_master")).toInt();
    const int size = FixtureDatabase::Value(file, QStringLiteral("PRAGMA page_size")).toInt();
    QFile raw(file);
    return raw.open(QIODevice::ReadWrite) && raw.seek(qint64(page - 1) * size) &&
           raw.write(QByteArray(size, '\x5a')) == size;
}

} // namespace

TEST(DataFileCheck, AMalformedFileIsToldOncePerOpenFile)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    NoticeRecorder notices;
    const QString first = folders.DataFile(QStringLiteral("First.qm7m"));
    const QString second = folders.DataFile(QStringLiteral("Second.qm7m"));
    ASSERT_TRUE(buildDamaged(first));
    ASSERT_TRUE(buildDamaged(second));

    OBDataBase db(first);
    ASSERT_TRUE(db.Connect(false));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT body FROM notes")), nullptr);
        EXPECT_EQ(db.ErrorCode() & 0xff, 11); // SQLITE_CORRUPT, as the caller reads it
    }
    EXPECT_EQ(notices.damaged, QStringList{first});
    EXPECT_TRUE(prompter->Messages().isEmpty());

    OBDataBase other(second);
    ASSERT_TRUE(other.Connect(false));
    EXPECT_FALSE(other.Execute(QStringLiteral("UPDATE notes SET body = 'x'")));
    EXPECT_FALSE(db.Execute(QStringLiteral("DELETE FROM notes")));
    EXPECT_EQ(notices.damaged, (QStringList{first, second}));

    // Opening the file again starts afresh; while it opens, its own reads
    // tell nothing.
    {
        DataFileCheck::OpenScope opening(first);
        EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT body FROM notes")), nullptr);
        EXPECT_EQ(notices.damaged.size(), 2);
    }
    EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT body FROM notes")), nullptr);
    EXPECT_EQ(notices.damaged, (QStringList{first, second, first}));
}

// Work behind a window reads the data file on a thread of its own: the
// damage it meets is told once, on the application's thread, between
// events, never from the thread that met it.
TEST(DataFileCheck, DamageMetOnAWorkerThreadIsToldOnTheApplicationsThread)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    const QString file = folders.DataFile(QStringLiteral("Damaged.qm7m"));
    ASSERT_TRUE(buildDamaged(file));
    QStringList told;
    QList<QThread*> toldOn;
    FileNotices::Hooks previous = FileNotices::Install({[&](const QString& damaged) {
                                                            told << damaged;
                                                            toldOn << QThread::currentThread();
                                                        },
                                                        {}, {}, {}});
    std::atomic<bool> failed = false;
    BackgroundJob worker(QStringLiteral("Damaged read"), [&](const std::atomic<bool>&) {
        OBDataBase db(file);
        if (!db.Connect(false, false, true))
            return;
        for (int i = 0; i < 2; ++i)
            failed = db.DBSelect(QStringLiteral("SELECT body FROM notes")) == nullptr;
    });
    worker.Start();
    worker.Wait();
    EXPECT_TRUE(failed.load());
    EXPECT_TRUE(told.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(told, QStringList{file});
    EXPECT_EQ(toldOn, QList<QThread*>{QCoreApplication::instance()->thread()});
    FileNotices::Install(std::move(previous));
}

TEST(DataFileCheck, OtherFailuresAreNotToldAsDamage)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    NoticeRecorder notices;
    OBDataBase db(folders.DataFile(QStringLiteral("Sound.qm7m")));
    ASSERT_TRUE(db.Connect(true));
    EXPECT_FALSE(db.Execute(QStringLiteral("SELECT * FROM Missing")));
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE t (a UNIQUE)")));
    EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO t VALUES (1), (1)")));
    EXPECT_TRUE(notices.damaged.isEmpty());
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

// A statement over a connection with a second file attached tells the file
// the damage is in, never the sound one.
TEST(DataFileCheck, DamageInAnAttachedFileNamesThatFile)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    NoticeRecorder notices;
    const QString sound = folders.DataFile(QStringLiteral("Sound.qm7m"));
    const QString damaged = folders.DataFile(QStringLiteral("Invoices.qmmi"));
    ASSERT_TRUE(buildDamaged(damaged));
    {
        OBDataBase db(sound);
        ASSERT_TRUE(db.Connect(true));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE kept (a)")));
        ASSERT_TRUE(db.Execute(QStringLiteral("ATTACH DATABASE ? AS inv"), {damaged}));
        EXPECT_FALSE(db.Execute(QStringLiteral("INSERT INTO main.kept SELECT body FROM inv.notes")));
        EXPECT_EQ(db.ErrorCode() & 0xff, 11);
        ASSERT_EQ(notices.damaged.size(), 1);
        EXPECT_EQ(QFileInfo(notices.damaged.first()).canonicalFilePath(), QFileInfo(damaged).canonicalFilePath());
        EXPECT_EQ(db.ErrorCode() & 0xff, 11); // the caller still reads its own statement's failure
    }

    // The other way round: the main file damaged, the attached one sound.
    notices.damaged.clear();
    { const DataFileCheck::OpenScope reopened(damaged); } // told afresh, as a file opened again is
    OBDataBase db(damaged);
    ASSERT_TRUE(db.Connect(false));
    ASSERT_TRUE(db.Execute(QStringLiteral("ATTACH DATABASE ? AS other"), {sound}));
    EXPECT_EQ(db.DBSelect(QStringLiteral("SELECT body FROM main.notes")), nullptr);
    EXPECT_EQ(notices.damaged, QStringList{damaged});
}
