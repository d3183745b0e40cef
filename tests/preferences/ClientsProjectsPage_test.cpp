// The "Clients & Projects" page: client codes kept on for the export
// formats that need them, the job-number choice and its field, and the
// user-defined field's texts shown only while it is asked for.
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "ui/NumberFieldHint.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/ClientsProjectsPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ClientsProjectsPageTest = PrefsPageTest;

TEST_F(ClientsProjectsPageTest, ClientCodesStayRequiredForLEDESAndAccountEdgeExports)
{
    const struct {
        int format;
        bool stored;
        const char* alert;
    } cases[] = {
        {0, false, nullptr},
        {1, true, "Exporting to LEDES requires client codes."},
        {2, false, nullptr},
        {3, true, "Exporting to MYOB requires client codes."},
    };
    for (const auto& row : cases) {
        ScriptedPrompter::Scope scripted;
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = row.format;
        Prefs::BoolPrefs(Prefs::kRequireClientCodes) = true;
        ClientsProjectsPage page;
        auto* box = control<QCheckBox>(page, "ClientCodeCB");
        ASSERT_TRUE(box->isChecked());
        box->click();
        EXPECT_EQ(Prefs::BoolPrefs(Prefs::kRequireClientCodes), row.stored) << row.format;
        EXPECT_EQ(box->isChecked(), row.stored) << row.format;
        if (row.alert)
            EXPECT_EQ(scripted->Messages(), QStringList{QString::fromLatin1(row.alert)});
        else
            EXPECT_TRUE(scripted->Messages().isEmpty());
        // Checking it is always allowed.
        if (!row.stored) {
            box->click();
            EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kRequireClientCodes));
        }
    }
}

TEST_F(ClientsProjectsPageTest, JobNumbersAndTheirFirstNumberFollowTheChoice)
{
    // A value no button stands for shows "User-defined" and is kept.
    Prefs::BytePrefs(Prefs::kJobNumbering) = 7;
    Prefs::DoublePrefs(Prefs::kLastJobNumber) = 500;
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    ClientsProjectsPage page;
    ClientsProjectsPage twin;
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kJobNumbering), 7);
    auto* userDefined = control<QRadioButton>(page, "JobNumRB0");
    auto* automatic = control<QRadioButton>(page, "JobNumRB1");
    auto* field = control<QLineEdit>(page, "JobNumFld");
    EXPECT_TRUE(userDefined->isChecked());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_FALSE(control<QLabel>(page, "st5")->isEnabled());
    EXPECT_EQ(field->text(), QStringLiteral("500"));

    automatic->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kJobNumbering), 1);
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(twin, "JobNumRB1")->isChecked());
    EXPECT_TRUE(control<QLineEdit>(twin, "JobNumFld")->isEnabled());

    // The number counts once the field is left (or the window writes the
    // preferences); the decimal symbol is told as it is typed (the alert
    // and a tip by the field) and kept, so "10.5" never becomes 105, and a
    // text that is no whole number in range is told and the stored number
    // shown again.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kLastJobNumber), 500);
    page.Leaving();
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kLastJobNumber), 1000);
    EXPECT_EQ(control<QLineEdit>(twin, "JobNumFld")->text(), QStringLiteral("1000"));
    {
        ScriptedPrompter::Scope told;
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("10.5"));
        EXPECT_EQ(field->text(), QStringLiteral("10.5"));
        EXPECT_EQ(told->Beeps(), 1);
        EXPECT_EQ(NumberFieldHint::Shown(field), QStringLiteral("Type a whole number, such as 1234."));
        page.Leaving();
        EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kLastJobNumber), 1000);
        EXPECT_EQ(field->text(), QStringLiteral("1000"));
        EXPECT_EQ(told->Messages().size(), 1);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("1000000000000"));
        page.Leaving();
        EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kLastJobNumber), 1000);
        EXPECT_EQ(field->text(), QStringLiteral("1000"));
        EXPECT_EQ(told->Messages().size(), 2);
    }

    userDefined->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kJobNumbering), 0);
    EXPECT_FALSE(field->isEnabled());
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kLastJobNumber), 1000);
}

TEST_F(ClientsProjectsPageTest, TheUserDefinedFieldsShowTheirTextsOnlyWhileAskedFor)
{
    Prefs::StringPrefs(Prefs::kUserFieldPrompt) = QStringLiteral("Matter type");
    Prefs::StringPrefs(Prefs::kCustomFieldTerm) = QStringLiteral("Type");
    ClientsProjectsPage page;
    auto* box = control<QCheckBox>(page, "UserDefFldCB");
    auto* prompt = control<QLineEdit>(page, "ef10");
    auto* label = control<QLineEdit>(page, "ef11");
    EXPECT_FALSE(prompt->isEnabled());
    EXPECT_TRUE(prompt->text().isEmpty());
    EXPECT_TRUE(label->text().isEmpty());

    box->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kPromptForUserField));
    EXPECT_TRUE(prompt->isEnabled());
    EXPECT_EQ(prompt->text(), QStringLiteral("Matter type"));
    EXPECT_EQ(label->text(), QStringLiteral("Type"));

    label->selectAll();
    QTest::keyClicks(label, QStringLiteral("Kind"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCustomFieldTerm), QStringLiteral("Kind"));

    // Switched off, the fields are emptied and the texts kept.
    box->click();
    EXPECT_FALSE(label->isEnabled());
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kCustomFieldTerm), QStringLiteral("Kind"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kUserFieldPrompt), QStringLiteral("Matter type"));

    // The estimate and PO number boxes store at once.
    control<QCheckBox>(page, "EstimateCB")->click();
    control<QCheckBox>(page, "PONumCB")->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kPromptForEstimate));
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kPromptForPONumber));
}

} // namespace
