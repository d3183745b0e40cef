// Work behind a window: Done arrives once, queued, on the owner's thread;
// a job waited for or stopped sends none; StopAll ends every job running.
// Each on a thread of its own and on a kept thread; a kept thread runs the
// jobs after its first, and no kept job waits for another.
#include "core/BackgroundJob.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class BackgroundJobOn : public testing::TestWithParam<bool> {
protected:
    // A job as the case runs it: on a kept thread or not.
    std::unique_ptr<BackgroundJob> job(const QString& name, BackgroundJob::Work work) const
    {
        auto made = std::make_unique<BackgroundJob>(name, std::move(work));
        if (GetParam())
            made->KeepThread();
        return made;
    }
};

TEST_P(BackgroundJobOn, DoneArrivesOnceOnTheOwnersThreadAfterTheWork)
{
    int result = 0;
    QThread* doneOn = nullptr;
    const auto sum = job(QStringLiteral("Sum"), [&](const std::atomic<bool>&) { result = 42; });
    QObject::connect(sum.get(), &BackgroundJob::Done, [&] {
        doneOn = QThread::currentThread();
        // The work's result is the owner's to read once Done is in.
        EXPECT_EQ(result, 42);
    });
    QSignalSpy done(sum.get(), &BackgroundJob::Done);
    sum->Start();
    sum->Start();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(sum->Ended());
    QTest::qWait(20);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(doneOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(BackgroundJob::Running(), 0);
}

TEST_P(BackgroundJobOn, AJobWaitedForOrStoppedSendsNoDone)
{
    for (const bool stop : {false, true}) {
        std::atomic<bool> started = false;
        const auto waiting = job(QStringLiteral("Wait"), [&](const std::atomic<bool>& stopping) {
            started = true;
            while (!stopping.load())
                QThread::msleep(1);
        });
        QSignalSpy done(waiting.get(), &BackgroundJob::Done);
        waiting->Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 10000));
        if (stop)
            waiting->Stop();
        // Stopped or not, a wait ends the work here.
        waiting->Cancel();
        EXPECT_TRUE(waiting->Ended()) << stop;
        QTest::qWait(20);
        EXPECT_EQ(done.count(), 0) << stop;
    }
}

// Every way out of the program stops the jobs still running and waits for
// them before Qt goes.
TEST_P(BackgroundJobOn, StopAllEndsEveryJobStillRunning)
{
    std::atomic<int> running = 0;
    const auto endless = [&](const std::atomic<bool>& stop) {
        ++running;
        while (!stop.load())
            QThread::msleep(1);
        --running;
    };
    const auto first = job(QStringLiteral("First"), endless);
    const auto second = job(QStringLiteral("Second"), endless);
    QSignalSpy done(first.get(), &BackgroundJob::Done);
    first->Start();
    second->Start();
    // Side by side, kept or not: neither waits for the other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.load() == 2; }, 10000));
    EXPECT_EQ(BackgroundJob::Running(), 2);
    BackgroundJob::StopAll();
    EXPECT_EQ(running.load(), 0);
    EXPECT_EQ(BackgroundJob::Running(), 0);
    EXPECT_EQ(BackgroundJob::KeptThreads(), 0);
    EXPECT_TRUE(first->Ended());
    EXPECT_TRUE(second->Ended());
    QTest::qWait(20);
    EXPECT_EQ(done.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(KeptOrNot, BackgroundJobOn, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& kept) { return kept.param ? "Kept" : "Own"; });

// What a kept thread keeps of its own is there for the job of its name
// after: the jobs one after another run on the thread the first one made;
// a job of another name, or on a thread of its own, finds none of it.
TEST(BackgroundJob, AKeptThreadRunsTheJobsAfterItsFirst)
{
    BackgroundJob::StopAll();
    thread_local int runs = 0;
    const auto counted = [](std::atomic<int>& seen) {
        return [&seen](const std::atomic<bool>&) { seen = ++runs; };
    };
    for (int each = 1; each <= 3; ++each) {
        std::atomic<int> seen = 0;
        BackgroundJob kept(QStringLiteral("Kept"), counted(seen));
        kept.KeepThread();
        kept.Start();
        kept.Wait();
        EXPECT_EQ(seen.load(), each);
        EXPECT_EQ(BackgroundJob::KeptThreads(), 1);
    }
    // A job of another name runs on a thread kept for its own kind.
    std::atomic<int> seen = 0;
    BackgroundJob other(QStringLiteral("Other"), counted(seen));
    other.KeepThread();
    other.Start();
    other.Wait();
    EXPECT_EQ(seen.load(), 1);
    EXPECT_EQ(BackgroundJob::KeptThreads(), 2);
    BackgroundJob own(QStringLiteral("Own"), counted(seen));
    own.Start();
    own.Wait();
    EXPECT_EQ(seen.load(), 1);
    BackgroundJob::StopAll();
    EXPECT_EQ(BackgroundJob::KeptThreads(), 0);
}

} // namespace
