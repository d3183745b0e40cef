/*
 * Runs the page on which the client, the projects, the kinds of entries and the billing period of
 * a new invoice are chosen. Selecting a client stores its id in the shared InvoiceSetup and
 * refills the project list; a change of the selected projects then rewrites the setup's project
 * ids and names, and may replace the period. Signals pass these changes on to whoever listens,
 * while the boxes write straight to the preferences. The constructor builds and connects the
 * controls but leaves the lists empty, so Fill has to run before a client can be chosen.
 */
#include "invoices/InvoiceSetupIncludePage.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/InvoiceSelections.h"
#include "data/ListModel.h"
#include "data/QMDFiles.h"
#include "invoices/InvoiceSetupControls.h"
#include "ui/CalendarBtn.h"
#include "ui/ChoiceTexts.h"
#include "ui/DateFieldAids.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateFieldTeller.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

namespace {

// A project row's whole name: the row itself may show it cut to the list.
constexpr int kWholeNameRole = Qt::UserRole + 2;

} // namespace

// The proxy goes into ClientList here, still without a source model, because setModel creates the
// selection model that connectHandlers connects to. Setting another model on the view later would
// replace that selection model and leave ClientList_Change unconnected.
InvoiceSetupIncludePage::InvoiceSetupIncludePage(InvoiceSetup& setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(setup)
{
    using InvoiceSetupControls::Box;
    auto* clientLabel = new QLabel(QStringLiteral("Create invoice for:"), this);
    auto* projectLabel = new QLabel(InvoiceSetup::WithProjectTerm(QStringLiteral("Project(s):"), true), this);
    ClientList = new QListView(this);
    ClientList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ClientList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ClientList->setMinimumSize(200, 240);
    // The engine's own order of names, capitals before small letters; a
    // name that ties keeps the client list's order.
    m_clients = new ChoiceTexts::ShownNames(this);
    m_clients->setSortRole(ListModel::NameRole);
    m_clients->setSortCaseSensitivity(Qt::CaseSensitive);
    m_clients->sort(0);
    ClientList->setModel(m_clients);
    ProjectList = new QListWidget(this);
    ProjectList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ProjectList->setMinimumSize(200, 240);
    SelectAllCB = Box(InvoiceSetup::WithProjectTerm(QStringLiteral("Select all client projects"), false), true, this);

    const char* kinds[] = {"Time entries",     "Expense entries",          "Marked entries",
                           "Unmarked entries", "Billing retainer entries", "Items applied to retainer"};
    for (size_t i = 0; i < cb.size(); ++i)
        cb[i] = Box(QString::fromLatin1(kinds[i]), true, this);
    cb[0]->setToolTip(QStringLiteral("Check to include time entries in this invoice"));
    cb[1]->setToolTip(QStringLiteral("Check to include expense entries in your new invoice"));

    auto* kindsBox = new QVBoxLayout;
    kindsBox->addWidget(new QLabel(QStringLiteral("Include:"), this));
    for (QCheckBox* box : cb)
        kindsBox->addWidget(box);
    kindsBox->addStretch(1);

    auto* lists = new QGridLayout;
    lists->addWidget(clientLabel, 0, 0);
    lists->addWidget(projectLabel, 0, 1);
    lists->addWidget(ClientList, 1, 0);
    lists->addWidget(ProjectList, 1, 1);
    lists->addLayout(kindsBox, 1, 2);
    lists->addWidget(SelectAllCB, 2, 0);

    startDateFld = new QLineEdit(this);
    startDateFld->setToolTip(QStringLiteral("Enter a beginning date for this invoice"));
    endDateFld = new QLineEdit(this);
    endDateFld->setToolTip(QStringLiteral("Enter the last date you want included in this invoice"));
    DateSel = new QToolButton(this);
    DateSel->setText(QStringLiteral("\u25BE"));
    DateSel->setToolTip(QStringLiteral("Quick-enter dates"));
    // A click on the button leaves the keyboard focus in the field being edited.
    DateSel->setFocusPolicy(Qt::NoFocus);
    DateSel->setPopupMode(QToolButton::InstantPopup);
    // The menu starts empty; FillQuickDates fills it whenever it is about to show.
    DateSel->setMenu(new QMenu(DateSel));
    calBtn = new CalendarBtn(this);
    calBtn->setToolTip(QStringLiteral("Click to pick a date from a calendar for the highlighted date field."));
    PlusBtn = DateFieldAids::StepButton(QStringLiteral("+"), QStringLiteral("Increases date by one day"), this);
    MinusBtn = DateFieldAids::StepButton(QStringLiteral("-"), QStringLiteral("Decreases date by one day"), this);
    DateAids = new DateFieldAids(QStringLiteral("InvoiceSetupWin"), startDateFld, endDateFld, calBtn, PlusBtn,
                                 MinusBtn, [] { return QDate::currentDate(); }, this);
    QHBoxLayout* dates = DateAids->Row(new QLabel(QStringLiteral("Include dates from:"), this),
                                       new QLabel(QStringLiteral("to"), this), DateSel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(dates);

    InvoiceSetupControls::Name({{ClientList, "ClientList"},
                                {ProjectList, "ProjectList"},
                                {SelectAllCB, "SelectAllCB"},
                                {startDateFld, "startDateFld"},
                                {endDateFld, "endDateFld"},
                                {DateSel, "DateSel"},
                                {calBtn, "calBtn"},
                                {MinusBtn, "MinusBtn"},
                                {PlusBtn, "PlusBtn"},
                                {DateAids, "DateAids"}});
    for (size_t i = 0; i < cb.size(); ++i)
        cb[i]->setObjectName(QStringLiteral("cb%1").arg(i));
    connectHandlers();
}

void InvoiceSetupIncludePage::connectHandlers()
{
    // A failure is labelled with the window, the control and the event: to
    // the user and in the error trail the page is the setup window.
    connect(ClientList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TrailHandler("InvoiceSetupWin.ClientList.Change", [&] { ClientList_Change(); }); });
    connect(ProjectList, &QListWidget::itemSelectionChanged, this,
            [this] { TrailHandler("InvoiceSetupWin.ProjectList.Change", [&] { ProjectList_Change(); }); });
    connect(SelectAllCB, &QCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("InvoiceSetupWin.SelectAllCB.Action", [&] { SelectAllCB_Action(checked); });
    });
    // The index is captured by value so that one handler serves all boxes and still knows which
    // preference to write.
    for (int i = 0; i < static_cast<int>(cb.size()); ++i)
        connect(cb.at(static_cast<size_t>(i)), &QCheckBox::toggled, this, [this, i](bool checked) {
            TrailHandler("InvoiceSetupWin.cb.Action", [&] { cb_Action(i, checked); });
        });
    ProjectList->installEventFilter(this);
    // The aids tell of a bad date; the page keeps the dates read.
    for (QLineEdit* field : {startDateFld, endDateFld})
        field->installEventFilter(this);
    connect(DateSel->menu(), &QMenu::aboutToShow, this, &InvoiceSetupIncludePage::FillQuickDates);
}

// Selecting the first client sets off the whole chain by signals: ClientList_Change,
// ShowClientProjects, then ProjectList_Change. When Fill returns, the setup therefore already
// holds a client and its project choice, unless the client list is empty.
void InvoiceSetupIncludePage::Fill()
{
    // The client list fills and selects its first client, which lists its
    // projects.
    {
        const QSignalBlocker refill(ClientList->selectionModel());
        QMDFiles* files = QMDFiles::Instance();
        ListModel* clients = files ? files->Model(ListKind::Clients) : nullptr;
        if (!clients) {
            // Without the program's lists the page reads its own.
            clients = new ListModel(ListKind::Clients, m_clients);
            clients->Reload();
        }
        // Only the proxy's source changes; the view keeps its model and with it the selection
        // model connected in the constructor.
        m_clients->setSourceModel(clients);
    }
    // Long names are cut apart to the list's width, whole in their tips.
    ChoiceTexts::FitToView(*ClientList);
    // This has to stand outside the block above: with the blocker still alive the selection would
    // be silent and no projects would be listed.
    if (m_clients->rowCount() > 0)
        ClientList->selectionModel()->setCurrentIndex(m_clients->index(0, 0), QItemSelectionModel::ClearAndSelect);
    // A box that changes state here runs cb_Action, which writes back the value just read, so the
    // preferences stay as they were.
    for (size_t i = 0; i < cb.size(); ++i)
        cb[i]->setChecked(Prefs::BoolPrefs(InvoiceSetup::EntryKindPref(static_cast<int>(i))));
}

// Chooses the client and projects of the invoice carried forward. Returns false, with the
// selection untouched, when there is no client or it is not listed. An invoice that billed no
// projects still gives true, and projects that are not in the list are passed over.
bool InvoiceSetupIncludePage::SelectCarried(const InvoiceSetup::CarriedInvoice& carried)
{
    if (!carried.client)
        return false;
    bool listed = false;
    for (int row = 0; row < m_clients->rowCount() && !listed; ++row) {
        const QModelIndex client = m_clients->index(row, 0);
        if (client.data(ListModel::IdRole).toInt() == *carried.client) {
            // The signal is handled before this call returns, so when the client changes, the loop
            // below already runs over that client's projects.
            ClientList->selectionModel()->setCurrentIndex(client, QItemSelectionModel::ClearAndSelect);
            listed = true;
        }
    }
    if (!listed)
        return false;
    for (int row = 0; row < ProjectList->count(); ++row) {
        if (carried.projects.contains(ProjectList->item(row)->data(Qt::UserRole).toInt()))
            ProjectList->item(row)->setSelected(true);
    }
    // The client may have been the one listed first, already current: the
    // choice (and the number it proposes) is taken afresh either way.
    ProjectList_Change();
    return true;
}

InvoiceIncludeChoices InvoiceSetupIncludePage::Choices() const
{
    InvoiceIncludeChoices choices;
    // The list starts with six entries, box 0 first, and is written by index; a box beyond the
    // sixth would need a longer default in InvoiceIncludeChoices.
    for (size_t i = 0; i < cb.size(); ++i)
        choices.kinds[static_cast<qsizetype>(i)] = cb[i]->isChecked();
    choices.start = DateFieldMemory::ReadableText(startDateFld);
    choices.end = DateFieldMemory::ReadableText(endDateFld);
    return choices;
}

void InvoiceSetupIncludePage::SetChoices(const InvoiceIncludeChoices& choices)
{
    // value() gives false for a box the list does not reach. A box that changes also stores its
    // preference through cb_Action, so putting choices back is not limited to the screen.
    for (size_t i = 0; i < cb.size(); ++i)
        cb[i]->setChecked(choices.kinds.value(static_cast<qsizetype>(i)));
    startDateFld->setText(choices.start);
    endDateFld->setText(choices.end);
}

void InvoiceSetupIncludePage::OpenSelectAll()
{
    // When this turns the box on, SelectAllCB_Action runs and selects the projects listed; a box
    // already in the stored state fires nothing.
    SelectAllCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects));
}

void InvoiceSetupIncludePage::FocusClients()
{
    ClientList->setFocus();
}

void InvoiceSetupIncludePage::WatchKeys(QObject* filter)
{
    // Qt calls the filter installed last first, so this one sees the keys before the page's own
    // eventFilter and can keep them from it by returning true.
    for (QWidget* control : std::initializer_list<QWidget*>{startDateFld, endDateFld, ClientList, ProjectList})
        control->installEventFilter(filter);
}

QString InvoiceSetupIncludePage::ClientName() const
{
    // The client whose projects are listed, whichever row is current.
    const QModelIndex client = ChosenClient();
    // The role is read rather than the row's text, which may be cut to the list's width.
    return client.isValid() ? client.data(ListModel::FullNameRole).toString() : QString();
}

QModelIndex InvoiceSetupIncludePage::ChosenClient() const
{
    // With several clients selected, the first in the list counts.
    const QItemSelectionModel* selection = ClientList->selectionModel();
    // Rows are counted in the proxy's sorted order: with rows 2 and 5 selected, row 2 is returned,
    // whichever was clicked first. An invalid index means that none is selected.
    for (int row = 0; row < m_clients->rowCount(); ++row) {
        if (selection->isRowSelected(row))
            return m_clients->index(row, 0);
    }
    return {};
}

// --- Clients and projects ------------------------------------------------------

void InvoiceSetupIncludePage::ClientList_Change()
{
    const QModelIndex first = ChosenClient();
    // An emptied selection changes nothing: the setup keeps the last client, whose projects stay
    // listed.
    if (!first.isValid())
        return;
    // Must come before ShowClientProjects, which looks the projects up by this id.
    m_setup.Client = first.data(ListModel::IdRole).toInt();
    ShowClientProjects();
}

void InvoiceSetupIncludePage::ShowClientProjects()
{
    // Listeners are told while the setup already names the new client but the list still shows the
    // previous projects.
    emit ClientChosen();
    {
        // Clearing a list with selected rows would otherwise run ProjectList_Change halfway
        // through the refill and propose numbers and dates for no projects.
        const QSignalBlocker refill(ProjectList);
        ProjectList->clear();
        for (const auto& project : InvoiceSetup::ProjectsOfClient(DBOps::DataDB(), m_setup.Client)) {
            // Given the list as parent, the item is appended to it and owned by it; clear()
            // deletes it.
            auto* row = new QListWidgetItem(project.Text(), ProjectList);
            row->setData(Qt::UserRole, project.id);
            row->setData(Qt::UserRole + 1, project.jobNum);
            row->setData(kWholeNameRole, project.Text());
        }
    }
    ChoiceTexts::FitToView(*ProjectList);
    // Either way ProjectList_Change runs after the refill: selectAll reaches it through the
    // selection signal, the other branch calls it directly. An empty list takes the direct call,
    // as selecting all of nothing would give no signal and leave the former client's projects in
    // the setup.
    if (Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects) && ProjectList->count() > 0)
        ProjectList->selectAll();
    else
        ProjectList_Change();
}

void InvoiceSetupIncludePage::ProjectList_GotFocus()
{
    // Entering the list with nothing selected picks its first project; an existing selection is
    // left alone.
    if (ProjectList->count() > 0 && ProjectList->selectedItems().isEmpty())
        ProjectList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

void InvoiceSetupIncludePage::ProjectList_Change()
{
    m_selectionCount = static_cast<int>(ProjectList->selectedItems().size());
    LoadProjects();
    // Emitted last, so that listeners find the selection count and the setup's projects up to
    // date.
    emit ChoicesChanged();
}

// Walks the rows from top to bottom instead of using the order of selection, so ids, names and job
// numbers match position by position. Clicking the third row and then adding the first gives the
// first row's project at index 0 in all three.
void InvoiceSetupIncludePage::LoadProjects()
{
    m_setup.ProjIDArr.clear();
    m_setup.ProjNames.clear();
    QStringList jobNums;
    for (int row = 0; row < ProjectList->count(); ++row) {
        const QListWidgetItem* item = ProjectList->item(row);
        if (!item->isSelected())
            continue;
        m_setup.ProjIDArr << item->data(Qt::UserRole).toInt();
        m_setup.ProjNames << item->data(kWholeNameRole).toString();
        jobNums << item->data(Qt::UserRole + 1).toString();
    }
    emit ProjectsChosen(jobNums);
    // Period choice 4 depends on the chosen projects, so it is worked out again at each change,
    // replacing what the date fields show. It has to follow the loop because LoadDefaultDates
    // reads ProjIDArr.
    if (Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod) == 4)
        LoadDefaultDates();
}

void InvoiceSetupIncludePage::SelectAllCB_Action(bool checked)
{
    Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects) = checked;
    // Unchecking stores the preference but leaves the selected projects selected.
    if (checked && ProjectList->count() > 0)
        ProjectList->selectAll();
}

void InvoiceSetupIncludePage::cb_Action(int box, bool checked)
{
    Prefs::BoolPrefs(InvoiceSetup::EntryKindPref(box)) = checked;
    emit ChoicesChanged();
}

// --- Dates ---------------------------------------------------------------------

bool InvoiceSetupIncludePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ProjectList && event->type() == QEvent::FocusIn) {
        ProjectList_GotFocus();
        return QWidget::eventFilter(watched, event);
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    // Events of other watched objects, the project list's included, go on unhandled; the cast
    // gives null for anything that is not a line edit.
    if (!field || (field != startDateFld && field != endDateFld))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Every key stays: the date is read whole when the field is left.
        DateFieldTeller::TellKey(field, event);
        break;
    case QEvent::FocusOut:
        // The filter runs before the field handles the event itself, so the text is read as the
        // user left it.
        DateFieldLeft(field);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void InvoiceSetupIncludePage::DateFieldLeft(QLineEdit* field)
{
    // Empty or unreadable text leaves the date read before in place.
    if (field->text().isEmpty())
        return;
    const auto date = InvoiceSetup::ReadDate(DateFieldMemory::ReadableText(field));
    if (!date)
        return;
    if (field == startDateFld)
        m_startDate = *date;
    else
        m_endDate = *date;
}

void InvoiceSetupIncludePage::FillQuickDates()
{
    // The ranges are worked out from today at the moment of the click.
    QMenu* menu = DateSel->menu();
    // Clearing deletes the actions of the last showing, which the menu owns, so the ranges do not
    // pile up.
    menu->clear();
    const QDate today = QDate::currentDate();
    for (int item = 1; item <= InvoiceSetup::kQuickRangeCount; ++item) {
        const auto range = InvoiceSetup::QuickRange(item, today);
        menu->addAction(Utilities::ShortDateText(range.first) + QStringLiteral(" - ") +
                            Utilities::ShortDateText(range.second),
                        this, [this, item] {
                            // The action carries the item number, not the dates; ChooseQuickRange
                            // works the range out again from the current day.
                            TrailHandler("InvoiceSetupWin.DateSel.Action", [&] { ChooseQuickRange(item); });
                        });
    }
}

void InvoiceSetupIncludePage::ChooseQuickRange(int item)
{
    const auto range = InvoiceSetup::QuickRange(item, QDate::currentDate());
    DateFieldMemory::Show(startDateFld, range.first);
    DateFieldMemory::Show(endDateFld, range.second);
    // One signal after both fields are set, so listeners never see a new start beside an old end.
    emit ChoicesChanged();
}

void InvoiceSetupIncludePage::LoadDefaultDates()
{
    const int choice = Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod);
    // The entry days are queried for choice 4 alone; other choices pass none and spare the
    // database.
    const std::optional<std::pair<int, int>> projectDates =
        choice == 4 ? InvoiceSelections::EntryDays(DBOps::DataDB(), m_setup.ProjIDArr) : std::nullopt;
    const auto period = InvoiceSetup::DefaultPeriod(
        choice, QDate::currentDate(), Prefs::BytePrefs(Prefs::kInvoiceWeekStart), projectDates,
        Prefs::DoublePrefs(Prefs::kLastInvoicePeriodStart), Prefs::DoublePrefs(Prefs::kLastInvoicePeriodEnd));
    DateFieldMemory::Show(startDateFld, period.first);
    DateFieldMemory::Show(endDateFld, period.second);
    emit ChoicesChanged();
}
