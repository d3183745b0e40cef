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
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>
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

// A page opened at a section (the Preferences "?" and help key open the
// section of the page on show) shows that section's heading at the top of
// the window, not scrolled past: the page is laid out at the window's own
// width before it is scrolled to the section. Every section of the
// Preferences page, each in a window opened afresh.
TEST_F(HelpWindowTest, APageOpenedAtASectionShowsTheSectionsHeading)
{
    const QString file = QDir(HelpTopics::Folder()).filePath(QStringLiteral("preferences/window.html"));
    QFile html(file);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << file.toStdString();
    const QString text = QString::fromUtf8(html.readAll());
    const QRegularExpression heading(QStringLiteral("<h2 id=\"([a-z]+)\">([^<]+)</h2>"));
    int sections = 0;
    for (auto match = heading.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        const QString anchor = found.captured(1);
        const QString title = QTextDocumentFragment::fromHtml(found.captured(2)).toPlainText();
        SCOPED_TRACE(anchor.toStdString());
        ++sections;
        QUrl url = QUrl::fromLocalFile(file);
        url.setFragment(anchor);
        HelpWindow* window = HelpWindow::Shared();
        window->ShowPage(url);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        QTextBrowser* browser = window->Browser();
        const QTextCursor at = browser->document()->find(title);
        ASSERT_FALSE(at.isNull()) << title.toStdString();
        const QRect shown = browser->cursorRect(at);
        EXPECT_GE(shown.top(), 0) << title.toStdString() << " is above the top of the window";
        EXPECT_LE(shown.bottom(), browser->viewport()->height()) << title.toStdString() << " is below the window";
        // Near the end of the page the page cannot scroll its heading higher.
        if (browser->verticalScrollBar()->value() < browser->verticalScrollBar()->maximum())
            EXPECT_LT(shown.top(), browser->viewport()->height() / 4)
                << title.toStdString() << " is not at the top of the window";
        closeWindow();
    }
    EXPECT_GT(sections, 10);
}
