// The timekeeper editor's decisions over a real data file, in both modes,
// and its window driven headless.
#include "ListsTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/UserListing.h"
#include "lists/UserEditForm.h"
#include "lists/UserInfo.h"
#include "support/ScriptedPrompter.h"
#include "ui/UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>

namespace {

class UserEditFormTest : public ListsTestFile {
protected:
    UserEditFormTest()
    {
        pat = AddUser(QStringLiteral("Pat Jones"), QStringLiteral("E1"));
        sam = AddUser(QStringLiteral("Sam Lee"), QStringLiteral("E2"));
    }

    std::unique_ptr<UserListing> Stored(int id) const
    {
        auto rs = db->DBSelect(QStringLiteral("SELECT * FROM UserTable WHERE us_ID = ?"), {id});
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_unique<UserListing>(db, *rs);
    }

    int pat = 0;
    int sam = 0;
};

TEST_F(UserEditFormTest, NamesAndCodesOfOtherTimekeepersAreRefusedInBothModes)
{
    const auto patListing = Stored(pat);
    struct Case {
        const char* what;
        bool edit;
        bool importMode;
        UserEditFields fields;
        QString told;
        bool temp;
    } cases[] = {
        {"new, taken name", false, false, {QStringLiteral("PAT"), QStringLiteral("jones"), QStringLiteral("E9"), QStringLiteral("")},
         QStringLiteral("There is already a timekeeper listing for PAT jones. Please enter a unique name."), false},
        {"import, taken name", false, true, {QStringLiteral("Pat"), QStringLiteral("Jones"), QStringLiteral("E9"), QStringLiteral("")}, {}, true},
        {"import, taken code", false, true, {QStringLiteral("Kim"), QStringLiteral(""), QStringLiteral(" e2 "), QStringLiteral("")},
         QStringLiteral("The employee code \"e2\" is already used by another timekeeper."), false},
        {"edit, own values", true, false, {QStringLiteral("Pat"), QStringLiteral("Jones"), QStringLiteral("e1"), QStringLiteral("")}, {}, false},
        {"edit, renamed to another", true, false, {QStringLiteral("sam"), QStringLiteral("lee"), QStringLiteral("E1"), QStringLiteral("")},
         QStringLiteral("There is already a timekeeper listing for sam lee. Please enter a unique name."), false},
        {"edit in import mode, renamed to another", true, true, {QStringLiteral("Sam"), QStringLiteral("Lee"), QStringLiteral("E1"), QStringLiteral("")},
         QStringLiteral("There is already a timekeeper listing for Sam Lee. Please enter a unique name."), false},
        {"new, free", false, false, {QStringLiteral(" Mary Ann "), QStringLiteral("Smith"), QStringLiteral("E3"), QStringLiteral("")}, {}, false},
    };
    for (const Case& c : cases) {
        UserEditForm form(c.edit ? patListing.get() : nullptr, c.importMode);
        ASSERT_TRUE(form.OKEnabled(c.fields)) << c.what;
        const UserEditForm::Verdict verdict = form.Check(c.fields);
        EXPECT_EQ(verdict.problem, c.told) << c.what;
        ASSERT_EQ(verdict.result != nullptr, c.told.isEmpty()) << c.what;
        if (!verdict.result)
            continue;
        EXPECT_EQ(verdict.result->Temp, c.temp) << c.what;
        EXPECT_EQ(verdict.result->GetID(), c.edit ? pat : 0) << c.what;
    }

    // A timekeeper proposed by the import under a taken name serves the
    // import alone; outside an import it is refused.
    const UserListing proposed(db, QStringLiteral("Pat Jones"), -1);
    const UserEditFields untouched{QStringLiteral("Pat"), QStringLiteral("Jones"), QStringLiteral("E8"), {}};
    EXPECT_TRUE(UserEditForm(&proposed, true).Check(untouched).result->Temp);
    EXPECT_FALSE(UserEditForm(&proposed, false).Check(untouched).problem.isEmpty());

    // Names stay as typed.
    UserEditForm fresh(nullptr, false);
    const auto mary = fresh.Check({QStringLiteral(" Mary Ann "), QStringLiteral("Smith"), QStringLiteral("E3"), {}});
    ASSERT_NE(mary.result, nullptr);
    EXPECT_EQ(mary.result->FirstName, QStringLiteral("Mary Ann"));
    EXPECT_EQ(mary.result->LastName, QStringLiteral("Smith"));
    EXPECT_EQ(mary.result->Name(), QStringLiteral("Mary Ann Smith"));
    ASSERT_TRUE(mary.result->Save());
    EXPECT_EQ(Stored(mary.result->GetID())->FirstName, QStringLiteral("Mary Ann"));
}

TEST_F(UserEditFormTest, OKNeedsAFirstNameACodeAndAListedRole)
{
    UserEditForm fresh(nullptr, false);
    EXPECT_FALSE(fresh.OKEnabled({QStringLiteral("  "), QStringLiteral("Lee"), QStringLiteral("E4"), {}}));
    EXPECT_FALSE(fresh.OKEnabled({QStringLiteral("Kim"), {}, QStringLiteral(" "), {}}));
    EXPECT_TRUE(fresh.OKEnabled({QStringLiteral("Kim"), {}, QStringLiteral("E4"), {}}));

    Exec(QStringLiteral("UPDATE UserTable SET us_Exclude = 1, us_LEDESRole = 'AS' WHERE us_ID = ?"), {sam});
    const auto stored = Stored(sam);
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    UserEditForm ledes(stored.get(), false);
    EXPECT_TRUE(ledes.ShowsRole());
    UserEditFields fields = ledes.Load();
    fields.role = QStringLiteral("XX");
    EXPECT_FALSE(ledes.OKEnabled(fields));
    fields.role = QStringLiteral("pt");
    ASSERT_TRUE(ledes.OKEnabled(fields));
    const auto result = ledes.Check(fields).result;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->LEDESRole, QStringLiteral("PT"));
    EXPECT_TRUE(result->Exclude);

    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    UserEditForm plain(stored.get(), false);
    EXPECT_FALSE(plain.ShowsRole());
    EXPECT_EQ(plain.Check(plain.Load()).result->LEDESRole, QStringLiteral("AS"));
}

TEST_F(UserEditFormTest, TheRoleIsOneOfTheLEDESClassificationsTypedAndNamedInTheWindow)
{
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    const auto stored = Stored(pat);
    UserInfo editor(stored.get(), false);
    editor.show();
    ASSERT_TRUE(editor.ShowsRole());
    struct Case {
        const char* typed;
        bool taken;
        const char* named;
    } cases[] = {
        {"PARTNR", true, "PARTNR – Partner"},
        {"lglast", true, "LGLAST – Legal Assistant"},
        // The original codes stay for a receiver that asks for them, shown
        // with the revised code they correspond to.
        {"LA", true, "LA – Legal Assistant (revised code LGLAST)"},
        {"OT", true, "OT – Other (revised code CLKSEC or NBOTHR)"},
        {"XX", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        editor.RoleField()->clear();
        QTest::keyClicks(editor.RoleField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(editor.OKButton()->isEnabled(), c.taken);
        EXPECT_EQ(editor.RoleName()->text(), QString::fromUtf8(c.named));
    }
    editor.RoleField()->setText(QStringLiteral("la"));
    editor.accept();
    ASSERT_NE(editor.Result(), nullptr);
    EXPECT_EQ(editor.Result()->LEDESRole, QStringLiteral("LA"));
}

TEST_F(UserEditFormTest, AFailedQueryIsToldAndNothingComesBack)
{
    Exec(QStringLiteral("ALTER TABLE UserTable RENAME TO UserTableGone"));
    UserEditForm form(nullptr, true);
    const auto verdict = form.Check({QStringLiteral("Kim"), {}, QStringLiteral("E4"), {}});
    EXPECT_EQ(verdict.problem, QStringLiteral("The timekeeper list could not be checked. Please try again."));
    EXPECT_EQ(verdict.result, nullptr);
}

TEST_F(UserEditFormTest, TheWindowPutsATakenCodeBackAndClosesOnFreeValues)
{
    const auto stored = Stored(pat);
    UserInfo editor(stored.get(), false);
    editor.show();
    EXPECT_EQ(editor.FirstNameField()->text(), QStringLiteral("Pat"));
    EXPECT_EQ(editor.LastNameField()->text(), QStringLiteral("Jones"));
    EXPECT_TRUE(editor.OKButton()->isEnabled());
    editor.CodeField()->clear();
    EXPECT_FALSE(editor.OKButton()->isEnabled());
    editor.CodeField()->setText(QStringLiteral("E2"));
    const QStringList problems = UiTest::Pictures(editor, QStringLiteral("UserInfo-edit"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    {
        ScriptedPrompter::Scope told;
        editor.accept();
        EXPECT_EQ(told->Messages().size(), 1);
        EXPECT_EQ(editor.CodeField()->text(), QStringLiteral("E1"));
        EXPECT_EQ(editor.Result(), nullptr);
    }
    editor.accept();
    ASSERT_NE(editor.Result(), nullptr);
    EXPECT_EQ(editor.Result()->GetID(), pat);
}

} // namespace
