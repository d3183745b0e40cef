// The list choosers and editors as windows over a real data file: each is
// opened without blocking, its controls set, then accepted.
#include "ListsTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/EntryType.h"
#include "lists/ActionList.h"
#include "lists/AddrBookWin.h"
#include "lists/AddressBookClients.h"
#include "lists/CategoryExclusionWin.h"
#include "lists/ListChooserDlg.h"
#include "lists/ProjectChooserWin.h"
#include "lists/UserInfo.h"
#include "platform/AddressBook.h"
#include "platform/VCard.h"
#include "ui/UiTestSupport.h"

#include "app/ExcludedCategories.h"
#include "data/ListModel.h"

#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

// The shown texts of a view's rows, in order.
QStringList rowsOf(const QAbstractItemView* view)
{
    QStringList rows;
    const QAbstractItemModel* model = view->model();
    // A view without a model gives an empty list, since the loop condition tests the pointer
    // before asking for rows.
    for (int row = 0; model && row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

// Supplies clients, active and archived projects, categories of three types and one timekeeper.
// The ids of the projects are fixed as 1 to 4, so tests can name them directly.
class ListWindowsTest : public ListsTestFile {
protected:
    ListWindowsTest()
    {
        acme = AddClient(QStringLiteral("Acme"));
        beta = AddClient(QStringLiteral("beta"));
        AddProject(1, acme, QStringLiteral("J1"), QStringLiteral("Audit"));
        AddProject(3, beta, QStringLiteral("J3"), QStringLiteral("Plan"));
        // The last argument files this project as archived, so "Acme:Old" shows up just where
        // archived projects are asked for.
        AddProject(4, acme, QStringLiteral("J4"), QStringLiteral("Old"), true);
        // Marked archived but still in the active table: never offered.
        Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive) "
                            "VALUES (2, ?, 'J2', 'Tax', 1)"),
             {acme});
        AddCategory(QStringLiteral("Research"), EntryType::Activity);
        AddCategory(QStringLiteral("Mileage"), EntryType::Expense);
        retainer = AddCategory(QStringLiteral("Retainer fee"), EntryType::Retainer);
        // Both the name and the code E1 are taken from here on; the timekeeper editor test runs
        // into each of them.
        pat = AddUser(QStringLiteral("Pat Jones"), QStringLiteral("E1"));
    }

    int acme = 0;
    int beta = 0;
    int retainer = 0;
    int pat = 0;
};

} // namespace

TEST_F(ListWindowsTest, SingleChooserListsByKindAndFilter)
{
    // For projects the filter is a client's name, compared without regard to case: "ACME" finds
    // Acme:Audit, while "All" and an empty filter list both clients' projects. Categories come in
    // name order, not in the order they were added.
    struct Case {
        ListKind kind;
        const char* filter;
        QStringList rows;
    } cases[] = {
        {ListKind::Clients, "", {QStringLiteral("Acme"), QStringLiteral("beta")}},
        {ListKind::Projects, "All", {QStringLiteral("Acme:Audit"), QStringLiteral("beta:Plan")}},
        {ListKind::Projects, "", {QStringLiteral("Acme:Audit"), QStringLiteral("beta:Plan")}},
        {ListKind::Projects, "ACME", {QStringLiteral("Acme:Audit")}},
        {ListKind::Projects, "Nobody", {}},
        {ListKind::Categories, "", {QStringLiteral("Mileage"), QStringLiteral("Research"), QStringLiteral("Retainer fee")}},
        {ListKind::Categories, "-4", {QStringLiteral("Retainer fee")}},
        {ListKind::Timekeepers, "", {QStringLiteral("Pat Jones")}},
    };
    for (const Case& c : cases) {
        ListChooserDlg chooser(c.kind, {}, QString::fromLatin1(c.filter));
        // An empty list still counts as ready: the filter "Nobody" matches no client, yet the
        // chooser must be usable.
        ASSERT_TRUE(chooser.Ready()) << ListKinds::Name(c.kind).toStdString();
        EXPECT_EQ(rowsOf(chooser.List()), c.rows) << ListKinds::Name(c.kind).toStdString() << " " << c.filter;
    }
}

TEST_F(ListWindowsTest, SingleChooserSelectsByTextAndAnswersTheRecordById)
{
    // "BETA" selects the client beta, so the text is matched without regard to case.
    ListChooserDlg chooser(ListKind::Clients, QStringLiteral("BETA"), {});
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select client"));
    EXPECT_EQ(chooser.Prompt(), QStringLiteral("Choose a client"));
    // open() returns at once, unlike exec(), so the test itself can go on to accept the dialog.
    chooser.open();
    UiTest::Picture(chooser, QStringLiteral("ListChooserDlg"));
    chooser.accept();
    // Chosen() answers with a shared pointer to a more general type. The cast gives null if the
    // record is of another kind, hence the ASSERT before it is used.
    const auto chosen = std::dynamic_pointer_cast<ClientListing>(chooser.Chosen());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetID(), beta);

    // No match selects the first row; an empty prompt gives the chooser's own.
    ListChooserDlg timekeepers(ListKind::Timekeepers, QStringLiteral("Nobody"), {});
    EXPECT_EQ(timekeepers.Prompt(), QStringLiteral("Select a Timekeeper"));
    EXPECT_EQ(timekeepers.windowTitle(), QStringLiteral("Select Timekeeper"));
    EXPECT_EQ(timekeepers.Chosen()->GetID(), pat);
    // For timekeepers the third argument is the prompt, where the client and project choosers take
    // a filter.
    ListChooserDlg asked(ListKind::Timekeepers, {}, QStringLiteral("Select a Timekeeper for this entry"));
    EXPECT_EQ(asked.Prompt(), QStringLiteral("Select a Timekeeper for this entry"));
}

TEST_F(ListWindowsTest, ChooserWithoutADataFileIsNeverShown)
{
    // Takes the data file away, after which init must return null instead of a chooser.
    DBOps::SetDataDB(nullptr);
    EXPECT_EQ(ListChooserDlg::init(ListKind::Categories, {}, {}), nullptr);
    EXPECT_EQ(ListChooserDlg::init(ListKind::Clients, {}, {}), nullptr);
    // Two choosers were refused but one beep was counted, so one of the two calls stays silent.
    EXPECT_EQ(prompter->Beeps(), 1);
}

TEST_F(ListWindowsTest, ProjectChooserListsActiveArchivedOrBoth)
{
    struct Case {
        ProjectChoice projects;
        // The id of one project to leave out, or -1 for none. With 3, beta:Plan disappears from
        // the combined list.
        int leaveOut;
        QStringList rows;
    } cases[] = {
        {ProjectChoice::Active, -1, {QStringLiteral("Acme:Audit"), QStringLiteral("beta:Plan")}},
        {ProjectChoice::Archived, -1, {QStringLiteral("Acme:Old")}},
        {ProjectChoice::Both, -1, {QStringLiteral("Acme:Audit"), QStringLiteral("Acme:Old"), QStringLiteral("beta:Plan")}},
        {ProjectChoice::Both, 3, {QStringLiteral("Acme:Audit"), QStringLiteral("Acme:Old")}},
    };
    for (const Case& c : cases) {
        ProjectChooserWin chooser;
        ASSERT_TRUE(chooser.FillProjects(true, QStringLiteral("Choose projects"), c.projects, c.leaveOut));
        // Active and archived projects are merged into one name order, not appended: Acme:Old
        // stands between Acme:Audit and beta:Plan.
        EXPECT_EQ(rowsOf(chooser.List()), c.rows) << static_cast<int>(c.projects);
    }

    ProjectChooserWin chooser;
    ASSERT_TRUE(chooser.FillProjects(true, QStringLiteral("Choose projects to include in report"), ProjectChoice::Both, -1));
    chooser.open();
    QItemSelectionModel* selection = chooser.List()->selectionModel();
    // Select adds to the selection instead of replacing it. Row 2 is picked before row 0, yet the
    // ids come back as 1, 3: the order of picking doesn't matter.
    selection->select(chooser.List()->model()->index(2, 0), QItemSelectionModel::Select);
    selection->select(chooser.List()->model()->index(0, 0), QItemSelectionModel::Select);
    UiTest::Picture(chooser, QStringLiteral("ProjectChooserWin"));
    chooser.accept();
    EXPECT_EQ(chooser.ChosenIDs(), (QList<int>{1, 3}));

    ProjectChooserWin categories;
    ASSERT_TRUE(categories.FillCategories(QStringLiteral("Choose")));
    EXPECT_EQ(categories.windowTitle(), QStringLiteral("Billing Categories"));
    EXPECT_EQ(categories.List()->selectionMode(), QAbstractItemView::ExtendedSelection);
    ProjectChooserWin oneClient;
    ASSERT_TRUE(oneClient.FillClients(QStringLiteral("Choose"), false));
    // The false passed to FillClients limits the choice to one row; the category chooser above
    // allows several.
    EXPECT_EQ(oneClient.List()->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(ListWindowsTest, ActionListSelectsTheFirstNameAndCountsFromOne)
{
    // The empty second name is left out of the rows, and the title uses the given word in lower
    // case.
    ActionList list({QStringLiteral("Pat"), QString(), QStringLiteral("Sam"), QStringLiteral("Tia")},
                    QStringLiteral("Employee"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Select employee"));
    EXPECT_EQ(rowsOf(list.List()), (QStringList{QStringLiteral("Pat"), QStringLiteral("Sam"), QStringLiteral("Tia")}));
    EXPECT_EQ(list.ChosenPosition(), 1);
    list.open();
    list.List()->setCurrentIndex(list.List()->model()->index(2, 0));
    list.accept();
    // The position counts the rows shown, starting at one: Tia is the fourth name passed in but
    // the third row, so the answer is 3.
    EXPECT_EQ(list.ChosenPosition(), 3);
}

TEST_F(ListWindowsTest, TimekeeperEditorRefusesTakenValuesOrMarksTheImportsOwn)
{
    // A taken name is refused in normal mode, but import mode accepts it in any case of letters
    // and marks the result Temp. A taken code is refused even in import mode, and "e1" counts as
    // E1.
    struct Case {
        bool importMode;
        const char* first;
        const char* code;
        QString told;
        bool temp;
    } cases[] = {
        {false, "Pat Jones", "E5", QStringLiteral("There is already a timekeeper listing for Pat Jones. Please enter a "
                                                "unique name."),
         false},
        {true, "pat jones", "E6", {}, true},
        {true, "Sam Lee", "e1", QStringLiteral("The employee code \"e1\" is already used by another timekeeper."), false},
        {false, "Sam Lee", "E2", {}, false},
    };
    for (const Case& c : cases) {
        // A fresh prompter for each case, so the messages checked are those of this case alone.
        ScriptedPrompter::Scope told;
        UserInfo editor(nullptr, c.importMode);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Timekeeper"));
        editor.open();
        // The whole name typed into the first name field is enough to clash with the stored Pat
        // Jones.
        editor.FirstNameField()->setText(QString::fromLatin1(c.first));
        editor.CodeField()->setText(QString::fromLatin1(c.code));
        editor.accept();
        EXPECT_EQ(told->Messages(), c.told.isEmpty() ? QStringList() : QStringList{c.told}) << c.first;
        // A result exists exactly when nothing was told: a refused editor must not hand out a
        // listing.
        ASSERT_EQ(editor.Result() != nullptr, c.told.isEmpty()) << c.first;
        if (editor.Result()) {
            EXPECT_EQ(editor.Result()->Temp, c.temp) << c.first;
        }
    }

    // A stored timekeeper keeps its id and its own name; the LEDES role shows
    // only while the LEDES export is chosen.
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
    // The editor gets a plain pointer into this record. Declared first, the record outlives the
    // editor.
    const auto stored = files.FindUser(pat);
    UserInfo editor(stored.get(), false);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit Timekeeper"));
    EXPECT_TRUE(editor.ShowsRole());
    editor.open();
    editor.RoleField()->setText(QStringLiteral("PT"));
    UiTest::Picture(editor, QStringLiteral("UserInfo"));
    editor.accept();
    ASSERT_NE(editor.Result(), nullptr);
    EXPECT_EQ(editor.Result()->GetID(), pat);
    // The name is already in the data file, but under this same id, so saving it again is no
    // clash.
    EXPECT_EQ(editor.Result()->Name(), QStringLiteral("Pat Jones"));
    EXPECT_EQ(editor.Result()->LEDESRole, QStringLiteral("PT"));
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    EXPECT_FALSE(UserInfo(stored.get(), false).ShowsRole());
}

TEST_F(ListWindowsTest, ExclusionDialogTicksTheListAndStoresWhatIsTicked)
{
    // Stored in lower case, yet the dialog ticks "Mileage": names are matched without regard to
    // case and reported in the list's own spelling.
    ASSERT_TRUE(ExcludedCategories::Store({QStringLiteral("mileage")}));
    CategoryExclusionWin dialog;
    ASSERT_TRUE(dialog.Ready());
    EXPECT_EQ(dialog.Ticked(), QStringList{QStringLiteral("Mileage")});
    dialog.open();
    // The rows stand in name order: Mileage, Research, Retainer fee. Row 2 is therefore the last
    // one, ticked in addition to Mileage.
    dialog.Categories()->item(2)->setCheckState(Qt::Checked);
    UiTest::Picture(dialog, QStringLiteral("CategoryExclusionWin"));
    dialog.accept();
    EXPECT_TRUE(dialog.Stored());
    // What is stored is the list's spelling, so the earlier "mileage" has become "Mileage".
    EXPECT_EQ(ExcludedCategories::Read(false), (QStringList{QStringLiteral("Mileage"), QStringLiteral("Retainer fee")}));
}

TEST_F(ListWindowsTest, AddressBookPeopleBecomeClientsWithUniqueNames)
{
    const QString folder = folders.DataFile(QStringLiteral("Address Book"));
    AddressBook book(folder);
    // Each person is written as a card made from a client record, so the import reads back what
    // MakeVCard produced. The ASSERT ends this lambda, not the test.
    auto person = [&](const char* id, const char* contact, const char* company) {
        ClientListing client;
        client.Contact = QString::fromLatin1(contact);
        client.Company = QString::fromLatin1(company);
        client.Address1 = QStringLiteral("1 Main St");
        client.Address2 = QStringLiteral("Suite 2");
        client.City = QStringLiteral("Springfield");
        client.Telephone = QStringLiteral("555-0100");
        ASSERT_TRUE(book.Write(QString::fromLatin1(id), client.MakeVCard()));
    };
    person("a1", "Ann Lee", "Acme");
    // Differs from the first company by case alone and still counts as a duplicate, so the client
    // becomes "ACME-1". The client Acme already in the data file doesn't alter the first name.
    person("a2", "Bob Roe", "ACME");
    // Has no company and is missing from the result even when the import goes on.
    person("a3", "Cy Doe", "");

    // Answering no to the question keeps the two clients made from companies; answering yes drops
    // them all.
    for (const bool stop : {false, true}) {
        ScriptedPrompter::Scope answers;
        answers->AnswerBool(stop);
        AddrBookWin window(folder);
        ASSERT_EQ(window.People()->rowCount(), 3);
        window.open();
        window.Table()->selectAll();
        window.AddSelectedToList();
        window.accept();
        EXPECT_EQ(answers->Messages(), QStringList{QStringLiteral("Stop import?")});
        // A stopped import still holds a value, namely an empty list, so callers can't tell it
        // from a finished one by has_value().
        ASSERT_TRUE(window.Result().has_value());
        QStringList names;
        for (const auto& client : *window.Result())
            names << client->Name();
        EXPECT_EQ(names, stop ? QStringList() : (QStringList{QStringLiteral("Acme"), QStringLiteral("ACME-1")}));
        if (!stop) {
            // The result follows the order of the people, so the front is Ann Lee. Her code stays
            // empty, as the card supplies none.
            const ClientListing& first = *window.Result()->front();
            EXPECT_EQ(first.Contact, QStringLiteral("Ann Lee"));
            EXPECT_EQ(first.Code, QString());
            EXPECT_EQ(first.Address1, QStringLiteral("1 Main St"));
            EXPECT_EQ(first.Address2, QStringLiteral("Suite 2"));
            EXPECT_EQ(first.City, QStringLiteral("Springfield"));
            EXPECT_EQ(first.Telephone, QStringLiteral("555-0100"));
        }
    }
}

TEST_F(ListWindowsTest, AddressLabelChoosesTheAddressTaken)
{
    // The doubled backslash puts a literal "\n" into the card, the vCard escape for a line break
    // inside a value. Work comes first among the addresses but last among the telephones, so
    // taking the first entry of each would fail one of the checks.
    const VCard card = VCard::Parse("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nORG:Acme;\r\n"
                                    "ADR;type=WORK:;;1 Main St\\nFloor 3\\nRoom 9;Springfield;IL;62701;USA\r\n"
                                    "ADR;type=HOME:;;7 Elm Rd;Shelbyville;IL;62565;USA\r\n"
                                    "TEL;type=HOME:555-0199\r\nTEL;type=WORK:555-0100\r\nEND:VCARD\r\n")
                              .first();
    const auto work = AddressBookClients::FromCard(card, AddressBookClients::AddressLabel::Work);
    EXPECT_EQ(work->Contact, QStringLiteral("Ann Lee"));
    EXPECT_EQ(work->Address1, QStringLiteral("1 Main St"));
    // The first line of the street goes to Address1 and the remaining lines are joined with a
    // comma: "Floor 3" and "Room 9" become "Floor 3, Room 9".
    EXPECT_EQ(work->Address2, QStringLiteral("Floor 3, Room 9"));
    EXPECT_EQ(work->Zip, QStringLiteral("62701"));
    EXPECT_EQ(work->Telephone, QStringLiteral("555-0100"));
    const auto home = AddressBookClients::FromCard(card, AddressBookClients::AddressLabel::Home);
    EXPECT_EQ(home->City, QStringLiteral("Shelbyville"));
    // A street of one line leaves the second address line empty.
    EXPECT_EQ(home->Address2, QString());
    EXPECT_EQ(home->Telephone, QStringLiteral("555-0199"));
}
