// Memory a piece of work freed goes back to the system when it is asked to,
// and an object asked to give its memory back does so as it goes, after
// its members have gone.
#include "platform/FreedMemory.h"

#include <QByteArray>
#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The process's resident size in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Why the pools' memory cannot be watched here; null where it can.
const char* unmeasured()
{
#if !defined(__GLIBC__)
    return "only the GNU C library's pools are given back";
#else
    return kSanitized ? "a sanitizer's allocator keeps pools of its own" : nullptr;
#endif
}

using Block = std::array<char, 200>;
// One block of so many stays while the others go. A block that stays keeps
// the page it lies on: one in every 64 would keep some third of the pages,
// as much as a test of memory given back may keep.
constexpr int kStayEvery = 256;

// Many small blocks, as a long report's groups and rows are.
struct Holder : FreedMemory::GiveBackOnGo {
    std::vector<std::unique_ptr<Block>> blocks;
};

TEST(FreedMemory, AnObjectAskedToGivesTheMemoryOfItsMembersBackAsItGoes)
{
    if (const char* why = unmeasured())
        GTEST_SKIP() << why;
    constexpr int kBlocks = 400000;
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        FreedMemory::GiveBack();
        // Some blocks stay, as the program's other memory does between a
        // report's blocks: the pool cannot shrink from its end.
        std::vector<std::unique_ptr<Block>> staying;
        staying.reserve(kBlocks / kStayEvery + 1);
        const long before = residentKiB();
        long held = 0;
        {
            Holder holder;
            holder.blocks.reserve(kBlocks);
            for (int b = 0; b < kBlocks; ++b) {
                auto block = std::make_unique<Block>();
                block->fill(char(b));
                (b % kStayEvery == 0 ? staying : holder.blocks).push_back(std::move(block));
            }
            held = residentKiB() - before;
            ASSERT_GT(held, 40 * 1024) << "the blocks were not held";
            if (asked)
                holder.AskToGiveBack();
        }
        const long kept = residentKiB() - before;
        if (asked)
            EXPECT_LT(kept, held / 3) << held << " KiB held, " << kept << " KiB kept";
        else
            EXPECT_GT(kept, held / 2) << held << " KiB held, " << kept << " KiB kept";
        // What stayed is still there as it was.
        for (size_t s = 0; s < staying.size(); ++s)
            ASSERT_EQ(staying[s]->front(), char(s * kStayEvery));
    }
    FreedMemory::GiveBack();
}

// The memory goes back only once the last holder of a share lets it go: the
// object asked to give it back may go first (a report before its window).
TEST(FreedMemory, TheMemoryGoesBackOnceTheLastHolderOfAShareGoes)
{
    if (const char* why = unmeasured())
        GTEST_SKIP() << why;
    constexpr int kBlocks = 400000;
    FreedMemory::GiveBack();
    std::vector<std::unique_ptr<Block>> staying;
    staying.reserve(kBlocks / kStayEvery + 1);
    const long before = residentKiB();
    std::shared_ptr<const FreedMemory::HandBack> share;
    long held = 0;
    {
        Holder holder;
        EXPECT_EQ(holder.Share(), nullptr) << "a share before it was asked for";
        holder.AskToGiveBack();
        share = holder.Share();
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share, holder.Share()) << "two asks make two hand-backs";
        // The blocks are held apart from the object, by the share's holder.
        std::vector<std::unique_ptr<Block>> blocks;
        blocks.reserve(kBlocks);
        for (int b = 0; b < kBlocks; ++b)
            (b % kStayEvery == 0 ? staying : blocks).push_back(std::make_unique<Block>());
        for (const auto& block : blocks)
            block->fill('x');
        held = residentKiB() - before;
        ASSERT_GT(held, 40 * 1024) << "the blocks were not held";
        // The blocks go, then the object: with the share still held, neither
        // gives the memory back.
    }
    const long afterObject = residentKiB() - before;
    EXPECT_GT(afterObject, held / 2) << "given back before the last share went";
    share.reset();
    const long afterShare = residentKiB() - before;
    EXPECT_LT(afterShare, held / 3) << held << " KiB held, " << afterShare << " KiB kept";
    FreedMemory::GiveBack();
}

} // namespace
