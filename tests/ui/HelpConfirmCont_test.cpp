/*
 * Drives a bar of Yes, No and help buttons, first alone and then inside a window, and then the
 * dialogs that place such buttons at their foot. The bar tests watch signals through spies: a
 * press is reported to whoever listens and the window stays open, while the dialogs close
 * themselves and leave a result number. Help clicks are observed through a HelpRequests object,
 * which has to exist before the click and collects what was asked as text parts joined by bars.
 * Positions are checked as pixel distances from the edges.
 */
#include "UiTestSupport.h"
#include "ui/ConfirmDlg.h"
#include "ui/HelpConfirmCont.h"
#include "ui/HelpLink.h"
#include "ui/ModalTypeWindow.h"
#include "ui/ShowHelpBtn.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

TEST(HelpConfirmCont, NewBarHasYesNoAndHelpInTheirPlaces)
{
    HelpConfirmCont bar;
    EXPECT_EQ(bar.OKBtn()->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(bar.CancelBtn()->text(), QStringLiteral("&No"));
    EXPECT_TRUE(bar.OKBtn()->isDefault());
    EXPECT_FALSE(bar.CancelBtn()->isDefault());
    EXPECT_TRUE(bar.OKBtn()->isEnabled());
    EXPECT_TRUE(bar.CancelBtn()->isEnabled());
    EXPECT_EQ(bar.Help()->HelpID, QStringLiteral("0"));
    EXPECT_TRUE(bar.Help()->AnchorName.isEmpty());
    EXPECT_EQ(bar.Help()->focusPolicy(), Qt::TabFocus);

    // Sized while hidden, as dialogs do: the locks hold once it is shown.
    bar.resize(480, 46);
    bar.show();
    // QRect::right() is x + width - 1, so 1 is added to get the real edge: Yes ends at 480 - 20 =
    // 460, and No ends 12 before Yes begins.
    EXPECT_EQ(bar.OKBtn()->geometry().right() + 1, 480 - 20);
    EXPECT_EQ(bar.CancelBtn()->geometry().right() + 1 + 12, bar.OKBtn()->x());
    EXPECT_EQ(bar.Help()->x(), 20);
    EXPECT_EQ(bar.Help()->size(), QSize(22, 22));
    EXPECT_EQ(bar.Help()->text(), QStringLiteral("?"));
    bar.EnableOKBtn(false);
    EXPECT_FALSE(bar.OKBtn()->isEnabled());
    bar.EnableOKBtn(true);
    EXPECT_TRUE(bar.OKBtn()->isEnabled());
}

TEST(HelpConfirmCont, PressesReachTheOwnerEachTimeAndCloseNothing)
{
    HelpRequests help;
    ModalTypeWindow window;
    window.resize(480, 60);
    auto* bar = new HelpConfirmCont(&window);
    bar->setGeometry(0, 20, 480, 32);
    // The spies are connected before the window is shown, because Open is emitted by the first
    // show and a later spy would miss it.
    QSignalSpy opened(bar, &HelpConfirmCont::Open);
    QSignalSpy yes(bar, &HelpConfirmCont::HandleOKPress);
    QSignalSpy no(bar, &HelpConfirmCont::HandleCancelPress);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(opened.count(), 1);

    // The keys go to the window and not to a button, so this checks how they are routed. Return
    // and Enter are two key codes, and both have to press Yes.
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_EQ(yes.count(), 2);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(no.count(), 1);
    bar->CancelBtn()->click();
    EXPECT_EQ(no.count(), 2);
    EXPECT_TRUE(window.isVisible());
    // Return never presses a disabled Yes.
    bar->EnableOKBtn(false);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(yes.count(), 2);

    // The bar neither handles the help button nor sets its help id.
    bar->Help()->click();
    // The bar's starting help id "0" comes back with the parts after it empty.
    EXPECT_EQ(help.asked, QStringList{QStringLiteral("0||")});
    window.hide();
    window.show();
    // Hiding and showing again is not a second opening, so the count stays at 1.
    EXPECT_EQ(opened.count(), 1);
}

TEST(ConfirmDlg, HelpButtonOpensTheGivenTopic)
{
    HelpRequests help;
    ConfirmDlg dialog;
    dialog.PrepareAlert(QStringLiteral("The file could not be read."), QStringLiteral("files"),
                        QStringLiteral("reading"));
    dialog.open();
    ASSERT_TRUE(dialog.HelpButton()->isVisible());
    // The buttons may sit inside a container, where x() counts from the parent, so positions are
    // mapped to the dialog first.
    EXPECT_EQ(dialog.HelpButton()->mapTo(&dialog, QPoint(0, 0)).x(), 20);
    EXPECT_EQ(dialog.OKButton()->mapTo(&dialog, QPoint(0, 0)).x(), (dialog.width() - dialog.OKButton()->width()) / 2);
    dialog.HelpButton()->click();
    EXPECT_EQ(help.asked, QStringList{QStringLiteral("files|reading|")});
    EXPECT_TRUE(dialog.isVisible());
    // Escape closes the alert, which has no "No" to give.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // An alert dismissed by Escape leaves 0, while a pressed No in the next test leaves 1.
    EXPECT_EQ(dialog.Result(), 0);
}

TEST(ConfirmDlg, YesAndNoSitAtTheRightEndOfTheBar)
{
    ConfirmDlg dialog;
    dialog.PrepareConfirm(QStringLiteral("Delete the checked entries?"), QString(), false);
    dialog.open();
    EXPECT_EQ(dialog.OKButton()->text(), QStringLiteral("Yes"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("No"));
    EXPECT_FALSE(dialog.HelpButton()->isVisible());
    // Maps the point just past the button's last pixel, so no 1 has to be added here.
    const int yesRight = dialog.OKButton()->mapTo(&dialog, QPoint(dialog.OKButton()->width(), 0)).x();
    EXPECT_EQ(yesRight, dialog.width() - 20);
    // The left edges differ by No's width plus the gap, which leaves 12 pixels between the two.
    EXPECT_EQ(dialog.OKButton()->x() - dialog.CancelButton()->x(), dialog.CancelButton()->width() + 12);
    dialog.CancelButton()->click();
    EXPECT_EQ(dialog.Result(), 1);
    EXPECT_FALSE(dialog.isVisible());
}
