// What the single and multiple choosers offer per kind, read from a real
// data file, and the two dialogs driven without blocking.
#include "ListsTestFile.h"
#include "support/FirmNames.h"

#include "app/App.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CurrencyFormat.h"
#include "data/EntryType.h"
#include "lists/AddrBookWin.h"
#include "lists/ListChoices.h"
#include "lists/ListChooserDlg.h"
#include "lists/ProjectChooserWin.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QSet>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

// Its constructor fills a data file in which nearly each row stands for one rule of the choosers:
// hidden, nameless, archived, or of equal id. The tests compare ListChoices directly and then
// through the two dialogs, so a change to these rows changes the expected lists and row numbers
// throughout.
class ListChooserTest : public ListsTestFile {
protected:
    ListChooserTest()
    {
        acme = AddClient(QStringLiteral("Acme"));
        // The small first letter tells sorting without regard to case from plain sorting, which
        // would put "beta" after "Zed".
        beta = AddClient(QStringLiteral("beta"));
        hiddenClient = AddClient(QStringLiteral("Zed"));
        // Hidden by its flag, yet the choosers must still offer this client and its project.
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Exclude = 1 WHERE cl_ID = ?"), {hiddenClient});
        // A name of blanks alone is left out of the choices.
        AddClient(QStringLiteral("  "));
        AddProject(1, acme, QStringLiteral("J1"), QStringLiteral("Audit"));
        AddProject(3, beta, QStringLiteral("J3"), QStringLiteral("plan"));
        AddProject(5, hiddenClient, QStringLiteral("J5"), QStringLiteral("Hidden work"));
        // A project without a name is left out as well; no expected list holds a bare "Acme:".
        AddProject(6, acme, QStringLiteral("J6"), QString());
        // The same id in the archive as an active project.
        AddProject(1, acme, QStringLiteral("J9"), QStringLiteral("Old"), true);
        // Marked as archived but stored in the table of active projects. It appears in neither
        // list, so the tests notice if either one starts to offer it.
        Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive) "
                            "VALUES (2, ?, 'J2', 'Tax', 1)"),
             {acme});
        AddCategory(QStringLiteral("research"), EntryType::Activity);
        AddCategory(QStringLiteral("Mileage"), EntryType::Expense);
        retainer = AddCategory(QStringLiteral("Retainer fee"), EntryType::Retainer);
        // The id 0 is cleared first, so that "Hourly" can be moved to it without meeting a row
        // already there. That id is the one the choosers treat as the standard rate.
        Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID = 0"));
        const int hourly = AddCategory(QStringLiteral("Hourly"), EntryType::Activity, 90);
        Exec(QStringLiteral("UPDATE BillCatTable SET bc_ID = 0 WHERE bc_ID = ?"), {hourly});
        pat = AddUser(QStringLiteral("Pat Jones"), QStringLiteral("E1"));
        AddUser(QStringLiteral("al Smith"), QStringLiteral("E2"));
    }

    // Reduces choices to their texts in the order given, so comparing the result checks the
    // sorting too.
    static QStringList texts(const QList<ListChoice>& choices)
    {
        QStringList out;
        for (const ListChoice& choice : choices)
            out << choice.text;
        return out;
    }

    int acme = 0;
    int beta = 0;
    int hiddenClient = 0;
    int retainer = 0;
    int pat = 0;
};

TEST_F(ListChooserTest, ChoicesPerKindOfferHiddenItemsAndLeaveOutWhatCannotBeLoaded)
{
    // The filter's meaning depends on the kind. For projects it is a client's name, matched
    // without regard to case, where an empty text or "All" lets the projects of each client
    // through. For categories it picks out a type.
    struct Case {
        ListKind kind;
        const char* filter;
        int standardRate;
        QStringList rows;
    } cases[] = {
        {ListKind::Clients, "", 0, {QStringLiteral("Acme"), QStringLiteral("beta"), QStringLiteral("Zed")}},
        {ListKind::Projects, "", 0, {QStringLiteral("Acme:Audit"), QStringLiteral("beta:plan"), QStringLiteral("Zed:Hidden work")}},
        {ListKind::Projects, "All", 0, {QStringLiteral("Acme:Audit"), QStringLiteral("beta:plan"), QStringLiteral("Zed:Hidden work")}},
        {ListKind::Projects, "ACME", 0, {QStringLiteral("Acme:Audit")}},
        {ListKind::Projects, "Nobody", 0, {}},
        {ListKind::ArchivedProjects, "", 0, {QStringLiteral("Acme:Old")}},
        {ListKind::Categories, "", 0, {QStringLiteral("Mileage"), QStringLiteral("research"), QStringLiteral("Retainer fee")}},
        {ListKind::Categories, "", 1, {QStringLiteral("Hourly"), QStringLiteral("Mileage"), QStringLiteral("research"), QStringLiteral("Retainer fee")}},
        {ListKind::Categories, "-4", 1, {QStringLiteral("Retainer fee")}},
        {ListKind::Timekeepers, "", 0, {QStringLiteral("al Smith"), QStringLiteral("Pat Jones")}},
    };
    for (const Case& c : cases) {
        // Set before the choices are asked for, because it decides whether the category with id 0
        // is offered: "Hourly" is missing at 0 and listed at 1.
        Prefs::BytePrefs(Prefs::kStandardRateMode) = c.standardRate;
        const auto choices = ListChoices::Choices(c.kind, QString::fromLatin1(c.filter));
        // The list is dereferenced next. An unknown client gives an empty list, which is still an
        // answer and differs from no answer.
        ASSERT_TRUE(choices.has_value()) << ListKinds::Name(c.kind).toStdString();
        EXPECT_EQ(texts(*choices), c.rows) << ListKinds::Name(c.kind).toStdString() << " " << c.filter << " " << c.standardRate;
    }
    // A kind with no choices to offer, and below it a closed data file, give no list at all
    // instead of an empty one.
    EXPECT_FALSE(ListChoices::Choices(ListKind::Markups, {}).has_value());
    // Closing the data file has to come last, since the cases above read from it.
    DBOps::SetDataDB(nullptr);
    EXPECT_FALSE(ListChoices::Choices(ListKind::Clients, {}).has_value());
}

TEST_F(ListChooserTest, SingleChooserSelectsTheNamedRowAndLoadsItFromItsOwnTable)
{
    // In this mode the category with id 0 is offered, so the chooser can be asked to select it.
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    // The name is given in capitals and must still find "Hourly".
    ListChooserDlg chooser(ListKind::Categories, QStringLiteral("HOURLY"), {});
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select category"));
    // open() shows the dialog and returns at once, where exec() would wait for a user.
    chooser.open();
    EXPECT_EQ(UiTest::Pictures(chooser, QStringLiteral("ListChooserDlg-category")), QStringList());
    ASSERT_TRUE(chooser.SelectedChoice().has_value());
    EXPECT_EQ(chooser.SelectedChoice()->id, CategoryListing::kStandardRateID);
    // An id of 0 is a real item here and has to load like another.
    ASSERT_NE(chooser.Chosen(), nullptr);

    // The archive kind loads the archived project, not the active one of
    // the same id.
    ListChooserDlg archived(ListKind::ArchivedProjects, {}, {});
    ASSERT_TRUE(archived.Ready());
    ASSERT_NE(archived.Chosen(), nullptr);
    // Both projects have id 1; the active one would come back as "Audit".
    EXPECT_EQ(archived.Chosen()->Name(), QStringLiteral("Old"));

    // Nothing selected: Choose is disabled and only beeps.
    ListChooserDlg clients(ListKind::Clients, QStringLiteral("beta"), {});
    clients.open();
    // The name passed in had selected a row, so the selection is cleared to reach the state
    // without one.
    clients.List()->selectionModel()->clearSelection();
    EXPECT_FALSE(clients.ChooseButton()->isEnabled());
    EXPECT_EQ(clients.Chosen(), nullptr);
    // The rows are "Acme", "beta" and "Zed", so row 1 is "beta".
    clients.List()->setCurrentIndex(clients.List()->model()->index(1, 0));
    EXPECT_TRUE(clients.ChooseButton()->isEnabled());
    clients.ChooseButton()->click();
    EXPECT_EQ(clients.result(), QDialog::Accepted);
    // Result() is the item loaded at Choose, while result() is Qt's own code for how the dialog
    // ended.
    EXPECT_EQ(clients.Result()->GetID(), beta);

    // An item gone, or the data file closed, at Choose: told, no choice.
    ListChooserDlg gone(ListKind::Clients, QStringLiteral("beta"), {});
    gone.open();
    // Deleted after the chooser was opened, so its row is still selected. The item is read again
    // at Choose, and that reading fails.
    Exec(QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = ?"), {beta});
    gone.ChooseButton()->click();
    EXPECT_EQ(gone.result(), QDialog::Rejected);
    EXPECT_EQ(gone.Result(), nullptr);
    ListChooserDlg closed(ListKind::Clients, {}, {});
    closed.open();
    // Closed with the dialog open. It comes last because nothing after it needs the data file.
    DBOps::SetDataDB(nullptr);
    closed.ChooseButton()->click();
    EXPECT_EQ(closed.Result(), nullptr);
    // The list is compared whole, so it also shows that asking for the choice with nothing
    // selected, earlier in this test, told the user nothing.
    EXPECT_EQ(prompter->Messages(), (QStringList{QStringLiteral("The selected item could not be read from the data file."),
                                                 QStringLiteral("No data file is open.")}));
}

TEST_F(ListChooserTest, InvoiceLineChooserListsLinesWithADateAndATotalAndAnswersTheirIndex)
{
    const QList<InvoiceLineValues> lines{
        {QStringLiteral("3/1/2024"), -120.5},
        {std::nullopt, 10.0},
        {QStringLiteral("3/9/2024"), std::nullopt},
        {QStringLiteral("3/15/2024"), 45.0},
    };
    const QList<ListChoice> rows = ListChoices::InvoiceLineChoices(lines);
    ASSERT_EQ(rows.size(), 2);
    // Each amount keeps its sign: a credit is never offered as a charge.
    EXPECT_EQ(rows.at(0).text, QStringLiteral("3/1/2024 \u2014 ") + CurrencyFormat::FormatCurr(-120.5, true));
    EXPECT_EQ(rows.at(1).text, QStringLiteral("3/15/2024 \u2014 ") + CurrencyFormat::FormatCurr(45, true));
    EXPECT_EQ(rows.at(1).id, 3);

    ListChooserDlg chooser(lines, QStringLiteral("Payment"));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Remove Payment"));
    EXPECT_EQ(chooser.Prompt(), QStringLiteral("Choose Payment to remove"));
    chooser.open();
    // Nothing is chosen for the user.
    EXPECT_FALSE(chooser.ChooseButton()->isEnabled());
    // Row 1 is chosen by hand, and the answer below must be 3 again.
    chooser.List()->setCurrentIndex(chooser.List()->model()->index(1, 0));
    chooser.ChooseButton()->click();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.LineResult(), 3);
    EXPECT_EQ(UiTest::Pictures(chooser, QStringLiteral("ListChooserDlg-invoice-lines")), QStringList());
}

TEST_F(ListChooserTest, MultipleChooserKeepsTheTableOfEachProjectChosen)
{
    ProjectChooserWin chooser;
    EXPECT_EQ(chooser.Prompt(), QStringLiteral("Select a ") + Globals::ProjStr(1));
    // The -1 leaves no project out; the single chooser below passes an id there instead.
    ASSERT_TRUE(chooser.FillProjects(true, {}, ProjectChoice::Both, -1));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Projects"));
    chooser.open();
    // OK is enabled on opening, before a click, because filling the chooser has already selected
    // something.
    EXPECT_TRUE(chooser.OkButton()->isEnabled());
    chooser.SelectAllButton()->click();
    EXPECT_EQ(UiTest::Pictures(chooser, QStringLiteral("ProjectChooserWin-all")), QStringList());
    const QList<ListChoice> chosen = chooser.ChosenChoices();
    // Three active projects and one archived. The nameless one and the one with the archive flag
    // in the active table are not counted.
    ASSERT_EQ(chosen.size(), 4);
    // These two choices share the id 1, so only their kind tells which table to load from.
    // ChosenIDs() alone could not separate them.
    EXPECT_EQ(chosen.at(0), (ListChoice{ListKind::Projects, 1, QStringLiteral("Acme:Audit")}));
    EXPECT_EQ(chosen.at(1), (ListChoice{ListKind::ArchivedProjects, 1, QStringLiteral("Acme:Old")}));
    chooser.List()->selectionModel()->clearSelection();
    EXPECT_FALSE(chooser.OkButton()->isEnabled());

    // Single selection: Select All leaves the last row alone selected;
    // the left-out project is not offered.
    ProjectChooserWin single;
    // Leaving out project 3 gives the rows 1 and 5, so the last row is project 5.
    ASSERT_TRUE(single.FillProjects(false, QStringLiteral("Pick"), ProjectChoice::Active, 3));
    single.SelectAllButton()->click();
    EXPECT_EQ(single.ChosenIDs(), (QList<int>{5}));
    ProjectChooserWin clients;
    ASSERT_TRUE(clients.FillClients({}, true));
    // Nothing was clicked: the first row is selected as soon as the list is filled.
    EXPECT_EQ(clients.ChosenIDs(), (QList<int>{acme}));
}

TEST_F(ListChooserTest, ChoosersAndTheAddressBookComeBackWhereTheyWereClosed)
{
    // An empty folder for the address book window. It is declared before the cases so that it
    // outlives the windows made from them.
    QTemporaryDir noCards;
    struct Case {
        const char* window;
        Prefs::ShortPref left;
        Prefs::ShortPref top;
        // Builds a new window at each call, since the stored place is read while a window is being
        // made.
        std::function<std::unique_ptr<QDialog>()> make;
    } cases[] = {
        {"single chooser", Prefs::kListChooserLeft, Prefs::kListChooserTop,
         [] { return std::make_unique<ListChooserDlg>(ListKind::Clients, QString(), QString()); }},
        {"multiple chooser", Prefs::kMultiChooserLeft, Prefs::kMultiChooserTop,
         [] { return std::make_unique<ProjectChooserWin>(); }},
        {"address book", Prefs::kAddressBookLeft, Prefs::kAddressBookTop,
         [&] { return std::make_unique<AddrBookWin>(noCards.path()); }},
    };
    for (const Case& c : cases) {
        // A 0 in both stands for a place not yet stored.
        Prefs::ShortPrefs(c.left) = 0;
        Prefs::ShortPrefs(c.top) = 0;
        auto first = c.make();
        EXPECT_EQ(first->pos(), QPoint(100, 100)) << c.window;
        // The default place is written back at once, before the window has been shown or moved.
        EXPECT_EQ(Prefs::ShortPrefs(c.left), 100) << c.window;
        first->open();
        first->move(first->pos() + QPoint(30, 40));
        // Cancelling stores the place too: 100 + 30 gives 130 for the left and 100 + 40 gives 140
        // for the top.
        first->reject();
        EXPECT_EQ(Prefs::ShortPrefs(c.left), 130) << c.window;
        EXPECT_EQ(Prefs::ShortPrefs(c.top), 140) << c.window;
        auto next = c.make();
        EXPECT_EQ(next->frameGeometry().topLeft(), QPoint(130, 140)) << c.window;
    }

    // The single chooser keeps its size as well, never below its least one.
    Prefs::ShortPrefs(Prefs::kListChooserWidth) = 10;
    Prefs::ShortPrefs(Prefs::kListChooserHeight) = 0;
    ListChooserDlg small(ListKind::Clients, {}, {});
    // Both stored values are below the least size, 10 for the width and 0 for the height, so the
    // chooser opens at 382 by 300.
    EXPECT_EQ(small.size(), QSize(382, 300));
    small.open();
    small.resize(500, 420);
    // The size is stored on cancelling as well, and the next chooser takes it over.
    small.reject();
    ListChooserDlg again(ListKind::Clients, {}, {});
    EXPECT_EQ(again.size(), QSize(500, 420));
}

} // namespace

// A file made elsewhere may hold clients, projects or timekeepers whose
// names read alike: the chooser shows each with its code, job number or
// number, and Choose gives the one clicked.
TEST_F(ListChooserTest, ChoosersTellApartNamesThatReadAlikeAndGiveTheOneClicked)
{
    // Differs from the client "Acme" by case alone. It gets a code while the older one has none,
    // so both ways of telling twins apart are tried.
    const int upperAcme = AddClient(QStringLiteral("ACME"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC2' WHERE cl_ID = ?"), {upperAcme});
    AddProject(8, upperAcme, QStringLiteral("J8"), QStringLiteral("AUDIT"));
    // The timekeeper of the same name has the code "E1"; this one has no code and so is shown by
    // its number.
    const int upperPat = AddUser(QStringLiteral("PAT JONES"), QString());
    // Names without a twin, such as "beta", stay as they are. Where one twin shows a number and
    // the other a code, the number stands first, even for the timekeeper added later.
    const struct {
        ListKind kind;
        QStringList rows;
    } cases[] = {
        {ListKind::Clients, {QStringLiteral("Acme (#%1)").arg(acme), QStringLiteral("ACME (AC2)"), QStringLiteral("beta"),
                             QStringLiteral("Zed")}},
        {ListKind::Projects, {QStringLiteral("Acme:Audit (J1)"), QStringLiteral("ACME:AUDIT (J8)"),
                              QStringLiteral("beta:plan"), QStringLiteral("Zed:Hidden work")}},
        {ListKind::Timekeepers, {QStringLiteral("al Smith"), QStringLiteral("PAT JONES (#%1)").arg(upperPat),
                                 QStringLiteral("Pat Jones (E1)")}},
    };
    for (const auto& c : cases) {
        const auto choices = ListChoices::Choices(c.kind, {});
        ASSERT_TRUE(choices.has_value());
        EXPECT_EQ(texts(*choices), c.rows) << ListKinds::Name(c.kind).toStdString();
    }

    ListChooserDlg clients(ListKind::Clients, {}, {});
    clients.open();
    const QModelIndex twin = clients.List()->model()->index(1, 0);
    // Makes sure that row 1 is the twin in capitals before it is clicked; otherwise the id checked
    // at the end would prove little.
    EXPECT_EQ(twin.data().toString(), QStringLiteral("ACME (AC2)"));
    clients.List()->setCurrentIndex(twin);
    clients.ChooseButton()->click();
    ASSERT_NE(clients.Result(), nullptr);
    EXPECT_EQ(clients.Result()->GetID(), upperAcme);
}

// One name stored decomposed and composed sorts as the data file sorts
// names, by the composed form: the two stand together, each with its code.
TEST_F(ListChooserTest, ChoosersSortNamesByTheirComposedForm)
{
    // The letter is stored as "u" followed by a combining mark, while the client added below has
    // it as one character. The two look alike but compare as different texts.
    const int decomposed = AddClient(QStringLiteral("Mu\u0308ller GmbH"));
    // These two names show which form is sorted. By its stored form the decomposed name would fall
    // between them, because "u" comes before "z"; by the composed form it follows both.
    AddClient(QStringLiteral("Munro"));
    AddClient(QStringLiteral("Mz Holdings"));
    const int composed = AddClient(QStringLiteral("M\u00FCller GmbH"));
    // Just the composed one gets a code, so the other is told apart by its number.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'M2' WHERE cl_ID = ?"), {composed});
    const auto choices = ListChoices::Choices(ListKind::Clients, {});
    ASSERT_TRUE(choices.has_value());
    EXPECT_EQ(texts(*choices),
              (QStringList{QStringLiteral("Acme"), QStringLiteral("beta"), QStringLiteral("Munro"),
                           QStringLiteral("Mz Holdings"), QStringLiteral("Mu\u0308ller GmbH (#%1)").arg(decomposed),
                           QStringLiteral("M\u00FCller GmbH (M2)"), QStringLiteral("Zed")}));
}

// A hundred matters of one long name told apart by the number at its end:
// each chooser of projects cuts them inside, keeping that number, no two
// rows read alike, and each row's tip shows the whole name, at the width
// the list opens at and after the window is made narrower.
TEST_F(ListChooserTest, ProjectChoosersCutLongNamesInsideAndTellEachWholeInItsTip)
{
    const int bank = AddClient(QStringLiteral("Banque Populaire"));
    QStringList whole;
    for (int m = 1; m <= 100; ++m) {
        const QString matter = FirmNames::LongMatter(m);
        // The ids run from 101 to 200, clear of those the constructor used.
        AddProject(100 + m, bank, QStringLiteral("B%1").arg(m), matter);
        whole << QStringLiteral("Banque Populaire:") + matter;
    }
    // The ellipsis character that stands where a text was cut.
    const QString sign(QChar(0x2026));
    // Checks one list as it is laid out now, and is called again after a resize. It takes the tip
    // as the whole name and compares the shown text with it.
    const auto expectApart = [&](const QAbstractItemView& list) {
        const QAbstractItemModel& model = *list.model();
        QSet<QString> shown;
        // Counts the long names met, so that a list without them could not pass by skipping each
        // row.
        int long_ = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            const QString text = index.data().toString();
            const QString tip = index.data(Qt::ToolTipRole).toString();
            shown << text;
            // The short projects from the constructor are skipped here, but their texts are
            // already in the set that must hold no doubles.
            if (!whole.contains(tip))
                continue;
            ++long_;
            // Cut inside: the start and the matter's number stay.
            EXPECT_EQ(text.count(sign), 1) << text.toStdString();
            EXPECT_TRUE(tip.startsWith(text.section(sign, 0, 0))) << text.toStdString();
            EXPECT_TRUE(tip.endsWith(text.section(sign, 1))) << text.toStdString();
            // The last three characters hold what differs between the matters, so losing one of
            // them could make two rows alike.
            EXPECT_TRUE(text.endsWith(tip.right(3))) << text.toStdString();
            // Measured with the list's own font against its visible width, so a text that passes
            // is not cut a second time when drawn.
            EXPECT_LE(list.fontMetrics().horizontalAdvance(text), list.viewport()->width());
        }
        EXPECT_EQ(long_, whole.size());
        // A set drops doubles, so equal sizes mean that no two rows read alike.
        EXPECT_EQ(shown.size(), model.rowCount());
    };
    {
        SCOPED_TRACE("projects chooser");
        ProjectChooserWin chooser;
        ASSERT_TRUE(chooser.FillProjects(true, {}, ProjectChoice::Active, -1));
        chooser.open();
        // Lets the pending layout events run, since the width the texts are cut to is known only
        // after them.
        QApplication::processEvents();
        expectApart(*chooser.List());
        // With less room the texts have to be cut anew; those made for the wider list would fail
        // the width check.
        chooser.resize(chooser.width() - 60, chooser.height());
        QApplication::processEvents();
        expectApart(*chooser.List());
    }
    {
        SCOPED_TRACE("list chooser");
        // The other dialog is given the same projects and must meet the same conditions at the
        // width it opens at.
        ListChooserDlg chooser(ListKind::Projects, {}, {});
        chooser.open();
        QApplication::processEvents();
        expectApart(*chooser.List());
    }
}
