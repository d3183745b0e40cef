/*
 * Shows one saved setting as a dialog and passes the user's choices to the QuickInvoice run it
 * owns. Filling the client list selects its first row, and each step sets off the next: the client
 * fills the project list, the project selection asks the run for a number, a description and
 * perhaps new dates, and the result decides whether OK is enabled. The constructor already goes
 * through that chain; init then starts the run and shows the window. OK and Cancel both end in a
 * delayed close that deletes the dialog, and a static QPointer to the current dialog is cleared as
 * soon as that close begins.
 */
#include "invoices/QuickInvoiceDlg.h"

#include "app/MainWindow.h"
#include "app/QuickRunners.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "invoices/InvoiceSetup.h"
#include "ui/CalendarBtn.h"
#include "ui/ChoiceTexts.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateSelector.h"
#include "ui/KeyList.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"
#include "ui/WindowPlacement.h"
#include "ui/HelpLink.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The pointer turns null by itself when the dialog is deleted, which WA_DeleteOnClose brings about
// at closing. TimedClose and closeEvent clear it earlier, while the dialog still exists.
QPointer<QuickInvoiceDlg>& quickInvoiceDlgShared()
{
    static QPointer<QuickInvoiceDlg> shared;
    return shared;
}

// The role of a project row's job number; the id is in Qt::UserRole.
constexpr int kQuickInvoiceJobNumRole = Qt::UserRole + 1;
// A client row's name as stored, beside the text it shows.
constexpr int kClientNameRole = Qt::UserRole + 2;

KeyList* quickInvoiceList(QAbstractItemView::SelectionMode mode, QWidget* parent)
{
    auto* list = new KeyList(parent);
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setSelectionMode(mode);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lists share the window's width: long names are cut rather than
    // widen the window.
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // Two lists at this minimum, the grid's gap of 13 and the side margins of 20 each need 196 +
    // 13 + 196 + 40 = 445 pixels, just under the window's minimum width of 446.
    list->setMinimumSize(196, 174);
    return list;
}

} // namespace

QuickInvoiceDlg* QuickInvoiceDlg::Get()
{
    QPointer<QuickInvoiceDlg>& shared = quickInvoiceDlgShared();
    // Null means that no dialog was built yet, that the last one was deleted, or that it has begun
    // to close; each case gets a new dialog with a fresh run.
    if (!shared)
        shared = new QuickInvoiceDlg(MainWindow::Existing());
    return shared;
}

QuickInvoiceDlg* QuickInvoiceDlg::Current()
{
    return quickInvoiceDlgShared();
}

void QuickInvoiceDlg::Install()
{
    // The lambda asks Get() at each call instead of keeping a dialog, since a dialog serves one
    // setting and is then deleted. The answer of init is dropped because the user has already been
    // told.
    QuickRunners::SetQuickInvoiceRunner([](const QString& settingsFile) { Get()->init(settingsFile); });
}

QuickInvoiceDlg::QuickInvoiceDlg(QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_run(std::make_unique<QuickInvoice>())
{
    // Closing also destroys the run, which the dialog holds by unique_ptr.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quick Invoice"));
    HelpLink::SetWindowTopic(this, QStringLiteral("Making a QuickInvoice"));
    buildControls();
    setTabOrder();
    TrailHandler("QuickInvoiceDlg.Open", [&] { m_dateSep = Utilities::GetDateSeparator(); });
    // Comes last because selecting the first client runs the whole chain down to the OK button, so
    // the run, the fields and the connections must exist. m_started is still false here, which
    // keeps that chain from filling in the dates.
    TrailHandler("QuickInvoiceDlg.clientList.Open", [&] { clientList_Open(); });
}

void QuickInvoiceDlg::buildControls()
{
    const char* const captions[] = {"From:", "To:", "Client:", "Project:", "Description:", "#:"};
    // The project's caption takes the user's word for a project.
    for (std::size_t i = 0; i < m_st.size(); ++i)
        m_st[i] = new QLabel(InvoiceSetup::WithProjectTerm(QString::fromLatin1(captions[i]), true), this);

    m_clients = quickInvoiceList(QAbstractItemView::SingleSelection, this);
    m_projects = quickInvoiceList(QAbstractItemView::ExtendedSelection, this);
    connect(m_clients, &QTreeWidget::itemSelectionChanged, this,
            [this] { TrailHandler("QuickInvoiceDlg.clientList.Change", [&] { clientList_Change(); }); });
    connect(m_projects, &QTreeWidget::itemSelectionChanged, this,
            [this] { TrailHandler("QuickInvoiceDlg.ProjectList.Change", [&] { ProjectList_Change(); }); });

    m_selectAll = new QCheckBox(InvoiceSetup::WithProjectTerm(QStringLiteral("Select all client projects"), false), this);
    QFont small = m_selectAll->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_selectAll->setFont(small);
    // A click and the value set by init both count as the user's choice.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
        TrailHandler("QuickInvoiceDlg.SelectAllCB.Action", [&] { SelectAllCB_Action(checked); });
    });

    // The date row, grouped as one piece of the window.
    m_canvas = new QWidget(this);
    m_from = new SelectAllEditField(m_canvas, false);
    m_to = new SelectAllEditField(m_canvas, false);
    for (SelectAllEditField* field : {m_from, m_to}) {
        // Room for a short date with its year in full.
        field->setFixedSize(100, 22 + 4);
        field->SetKeyDownHandler([this, field](QKeyEvent* event) { return DateFld_KeyDown(field, event); });
        connect(field, &SelectAllEditField::TextChange, this,
                [this] { TrailHandler("QuickInvoiceDlg.DateFld.TextChange", [&] { EnableOKBtn(); }); });
    }
    m_dateSel = new DateSelector(m_canvas);
    m_dateSel->setToolTip(QStringLiteral("Quick-enter dates"));
    // Without focus of its own the selector leaves the focus in the date field, and the focused
    // field is the one the step and calendar buttons act on.
    m_dateSel->setFocusPolicy(Qt::NoFocus);
    m_dateSel->init(m_from, m_to);
    m_calBtn = new CalendarBtn(m_canvas);
    m_calBtn->setToolTip(QStringLiteral("Shows calendar for selecting date"));
    m_plus = DateFieldAids::StepButton(QStringLiteral("+"), QStringLiteral("Increases date by one day"), m_canvas);
    m_minus = DateFieldAids::StepButton(QStringLiteral("-"), QStringLiteral("Decreases date by one day"), m_canvas);
    // Today comes from the run's clock, so the date buttons and the invoice date agree even when
    // the run was given another clock.
    m_dateAids = new DateFieldAids(QStringLiteral("QuickInvoiceDlg"), m_from, m_to, m_calBtn, m_plus, m_minus,
                                   [this] { return m_run->Today(); }, this);
    QHBoxLayout* dates = m_dateAids->Row(m_st[0], m_st[1], m_dateSel);
    dates->setContentsMargins(0, 0, 0, 0);
    m_canvas->setLayout(dates);

    m_description = new SelectAllEditField(this, false);
    m_description->setMinimumWidth(211);
    m_description->setFixedHeight(22 + 4);
    m_number = new NumsOnlyEditField(this, false);
    m_number->AllowDecimal(false);
    m_number->setFixedSize(80, 22 + 4);
    connect(m_number, &SelectAllEditField::TextChange, this,
            [this] { TrailHandler("QuickInvoiceDlg.numFld.TextChange", [&] { EnableOKBtn(); }); });

    m_btns = new OKCancelCC(this);
    connect(m_btns, &OKCancelCC::HandleOKPress, this,
            [this] { TrailHandler("QuickInvoiceDlg.btns.HandleOKPress", [&] { btns_HandleOKPress(); }); });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this,
            [this] { TrailHandler("QuickInvoiceDlg.btns.HandleCancelPress", [&] { btns_HandleCancelPress(); }); });
    // The delay lets the handler that asked for the close return before the dialog goes. The
    // timeout calls close(), so closeEvent runs on this way out too.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(100);
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(13);
    lists->setVerticalSpacing(8);
    lists->addWidget(m_st[2], 0, 0);
    lists->addWidget(m_st[3], 0, 1);
    lists->addWidget(m_clients, 1, 0);
    lists->addWidget(m_projects, 1, 1);
    lists->addWidget(m_selectAll, 2, 0, 1, 2);
    auto* description = new QHBoxLayout;
    description->addWidget(m_st[4]);
    description->addWidget(m_description, 1);
    description->addSpacing(8);
    description->addWidget(m_st[5]);
    description->addWidget(m_number);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 0);
    column->addLayout(lists);
    column->addWidget(m_canvas);
    column->addLayout(description);
    column->addWidget(m_btns);
    column->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(446);
}

void QuickInvoiceDlg::setTabOrder()
{
    // The lists, the dates, the buttons, then the description, the number
    // and the select-all box.
    const QList<QWidget*> order{m_clients,      m_projects, m_from,   m_to,       m_btns->CancelBtn(),
                                m_btns->OKBtn(), m_description, m_number, m_selectAll};
    // Each call links one widget to the one before it, so nine widgets take eight calls, made in
    // list order.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

bool QuickInvoiceDlg::init(const QString& settingsFile)
{
    return Trail("QuickInvoiceDlg.init", [&] {
        // m_started is never reset: a dialog replays a single setting, and a second one is turned
        // away until this dialog has begun to close.
        if (m_started) {
            // One setting at a time: the dialog under way comes to the front.
            raise();
            activateWindow();
            return false;
        }
        // Set before Start, so that an init arriving while Start is still telling the user
        // something is turned away above. It also lets LoadProjects propose dates from now on.
        m_started = true;
        switch (m_run->Start(settingsFile)) {
        case QuickInvoice::StartFailure::None:
            break;
        case QuickInvoice::StartFailure::NotXml:
            // close() only schedules the deletion, so returning through this object afterwards is
            // still valid.
            close();
            return false;
        case QuickInvoice::StartFailure::Missing:
        case QuickInvoice::StartFailure::NoInvoice:
        case QuickInvoice::StartFailure::Unreadable:
            TimedClose();
            return false;
        }
        // The constructor's project selection could not fill the dates, so they are filled here.
        // The select-all step below may change the selection and propose them again.
        LoadDefaultDates();
        // Setting the box from the preference counts as a click on it.
        const bool selectAll = Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects);
        // setChecked does not emit clicked, the signal the box is connected to, so the action has
        // to be called by hand.
        m_selectAll->setChecked(selectAll);
        SelectAllCB_Action(selectAll);
        WindowPlacement::PlaceAt(*this, WindowPlacement::StoredPlace(Prefs::ShortPrefs(Prefs::kQuickInvoiceDlgLeft),
                                                                     Prefs::ShortPrefs(Prefs::kQuickInvoiceDlgTop)));
        // From here on closeEvent stores the window's position; a dialog that failed to start
        // keeps the stored one unchanged.
        m_placed = true;
        // Modal to every window: the invoice file and the lists it reads
        // stay as they are until the dialog is done.
        setWindowModality(Qt::ApplicationModal);
        // The modality has to be set before this, as Qt ignores a change of it on a visible
        // window.
        show();
        m_clients->setFocus();
        return true;
    });
}

void QuickInvoiceDlg::clientList_Open()
{
    {
        // Keeps clearing and filling from reporting selection changes about a half-filled list.
        // The blocker ends with this scope, so the selection made further down does report.
        const QSignalBlocker refill(m_clients);
        m_clients->clear();
        for (const InvoiceSetup::ClientRow& client : QuickInvoice::Clients()) {
            auto* row = new QTreeWidgetItem(m_clients, QStringList{client.shown});
            row->setData(0, Qt::UserRole, client.id);
            row->setData(0, kClientNameRole, client.name);
        }
    }
    // Long names are cut apart to the list's width, whole in their tips.
    ChoiceTexts::FitToView(*m_clients);
    // Selecting the row fires clientList_Change, which fills the project list. Without clients
    // nothing fires, the run's client stays 0 and no project can be selected.
    if (m_clients->topLevelItemCount() > 0)
        m_clients->setCurrentItem(m_clients->topLevelItem(0));
}

void QuickInvoiceDlg::clientList_Change()
{
    const QList<QTreeWidgetItem*> selected = m_clients->selectedItems();
    // An emptied selection keeps the last client and its projects as they are.
    if (selected.isEmpty())
        return;
    m_run->SetClient(selected.first()->data(0, Qt::UserRole).toInt());
    ShowClientProjects();
}

void QuickInvoiceDlg::ShowClientProjects()
{
    {
        // Only the widget's own signals are blocked; its model still tells the view about the
        // rows. ProjectList_Change is called by hand below because the clearing went unreported.
        const QSignalBlocker refill(m_projects);
        m_projects->clear();
        for (const InvoiceSetup::ProjectRow& project : QuickInvoice::ProjectsOfClient(m_run->Client())) {
            auto* row = new QTreeWidgetItem(m_projects, QStringList{project.Text()});
            row->setData(0, Qt::UserRole, project.id);
            row->setData(0, kQuickInvoiceJobNumRole, project.jobNum);
        }
    }
    ChoiceTexts::FitToView(*m_projects);
    // The emptied selection counts as a change; select-all then makes
    // another.
    ProjectList_Change();
    // With the preference on and three projects listed, the run is asked twice: first for no
    // projects, then for three.
    SelectAllClientProjects();
}

void QuickInvoiceDlg::SelectAllClientProjects()
{
    Trail("QuickInvoiceDlg.SelectAllClientProjects", [&] {
        if (Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects) && m_projects->topLevelItemCount() > 0)
            m_projects->selectAll();
    });
}

void QuickInvoiceDlg::SelectAllCB_Action(bool checked)
{
    // Must be stored first, since SelectAllClientProjects reads the preference and not the box.
    // Unchecking only stores it and leaves the selected projects selected.
    Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects) = checked;
    if (checked)
        SelectAllClientProjects();
}

void QuickInvoiceDlg::ProjectList_Change()
{
    // The count comes first because a text change during LoadProjects runs EnableOKBtn, which
    // reads it. The call at the end covers a selection change that alters no text.
    m_selectionCount = static_cast<int>(m_projects->selectedItems().size());
    LoadProjects();
    EnableOKBtn();
}

void QuickInvoiceDlg::LoadProjects()
{
    QList<QuickInvoice::SelectedProject> selected;
    // Going through the rows from the top gives the projects in list order, which selectedItems()
    // does not promise. Clicking the third row and then the first still sends the first one first.
    for (int row = 0; row < m_projects->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_projects->topLevelItem(row);
        if (item->isSelected())
            selected.append({item->data(0, Qt::UserRole).toInt(), item->data(0, kQuickInvoiceJobNumRole).toString()});
    }
    const QList<QTreeWidgetItem*> client = m_clients->selectedItems();
    const QuickInvoice::Proposal proposal =
        m_run->LoadProjects(client.isEmpty() ? QString() : client.first()->data(0, kClientNameRole).toString(), selected);
    // No number means that the field keeps what it shows, a typed number included.
    if (proposal.number)
        m_number->SetText(*proposal.number);
    // The description is replaced at every selection change, so typed text lasts only until the
    // next one.
    m_description->SetText(proposal.description);
    if (proposal.datesAgain && m_started)
        LoadDefaultDates();
}

void QuickInvoiceDlg::EnableOKBtn()
{
    Trail("QuickInvoiceDlg.EnableOKBtn", [&] {
        // Tests the raw text of the date fields for being filled in; whether they hold real dates
        // is decided in MakeInvoice.
        m_btns->EnableOKBtn(
            QuickInvoice::OkEnabled(m_from->Text(), m_to->Text(), m_number->Text(), m_selectionCount));
    });
}

void QuickInvoiceDlg::LoadDefaultDates()
{
    // Both fields are overwritten, dates typed by the user included.
    const InvoiceSetup::Period period = m_run->DefaultDates();
    DateFieldMemory::Show(m_from, period.first);
    DateFieldMemory::Show(m_to, period.second);
}

bool QuickInvoiceDlg::DateFld_KeyDown(SelectAllEditField* field, const QKeyEvent* event)
{
    // Has to come before the first character is read: a key such as an arrow has an empty text.
    if (!UndoableEditfield::TypesText(event))
        return false;
    const QChar typed = event->text().at(0);
    // Codes below 32 are control keys such as Backspace (8) and Tab (9) and must pass. With "/" as
    // the separator, "5" and "/" give false, while "a" beeps and gives true.
    if (typed.unicode() < 32 || QStringLiteral("0123456789").contains(typed) || m_dateSep.contains(typed))
        return false;
    field->Beep();
    return true;
}

void QuickInvoiceDlg::btns_HandleOKPress()
{
    // During the 100 ms before the close a second press would otherwise make the invoice again.
    if (m_closing)
        return;
    // Hiding also lifts the modality while the invoice is made and shown; show() below brings it
    // back with the window.
    hide();
    const QuickInvoice::Outcome outcome =
        m_run->MakeInvoice(DateFieldMemory::ReadableText(m_from), DateFieldMemory::ReadableText(m_to), m_number->Text(), m_description->Text());
    if (outcome == QuickInvoice::Outcome::ShowAgain) {
        show();
        return;
    }
    if (outcome == QuickInvoice::Outcome::NumberAgain) {
        // The refused number is selected, so that typing replaces it.
        show();
        m_number->setFocus();
        m_number->SelectAll();
        return;
    }
    TimedClose();
}

void QuickInvoiceDlg::btns_HandleCancelPress()
{
    if (m_closing)
        return;
    // The invoice leaves the registry now, not when the timer fires. closeEvent calls Cancel once
    // more, after a made invoice as well, so Cancel has to bear being repeated.
    m_run->Cancel();
    TimedClose();
}

void QuickInvoiceDlg::reject()
{
    // Once the close is under way the dialog may go; before, a dismissal
    // is a Cancel, which closes it a moment later.
    if (m_closing) {
        ModalTypeWindow::reject();
        return;
    }
    TrailHandler("QuickInvoiceDlg.btns.HandleCancelPress", [&] { btns_HandleCancelPress(); });
}

void QuickInvoiceDlg::TimedClose()
{
    Trail("QuickInvoiceDlg.TimedClose", [&] {
        // Read by the OK, Cancel and reject handlers, which from now on start nothing new.
        m_closing = true;
        // The next setting chosen gets a dialog of its own.
        if (quickInvoiceDlgShared() == this)
            quickInvoiceDlgShared() = nullptr;
        m_closeTimer->start();
    });
}

void QuickInvoiceDlg::closeEvent(QCloseEvent* event)
{
    TrailHandler("QuickInvoiceDlg.Close", [&] {
        if (m_placed) {
            const QPoint place = WindowPlacement::KeptPlace(*this);
            Prefs::ShortPrefs(Prefs::kQuickInvoiceDlgLeft) = place.x();
            Prefs::ShortPrefs(Prefs::kQuickInvoiceDlgTop) = place.y();
        }
        // Another dialog may have become the current one during the 100 ms wait; the comparison
        // keeps this one from clearing that dialog's entry.
        if (quickInvoiceDlgShared() == this)
            quickInvoiceDlgShared() = nullptr;
        // A dialog closed without an invoice leaves none behind.
        m_run->Cancel();
    });
    // QDialog's own handling calls reject() on a visible dialog and refuses the close if it stays
    // visible. That is why reject lets the dialog go once m_closing is set.
    ModalTypeWindow::closeEvent(event);
}
