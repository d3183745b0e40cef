// Letting go of a report's groups: many go on a thread of their own, not
// the one that lets them go; few, those whose totals are still summed behind
// the page, and those another holder keeps go where their last holder lets
// them go.
#include "SubtotalsTestFile.h"

#include "core/LetGoBehind.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportGroupSums.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The threads the groups went on, as each group's going tells them.
struct Goings {
    // Held for each touch of the list, since groups may go on another thread while the test reads
    // it.
    std::mutex gate;
    std::vector<QThread*> threads;
    void Went(QThread* thread)
    {
        const std::lock_guard<std::mutex> lock(gate);
        threads.push_back(thread);
    }
    std::vector<QThread*> Threads()
    {
        // The copy is made under the lock, so a caller can walk it while more groups go.
        const std::lock_guard<std::mutex> lock(gate);
        return threads;
    }
};

class WatchedGroup : public ReportData {
public:
    explicit WatchedGroup(Goings& goings) : m_goings(goings)
    {
        ReportRow row;
        row.Set(QStringLiteral("Note"), QStringLiteral("Reviewed the lease schedule"));
        SetData({row});
    }
    // Runs on the thread that drops the last shared_ptr to the group, which is the fact the tests
    // look for.
    ~WatchedGroup() override { m_goings.Went(QThread::currentThread()); }

private:
    // A plain reference, so the Goings must outlive each group; the fixture's destructor waits for
    // handed-over groups before its members go.
    Goings& m_goings;
};

class ReportDataLetGoTest : public SubtotalsTestFile {
protected:
    ReportDataLetGoTest() { ReportData::SetLetGoBehindForTests(kBehind); }
    ~ReportDataLetGoTest() override
    {
        // The hold comes off before the wait, so groups that a failed test left handed over can
        // still go. Both come before the members are destroyed, as each group writes to goings
        // when it goes.
        LetGoBehind::HoldForTests(false);
        LetGoBehind::Wait();
        ReportData::SetLetGoBehindForTests(0);
        ReportGroupSums::HoldForTests(false);
    }

    static constexpr qsizetype kBehind = 16;

    QList<std::shared_ptr<ReportData>> Groups(qsizetype count)
    {
        QList<std::shared_ptr<ReportData>> groups;
        for (qsizetype g = 0; g < count; ++g)
            groups.append(std::make_shared<WatchedGroup>(goings));
        return groups;
    }

    static std::vector<std::weak_ptr<ReportData>> Watched(const QList<std::shared_ptr<ReportData>>& groups)
    {
        // Weak pointers see the groups without keeping them, so watching doesn't count as another
        // holder.
        return {groups.cbegin(), groups.cend()};
    }

    static qsizetype Alive(const std::vector<std::weak_ptr<ReportData>>& watched)
    {
        return std::count_if(watched.cbegin(), watched.cend(), [](const auto& group) { return !group.expired(); });
    }

    Goings goings;
};

TEST_F(ReportDataLetGoTest, ManyGroupsGoOnAThreadOfTheirOwnAndFewGoAtOnce)
{
    QList<std::shared_ptr<ReportData>> few = Groups(kBehind - 1);
    ReportData::LetGo(std::move(few));
    EXPECT_TRUE(few.isEmpty());
    // There is no wait before this count: all 15 had gone by the time LetGo returned.
    ASSERT_EQ(goings.Threads().size(), size_t(kBehind - 1));
    for (QThread* thread : goings.Threads())
        EXPECT_EQ(thread, QThread::currentThread());

    LetGoBehind::HoldForTests(true);
    QList<std::shared_ptr<ReportData>> many = Groups(3 * kBehind);
    const auto watched = Watched(many);
    ReportData::LetGo(std::move(many));
    EXPECT_TRUE(many.isEmpty());
    // Handed over: none of them has gone yet.
    EXPECT_EQ(Alive(watched), 3 * kBehind);
    LetGoBehind::HoldForTests(false);
    LetGoBehind::Wait();
    EXPECT_EQ(Alive(watched), 0);
    const std::vector<QThread*> threads = goings.Threads();
    // The list still begins with the 15 of the first half: 15 + 48 = 63, so the loop below starts
    // at index 15.
    ASSERT_EQ(threads.size(), size_t(4 * kBehind - 1));
    for (size_t g = size_t(kBehind - 1); g < threads.size(); ++g)
        EXPECT_NE(threads[g], QThread::currentThread()) << g;
}

TEST_F(ReportDataLetGoTest, AGroupWhoseTotalsAreStillSummedGoesWhereItIsLetGo)
{
    ReportGroupSums::HoldForTests(true);
    LetGoBehind::HoldForTests(true);
    QList<std::shared_ptr<ReportData>> many = Groups(2 * kBehind);
    // One group of 32 gets a pass that the hold above keeps unfinished. It should go at once on
    // this thread, leaving 31 handed over.
    many.at(5)->PendingSums = std::make_shared<ReportGroupSums>(db->FilePath(), ReportCriteria());
    const auto watched = Watched(many);
    ReportData::LetGo(std::move(many));
    // Its pass went with it, here; the others are still handed over.
    EXPECT_TRUE(watched.at(5).expired());
    ASSERT_EQ(goings.Threads().size(), 1U);
    EXPECT_EQ(goings.Threads().front(), QThread::currentThread());
    EXPECT_EQ(Alive(watched), 2 * kBehind - 1);
    EXPECT_EQ(ReportGroupSums::Running(), 0);
    LetGoBehind::HoldForTests(false);
    LetGoBehind::Wait();
    EXPECT_EQ(Alive(watched), 0);
}

TEST_F(ReportDataLetGoTest, GroupsAnotherHolderKeepsGoOnlyWithItsLettingGo)
{
    QList<std::shared_ptr<ReportData>> many = Groups(2 * kBehind);
    // QList shares its storage when copied, so the second holder may show only as a shared list
    // and not as a higher count on each group's shared_ptr.
    QList<std::shared_ptr<ReportData>> other = many;
    const auto watched = Watched(many);
    ReportData::LetGo(std::move(many));
    LetGoBehind::Wait();
    // The wait gave any group wrongly handed over the time to go, so 32 alive means that none was.
    EXPECT_EQ(Alive(watched), 2 * kBehind);
    EXPECT_TRUE(goings.Threads().empty());

    // The last holder's letting go frees them, behind.
    LetGoBehind::HoldForTests(true);
    ReportData::LetGo(std::move(other));
    EXPECT_EQ(Alive(watched), 2 * kBehind);
    LetGoBehind::HoldForTests(false);
    LetGoBehind::Wait();
    EXPECT_EQ(Alive(watched), 0);
    for (QThread* thread : goings.Threads())
        EXPECT_NE(thread, QThread::currentThread());
}

} // namespace
