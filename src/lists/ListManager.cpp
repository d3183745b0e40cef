/*
 * Runs the one shared window that shows five record lists in tabs and passes New, Edit and Delete
 * on to the application and the deletion code. A load first settles a typed but unsaved rate of
 * its list, reads the rows and ends in ShowRows, which fills the model, brings back widths,
 * selection and sort, and then refreshes the rate row, the address and the buttons. Handlers such
 * as lb_Change and ClientPop_Change look at m_ignore, so that changes made by the code aren't
 * taken for the user's. m_pending holds the one typed rate until it is stored or dropped. The
 * window is made by Shared(), filled by init(), and deletes itself on closing, after its place,
 * size and column widths have been kept.
 */
#include "lists/ListManager.h"

#include "data/ListNames.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/ExcludedCategories.h"
#include "ui/AppMenuBar.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/QMDFiles.h"
#include "lists/ClientAddressPanel.h"
#include "lists/ListColumns.h"
#include "lists/ListDeletion.h"
#include "lists/ListHelpTags.h"
#include "lists/ListManagerMarks.h"
#include "lists/ListManagerModel.h"
#include "lists/ListPrinting.h"
#include "ui/DialogParts.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

using namespace ListManagerLists;

// A QPointer turns null by itself once the window, which has WA_DeleteOnClose, is destroyed.
// Existing() and Shared() rely on that to tell whether there is a window.
QPointer<ListManager> s_window;

// Built on first use, so SetHooks may be called before there is a window. The gear menu reads the
// hooks again at each opening and at each choice.
ListManagerHooks& hooks()
{
    static ListManagerHooks installed;
    return installed;
}

// The window's design size, also its smallest.
constexpr int kMinWidth = 388;
constexpr int kMinHeight = 456;
// A kept top smaller than this, such as 10, is raised to 40 in Open() before the window is placed.
constexpr int kLowestTop = 40;

// Indexed by list number. "Project" stands just until Open() puts the user's own word in its
// place; the other four captions stay as written here.
const char* const kTabCaptions[kCount] = {"Clients", "Project", "Billing", "Markups", "Employees"};

// The rate rows: 0 under the clients, 1 under the projects.
bool hasRateRow(int list) { return list == kClients || list == kProjects; }

void setViewListManagerText(const QString& text)
{
    if (QAction* item = AppMenuBar::Item(QStringLiteral("ViewListManager")))
        item->setText(text);
}

// The number indexes the table directly, so it has to be one of the five lists. ShowRows asks for
// this text when a load brings back no rows value, which is different from an empty list.
QString readFailure(int list)
{
    static const char* const names[kCount] = {"client", "project", "billing category", "markup", "timekeeper"};
    return QStringLiteral("The %1 list could not be read from the data file; it shows what was read before.")
        .arg(QString::fromLatin1(names[list]));
}

} // namespace

// --- The shared window --------------------------------------------------------

ListManager* ListManager::Existing() { return s_window; }

// The window gets no parent, so it ends through WA_DeleteOnClose. Its lists are still empty on
// return: the caller has to run init(), as the opener does.
ListManager* ListManager::Shared()
{
    if (!s_window)
        s_window = new ListManager();
    return s_window;
}

void ListManager::SetHooks(ListManagerHooks installed) { hooks() = std::move(installed); }

const ListManagerHooks& ListManager::Hooks() { return hooks(); }

// Opening runs init() each time, so choosing the command with the window already open reads the
// five lists again. The two refresh signals are connected only if an App exists at the time of
// this call; the App is also their context object, so the connections end with it.
void ListManager::InstallOpeners(AppWindows& windows)
{
    windows.openListManager = [] {
        ListManager* window = Shared();
        window->init();
        window->show();
        window->raise();
        window->activateWindow();
    };
    // close() passes through closeEvent, where a typed rate may still keep the window open.
    windows.closeListManager = [] {
        if (ListManager* window = Existing())
            window->close();
    };
    if (App* app = App::Current()) {
        // Refreshes reach an open window only: with none, nothing listens.
        QObject::connect(app, &App::RefreshListRequested, app, [](ListKind kind) {
            TrailHandler("ListManager.RefreshList", [&] {
                if (ListManager* window = Existing())
                    window->ShowList(kind);
            });
        });
        QObject::connect(app, &App::ShowCategoryListRequested, app, [](int selectID) {
            TrailHandler("ListManager.ShowCategoryList", [&] {
                if (ListManager* window = Existing())
                    window->ShowCategoryList(selectID);
            });
        });
    }
}

// Build() has to come first, because Open() sizes, labels and sets the widgets that it makes. The
// rows are left to init().
ListManager::ListManager(QWidget* parent) : WinCheckWin(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ListManager"));
    setAttribute(Qt::WA_DeleteOnClose);
    // "[*]" is Qt's place holder for the modified mark. setWindowModified() in MakeDirty shows it
    // there while a typed rate is unsaved.
    setWindowTitle(QStringLiteral("List Manager[*]"));
    setModal(false);
    Build();
    TrailHandler("ListManager.Open", [&] { Open(); });
    // The tabs and headings keep the words the lists are named by, also
    // when legal mode or a term changes while the window is open.
    connect(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed, this, [this](Prefs::Array array, int index) {
        // A change of any text preference counts as a possible change of a term. ShowTerms just
        // writes captions and headings again, so a run without need does no more than repeat them.
        const bool legal = array == Prefs::Array::Bool && index == Prefs::kLegalTerms.index;
        const bool term = array == Prefs::Array::String;
        if (legal || term)
            TrailHandler("ListManager.TermsChanged", [&] { ShowTerms(); });
    });
}

// Sets words without loading a list, so a typed rate isn't asked about. Of the tabs just the
// projects' one takes its caption from the user's terms.
void ListManager::ShowTerms()
{
    m_tabs->setTabText(kProjects, Globals::ProjStr(1));
    for (int list = 0; list < ListManagerLists::kCount; ++list) {
        if (ListManagerModel* model = Model(list))
            model->SetHeadings(ListManagerLoads::Headings(list));
    }
}

void ListManager::Build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(AppMenuBar::CreateMenuBar(this));
    layout->setContentsMargins(20, 10, 20, 14);

    m_hideMarked = new QCheckBox(tr("Hide Marked Listings"), this);
    DialogParts::UseSmallFont(m_hideMarked);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(m_hideMarked);
    layout->addLayout(top);
    // Connected to clicked and not to toggled: clicked isn't sent for setChecked().
    // SetHideMarkedCheck can therefore set the box on a change of tab without storing a preference
    // or loading the list again.
    connect(m_hideMarked, &QCheckBox::clicked, this,
            [this](bool checked) { TrailHandler("ListManager.HideMarkedChk.Action", [&] { HideMarkedChk_Action(checked); }); });

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tp"));
    // Every tab stays in view: the window is never narrower than its tabs.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);
    layout->addWidget(m_tabs, 1);
    // The panes are added in the order of the list numbers, so a tab's index is also the list's
    // index. The handlers use m_tabs->currentIndex() in that sense, and a change of order here
    // would have to be made in the list constants too.
    for (int list = 0; list < kCount; ++list) {
        auto* pane = new QWidget(m_tabs);
        auto* paneLayout = new QVBoxLayout(pane);
        paneLayout->addWidget(MakeList(list), 1);
        if (list == kClients) {
            m_addressPlace = new QVBoxLayout;
            paneLayout->addLayout(m_addressPlace);
            m_address = new ClientAddressPanel(pane);
            m_addressPlace->addWidget(m_address);
            connect(m_address, &ClientAddressPanel::editRequested, this, [this](int clientID) {
                TrailHandler("ListManager.AddressCanvas.HandleDoubleClick",
                             [&] { EditItem(clientID, kClients, 1); });
            });
        }
        if (hasRateRow(list))
            paneLayout->addWidget(MakeRateRow(list));
        if (list == kProjects) {
            m_clientPop = new QComboBox(pane);
            m_clientPop->setObjectName(QStringLiteral("ClientPop"));
            m_clientPop->setToolTip(tr("Filter projects by client"));
            m_clientPop->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            m_clientPop->setMinimumContentsLength(16);
            m_viewBtn = new QPushButton(tr("View"), pane);
            m_viewBtn->setEnabled(false);
            m_viewBtn->hide();
            auto* row = new QHBoxLayout;
            row->addWidget(m_clientPop, 1);
            row->addWidget(m_viewBtn);
            paneLayout->addLayout(row);
            // The pop-up is still empty here. BuildClientPop fills it later with m_ignore set, so
            // filling it doesn't set off a load of the projects.
            connect(m_clientPop, &QComboBox::currentIndexChanged, this,
                    [this] { TrailHandler("ListManager.ClientPop.Change", [&] { ClientPop_Change(); }); });
        }
        m_tabs->addTab(pane, QString::fromLatin1(kTabCaptions[list]));
    }
    // Connected after the tabs are in. QTabWidget reports the first added tab as the new current
    // one, and tp_Change would then reach for lists and buttons that aren't made yet.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int pane) { TrailHandler("ListManager.tp.Change", [&] { tp_Change(pane); }); });

    m_widgetBtn = new QToolButton(this);
    m_widgetBtn->setObjectName(QStringLiteral("WidgetBtn"));
    m_widgetBtn->setText(QStringLiteral("\u2699"));
    m_widgetBtn->setToolTip(tr("Click to import, export or print lists"));
    m_widgetBtn->setPopupMode(QToolButton::InstantPopup);
    m_widgetBtn->setFocusPolicy(Qt::NoFocus);
    // The menu starts out empty. BuildGearMenu fills it anew just before it shows, so its entries
    // follow the tab, the rows and the hooks of that moment.
    m_widgetBtn->setMenu(new QMenu(m_widgetBtn));
    connect(m_widgetBtn->menu(), &QMenu::aboutToShow, this,
            [this] { TrailHandler("ListManager.WidgetBtn.MouseDown", [&] { BuildGearMenu(); }); });
    m_helpBtn = new ShowHelpBtn(this);
    m_helpBtn->setObjectName(QStringLiteral("HelpBtn1"));
    connect(m_helpBtn, &HelpButton::Open, this, [this] {
        TrailHandler("ListManager.HelpBtn1.Open", [&] {
            if (const App* app = App::Current())
                m_helpBtn->HelpID = app->GetHelpID(ListHelpTags::HelpTopic());
        });
    });
    m_editBtn = DialogParts::MakeButton(this, tr("Edit"));
    m_deleteBtn = DialogParts::MakeButton(this, tr("Delete"));
    m_newBtn = DialogParts::MakeButton(this, tr("New"));
    m_editBtn->setEnabled(false);
    m_deleteBtn->setEnabled(false);
    // In a dialog an auto-default button answers the Return key. With this off, Return in a list
    // or in a rate field doesn't press New, Edit or Delete.
    for (QPushButton* button : {m_editBtn, m_deleteBtn, m_newBtn})
        button->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_widgetBtn);
    bottom->addWidget(m_helpBtn);
    bottom->addStretch(1);
    bottom->addWidget(m_editBtn);
    bottom->addWidget(m_deleteBtn);
    bottom->addWidget(m_newBtn);
    layout->addLayout(bottom);
    connect(m_newBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("ListManager:NewBtn:Action", [&] { HandleNewBtnPush(); }); });
    connect(m_editBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("ListManager:ViewBtn:Action", [&] { EditBtn_Action(); }); });
    connect(m_deleteBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("ListManager:DeleteBtn:Action", [&] { DeleteBtn_Action(); }); });
}

// Builds a list as a chain: the model holds the rows as loaded, the proxy sorts them, and the view
// shows the proxy. A row number from the view therefore has to go through mapToSource before it
// indexes Rows(), and a model row through mapFromSource before it is selected.
QTableView* ListManager::MakeList(int list)
{
    Pane& pane = m_panes[size_t(list)];
    pane.model = new ListManagerModel(list, this);
    // The mark store asks for the data file at each mark and keeps no pointer to it, so a mark
    // goes to the data file that is open at that time.
    pane.model->SetMarkStore(
        [](int l, qint64 id, bool mark) { return ListManagerMarks::Store(DBOps::DataDB(), l, id, mark); });
    pane.proxy = new ListManagerSortProxy(this);
    pane.proxy->setSourceModel(pane.model);
    pane.view = new QTableView(this);
    pane.view->setObjectName(QStringLiteral("lb%1").arg(list));
    pane.view->setModel(pane.proxy);
    pane.view->setSelectionMode(QAbstractItemView::SingleSelection);
    pane.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    pane.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pane.view->setShowGrid(false);
    pane.view->setWordWrap(false);
    pane.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane.view->verticalHeader()->hide();
    pane.view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pane.view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    pane.view->horizontalHeader()->setStretchLastSection(false);
    pane.view->horizontalHeader()->setHighlightSections(false);
    // Until the lists' column widths are applied: a narrow check-box column.
    pane.view->horizontalHeader()->setMinimumSectionSize(20);
    pane.view->setColumnWidth(0, 24);
    // From here on a changed sort indicator makes the view sort its proxy. SortList blocks that
    // signal when it sets the indicator itself.
    pane.view->setSortingEnabled(true);
    // The filter sits on both objects because eventFilter matches key presses against the view and
    // changes of size against its viewport.
    pane.view->installEventFilter(this);
    pane.view->viewport()->installEventFilter(this);
    pane.view->setMinimumSize(120, 80);
    QHeaderView* header = pane.view->horizontalHeader();
    // Sizes set by code are reported here as well. m_applyingWidths is up during those, so a
    // column counts as sized by the user just when no width is being applied; from then on the
    // widths no longer follow the list's width.
    connect(header, &QHeaderView::sectionResized, this, [this, list] {
        if (!m_applyingWidths)
            m_widths[size_t(list)].userSized = true;
    });
    // The heading row's context menu offers the list's widths preset.
    auto* preset = new QAction(tr("Reset Column Widths"), header);
    preset->setObjectName(QStringLiteral("ListReset"));
    header->addAction(preset);
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(preset, &QAction::triggered, this, [this, list] {
        TrailHandler("ListManager.ListReset.HandleDoubleClick", [&] { PresetColumnWidths(list); });
    });
    // setModel() gives the view a new selection model, so this connection has to come after it.
    // Another setModel() later would leave the connection on the old selection model.
    connect(pane.view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, list] { TrailHandler(" ListManager:lb:Change", [&] { lb_Change(list); }); });
    connect(pane.view, &QTableView::doubleClicked, this,
            [this, list] { TrailHandler(" ListManager:lb:DoubleClick", [&] { lb_DoubleClick(list); }); });
    connect(pane.view->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this, list](int column, Qt::SortOrder order) {
                TrailHandler("ListManager.lb().HeaderPressed", [&] { HeaderPressed(list, column, order); });
            });
    // A stored mark with the marked listings hidden reads the list again,
    // once the click has been handled.
    connect(pane.model, &ListManagerModel::MarkStored, this, [this, list] {
        if (Prefs::BoolPrefs(Prefs::BoolPref{Prefs::kHideClients.index + list}))
            QMetaObject::invokeMethod(
                this, [this, list] { TrailHandler("ListManager.HandleHideCheck", [&] { RefreshList(list); }); },
                Qt::QueuedConnection);
    });
    return pane.view;
}

// Makes the label, field and button as one child widget, so that ShowRows can show or hide the
// three together. The row starts hidden, read-only and with its button off. The list must be the
// clients or the projects, the two that have a row.
QWidget* ListManager::MakeRateRow(int list)
{
    auto* row = new QWidget(this);
    RateRow& rate = m_rateRows[size_t(list)];
    rate.label = new QLabel(tr("Billing rate:"), row);
    rate.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = rate.label->font();
    bold.setBold(true);
    rate.label->setFont(bold);
    DialogParts::UseSmallFont(rate.label);
    rate.field = new NumsOnlyEditField(row);
    rate.field->setObjectName(list == kClients ? QStringLiteral("ClientBillRateEF") : QStringLiteral("ProjBillRateEF"));
    rate.field->AllowDecimal(true);
    rate.field->setReadOnly(true);
    rate.field->setMinimumWidth(81);
    rate.field->installEventFilter(this);
    rate.button = new QPushButton(tr("Edit"), row);
    rate.button->setObjectName(list == kClients ? QStringLiteral("ClientRateEditBtn")
                                                : QStringLiteral("ProjRateEditBtn"));
    // The button takes no focus of its own. RateButtonPressed moves the focus: to the field when
    // editing starts, and back to the list after a save.
    rate.button->setFocusPolicy(Qt::NoFocus);
    rate.button->setAutoDefault(false);
    rate.button->setEnabled(false);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rate.label, 1);
    layout->addWidget(rate.field);
    layout->addWidget(rate.button);
    row->setVisible(false);
    // ShowBillingRate and RestorePendingRate set m_ignore around their SetText, so that
    // RateField_Edited takes in what the user types and not what the code writes.
    connect(rate.field, &UndoableEditfield::TextChange, this, [this, list] {
        TrailHandler(list == kClients ? "ListManager.ClientBillRateEF.TextChange"
                                      : "ListManager.ProjBillRateEF.TextChange",
                     [&] { RateField_Edited(list, m_rateRows[size_t(list)].field->Text()); });
    });
    connect(rate.button, &QPushButton::clicked, this, [this, list] {
        TrailHandler(list == kClients ? "ListManager.ClientRateEditBtn.Action" : "ListManager.ProjRateEditBtn.Action",
                     [&] { RateButtonPressed(list); });
    });
    return row;
}

void ListManager::Open()
{
    m_tabs->setTabText(kProjects, Globals::ProjStr(1));
    setViewListManagerText(QStringLiteral("Hide List Manager"));
    // The larger of each measure wins: a size hint of 420 by 300 makes the smallest size 420 by
    // 456. Taken after the projects' caption is set above, since a long project word can widen the
    // tabs.
    const QSize smallest = minimumSizeHint().expandedTo(QSize(kMinWidth, kMinHeight));
    setMinimumSize(smallest);
    // These three are references into the preferences, so the std::max lines below raise the kept
    // values themselves. A kept width of 300 is 388 or more from here on.
    int& top = Prefs::ShortPrefs(Prefs::kListManagerTop);
    int& width = Prefs::ShortPrefs(Prefs::kListManagerWidth);
    int& height = Prefs::ShortPrefs(Prefs::kListManagerHeight);
    top = std::max(top, kLowestTop);
    width = std::max(width, smallest.width());
    height = std::max(height, smallest.height());
    resize(width, height);
    WindowPlacement::PlaceAt(*this, QPoint(Prefs::ShortPrefs(Prefs::kListManagerLeft), top));
    // The first tab is already current in a new window and tp_Change hasn't run for it, so the
    // check box is set here from the clients' preference.
    SetHideMarkedCheck(kClients);
    ApplyListFont();
}

// --- Reaching the lists ---------------------------------------------------------

void ListManager::init()
{
    Trail("ListManager.init", [&] {
        QString rateName = Prefs::StringPrefs(Prefs::kStandardRateName);
        if (rateName.isEmpty())
            rateName = Prefs::GetDefaultString(Prefs::kStandardRateName);
        // A negative answer means that neither list carries the default rate, and both labels keep
        // their text. Otherwise a rate name "Hourly" makes the label "Hourly:".
        const int rateList = ListManagerRates::RateList();
        if (rateList >= 0)
            m_rateRows[size_t(rateList)].label->setText(rateName + QLatin1Char(':'));
        // The clients come first because loading them builds the client pop-up, which
        // ClientFilterID() reads for the projects on the next line. At the first run the pop-up
        // then stands on "All" and the filter is -1. The -1 given as selection asks for no
        // particular listing.
        ShowClientList(-1);
        ShowProjectList(-1, ClientFilterID());
        ShowCategoryList(-1);
        ShowUserList(-1);
        ShowMarkupList(-1);
    });
}

void ListManager::RefreshList(int pane)
{
    // Reads one list again without asking for a listing to select, so ShowRows takes the first
    // loaded row unless a typed rate keeps its own listing. An index outside the five does
    // nothing.
    Trail("ListManager.RefreshList", [&] {
        switch (pane) {
        case kClients:
            ShowClientList(-1);
            break;
        case kProjects:
            ShowProjectList(-1, ClientFilterID());
            break;
        case kCategories:
            ShowCategoryList(-1);
            break;
        case kMarkups:
            ShowMarkupList(-1);
            break;
        case kTimekeepers:
            ShowUserList(-1);
            break;
        default:
            break;
        }
    });
}

void ListManager::ShowList(ListKind kind)
{
    Trail("ListManager.ShowList", [&] { RefreshList(ListOfType(kind)); });
}

ListKind ListManager::TypeFromPane() const
{
    return Trail("ListManager.TypeFromPane", [&] { return TypeOf(m_tabs->currentIndex()); });
}

QString ListManager::GetClient() const { return m_clientPop->currentText(); }

// -1 stands both for "All" and for a pop-up with no entry chosen. A caller that must tell the two
// apart has to look at currentIndex() as well, as HandleNewBtnPush does.
qint64 ListManager::ClientFilterID() const
{
    return m_clientPop->currentIndex() < 0 ? -1 : m_clientPop->currentData().toLongLong();
}

// Goes round at the end: with five tabs, 3 leads to 4 and 4 leads back to 0.
void ListManager::GoNextTab()
{
    Trail("ListManager:GoNextTab", [&] {
        const int current = m_tabs->currentIndex();
        m_tabs->setCurrentIndex(current >= m_tabs->count() - 1 ? 0 : current + 1);
    });
}

// The same round backwards: 0 leads to 4.
void ListManager::GoPrevTab()
{
    Trail("ListManager:GoPrevTab", [&] {
        const int current = m_tabs->currentIndex();
        m_tabs->setCurrentIndex(current <= 0 ? m_tabs->count() - 1 : current - 1);
    });
}

// --- Loads ----------------------------------------------------------------------

void ListManager::ShowClientList(qint64 selectID)
{
    Trail("ListManager:ShowClientList", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return;
        // Settled before the rows are read, because the answer may store the typed rate in the
        // data file. The ID that comes back is either the one asked for or that of the listing
        // whose typed rate is kept.
        const qint64 select = SettleRateBeforeLoad(kClients, selectID);
        ShowRows(kClients, ListManagerLoads::Clients(db, SpareRows(kClients)), select);
    });
}

void ListManager::ShowProjectList(qint64 selectID, qint64 clientID)
{
    Trail("ListManager:ShowProjectList", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return;
        const qint64 select = SettleRateBeforeLoad(kProjects, selectID);
        ShowRows(kProjects, ListManagerLoads::Projects(db, clientID, SpareRows(kProjects)), select);
        // The pop-up shows the client whose projects are listed.
        const int entry = m_clientPop->findData(clientID);
        // Choosing the entry by code would run ClientPop_Change and load the projects a second
        // time, hence m_ignore. Nothing is set when the client has no entry or is already the one
        // chosen.
        if (entry >= 0 && entry != m_clientPop->currentIndex()) {
            const QScopedValueRollback<bool> ignoring(m_ignore, true);
            m_clientPop->setCurrentIndex(entry);
        }
    });
}

void ListManager::ShowCategoryList(qint64 selectID)
{
    Trail("ListManager.ShowCategoryList", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return;
        // When the exclusions bring back no value, an empty list goes to the load. Categories have
        // no rate row, so there is nothing to settle first, and the same holds for markups and
        // timekeepers.
        const QStringList excluded = ExcludedCategories::Read(true).value_or(QStringList());
        ShowRows(kCategories, ListManagerLoads::Categories(db, excluded, SpareRows(kCategories)), selectID);
    });
}

void ListManager::ShowMarkupList(qint64 selectID)
{
    Trail("ListManager:ShowMarkupList", [&] {
        if (OBDataBase* db = DBOps::DataDB())
            ShowRows(kMarkups, ListManagerLoads::Markups(db, SpareRows(kMarkups)), selectID);
    });
}

void ListManager::ShowUserList(qint64 selectID)
{
    Trail("ListManager.ShowUserList", [&] {
        if (OBDataBase* db = DBOps::DataDB())
            ShowRows(kTimekeepers, ListManagerLoads::Timekeepers(db, SpareRows(kTimekeepers)), selectID);
    });
}

ListManagerRows ListManager::SpareRows(int list)
{
    return m_panes[size_t(list)].model->TakeSpareRows();
}

// The common end of the five loads. It changes rows, widths, selection and sort with m_ignore set,
// so that lb_Change does no more than update the buttons, and then does once itself what lb_Change
// would have done for the new selection. With no rows value it shows an alert and leaves the list
// as it was. An empty rows value is a good load that ends with nothing selected.
void ListManager::ShowRows(int list, std::optional<ListManagerRows> rows, qint64 selectID)
{
    if (!rows) {
        Globals::MyAlert(readFailure(list), true);
        return;
    }
    Pane& pane = m_panes[size_t(list)];
    const bool rateList = list == ListManagerRates::RateList();
    if (hasRateRow(list)) {
        // The field's parent is the row widget from MakeRateRow, so label, field and button appear
        // together. While a rate is pending the Edit or Save state is left alone here;
        // RestorePendingRate deals with it further down.
        m_rateRows[size_t(list)].field->parentWidget()->setVisible(rateList);
        if (!m_pending.IsPending())
            SetRateBtnState(list, false);
    }
    {
        const QScopedValueRollback<bool> ignoring(m_ignore, true);
        {
            const QScopedValueRollback<bool> applying(m_applyingWidths, true);
            pane.model->SetRows(std::move(*rows), ListManagerLoads::Headings(list));
            const int columns = pane.model->columnCount();
            // Hides the last column and shows the others: of five columns, 0 to 3 are seen and 4
            // isn't. Done after SetRows, when the column count belongs to the new rows.
            for (int column = 0; column < columns; ++column)
                pane.view->setColumnHidden(column, column == columns - 1);
        }
        // Every load goes back to the widths kept at the last closing.
        m_widths[size_t(list)].text = ListColumns::WidthsText(list);
        ApplyColumnWidths(list);
        // An ID of -1, or one that is no longer listed, falls back to model row 0, the first row
        // as loaded. In an empty list the row stays -1, and SelectRow then clears the selection.
        int row = selectID >= 0 ? pane.model->RowOfID(selectID) : -1;
        if (row < 0 && pane.model->rowCount() > 0)
            row = 0;
        SelectRow(list, row);
        SortList(list);
        // Has to follow SetRows, since the pop-up's entries are read from the clients' model.
        if (list == kClients)
            BuildClientPop();
    }
    m_lastID[size_t(list)] = SelectedID(list);
    // The stored rate goes into the field first. If a typed rate is pending and its listing is
    // selected, RestorePendingRate then writes the typed text over it, so this order matters.
    if (rateList) {
        ShowBillingRate(list);
        RestorePendingRate(list);
    }
    if (list == kClients)
        ShowClientAddress();
    UpdateButtons();
}

void ListManager::SortList(int list)
{
    Trail("ListManager.SortList", [&] {
        const Pane& pane = m_panes[size_t(list)];
        // One kept number holds both the column and the order; HeaderPressed writes it with
        // KeptByte and it is taken apart here. The present column count goes along when the column
        // is read.
        const int kept = ListManagerSort::KeptPref(list);
        const int column = ListManagerSort::KeptColumn(kept, pane.model->columnCount());
        const Qt::SortOrder order = ListManagerSort::KeptOrder(kept);
        {
            // The heading shows the kept sort; the list is sorted once, here.
            const QSignalBlocker blocker(pane.view->horizontalHeader());
            pane.view->horizontalHeader()->setSortIndicator(column, order);
        }
        pane.view->horizontalHeader()->viewport()->update();
        pane.proxy->sort(column, order);
        // Sorting can move the selected row out of view, so it is scrolled to once more.
        if (pane.view->currentIndex().isValid())
            pane.view->scrollTo(pane.view->currentIndex());
    });
}

void ListManager::BuildClientPop()
{
    Trail("ListManager:BuildClientPop", [&] {
        // Read before clear(), which would lose the choice.
        const qint64 shown = ClientFilterID();
        const QScopedValueRollback<bool> ignoring(m_ignore, true);
        m_clientPop->clear();
        m_clientPop->addItem(QStringLiteral("All"), qint64(-1));
        // The ID travels with each name as the entry's data. ClientFilterID reads that data and
        // not the text, so two clients of the same name stay apart.
        for (const ListManagerRow& row : Model(kClients)->Rows())
            m_clientPop->addItem(row.text[0], row.id);
        // The client chosen before stays chosen while it is listed.
        m_clientPop->setCurrentIndex(std::max(0, m_clientPop->findData(shown)));
    });
}

void ListManager::ClientPop_Change()
{
    if (m_ignore || m_clientPop->currentIndex() < 0)
        return;
    ShowProjectList(-1, ClientFilterID());
}

// Gives the row in the model and not the line on screen, so the result can index Rows() directly.
// After a sort the top line may be model row 12, and selecting it gives 12. Without a selection
// the result is -1.
int ListManager::SelectedRow(int list) const
{
    const Pane& pane = m_panes[size_t(list)];
    const QModelIndexList rows = pane.view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    return pane.proxy->mapToSource(rows.first()).row();
}

qint64 ListManager::SelectedID(int list) const
{
    const int row = SelectedRow(list);
    return row < 0 ? -1 : Model(list)->Rows()[size_t(row)].id;
}

// Takes a model row and finds its sorted place. A row out of range, such as the -1 from RowOfID,
// clears the selection. A change made here reaches lb_Change like a click does, so callers that
// don't want its questions and reloads set m_ignore first.
void ListManager::SelectRow(int list, int row)
{
    const Pane& pane = m_panes[size_t(list)];
    if (row < 0 || row >= pane.model->rowCount()) {
        pane.view->selectionModel()->clear();
        return;
    }
    const QModelIndex index = pane.proxy->mapFromSource(pane.model->index(row, 1));
    pane.view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                            | QItemSelectionModel::Rows);
    pane.view->scrollTo(index);
}

// --- Rows -----------------------------------------------------------------------

void ListManager::UpdateButtons()
{
    // Edit and Delete follow the list on show. The two rate buttons and View follow the selection
    // of their own list, whichever tab is in front.
    const int pane = m_tabs->currentIndex();
    const bool selected = pane >= 0 && SelectedRow(pane) >= 0;
    m_editBtn->setEnabled(selected);
    m_deleteBtn->setEnabled(selected);
    for (int list : {kClients, kProjects})
        m_rateRows[size_t(list)].button->setEnabled(SelectedRow(list) >= 0);
    m_viewBtn->setEnabled(SelectedRow(kProjects) >= 0);
}

// Answers a change of selection. The buttons are updated even with m_ignore set; the rest is for
// changes by the user. If a rate was typed for the listing just left, the question comes first,
// and its answer decides whether the selection goes back or the new listing's rate and address are
// shown.
void ListManager::lb_Change(int list)
{
    UpdateButtons();
    const qint64 id = SelectedID(list);
    if (m_ignore)
        return;
    if (id < 0) {
        if (list == kClients)
            ShowClientAddress();
        return;
    }
    if (list == ListManagerRates::RateList() && m_pending.IsPending() && m_pending.id != id) {
        // The ID is copied before the question because AskBeforeLeaving is handed m_pending
        // itself, while the branches below still need to know which listing the rate was typed
        // for.
        const qint64 typedFor = m_pending.id;
        switch (ListManagerRates::AskBeforeLeaving(m_pending, this)) {
        case ListManagerRates::Outcome::Kept: {
            // The typed rate stays with its listing, which stays selected.
            {
                // Without m_ignore this selection would run lb_Change again for the listing of the
                // typed rate, and ShowBillingRate would write the stored rate over the typed text.
                const QScopedValueRollback<bool> ignoring(m_ignore, true);
                SelectRow(list, Model(list)->RowOfID(typedFor));
            }
            if (list == kClients)
                ShowClientAddress();
            return;
        }
        case ListManagerRates::Outcome::Stored:
            Model(list)->ClearIncomplete(Model(list)->RowOfID(typedFor));
            break;
        case ListManagerRates::Outcome::Dropped:
            break;
        }
        MakeDirty(false);
    }
    m_lastID[size_t(list)] = id;
    if (list == ListManagerRates::RateList())
        ShowBillingRate(list);
    if (list == kClients)
        ShowClientAddress();
}

void ListManager::lb_DoubleClick(int list)
{
    // Goes through the button, so that a double click takes the same path as Edit and does nothing
    // while Edit is off.
    if (list == m_tabs->currentIndex() && m_editBtn->isEnabled())
        m_editBtn->click();
}

void ListManager::HeaderPressed(int list, int column, Qt::SortOrder order)
{
    // Just keeps the choice; the view does the sorting itself. SortList reads the value back at
    // the next load.
    ListManagerSort::KeptPref(list) = ListManagerSort::KeptByte(column, order);
}

void ListManager::TypeAhead(int list, const QString& text)
{
    // Keys that follow each other within the system's keyboard input interval add up to one text.
    // "s" and then "m" in quick succession look for "sm"; after a longer pause the "m" starts a
    // new search.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_typedAt > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_typedAt = now;
    m_typed += text;
    const Pane& pane = m_panes[size_t(list)];
    const int rows = pane.proxy->rowCount();
    if (rows == 0)
        return;
    // Found as the list sorts, by the composed forms: "mül" reaches a
    // "Müller" stored with a combining accent.
    const QString typed = ListNames::Composed(m_typed);
    // The last row is the answer when no name reaches the typed text, as with "zz" after Adams,
    // Miller and Smith.
    int found = rows - 1;
    // Takes the first row on show whose name doesn't come before the typed text, ignoring case.
    // With Adams, Miller and Smith in that order, "mi" finds Miller, and "mo" finds Smith because
    // Miller comes before "mo".
    for (int row = 0; row < rows; ++row) {
        const int source = pane.proxy->mapToSource(pane.proxy->index(row, 1)).row();
        const QString& name = pane.model->Rows()[size_t(source)].text[0];
        const QString composed = ListNames::MayDecompose(name) ? ListNames::Composed(name) : name;
        if (composed.compare(typed, Qt::CaseInsensitive) >= 0) {
            found = row;
            break;
        }
    }
    SelectRow(list, pane.proxy->mapToSource(pane.proxy->index(found, 1)).row());
}

bool ListManager::eventFilter(QObject* watched, QEvent* event)
{
    // Show counts as well as Resize because a list on a hidden tab is passed over by the
    // isVisible() test below, so its widths are applied when its tab comes to the front. The event
    // itself is passed on in either case.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        TrailHandler("ListManager.lb.Resize", [&] {
            for (int list = 0; list < kCount; ++list) {
                QTableView* view = m_panes[size_t(list)].view;
                if (watched != view->viewport() || !view->isVisible())
                    continue;
                // Shares of the width follow the list's width until the user
                // sizes a column.
                m_widths[size_t(list)].seen = true;
                if (!m_widths[size_t(list)].userSized)
                    ApplyColumnWidths(list);
            }
        });
        return WinCheckWin::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return WinCheckWin::eventFilter(watched, event);
    return TrailHandler("ListManager:KeyDown", [&] {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int list = 0; list < kCount; ++list) {
            if (watched != m_panes[size_t(list)].view)
                continue;
            // Left and Right change the tab when pressed alone; with Shift, Ctrl or another
            // modifier they go to the view. The keypad modifier is masked out because macOS sets
            // it for plain arrow keys too.
            if (key->modifiers() & ~Qt::KeypadModifier) {
                if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)
                    return false;
            }
            switch (key->key()) {
            case Qt::Key_Left:
                GoPrevTab();
                return true;
            case Qt::Key_Right:
                GoNextTab();
                return true;
            case Qt::Key_Tab:
                // Tab goes from the list to its rate field if that is on show. The loop further
                // down takes Tab in the field back to the list, so the two form a small circle.
                if (hasRateRow(list) && m_rateRows[size_t(list)].field->isVisible()) {
                    m_rateRows[size_t(list)].field->setFocus(Qt::TabFocusReason);
                    return true;
                }
                return false;
            default:
                break;
            }
            const QString text = key->text();
            // A space counts as printable, so a name such as "de la" can be typed in full, and the
            // view doesn't see the key. Return has no printable text and goes on to the view.
            if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
                TypeAhead(list, text);
                return true;
            }
            return false;
        }
        for (int list : {kClients, kProjects}) {
            if (watched == m_rateRows[size_t(list)].field && key->key() == Qt::Key_Tab) {
                lb(list)->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    });
}

void ListManager::tp_Change(int pane)
{
    // The index is -1 when no tab is current. The check box, the tips and the buttons are shared
    // by the five tabs, so they are set anew for the list that comes to the front.
    if (pane < 0)
        return;
    lb(pane)->setFocus();
    SetHideMarkedCheck(pane);
    SetHelpTags(pane);
    UpdateButtons();
}

// --- Hiding ---------------------------------------------------------------------

void ListManager::SetHideMarkedCheck(int pane)
{
    // The hide preferences are addressed as neighbours in list order: pane 3, the markups, reads
    // kHideClients.index + 3. A change to the order of the lists would have to be matched in the
    // preferences.
    m_hideMarked->setChecked(Prefs::BoolPrefs(Prefs::BoolPref{Prefs::kHideClients.index + pane}));
}

void ListManager::HideMarkedChk_Action(bool checked)
{
    const int pane = m_tabs->currentIndex();
    if (pane < 0)
        return;
    // Kept before the list is loaded again, so that the load starts with the new setting in place.
    Prefs::BoolPrefs(Prefs::BoolPref{Prefs::kHideClients.index + pane}) = checked;
    RefreshList(pane);
}

// --- Default rates ----------------------------------------------------------------

void ListManager::SetRateBtnState(int list, bool saving)
{
    Trail("ListManager.SetRateBtnState", [&] {
        const RateRow& rate = m_rateRows[size_t(list)];
        rate.button->setText(saving ? tr("Save") : tr("Edit"));
        rate.button->setToolTip(saving ? tr("Click to save changes.") : tr("Click to change billing rate."));
        // The read-only state is also the record of the mode. RateButtonPressed reads it to tell
        // whether a press means Edit or Save, so it has to change together with the button's text.
        rate.field->setReadOnly(!saving);
        rate.field->setToolTip(saving ? tr("Enter billing rate.") : tr("Click 'Edit' to change rate"));
    });
}

void ListManager::ShowBillingRate(int list)
{
    Trail("ListManager.ShowBillingRate", [&] {
        if (!hasRateRow(list))
            return;
        const qint64 id = SelectedID(list);
        if (id < 0)
            return;
        // Without m_ignore the rate written here could come back through RateField_Edited as a
        // rate typed by the user, and the window would count as modified.
        const QScopedValueRollback<bool> ignoring(m_ignore, true);
        m_rateRows[size_t(list)].field->SetText(ListManagerRates::RateText(list, id));
    });
}

void ListManager::RateField_Edited(int list, const QString& text)
{
    if (m_ignore)
        return;
    const qint64 id = SelectedID(list);
    if (id < 0)
        return;
    // Each change replaces the pending rate as a whole, with its list and listing, so later steps
    // don't depend on what is selected by then. The text is kept as typed, so that
    // RestorePendingRate can put it back unchanged.
    m_pending = PendingRate{list, id, text};
    MakeDirty(true);
}

// One button does two jobs. With the field read-only, a press opens it for typing and returns;
// with the field open, a press saves and closes it again.
void ListManager::RateButtonPressed(int list)
{
    RateRow& rate = m_rateRows[size_t(list)];
    if (rate.field->isReadOnly()) {
        SetRateBtnState(list, true);
        rate.field->setFocus();
        rate.field->SelectAll();
        return;
    }
    const qint64 id = SelectedID(list);
    if (id < 0)
        return;
    // Save: the typed rate on the listing it belongs to; with nothing typed,
    // the listing's own rate as it is kept (the field may show it rounded).
    const qint64 savedID = m_pending.IsPending() ? m_pending.id : id;
    // When the store fails the method ends here: the field stays open, the button still says Save,
    // and a typed rate remains pending for another try.
    if (m_pending.IsPending() ? !ListManagerRates::SavePending(m_pending)
                              : !ListManagerRates::StoreShownRate(list, id))
        return;
    // savedID was taken before the store, so the right row is found whatever has become of
    // m_pending since. The pending rate is cleared before ShowBillingRate, which then shows the
    // rate as it is stored now.
    Model(list)->ClearIncomplete(Model(list)->RowOfID(savedID));
    m_pending.Clear();
    MakeDirty(false);
    ShowBillingRate(list);
    SetRateBtnState(list, false);
    lb(list)->setFocus();
}

void ListManager::MakeDirty(bool dirty)
{
    Trail("ListManager.MakeDirty", [&] { setWindowModified(dirty); });
}

// Gives the ID that the coming load should select. A rate pending for the other list isn't
// touched. With a rate typed for client 7 and a load that asks for client 12, the answer Kept
// gives 7, so that RestorePendingRate finds the listing selected; the other answers give 12.
qint64 ListManager::SettleRateBeforeLoad(int list, qint64 selectID)
{
    if (!m_pending.IsPending() || m_pending.list != list)
        return selectID;
    if (ListManagerRates::AskBeforeLeaving(m_pending, this) == ListManagerRates::Outcome::Kept)
        return m_pending.id;
    MakeDirty(false);
    return selectID;
}

void ListManager::RestorePendingRate(int list)
{
    if (!m_pending.IsPending() || m_pending.list != list)
        return;
    if (SelectedID(list) != m_pending.id) {
        // Its listing is no longer listed: the typed rate goes with it.
        m_pending.Clear();
        MakeDirty(false);
        return;
    }
    {
        const QScopedValueRollback<bool> ignoring(m_ignore, true);
        m_rateRows[size_t(list)].field->SetText(m_pending.text);
    }
    // Puts the row back into its Save state, so that the typed text can be edited further and the
    // next press stores it.
    SetRateBtnState(list, true);
}

// --- New, Edit, Delete --------------------------------------------------------------

void ListManager::HandleNewBtnPush()
{
    Trail("ListManager.HandleNewBtnPush", [&] {
        App* app = App::Current();
        const int pane = m_tabs->currentIndex();
        if (!app || pane < 0)
            return;
        qint64 clientID = 0;
        if (pane == kProjects) {
            if (m_clientPop->currentIndex() < 0) {
                QApplication::beep();
                return;
            }
            // The filter's -1 for "All" goes to NewItem as 0, while a chosen client 12 goes as 12.
            // A pop-up with no entry chosen has already ended in a beep above.
            clientID = std::max<qint64>(0, ClientFilterID());
        }
        (void)app->NewItem(TypeFromPane(), QString(), QString(), false, static_cast<int>(clientID));
    });
}

void ListManager::EditBtn_Action()
{
    const int pane = m_tabs->currentIndex();
    if (pane < 0)
        return;
    const qint64 id = SelectedID(pane);
    if (id < 0)
        return;
    EditItem(id, pane, -1);
}

void ListManager::EditItem(qint64 id, int pane, int clientPage)
{
    // Opens the editor for the listing and afterwards reads its list again with the same listing
    // selected, whatever the editor's result was. If the listing is no longer there, ShowRows
    // selects the first loaded row. The clientPage matters for clients alone.
    Trail("ListManager:EditItem", [&] {
        App* app = App::Current();
        if (!app)
            return;
        const int listingID = static_cast<int>(id);
        switch (pane) {
        case kClients:
            (void)app->EditClientListing(listingID, clientPage);
            ShowClientList(id);
            // Comes after the clients, because their load rebuilds the pop-up from which the
            // filter is read.
            ShowProjectList(-1, ClientFilterID());
            break;
        case kProjects:
            app->EditProjectListing(listingID);
            ShowProjectList(id, ClientFilterID());
            break;
        case kCategories:
            (void)app->EditCategoryListing(listingID);
            ShowCategoryList(id);
            break;
        case kMarkups:
            (void)app->EditMarkupListing(listingID);
            ShowMarkupList(id);
            break;
        case kTimekeepers:
            (void)app->EditUserListing(listingID);
            ShowUserList(id);
            break;
        default:
            break;
        }
    });
}

void ListManager::DeleteBtn_Action()
{
    const int pane = m_tabs->currentIndex();
    const qint64 id = pane < 0 ? -1 : SelectedID(pane);
    if (id < 0) {
        QApplication::beep();
        return;
    }
    // An outcome other than Deleted leaves the list, the selection and a typed rate as they are.
    if (ListDeletion::Delete(TypeOf(pane), static_cast<int>(id)) != ListDeletion::Outcome::Deleted)
        return;
    // A rate typed for the listing went with it.
    if (m_pending.list == pane && m_pending.id == id) {
        // Cleared before RefreshList, since SettleRateBeforeLoad would otherwise ask about a rate
        // whose listing has just been deleted.
        m_pending.Clear();
        MakeDirty(false);
    }
    RefreshList(pane);
}

// --- Gear menu ------------------------------------------------------------------

void ListManager::BuildGearMenu()
{
    QMenu* menu = m_widgetBtn->menu();
    menu->clear();
    const int pane = m_tabs->currentIndex();
    if (pane < 0)
        return;
    // The empty word at the projects' place isn't shown; the user's own project word is taken
    // instead.
    static const char* const words[kCount] = {"Client", "", "Billing category", "Markups", "User"};
    const QString word = pane == kProjects ? Globals::ProjStr(1) : QString::fromLatin1(words[pane]);
    const ListKind type = TypeOf(pane);
    const bool hasRows = Model(pane)->rowCount() > 0;
    const ListManagerHooks& installed = hooks();
    auto add = [&](const QString& text, bool enabled, std::function<void()> run, const char* label) {
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        // The action keeps its own copy of what to run, so it outlives this call. The label is
        // kept as a bare pointer, so it has to be a string literal, as in the calls below.
        connect(action, &QAction::triggered, this, [run = std::move(run), label] { TrailHandler(label, run); });
    };
    // Import is offered for an empty list too and is just switched off without a hook. Export and
    // Print need rows and are left out when there are none.
    add(QStringLiteral("Import %1 List").arg(word), bool(installed.importList),
        [type] { hooks().importList(type); }, "ListManager.ImportList");
    if (hasRows) {
        add(QStringLiteral("Export %1 List").arg(word), bool(installed.exportList),
            [type] { hooks().exportList(type); }, "ListManager.ExportList");
        add(QStringLiteral("Print %1 List").arg(word), true, [this] { PrintList(); }, "ListManager.PrintList");
    }
    if (pane == kCategories) {
        add(QStringLiteral("Exclude Billing Categories"), App::Current() != nullptr,
            [this] {
                // Out of sight while the exclusions are edited, back whatever
                // becomes of them.
                hide();
                const auto back = qScopeGuard([this] { show(); });
                if (App* app = App::Current())
                    app->ExcludeBillingCategories(this);
            },
            "ListManager.WidgetBtn.Action");
    }
    if (pane == kClients) {
        add(QStringLiteral("Address Book Import"), App::Current() != nullptr,
            [] {
                if (App* app = App::Current())
                    app->HandleAddressBookImport();
            },
            "ListManager.WidgetBtn.Action");
    }
    if (hasRows)
        menu->addSeparator();
    add(QStringLiteral("Text font/size"), true, [this] { HandleFontChange(); }, "ListManager.HandleFontChange");
}

void ListManager::PrintList()
{
    Trail("ListManager.PrintList", [&] {
        const int pane = m_tabs->currentIndex();
        if (pane < 0)
            return;
        // The loaded rows in the order on show, each with the texts of the
        // columns between the check box and the unseen last column.
        const Pane& shown = m_panes[size_t(pane)];
        // Leaves out the check box and the unseen column: five columns give three texts, three
        // give one. The clamp keeps k within 0 to 2 and turns a count below two into no texts.
        const int texts = std::clamp(shown.model->columnCount() - 2, 0, 3);
        QList<QStringList> rows;
        for (int row = 0; row < shown.proxy->rowCount(); ++row) {
            const int source = shown.proxy->mapToSource(shown.proxy->index(row, 0)).row();
            const ListManagerRow& listing = shown.model->Rows()[size_t(source)];
            QStringList line;
            for (int k = 0; k < texts; ++k)
                line << listing.text[k];
            rows << line;
        }
        ListPrinting::Print(ListPrinting::ForList(pane, rows), this);
    });
}

void ListManager::HandleFontChange()
{
    Trail("ListManager.HandleFontChange", [&] {
        if (ListColumns::ChangeListFont(this))
            ApplyListFont();
    });
}

// --- Columns, font, help tags and the address panel -------------------------------

void ListManager::ApplyListFont()
{
    Trail("ListManager.ApplyListFont", [&] {
        // Without a chosen font the lists follow the application's.
        const QString& name = Prefs::StringPrefs(Prefs::kListFontName);
        // A size above 0 or a font name other than "System", in any case of letters, counts as a
        // choice. An empty name with size 0 doesn't.
        const bool chosen = Prefs::BytePrefs(Prefs::kListFontSize) > 0
            || (!name.isEmpty() && QString::compare(name, QLatin1String("System"), Qt::CaseInsensitive) != 0);
        const QFont font = ListColumns::ListFont();
        for (const Pane& pane : m_panes) {
            // An empty QFont takes the view's own font away, so it follows the application's
            // again. With a chosen font the rows are 8 pixels higher than the font: 15 gives 23.
            pane.view->setFont(chosen ? font : QFont());
            if (chosen)
                pane.view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
            else
                pane.view->verticalHeader()->resetDefaultSectionSize();
        }
        m_address->SetListFont(font);
    });
}

void ListManager::ApplyColumnWidths(int list)
{
    Trail(" ListManager:SetColumnWidths", [&] {
        const Pane& pane = m_panes[size_t(list)];
        const QScopedValueRollback<bool> applying(m_applyingWidths, true);
        ListColumns::Apply(*pane.view->horizontalHeader(), m_widths[size_t(list)].text, pane.view->viewport()->width());
        // The widths come from the kept text again, so they follow the list's width until the user
        // next sizes a column.
        m_widths[size_t(list)].userSized = false;
    });
}

void ListManager::PresetColumnWidths(int list)
{
    // A column count that has no preset leaves the widths as they are.
    const std::optional<QString> preset = ListColumns::Preset(Model(list)->columnCount());
    if (!preset)
        return;
    // Until the list is next loaded.
    m_widths[size_t(list)].text = *preset;
    ApplyColumnWidths(list);
}

void ListManager::StoreColumnWidths()
{
    Trail(" ListManager:SaveColumnWidths", [&] {
        for (int list = 0; list < kCount; ++list) {
            const QHeaderView& header = *lb(list)->horizontalHeader();
            const Widths& widths = m_widths[size_t(list)];
            // A list never laid out on screen keeps the widths it was given.
            if (widths.text.isEmpty())
                continue;
            // "seen" is set at the first show or resize of a visible list. From then on the
            // header's present widths are what gets stored; before that the header was never
            // fitted to a width on screen, so the text it was given goes back.
            ListColumns::StoreWidths(list, widths.seen ? ListColumns::CurrentText(header) : widths.text);
            if (widths.seen)
                ListColumns::RecordWidths(list, header);
        }
    });
}

void ListManager::SetHelpTags(int pane)
{
    Trail("ListManager.SetHelpTags", [&] {
        const std::optional<ListHelpTags> tags = ListHelpTags::For(pane);
        if (!tags)
            return;
        m_newBtn->setToolTip(tags->newTag);
        m_editBtn->setToolTip(tags->editTag);
        m_deleteBtn->setToolTip(tags->deleteTag);
    });
}

void ListManager::ShowClientAddress()
{
    Trail("ListManager.ShowClientAddress", [&] {
        // Without a QMDFiles instance the panel is left as it is. Otherwise it follows the
        // clients' selection and hides when there is none.
        if (!QMDFiles::Instance())
            return;
        const qint64 id = SelectedID(kClients);
        if (id < 0)
            m_address->hide();
        else
            m_address->ShowClient(static_cast<int>(id));
    });
}

// --- Menus and closing ------------------------------------------------------------

void ListManager::EnableMenuItems(AppMenuBar& bar)
{
    (void)bar;
    if (QAction* close = AppMenuBar::Item(QStringLiteral("FileClose")))
        close->setEnabled(true);
}

bool ListManager::MenuHandler(const QString& itemName)
{
    if (itemName != QLatin1String("FileClose"))
        return false;
    // The command counts as handled even if closeEvent refuses and the window stays.
    TrailHandler("ListManager.FileClose", [&] { close(); });
    return true;
}

void ListManager::closeEvent(QCloseEvent* event)
{
    // The question about a typed rate comes before anything is kept, so a refused close changes no
    // preference and leaves the window working as before.
    TrailHandler("ListManager.Close", [&] {
        if (!ListManagerRates::AskBeforeClosing(m_pending, this)) {
            event->ignore();
            return;
        }
        MakeDirty(false);
        // Not set back, because the window is on its way out: selection or pop-up changes from
        // here on start no load and ask no question.
        m_ignore = true;
        StoreColumnWidths();
        setViewListManagerText(QStringLiteral("Show List Manager"));
        // Place, size and widths are read while the window and its headers still exist; Open() and
        // ShowRows take them up again in the next window.
        const QPoint place = WindowPlacement::KeptPlace(*this);
        Prefs::ShortPrefs(Prefs::kListManagerLeft) = place.x();
        Prefs::ShortPrefs(Prefs::kListManagerTop) = place.y();
        Prefs::ShortPrefs(Prefs::kListManagerWidth) = width();
        Prefs::ShortPrefs(Prefs::kListManagerHeight) = height();
        event->accept();
    });
}
