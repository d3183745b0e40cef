/*
 * Shows the two lists that ReportOptions keeps and turns clicks, drags and focus changes into
 * calls on it. After a change the window reads titles, rows, captions and enabled states back from
 * m_options, so the widgets hold no rules of their own. The constructor builds the controls first
 * and fills them afterwards, because showLists writes into widgets that buildControls creates.
 * While code changes the widgets, m_filling is set so that their signals aren't taken for user
 * actions.
 */
#include "reports/dialogs/ReportOptionsDlg.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/window/ReportWinController.h"
#include "ui/OKCancelCC.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString reportOptionsHelpID(const QString& topic)
{
    // Without a running App the help ID is empty, so the dialog can still be built.
    App* app = App::Current();
    return app ? app->GetHelpID(topic) : QString();
}

} // namespace

ReportOptionsDlg::ReportOptionsDlg(ReportControl& report, QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_options(report)
{
    setWindowTitle(QStringLiteral("Report Options"));
    WindowPlacement::Keep(*this, Prefs::kReportOptionsLeft, Prefs::kReportOptionsTop);
    buildControls();
    showLists();
}

bool ReportOptionsDlg::Run(ReportControl& report, QWidget* parent)
{
    // The dialog lives on the stack and exec() blocks, so the report reference must stay valid
    // just for this call. The result comes from Written(), not from exec()'s return code.
    ReportOptionsDlg dlg(report, parent);
    dlg.exec();
    return dlg.Written();
}

void ReportOptionsDlg::Install() { ReportWinController::DefaultReportOptionsDialog = &ReportOptionsDlg::Run; }

// Every widget gets this dialog as parent and is deleted with it; the member pointers don't own
// anything. The signal handlers capture i by value, since the loop variable is gone when they run.
void ReportOptionsDlg::buildControls()
{
    const QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    for (int i = 0; i < 2; ++i) {
        m_st[i] = new QLabel(this);
        auto* list = new QListWidget(this);
        list->setFont(small);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumSize(131, 156);
        // QListWidget has no signal for gaining focus, so eventFilter watches for it.
        list->installEventFilter(this);
        connect(list, &QListWidget::currentRowChanged, this, [this, i](int row) {
            TrailHandler("ReportOptionsDlg.lb().Change", [&] { lb_Change(i, row); });
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this] {
            TrailHandler("ReportOptionsDlg.lb().DoubleClick", [&] { lb_DoubleClick(); });
        });
        m_lb[i] = list;
    }
    m_lb[1]->setToolTip(QStringLiteral("Click and drag to rearrange the column order"));
    // Only the used list's rows are dragged, and only within it.
    m_lb[1]->setDragDropMode(QAbstractItemView::InternalMove);
    m_lb[1]->setDefaultDropAction(Qt::MoveAction);
    connect(m_lb[1]->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                // Qt gives the destination as the row before which the item goes, counted while
                // the item is still in its old place. Dragging row 0 below row 2 reports 3, and
                // the item ends at 2, so one is taken off. Dragging row 3 up to row 1 reports 1,
                // which is already right.
                TrailHandler("ReportOptionsDlg.lb().DragReorderRows",
                             [&] { lb_RowsMoved(start, row > start ? row - 1 : row); });
            });

    m_actBtn[0] = new QPushButton(QStringLiteral("Clear All"), this);
    m_actBtn[0]->setToolTip(QStringLiteral("Click to clear all entries in the Column order list"));
    m_actBtn[1] = new QPushButton(QStringLiteral("> Move >"), this);
    m_actBtn[1]->setToolTip(QStringLiteral("Click to move a highlighted item to the opposite list"));
    m_actBtn[1]->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        // A click leaves the focus (and the selection) in the list.
        m_actBtn[i]->setFocusPolicy(Qt::TabFocus);
        m_actBtn[i]->setMinimumWidth(79);
        connect(m_actBtn[i], &QPushButton::clicked, this,
                [this, i] { TrailHandler("ReportOptionsDlg.actBtn().Action", [&] { actBtn_Action(i); }); });
    }

    m_st[2] = new QLabel(QStringLiteral("Edit:"), this);
    m_rb[0] = new QRadioButton(QStringLiteral("Columns"), this);
    m_rb[0]->setToolTip(QStringLiteral("Click to see report column options"));
    m_rb[1] = new QRadioButton(QStringLiteral("Header Fields"), this);
    m_rb[1]->setToolTip(QStringLiteral("Click to see report header field options"));
    // Checked before the signals are connected, so the first check doesn't run rb_Action.
    m_rb[m_options.CurrentMode()]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(m_rb[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // One click toggles both buttons, one off and one on. Acting on the one that goes on
            // gives a single mode switch.
            if (on)
                TrailHandler("ReportOptionsDlg:rb:Action", [&] { rb_Action(i); });
        });

    m_btns = new OKCancelCC(this);
    // OK starts disabled and is enabled in updateButtons.
    m_btns->EnableOKBtn(false);
    connect(m_btns, &OKCancelCC::HandleOKPress, this,
            [this] { TrailHandler("ReportOptionsDlg.btns.HandleOKPress", [&] { btns_HandleOKPress(); }); });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this,
            [this] { TrailHandler("ReportOptionsDlg.btns.HandleCancelPress", [&] { reject(); }); });
    m_help = new ShowHelpBtn(this);
    m_help->HelpID = reportOptionsHelpID(m_options.HelpTopic());

    // Titles over the lists, the buttons between them at the top.
    auto* grid = new QGridLayout;
    grid->addWidget(m_st[0], 0, 0);
    grid->addWidget(m_st[1], 0, 2);
    grid->addWidget(m_lb[0], 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_actBtn[0]);
    buttons->addWidget(m_actBtn[1]);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_lb[1], 1, 2);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_st[2]);
    modes->addWidget(m_rb[0]);
    modes->addWidget(m_rb[1]);
    modes->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_help);
    bottom->addWidget(m_btns, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(modes);
    column->addLayout(bottom);
    // The window keeps the size its layout asks for and can't be resized by the user.
    column->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_lb[0], m_lb[1]);
    setTabOrder(m_lb[1], m_actBtn[0]);
    setTabOrder(m_actBtn[0], m_actBtn[1]);
    setTabOrder(m_actBtn[1], m_rb[0]);
    setTabOrder(m_rb[0], m_rb[1]);
}

void ReportOptionsDlg::showLists()
{
    // Clearing and refilling a list changes its current row several times. Without the flag,
    // lb_Change would pass those passing rows to m_options as selections while its lists are being
    // read.
    m_filling = true;
    for (int i = 0; i < 2; ++i) {
        m_st[i]->setText(m_options.Title(i));
        QListWidget* list = m_lb[i];
        list->clear();
        for (const ReportOptions::Row& row : m_options.List(i)) {
            // Giving the list as parent appends the item and makes the list its owner; clear()
            // deletes it.
            auto* item = new QListWidgetItem(row.text, list);
            item->setData(Qt::UserRole, Id(row.id));
        }
        list->setCurrentRow(m_options.Selected(i));
    }
    m_filling = false;
    updateButtons();
}

void ReportOptionsDlg::updateButtons()
{
    m_actBtn[1]->setText(m_options.MoveCaption());
    m_actBtn[1]->setEnabled(m_options.MoveEnabled());
    m_actBtn[0]->setEnabled(m_options.ClearAllEnabled());
    // OK is switched on here but not off again: once a change has enabled it, it stays enabled
    // while the dialog is open.
    if (m_options.OKEnabled())
        m_btns->EnableOKBtn(true);
}

bool ReportOptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i)
            if (watched == m_lb[i])
                TrailHandler("ReportOptionsDlg.lb().GotFocus", [&] { lb_GotFocus(i); });
    }
    // The event is passed on, so the list still does its own focus handling.
    return ModalTypeWindow::eventFilter(watched, event);
}

void ReportOptionsDlg::lb_GotFocus(int index)
{
    // The options learn of the focus first, because updateButtons then reads the move button's
    // caption and state from them.
    m_options.Focus(index);
    // The list left shows no selection.
    m_filling = true;
    // Qt keeps the current row and the selection apart, so both are cleared. The flag stops the
    // row change to -1 from reaching Select.
    m_lb[1 - index]->setCurrentRow(-1);
    m_lb[1 - index]->clearSelection();
    m_filling = false;
    updateButtons();
}

void ReportOptionsDlg::lb_Change(int index, int row)
{
    if (m_filling)
        return;
    m_options.Select(index, row);
    updateButtons();
}

void ReportOptionsDlg::lb_DoubleClick()
{
    if (m_options.Move())
        showLists();
}

// The list widget has already moved its row, so just the options must follow and no refill is
// needed.
void ReportOptionsDlg::lb_RowsMoved(int from, int to)
{
    if (m_filling)
        return;
    m_options.Reorder(from, to);
    updateButtons();
}

void ReportOptionsDlg::actBtn_Action(int index)
{
    // Both actions report whether they changed anything; on false the lists stay as they are, with
    // their selection and scroll position.
    const bool moved = index == 0 ? m_options.ClearAll() : m_options.Move();
    if (moved)
        showLists();
}

void ReportOptionsDlg::rb_Action(int index)
{
    if (m_filling)
        return;
    if (!m_options.SwitchMode(static_cast<ReportOptions::Mode>(index))) {
        // Refused: the shown mode's button again, without a switch.
        m_filling = true;
        // The click has already checked the other button, so it must be set back. The flag makes
        // rb_Action ignore the signal this causes.
        m_rb[m_options.CurrentMode()]->setChecked(true);
        m_filling = false;
        return;
    }
    // The help topic depends on the mode, so it is read again after the switch.
    m_help->HelpID = reportOptionsHelpID(m_options.HelpTopic());
    showLists();
}

void ReportOptionsDlg::btns_HandleOKPress()
{
    // When Accept fails the dialog stays open and Written() stays false, so the user can go on or
    // cancel.
    if (!m_options.Accept())
        return;
    m_written = true;
    accept();
}

