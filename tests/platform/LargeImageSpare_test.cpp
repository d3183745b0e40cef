// The memory a picture leaves for the next one of its kind of pages: taken
// by the next picture it holds, never by one too large for it or of the
// other kind, and never by two pictures at once, also when pictures come
// and go on several threads together.
#include "platform/LargeImage.h"

#include <gtest/gtest.h>

#include <QColor>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr auto kFormat = QImage::Format_ARGB32_Premultiplied;

TEST(LargeImageSpareTest, APictureLetGoLendsItsMemoryToTheNextOfItsKindThatFitsInIt)
{
    for (const auto pages : {LargeImage::Pages::Large, LargeImage::Pages::Small}) {
        SCOPED_TRACE(pages == LargeImage::Pages::Large ? "large pages" : "small pages");
        const auto other = pages == LargeImage::Pages::Large ? LargeImage::Pages::Small : LargeImage::Pages::Large;
        // Whatever an earlier case left spare is taken first, by a picture
        // that holds it to the end.
        const QImage earlier = LargeImage::Make(QSize(600, 600), kFormat, pages);
        QImage picture = LargeImage::Make(QSize(1200, 1600), kFormat, pages);
        const uchar* memory = picture.constBits();
        picture = QImage();

        // Of the other kind, or more than it holds: memory of its own.
        QImage otherKind = LargeImage::Make(QSize(1200, 1600), kFormat, other);
        EXPECT_NE(otherKind.constBits(), memory);
        QImage larger = LargeImage::Make(QSize(1200, 3300), kFormat, pages);
        EXPECT_NE(larger.constBits(), memory);
        // The same size, then a smaller one after it goes: the same memory,
        // drawn on as any picture.
        QImage next = LargeImage::Make(QSize(1200, 1600), kFormat, pages);
        EXPECT_EQ(next.constBits(), memory);
        QImage second = LargeImage::Make(QSize(1200, 1600), kFormat, pages);
        EXPECT_NE(second.constBits(), memory);
        next.fill(Qt::green);
        EXPECT_EQ(next.pixelColor(1199, 1599), QColor(Qt::green));
        second = QImage();
        next = QImage();
        // The last to go is the one kept.
        QImage smaller = LargeImage::Make(QSize(800, 900), kFormat, pages);
        EXPECT_EQ(smaller.constBits(), memory);
        EXPECT_EQ(smaller.size(), QSize(800, 900));
        EXPECT_EQ(smaller.bytesPerLine(), QImage(QSize(800, 900), kFormat).bytesPerLine());
    }
}

TEST(LargeImageSpareTest, PicturesMadeAndLetGoOnSeveralThreadsAtOnceNeverShareMemory)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 40;
    std::atomic<int> shared{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &shared] {
            const auto pages = t % 2 ? LargeImage::Pages::Large : LargeImage::Pages::Small;
            const QColor own = QColor::fromRgb(t * 30, 255 - t * 30, t * 7);
            for (int round = 0; round < kRounds; ++round) {
                QImage picture = LargeImage::Make(QSize(700 + (round % 3) * 50, 800), kFormat, pages);
                picture.fill(own);
                std::this_thread::yield();
                // Another picture on the same memory would have drawn over it.
                if (picture.pixelColor(0, 0) != own || picture.pixelColor(picture.width() - 1, 799) != own)
                    ++shared;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared.load(), 0);
}

} // namespace
