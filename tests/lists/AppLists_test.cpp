// The application object's list entry points over a real data file, with
// the list windows scripted.
#include "ListsTestFile.h"

#include "app/ExcludedCategories.h"
#include "core/ErrorException.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/StringArray.h"
#include "data/CategoryListing.h"
#include "data/EntryType.h"
#include "data/ListModel.h"

#include <QSignalSpy>
#include <QWidget>

namespace {

// Each test below runs the same path: it puts rows in the data file, sets hooks on the scripted
// dialogs to stand for the user, calls the application object, then checks the stored rows, the
// logged dialog calls and the prompter's messages. A null hook works as a cancelled window. The
// dialog log grows until it is cleared, so tests that compare it whole either make few calls or
// clear it first.
class AppListsTest : public ListsTestFile {
protected:
    // The names of the type's cached pop-up list.
    QStringList listNames(ListKind kind)
    {
        QStringList names = files.GetListArray(kind, false)->All();
        // The cached list carries one leading entry that is not a record name, and callers compare
        // against record names alone. The removal works on this local list and needs at least one
        // entry to be there.
        names.removeFirst();
        return names;
    }
};

} // namespace

// The hook ignores the kind it is asked for and hands back a client record each time. The project,
// category and timekeeper choosers must therefore reject a record of the wrong class and answer
// null, while the two client choosers accept it.
TEST_F(AppListsTest, ChoosersAskTheirKindAndAnswerOnlyRecordsOfTheirClass)
{
    const int clientID = AddClient(QStringLiteral("Acme"));
    dialogs->choose = [&](ListKind, const QString&, const QString&) {
        return files.FindItemByID(ListKind::Clients, clientID);
    };
    // The log text reads kind, then the name to start from, then the prompt. The choosers take
    // their arguments in different orders: ChooseProject has the prompt first, so "All" lands in
    // the last place, while ChooseCategory has it second, as "-4" shows.
    struct Case {
        std::function<bool()> call; // true when a record came back
        QString asked;
        bool answered;
    } cases[] = {
        {[&] { return app->ChooseClient(QStringLiteral("Acme")) != nullptr; }, QStringLiteral("ChooseListItem(Client|Acme|)"), true},
        {[&] { return app->ChooseProject(QStringLiteral("All"), {}) != nullptr; }, QStringLiteral("ChooseListItem(Project||All)"), false},
        {[&] { return app->ChooseCategory({}, QStringLiteral("-4")) != nullptr; }, QStringLiteral("ChooseListItem(Category||-4)"), false},
        {[&] { return app->ChooseTimekeeper(QStringLiteral("Select a Timekeeper for this entry"), {}) != nullptr; },
         QStringLiteral("ChooseListItem(Employee||Select a Timekeeper for this entry)"), false},
        {[&] { return app->ChooseClientReportClient() == clientID; }, QStringLiteral("ChooseListItem(Client||)"), true},
    };
    for (const Case& c : cases) {
        // Clearing first lets the comparison below prove that one call opens exactly one chooser.
        dialogs->calls.clear();
        EXPECT_EQ(c.call(), c.answered) << c.asked.toStdString();
        EXPECT_EQ(dialogs->calls, QStringList{c.asked});
    }
    // With no hook the chooser counts as cancelled. The record choosers report that as null, but
    // the report chooser returns an ID and so needs -1 for it.
    dialogs->choose = nullptr;
    EXPECT_EQ(app->ChooseClient({}), nullptr);
    EXPECT_EQ(app->ChooseClientReportClient(), -1);
}

TEST_F(AppListsTest, EditedCategoryIsStoredAndListedUnderItsNewName)
{
    const int id = AddCategory(QStringLiteral("Research"), EntryType::Activity);
    // Reading the list before the edit also fills the cache, so the later check shows that an edit
    // brings an already cached list up to date.
    ASSERT_TRUE(listNames(ListKind::Categories).contains(QStringLiteral("Research")));
    dialogs->editCategory = [](const CategoryListing* listing) {
        // The editor receives a const listing and hands back a changed copy. The copy keeps the
        // ID, which is why the save renames the existing row.
        auto edited = std::make_shared<CategoryListing>(*listing);
        edited->Name(QStringLiteral("Legal research"));
        return edited;
    };
    EXPECT_EQ(app->EditCategoryListing(id), QStringLiteral("Legal research"));
    // Comparing the whole list, not just looking for the new name, also proves that the old name
    // is gone.
    EXPECT_EQ(listNames(ListKind::Categories), QStringList{QStringLiteral("Legal research")});
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = ?"), {id}).toString(),
              QStringLiteral("Legal research"));

    // Cancel changes nothing.
    dialogs->editCategory = nullptr;
    // An empty name is how the caller learns that nothing was stored. Cancelling is not an error,
    // so no message may appear.
    EXPECT_EQ(app->EditCategoryListing(id), QString());
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(AppListsTest, ClientEditorOpensOnItsPageAndAFailedSaveIsTold)
{
    const int acme = AddClient(QStringLiteral("Acme"));
    // This second client exists to hold the name that the edit will collide with.
    AddClient(QStringLiteral("Beta"));
    int tabAsked = -1;
    dialogs->editClient = [&](const ClientListing* listing, const QString&, int tab) {
        tabAsked = tab;
        auto edited = listing->Clone();
        // cl_Name is unique in the table: this save fails.
        edited->Name(QStringLiteral("Beta"));
        return std::shared_ptr<ClientListing>(std::move(edited));
    };
    // The page number goes through to the editor unchanged, and the refused save gives the same
    // empty name as a cancel. What tells the two apart is the message and the single beep checked
    // next.
    EXPECT_EQ(app->EditClientListing(acme, 2), QString());
    EXPECT_EQ(tabAsked, 2);
    EXPECT_TRUE(ToldDataWriteFailure(QStringLiteral("There was a problem saving your changes."),
                                     QStringLiteral("Nothing was saved.")));
    EXPECT_EQ(prompter->Beeps(), 1);
    // The stored row is read back by ID, to show that the failed save left the old name in place.
    EXPECT_EQ(Value(QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_ID = ?"), {acme}).toString(),
              QStringLiteral("Acme"));
}

TEST_F(AppListsTest, ProjectEditorNeedsAProjectAndStoresTheEdit)
{
    const int client = AddClient(QStringLiteral("Acme"));
    AddProject(7, client, QStringLiteral("J-7"), QStringLiteral("Audit"));
    dialogs->editProject = [](const ProjectListing* listing, int) {
        std::shared_ptr<ProjectListing> edited = listing->Clone();
        edited->Name(QStringLiteral("Annual audit"));
        return edited;
    };
    app->EditProjectListing(7);
    // The log names the editor call by the client's ID, not by the project's 7, so the expected
    // text is built from the client made above.
    EXPECT_EQ(dialogs->calls, QStringList{QStringLiteral("EditProject(%1)").arg(client)});
    EXPECT_EQ(Value(QStringLiteral("SELECT pr_Name FROM ProjectTable WHERE pr_ID = 7")).toString(),
              QStringLiteral("Annual audit"));
    // No project has ID 99. Unlike a cancelled or failed edit, an unknown ID ends in an exception,
    // so callers must pass the ID of a stored project.
    EXPECT_THROW(app->EditProjectListing(99), ErrorException);
}

TEST_F(AppListsTest, MarkupEditAndDeletion)
{
    MarkupItem markup(QStringLiteral("Rush"), 10);
    ASSERT_TRUE(markup.Save());
    dialogs->editMarkup = [](const MarkupItem* item) {
        auto edited = std::make_shared<MarkupItem>(QStringLiteral("Rush job"), 15);
        // The edited item is built from scratch, not copied, so it has no link to the stored row
        // until it takes over that row's ID. Without this the save could not be matched to the
        // existing markup.
        edited->AssignID(item->GetID());
        return edited;
    };
    EXPECT_EQ(app->EditMarkupListing(markup.GetID()), QStringLiteral("Rush job"));
    EXPECT_EQ(Value(QStringLiteral("SELECT mu_Name FROM MarkupTable")).toString(), QStringLiteral("Rush job"));
    app->DeleteMarkup(markup.GetID());
    // A count of zero also covers the edit before it: had that added a second row instead of
    // changing the first, deleting by ID would leave one behind.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MarkupTable")), 0);
}

TEST_F(AppListsTest, AFailedMarkupSaveIsToldAndKeepsTheStoredMarkup)
{
    MarkupItem markup(QStringLiteral("Rush"), 10);
    ASSERT_TRUE(markup.Save());
    // The trigger refuses updates but not inserts, so it makes an otherwise valid edit fail in the
    // database itself. RAISE(ABORT) backs out the statement, which leaves the row as it was.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON MarkupTable BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    dialogs->editMarkup = [](const MarkupItem* item) {
        auto edited = std::make_shared<MarkupItem>(QStringLiteral("Rush job"), 15);
        edited->AssignID(item->GetID());
        return edited;
    };
    // The new name "Rush job" must not be returned, since callers would take it for the stored
    // one.
    EXPECT_EQ(app->EditMarkupListing(markup.GetID()), QString());
    EXPECT_TRUE(ToldDataWriteFailure(QStringLiteral("There was a problem saving your changes."),
                                     QStringLiteral("Nothing was saved.")));
    EXPECT_EQ(Value(QStringLiteral("SELECT mu_Name FROM MarkupTable")).toString(), QStringLiteral("Rush"));
}

TEST_F(AppListsTest, AddUserStoresWithoutLedesRoleAndWithRates)
{
    // The client and the category have to exist before the timekeeper is added, because the test
    // expects a billing rate row for that pair.
    const int client = AddClient(QStringLiteral("Acme"));
    const int category = AddCategory(QStringLiteral("Research"), EntryType::Activity, 80);
    dialogs->editUser = [](const UserListing* listing, bool) {
        auto user = std::make_shared<UserListing>(*listing);
        // The editor hands back a role on purpose, to show that adding a timekeeper drops it: the
        // stored column reads as empty below.
        user->LEDESRole = QStringLiteral("PT");
        return user;
    };
    const auto user = app->AddUser(QStringLiteral("Pat Jones"), false);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(dialogs->calls, QStringList{QStringLiteral("EditUser(Pat Jones|0)")});
    EXPECT_EQ(Value(QStringLiteral("SELECT us_LEDESRole FROM UserTable WHERE us_ID = ?"), {user->GetID()}).toString(),
              QString());
    // The new timekeeper gets a rate row for the client and category on file. With one of each,
    // exactly one row matches all three IDs.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillingRates WHERE brt_userID = ? AND brt_clientID = ? AND "
                                   "brt_categoryID = ?"),
                    {user->GetID(), client, category}),
              1);
    // A row number of zero or more means the timekeeper list model already holds the new record,
    // with no reload asked for by the test.
    EXPECT_TRUE(files.Model(ListKind::Timekeepers)->RowOfID(user->GetID()) >= 0);

    // EditUserListing(0) is a new timekeeper too: the editor opens empty.
    dialogs->calls.clear();
    dialogs->editUser = nullptr;
    // ID 0 stands for no stored record, so the editor is given null instead of a listing. AddUser
    // differs: it passes a listing that already carries the name, as the first logged call shows.
    EXPECT_EQ(app->EditUserListing(0), nullptr);
    EXPECT_EQ(dialogs->calls, QStringList{QStringLiteral("EditUser(null|0)")});
}

TEST_F(AppListsTest, AddUserGivesNoTimekeeperWhenTheSaveFails)
{
    // This is the fixture's own helper, which puts the row in the table directly. The
    // application's AddUser is called further down with the same name.
    AddUser(QStringLiteral("Pat Jones"));
    // The name is taken: UserTable refuses a second row with it.
    dialogs->editUser = [](const UserListing* listing, bool) { return std::make_shared<UserListing>(*listing); };
    // The editor returned a timekeeper, yet the result must be null: a record that could not be
    // stored is not handed on to the caller.
    EXPECT_EQ(app->AddUser(QStringLiteral("Pat Jones"), false), nullptr);
    EXPECT_TRUE(ToldDataWriteFailure(QStringLiteral("There was a problem saving your changes."),
                                     QStringLiteral("Nothing was saved.")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UserTable")), 1);
}

// With the import flag set, a timekeeper marked Temp lives in the user dictionary and is not
// written to the table. That is why "Pat Jones" can be added here although a stored row already
// has the name.
TEST_F(AppListsTest, TemporaryTimekeeperServesOnlyTheImport)
{
    AddUser(QStringLiteral("Pat Jones"));
    dialogs->editUser = [](const UserListing* listing, bool) {
        auto user = std::make_shared<UserListing>(*listing);
        user->Temp = true;
        return user;
    };
    const auto temp = app->AddUser(QStringLiteral("Pat Jones"), true);
    ASSERT_NE(temp, nullptr);
    EXPECT_TRUE(temp->Temp);
    // The lookup ignores letter case, and it returns the same object that AddUser gave out, not an
    // equal copy.
    EXPECT_EQ(app->UserDictFind(QStringLiteral("pat jones")), temp);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UserTable")), 1);
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("\"Pat Jones\" has been added for this data import. Make sure that you add "
                                         "or edit your user list to reflect names in imported, data, or have users "
                                         "change their names in Quillmark's Daily Log to reflect names in your "
                                         "Quillmark Manager Employees list.")});

    // Outside the import a marked timekeeper is an ordinary new one.
    const auto stored = app->AddUser(QStringLiteral("Sam Lee"), false);
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->Temp);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UserTable WHERE us_Name = 'Sam Lee'")), 1);
}

TEST_F(AppListsTest, MissingTimekeeperTakesTheImportedNameOfTheOneChosenById)
{
    // Names a LIKE pattern would confuse: "a_c" matches "abc".
    const int abc = AddUser(QStringLiteral("abc"));
    const int aUnderscore = AddUser(QStringLiteral("a_c"));
    // The dictionary is filled by hand with the old name, so the test can later see the entry move
    // to the imported one.
    app->UserDictStore(QStringLiteral("a_c"), files.FindUser(aUnderscore));
    int offered = 0;
    dialogs->chooseEmployeeName = [&](const QStringList& names) {
        offered = names.size();
        // The window answers with a position counted from 1, and 0 means cancelled. A name missing
        // from the list gives -1 + 1 = 0, so a wrong script shows up as a cancel, not as another
        // person.
        return static_cast<int>(names.indexOf(QStringLiteral("a_c"))) + 1;
    };
    const auto user = app->ChooseExistingUser(QStringLiteral("A_C Smith"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(offered, 2);
    // Both names were offered, and the one picked must be found by its ID. The stored "abc" is
    // checked too, since a rename by pattern would have changed it as well.
    EXPECT_EQ(user->GetID(), aUnderscore);
    EXPECT_EQ(Value(QStringLiteral("SELECT us_Name FROM UserTable WHERE us_ID = ?"), {aUnderscore}).toString(),
              QStringLiteral("A_C Smith"));
    EXPECT_EQ(Value(QStringLiteral("SELECT us_Name FROM UserTable WHERE us_ID = ?"), {abc}).toString(),
              QStringLiteral("abc"));
    EXPECT_EQ(app->UserDictFind(QStringLiteral("A_C Smith")), user);
    // A rename has to drop the old key as well as add the new one, or later lines of the import
    // could still find the timekeeper under a name no longer stored.
    EXPECT_EQ(app->UserDictFind(QStringLiteral("a_c")), nullptr);

    // Only letter case differs: the imported form is taken.
    dialogs->chooseEmployeeName = [](const QStringList& names) {
        return static_cast<int>(names.indexOf(QStringLiteral("abc"))) + 1;
    };
    // Although the names are equal when case is ignored, the row is still rewritten, from "abc" to
    // "ABC".
    ASSERT_NE(app->ChooseExistingUser(QStringLiteral("ABC")), nullptr);
    EXPECT_EQ(Value(QStringLiteral("SELECT us_Name FROM UserTable WHERE us_ID = ?"), {abc}).toString(),
              QStringLiteral("ABC"));
}

TEST_F(AppListsTest, CancelledOrFailedMatchChangesNothing)
{
    const int pat = AddUser(QStringLiteral("Pat"));
    AddUser(QStringLiteral("Sam"));
    app->UserDictStore(QStringLiteral("Pat"), files.FindUser(pat));
    // The answer 0 is a cancel: no timekeeper comes back and the imported name stays unmatched.
    dialogs->chooseEmployeeName = [](const QStringList&) { return 0; };
    EXPECT_EQ(app->ChooseExistingUser(QStringLiteral("P. Smith")), nullptr);
    // The rename to a name another timekeeper has cannot be stored.
    dialogs->chooseEmployeeName = [](const QStringList& names) {
        return static_cast<int>(names.indexOf(QStringLiteral("Pat"))) + 1;
    };
    // Pat is picked for the imported name "Sam", but another row holds that name, so the update is
    // refused.
    EXPECT_EQ(app->ChooseExistingUser(QStringLiteral("Sam")), nullptr);
    EXPECT_TRUE(ToldDataWriteFailure(QStringLiteral("There was a problem saving your changes."),
                                     QStringLiteral("Nothing was saved.")));
    EXPECT_EQ(Value(QStringLiteral("SELECT us_Name FROM UserTable WHERE us_ID = ?"), {pat}).toString(),
              QStringLiteral("Pat"));
    // The stored row, the record in memory and the dictionary key must all still say "Pat". A
    // rename made in memory before the write would have to be undone to pass these three checks.
    ASSERT_NE(app->UserDictFind(QStringLiteral("Pat")), nullptr);
    EXPECT_EQ(app->UserDictFind(QStringLiteral("Pat"))->Name(), QStringLiteral("Pat"));
    EXPECT_EQ(app->UserDictFind(QStringLiteral("Sam")), nullptr);
}

TEST_F(AppListsTest, ReportChoosersAskWithTheirPrompts)
{
    // The IDs are given out of numerical order, to show that the chooser's answer is passed on as
    // it came, without sorting.
    dialogs->chooseMany = [](const QString&) { return QList<int>{3, 1}; };
    EXPECT_EQ(app->GetReportBillingCategories(), (QList<int>{3, 1}));
    app->GetReportClients();
    app->GetReportTimekeepers();
    app->GetReportJobIDs();
    // Projects are asked for twice, with the archived preference changed in between. Only the
    // second number in the log differs, 0 and then 2, so the preference reaches the chooser
    // through that argument.
    Prefs::BoolPrefs(Prefs::kReportArchivedProjects) = true;
    app->GetReportJobIDs();
    EXPECT_EQ(dialogs->calls, (QStringList{
                                  QStringLiteral("Categories: Choose billing categories to include in report"),
                                  QStringLiteral("Clients 1: Choose clients to include in report"),
                                  QStringLiteral("Employees: Choose timekeepers to include in report"),
                                  QStringLiteral("Projects 1 0 -1: Choose projects to include in report"),
                                  QStringLiteral("Projects 1 2 -1: Choose projects to include in report"),
                              }));
}

TEST_F(AppListsTest, ExportCheckAsksOnlyForReportsTheFormatCannotHold)
{
    const QString multiple = QStringLiteral(
        "You are trying to export a multiple project report in \"FileMaker\u201A\" format which Quillmark Manager "
        "does not support. Do you want to proceed with exporting this report in tab-delimited format?");
    const QString merge = QStringLiteral(
        "You are trying to export a report in \"FileMaker\" and \"Merge\" formats, which Quillmark Manager does not "
        "support. Do you want to proceed with exporting your data as tab-delimited for merging?");
    // The rows fix which question wins. Format 0 asks nothing, even with merging on. With format
    // 1, DateRange and MultiProject get the multiple project question, and it comes before the
    // merge one: the last row has merging on and still expects it. Project and Summary pass
    // without merging, and Summary with merging gets the merge question.
    struct Case {
        int format;
        bool mergeOption;
        ReportType reportType;
        QString asked; // "" when nothing is asked
    } cases[] = {
        {0, true, ReportType::DateRange, {}},  {1, false, ReportType::DateRange, multiple},
        {1, false, ReportType::Project, {}},   {1, false, ReportType::Summary, {}},
        {1, true, ReportType::Summary, merge}, {1, true, ReportType::MultiProject, multiple},
    };
    for (const Case& c : cases) {
        // A fresh prompter for each case keeps its messages apart, so the list compared below
        // holds at most this case's question.
        ScriptedPrompter::Scope answers;
        Prefs::BytePrefs(Prefs::kReportExportFormat) = c.format;
        Prefs::BoolPrefs(Prefs::kReportMergeExport) = c.mergeOption;
        // The refusal is queued in every case. Where no question comes up it goes unused, and the
        // check still answers true.
        answers->AnswerBool(false);
        // A question declined stops the export; no question lets it go on.
        EXPECT_EQ(app->FMCheck(c.reportType), c.asked.isEmpty()) << c.format << StoredNumber(c.reportType);
        EXPECT_EQ(answers->Messages(), c.asked.isEmpty() ? QStringList() : QStringList{c.asked});
    }
}

TEST_F(AppListsTest, CategoryTypeNames)
{
    // The stored numbers are not a continuous range: -4 is a valid type, while 2 and 3 have no
    // name and give an empty string.
    const std::pair<int, const char*> cases[] = {{0, "Activity"}, {1, "Expense"}, {-4, "Retainer"}, {2, ""}, {3, ""}};
    for (const auto& [type, name] : cases)
        EXPECT_EQ(EntryTypeName(EntryTypeFromStored(type)), QString::fromLatin1(name)) << type;
}

TEST_F(AppListsTest, AddressBookClientsAreCompletedFirstThenStored)
{
    AddClient(QStringLiteral("Acme"));
    auto client = [](const QString& name, const QString& code = {}) {
        return std::make_shared<ClientListing>(DBOps::DataDB(), name, code);
    };
    struct Case {
        bool requireCodes;
        std::vector<std::shared_ptr<ClientListing>> picked;
        QStringList edited; // the names shown in the client editor, in order
        int stored;         // clients stored by the import
    };
    // A picked client goes to the editor when its name is taken or a required code is missing. In
    // the second case Gamma has no code and is shown, while Delta has D1 and is not. In the third,
    // "ACME " counts as the stored Acme despite its case and trailing space, so two are shown and
    // Zeta goes straight in.
    const Case cases[] = {
        {false, {client(QStringLiteral("Gamma")), client(QStringLiteral("Delta")), client(QStringLiteral("Omega"))}, {}, 3},
        {true, {client(QStringLiteral("Gamma")), client(QStringLiteral("Delta"), QStringLiteral("D1"))}, {QStringLiteral("Gamma")}, 2},
        {false, {client(QStringLiteral("Acme")), client(QStringLiteral("ACME ")), client(QStringLiteral("Zeta"))}, {QStringLiteral("Acme"), QStringLiteral("ACME ")}, 3},
    };
    for (const Case& c : cases) {
        // Acme stays in the table, since the third case needs it as the duplicate. It is also the
        // one row taken off the count below.
        Exec(QStringLiteral("DELETE FROM ClientTable WHERE cl_Name <> 'Acme'"));
        ScriptedPrompter::Scope told;
        Prefs::BoolPrefs(Prefs::kRequireClientCodes) = c.requireCodes;
        dialogs->calls.clear();
        dialogs->addressBook = c.picked;
        int renamed = 0;
        dialogs->editClient = [&](const ClientListing* listing, const QString&, int) {
            auto edited = listing->Clone();
            // The counter gives each completed client a name and code of its own, so that they
            // collide neither with Acme nor with each other.
            edited->Name(QStringLiteral("Completed %1").arg(++renamed));
            edited->Code = QStringLiteral("C%1").arg(renamed);
            return std::shared_ptr<ClientListing>(std::move(edited));
        };
        // The spy must be connected before the import runs, or it would miss the signal. One
        // import has to emit it once, however many clients are stored.
        QSignalSpy refresh(app.get(), &App::RefreshListRequested);
        app->HandleAddressBookImport();
        QStringList edited;
        // The first logged call is the address book window, so it is skipped. The rest are editor
        // calls, and the name is the text between the opening bracket and the first bar, with the
        // trailing space of "ACME " kept.
        for (const QString& call : dialogs->calls.mid(1))
            edited << call.section(QLatin1Char('('), 1).section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(edited, c.edited);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable")) - 1, c.stored);
        // One message announces all the clients to be completed, so two of them still give a
        // single one.
        EXPECT_EQ(told->Messages().size(), c.edited.isEmpty() ? 0 : 1);
        ASSERT_EQ(refresh.size(), 1);
        EXPECT_EQ(refresh.at(0).at(0).value<ListKind>(), ListKind::Clients);
    }
}

TEST_F(AppListsTest, AddressBookImportTellsHowManyNeedCompletingAndHowManyFailed)
{
    AddClient(QStringLiteral("Acme"));
    AddClient(QStringLiteral("Beta"));
    auto client = [](const QString& name) { return std::make_shared<ClientListing>(DBOps::DataDB(), name, QString()); };
    // Acme and Beta are duplicates and need completing. Gamma is new and can be stored as it is.
    dialogs->addressBook = std::vector{client(QStringLiteral("Acme")), client(QStringLiteral("Beta")), client(QStringLiteral("Gamma"))};
    // The first is cancelled; the second comes back under a name that is
    // taken, so its save fails.
    int shown = 0;
    dialogs->editClient = [&](const ClientListing* listing, const QString&, int) -> std::shared_ptr<ClientListing> {
        if (++shown == 1)
            return nullptr;
        // An unchanged copy still carries the name Beta, which is already in the table.
        return listing->Clone();
    };
    app->HandleAddressBookImport();
    const QStringList told = prompter->Messages();
    // Two messages are expected: the announcement before the editors open and the failure report
    // at the end. The cancelled client appears in the first count of 2 but not in the second,
    // which counts 1 failed save.
    ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.front(), QStringLiteral("There is duplicate information or information missing from 2 of the client "
                                           "listings imported from Address Book.\n\nQuillmark Manager will walk you "
                                           "through completing them one by one."));
    // The start and end of the message are checked separately because the database's own reason
    // stands between them.
    EXPECT_TRUE(told.last().startsWith(QStringLiteral("There was a problem saving 1 client listing from Address Book. "
                                                      "The data file \"") +
                                       DBOps::gDataFile() + QStringLiteral("\" could not be written: ")))
        << told.last().toStdString();
    EXPECT_TRUE(told.last().endsWith(QStringLiteral(". That listing was not saved."))) << told.last().toStdString();
    // The three rows are the two clients from the start and Gamma, so neither the cancel nor the
    // failed save stopped the remaining client from being stored.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable")), 3);

    // Nothing picked: nothing happens.
    ScriptedPrompter::Scope quiet;
    dialogs->addressBook.reset();
    app->HandleAddressBookImport();
    EXPECT_TRUE(quiet->Messages().isEmpty());
}

TEST_F(AppListsTest, ExclusionListIsReadMadeAndReplacedWhole)
{
    // Older data files lack the table.
    Exec(QStringLiteral("DROP TABLE ExcludedCategoriesTable"));
    // Reading must cope with the missing table by making it, and then answers an empty list.
    EXPECT_TRUE(ExcludedCategories::Read(true).value_or(QStringList()).isEmpty());
    EXPECT_TRUE(db->TableExists(QStringLiteral("ExcludedCategoriesTable")));

    // The second name holds a quote and a percent sign, which have a meaning in SQL text and in
    // LIKE patterns, and must come back unchanged.
    ASSERT_TRUE(ExcludedCategories::Store({QStringLiteral("Travel"), QStringLiteral("O'Brien 100%")}));
    // A blank name is put in behind the class's back, to show that reading leaves such rows out.
    Exec(QStringLiteral("INSERT INTO ExcludedCategoriesTable (exc_CategoryName) VALUES ('')"));
    EXPECT_EQ(ExcludedCategories::Read(true).value_or(QStringList()), (QStringList{QStringLiteral("Travel"), QStringLiteral("O'Brien 100%")}));

    // A failing row undoes the whole replacement.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ExcludedCategoriesTable WHEN "
                        "NEW.exc_CategoryName = 'Bad' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // "Meals" is accepted and "Bad" is then refused. The old list must come back with "Travel" in
    // it and without "Meals", so clearing the table and adding the names have to share one
    // transaction.
    EXPECT_FALSE(ExcludedCategories::Store({QStringLiteral("Meals"), QStringLiteral("Bad")}));
    EXPECT_EQ(ExcludedCategories::Read(true).value_or(QStringList()), (QStringList{QStringLiteral("Travel"), QStringLiteral("O'Brien 100%")}));
    // A transaction left open after the failure would swallow later writes, so it must have ended.
    EXPECT_FALSE(db->InTransaction());

    ASSERT_TRUE(ExcludedCategories::Store({}));
    // The rows are counted directly because Read skips blank names. Storing an empty list has to
    // remove the blank row as well.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ExcludedCategoriesTable")), 0);
}

TEST_F(AppListsTest, ExcludingCategoriesShowsTheListManagerThatAsked)
{
    QSignalSpy shown(app.get(), &App::ShowCategoryListRequested);
    // The editor opens even when no list manager asked for it, but then there is no window to show
    // again and so no signal.
    app->ExcludeBillingCategories(nullptr);
    EXPECT_EQ(dialogs->calls, QStringList{QStringLiteral("EditExcludedCategories")});
    EXPECT_EQ(shown.size(), 0);
    QWidget listManager;
    app->ExcludeBillingCategories(&listManager);
    ASSERT_EQ(shown.size(), 1);
    // The signal's first argument is -1 when the request comes from a list manager window.
    EXPECT_EQ(shown.at(0).at(0).toInt(), -1);
}
