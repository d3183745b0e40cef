// Dealing with the clients, projects, billing categories and timekeepers an
// import lacks: the resolution over a real data file with the editors
// scripted, and the window driven headless.
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/FixtureDatabase.h"
#include "import/MissingItemsResolution.h"
#include "import/UpdateMissingItemsWin.h"

#include "data/EntryType.h"
#include "lists/ListsTestFile.h"
#include "ui/HelpButton.h"
#include "ui/OKCancelCC.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using Kind = MissingItemsResolution::Kind;

class MissingItemsTest : public ListsTestFile {
protected:
    MissingItemsTest()
    {
        acme = AddClient(QStringLiteral("Acme"));
        AnswerEditorsWithNewItems();
        // Stands in for the timekeeper editor: hands back a copy of the listing it was given, with
        // the code and the temporary flag filled in. Both are read when the editor is called, so a
        // test sets them before Act.
        dialogs->editUser = [this](const UserListing* listing, bool) {
            auto user = std::make_shared<UserListing>(*listing);
            user->ExternalReference = userCode;
            user->Temp = userTemp;
            return user;
        };
    }

    // The table and column names go into the text because SQL binds values only; the value itself
    // is bound, so any character may stand in it.
    [[nodiscard]] int count(const QString& table, const QString& column, const QString& value) const
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {value}).toInt();
    }

    ScriptedPrompter::Scope prompter;
    int acme = 0;
    QString userCode;
    bool userTemp = false;
};

// At least one name of each kind, so that the window keeps all four tabs. The empty client name is
// one the lists leave out.
MissingItems someOfEach()
{
    MissingItems items;
    items.clients = {QStringLiteral("zeta"), QString(), QStringLiteral("Beta")};
    items.projects = {{QStringLiteral("Acme"), QStringLiteral("Audit:extra")}};
    items.categories = {QStringLiteral("Research")};
    items.timekeepers = {QStringLiteral("Kim Lee")};
    return items;
}

} // namespace

TEST_F(MissingItemsTest, ListsEachKindSortedWithAPlaceholderForAKindWithNothingMissing)
{
    MissingItemsResolution resolution(*app);
    MissingItems items;
    // Sorted without regard to case: by character code "Beta" would come before "alpha". The empty
    // name gets no row.
    items.clients = {QStringLiteral("zeta"), QString(), QStringLiteral("Beta"), QStringLiteral("alpha")};
    items.categories = {QString()};
    resolution.Load(items);

    QStringList clients;
    for (const auto& row : resolution.Rows(Kind::kClients))
        clients << row.name;
    EXPECT_EQ(clients, (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("zeta")}));
    EXPECT_TRUE(resolution.HasTab(Kind::kCategories)) << "a list of empty names keeps its tab";
    EXPECT_TRUE(resolution.Rows(Kind::kCategories).isEmpty());
    // An empty list, unlike a list of empty names, loses its tab, yet keeps one placeholder row.
    // That row counts as resolved, so it offers no action.
    EXPECT_FALSE(resolution.HasTab(Kind::kProjects));
    ASSERT_EQ(resolution.Rows(Kind::kProjects).size(), 1);
    EXPECT_TRUE(resolution.Rows(Kind::kProjects).first().resolved);
    EXPECT_EQ(resolution.Rows(Kind::kProjects).first().name, QStringLiteral("No Project listings to update"));
    EXPECT_TRUE(resolution.Actions(Kind::kProjects, 0).isEmpty());
    EXPECT_EQ(resolution.Actions(Kind::kClients, 0),
              (QStringList{QStringLiteral("Create entry for alpha"), QStringLiteral("Choose existing entry for alpha")}));
    EXPECT_TRUE(resolution.NamesLeft());
}

TEST_F(MissingItemsTest, EachActionMakesItsListingThroughTheApplication)
{
    struct Case {
        QString what;
        Kind kind;
        QString name;
        // Index into the actions of the row: 0 creates a listing, 1 takes an existing one.
        int action;
        bool temp;
        QString table, column, stored; // the row that must now exist (empty: none stored)
    };
    // The listing the last case chooses. Taking the name "K. Lee" renames it, which the checks
    // after the loop tell by its id and by the old name being gone.
    const int existing = AddUser(QStringLiteral("Lee Kim"));
    // The project's row is named "Acme:Audit:extra", but what is stored under pr_Name is "Audit",
    // without the part after the second colon.
    const Case cases[] = {
        {QStringLiteral("new client"), Kind::kClients, QStringLiteral("Beta"), 0, false, QStringLiteral("ClientTable"), QStringLiteral("cl_Name"), QStringLiteral("Beta")},
        {QStringLiteral("new project"), Kind::kProjects, QStringLiteral("Acme:Audit:extra"), 0, false, QStringLiteral("ProjectTable"), QStringLiteral("pr_Name"), QStringLiteral("Audit")},
        {QStringLiteral("new category"), Kind::kCategories, QStringLiteral("Research"), 0, false, QStringLiteral("BillCatTable"), QStringLiteral("bc_Name"), QStringLiteral("Research")},
        {QStringLiteral("new timekeeper"), Kind::kTimekeepers, QStringLiteral("Kim Lee"), 0, false, QStringLiteral("UserTable"), QStringLiteral("us_Name"), QStringLiteral("Kim Lee")},
        {QStringLiteral("temporary timekeeper"), Kind::kTimekeepers, QStringLiteral("Jo Temp"), 0, true, {}, {}, {}},
        {QStringLiteral("existing timekeeper"), Kind::kTimekeepers, QStringLiteral("K. Lee"), 1, false, QStringLiteral("UserTable"), QStringLiteral("us_Name"), QStringLiteral("K. Lee")},
    };
    for (const Case& c : cases) {
        MissingItems items;
        // A project needs its client and its own name apart, so it is not filled from c.name. For
        // the other kinds the conditional picks the list itself, and the assignment goes into it.
        if (c.kind == Kind::kProjects)
            items.projects = {{QStringLiteral("Acme"), QStringLiteral("Audit:extra")}};
        else
            (c.kind == Kind::kClients      ? items.clients
             : c.kind == Kind::kCategories ? items.categories
                                           : items.timekeepers) = QStringList{c.name};
        userTemp = c.temp;
        // The answer is a position counted from 1; a name that is not offered gives -1 + 1 = 0.
        dialogs->chooseEmployeeName = [](const QStringList& names) {
            return static_cast<int>(names.indexOf(QStringLiteral("Lee Kim"))) + 1;
        };
        // A new resolution for each case, over the same application: listings from earlier cases
        // stay, so each case has a name of its own.
        MissingItemsResolution resolution(*app);
        resolution.Load(items);
        EXPECT_TRUE(resolution.Act(c.kind, 0, c.action)) << c.what.toStdString();
        EXPECT_TRUE(resolution.Rows(c.kind).at(0).resolved) << c.what.toStdString();
        EXPECT_FALSE(resolution.NamesLeft()) << c.what.toStdString();
        if (!c.table.isEmpty()) {
            EXPECT_EQ(count(c.table, c.column, c.stored), 1) << c.what.toStdString();
        }
        // A timekeeper is looked up by the name the import uses, so even the temporary one, which
        // has no row in UserTable, has to be in the dictionary.
        if (c.kind == Kind::kTimekeepers) {
            EXPECT_TRUE(app->UserDictFind(c.name)) << c.what.toStdString();
        }
    }
    EXPECT_EQ(count(QStringLiteral("UserTable"), QStringLiteral("us_Name"), QStringLiteral("Jo Temp")), 0)
        << "a timekeeper for this import alone is never stored";
    EXPECT_TRUE(prompter->Messages().join(u'|').contains(QStringLiteral("\"Jo Temp\" has been added for this data import")));
    EXPECT_EQ(app->UserDictFind(QStringLiteral("K. Lee"))->GetID(), existing) << "the chosen one took the name";
    EXPECT_EQ(count(QStringLiteral("UserTable"), QStringLiteral("us_Name"), QStringLiteral("Lee Kim")), 0);
}

TEST_F(MissingItemsTest, AProjectOfAMissingClientAndACancelledEditorLeaveTheRowOpen)
{
    MissingItems items;
    items.projects = {{QStringLiteral("Nobody"), QStringLiteral("Audit")}};
    items.clients = {QStringLiteral("Beta")};
    MissingItemsResolution resolution(*app);
    resolution.Load(items);

    // The client is looked for before the editor opens: without one there is nothing to put the
    // project under, so the user gets a message instead.
    EXPECT_FALSE(resolution.Act(Kind::kProjects, 0, 0));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("You do not have a client listing for Nobody")});
    EXPECT_FALSE(dialogs->calls.join(u'|').contains(QStringLiteral("EditProject")));

    dialogs->editClient = nullptr; // the editor cancelled
    EXPECT_FALSE(resolution.Act(Kind::kClients, 0, 0));
    EXPECT_FALSE(resolution.Rows(Kind::kClients).at(0).resolved);
    // Both rows are still unresolved here. NamesLeft goes by whether a row was tried, and the
    // refused project and the cancelled client each count as tried.
    EXPECT_FALSE(resolution.NamesLeft()) << "acted on, whatever came of it";
    EXPECT_EQ(resolution.Actions(Kind::kClients, 0).size(), 2) << "and it can be tried again";
}

TEST_F(MissingItemsTest, AProjectIsMadeUnderTheClientItsFileNamedWhateverColonsTheNamesHold)
{
    // Both pairs join to "A:B:C"; each project goes under its own client.
    const int ab = AddClient(QStringLiteral("A:B"));
    const int a = AddClient(QStringLiteral("A"));
    MissingItems items;
    // Splitting the joined name again could not tell these two apart, so the pair has to be kept
    // with the row. The rows carry the same name and stay in the order they were loaded.
    items.projects = {{QStringLiteral("A:B"), QStringLiteral("C")}, {QStringLiteral("A"), QStringLiteral("B:C")}};
    MissingItemsResolution resolution(*app);
    resolution.Load(items);
    ASSERT_EQ(resolution.Rows(Kind::kProjects).size(), 2);
    EXPECT_EQ(resolution.Rows(Kind::kProjects).at(0).name, QStringLiteral("A:B:C"));

    for (int row = 0; row < 2; ++row) {
        dialogs->calls.clear();
        EXPECT_TRUE(resolution.Act(Kind::kProjects, row, 0)) << row;
        EXPECT_EQ(dialogs->calls, QStringList{QStringLiteral("EditProject(%1)").arg(row == 0 ? ab : a)});
    }
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(MissingItemsTest, ACategoryAnExpenseLineUsesIsMadeAsAnExpense)
{
    MissingItems items;
    items.categories = {QStringLiteral("Research"), QStringLiteral("Parking")};
    // Differs in case from the category above, and has to match it all the same.
    items.expenseCategories = {QStringLiteral("PARKING")};
    int made = 0;
    // Hands back C1, then C2, each an Activity whatever it was asked for. The Expense in the last
    // check can therefore come only from the type the editor was opened with.
    dialogs->editCategory = [&](const CategoryListing*) {
        return std::make_shared<CategoryListing>(db, QStringLiteral("C%1").arg(++made), 80,
                                                 EntryType::Activity);
    };
    MissingItemsResolution resolution(*app);
    resolution.Load(items);
    // Sorting puts Parking in row 0 and Research in row 1, the reverse of the order loaded.
    ASSERT_EQ(resolution.Rows(Kind::kCategories).at(0).name, QStringLiteral("Parking"));
    EXPECT_TRUE(resolution.Act(Kind::kCategories, 0, 0));
    EXPECT_TRUE(resolution.Act(Kind::kCategories, 1, 0));
    EXPECT_EQ(dialogs->categoryTypes, (QList<EntryType>{EntryType::Expense, EntryType::Activity}));
}

TEST_F(MissingItemsTest, ANewTimekeeperTakesTheIdOfAnotherWithTheSameEmployeeCodeOnly)
{
    const int coded = AddUser(QStringLiteral("Kim Lee"), QStringLiteral("E7"));
    app->UserDictStore(QStringLiteral("Kim Lee"), files.FindUser(coded));
    const int blank = AddUser(QStringLiteral("Jo Blank"));
    app->UserDictStore(QStringLiteral("Jo Blank"), files.FindUser(blank));

    struct Case {
        QString name, code;
        bool shares;
    };
    // An equal code, E7, marks the same timekeeper under another spelling, so K Lee gets the id of
    // Kim Lee. An empty code is no match: otherwise J Blank would take the id of Jo Blank, and so
    // would others without a code.
    const Case cases[] = {{QStringLiteral("K Lee"), QStringLiteral("E7"), true}, {QStringLiteral("J Blank"), QStringLiteral(""), false}, {QStringLiteral("Al New"), QStringLiteral("E8"), false}};
    for (const Case& c : cases) {
        userCode = c.code;
        MissingItems items;
        items.timekeepers = {c.name};
        MissingItemsResolution resolution(*app);
        resolution.Load(items);
        ASSERT_TRUE(resolution.Act(Kind::kTimekeepers, 0, 0));
        const int id = app->UserDictFind(c.name)->GetID();
        EXPECT_EQ(id == coded, c.shares) << c.name.toStdString();
        EXPECT_NE(id, blank) << c.name.toStdString();
    }
}

// --- The window ----------------------------------------------------------------

namespace {

class MissingItemsWinTest : public MissingItemsTest {
protected:
    MissingItemsWinTest()
    {
        // Takes the place of the pop-up menu, which would wait for a user: notes what was offered
        // and answers at once with the index in chosen.
        win.SetPopUp([this](const QStringList& actions) {
            offered << actions;
            return chosen;
        });
    }

    QStringList tabs() const
    {
        QStringList captions;
        for (int i = 0; i < win.tp()->count(); ++i)
            captions << win.tp()->tabText(i);
        return captions;
    }
    // Clicks the row of the kind's list where the user would.
    void clickRow(int kind, int row, int column = 1)
    {
        QTreeWidget* list = win.lb(kind);
        // The list has to be on the tab in front, or the click would go to a widget that is not
        // shown.
        win.tp()->setCurrentWidget(list);
        const QRect rect = list->visualRect(list->model()->index(row, column));
        // visualRect counts from the viewport, and the viewport is the widget that takes an item
        // view's mouse events.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    [[nodiscard]] bool ticked(int kind, int row) const
    {
        return win.lb(kind)->topLevelItem(row)->checkState(0) == Qt::Checked;
    }

    UpdateMissingItemsWin win{*app};
    QList<QStringList> offered;
    // Index of the action to take; -1 stands for a menu closed without a choice.
    int chosen = 0;
};

} // namespace

TEST_F(MissingItemsWinTest, OnlyTimekeepersLeaveOneTabWhoseRowsOfferBothActions)
{
    MissingItems items;
    items.timekeepers = {QStringLiteral("Kim Lee")};
    win.Init(items);
    win.open();
    EXPECT_EQ(tabs(), QStringList{QStringLiteral("Employees")});

    chosen = -1; // the menu closed without a choice
    // A click on the tick's own column opens the choice as well, and must not set the tick by
    // itself.
    clickRow(Kind::kTimekeepers, 0, 0);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.at(0), (QStringList{QStringLiteral("Create entry for Kim Lee"), QStringLiteral("Choose existing entry for Kim Lee")}));
    EXPECT_FALSE(ticked(Kind::kTimekeepers, 0));

    chosen = 0;
    clickRow(Kind::kTimekeepers, 0);
    EXPECT_TRUE(ticked(Kind::kTimekeepers, 0));
    EXPECT_EQ(count(QStringLiteral("UserTable"), QStringLiteral("us_Name"), QStringLiteral("Kim Lee")), 1);

    clickRow(Kind::kTimekeepers, 0);
    EXPECT_EQ(offered.size(), 2) << "a ticked row offers nothing";

    // Right on the last tab and left on the first stay on the only one.
    QTest::keyClick(&win, Qt::Key_Right);
    QTest::keyClick(&win, Qt::Key_Left);
    EXPECT_EQ(win.tp()->currentIndex(), 0);
}

TEST_F(MissingItemsWinTest, ARowsKindFollowsItsListAfterTabsAreRemoved)
{
    MissingItems items;
    items.projects = {{QStringLiteral("Acme"), QStringLiteral("Audit")}};
    items.categories = {QStringLiteral("Research")};
    win.Init(items);
    win.open();
    // Kinds with nothing missing lose their tabs, so the projects are at index 0 here, where the
    // timekeepers are when they alone are missing. The tab index therefore cannot tell the kind;
    // it has to come from the list that was clicked.
    EXPECT_EQ(tabs(), (QStringList{QStringLiteral("Projects"), QStringLiteral("Billing categories")}));
    EXPECT_TRUE(win.lb(Kind::kClients)->topLevelItem(0)->font(1).italic()) << "the placeholder list";
    EXPECT_FALSE(win.lb(Kind::kProjects)->topLevelItem(0)->font(1).italic());

    clickRow(Kind::kProjects, 0);
    clickRow(Kind::kCategories, 0);
    // Projects and categories can only be created; clients and timekeepers also offer to choose an
    // existing listing.
    EXPECT_EQ(offered, (QList<QStringList>{{QStringLiteral("Create entry for Acme:Audit")}, {QStringLiteral("Create entry for Research")}}));
    EXPECT_TRUE(ticked(Kind::kProjects, 0));
    EXPECT_TRUE(ticked(Kind::kCategories, 0));
    EXPECT_EQ(count(QStringLiteral("ProjectTable"), QStringLiteral("pr_Name"), QStringLiteral("Audit")), 1);
    EXPECT_EQ(count(QStringLiteral("BillCatTable"), QStringLiteral("bc_Name"), QStringLiteral("Research")), 1);

    // The last click left the categories' tab, index 1, in front.
    QTest::keyClick(&win, Qt::Key_Right);
    EXPECT_EQ(win.tp()->currentIndex(), 0) << "right on the last tab goes to the first";
    QTest::keyClick(&win, Qt::Key_Left);
    EXPECT_EQ(win.tp()->currentIndex(), 1) << "left on the first goes to the last";
}

TEST_F(MissingItemsWinTest, DoneAsksWhileNamesAreLeftAndCancelStopsTheImport)
{
    struct Case {
        const char* what;
        bool actFirst;
        std::vector<bool> answers;
        bool cancel;
        bool closes, result;
        int questions;
    };
    // Done asks only while a name has not been acted on. "No" keeps the window open, "yes" closes
    // it with the name still lacking. Cancel closes without a question and gives a false result,
    // though nothing is left to do.
    const Case cases[] = {
        {"names left, answered no", false, {false}, false, false, false, 1},
        {"names left, answered yes", false, {true}, false, true, true, 1},
        {"nothing left", true, {}, false, true, true, 0},
        {"Cancel", true, {}, true, true, false, 0},
    };
    for (const Case& c : cases) {
        // A scope of its own for each case, so the log and the prepared answers hold nothing from
        // the case before.
        ScriptedPrompter::Scope answers;
        for (bool answer : c.answers)
            answers->AnswerBool(answer);
        UpdateMissingItemsWin window(*app);
        window.SetPopUp([](const QStringList&) { return 0; });
        MissingItems items;
        items.clients = {QStringLiteral("Beta")};
        window.Init(items);
        window.open();
        if (c.actFirst)
            window.CellClick(Kind::kClients, 0);
        // In an ordinary QDialog Return presses the default button, which here could finish the
        // window before the names are dealt with.
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << c.what << ": Return does not finish";
        (c.cancel ? window.btns()->CancelBtn() : window.btns()->OKBtn())->click();
        EXPECT_EQ(!window.isVisible(), c.closes) << c.what;
        EXPECT_EQ(window.Result(), c.result) << c.what;
        QStringList questions;
        // Alerts ask nothing, so they are left out of the count.
        for (const auto& asked : answers->Log()) {
            if (asked.kind != QStringLiteral("Alert"))
                questions << asked.message;
        }
        EXPECT_EQ(questions.size(), c.questions) << c.what;
        if (c.questions > 0) {
            EXPECT_EQ(questions.front(), MissingItemsResolution::DoneQuestion()) << c.what;
        }
    }
}

TEST_F(MissingItemsWinTest, WorksFromTheKeyboard)
{
    MissingItems items;
    items.clients = {QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Zeta")};
    items.categories = {QStringLiteral("Research")};
    win.Init(items);
    win.open();
    QApplication::setActiveWindow(&win);
    QTreeWidget* clients = win.lb(Kind::kClients);
    EXPECT_EQ(QApplication::focusWidget(), clients) << "the list has the focus";
    ASSERT_TRUE(clients->currentItem());
    EXPECT_EQ(clients->currentItem()->text(1), QStringLiteral("Beta"));

    // Return, Enter and Space each open the current row's choice; the
    // next open row is then current.
    chosen = -1;
    // With chosen at -1 the row stays open, so both keys offer the choice for Beta and the current
    // row does not move.
    QTest::keyClick(clients, Qt::Key_Return);
    QTest::keyClick(clients, Qt::Key_Enter, Qt::KeypadModifier);
    const QStringList beta{QStringLiteral("Create entry for Beta"), QStringLiteral("Choose existing entry for Beta")};
    EXPECT_EQ(offered, (QList<QStringList>{beta, beta}));
    EXPECT_TRUE(win.isVisible()) << "Return does not finish";
    chosen = 0;
    QTest::keyClick(clients, Qt::Key_Space);
    EXPECT_TRUE(ticked(Kind::kClients, 0));
    EXPECT_EQ(clients->currentItem()->text(1), QStringLiteral("Gamma"));
    // From Gamma, Down goes to Zeta, row 2, so Gamma in row 1 is passed over and stays open.
    QTest::keyClick(clients, Qt::Key_Down);
    QTest::keyClick(clients, Qt::Key_Space);
    EXPECT_TRUE(ticked(Kind::kClients, 2)) << "the row the arrow keys chose";
    EXPECT_FALSE(ticked(Kind::kClients, 1));

    // Tab follows the form: the list, Cancel, Done, the help button, then
    // round to the tabs.
    QApplication::setActiveWindow(&win);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
    ASSERT_EQ(QApplication::focusWidget(), clients);
    QList<QWidget*> order;
    for (int i = 0; i < 5; ++i) {
        // Each key goes to the widget that has the focus at that moment; sent to the list every
        // time, it would not follow the chain. Five steps make the full round and end on the list
        // again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    EXPECT_EQ(order.at(0), win.btns()->CancelBtn());
    EXPECT_EQ(order.at(1), win.btns()->OKBtn());
    EXPECT_EQ(order.at(2), win.HelpButton1());
    EXPECT_EQ(order.at(3), win.tp()->tabBar());
    EXPECT_EQ(order.at(4), clients);
}

TEST_F(MissingItemsWinTest, LaysOutWithALargeFont)
{
    win.Init(someOfEach());
    win.open();
    EXPECT_EQ(UiTest::Pictures(win, QStringLiteral("UpdateMissingItemsWin")), QStringList());
}

// The tabs name projects with the word of the mode.
TEST_F(MissingItemsWinTest, TheProjectsTabSaysTheProjectWordOfTheMode)
{
    for (const bool legal : {false, true}) {
        Prefs::BoolPrefs(Prefs::kLegalTerms) = legal;
        EXPECT_EQ(MissingItemsResolution::TabCaption(Kind::kProjects), legal ? QStringLiteral("Matters")
                                                                              : QStringLiteral("Projects"));
    }
    // Set back for the tests that expect "Projects", since the setting outlives this one. The
    // checks above are EXPECTs, so a failure does not skip this line.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = false;
}

TEST_F(MissingItemsWinTest, CancelLeavesNoListingBehindThatTheWindowMade)
{
    // Acme's project, a client, a category and a timekeeper made here;
    // Cancel takes every one of them back, and Acme stays.
    MissingItems items;
    // The name is stored with "-" for the colon, the sign that stands between client and project
    // in a joined name; the ampersand is kept.
    items.clients = {QStringLiteral("New Client & Sons: Ltd")};
    items.projects = {{QStringLiteral("Acme"), QStringLiteral("Audit")}};
    items.categories = {QStringLiteral("Research")};
    items.timekeepers = {QStringLiteral("Kim Lee")};
    win.Init(items);
    win.open();
    chosen = 0;
    for (const int kind : {Kind::kClients, Kind::kProjects, Kind::kCategories, Kind::kTimekeepers}) {
        clickRow(kind, 0);
        EXPECT_TRUE(ticked(kind, 0)) << kind;
    }
    const QString path = db->FilePath();
    // Reads the data file by its path, so the numbers are those of the rows stored. Of the
    // categories only those with an id above 0 count.
    const auto rows = [&] {
        return FixtureDatabase::Value(path, QStringLiteral("SELECT (SELECT COUNT(*) FROM ClientTable) || '|' || "
                                                           "(SELECT COUNT(*) FROM ProjectTable) || '|' || "
                                                           "(SELECT COUNT(*) FROM BillCatTable WHERE bc_ID > 0) || '|' || "
                                                           "(SELECT COUNT(*) FROM UserTable)"))
            .toString();
    };
    // Acme and the new client, then one project, one category and one timekeeper: the listings are
    // already stored while the window is open, which is why Cancel has something to take back.
    EXPECT_EQ(rows(), QStringLiteral("2|1|1|1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_ID <> ?"), {acme}).toString(),
              QStringLiteral("New Client & Sons- Ltd"));

    win.btns()->CancelBtn()->click();

    EXPECT_FALSE(win.isVisible());
    EXPECT_EQ(rows(), QStringLiteral("1|0|0|0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT cl_Name FROM ClientTable")).toString(), QStringLiteral("Acme"));
    // The dictionary has to forget the name too, or it would still lead to a timekeeper that is no
    // longer stored.
    EXPECT_FALSE(app->UserDictFind(QStringLiteral("Kim Lee")));
}
