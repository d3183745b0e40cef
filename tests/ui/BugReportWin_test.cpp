/*
 * Drives the one shared bug report window through its fields and buttons, and checks what reaches
 * the error log, the mail link and the failure text. The fixture swaps the window's link opener,
 * file reveal and network check for its own before a test starts. Tests call Prepare with a
 * failure text first and then work the visible window. A closed window is deleted later through
 * the event loop, so its fields can still be read until settle() runs.
 */
#include "core/BugReport.h"
#include "core/ErrorHandler.h"
#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "core/RuntimeException.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/BugReportWin.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The place and the exception name are separated by a line feed and then a carriage return, in
// that order; the log and presenter tests compare against the same pair.
const QString kFailure = QStringLiteral("main.ExportBtn.Action\n\rOutOfBoundsException");

// One bug report window on a fresh data folder, with its mail link and file
// reveal recorded and the preferences emptied; the window is gone after.
class BugReportWinTest : public testing::Test {
protected:
    // Clears the preferences before the window is asked for, so an address stored by an earlier
    // test cannot fill the field. The opener captures the fixture, which is sound because TearDown
    // deletes the window before the members go.
    void SetUp() override
    {
        Prefs::ResetArrays();
        window = BugReportWin::Instance();
        window->Report().SetUrlOpener([this](const QUrl& url) { opened << url; });
        window->Report().SetRevealer([](const QString&) {});
        window->Report().SetNetworkCheck([] { return false; });
    }
    // Works whether or not the test closed the window: once it is deleted the QPointer is null,
    // and deleting null does nothing.
    void TearDown() override
    {
        delete window.data();
        Prefs::ResetArrays();
    }
    // Lets a closed window go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Read as bytes, not text, so the tests can match the log's carriage returns and line feeds
    // exactly.
    QByteArray errorLog() const { return TempFolders::ReadAll(folders.DataFile(Globals::ErrorLogName())); }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QPointer<BugReportWin> window;
    QList<QUrl> opened;
};

} // namespace

TEST_F(BugReportWinTest, LayoutAsDesigned)
{
    window->Prepare(kFailure);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bug Report"));
    // The sum, 372, is the 332 pixels required of the address field below with 20 more on either
    // side.
    EXPECT_GE(window->width(), 20 + 332 + 20);
    EXPECT_TRUE(window->StaticText1()->text().startsWith(QStringLiteral("Quillmark Manager has encountered an error.")));
    // Top to bottom: the explanation, the steps, the model, the address and
    // the buttons; the fields at least as large as designed.
    EXPECT_GE(window->stepsFld()->width(), 331);
    EXPECT_GE(window->stepsFld()->height(), 113);
    EXPECT_GE(window->emailFld()->width(), 332);
    // bottom() is the last row inside a widget, so the strict comparisons let neighbours touch but
    // never overlap.
    EXPECT_GT(window->stepsFld()->y(), window->StaticText1()->geometry().bottom());
    EXPECT_GT(window->ModelInfoFld()->y(), window->stepsFld()->geometry().bottom());
    EXPECT_GT(window->emailFld()->y(), window->ModelInfoFld()->geometry().bottom());
    EXPECT_GT(window->SendButton()->y(), window->emailFld()->geometry().bottom());
    EXPECT_LT(window->QuitBtn()->x(), window->CancelButton()->x());
    EXPECT_LT(window->CancelButton()->x(), window->SendButton()->x());
    EXPECT_EQ(window->SendButton()->text(), QStringLiteral("Send"));
    EXPECT_TRUE(window->SendButton()->isDefault());
    // SetUp emptied the preferences, so there is no stored address and Send starts disabled.
    EXPECT_FALSE(window->SendButton()->isEnabled());
    EXPECT_EQ(window->CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(window->QuitBtn()->text(), QStringLiteral("Quit"));
    const auto labels = window->findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Computer model:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Your e-mail address:")));
}

TEST_F(BugReportWinTest, SendIsEnabledByAnAddressWithAtSignAndPeriod)
{
    window->Prepare(kFailure);
    window->show();
    struct Case {
        const char* typed;
        bool enabled;
    };
    // The order of the two signs does not matter: "a.b@c" passes with its period before the at
    // sign. The empty case follows an enabled one and types nothing, so it shows that clearing the
    // field alone disables Send again.
    const Case cases[] = {{"user@example", false}, {"user.example", false}, {"user@example.org", true},
                          {"a.b@c", true},         {"", false}};
    for (const Case& c : cases) {
        window->emailFld()->clear();
        QTest::keyClicks(window->emailFld(), QString::fromUtf8(c.typed));
        EXPECT_EQ(window->SendButton()->isEnabled(), c.enabled) << c.typed;
    }
}

TEST_F(BugReportWinTest, StoredAddressEnablesSendAtOnceAndOnlyTheFirstFailureBeeps)
{
    // The window already exists, created in SetUp, so the stored address has to be picked up by
    // Prepare and must be set before it.
    Prefs::StringPrefs(Prefs::kBugReportEmail) = QStringLiteral("kept@example.org");
    window->Prepare(kFailure);
    EXPECT_EQ(window->emailFld()->text(), QStringLiteral("kept@example.org"));
    EXPECT_TRUE(window->SendButton()->isEnabled());
    EXPECT_EQ(prompter->Beeps(), 1);

    // A second failure while the window is open: same window, new text, no beep.
    window->show();
    BugReportWin::Present(QStringLiteral("Other.Place\n\rNilObjectException"));
    EXPECT_EQ(BugReportWin::Instance(), window.data());
    EXPECT_EQ(window->Report().FailureText(), QStringLiteral("Other.Place\n\rNilObjectException"));
    EXPECT_EQ(prompter->Beeps(), 1);
}

TEST_F(BugReportWinTest, EnterSendsAndReturnBreaksTheLine)
{
    Prefs::StringPrefs(Prefs::kBugReportEmail) = QStringLiteral("user@example.org");
    window->Prepare(kFailure);
    window->show();
    QTest::keyClicks(window->stepsFld(), QStringLiteral("first"));
    QTest::keyClick(window->stepsFld(), Qt::Key_Return);
    QTest::keyClicks(window->stepsFld(), QStringLiteral("second"));
    EXPECT_EQ(window->stepsFld()->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_TRUE(opened.isEmpty());

    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, and the two act
    // differently in this field. The text is compared again below to show that Enter sends without
    // adding a line.
    QTest::keyClick(window->stepsFld(), Qt::Key_Enter, Qt::KeypadModifier);
    // No server is set, so the report goes by mail and the window closes.
    EXPECT_EQ(window->stepsFld()->toPlainText(), QStringLiteral("first\nsecond"));
    // Asserted, not expected, because the next line reads the first element.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errorLog().contains("\rfirst\nsecond\r"));
    // Must come after the checks that read the window's fields, since it deletes the window.
    settle();
    EXPECT_TRUE(window.isNull());
}

TEST_F(BugReportWinTest, CancelLogsTheReportAndCloses)
{
    window->Prepare(kFailure);
    window->show();
    QTest::keyClicks(window->stepsFld(), QStringLiteral("Opened the report"));
    QTest::keyClicks(window->ModelInfoFld(), QStringLiteral("Desk PC"));
    QTest::keyClicks(window->emailFld(), QStringLiteral("secret@example.org"));
    QTest::mouseClick(window->CancelButton(), Qt::LeftButton);

    EXPECT_FALSE(window->isVisible());
    const QByteArray log = errorLog();
    EXPECT_TRUE(log.contains("\rOpened the report\r\r"));
    // The failure text goes into the log with its own line feed and carriage return unchanged,
    // three carriage returns after the model.
    EXPECT_TRUE(log.contains("Model: Desk PC\r\r\r" + kFailure.toUtf8() + "\r\r"));
    // The address goes nowhere on Cancel.
    EXPECT_FALSE(log.contains("secret@example.org"));
    EXPECT_TRUE(opened.isEmpty());
    // Counted to show that cancelling and closing together log the failure once, not once each.
    EXPECT_EQ(log.count("OutOfBoundsException"), 1);
}

TEST_F(BugReportWinTest, QuitEndsQuietlyAndWritesNothing)
{
    int quits = 0;
    // Replacing the quit action keeps the test process running. This one throws EndException,
    // which has to be absorbed while the click is handled: if it escaped, mouseClick would throw
    // and the test would fail.
    window->SetQuitAction([&] {
        ++quits;
        throw EndException();
    });
    window->Prepare(kFailure);
    window->show();
    QTest::mouseClick(window->QuitBtn(), Qt::LeftButton);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(errorLog().isEmpty());

    // An action that returns normally takes the other path, after which the window must be closed,
    // still with nothing logged.
    window->SetQuitAction([&] { ++quits; });
    QTest::mouseClick(window->QuitBtn(), Qt::LeftButton);
    EXPECT_EQ(quits, 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(BugReportWinTest, HandleErrorReachesTheOpenWindowThroughThePresenter)
{
    window->Prepare(kFailure);
    window->show();
    // The presenter is global to the process, so the earlier one is kept and put back for the
    // tests that follow.
    const Globals::ErrorPresenter previous = Globals::SetErrorPresenter(&BugReportWin::Present);
    // The exception is wrapped without being thrown and no place is given, so the text starts with
    // "Unknown".
    Globals::HandleError(std::make_exception_ptr(XmlDomException()));
    Globals::SetErrorPresenter(previous);
    EXPECT_EQ(window->Report().FailureText(), QStringLiteral("Unknown\n\rXmlDomException"));
}
