// The list manager window driven headless over a real data file: its panes,
// sorting, marks and the rate row.
#include "ListsTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/SystemChecks.h"
#include "data/EntryType.h"
#include "lists/ListManager.h"
#include "lists/ListManagerModel.h"
#include "support/ShownTexts.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OpenWindows.h"
#include "ui/UiTestSupport.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using namespace ListManagerLists;

// The shown texts of a column, in the order on show.
QStringList column(const QTableView* view, int col)
{
    // Reads through the view's own model, not the list's source model, so the texts come in the
    // sorted order and rows hidden by a filter or a mark are left out.
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, col).data().toString();
    return texts;
}

// Fills the data file with a small set of every kind of listing before each test. A test sets
// preferences and adds its own rows first, then calls Open(), so that the window starts with them.
// Column 0 of each list is the check box, so texts begin at column 1.
class ListManagerWindowTest : public ListsTestFile {
protected:
    ListManagerWindowTest()
    {
        // Rates are compared as shown texts such as "100" and typed as keys, so the number format
        // must not depend on the machine's settings. The destructor puts the system's locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The lower-case "beta" sorts between the other two only if letter case is ignored. Its
        // rate of 0 is what makes its row count as incomplete in the rate test.
        acme = Client(QStringLiteral("Acme"), 100);
        beta = Client(QStringLiteral("beta"), 0);
        gamma = Client(QStringLiteral("Gamma"), 300);
        // These job numbers order differently by kind of comparison: 2, 9, 10 by value, but "10",
        // "2", "9" as texts.
        AddProject(1, acme, QStringLiteral("10"), QStringLiteral("Audit"));
        AddProject(2, acme, QStringLiteral("9"), QStringLiteral("Tax"));
        AddProject(3, gamma, QStringLiteral("2"), QStringLiteral("Merger"));
        AddCategory(QStringLiteral("Research"), EntryType::Activity, 80);
        AddCategory(QStringLiteral("Copies"), EntryType::Expense, 1);
        Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Rush', 10)"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_Name, us_LastName, us_ExtrnRef) VALUES ('Zoe', 'Adams', '')"));
    }
    ~ListManagerWindowTest() override
    {
        // The QPointer is null if a test has already deleted the window, and deleting null does
        // nothing. The testers are members, so they go after this body has run.
        delete window.data();
        QLocale::setDefault(QLocale::system());
    }

    // Returns the new row's id, which tests use as the client's identity. The id must be read
    // straight after the insert, since another insert on the connection would replace it.
    int Client(const QString& name, double rate) const
    {
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_BillRate) VALUES (?, ?)"), {name, rate});
        return static_cast<int>(db->LastInsertRowID());
    }
    void Open()
    {
        window = ListManager::Shared();
        window->init();
        // Every reload, sort and hiding the tests drive is checked against
        // the rules of Qt's item models, on each list and on what its view
        // shows.
        for (int list = 0; list < ListManagerLists::kCount; ++list) {
            // Two testers per list: one on the source model, one on the model the view shows. The
            // cast gives both entries the same type, which the braced list needs. Fatal reporting
            // ends the whole test program at the first broken rule instead of failing one test.
            for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(window->Model(list)),
                                              window->lb(list)->model()})
                testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        }
        window->show();
    }
    // Gives a row of the source model, the numbering that Rows() is indexed with. It is not the
    // row in the view, which changes with sorting and hiding.
    int RowOf(int list, qint64 id) const { return window->Model(list)->RowOfID(id); }
    // Replaces the field's text by key events, as a user would. Backspace on the selection empties
    // the field first, so an empty text leaves it empty and still counts as typing.
    void Type(int list, const QString& text)
    {
        NumsOnlyEditField* field = window->RateField(list);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Asks the database rather than the window, so a rate that is only typed and not yet stored
    // does not show up here.
    double RateOf(int client) const
    {
        return Value(QStringLiteral("SELECT cl_BillRate FROM ClientTable WHERE cl_ID = ?"), {client}).toDouble();
    }

    // Turns null by itself when the window is destroyed, so a test may delete the window and call
    // Open() again.
    QPointer<ListManager> window;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    int acme = 0, beta = 0, gamma = 0;
};

TEST_F(ListManagerWindowTest, PanesShowTheirListsAndLayOutAtEverySize)
{
    Open();
    EXPECT_TRUE(Globals::HasListManager());
    // The expected texts of column 1, indexed by list. For projects that column is the client's
    // name, so Acme appears twice for its two projects.
    const QStringList firsts[kCount] = {{QStringLiteral("Acme"), QStringLiteral("beta"), QStringLiteral("Gamma")}, {QStringLiteral("Acme"), QStringLiteral("Acme"), QStringLiteral("Gamma")}, {QStringLiteral("Copies"), QStringLiteral("Research")},
                                        {QStringLiteral("Rush")}, {QStringLiteral("Zoe")}};
    for (int list = 0; list < kCount; ++list) {
        // The pane has to be the current one first: TypeFromPane() and the layout check look at
        // what the window shows now.
        window->tp()->setCurrentIndex(list);
        EXPECT_EQ(column(window->lb(list), 1), firsts[list]) << list;
        EXPECT_EQ(window->TypeFromPane(), TypeOf(list));
        EXPECT_TRUE(window->EditBtn()->isEnabled()) << list;
        EXPECT_TRUE(UiTest::LayoutProblems(*window).isEmpty()) << UiTest::LayoutProblems(*window).join(u'\n').toStdString();
        const QStringList problems = UiTest::Pictures(*window, QStringLiteral("ListManager-pane%1").arg(list));
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
    // The timekeeper without a code is red; the rows are striped from row 0.
    Prefs::BoolPrefs(Prefs::kListManagerShading) = true;
    // Shading was switched on after the lists were loaded, and the colours are asked for without a
    // reload in between.
    const QModelIndex zoe = window->lb(kTimekeepers)->model()->index(0, 1);
    EXPECT_EQ(zoe.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0xEE, 0x00, 0x00));
    EXPECT_EQ(zoe.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xDD, 0xDD, 0xEE));

    // The arrow keys wrap around the tabs.
    window->tp()->setCurrentIndex(kTimekeepers);
    // The keys go to the table, not to the tab bar, so the wrap must work while a list has the
    // focus. Right leads from the last tab to the first, and Left leads back.
    QTest::keyClick(window->lb(kTimekeepers), Qt::Key_Right);
    EXPECT_EQ(window->tp()->currentIndex(), kClients);
    QTest::keyClick(window->lb(kClients), Qt::Key_Left);
    EXPECT_EQ(window->tp()->currentIndex(), kTimekeepers);

    window->close();
    EXPECT_FALSE(Globals::HasListManager());
    // The kept top is never less than 40: a window at 12 is kept as 40, one at 200 as 200.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kListManagerTop), std::max(40, window->y()));
}

TEST_F(ListManagerWindowTest, SortIsKeptAcrossLoadsAndTheSelectionStays)
{
    Prefs::BytePrefs(Prefs::kJobNumbering) = 1;
    Open();
    QTableView* projects = window->lb(kProjects);
    projects->sortByColumn(3, Qt::AscendingOrder);
    EXPECT_EQ(column(projects, 3), (QStringList{QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("10")}));
    // The kept number joins column and direction. Column 3 ascending gives 8, which is 1 << 3;
    // column 2 descending below gives 4 + 32, which is 1 << 2 with 32 added for the direction.
    EXPECT_EQ(ListManagerSort::KeptPref(kProjects), 8);
    // Job numbers typed by the user sort as texts.
    Prefs::BytePrefs(Prefs::kJobNumbering) = 0;
    // Sorts again by the kept column under the numbering just set. As texts "10" comes first,
    // because "1" is less than "2".
    window->SortList(kProjects);
    EXPECT_EQ(column(projects, 3), (QStringList{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("9")}));

    window->lb(kCategories)->sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(ListManagerSort::KeptPref(kCategories), 4 + 32);
    const qint64 copies = window->Model(kCategories)->Rows()[0].id;
    // Reloads the list and selects the listing by id, so the selection does not depend on the row
    // it lands on.
    window->ShowCategoryList(copies);
    EXPECT_EQ(column(window->lb(kCategories), 2), (QStringList{QStringLiteral("Expense"), QStringLiteral("Activity")}));
    EXPECT_EQ(window->SelectedID(kCategories), copies);
}

TEST_F(ListManagerWindowTest, MarksAreStoredAndHiddenAfterTheClickOrPutBack)
{
    // Set before Open() so that the box comes up checked and marked clients are hidden from the
    // start.
    Prefs::BoolPrefs(Prefs::kHideClients) = true;
    Open();
    EXPECT_TRUE(window->HideMarkedChk()->isChecked());
    QAbstractItemModel* shown = window->lb(kClients)->model();
    EXPECT_TRUE(shown->setData(shown->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(Count(QStringLiteral("SELECT cl_Exclude FROM ClientTable WHERE cl_ID = ?"), {acme}), 1);
    EXPECT_EQ(column(window->lb(kClients), 1).size(), 3); // not inside the click
    // Hiding is a queued call to the window, since taking the row away inside setData() would
    // remove it while its click is still being handled. This delivers that call without running an
    // event loop. Before it the view still has three rows, afterwards two, though the mark is
    // already stored.
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
    EXPECT_EQ(column(window->lb(kClients), 1), (QStringList{QStringLiteral("beta"), QStringLiteral("Gamma")}));
    EXPECT_EQ(window->ClientPop()->count(), 3); // "All" and the two shown

    // A store the database refuses is told and the check goes back.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ClientTable BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // Row 0 is now beta, as Acme has been hidden. The trigger aborts the update, so setData() must
    // return false and leave the row unchecked.
    EXPECT_FALSE(shown->setData(shown->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(shown->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert"));

    // The box keeps each tab's own choice.
    window->tp()->setCurrentIndex(kCategories);
    EXPECT_FALSE(window->HideMarkedChk()->isChecked());
    window->HideMarkedChk()->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kHideCategories));
}

TEST_F(ListManagerWindowTest, ClientPopupFiltersByIdAndNewProjectTakesThatClient)
{
    // A client named "All" is a client like any other.
    const int all = Client(QStringLiteral("All"), 0);
    AddProject(4, all, QStringLiteral("4"), QStringLiteral("Its work"));
    Open();
    QComboBox* pop = window->ClientPop();
    EXPECT_EQ(pop->count(), 5);
    // Looked up by id because two entries read "All": the one for every client and the client of
    // that name. With the three other clients that makes the count of 5.
    pop->setCurrentIndex(pop->findData(qint64(all)));
    EXPECT_EQ(column(window->lb(kProjects), 2), QStringList{QStringLiteral("Its work")});
    AnswerEditorsWithNewItems();
    window->tp()->setCurrentIndex(kProjects);
    window->NewBtn()->click();
    EXPECT_EQ(dialogs->calls.last(), QStringLiteral("EditProject(%1)").arg(all));
    // One project was added at the start of the test, the other comes from the New button with the
    // filtered client filled in.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable WHERE pr_Client = ?"), {all}), 2);
    // A reload keeps the client chosen.
    window->ShowClientList(-1);
    window->RefreshList(kProjects);
    EXPECT_EQ(window->ClientFilterID(), all);
    EXPECT_EQ(column(window->lb(kProjects), 2).size(), 2);
}

TEST_F(ListManagerWindowTest, PendingRateBelongsToItsListing)
{
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    Open();
    window->SelectRow(kClients, RowOf(kClients, acme));
    EXPECT_EQ(window->RateField(kClients)->Text(), QStringLiteral("100"));
    window->RateButton(kClients)->click();
    EXPECT_EQ(window->RateButton(kClients)->text(), QStringLiteral("Save"));
    Type(kClients, QStringLiteral("150"));
    EXPECT_TRUE(window->isWindowModified());

    // Another row: "Yes" stores the rate on the client it was typed for.
    prompter->AnswerBool(true);
    // The question comes up inside SelectRow(), so its answer has to be queued beforehand. The
    // rate must go to acme, the client it was typed for, although beta is the one being selected.
    window->SelectRow(kClients, RowOf(kClients, beta));
    EXPECT_EQ(RateOf(acme), 150);
    EXPECT_EQ(window->RateField(kClients)->Text(), QStringLiteral("0"));
    EXPECT_FALSE(window->isWindowModified());

    // An empty rate is refused; it stays with its client across a reload.
    Type(kClients, QString());
    prompter->AnswerBool(true);
    // Sorting and reloading both happen with an unstored empty rate. The answer "Yes" cannot store
    // it, so the selection and the pending rate must both still point to beta, and the database
    // keeps 0.
    window->SortList(kClients);
    window->RefreshList(kClients);
    EXPECT_EQ(prompter->Messages().last(), QStringLiteral("Enter a billing rate amount."));
    EXPECT_EQ(window->SelectedID(kClients), beta);
    EXPECT_EQ(window->Pending().id, beta);
    EXPECT_EQ(RateOf(beta), 0);

    // Save stores it and clears the red mark.
    EXPECT_TRUE(window->Model(kClients)->Rows()[size_t(RowOf(kClients, beta))].incomplete);
    Type(kClients, QStringLiteral("60"));
    window->RateButton(kClients)->click();
    EXPECT_EQ(RateOf(beta), 60);
    EXPECT_FALSE(window->Model(kClients)->Rows()[size_t(RowOf(kClients, beta))].incomplete);
    EXPECT_EQ(window->RateButton(kClients)->text(), QStringLiteral("Edit"));

    // Closing with a typed rate asks: Cancel keeps the window, Discard closes it.
    window->RateButton(kClients)->click();
    Type(kClients, QStringLiteral("5"));
    // Cancel must also leave the typed 5 pending, as the second close() has to ask again. Discard
    // then drops it, and the stored rate stays 60.
    prompter->AnswerSave(Prompter::kCancel);
    window->close();
    EXPECT_TRUE(window->isVisible());
    prompter->AnswerSave(Prompter::kDiscard);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(RateOf(beta), 60);
}

TEST_F(ListManagerWindowTest, SavingAnUntypedRateKeepsItsCents)
{
    // Cents hidden: the field shows the rate rounded, and Save with nothing
    // typed keeps the rate as it is.
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    Prefs::BoolPrefs(Prefs::kShowCents) = false;
    Exec(QStringLiteral("UPDATE ClientTable SET cl_BillRate = 150.75 WHERE cl_ID = ?"), {acme});
    Open();
    window->SelectRow(kClients, RowOf(kClients, acme));
    EXPECT_EQ(window->RateField(kClients)->Text(), QStringLiteral("151"));
    window->RateButton(kClients)->click();
    // The first click turns Edit into Save, this one saves. Had the rate been taken from the
    // field, 150.75 would have become the 151 shown there.
    window->RateButton(kClients)->click();
    EXPECT_EQ(window->RateButton(kClients)->text(), QStringLiteral("Edit"));
    EXPECT_EQ(RateOf(acme), 150.75);
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(u'\n').toStdString();
}

TEST_F(ListManagerWindowTest, EditReloadsWithTheListingSelected)
{
    Open();
    window->tp()->setCurrentIndex(kCategories);
    const qint64 research = window->Model(kCategories)->Rows()[1].id;
    window->SelectRow(kCategories, 1);
    // Stands in for the editor dialog: it renames a copy and returns that, leaving the listing it
    // was given unchanged.
    dialogs->editCategory = [](const CategoryListing* listing) {
        auto edited = std::make_shared<CategoryListing>(*listing);
        edited->Name(QStringLiteral("Archives"));
        return edited;
    };
    window->EditBtn()->click();
    EXPECT_EQ(dialogs->calls.last(), QStringLiteral("EditCategory"));
    EXPECT_EQ(column(window->lb(kCategories), 1), (QStringList{QStringLiteral("Archives"), QStringLiteral("Copies")}));
    // "Archives" sorts before "Copies", so the edited row moves from 1 to 0 and the selection has
    // to follow the id.
    EXPECT_EQ(window->SelectedID(kCategories), research);
}

} // namespace

// The tabs and the headings name the lists with the words of the mode in
// use: when the window opens in it and when the mode switches while it is
// open (as the preferences window's switch does it).
TEST_F(ListManagerWindowTest, TabsAndHeadingsSayTheWordsOfTheMode)
{
    const struct {
        const char* name;
        bool legalAtOpen;
        bool legalAfter;
        const char* shown;
        const char* other;
    } cases[] = {
        {"opened legal", true, true, "Matter", "Project"},
        {"switched to legal", false, true, "Matter", "Project"},
        {"switched back", true, false, "Project", "Matter"},
    };
    // The mode and the word for a project are stored together; the word is the text expected on
    // the tab.
    const auto useMode = [](bool legal) {
        Prefs::Store(Prefs::kLegalTerms, legal);
        Prefs::Store(Prefs::kProjectTerm, legal ? QStringLiteral("Matter") : QStringLiteral("Project"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useMode(c.legalAtOpen);
        Open();
        useMode(c.legalAfter);
        const QStringList texts = ShownTexts(*window);
        EXPECT_EQ(Naming(texts, QString::fromLatin1(c.other)), QStringList()) << texts.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(window->findChild<QTabWidget*>()->tabText(ListManagerLists::kProjects), QString::fromLatin1(c.shown));
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.shown))) << "a heading names it";
        // The testers go before the window whose models they watch. Deleting the window lets the
        // next case open a fresh one in its own starting mode.
        testers.clear();
        delete window.data();
    }
    // Leaves the preferences at the ordinary words, whichever case ran last.
    useMode(false);
}

// Typing a name's start finds it by the composed form, as the list sorts:
// "mül" reaches a Müller stored with a combining accent.
TEST_F(ListManagerWindowTest, TypingFindsANameStoredDecomposed)
{
    const int muller = Client(QStringLiteral("Mu\u0308ller GmbH"), 0);
    // A near miss: "mu" fits this name, but "mül" must pass it by.
    Client(QStringLiteral("Mueller AG"), 0);
    const int nagel = Client(QStringLiteral("Nagel"), 0);
    Open();
    QTableView* clients = window->lb(kClients);
    clients->sortByColumn(1, Qt::AscendingOrder);
    clients->setFocus();
    const struct {
        const char* typed;
        int id;
    } cases[] = {{"m\u00FCl", muller}, {"MU\u0308", muller}, {"n", nagel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Typed after a pause: a new search.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        for (const QChar letter : QString::fromUtf8(c.typed)) {
            // The letter travels only as the event's text, with no key code. A combining mark is a
            // press of its own, so after "M" and "U" the search still fits Mueller AG, and the
            // mark that follows must bring it to Müller.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(clients, &press);
        }
        EXPECT_EQ(window->SelectedID(kClients), c.id) << column(clients, 1).join(u'|').toStdString();
    }
}
