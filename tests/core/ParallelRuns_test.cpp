// Work split into runs side by side: every run done once, on kept threads,
// failures thrown on the caller in run order, the threads ended on request.
#include "core/ParallelRuns.h"

#include "core/BackgroundJob.h"
#include "core/RunLocale.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QScopeGuard>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelRuns, EveryRunIsDoneOnceBesideTheCallersAndTheThreadsAreKeptForTheNextCall)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    ASSERT_GE(ParallelRuns::Lanes(), 1);
    ASSERT_LE(ParallelRuns::Lanes(), 16);
    for (const int count : {0, 1, 2, 5, 8, 20}) {
        SCOPED_TRACE(count);
        std::vector<int> done(static_cast<size_t>(count), 0);
        std::mutex lock;
        std::set<std::thread::id> threads;
        ParallelRuns::Run(count, [&](int run) {
            ++done[static_cast<size_t>(run)];
            const std::lock_guard held(lock);
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_EQ(done, std::vector<int>(static_cast<size_t>(count), 1));
        // Run 0 is the caller's own.
        if (count > 0) {
            EXPECT_EQ(threads.count(std::this_thread::get_id()), 1U);
        }
    }
    // Twenty runs kept a job for each processor beside the caller's, no
    // more: more threads than processors would only take turns.
    const int kept = ParallelRuns::Kept();
    EXPECT_GE(kept, 1);
    EXPECT_LE(kept, std::max(1, ParallelRuns::Lanes() - 1));
    ParallelRuns::Run(3, [](int) {});
    EXPECT_EQ(ParallelRuns::Kept(), kept);

    ParallelRuns::StopAll();
    EXPECT_EQ(ParallelRuns::Kept(), 0);
    std::atomic<int> after = 0;
    ParallelRuns::Run(4, [&](int) { ++after; });
    EXPECT_EQ(after, 4);

    // The kept jobs are background jobs: the program's way out stops and
    // joins them with every other, and the next call keeps new ones.
    ASSERT_GE(ParallelRuns::Kept(), 1);
    BackgroundJob::StopAll();
    EXPECT_EQ(BackgroundJob::Running(), 0);
    EXPECT_EQ(ParallelRuns::Kept(), 0);
    after = 0;
    ParallelRuns::Run(4, [&](int) { ++after; });
    EXPECT_EQ(after, 4);
    EXPECT_GE(ParallelRuns::Kept(), 1);
}

TEST(ParallelRuns, TheFirstFailureInRunOrderIsThrownOnceEveryRunHasReturned)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    std::atomic<int> returned = 0;
    try {
        ParallelRuns::Run(6, [&](int run) {
            const auto counted = qScopeGuard([&] { ++returned; });
            if (run == 4)
                throw std::runtime_error("four");
            if (run == 2)
                throw std::runtime_error("two");
        });
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "two");
    }
    EXPECT_EQ(returned, 6);
    // The caller's own run failing is thrown too.
    EXPECT_THROW(ParallelRuns::Run(3, [](int run) {
        if (run == 0)
            throw std::runtime_error("zero");
    }),
                 std::runtime_error);
}

TEST(ParallelRuns, RunsBegunGoOnBesideTheCallerEachWaitedForAndThoseNotBegunAreDroppedAsTheyGo)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    if (ParallelRuns::Lanes() < 2)
        GTEST_SKIP() << "one processor: no job runs beside the caller";
    // The caller goes on while run 0 is done beside it: run 0 waits for the
    // caller's word, which it would never get were it done by the caller.
    std::mutex lock;
    std::condition_variable told;
    bool go = false;
    std::vector<int> done(6, 0);
    {
        ParallelRuns::Begun begun(6, [&](int run) {
            if (run == 0) {
                std::unique_lock held(lock);
                told.wait(held, [&] { return go; });
            }
            if (run == 3)
                throw std::runtime_error("three");
            ++done[static_cast<size_t>(run)];
        });
        {
            const std::lock_guard held(lock);
            go = true;
        }
        told.notify_all();
        begun.Wait(0);
        EXPECT_EQ(done[0], 1);
        begun.Wait(2);
        EXPECT_EQ(done[2], 1);
        EXPECT_THROW(begun.Wait(3), std::runtime_error);
        // A failure is thrown once.
        EXPECT_NO_THROW(begun.Wait(3));
        begun.Wait(5);
    }
    // Runs 1 and 4, never waited for, were done or dropped; none twice.
    EXPECT_EQ(done[0], 1);
    EXPECT_EQ(done[2], 1);
    EXPECT_EQ(done[3], 0);
    EXPECT_EQ(done[5], 1);
    EXPECT_LE(done[1], 1);
    EXPECT_LE(done[4], 1);

    // Going, it waits for the runs being done and drops those no job began:
    // every job is held in a run, so the runs after them are never begun.
    std::atomic<int> begunRuns = 0;
    std::atomic<bool> release = false;
    std::thread releaser;
    {
        ParallelRuns::Begun held(64, [&](int) {
            ++begunRuns;
            while (!release.load())
                std::this_thread::yield();
        });
        while (begunRuns.load() < 1)
            std::this_thread::yield();
        // Let go only once the runs not begun are dropped.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            release = true;
        });
    }
    releaser.join();
    const int seen = begunRuns.load();
    EXPECT_GE(seen, 1);
    EXPECT_LT(seen, 64);

    // Begun within a run on a kept job, each is done as it is waited for,
    // on that job's own thread.
    std::atomic<int> inner = 0;
    const std::thread::id callersThread = std::this_thread::get_id();
    ParallelRuns::Run(3, [&](int) {
        const std::thread::id mine = std::this_thread::get_id();
        ParallelRuns::Begun nested(2, [&](int) {
            if (mine != callersThread) {
                EXPECT_EQ(std::this_thread::get_id(), mine);
            }
            ++inner;
        });
        nested.Wait(0);
        nested.Wait(1);
    });
    EXPECT_EQ(inner, 6);
}

TEST(ParallelRuns, EveryRunFormatsInTheLocaleItsCallerHadAsItCalled)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    const QLocale before;
    const auto restored = qScopeGuard([&] { QLocale::setDefault(before); });
    const auto shown = [] { return RunLocale::Current().toString(1234.5, 'f', 2); };
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(shown(), QStringLiteral("1.234,50"));
    std::vector<QString> texts(12);
    ParallelRuns::Run(12, [&](int run) { texts[size_t(run)] = shown(); });
    EXPECT_EQ(texts, std::vector<QString>(12, QStringLiteral("1.234,50")));

    // The caller's locale changes while its runs wait: they keep the one it
    // had as it began them, and so do the runs they ask for in turn.
    std::mutex lock;
    std::condition_variable told;
    bool go = false;
    std::vector<QString> begunTexts(6);
    std::vector<QString> innerTexts(6);
    {
        ParallelRuns::Begun begun(6, [&](int run) {
            {
                std::unique_lock held(lock);
                told.wait(held, [&] { return go; });
            }
            begunTexts[size_t(run)] = shown();
            ParallelRuns::Begun inner(1, [&](int) { innerTexts[size_t(run)] = shown(); });
            inner.Wait(0);
        });
        QLocale::setDefault(QLocale::c());
        {
            const std::lock_guard held(lock);
            go = true;
        }
        told.notify_all();
        for (int run = 0; run < 6; ++run)
            begun.Wait(run);
    }
    EXPECT_EQ(begunTexts, std::vector<QString>(6, QStringLiteral("1.234,50")));
    EXPECT_EQ(innerTexts, std::vector<QString>(6, QStringLiteral("1.234,50")));
    // Outside a run, the default locale as it is now.
    EXPECT_EQ(shown(), QStringLiteral("1234.50"));
    ParallelRuns::Run(3, [&](int run) { texts[size_t(run)] = shown(); });
    EXPECT_EQ(texts[0], QStringLiteral("1234.50"));
    EXPECT_EQ(texts[2], QStringLiteral("1234.50"));
}

TEST(ParallelRuns, RunsAskedForWithinARunAreDoneOnItsThreadAndCallsFromManyThreadsEachGetTheirOwn)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    std::atomic<int> inner = 0;
    // (The caller, which does run 0 and any run no job took, may split its
    // own work again.)
    const std::thread::id callersThread = std::this_thread::get_id();
    ParallelRuns::Run(4, [&](int) {
        const std::thread::id mine = std::this_thread::get_id();
        ParallelRuns::Run(3, [&](int) {
            if (mine != callersThread) {
                EXPECT_EQ(std::this_thread::get_id(), mine);
            }
            ++inner;
        });
    });
    EXPECT_EQ(inner, 12);

    // Callers on jobs of their own, the kept jobs stopped again and again
    // meanwhile: each call's runs are its own, each done once.
    BackgroundJob ender(QStringLiteral("Ender"), [](const std::atomic<bool>& stop) {
        while (!stop.load())
            ParallelRuns::StopAll();
    });
    ender.Start();
    std::vector<std::unique_ptr<BackgroundJob>> callers;
    std::vector<int> sums(4, 0);
    for (int c = 0; c < 4; ++c) {
        const auto call = [&sums, c](const std::atomic<bool>&) {
            for (int again = 0; again < 50; ++again) {
                std::vector<int> parts(10, 0);
                ParallelRuns::Run(10, [&](int run) { parts[static_cast<size_t>(run)] += run + c; });
                for (int part : parts)
                    sums[static_cast<size_t>(c)] += part;
            }
        };
        callers.push_back(std::make_unique<BackgroundJob>(QStringLiteral("Caller"), call));
        callers.back()->Start();
    }
    for (const std::unique_ptr<BackgroundJob>& caller : callers)
        caller->Wait();
    ender.Cancel();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(sums[static_cast<size_t>(c)], 50 * (45 + 10 * c));
}

} // namespace
