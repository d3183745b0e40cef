// The list manager window with its units connected, driven headless over a
// real data file: deleting, the gear menu (printing each list to a PDF read
// back with pdftotext, import and export, the font), column widths, help
// tags and the client address panel.
#include "ListsTestFile.h"

#include "core/Locations.h"
#include "core/Prefs.h"
#include "data/EntryType.h"
#include "lists/ClientAddressPanel.h"
#include "lists/ListColumns.h"
#include "lists/ListManager.h"
#include "lists/ListManagerModel.h"
#include "support/TempFolders.h"
#include "ui/HelpLink.h"
#include "ui/PrintDialogs.h"
#include "ui/ShowHelpBtn.h"
#include "ui/UiTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace ListManagerLists;

// The PDF's text lines with runs of blanks as one, blank lines left out.
QStringList wirePdfLines(const QString& pdf)
{
    // With "-" as its target, pdftotext writes to standard output. A program that can't start or
    // that writes nothing leaves an empty list, so the caller's comparison fails after at most 30
    // seconds instead of hanging.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    QStringList kept;
    // A page break arrives as a form feed, sometimes alone on a line. Such a line is dropped,
    // while simplified() turns "Rush:  10.0%" into "Rush: 10.0%", so expected lines must be
    // written with single blanks.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().remove(QLatin1Char('\f')).isEmpty())
            kept << line.simplified();
    }
    return kept;
}

// The print dialog answers OK and prints to the PDF file it is given.
class WirePdfPrintDialogs final : public PrintDialogs {
public:
    // Read at the moment Print is called, so a test gives each printout its own file by setting
    // this before choosing the menu item.
    QString pdf;
    QString PageSetup(const QString&, QWidget*) override { return {}; }
    bool Print(QPrinter& printer, QWidget*) override
    {
        // The printer comes by reference: changing its format and file name here is what sends the
        // pages to the file instead of a device.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
};

// The font chooser answers with the font it holds; none is Cancel.
class WireFontChooser final : public ListFontChooser {
public:
    explicit WireFontChooser(std::optional<QFont>& answer) : m_answer(answer) {}
    std::optional<QFont> ChooseFont(const QFont&, QWidget*) override { return m_answer; }

private:
    // A reference, not a copy: assigning the fixture's fontAnswer changes the next answer although
    // the chooser is already installed. The optional must therefore outlive the chooser.
    std::optional<QFont>& m_answer;
};

// Fills the data file with the few rows the tests name and installs global hooks, which the
// destructor takes out again. The window isn't opened here, so that a test can first set the
// preferences and hooks the window is to find.
class ListManagerWireTest : public ListsTestFile {
protected:
    ListManagerWireTest()
    {
        // A default-constructed QLocale now means US English whatever the machine is set to, so
        // number texts such as "10.0%" can be compared literally.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        acme = AddClient(QStringLiteral("Acme"), [](ClientListing& c) {
            c.Company = QStringLiteral("Acme Ltd");
            c.Address1 = QStringLiteral("1 Main Street");
            c.City = QStringLiteral("Springfield");
            c.State = QStringLiteral("IL");
            c.Zip = QStringLiteral("62701");
        });
        // beta has no address, for which the address panel stays hidden, and no project, so it can
        // be deleted and gives the gear menu test an empty project list.
        beta = AddClient(QStringLiteral("beta"), [](ClientListing&) {});
        AddProject(1, acme, QStringLiteral("10"), QStringLiteral("Audit"));
        AddProject(2, acme, QStringLiteral("9"), QStringLiteral("Tax"));
        // Added against the order shown: the window lists Copies first, so Research is Rows()[1].
        AddCategory(QStringLiteral("Research"), EntryType::Activity, 80);
        AddCategory(QStringLiteral("Copies"), EntryType::Expense, 1);
        Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Rush', 10)"));
        AddUser(QStringLiteral("Zoe"), QStringLiteral("ZA"));
        // Set hands back the chooser that was installed before; it is kept so that the destructor
        // can reinstall it.
        previousFonts = ListFontChooser::Set(std::make_unique<WireFontChooser>(fontAnswer));
    }
    ~ListManagerWireTest() override
    {
        // The window goes first, while the hooks and choosers it may use are still installed. If
        // no test opened it, or it is already destroyed, the pointer is null and delete does
        // nothing.
        delete window.data();
        // Hooks set by a test capture its local lists by reference. Those are gone by now, so the
        // hooks are emptied before another test could call them; the help opener below is emptied
        // for the same reason.
        ListManager::SetHooks({});
        ListFontChooser::Set(std::move(previousFonts));
        PrintDialogs::Set(nullptr);
        HelpLink::SetOpener({});
        QLocale::setDefault(QLocale::system());
    }

    // The callback fills in further fields before the record is saved, and the id is read after
    // saving. EXPECT is used because a googletest ASSERT can't stand in a function that returns a
    // value.
    int AddClient(const QString& name, const std::function<void(ClientListing&)>& fill) const
    {
        ClientListing client(db, name, QString());
        fill(client);
        EXPECT_TRUE(client.Save());
        return client.GetID();
    }
    // Preferences and hooks meant to act at opening must be set before this call. Showing the
    // window matters too: a child widget such as the address panel reports isVisible() only while
    // its ancestors are shown.
    void Open()
    {
        window = ListManager::Shared();
        window->init();
        window->show();
    }
    void ShowPane(int pane) { window->tp()->setCurrentIndex(pane); }
    // Looks up the row at the time of the call. Ids stay valid through sorting, deleting and
    // reloading, which row numbers do not.
    void Select(int list, qint64 id) { window->SelectRow(list, window->Model(list)->RowOfID(id)); }
    QStringList Names(int list) const
    {
        QStringList names;
        // A project row carries its name in the second text, as in "Acme" then "Audit"; for the
        // other lists the first text is compared.
        for (const ListManagerRow& row : window->Model(list)->Rows())
            names << row.text[list == kProjects ? 1 : 0];
        return names;
    }
    // The gear menu as it is built when pressed: its items' texts, "-" for
    // a separator and " (off)" after a disabled item.
    QStringList Gear() const
    {
        QMenu* menu = window->WidgetBtn()->menu();
        // Emitting the signal by hand makes the window fill the menu for the current pane without
        // popping it up, so no menu loop waits for a user.
        emit menu->aboutToShow();
        QStringList items;
        for (const QAction* action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
        return items;
    }
    void Choose(const QString& item) const
    {
        // Called for its effect alone: it rebuilds the menu, so the search below sees the items of
        // the pane now shown and not those of an earlier one.
        Gear();
        for (QAction* action : window->WidgetBtn()->menu()->actions()) {
            if (action->text() == item)
                return action->trigger();
        }
        // Records a failure without ending the test, so a misspelt item can't pass as a click that
        // did nothing.
        ADD_FAILURE() << "no gear menu item " << item.toStdString();
    }

    // Becomes null by itself when the window is destroyed, so the destructor can't delete it
    // twice.
    QPointer<ListManager> window;
    int acme = 0, beta = 0;
    // The installed chooser refers to this. The destructor body swaps the chooser out before
    // members are destroyed, so the reference never dangles.
    std::optional<QFont> fontAnswer;
    std::unique_ptr<ListFontChooser> previousFonts;
};

} // namespace

TEST_F(ListManagerWireTest, DeleteAsksAndReloadsOnlyWhatWasDeleted)
{
    Open();
    // Ids are taken before anything is deleted. The rows stand in name order: Copies, Research and
    // Audit, Tax, so index 1 is Research and Tax.
    const qint64 research = window->Model(kCategories)->Rows()[1].id;
    const qint64 tax = window->Model(kProjects)->Rows()[1].id;
    const qint64 rush = window->Model(kMarkups)->Rows()[0].id;
    const qint64 zoe = window->Model(kTimekeepers)->Rows()[0].id;
    // The cases run on one window and build on each other: Tax is first kept by answering no, then
    // deleted by answering yes, which leaves Audit alone.
    struct Case {
        int pane;
        qint64 id;
        bool yes;
        QStringList left;
    } cases[] = {
        {kProjects, tax, false, {QStringLiteral("Audit"), QStringLiteral("Tax")}},
        {kProjects, tax, true, {QStringLiteral("Audit")}},
        {kClients, beta, true, {QStringLiteral("Acme")}},
        {kCategories, research, true, {QStringLiteral("Copies")}},
        {kMarkups, rush, true, {}},
        {kTimekeepers, zoe, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        ShowPane(c.pane);
        Select(c.pane, c.id);
        // Clicking a disabled button does nothing, and the queued answer would then be left for a
        // later question, so the test stops here.
        ASSERT_TRUE(window->DeleteBtn()->isEnabled());
        // The answer is queued before the click because the question is asked during it. The log
        // must grow by exactly one entry, whether the answer is yes or no.
        const size_t asked = prompter->Log().size();
        prompter->AnswerBool(c.yes);
        window->DeleteBtn()->click();
        EXPECT_EQ(prompter->Log().size(), asked + 1);
        EXPECT_EQ(Names(c.pane), c.left);
    }
    // A client still in use is refused and its list stays as it was.
    ShowPane(kClients);
    // Audit is still in the project list and belongs to acme.
    Select(kClients, acme);
    // A yes is queued, so that the client's staying can't be put down to a declined question.
    prompter->AnswerBool(true);
    window->DeleteBtn()->click();
    EXPECT_TRUE(prompter->Messages().last().startsWith(QStringLiteral("This client cannot be deleted")));
    EXPECT_EQ(Names(kClients), QStringList{QStringLiteral("Acme")});
    EXPECT_EQ(window->SelectedID(kClients), acme);
}

TEST_F(ListManagerWireTest, PrintsEachPaneFromItsRowsInTheOrderShown)
{
    auto printDialogs = std::make_unique<WirePdfPrintDialogs>();
    // Ownership moves to PrintDialogs on the next line; this plain pointer is kept to change the
    // target file between prints and is valid while that object stays installed.
    WirePdfPrintDialogs* printing = printDialogs.get();
    PrintDialogs::Set(std::move(printDialogs));
    QTemporaryDir dir;
    Open();
    // Turns the client list round, so beta must print before Acme. The other lists are printed in
    // the order they open with.
    window->lb(kClients)->sortByColumn(1, Qt::DescendingOrder);
    const struct {
        int pane;
        const char* item;
        QStringList lines;
    } cases[] = {
        {kClients, "Print Client List", {QStringLiteral("Client List"), QStringLiteral("beta"), QStringLiteral("Acme")}},
        {kProjects, "Print Project List", {QStringLiteral("Project List"), QStringLiteral("Acme:Audit, Job number: 10"), QStringLiteral("Acme:Tax, Job number: 9")}},
        {kCategories, "Print Billing category List",
         {QStringLiteral("Billing Categories List"), QStringLiteral("Copies, Type: Expense, Rate: 1"), QStringLiteral("Research, Type: Activity, Rate: 80")}},
        {kMarkups, "Print Markups List", {QStringLiteral("Markups list"), QStringLiteral("Rush: 10.0%")}},
        {kTimekeepers, "Print User List", {QStringLiteral("User List"), QStringLiteral("Zoe: ZA")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        ShowPane(c.pane);
        // One file per pane, so the output of an earlier case can't satisfy a later one.
        printing->pdf = dir.filePath(QStringLiteral("%1.pdf").arg(c.pane));
        Choose(QString::fromLatin1(c.item));
        // Both sides are joined into one std::string, so a mismatch prints as readable text.
        EXPECT_EQ(wirePdfLines(printing->pdf).join(u'|').toStdString(), c.lines.join(u'|').toStdString());
    }
}

TEST_F(ListManagerWireTest, GearMenuFollowsTheTabAndRunsItsItems)
{
    QStringList imported, exported;
    // The first hook is import and the second export; each notes the name of the list kind it is
    // handed.
    ListManager::SetHooks({[&](ListKind kind) { imported << ListKinds::Name(kind); },
                           [&](ListKind kind) { exported << ListKinds::Name(kind); }});
    Open();
    // An empty project list: no export, print or separator.
    window->ClientPop()->setCurrentIndex(window->ClientPop()->findData(qint64(beta)));
    const struct {
        int pane;
        QStringList items;
    } cases[] = {
        {kClients,
         {QStringLiteral("Import Client List"), QStringLiteral("Export Client List"), QStringLiteral("Print Client List"), QStringLiteral("Address Book Import"), QStringLiteral("-"),
          QStringLiteral("Text font/size")}},
        {kProjects, {QStringLiteral("Import Project List"), QStringLiteral("Text font/size")}},
        {kCategories,
         {QStringLiteral("Import Billing category List"), QStringLiteral("Export Billing category List"), QStringLiteral("Print Billing category List"),
          QStringLiteral("Exclude Billing Categories"), QStringLiteral("-"), QStringLiteral("Text font/size")}},
        {kMarkups, {QStringLiteral("Import Markups List"), QStringLiteral("Export Markups List"), QStringLiteral("Print Markups List"), QStringLiteral("-"), QStringLiteral("Text font/size")}},
        {kTimekeepers, {QStringLiteral("Import User List"), QStringLiteral("Export User List"), QStringLiteral("Print User List"), QStringLiteral("-"), QStringLiteral("Text font/size")}},
    };
    for (const auto& c : cases) {
        ShowPane(c.pane);
        // Gear() adds " (off)" to disabled items, so a match also proves that every item listed is
        // enabled while hooks are set.
        EXPECT_EQ(Gear(), c.items) << c.pane;
    }
    // The loop ended on the timekeepers pane, so its items can be chosen without another ShowPane.
    Choose(QStringLiteral("Import User List"));
    Choose(QStringLiteral("Export User List"));
    ShowPane(kProjects);
    Choose(QStringLiteral("Import Project List"));
    // The hooks receive the kind of the pane shown at the time. The timekeepers kind is named
    // "Employee", though the menu item says "User".
    EXPECT_EQ(imported, (QStringList{QStringLiteral("Employee"), QStringLiteral("Project")}));
    EXPECT_EQ(exported, QStringList{QStringLiteral("Employee")});

    ShowPane(kCategories);
    Choose(QStringLiteral("Exclude Billing Categories"));
    EXPECT_EQ(dialogs->calls.last(), QStringLiteral("EditExcludedCategories"));
    EXPECT_TRUE(window->isVisible());
    ShowPane(kClients);
    Choose(QStringLiteral("Address Book Import"));
    EXPECT_EQ(dialogs->calls.last(), QStringLiteral("ImportFromAddressBook"));

    // Without the list import and export their items stay disabled.
    ListManager::SetHooks({});
    // The clients pane is still shown. Removing the hooks takes effect when the menu is next
    // built, without reopening the window.
    EXPECT_EQ(Gear().mid(0, 2), (QStringList{QStringLiteral("Import Client List (off)"), QStringLiteral("Export Client List (off)")}));
}

TEST_F(ListManagerWireTest, ListFontAppliesAtOpenAndCancelChangesNothing)
{
    // Set before Open, since the opening window is expected to take its font from these two
    // preferences.
    Prefs::StringPrefs(Prefs::kListFontName) = QStringLiteral("DejaVu Sans Mono");
    Prefs::BytePrefs(Prefs::kListFontSize) = 9;
    Open();
    // Checks every list, including those on tabs not shown, and the family of the address panel.
    auto fontsAre = [&](const QString& family, int size) {
        for (int list = 0; list < kCount; ++list) {
            EXPECT_EQ(window->lb(list)->font().family(), family) << list;
            EXPECT_EQ(window->lb(list)->font().pointSize(), size) << list;
        }
        EXPECT_EQ(window->AddressPanel()->font().family(), family);
    };
    fontsAre(QStringLiteral("DejaVu Sans Mono"), 9);

    // No font stands for Cancel: neither the views nor the stored preferences may change.
    fontAnswer.reset();
    Choose(QStringLiteral("Text font/size"));
    fontsAre(QStringLiteral("DejaVu Sans Mono"), 9);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kListFontName), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListFontSize), 9);

    fontAnswer = QFont(QStringLiteral("DejaVu Serif"), 15);
    Choose(QStringLiteral("Text font/size"));
    fontsAre(QStringLiteral("DejaVu Serif"), 15);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListFontSize), 15);
    // The rows must grow with the text: their height is compared with the same family at the
    // former 9 points, so the size alone makes the difference.
    EXPECT_GT(window->lb(kClients)->verticalHeader()->defaultSectionSize(), QFontMetrics(QFont(QStringLiteral("DejaVu Serif"), 9)).height());
}

TEST_F(ListManagerWireTest, ColumnWidthsApplyAtEachLoadPresetUntilTheNextAndAreKeptAtClosing)
{
    // The first width, 5, comes out as 20, "*" takes what is left and the column not mentioned
    // gets 0. In a viewport 400 wide that is "20,120,260,0", as 400 - 140 = 260.
    Prefs::StringPrefs(Prefs::ListColumnWidths(kMarkups)) = QStringLiteral("5,120,*");
    Open();
    ShowPane(kMarkups);
    QHeaderView* header = window->lb(kMarkups)->horizontalHeader();
    // Measured after ShowPane, because a page that has not been shown need not have its final
    // size. The columns share the viewport, not the whole view.
    const int width = window->lb(kMarkups)->viewport()->width();
    EXPECT_EQ(ListColumns::CurrentText(*header), QStringLiteral("20,120,%1,0").arg(width - 140));

    // The heading row's preset: four columns share "33%,33%,*, 0".
    QAction* preset = header->actions().value(0);
    // value(0) gives null when the header has no actions, so this must hold before trigger().
    ASSERT_NE(preset, nullptr);
    preset->trigger();
    // Whole-number arithmetic, rounded down: a width of 310 gives 10230 / 100 = 102.
    EXPECT_EQ(header->sectionSize(0), width * 33 / 100);
    // Reloading applies the stored widths again, so the preset is lost and column 1 is back at
    // 120: choosing a preset does not store it.
    window->RefreshList(kMarkups);
    EXPECT_EQ(header->sectionSize(1), 120);

    preset->trigger();
    // Read before closing, as the header need not exist afterwards. The preset is on show at that
    // moment, so closing must store the preset's widths and not the earlier "5,120,*".
    const QString shown = ListColumns::CurrentText(*header);
    window->close();
    EXPECT_EQ(Prefs::StringPrefs(Prefs::ListColumnWidths(kMarkups)), shown);
    // A list never on show keeps the widths it was given.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::ListColumnWidths(kTimekeepers)), QStringLiteral("20,,,0"));
}

TEST_F(ListManagerWireTest, HelpTagsFollowThePaneAndTheHelpButtonOpensTheTopic)
{
    QTemporaryDir resources;
    QDir(resources.path()).mkpath(QStringLiteral("help"));
    QFile contents(resources.filePath(QStringLiteral("help/QMM Help contents.txt")));
    ASSERT_TRUE(contents.open(QIODevice::WriteOnly));
    // One contents entry: the topic id, a tab, the title and a carriage return. The id is what the
    // opener must receive at the end.
    contents.write("lists-manager\tList Manager\r");
    contents.close();
    // The folder is redirected just for InitHelpIDs and then put back, so nothing else in the test
    // looks for resources there.
    Locations::SetResourcesFolderForTesting(resources.path());
    app->InitHelpIDs();
    Locations::SetResourcesFolderForTesting({});
    QStringList opened;
    HelpLink::SetOpener([&](const QString& id, const QString&, const QString&) { opened << id; });

    // With legal terms on, the project pane's tags speak of a matter, as its case below expects.
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    Open();
    auto tags = [&] {
        return QStringList{window->NewBtn()->toolTip(), window->EditBtn()->toolTip(), window->DeleteBtn()->toolTip()};
    };
    // Straight after opening the tags are empty; they come with a change of tab. The window opens
    // on the clients pane, so that case stands last: setting the index a tab widget already has
    // signals no change.
    EXPECT_EQ(tags(), (QStringList{QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}));
    const struct {
        int pane;
        QStringList tags;
    } cases[] = {
        {kTimekeepers,
         {QStringLiteral("New timekeeper listing."), QStringLiteral("Edit selected timekeeper listing"), QStringLiteral("Delete selected timekeeper listing.")}},
        {kProjects, {QStringLiteral("New matter listing"), QStringLiteral("Edit selected matter"), QStringLiteral("Delete selected matter")}},
        {kCategories, {QStringLiteral("New billing category"), QStringLiteral("Edit selected billing category"), QStringLiteral("Delete selected billing category")}},
        {kClients, {QStringLiteral("New client listing"), QStringLiteral("Edit selected client"), QStringLiteral("Delete selected client")}},
    };
    for (const auto& c : cases) {
        ShowPane(c.pane);
        EXPECT_EQ(tags(), c.tags) << c.pane;
    }
    window->HelpBtn()->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("lists-manager")});
}

TEST_F(ListManagerWireTest, AddressPanelFollowsTheClientSelectionAndOpensTheContactPage)
{
    Open();
    ClientAddressPanel* panel = window->AddressPanel();
    Select(kClients, acme);
    EXPECT_TRUE(panel->isVisible());
    // The second address line was never filled in and leaves no blank line; city, state and zip
    // share the last line.
    EXPECT_EQ(panel->AddressText(), QStringLiteral("Acme Ltd\n1 Main Street\nSpringfield, IL 62701"));
    EXPECT_TRUE(UiTest::LayoutProblems(*window).isEmpty()) << UiTest::LayoutProblems(*window).join(u'\n').toStdString();
    const QStringList problems = UiTest::Pictures(*window, QStringLiteral("ListManager-address"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();

    Select(kClients, beta);
    EXPECT_FALSE(panel->isVisible());
    // Row -1 clears the selection, which must hide the panel just as a client without an address
    // does.
    window->SelectRow(kClients, -1);
    EXPECT_FALSE(panel->isVisible());
    Select(kClients, acme);
    // The client list keeps its selection while another tab is shown, so the panel returns with
    // the tab and needs no new selection.
    ShowPane(kProjects);
    EXPECT_FALSE(panel->isVisible());
    ShowPane(kClients);
    EXPECT_TRUE(panel->isVisible());

    // A double click opens the client's editor on its contact page; the
    // list is read again with the client still selected.
    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_EQ(dialogs->calls.last(), QStringLiteral("EditClient(|1)"));
    EXPECT_EQ(window->SelectedID(kClients), acme);
    EXPECT_TRUE(panel->isVisible());
}
