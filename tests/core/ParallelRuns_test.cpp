// Work split into runs side by side: every run done once, on kept threads,
// failures thrown on the caller in run order, the threads ended on request.
#include "core/ParallelRuns.h"

#include "core/BackgroundJob.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <atomic>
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
    ASSERT_LE(ParallelRuns::Lanes(), 8);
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
    const int kept = ParallelRuns::Kept();
    EXPECT_GE(kept, 1);
    EXPECT_LE(kept, 8);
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
