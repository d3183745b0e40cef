// Legal mode: switching it renames the project term and tells the user;
// filling the page says and stores nothing.
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/LegalModePage.h"
#include "preferences/LegalModeSwitch.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using LegalModePageTest = PrefsPageTest;

// Clicks the legal mode box and follows the effect through the stored mode, the project term, the
// page's signal and the messages to the user. A click changes the term and tells of it, while
// opening the page or storing the mode elsewhere moves just the box. The wording of the window's
// rows is checked apart, through LegalModeSwitch::RowText, which needs no page.
TEST_F(LegalModePageTest, SwitchingOverwritesTheProjectTermAndSaysSoBothWays)
{
    // A term of the user's own is not brought back: "Job" becomes "Matter" on the first click and
    // "Project" on the second.
    Prefs::StringPrefs(Prefs::kProjectTerm) = QStringLiteral("Job");
    LegalModePage page;
    QSignalSpy switched(&page, &LegalModePage::ProjectWordSwitched);
    // The box names the setting it is, in either mode.
    const QString caption = QStringLiteral("Refer to projects as \"matters\"");
    EXPECT_EQ(page.LegalModeBox()->text(), caption);

    // click() acts as a user's click does, toggling the box and emitting its signals.
    page.LegalModeBox()->click();
    EXPECT_EQ(page.LegalModeBox()->text(), caption);
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kLegalTerms));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kProjectTerm), QStringLiteral("Matter"));
    page.LegalModeBox()->click();
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kLegalTerms));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kProjectTerm), QStringLiteral("Project"));

    ASSERT_EQ(switched.count(), 2);
    // The signal's argument is the new mode, true for the switch to matters.
    EXPECT_TRUE(switched.at(0).at(0).toBool());
    // The first message names "Project" as the old word although "Job" was stored, so its text
    // does not depend on the term.
    EXPECT_EQ(prompter->Messages(),
              (QStringList{QStringLiteral("You have just changed the term that Quillmark Manager uses throughout its "
                                          "interface from \"Project\" to \"Matter\"."),
                           QStringLiteral("You have just changed the term that Quillmark Manager uses throughout its "
                                          "interface from \"Matter\" back to \"Project\". You can further customize "
                                          "it in the \"Terminology\" panel of Quillmark Manager Preferences if "
                                          "desired.")}));
    EXPECT_EQ(prompter->Beeps(), 0);
}

TEST_F(LegalModePageTest, OpeningInLegalModeOrStoringElsewhereNeitherTellsNorTouchesTheTerm)
{
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    // "Case" is neither of the two words a switch writes, so any overwriting would show.
    Prefs::StringPrefs(Prefs::kProjectTerm) = QStringLiteral("Case");
    LegalModePage page;
    EXPECT_TRUE(page.LegalModeBox()->isChecked());
    EXPECT_EQ(page.LegalModeBox()->text(), QStringLiteral("Refer to projects as \"matters\""));
    // Store announces the change, so the box follows; the term stays because nobody clicked.
    Prefs::Store(Prefs::kLegalTerms, false);
    EXPECT_FALSE(page.LegalModeBox()->isChecked());
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kProjectTerm), QStringLiteral("Case"));
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(LegalModePageTest, TheRowsNamingProjectsTakeTheWordOfTheMode)
{
    // A row that already has the word of its mode, or names no projects at all, comes back
    // unchanged.
    const struct {
        const char* row;
        bool legal;
        const char* renamed;
    } cases[] = {
        {"Clients & Projects", true, "Clients & Matters"},
        {"Clients & Matters", false, "Clients & Projects"},
        {"Clients & Projects", false, "Clients & Projects"},
        {"Taxes", true, "Taxes"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(LegalModeSwitch::RowText(QString::fromUtf8(row.row), row.legal), QString::fromUtf8(row.renamed))
            << row.row;
}

} // namespace
