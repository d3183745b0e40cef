// Work held back until a window is first on the screen: it runs once the
// window's first paint is through, never for a window hidden or on the
// screen already, and not for an owner that has gone.
#include "reports/window/FirstExposure.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

// A window that counts its paints.
class PaintedWindow : public QWidget {
public:
    int paints = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QWidget::event(event);
    }
};

TEST(FirstExposureTest, WorkHeldRunsAfterTheFirstPaintAndOnlyForAnOwnerStillThere)
{
    PaintedWindow window;
    window.resize(200, 120);
    QObject owner;
    int ran = 0;
    // Hidden: nothing is held.
    EXPECT_FALSE(FirstExposure::Hold(&window, &owner, [&] { ++ran; }));
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    ASSERT_FALSE(window.windowHandle()->isExposed());
    int paintsWhenRun = -1;
    ASSERT_TRUE(FirstExposure::Hold(&window, &owner, [&] {
        ++ran;
        paintsWhenRun = window.paints;
    }));
    auto gone = std::make_unique<QObject>();
    ASSERT_TRUE(FirstExposure::Hold(&window, gone.get(), [&] { ++ran; }));
    gone.reset();
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran > 0; }, 5000));
    EXPECT_GE(paintsWhenRun, 1);
    // On the screen already: nothing more is held.
    EXPECT_FALSE(FirstExposure::Hold(&window, &owner, [&] { ++ran; }));
    QTest::qWait(FirstExposure::kLongestWaitMs + 50);
    EXPECT_EQ(ran, 1);
}

} // namespace
