/*
 * Checks the button bars at the foot of a window: their first state, their placement, and how
 * clicks and keys become signals for the owner. The spies are attached before the window is shown,
 * because Open is sent on the first showing. Return, Enter and Escape are sent to the window and
 * not to a button, so they test the route from window to bar. The bars only report presses; hiding
 * the window is left to the owner.
 */
#include "ui/ModalTypeWindow.h"
#include "ui/OKCC.h"
#include "ui/OKCancelCC.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(OKCancelCC, NewBarHasDisabledDefaultOkAndEnabledCancel)
{
    OKCancelCC bar;
    EXPECT_GE(bar.minimumSizeHint().width(), 212);
    EXPECT_FALSE(bar.OKBtn()->isEnabled());
    EXPECT_TRUE(bar.OKBtn()->isDefault());
    EXPECT_TRUE(bar.CancelBtn()->isEnabled());
    EXPECT_FALSE(bar.CancelBtn()->isDefault());
    EXPECT_TRUE(bar.HasCancelRole());
    // Locked to the right edge, Cancel 12 pixels left of OK.
    bar.resize(491, 40);
    bar.show();
    // right() is x + width - 1, so adding 1 gives the edge just past the button. OK ends at 471;
    // if it were 80 wide it would start at 391, and Cancel would end at 379.
    EXPECT_EQ(bar.OKBtn()->geometry().right() + 1, 491 - 20);
    EXPECT_EQ(bar.CancelBtn()->geometry().right() + 1 + 12, bar.OKBtn()->x());
    EXPECT_GE(bar.OKBtn()->width(), 80);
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

    // Return on a disabled OK does nothing.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(ok.count(), 0);
    bar->EnableOKBtn(true);
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Enter);
    // Two presses from two keys: the first neither disabled OK nor used it up.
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
    // Hiding and showing again does not repeat Open, so owners can use it for one-time setup.
    EXPECT_EQ(opened.count(), 1);
}

TEST(OKCC, CentresItsButtonInTheWindow)
{
    // One odd and one even width, to pin the rounding: for a button 80 wide, 407 gives x = 163 and
    // 408 gives 164.
    for (const int windowWidth : {407, 408}) {
        SCOPED_TRACE(windowWidth);
        QWidget window;
        window.resize(windowWidth, 149);
        auto* bar = new OKCC(&window);
        bar->setGeometry(0, 99, windowWidth, 44);
        QSignalSpy opened(bar, &OKCC::Open);
        QSignalSpy pressed(bar, &OKCC::HandleOKPress);
        window.show();
        EXPECT_EQ(opened.count(), 1);
        EXPECT_EQ(bar->OKBtn()->x(), (windowWidth - bar->OKBtn()->width()) / 2);
        EXPECT_TRUE(bar->OKBtn()->isDefault());
        EXPECT_TRUE(bar->OKBtn()->isEnabled());
        bar->OKBtn()->click();
        EXPECT_EQ(pressed.count(), 1);
    }
}

// Escape while a drop-down is open closes the drop-down, as it does in any
// window: the window's own Cancel waits for the next Escape.
TEST(OKCancelCC, EscapeOnAnOpenDropDownClosesTheDropDownOnly)
{
    ModalTypeWindow window;
    auto* layout = new QVBoxLayout(&window);
    auto* choices = new QComboBox(&window);
    choices->addItems({QStringLiteral("Clients"), QStringLiteral("Projects"), QStringLiteral("Timekeepers")});
    layout->addWidget(choices);
    auto* bar = new OKCancelCC(&window);
    layout->addWidget(bar);
    QSignalSpy cancel(bar, &OKCancelCC::HandleCancelPress);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    choices->setFocus();
    choices->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // QTest delivers a key to the widget it is given, so it must be sent to the popup, which takes
    // the keyboard while open.
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(cancel.count(), 0);
    EXPECT_TRUE(window.isVisible());

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(cancel.count(), 1);
}
