// Work behind a window: Done arrives once, queued, on the owner's thread;
// a job waited for or stopped sends none; StopAll ends every job running.
#include "core/BackgroundJob.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

TEST(BackgroundJob, DoneArrivesOnceOnTheOwnersThreadAfterTheWork)
{
    int result = 0;
    QThread* doneOn = nullptr;
    BackgroundJob job(QStringLiteral("Sum"), [&](const std::atomic<bool>&) { result = 42; });
    QObject::connect(&job, &BackgroundJob::Done, [&] {
        doneOn = QThread::currentThread();
        // The work's result is the owner's to read once Done is in.
        EXPECT_EQ(result, 42);
    });
    QSignalSpy done(&job, &BackgroundJob::Done);
    job.Start();
    job.Start();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(job.Ended());
    QTest::qWait(20);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(doneOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(BackgroundJob::Running(), 0);
}

TEST(BackgroundJob, AJobWaitedForOrStoppedSendsNoDone)
{
    for (const bool stop : {false, true}) {
        std::atomic<bool> started = false;
        BackgroundJob job(QStringLiteral("Wait"), [&](const std::atomic<bool>& stopping) {
            started = true;
            while (!stopping.load())
                QThread::msleep(1);
        });
        QSignalSpy done(&job, &BackgroundJob::Done);
        job.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 10000));
        if (stop)
            job.Stop();
        // Stopped or not, a wait ends the work here.
        job.Cancel();
        EXPECT_TRUE(job.Ended()) << stop;
        QTest::qWait(20);
        EXPECT_EQ(done.count(), 0) << stop;
    }
}

// Every way out of the program stops the jobs still running and waits for
// them before Qt goes.
TEST(BackgroundJob, StopAllEndsEveryJobStillRunning)
{
    std::atomic<int> running = 0;
    const auto endless = [&](const std::atomic<bool>& stop) {
        ++running;
        while (!stop.load())
            QThread::msleep(1);
        --running;
    };
    BackgroundJob first(QStringLiteral("First"), endless);
    BackgroundJob second(QStringLiteral("Second"), endless);
    QSignalSpy done(&first, &BackgroundJob::Done);
    first.Start();
    second.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.load() == 2; }, 10000));
    EXPECT_EQ(BackgroundJob::Running(), 2);
    BackgroundJob::StopAll();
    EXPECT_EQ(running.load(), 0);
    EXPECT_EQ(BackgroundJob::Running(), 0);
    EXPECT_TRUE(first.Ended());
    EXPECT_TRUE(second.Ended());
    QTest::qWait(20);
    EXPECT_EQ(done.count(), 0);
}
