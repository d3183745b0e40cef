// Steps handed on to be done beside the caller: each done once, in the order
// added, no more than a few waiting, in the caller's locale; a failure ends
// them and is thrown on the caller once; going unfinished, those not begun
// are dropped and the one being done is waited for.
#include "core/StepsBehind.h"

#include "core/ParallelRuns.h"
#include "core/RunLocale.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QScopeGuard>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A word one thread waits for and another gives, waited for at most 20 s.
class Word {
public:
    void Give()
    {
        const std::lock_guard held(m_lock);
        m_given = true;
        m_told.notify_all();
    }
    bool WaitFor()
    {
        std::unique_lock held(m_lock);
        return m_told.wait_for(held, std::chrono::seconds(20), [&] { return m_given; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_told;
    bool m_given = false;
};

// Whether a kept job can do steps beside the caller here.
bool StepsGoBesideTheCaller()
{
    return ParallelRuns::Lanes() >= 2;
}

TEST(StepsBehind, EveryStepIsDoneOnceInTheOrderAddedWithFewWaitingInTheCallersLocale)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    const QLocale before;
    const auto restored = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const int waiting : {0, 1, 4}) {
        SCOPED_TRACE(waiting);
        std::vector<int> done;
        std::vector<QString> texts;
        std::atomic<int> finished = 0;
        int added = 0;
        {
            StepsBehind steps(waiting);
            for (int s = 0; s < 200; ++s) {
                steps.Add([&, s] {
                    // Some steps take long enough for the caller to get ahead.
                    if (s % 40 == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    done.push_back(s);
                    texts.push_back(RunLocale::Current().toString(1234.5, 'f', 2));
                    ++finished;
                });
                ++added;
                // The steps waiting and the one being done, no more.
                EXPECT_LE(added - finished.load(), waiting + 1);
            }
            steps.Finish();
            EXPECT_EQ(finished.load(), 200);
        }
        std::vector<int> expected(200);
        for (int s = 0; s < 200; ++s)
            expected[size_t(s)] = s;
        EXPECT_EQ(done, expected);
        EXPECT_EQ(texts, std::vector<QString>(200, QStringLiteral("1.234,50")));
    }
}

TEST(StepsBehind, TheCallerGoesOnWhileAStepIsDone)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    if (!StepsGoBesideTheCaller())
        GTEST_SKIP() << "one processor: each step is done as it is added";
    Word secondAdded;
    bool sawSecond = false;
    StepsBehind steps(2);
    steps.Add([&] { sawSecond = secondAdded.WaitFor(); });
    steps.Add([] {});
    secondAdded.Give();
    steps.Finish();
    EXPECT_TRUE(sawSecond);
}

TEST(StepsBehind, AFailureEndsTheStepsAndIsThrownOnTheCallerOnce)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    for (const int waiting : {0, 3}) {
        SCOPED_TRACE(waiting);
        std::vector<int> done;
        int thrown = 0;
        StepsBehind steps(waiting);
        for (int s = 0; s < 50; ++s) {
            try {
                steps.Add([&, s] {
                    if (s == 10)
                        throw std::runtime_error("step 10");
                    done.push_back(s);
                });
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "step 10");
                ++thrown;
            }
        }
        try {
            steps.Finish();
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "step 10");
            ++thrown;
        }
        EXPECT_EQ(thrown, 1);
        std::vector<int> expected;
        for (int s = 0; s < 10; ++s)
            expected.push_back(s);
        EXPECT_EQ(done, expected);
    }
}

TEST(StepsBehind, GoingUnfinishedDropsTheStepsNotBegunAndWaitsForTheOneBeingDone)
{
    const auto ended = qScopeGuard([] { ParallelRuns::StopAll(); });
    if (!StepsGoBesideTheCaller())
        GTEST_SKIP() << "one processor: each step is done as it is added";
    Word begun;
    Word letGo;
    std::atomic<bool> firstEnded = false;
    std::atomic<int> later = 0;
    std::thread releaser;
    {
        StepsBehind steps(8);
        steps.Add([&] {
            begun.Give();
            letGo.WaitFor();
            firstEnded = true;
        });
        for (int s = 0; s < 5; ++s)
            steps.Add([&] { ++later; });
        ASSERT_TRUE(begun.WaitFor());
        // The first step is let go only once the steps are going.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            letGo.Give();
        });
    }
    EXPECT_TRUE(firstEnded.load());
    EXPECT_EQ(later.load(), 0);
    releaser.join();
}

} // namespace
