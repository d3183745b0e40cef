// New list items from anywhere, automatic job numbers and the standard
// hourly rate, over a real data file with the editors scripted.
#include "ListsTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/StringArray.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"

#include <QSignalSpy>

namespace {

// Sets up one client, Acme, and editors that answer with new items, so a test gets a "no answer"
// only by taking an editor away. GoogleTest builds a new fixture for every test, so a replaced
// editor or a changed id never carries over to the next one.
class AppNewItemsTest : public ListsTestFile {
protected:
    AppNewItemsTest()
    {
        acme = AddClient(QStringLiteral("Acme"));
        AnswerEditorsWithNewItems();
    }

    // The id of the stored record of the type with the name.
    int storedID(const QString& table, const QString& prefix, const QString& name) const
    {
        // The prefix fills both %1 places: "cl_" with ClientTable gives SELECT cl_ID FROM
        // ClientTable WHERE cl_Name = ?. The name is bound and not pasted in, so quotes or
        // wildcards in it stay plain text.
        return Value(QStringLiteral("SELECT %1ID FROM %2 WHERE %1Name = ?").arg(prefix, table), {name}).toInt();
    }

    // Id of the client Acme, set by the constructor; projects, editor calls and queries are
    // checked against it.
    int acme = 0;
};

} // namespace

TEST_F(AppNewItemsTest, EachListTypeOpensItsEditorStoresTheItemAndCarriesItsStoredID)
{
    // One list type with what is asked for and what should come of it. storedName stands apart
    // from name because the stored name can come from the editor instead of the caller.
    struct Case {
        ListKind listType;
        QString name;
        QString clientName;
        QString editorCall;
        QString table, prefix, storedName;
    };
    // The project row passes "acme" in lower case and still expects Acme's id in the editor call,
    // so the client is looked up without regard to case. The markup row asks for "ignored" but
    // looks for "Rush", the name its scripted editor gives back.
    const Case cases[] = {
        {ListKind::Clients, QStringLiteral("Beta"), QStringLiteral(""), QStringLiteral("EditClient(Beta|0)"), QStringLiteral("ClientTable"), QStringLiteral("cl_"), QStringLiteral("Beta")},
        {ListKind::Projects, QStringLiteral("Audit"), QStringLiteral("acme"), QStringLiteral("EditProject(%1)").arg(acme), QStringLiteral("ProjectTable"), QStringLiteral("pr_"),
         QStringLiteral("Audit")},
        {ListKind::Categories, QStringLiteral("Research"), QStringLiteral(""), QStringLiteral("EditCategory"), QStringLiteral("BillCatTable"), QStringLiteral("bc_"), QStringLiteral("Research")},
        {ListKind::Markups, QStringLiteral("ignored"), QStringLiteral(""), QStringLiteral("EditMarkup"), QStringLiteral("MarkupTable"), QStringLiteral("mu_"), QStringLiteral("Rush")},
        {ListKind::Timekeepers, QStringLiteral("Kim Lee"), QStringLiteral(""), QStringLiteral("EditUser(Kim Lee|0)"), QStringLiteral("UserTable"), QStringLiteral("us_"), QStringLiteral("Kim Lee")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ListKinds::Name(c.listType).toStdString());
        // The dialogs object serves the whole loop, so its log is emptied to leave just this
        // case's editor call for the comparison.
        dialogs->calls.clear();
        // A spy made anew in each round starts at zero, which lets the check for exactly one
        // signal hold for every case.
        QSignalSpy refreshed(app.get(), &App::RefreshListRequested);
        const auto item = app->NewItem(c.listType, c.name, c.clientName, false);
        ASSERT_TRUE(item);
        EXPECT_EQ(dialogs->calls, QStringList{c.editorCall});
        const int id = storedID(c.table, c.prefix, c.storedName);
        // Checked before the ids are compared: toInt() turns a missing value into 0, so without
        // this a lookup that found nothing could match an item whose id is also 0.
        EXPECT_GT(id, 0);
        EXPECT_EQ(item->GetID(), id);
        // Asserted, not expected, because the next check reads at(0) and needs a recorded signal.
        ASSERT_EQ(refreshed.size(), 1);
        EXPECT_EQ(refreshed.at(0).at(0).value<ListKind>(), c.listType);
        EXPECT_TRUE(files.GetListArray(c.listType, false)->All().join(u'|').contains(c.storedName))
            << "the pop-up list was rebuilt";
    }
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(AppNewItemsTest, NothingIsMadeWithoutAnAnswerOrAClient)
{
    // prepare takes away an editor's answer, and calls lists the dialogs that may still open
    // before the attempt ends without an item.
    struct Case {
        std::function<void()> prepare;
        ListKind listType;
        QString clientName;
        QStringList calls;
    };
    // An unknown client name ends the attempt with no dialog at all, while an empty one opens the
    // client chooser. Editors set to null stay null for the later rows; the project editor is
    // removed only in the last project row.
    const Case cases[] = {
        {[this] { dialogs->editClient = nullptr; }, ListKind::Clients, QStringLiteral(""), {QStringLiteral("EditClient(Gamma|0)")}},
        {[] {}, ListKind::Projects, QStringLiteral("Nobody"), {}},                    // no client of that name
        {[] {}, ListKind::Projects, QStringLiteral(""), {QStringLiteral("ChooseListItem(Client||)")}}, // the client chooser cancelled
        {[this] { dialogs->editProject = nullptr; }, ListKind::Projects, QStringLiteral("Acme"),
         {QStringLiteral("EditProject(%1)").arg(acme)}},
        {[this] { dialogs->editUser = nullptr; }, ListKind::Timekeepers, QStringLiteral(""), {QStringLiteral("EditUser(Gamma|0)")}},
    };
    for (const Case& c : cases) {
        dialogs->calls.clear();
        c.prepare();
        QSignalSpy refreshed(app.get(), &App::RefreshListRequested);
        EXPECT_EQ(app->NewItem(c.listType, QStringLiteral("Gamma"), c.clientName, false), nullptr);
        EXPECT_EQ(dialogs->calls, c.calls) << ListKinds::Name(c.listType).toStdString();
        // No refresh may be asked for, since no list has changed.
        EXPECT_TRUE(refreshed.isEmpty());
    }
    EXPECT_TRUE(prompter->Log().empty());
    // Several of the cases ask for a project, so an empty table shows that none of them left a row
    // behind.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ProjectTable")).toInt(), 0);
}

TEST_F(AppNewItemsTest, AProjectForAChosenClientIsFoundUnderThatClient)
{
    const int other = AddClient(QStringLiteral("Other"));
    // A project of the same name under another client must not lend its id.
    AddProject(50, other, QStringLiteral("900"), QStringLiteral("Audit"));
    // The scripted chooser hands back Acme whatever it is asked. It captures by reference, which
    // works because it is called only while this test's locals are alive.
    dialogs->choose = [&](ListKind, const QString&, const QString&) {
        return files.FindItemByID(ListKind::Clients, acme);
    };
    const auto item = app->NewItem(ListKind::Projects, QString(), QString(), true);
    ASSERT_TRUE(item);
    // The order counts: the client has to be chosen first, as the project editor is opened with
    // that client's id.
    EXPECT_EQ(dialogs->calls, (QStringList{QStringLiteral("ChooseListItem(Client||)"), QStringLiteral("EditProject(%1)").arg(acme)}));
    // The query names the client as well, because two projects called Audit exist by now and the
    // name alone would fit both.
    EXPECT_EQ(item->GetID(),
              Value(QStringLiteral("SELECT pr_ID FROM ProjectTable WHERE pr_Client = ? AND pr_Name = 'Audit'"), {acme})
                  .toInt());
    EXPECT_NE(item->GetID(), 50);
}

TEST_F(AppNewItemsTest, AFailedSaveIsToldAndGivesNoItem)
{
    // Client names are unique in the table: this save fails.
    QSignalSpy refreshed(app.get(), &App::RefreshListRequested);
    // The fixture has already stored Acme, so the editor answers normally and it is the write that
    // is refused.
    EXPECT_EQ(app->NewItem(ListKind::Clients, QStringLiteral("Acme"), QString(), false), nullptr);
    EXPECT_TRUE(ToldDataWriteFailure(QStringLiteral("There was a problem saving this item."),
                                     QStringLiteral("Nothing was saved.")));
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_TRUE(refreshed.isEmpty());

    // A type that is no list makes nothing and says so.
    dialogs->calls.clear();
    // Glossary is a valid ListKind value but has no editor here, so the call must return null
    // before a dialog opens.
    EXPECT_EQ(app->NewItem(ListKind::Glossary, QStringLiteral("x"), QString(), false), nullptr);
    EXPECT_TRUE(dialogs->calls.isEmpty());
    // The prompter's log is not cleared in between: one message comes from the failed save and one
    // from this call.
    EXPECT_EQ(prompter->Messages().size(), 2);
}

// The flag after the bar in the logged call is 1 here, where NewItem logs 0 for the same editor.
// As with NewItem, the returned user carries the id of the stored row, and an editor without an
// answer gives null.
TEST_F(AppNewItemsTest, NewUserRunsTheEditorInImportMode)
{
    const auto user = app->NewUser(QStringLiteral("Robin Ray"));
    ASSERT_TRUE(user);
    EXPECT_EQ(dialogs->calls, QStringList{QStringLiteral("EditUser(Robin Ray|1)")});
    EXPECT_EQ(user->GetID(), storedID(QStringLiteral("UserTable"), QStringLiteral("us_"), QStringLiteral("Robin Ray")));
    dialogs->editUser = nullptr;
    EXPECT_EQ(app->NewUser(QStringLiteral("Sam")), nullptr);
}

TEST_F(AppNewItemsTest, NextJobNumberSkipsEveryNumberInUse)
{
    const int beta = AddClient(QStringLiteral("Beta"));
    struct Case {
        // Value put into the last job number preference before the call; the search starts one
        // above it.
        double last;
        bool perClient;
        int clientID;
        double expected;
    };
    // Acme has 1001 (active) and 1003 (archived); Beta has 1002.
    AddProject(1, acme, QStringLiteral("1001"), QStringLiteral("A1"));
    // The leading blank is deliberate: 1002 must still count as used, otherwise the second case
    // would give 1002 instead of 1004.
    AddProject(2, beta, QStringLiteral(" 1002"), QStringLiteral("B1"));
    AddProject(3, acme, QStringLiteral("1003"), QStringLiteral("A2"), true);
    // From 1000 with all projects counted, 1001, 1002 and 1003 are taken, which gives 1004, and an
    // archived project blocks its number too. With numbers per client, Beta starting at 1001 skips
    // its own 1002 and gets 1003, since that one belongs to Acme. The client id has no effect
    // while the per-client preference is off.
    const Case cases[] = {
        {0, false, 0, 1},
        {1000, false, 0, 1004},
        {1000, false, acme, 1004},
        {1000, true, acme, 1002},   // Beta's number is free for Acme
        {1000, true, beta, 1001},
        {1001, true, beta, 1003},   // an archived project of another client
        {1000, true, 0, 1004},      // no client known: every project counts
    };
    for (const Case& c : cases) {
        Prefs::DoublePrefs(Prefs::kLastJobNumber) = c.last;
        Prefs::BoolPrefs(Prefs::kJobNumbersPerClient) = c.perClient;
        EXPECT_EQ(app->NextJobNumber(c.clientID), c.expected) << c.last << " " << c.perClient << " " << c.clientID;
        // The number handed out is written back to the preference, so the next call moves on from
        // it. That is also why each case sets the preference afresh.
        EXPECT_EQ(Prefs::DoublePrefs(Prefs::kLastJobNumber), c.expected);
    }
    // Handed out twice without a project saved between: two numbers.
    Prefs::BoolPrefs(Prefs::kJobNumbersPerClient) = false;
    // The last case left the preference at 1004, so these calls give 1005 and then 1006. No
    // project uses 1005 yet; the stored preference alone keeps it from being given twice.
    const double first = app->NextJobNumber();
    EXPECT_EQ(app->NextJobNumber(), first + 1);
}

TEST_F(AppNewItemsTest, StandardBillingRatePutsTheEntryOnTheStandardCategory)
{
    auto standard =
        std::make_shared<CategoryListing>(db, QStringLiteral("Standard"), 120, EntryType::Activity);
    standard->MarkupPct = 10;
    standard->Taxable1 = true;
    // Markup and tax are set on the shared object beforehand, so the entry has them to take over
    // when the category is assigned.
    DBOps::SetStandardRateCategory(standard);
    DataEntry entry(db);
    entry.Hours(2);
    entry.SetCategory(DBOps::StandardRateCategory(), true);
    // Comparing shared pointers checks for the very same object, not for a category with equal
    // values.
    EXPECT_EQ(entry.Category(), standard);
    EXPECT_EQ(entry.Rate(), 120);
    EXPECT_EQ(entry.Markup(), 10);
    EXPECT_TRUE(entry.HasT1());
    // 2 hours at 120 make 240; the 10 percent markup is not part of the net charges.
    EXPECT_DOUBLE_EQ(entry.NetCharges(), 240);
}

TEST_F(AppNewItemsTest, TheNewItemIsFoundByItsExactName)
{
    // "_" and "%" are plain characters: "Ac_e" and "A%" are not Acme.
    for (const char* name : {"Ac_e", "A%"}) {
        // If the new row were looked up by pattern, "Ac_e" and "A%" would both match Acme as well,
        // and the item could come back with the older client's id.
        const auto item = app->NewItem(ListKind::Clients, QString::fromLatin1(name), QString(), false);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetID(), storedID(QStringLiteral("ClientTable"), QStringLiteral("cl_"), QString::fromUtf8(name))) << name;
        EXPECT_NE(item->GetID(), acme);
    }
}
