/*
 * Paints a scroll bar that wears the style BandedScrollBars::Apply gives, and a plain one with the
 * same range, page step, value and size, then requires equal images. The banded bar borrows its
 * style from a scroll area's bar, so the area is declared first and destroyed last. In the pressed
 * case the mouse stays down on both bars while the images are taken.
 */
#include "ui/BandedScrollBars.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct BandCase {
    const char* name;
    int height;
    int value;
    bool pressed;
    qreal ratio;
};

QImage bandDrawn(QScrollBar& bar, qreal ratio)
{
    // Sized in device pixels: a bar 700 high at ratio 1.25 needs 875 rows, while painting goes on
    // in logical units.
    QImage image((QSizeF(bar.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined memory, so without the fill, pixels a bar leaves unpainted
    // could differ by chance.
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

QPoint bandHandleCentre(const QScrollBar& bar)
{
    // Filled by hand because QScrollBar::initStyleOption is protected.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar).center();
}

} // namespace

// A banded scroll bar paints what the style paints whole: tall and short,
// the handle anywhere, pressed or not, on plain and doubled pixels, and
// on pixels of a scale between whole ones (drawn whole there).
TEST(BandedScrollBars, PaintPixelForPixelAsTheStyleDoes)
{
    const BandCase cases[] = {
        {"tall, handle at the top", 900, 0, false, 1},
        {"tall, handle in the middle", 900, 500, false, 1},
        {"tall, handle pressed", 900, 1000, true, 1},
        {"tall, doubled pixels", 700, 300, false, 2},
        {"tall, pixels one and a quarter", 700, 300, false, 1.25},
        {"a band and a row", 49, 10, false, 1},
        {"shorter than a band", 30, 10, false, 1},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollArea area;
        BandedScrollBars::Apply(area);
        // If the area's bar kept the application's style, both bars would draw alike and the
        // comparison would prove nothing.
        ASSERT_NE(area.verticalScrollBar()->style(), QApplication::style());
        QScrollBar banded(Qt::Vertical);
        banded.setStyle(area.verticalScrollBar()->style());
        QScrollBar plain(Qt::Vertical);
        for (QScrollBar* bar : {&banded, &plain}) {
            bar->setRange(0, 2000);
            bar->setPageStep(600);
            bar->setValue(c.value);
            bar->resize(bar->sizeHint().width(), c.height);
            if (c.pressed)
                QTest::mousePress(bar, Qt::LeftButton, {}, bandHandleCentre(*bar));
        }
        const QImage bandedImage = bandDrawn(banded, c.ratio);
        const QImage plainImage = bandDrawn(plain, c.ratio);
        EXPECT_EQ(bandedImage, plainImage);
        if (c.pressed) {
            // The handle is drawn pressed: let go, it is drawn otherwise.
            QTest::mouseRelease(&plain, Qt::LeftButton, {}, bandHandleCentre(plain));
            EXPECT_NE(bandDrawn(plain, c.ratio), plainImage);
            QTest::mouseRelease(&banded, Qt::LeftButton, {}, bandHandleCentre(banded));
        }
    }
}
