// What the program is done with goes on the thread kept for it, in turn,
// once released when held; from a thread that is not the application's it
// goes at once, where it is let go of.
#include "core/LetGoBehind.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Tells the thread it went on.
struct Watched {
    explicit Watched(std::vector<QThread*>& wentOn, std::mutex& gate) : m_wentOn(wentOn), m_gate(gate) {}
    ~Watched()
    {
        const std::lock_guard<std::mutex> lock(m_gate);
        m_wentOn.push_back(QThread::currentThread());
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

private:
    std::vector<QThread*>& m_wentOn;
    std::mutex& m_gate;
};

class LetGoBehindTest : public testing::Test {
protected:
    ~LetGoBehindTest() override
    {
        LetGoBehind::HoldForTests(false);
        LetGoBehind::Wait();
    }
    std::vector<QThread*> WentOn()
    {
        const std::lock_guard<std::mutex> lock(gate);
        return wentOn;
    }

    std::mutex gate;
    std::vector<QThread*> wentOn;
};

TEST_F(LetGoBehindTest, WhatIsHandedOverGoesOnTheKeptThreadOnceReleased)
{
    ASSERT_TRUE(LetGoBehind::Possible());
    LetGoBehind::HoldForTests(true);
    std::vector<std::weak_ptr<Watched>> handed;
    for (int k = 0; k < 3; ++k) {
        auto spent = std::make_shared<Watched>(wentOn, gate);
        handed.push_back(spent);
        EXPECT_TRUE(LetGoBehind::Hand(std::move(spent)));
    }
    for (const auto& each : handed)
        EXPECT_FALSE(each.expired());
    EXPECT_TRUE(WentOn().empty());
    LetGoBehind::HoldForTests(false);
    LetGoBehind::Wait();
    for (const auto& each : handed)
        EXPECT_TRUE(each.expired());
    const std::vector<QThread*> threads = WentOn();
    ASSERT_EQ(threads.size(), 3U);
    for (QThread* thread : threads)
        EXPECT_NE(thread, QThread::currentThread());
}

TEST_F(LetGoBehindTest, AThreadNotTheApplicationsLetsGoAtOnce)
{
    std::weak_ptr<Watched> handed;
    bool took = true;
    std::thread other([&] {
        auto spent = std::make_shared<Watched>(wentOn, gate);
        handed = spent;
        took = LetGoBehind::Hand(std::move(spent));
        // Gone already, on this thread.
        EXPECT_TRUE(handed.expired());
    });
    other.join();
    EXPECT_FALSE(took);
    EXPECT_EQ(WentOn().size(), 1U);
}

TEST_F(LetGoBehindTest, NothingHandedOverIsNothingTaken)
{
    EXPECT_FALSE(LetGoBehind::Hand(nullptr));
    LetGoBehind::Wait();
}

} // namespace
