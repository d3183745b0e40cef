// Pictures made in large pages or small: the size, format and lines a plain
// image of them has, drawn on and read back, copied and changed apart, at
// the sizes that get pages of their own and the small ones that do not; and
// their memory back with the system once they go, but for the one picture's
// kept for the next.
#include "platform/LargeImage.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QPainter>
#include <unistd.h>

namespace {

TEST(LargeImageTest, APictureIsAnImageOfItsSizeThatDrawsReadsAndCopiesAsAPlainOne)
{
    struct Case {
        QSize size;
        QImage::Format format;
    };
    const Case cases[] = {
        {{577, 746}, QImage::Format_ARGB32_Premultiplied}, // a page on the screen
        {{1191, 1684}, QImage::Format_ARGB32_Premultiplied}, // more than one large page
        {{613, 801}, QImage::Format_RGB888},                // lines not whole words
        {{40, 30}, QImage::Format_ARGB32_Premultiplied},    // too small for a large page
        {{0, 0}, QImage::Format_ARGB32_Premultiplied},
    };
    for (const auto pages : {LargeImage::Pages::Large, LargeImage::Pages::Small}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1x%2, %3 pages")
                             .arg(c.size.width())
                             .arg(c.size.height())
                             .arg(pages == LargeImage::Pages::Large ? QStringLiteral("large") : QStringLiteral("small"))
                             .toStdString());
            QImage picture = LargeImage::Make(c.size, c.format, pages);
            const QImage plain(c.size, c.format);
            ASSERT_EQ(picture.size(), c.size);
            EXPECT_EQ(picture.isNull(), plain.isNull());
            if (picture.isNull())
                continue;
            EXPECT_EQ(picture.format(), c.format);
            EXPECT_EQ(picture.bytesPerLine(), plain.bytesPerLine());
            picture.fill(Qt::white);
            {
                QPainter painter(&picture);
                painter.fillRect(QRect(QPoint(c.size.width() - 10, c.size.height() - 10), QSize(10, 10)), Qt::red);
            }
            EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
            EXPECT_EQ(picture.pixelColor(c.size.width() - 1, c.size.height() - 1), QColor(Qt::red));
            // A copy changed goes its own way; the picture outlives it and
            // the copy outlives the picture.
            QImage copy = picture;
            copy.setPixelColor(0, 0, Qt::blue);
            EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
            const QImage kept = picture;
            picture = QImage();
            EXPECT_EQ(kept.pixelColor(c.size.width() - 1, c.size.height() - 1), QColor(Qt::red));
        }
    }
}

// The resident memory of the process, in bytes.
qint64 Resident()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

TEST(LargeImageTest, APicturesMemoryIsTheSystemsAgainOnceItAndItsCopiesGoWithOneKeptForTheNext)
{
    constexpr qint64 kPicture = qint64(1200) * 1600 * 4;
    const QSize size(1200, 1600);
    for (const auto pages : {LargeImage::Pages::Large, LargeImage::Pages::Small}) {
        SCOPED_TRACE(pages == LargeImage::Pages::Large ? "large pages" : "small pages");
        // Two at once: the first to go is kept for the next picture, the
        // second goes back to the system.
        QImage kept = LargeImage::Make(size, QImage::Format_ARGB32_Premultiplied, pages);
        QImage picture = LargeImage::Make(size, QImage::Format_ARGB32_Premultiplied, pages);
        ASSERT_NE(kept.constBits(), picture.constBits());
        kept.fill(Qt::white);
        picture.fill(Qt::white);
        kept = QImage();
        QImage copy = picture;
        const qint64 drawn = Resident();
        ASSERT_GT(drawn, 0);
        picture = QImage();
        EXPECT_GT(Resident(), drawn - kPicture / 2);
        copy = QImage();
        EXPECT_LT(Resident(), drawn - kPicture / 2);
    }
}

} // namespace
