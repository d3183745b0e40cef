// The help window as a user works it by keyboard: Tab goes from link to
// link, Return follows the link, Alt+Left and Alt+Right go back and forward,
// Escape and Ctrl+W close it, and it opens again where it was left, at the
// size it had.
#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const Prefs::ShortPref pref :
             {Prefs::kHelpWinLeft, Prefs::kHelpWinTop, Prefs::kHelpWinWidth, Prefs::kHelpWinHeight})
            Prefs::ShortPrefs(pref) = 0;
    }
    void TearDown() override { closeWindow(); }

    static void closeWindow()
    {
        if (HelpWindow* window = HelpWindow::Existing())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The help window on the start page, active, its page taking the keys.
    static HelpWindow* openOnStartPage()
    {
        HelpWindow* window = HelpWindow::Shared();
        window->ShowPage(QUrl::fromLocalFile(QDir(HelpTopics::Folder()).filePath(HelpTopics::StartPageName())));
        QApplication::setActiveWindow(window);
        window->Browser()->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    static QString page(const HelpWindow& window)
    {
        return QDir(HelpTopics::Folder()).relativeFilePath(window.Browser()->source().toLocalFile());
    }

    ScriptedPrompter::Scope prompter;
};

// The first link of the start page, as written there.
QString firstStartLink()
{
    QFile start(QDir(HelpTopics::Folder()).filePath(HelpTopics::StartPageName()));
    EXPECT_TRUE(start.open(QIODevice::ReadOnly));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)[^\"]*\""));
    return href.match(QString::fromUtf8(start.readAll())).captured(1);
}

} // namespace

TEST_F(HelpWindowTest, TabReachesALinkReturnFollowsItAndAltArrowsGoBackAndForward)
{
    HelpWindow* window = openOnStartPage();
    EXPECT_EQ(page(*window), HelpTopics::StartPageName());
    EXPECT_FALSE(window->BackButton()->isEnabled());

    QTest::keyClick(window->Browser(), Qt::Key_Tab);
    EXPECT_TRUE(window->Browser()->textCursor().hasSelection()) << "Tab selects the first link";
    EXPECT_EQ(window->Browser()->focusWidget(), window->Browser()) << "the focus stays on the page";
    QTest::keyClick(window->Browser(), Qt::Key_Return);
    const QString linked = firstStartLink();
    ASSERT_FALSE(linked.isEmpty());
    EXPECT_EQ(page(*window), linked) << "Return follows the link";
    // For looking the window over: a topic page as the window shows it.
    if (qEnvironmentVariableIsSet("QM_TEST_PICTURES")) {
        const QString folder = qEnvironmentVariable("QM_TEST_PICTURES");
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(QStringLiteral("help-window.png"))));
    }
    EXPECT_TRUE(window->BackButton()->isEnabled());

    QTest::keyClick(window->Browser(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(page(*window), HelpTopics::StartPageName()) << "Alt+Left goes back";
    EXPECT_TRUE(window->ForwardButton()->isEnabled());
    QTest::keyClick(window->Browser(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(page(*window), linked) << "Alt+Right goes forward";

    // The buttons do the same, and All Topics goes to the start page.
    QTest::mouseClick(window->BackButton(), Qt::LeftButton);
    EXPECT_EQ(page(*window), HelpTopics::StartPageName());
    QTest::mouseClick(window->ForwardButton(), Qt::LeftButton);
    EXPECT_EQ(page(*window), linked);
    QTest::mouseClick(window->ContentsButton(), Qt::LeftButton);
    EXPECT_EQ(page(*window), HelpTopics::StartPageName());
}

TEST_F(HelpWindowTest, EscapeAndCtrlWCloseItAndItOpensAgainWhereItWasAtItsSize)
{
    HelpWindow* window = openOnStartPage();
    EXPECT_EQ(window->size(), QSize(640, 560)) << "the first time, a size that shows a page";
    window->resize(700, 500);
    window->move(120, 90);
    const QRect frame = window->frameGeometry();
    QTest::keyClick(window->Browser(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpWindow::Existing(), nullptr) << "Ctrl+W closes it";

    window = openOnStartPage();
    EXPECT_EQ(window->frameGeometry(), frame) << "where it was, at the size it had";
    window->move(150, 110);
    const QPoint moved = window->frameGeometry().topLeft();
    QTest::keyClick(window->Browser(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpWindow::Existing(), nullptr) << "Escape closes it";

    window = openOnStartPage();
    EXPECT_EQ(window->frameGeometry().topLeft(), moved);
    EXPECT_EQ(window->size(), QSize(700, 500));
}

TEST_F(HelpWindowTest, OverAModalDialogItTakesTheKeysAndGoesWithTheDialog)
{
    QPointer<QDialog> dialog = new QDialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    HelpWindow* window = openOnStartPage();
    ASSERT_NE(window->windowHandle(), nullptr);
    // Keys reach it the way typed keys do, through its window.
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(window->Browser()->textCursor().hasSelection()) << "Tab reaches a link over the dialog";
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpWindow::Existing(), nullptr) << "Escape closes it over the dialog";
    ASSERT_TRUE(dialog && dialog->isVisible()) << "the dialog stays";

    // Open again over the dialog, it goes when the dialog goes.
    openOnStartPage();
    delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpWindow::Existing(), nullptr);
    // And opens on its own afterwards.
    window = openOnStartPage();
    EXPECT_EQ(window->parentWidget(), nullptr);
}
