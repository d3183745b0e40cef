#include "UiTestSupport.h"
#include "ui/ModalTypeWindow.h"
#include "ui/OKCC.h"
#include "ui/OKCancelCC.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(OKCancelCC, NewBarHasDisabledDefaultOkAndEnabledCancel)
{
    OKCancelCC bar;
    EXPECT_EQ(bar.size(), QSize(212, 40));
    EXPECT_FALSE(bar.OKBtn()->isEnabled());
    EXPECT_TRUE(bar.OKBtn()->isDefault());
    EXPECT_TRUE(bar.CancelBtn()->isEnabled());
    EXPECT_FALSE(bar.CancelBtn()->isDefault());
    EXPECT_TRUE(bar.HasCancelRole());
    EXPECT_EQ(bar.OKBtn()->geometry(), QRect(112, 10, 80, 20));
    EXPECT_EQ(bar.CancelBtn()->geometry(), QRect(20, 10, 80, 20));
    // Locked to the right edge.
    bar.resize(491, 40);
    bar.show();
    EXPECT_EQ(bar.OKBtn()->x(), 491 - 20 - 80);
    EXPECT_EQ(bar.CancelBtn()->x(), 491 - 20 - 80 - 12 - 80);
    bar.EnableOKBtn(false);
    bar.EnableOKBtn(true);
    EXPECT_TRUE(bar.OKBtn()->isEnabled());
}

TEST(OKCancelCC, PressesReachTheOwnerEachTimeAndCloseNothing)
{
    ModalTypeWindow window;
    window.resize(300, 60);
    auto* bar = new OKCancelCC(&window);
    QSignalSpy opened(bar, &OKCancelCC::Open);
    QSignalSpy ok(bar, &OKCancelCC::HandleOKPress);
    QSignalSpy cancel(bar, &OKCancelCC::HandleCancelPress);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(opened.count(), 1);
    UiTest::Picture(window, QStringLiteral("OKCancelCC"));

    // Return on a disabled OK does nothing.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(ok.count(), 0);
    bar->EnableOKBtn(true);
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_EQ(ok.count(), 2);
    // Escape presses the cancel button; the bar leaves the window open.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_TRUE(window.isVisible());
    // Without its default role, Return no longer presses OK.
    bar->OKBtn()->setDefault(false);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(ok.count(), 2);
    bar->OKBtn()->click();
    EXPECT_EQ(ok.count(), 3);
    window.hide();
    window.show();
    EXPECT_EQ(opened.count(), 1);
}

TEST(OKCC, CentresItsButtonInTheWindow)
{
    struct Case {
        int windowWidth;
        int expectedLeft;
    } cases[] = {{407, 163}, {408, 164}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowWidth);
        QWidget window;
        window.resize(c.windowWidth, 149);
        auto* bar = new OKCC(&window);
        bar->setGeometry(0, 99, c.windowWidth, 44);
        EXPECT_EQ(bar->OKBtn()->x(), 20);
        QSignalSpy opened(bar, &OKCC::Open);
        QSignalSpy pressed(bar, &OKCC::HandleOKPress);
        window.show();
        EXPECT_EQ(opened.count(), 1);
        EXPECT_EQ(bar->OKBtn()->x(), c.expectedLeft);
        EXPECT_TRUE(bar->OKBtn()->isDefault());
        EXPECT_TRUE(bar->OKBtn()->isEnabled());
        bar->OKBtn()->click();
        EXPECT_EQ(pressed.count(), 1);
        if (c.windowWidth == 407)
            UiTest::Picture(window, QStringLiteral("OKCC"));
    }
}
