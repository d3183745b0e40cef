// The admin tools page: its boxes, and the preferences lock, whose stored
// password is never shown back, which refuses to close with a short one
// and which stores the password only when the window may close.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/AdminToolsPage.h"
#include "preferences/PrefsLock.h"
#include "support/ScriptedPrompter.h"
#include "ui/HelpLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Adds the two user actions on the password field that the tests need: typing into it and leaving
// it.
class AdminToolsPageTest : public PrefsPageTest {
protected:
    // Clears first, so the field holds exactly the given text; an empty text sends no keys.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }
    static void Leave(QLineEdit* field)
    {
        // Sent directly to the field, so the test does not depend on a shown window really having
        // the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
};

} // namespace

TEST_F(AdminToolsPageTest, TheBoxesStoreTheirSettingsAndTheLockEnablesThePasswordField)
{
    // Pairs each box with the setting it must store. The lock comes last, and its click is what
    // enables the field.
    const struct {
        QCheckBox* (AdminToolsPage::*box)() const;
        Prefs::BoolPref pref;
    } boxes[] = {
        {&AdminToolsPage::PreventUserChangesChk, Prefs::kListExportLock},
        {&AdminToolsPage::ObscureBillingRatesChk, Prefs::kObscureRates},
        {&AdminToolsPage::QMReportsChk, Prefs::kCompanionNoReports},
        {&AdminToolsPage::PrefsPWChk, Prefs::kCompanionLock},
    };
    // Set before the page is built, so the page finds a password already stored.
    Prefs::StringPrefs(Prefs::kCompanionLockPassword) = QStringLiteral("stored secret");
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    AdminToolsPage page;
    // Building the page must not announce changes, as nothing has been set by the user yet.
    EXPECT_EQ(announced.count(), 0);
    EXPECT_FALSE(page.prefsPasswordFld()->isEnabled());
    for (const auto& row : boxes) {
        (page.*row.box)()->click();
        EXPECT_TRUE(Prefs::BoolPrefs(row.pref));
    }

    // The stored password is never put back into the field.
    QLineEdit* field = page.prefsPasswordFld();
    EXPECT_TRUE(field->isEnabled());
    // The placeholder says that a password exists, without showing it or its length.
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("unchanged"));
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);

    // Off and on again forgets what was typed.
    Type(field, QStringLiteral("typed meanwhile"));
    page.PrefsPWChk()->click();
    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(field->text().isEmpty());
    page.PrefsPWChk()->click();
    EXPECT_TRUE(field->text().isEmpty());
    // Switching the lock off and on changes only the field; the stored password is dealt with in
    // MayClose.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCompanionLockPassword), QStringLiteral("stored secret"));
}

// Seven characters are refused and eight accepted. An empty field keeps a password that is already
// stored, a short one leaves the old password in place, and closing with the lock off erases it.
TEST_F(AdminToolsPageTest, ClosingIsRefusedWithAShortPasswordAndStoresAnAcceptedOne)
{
    const struct {
        bool lockOn;
        const char* stored;
        const char* typed;
        bool mayClose;
        const char* storedAfter;
    } cases[] = {
        {true, "", "1234567", false, ""},
        {true, "", "12345678", true, "12345678"},
        {true, "old secret", "", true, "old secret"},
        {true, "old secret", "new secret", true, "new secret"},
        {true, "old secret", "short", false, "old secret"},
        {false, "old secret", "", true, ""},
    };
    for (const auto& row : cases) {
        // A fresh prompter for each row, so the messages counted below come from this row alone.
        ScriptedPrompter::Scope asked;
        // Both settings are in place before the page is built, since it starts from them.
        Prefs::BoolPrefs(Prefs::kCompanionLock) = row.lockOn;
        Prefs::StringPrefs(Prefs::kCompanionLockPassword) = QString::fromUtf8(row.stored);
        AdminToolsPage page;
        Type(page.prefsPasswordFld(), QString::fromUtf8(row.typed));

        // MayClose does the storing as well as the answering, so it has to run before the stored
        // value is compared.
        EXPECT_EQ(page.MayClose(), row.mayClose) << row.typed;
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kCompanionLockPassword), QString::fromUtf8(row.storedAfter)) << row.typed;
        if (row.mayClose) {
            EXPECT_TRUE(asked->Messages().isEmpty()) << row.typed;
            // Stored, the typed password is "unchanged" from now on.
            EXPECT_TRUE(page.prefsPasswordFld()->text().isEmpty());
        } else {
            // Exactly one message, and no beep on top of it.
            EXPECT_EQ(asked->Messages(), QStringList{PrefsLock::ShortPasswordMessage()}) << row.typed;
            EXPECT_EQ(asked->Beeps(), 0);
        }
    }
}

TEST_F(AdminToolsPageTest, LeavingTheFieldWarnsOnceForAShortPassword)
{
    Prefs::BoolPrefs(Prefs::kCompanionLock) = true;
    AdminToolsPage page;
    Type(page.prefsPasswordFld(), QStringLiteral("short"));
    Leave(page.prefsPasswordFld());
    // Leaving again with the same text must not repeat the warning; the list below holds one
    // message for both.
    Leave(page.prefsPasswordFld());
    EXPECT_EQ(prompter->Messages(), QStringList{PrefsLock::ShortPasswordMessage()});
    // Leaving stores nothing: the password waits for the window to close.
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kCompanionLockPassword).isEmpty());
}

TEST_F(AdminToolsPageTest, MoreInfoOpensTheHelpOnLockingPreferences)
{
    QStringList opened;
    // The prefix shows that the topic passed through the lookup before it reached the opener.
    HelpLink::SetTopicLookup([](const QString& topic) { return QStringLiteral("id:") + topic; });
    // The lambda refers to the local list, so the opener is reset below before the list goes away.
    HelpLink::SetOpener([&](const QString& id, const QString&, const QString&) { opened << id; });
    AdminToolsPage page;
    // The link's own target is not the topic: "help" goes in and "Locking preferences" is looked
    // up.
    emit page.PWHelpLinkText()->linkActivated(QStringLiteral("help"));
    HelpLink::SetOpener({});
    HelpLink::SetTopicLookup({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("id:Locking preferences")});
    EXPECT_TRUE(page.PWHelpText()->text().contains(QStringLiteral("\"Default Configuration\"")));
}
