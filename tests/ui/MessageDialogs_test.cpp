/*
 * Checks how the message dialogs answer to keys, clicks and time, and how they size themselves for
 * long text. Dialogs built directly are shown with open(), which returns at once, so the test can
 * send keys and read the answer afterwards. Questions asked through Globals or QtPrompter block in
 * their own modal loop instead, so their keys are queued on a timer before the call. The prompter
 * in Globals is shared by the whole program: a test that installs another keeps the previous one
 * and puts it back at its end.
 */
#include "UiTestSupport.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "support/ScriptedPrompter.h"
#include "ui/AlertNoWarnAgainDlg.h"
#include "ui/ConfirmDlg.h"
#include "ui/DialogIconContainer.h"
#include "ui/HelpLink.h"
#include "ui/QtPrompter.h"
#include "ui/StatusWin.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

// Result() is 0 for Yes and 1 for No. A new dialog is built for each case, because answering
// closes it and the next key needs an open one.
TEST(ConfirmDlg, KeysAnswer)
{
    struct Case {
        const char* name;
        Qt::Key key;
        int result;
    } cases[] = {
        {"Return is Yes", Qt::Key_Return, 0},
        {"Escape is No", Qt::Key_Escape, 1},
        {"N is No", Qt::Key_N, 1},
        {"D is No", Qt::Key_D, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmDlg dialog;
        dialog.PrepareConfirm(QStringLiteral("Delete the checked entries?"), QString(), false);
        dialog.open();
        QTest::keyClick(&dialog, c.key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Result(), c.result);
    }
}

TEST(ConfirmDlg, TimeOutAnswersYes)
{
    // The time-out is a static setting, so it has to be in place before the dialog opens, and it
    // is put back to 0 at the end to keep it from reaching the dialogs of later tests.
    ConfirmDlg::SetTimeoutForTesting(10);
    ConfirmDlg dialog;
    // The spy is attached before open() so that the finished signal cannot be missed. Its wait
    // runs the event loop, without which the dialog's time-out could not fire.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.PrepareConfirm(QStringLiteral("Go on?"), QStringLiteral("help"), true);
    dialog.open();
    EXPECT_TRUE(dialog.HelpButton()->isVisible());
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_EQ(dialog.Result(), 0);
    ConfirmDlg::SetTimeoutForTesting(0);
}

TEST(ConfirmDlg, AlertFormHasOneCentredOkAndGrowsForLongText)
{
    ConfirmDlg dialog;
    // Each of the 2000 "w" is replaced by "word ", which makes 10,000 characters with a blank
    // after every word, so the label has places to wrap.
    dialog.PrepareAlert(QString(2000, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("word ")),
                        QString(), QString());
    dialog.open();
    EXPECT_EQ(dialog.OKButton()->text(), QStringLiteral("OK"));
    EXPECT_FALSE(dialog.CancelButton()->isVisible());
    EXPECT_FALSE(dialog.HelpButton()->isVisible());
    EXPECT_EQ(dialog.OKButton()->x(), (dialog.width() - dialog.OKButton()->width()) / 2);
    EXPECT_GT(dialog.height(), 153);
    // The whole message is in view.
    EXPECT_GE(dialog.prompt()->height(), dialog.prompt()->heightForWidth(dialog.prompt()->width()));
    // In the alert form N is no answer and leaves the dialog open, while the same key means No in
    // the form made by PrepareConfirm.
    QTest::keyClick(&dialog, Qt::Key_N);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

// Return gives 1 here, the reverse of the form made by PrepareConfirm, where Return gives 0. A
// Return typed too quickly therefore does not confirm.
TEST(ConfirmDlg, RealInitReturnAnswersNo)
{
    ConfirmDlg dialog;
    dialog.PrepareRealConfirm(QStringLiteral("Really?"));
    dialog.open();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.Result(), 1);
}

TEST(RealConfirmBox, ReturnAndEscapeAreNoYesOnlyByClick)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The text holds markup and an ampersand on purpose. With the plain text format the user
        // sees a client name such as "<b>Smith</b> & Co" as it was typed instead of in bold.
        auto box = QtPrompter::MakeRealConfirmBox(QStringLiteral("Delete the client \u201C<b>Smith</b> & Co\u201D?"));
        box->open();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        QTest::keyClick(box.get(), key);
        EXPECT_FALSE(box->isVisible()) << key;
        // AnsweredYes reads the answer from the box after it has closed, so the box must still
        // exist at this point; the pointer held here sees to that.
        EXPECT_FALSE(QtPrompter::AnsweredYes(*box));
    }
    {
        auto box = QtPrompter::MakeRealConfirmBox(QStringLiteral("Erase everything?"));
        box->open();
        // Yes is reached by a click alone, so the button is looked up by its caption. The
        // comparison is exact: a mnemonic mark in the caption would keep the button from being
        // found.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Yes"))
                button->click();
        }
        EXPECT_TRUE(QtPrompter::AnsweredYes(*box));
    }
}

TEST(MessageConfirmBox, YesIsTheDefault)
{
    QWidget parent;
    parent.show();
    auto box = QtPrompter::MakeMessageConfirmBox(QStringLiteral("Save?"), QStringLiteral("Changes are lost."), &parent);
    box->open();
    // Having a parent makes the box modal to that window and not to the whole application.
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_TRUE(QtPrompter::AnsweredYes(*box));
}

TEST(MessageConfirmBox, BeforeADeletionNoIsTheDefault)
{
    QWidget parent;
    parent.show();
    // The last argument moves the default from Yes to No, so that the same Return which confirms
    // an ordinary question declines a deletion.
    auto box = QtPrompter::MakeMessageConfirmBox(QStringLiteral("Delete invoice 7?"),
                                                 QStringLiteral("Deleting invoice 7 is not undoable."), &parent, true);
    box->open();
    ASSERT_NE(box->defaultButton(), nullptr);
    // The mark is stripped because a standard button's caption may carry a mnemonic "&", depending
    // on the platform.
    EXPECT_EQ(box->defaultButton()->text().remove(QLatin1Char('&')), QStringLiteral("No"));
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_FALSE(QtPrompter::AnsweredYes(*box));
}

TEST(AlertNoWarnAgainDlg, BoxStateIsTheAnswer)
{
    struct Case {
        const char* name;
        int prefIndex;
        const char* caption;
        int clicks;
        bool boxShown;
        bool expected;
    } cases[] = {
        {"no index", -1, "Don't warn", 1, false, false},
        {"no caption", 5, "", 1, false, false},
        {"ticked", 5, "Don't warn me again", 1, true, true},
        {"ticked and unticked", 5, "Don't warn me again", 2, true, false},
        {"left alone", 5, "Don't warn me again", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertNoWarnAgainDlg dialog;
        dialog.Prepare(QStringLiteral("Short message."), c.prefIndex, QString::fromUtf8(c.caption));
        dialog.open();
        EXPECT_EQ(dialog.DontRemindCB()->isVisible(), c.boxShown);
        if (c.boxShown) {
            // Below the icon and the message, above the OK button.
            const int boxTop = dialog.DontRemindCB()->y();
            EXPECT_GE(boxTop, dialog.icon()->geometry().bottom() + 12);
            EXPECT_GT(boxTop, dialog.prompt()->geometry().bottom());
            // The button's position is mapped to the dialog because y() counts from the direct
            // parent, which need not be the dialog itself.
            EXPECT_LT(dialog.DontRemindCB()->geometry().bottom(), dialog.OKButton()->mapTo(&dialog, QPoint(0, 0)).y());
        }
        for (int i = 0; i < c.clicks; ++i)
            dialog.DontRemindCB()->click();
        // Escape must leave the alert open. It can be ended with Return, and then the state of the
        // box is read as the answer.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Result(), c.expected);
    }
}

TEST(StatusWin, AmpersandShowsSingleAndCloseLeavesNone)
{
    auto previous = Globals::SetPrompter(std::make_unique<QtPrompter>());
    Globals::ShowStatus(QStringLiteral("Tom & Jerry"));
    ASSERT_TRUE(StatusWin::IsOpen());
    StatusWin* window = StatusWin::Shared();
    EXPECT_EQ(window->st()->text(), QStringLiteral("Tom & Jerry"));
    // The sizes set by the first message are the measure for the later ones. The text of five
    // sentences must not stretch the window or its label, and ApplyLayouts runs before the
    // comparison so that a pending layout change would show.
    const QSize windowSize = window->size();
    const QSize labelSize = window->st()->size();
    Globals::ShowStatus(QStringLiteral("Second"));
    EXPECT_EQ(StatusWin::Shared(), window);
    EXPECT_EQ(window->st()->text(), QStringLiteral("Second"));
    Globals::ShowStatus(QStringLiteral("Bringing the data file up to date, one table after another. ").repeated(5));
    UiTest::ApplyLayouts(*window);
    EXPECT_EQ(window->size(), windowSize);
    EXPECT_EQ(window->st()->size(), labelSize);
    Globals::CloseStatus();
    EXPECT_FALSE(StatusWin::IsOpen());
    // Closing when no status window is open has to be harmless, since callers may close twice.
    Globals::CloseStatus();
    EXPECT_FALSE(StatusWin::IsOpen());
    Globals::SetPrompter(std::move(previous));
}

TEST(AlertNoWarnAgainDlg, LongMessageGrowsTheDialog)
{
    AlertNoWarnAgainDlg shortOne;
    shortOne.Prepare(QStringLiteral("Short message."), -1, QString());
    AlertNoWarnAgainDlg dialog;
    const QString message = QStringLiteral("A rather long message. ").repeated(30);
    dialog.Prepare(message, -1, QString());
    // Prepare alone does the sizing, so the heights can be compared before either dialog is
    // opened. The message has 30 times 23, or 690, characters, against one short line in the other
    // dialog.
    EXPECT_GT(dialog.prompt()->height(), 48);
    EXPECT_GT(dialog.height(), shortOne.height());
    EXPECT_EQ(dialog.width(), shortOne.width());
    dialog.open();
    EXPECT_GE(dialog.prompt()->height(), dialog.prompt()->heightForWidth(dialog.prompt()->width()));
    // The OK button follows the message down; it is centred.
    const QPoint ok = dialog.OKButton()->mapTo(&dialog, QPoint(0, 0));
    EXPECT_GT(ok.y(), dialog.prompt()->geometry().bottom());
    EXPECT_LE(ok.y() + dialog.OKButton()->height(), dialog.height());
    EXPECT_EQ(ok.x(), (dialog.width() - dialog.OKButton()->width()) / 2);
    dialog.OKButton()->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(AlertNoWarnAgainDlg, MyAlertStoresTheBoxInItsPreference)
{
    struct Case {
        const char* name;
        int prefIndex;
        bool tick;
        bool expected;
    } cases[] = {
        {"ticked", 7, true, true},
        {"left alone", 7, false, false},
    };
    auto previous = Globals::SetPrompter(std::make_unique<QtPrompter>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preference starts as the opposite of what is expected, so a call that stored nothing
        // would fail. In the "left alone" case it goes from true to false: an unticked box is
        // written too.
        Prefs::BoolPrefs(c.prefIndex) = !c.expected;
        const bool tick = c.tick;
        // myAlert does not return until its dialog is closed, so these steps are queued first and
        // run inside its modal loop. A failed ASSERT_NE in here leaves just the lambda, not the
        // test.
        QTimer::singleShot(0, [tick] {
            auto* dialog = qobject_cast<AlertNoWarnAgainDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->DontRemindCB()->isVisible());
            if (tick)
                dialog->DontRemindCB()->click();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        // If the steps above stop before their Return, the dialog would stay up and block the
        // test. After five seconds the dialog that is modal then is accepted instead.
        QTimer::singleShot(5000, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        Globals::myAlert(QStringLiteral("Unsent invoices remain."), false, QStringLiteral("Don't warn me again"),
                         c.prefIndex);
        EXPECT_EQ(Prefs::BoolPrefs(c.prefIndex), c.expected);
    }
    Globals::SetPrompter(std::move(previous));
}

// The save question offers Save (the default), Don't Save and Cancel;
// Escape is Cancel, never Don't Save.
TEST(SaveConfirmBox, EscapeCancelsAndReturnSaves)
{
    QtPrompter prompter;
    struct Case {
        Qt::Key key;
        int answer;
    };
    for (const Case& c : {Case{Qt::Key_Escape, Prompter::kCancel}, Case{Qt::Key_Return, Prompter::kSave}}) {
        QStringList captions;
        // The captions are collected while the box is up, because the test gets no hold of it once
        // SaveConfirm returns. Capturing by reference works since the lambda runs within that
        // call.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                captions << button->text().remove(QLatin1Char('&'));
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(prompter.SaveConfirm(QStringLiteral("Do you want to save this invoice?"),
                                       QStringLiteral("Saving this invoice will deactivate all entries that are "
                                                      "included in this invoice."),
                                       nullptr, QString()),
                  c.answer)
            << c.key;
        // The order of buttons in a message box follows the platform's style, so the captions are
        // sorted before they are compared.
        captions.sort();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Don't Save"), QStringLiteral("Save")})) << captions.join(u'|').toStdString();
    }
}

// With a help id the save question has a Help button: it opens that help
// and asks again, and only Save, Don't Save or Cancel answer.
TEST(SaveConfirmBox, TheHelpButtonOpensItsHelpAndAsksAgain)
{
    QtPrompter prompter;
    QStringList opened;
    // The replaced opener notes the help id and opens nothing. It refers to a local list, so it is
    // taken out again before the test ends.
    HelpLink::SetOpener([&](const QString& helpID, const QString&, const QString&) { opened << helpID; });
    int shown = 0;
    // The step is a std::function so that it can queue itself again. The first time it presses
    // Help, the second time Escape, which makes shown 2 at the end.
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ++shown;
        QAbstractButton* help = box->button(QMessageBox::Help);
        ASSERT_NE(help, nullptr);
        if (shown == 1) {
            // The next round is queued before the click, so that it is already waiting when the
            // question comes up again and blocks.
            QTimer::singleShot(0, answer);
            help->click();
        } else {
            QTest::keyClick(box, Qt::Key_Escape);
        }
    };
    QTimer::singleShot(0, answer);
    EXPECT_EQ(prompter.SaveConfirm(QStringLiteral("Do you want to save this invoice?"), QString(), nullptr,
                                   QStringLiteral("id:Managing invoices")),
              Prompter::kCancel);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(opened, QStringList{QStringLiteral("id:Managing invoices")});
    HelpLink::SetOpener(nullptr);
}
