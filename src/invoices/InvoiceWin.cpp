#include "invoices/InvoiceWin.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/FileTeller.h"
#include "app/InvoiceFiles.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceList.h"
#include "invoices/InvoiceStore.h"
#include "invoices/InvoiceListModel.h"
#include "invoices/InvoicePrintDlg.h"
#include "invoices/InvoiceSetup.h"
#include "invoices/InvoiceSetupWin.h"
#include "invoices/InvoiceViewer.h"
#include "invoices/InvoiceWinReturn.h"
#include "invoices/InvoiceWinTotalCanvas.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "ui/MenuMnemonics.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPointer<InvoiceWin>& invoiceWinCurrent()
{
    static QPointer<InvoiceWin> current;
    return current;
}

// The selection outlives the window: the invoice, and its place.
struct InvoiceWinSelection {
    qint64 id = 0;
    int row = 0;
};

InvoiceWinSelection& invoiceWinLastSelection()
{
    static InvoiceWinSelection selection;
    return selection;
}

enum InvoiceWinButton { kViewButton = 0, kNewButton = 1, kDeleteButton = 2, kBalanceForwardButton = 3 };

} // namespace

InvoiceWin::InvoiceWin(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("InvoiceWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Invoices"));
    m_model = new InvoiceListModel([] { return DBOps::InvoiceDB(); }, this);
    buildControls();
    buildMenuBar();
    m_closer.setSingleShot(true);
    m_closer.setInterval(100);
    connect(&m_closer, &QTimer::timeout, this, &QWidget::close);
    if (!invoiceWinCurrent())
        invoiceWinCurrent() = this;
}

InvoiceWin::~InvoiceWin()
{
    // The list's parts tell of their own teardown; the window no longer
    // listens by then.
    m_table->horizontalHeader()->disconnect(this);
    m_table->selectionModel()->disconnect(this);
    m_model->disconnect(this);
    if (invoiceWinCurrent() == this)
        invoiceWinCurrent() = nullptr;
}

InvoiceWin* InvoiceWin::Current()
{
    return invoiceWinCurrent();
}

InvoiceWin* InvoiceWin::Get()
{
    return Trail("InvoiceWin.Get", [&] {
        if (InvoiceWin* open = Current())
            return open;
        auto* window = new InvoiceWin;
        invoiceWinCurrent() = window;
        window->openWindow();
        window->show();
        return window;
    });
}

void InvoiceWin::Install(AppWindows& windows)
{
    windows.showInvoiceWindow = [] { Get()->DoWindowHide(false); };
    InvoiceWinReturn::Opener = [] {
        if (DBOps::InvoiceDB())
            Get()->DoWindowHide(false);
    };
    Invoice::SavedHook = [] {
        if (InvoiceWin* open = Current())
            open->LoadList();
    };
    Invoice::RestoredHook = Invoice::SavedHook;
    Invoice::BalanceChangedHook = [](int number, double balance) {
        if (InvoiceWin* open = Current())
            open->UpdateInvoiceBalance(number, balance);
    };
    // A setup given up brings the window back, a new one when the old one
    // has closed meanwhile.
    InvoiceSetup::InvoicesWindowReturn = InvoiceWinReturn::Opener;
    InvoiceFiles::CloseOpenInvoices = [] { return Invoice::CloseShownInvoices(); };
}

QRect InvoiceWin::OpeningRect(int left, int top, int width, int height)
{
    if (left < 0)
        left = 100;
    if (top < 40)
        top = 100;
    return {left, top, std::max(width, kMinWidth), std::max(height, kMinHeight)};
}

void InvoiceWin::buildControls()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setSpacing(2);

    m_table = new QTableView(central);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_table->setShowGrid(false);
    // Tab leaves the list for the buttons; the arrows move within it.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setSortingEnabled(false);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The list is read in the order of the numbers.
    header->setSortIndicator(InvoiceList::kNumberColumn, Qt::AscendingOrder);
    header->setSectionResizeMode(InvoiceList::kCheckColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(InvoiceList::kDescriptionColumn, QHeaderView::Stretch);
    header->resizeSection(InvoiceList::kCheckColumn, 24);
    column->addWidget(m_table, 1);

    m_totals = new InvoiceWinTotalCanvas(central);
    m_totals->label = InvoiceList::TotalLabel();
    column->addWidget(m_totals);

    auto* buttons = new QHBoxLayout;
    const char* captions[] = {"View", "&New", "&Delete", "Balance forward"};
    const char* tips[] = {"Click to view a selected invoice", "Click to create a new invoice",
                          "Click to delete a selected invoice",
                          "Create a new invoice based on selected invoice's balance"};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), central);
        m_buttons[i]->setToolTip(QString::fromLatin1(tips[i]));
        m_buttons[i]->setEnabled(i == kNewButton);
    }
    m_buttons[kViewButton]->setDefault(true);
    buttons->addWidget(m_buttons[kNewButton]);
    buttons->addWidget(m_buttons[kBalanceForwardButton]);
    buttons->addWidget(m_buttons[kDeleteButton]);
    buttons->addWidget(m_buttons[kViewButton]);
    buttons->addStretch(1);
    m_help = new ShowHelpBtn(central);
    buttons->addWidget(m_help);
    m_hideChecked = new QCheckBox(QStringLiteral("Hide checked"), central);
    m_hideChecked->setChecked(Prefs::BoolPrefs(Prefs::kInvoicesHideChecked));
    buttons->addWidget(m_hideChecked);
    column->addLayout(buttons);
    // The list first, then View, New, Delete, Balance forward and the box.
    const QList<QWidget*> order{m_table, m_buttons[kViewButton], m_buttons[kNewButton], m_buttons[kDeleteButton],
                                m_buttons[kBalanceForwardButton], m_hideChecked};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    setCentralWidget(central);
    setMinimumSize(kMinWidth, kMinHeight);

    connect(m_buttons[kViewButton], &QPushButton::clicked, this, [this] {
        TrailHandler("InvoiceWin:pb:Action", [&] { ViewReport(SelectedRow()); });
    });
    connect(m_buttons[kNewButton], &QPushButton::clicked, this,
            [this] { TrailHandler("InvoiceWin:pb:Action", [&] { HandleNewInvoiceBtn(); }); });
    connect(m_buttons[kDeleteButton], &QPushButton::clicked, this, [this] {
        TrailHandler("InvoiceWin:pb:Action", [&] { DeleteInvoice(SelectedRow()); });
    });
    connect(m_buttons[kBalanceForwardButton], &QPushButton::clicked, this, [this] {
        TrailHandler("InvoiceWin:pb:Action", [&] { HandleBalanceForward(SelectedRow()); });
    });
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() != InvoiceList::kCheckColumn && m_buttons[kViewButton]->isEnabled())
            m_buttons[kViewButton]->click();
    });
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, m_buttons[kViewButton], &QPushButton::click);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        enableButtons();
        InvoiceWinSelection& last = invoiceWinLastSelection();
        last.row = SelectedRow();
        last.id = last.row >= 0 ? m_model->List().Row(last.row).id : 0;
    });
    connect(m_hideChecked, &QCheckBox::toggled, this, &InvoiceWin::hideCheckedChanged);
    // A marked invoice leaves the list at once while marked ones are hidden;
    // the reload waits until the click that marked it has been handled.
    connect(m_model, &InvoiceListModel::MarkChanged, this, [this] {
        if (m_hideChecked->isChecked())
            QTimer::singleShot(0, this, [this] { LoadList(); });
    });
    connect(m_model, &InvoiceListModel::TotalChanged, this, [this](double total) {
        m_totals->SetTotal(total);
        m_totals->RefreshTotal();
    });
    connect(header, &QHeaderView::sectionResized, this, [this] { resizeTotalCanvas(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { resizeTotalCanvas(); });
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int section, Qt::SortOrder sortOrder) {
        m_model->sort(section, sortOrder);
    });
}

void InvoiceWin::buildMenuBar()
{
    auto* bar = new QMenuBar(this);
    const auto item = [](QMenu* menu, const char* name, const char* caption, const QKeySequence& keys = {}) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        return action;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    connect(item(file, "FileClose", "Close", QKeySequence(Qt::CTRL | Qt::Key_W)), &QAction::triggered, this,
            [this] { TrailHandler("InvoiceWin:FileClose", [&] { close(); }); });
    connect(item(file, "FilePrint", "Print", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            [this] { TrailHandler("InvoiceWin.FilePrint", [&] { PrintInvoiceList(); }); });
    file->addSeparator();
    QAction* quit = item(file, "FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] { App::QuitApplication(); });

    // The standard editing commands go to the field being edited.
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    const auto editCommand = [](const char* slot) {
        return [slot] {
            QWidget* focus = QApplication::focusWidget();
            const QByteArray signature = QByteArray(slot) + "()";
            if (focus && focus->metaObject()->indexOfMethod(signature.constData()) >= 0)
                QMetaObject::invokeMethod(focus, slot);
        };
    };
    connect(item(edit, "EditUndo", "&Undo", QKeySequence::Undo), &QAction::triggered, this, editCommand("undo"));
    edit->addSeparator();
    connect(item(edit, "EditCut", "Cu&t", QKeySequence::Cut), &QAction::triggered, this, editCommand("cut"));
    connect(item(edit, "EditCopy", "&Copy", QKeySequence::Copy), &QAction::triggered, this, editCommand("copy"));
    connect(item(edit, "EditPaste", "&Paste", QKeySequence::Paste), &QAction::triggered, this, editCommand("paste"));
    // A line editor's delete is no slot: it is called on the field itself.
    connect(item(edit, "EditClear", "&Delete"), &QAction::triggered, this, [] {
        QWidget* focus = QApplication::focusWidget();
        if (auto* line = qobject_cast<QLineEdit*>(focus); line && !line->isReadOnly())
            line->del();
    });
    edit->addSeparator();
    connect(item(edit, "EditSelectAll", "Select &All", QKeySequence::SelectAll), &QAction::triggered, this,
            editCommand("selectAll"));
    QAction* prefs = item(edit, "EditQuillmarkPreferences", "Preferences");
    prefs->setMenuRole(QAction::PreferencesRole);
    connect(prefs, &QAction::triggered, this, [] {
        if (App* app = App::Current())
            app->ShowPrefs();
    });

    QMenu* invoices = bar->addMenu(QStringLiteral("&Invoices"));
    invoices->setObjectName(QStringLiteral("InvoicesMenu"));
    connect(item(invoices, "InvoicesNewInvoice", "New Invoice", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N)),
            &QAction::triggered, this,
            [this] { TrailHandler("InvoiceWin.InvoicesNewInvoice", [&] { HandleNewInvoiceBtn(); }); });
    connect(item(invoices, "InvoicesInvoicePreviousBalance", "Balance forward"), &QAction::triggered, this, [this] {
        TrailHandler("InvoiceWin.InvoicesInvoicePreviousBalance", [&] { HandleBalanceForward(SelectedRow()); });
    });
    connect(item(invoices, "InvoicesDelete", "Delete Invoice"), &QAction::triggered, this,
            [this] { TrailHandler("InvoiceWin.InvoicesDelete", [&] { DeleteInvoice(SelectedRow()); }); });
    connect(item(invoices, "InvoicesResetbalance", "Reset balance"), &QAction::triggered, this,
            [this] { TrailHandler("InvoiceWin.InvoicesResetbalance", [&] { ResetBalance(); }); });

    // Nothing in the program answers the View menu's items here: the menu
    // stays out of sight and claims no shortcut.
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    QMenu* lists = view->addMenu(QStringLiteral("Lists"));
    item(lists, "ListsProjectList", "Projects");
    item(lists, "ListsArchivedProjects", "Archived Projects");
    view->addSeparator();
    item(view, "ViewDailyLog", "Daily Log");
    item(view, "ViewJobSheets", "Job Sheets");
    item(view, "ViewArchive", "Archive");
    view->menuAction()->setVisible(false);
    for (QAction* action : view->actions())
        action->setVisible(false);

    for (QMenu* menu : {file, invoices})
        connect(menu, &QMenu::aboutToShow, this, [this] { EnableMenuItems(); });
    MenuMnemonics::Keep(bar);
    setMenuBar(bar);
    m_menusBuilt = true;
    EnableMenuItems();
}

QAction* InvoiceWin::MenuItem(const QString& name) const
{
    return menuBar()->findChild<QAction*>(name);
}

QPushButton* InvoiceWin::pb(int index) const
{
    return index >= 0 && index < 4 ? m_buttons[index] : nullptr;
}

void InvoiceWin::openWindow()
{
    Trail("InvoiceWin:Open", [&] {
        InvoiceWinReturn::ShowInvoiceWin() = true;
        const QRect place = OpeningRect(Prefs::ShortPrefs(Prefs::kInvoiceWinLeft), Prefs::ShortPrefs(Prefs::kInvoiceWinTop),
                                        Prefs::ShortPrefs(Prefs::kInvoiceWinWidth),
                                        Prefs::ShortPrefs(Prefs::kInvoiceWinHeight));
        Prefs::ShortPrefs(Prefs::kInvoiceWinLeft) = place.left();
        Prefs::ShortPrefs(Prefs::kInvoiceWinTop) = place.top();
        resize(place.size());
        // A kept place off every screen is brought back onto one.
        WindowPlacement::PlaceAt(*this, place.topLeft());
        const QString file = DBOps::gInvoiceFile();
        if (DBOps::InvoiceDB() && !file.isEmpty()) {
            setWindowTitle(QStringLiteral("Invoices (") + QFileInfo(file).fileName() + QLatin1Char(')'));
            setWindowFilePath(file);
        }
        setWindowModified(false);
        App* app = App::Current();
        m_help->HelpID = app ? app->GetHelpID(QStringLiteral("Viewing previously created invoices")) : QString();
        LoadList();
        const int column = Prefs::BytePrefs(Prefs::kInvoiceListSortColumn);
        if (column > InvoiceList::kCheckColumn && column < InvoiceList::kColumnCount)
            m_table->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    });
}

void InvoiceWin::LoadList()
{
    Trail("InvoiceWin.LoadList", [&] {
        if (!DBOps::DataDB() || !DBOps::InvoiceDB())
            return;
        const InvoiceWinSelection kept = invoiceWinLastSelection();
        const InvoiceList::LoadResult result = m_model->Reload(m_hideChecked->isChecked());
        if (result == InvoiceList::LoadResult::Damaged)
            Globals::MyAlert(QStringLiteral("The invoice file database is corrupted."), true);
        // The rows come in the order of the numbers; any other order the
        // user chose is made again.
        const QHeaderView* header = m_table->horizontalHeader();
        const int column = header->sortIndicatorSection();
        const bool byNumber = column == InvoiceList::kNumberColumn && header->sortIndicatorOrder() == Qt::AscendingOrder;
        if (!byNumber && column >= InvoiceList::kCheckColumn && column < InvoiceList::kColumnCount)
            m_model->sort(column, header->sortIndicatorOrder());
        // The same invoice where it is still listed, else the same place.
        const InvoiceList& list = m_model->List();
        int row = kept.id > 0 ? list.IndexOfID(kept.id) : -1;
        if (row < 0)
            row = kept.row < list.Count() ? kept.row : (list.Count() > 0 ? 0 : -1);
        SelectRow(row);
        enableButtons();
    });
}

int InvoiceWin::SelectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void InvoiceWin::SelectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_table->clearSelection();
        return;
    }
    m_table->selectRow(row);
    m_table->scrollTo(m_model->index(row, InvoiceList::kNumberColumn));
}

bool InvoiceWin::canCarryForward(int row) const
{
    return row >= 0 && row < m_model->rowCount() && InvoiceList::BalanceForwardAllowed(m_model->List().Row(row).balance);
}

void InvoiceWin::enableButtons()
{
    const int row = SelectedRow();
    m_buttons[kViewButton]->setEnabled(row >= 0);
    m_buttons[kDeleteButton]->setEnabled(row >= 0);
    m_buttons[kBalanceForwardButton]->setEnabled(canCarryForward(row));
    // The menu items' shortcuts follow the list too, not only open menus.
    if (m_menusBuilt)
        EnableMenuItems();
}

void InvoiceWin::EnableMenuItems()
{
    Trail("InvoiceWin.EnableMenuItems", [&] {
        const int row = SelectedRow();
        MenuItem(QStringLiteral("FilePrint"))->setEnabled(m_model->rowCount() > 0);
        MenuItem(QStringLiteral("InvoicesDelete"))->setEnabled(row >= 0);
        MenuItem(QStringLiteral("InvoicesResetbalance"))->setEnabled(row >= 0);
        MenuItem(QStringLiteral("InvoicesInvoicePreviousBalance"))->setEnabled(canCarryForward(row));
    });
}

void InvoiceWin::DoWindowHide(bool hide)
{
    Trail("InvoiceWin.DoWindowHide", [&] {
        m_closeIgnore = hide;
        if (hide) {
            m_closer.start();
            return;
        }
        // Brought back before the closer fired: it stays open.
        m_closer.stop();
        show();
        raise();
        activateWindow();
    });
}

void InvoiceWin::UpdateInvoiceBalance(int invoiceNumber, double balance)
{
    Trail("InvoiceWin.UpdateInvoiceBalance", [&] {
        m_model->UpdateInvoiceBalance(invoiceNumber, balance, std::max(SelectedRow(), 0));
        enableButtons();
    });
}

void InvoiceWin::ViewReport(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int number = m_model->List().Row(row).number;
    if (const std::shared_ptr<Invoice> shown = InvoiceList::ShownSavedInvoice(number)) {
        if (ReportPresenter* presenter = ReportPresenter::Current())
            presenter->ShowWindow(shown->RWin());
        return;
    }
    InvoiceViewer::ViewInvoice(number);
    DoWindowHide(true);
}

void InvoiceWin::DeleteInvoice(int row)
{
    OBDataBase* db = DBOps::InvoiceDB();
    if (row < 0 || row >= m_model->rowCount() || !db)
        return;
    const int number = m_model->List().Row(row).number;
    if (number < 1 || FileTeller::RefuseInvoiceChange())
        return;
    if (const QString refusal = InvoiceList::RemovalRefusal(number); !refusal.isEmpty()) {
        Globals::MyAlert(refusal, true);
        return;
    }
    const QString named = QStringLiteral("invoice ") + QString::number(number);
    // The question names every invoice whose balance comes back with it.
    QString givenBack = InvoiceList::BalanceGivenBackText(number);
    if (!givenBack.isEmpty())
        givenBack += u' ';
    if (!Globals::ConfirmDelete(QStringLiteral("Delete ") + named + QStringLiteral("?"),
                            QStringLiteral("Deleting ") + named + QStringLiteral(" is not undoable. ") + givenBack +
                                QStringLiteral("Are you sure you want to proceed?"),
                            true))
        return;
    // An invoice that bills no entry (one that carried a balance alone)
    // has none to return: nothing is asked.
    const bool returnEntries =
        !InvoiceList::BillsEntries(number) ||
        Globals::MyConfirm(
            QStringLiteral("Return the entries of ") + named + QStringLiteral(" to unbilled?"),
            QStringLiteral("Yes makes the entries billed on ") + named +
                QStringLiteral(" billable again. No leaves them marked as billed on an invoice that no longer exists."),
            false);
    if (!InvoiceList::DeleteInvoice(db, number, returnEntries)) {
        Globals::MyAlert(InvoiceStore::ChangeFailureText(QStringLiteral("There was a problem deleting this invoice."),
                                                         QStringLiteral("Nothing was changed.")),
                         true);
        LoadList();
        return;
    }
    // Its window would go on adding lines under a number that is gone; one
    // kept after a failed delete still shows a saved invoice.
    if (const std::shared_ptr<Invoice> shown = InvoiceList::ShownSavedInvoice(number))
        modReport::RemoveReportDictEntry(shown->ReportID);
    LoadList();
}

void InvoiceWin::ResetBalance()
{
    const int row = SelectedRow();
    if (row < 0 || !DBOps::InvoiceDB()) {
        Globals::CurrentPrompter().Beep();
        return;
    }
    if (FileTeller::RefuseInvoiceChange())
        return;
    const InvoiceListRow current = m_model->List().Row(row);
    const QString named = QStringLiteral("invoice ") + QString::number(current.number);
    // The field keeps whatever is typed: a text that is no amount is
    // refused whole below, never cut down to its digits.
    const QString answer = Globals::Ask(QStringLiteral("Set balance for ") + named + QStringLiteral(" to?"),
                                        CurrencyFormat::FormatCurr(current.balance, false), false, QString(), 0, this);
    if (answer.isEmpty())
        return;
    const std::optional<double> amount = InvoiceList::AmountFromAnswer(answer);
    if (!amount) {
        Globals::MyAlert(Globals::TypedAmountRefusal(answer, QStringLiteral("balance")), true);
        return;
    }
    // The question names the invoice and both amounts, so the line the
    // command acts on is the one the user meant.
    if (!Globals::MyConfirm(QStringLiteral("Reset the balance of ") + named + QStringLiteral(" to ") +
                                CurrencyFormat::FormatCurr(*amount, true) + QStringLiteral("?"),
                            QStringLiteral("The balance of ") + named + QStringLiteral(" is now ") +
                                CurrencyFormat::FormatCurr(current.balance, true) +
                                QStringLiteral(". Are you sure you want to change it?"),
                            true, this))
        return;
    if (m_model->ResetBalance(row, *amount))
        LoadList();
}

void InvoiceWin::HandleBalanceForward(int row)
{
    if (!canCarryForward(row) || FileTeller::RefuseInvoiceChange())
        return;
    const InvoiceListRow current = m_model->List().Row(row);
    DoWindowHide(true);
    InvoiceSetupWin::OpenBalanceForward(current.balance, current.number, current.date);
}

void InvoiceWin::HandleNewInvoiceBtn()
{
    if (FileTeller::RefuseInvoiceChange())
        return;
    DoWindowHide(true);
    InvoiceSetupWin::Open();
}

void InvoiceWin::PrintInvoiceList()
{
    if (m_model->rowCount() > 0)
        InvoicePrintDlg::Instance(this)->init();
}

void InvoiceWin::hideCheckedChanged(bool on)
{
    TrailHandler("InvoiceWin.HideCheckedCB.Action", [&] {
        Prefs::BoolPrefs(Prefs::kInvoicesHideChecked) = on;
        m_model->List().SaveChecks(DBOps::InvoiceDB());
        LoadList();
    });
}

void InvoiceWin::resizeTotalCanvas()
{
    const QHeaderView* header = m_table->horizontalHeader();
    // The canvas shares the list's left edge: the balance column begins at
    // the viewport's offset plus the column's place in it.
    const int divider = m_table->viewport()->x() + header->sectionViewportPosition(InvoiceList::kBalanceColumn);
    m_totals->Divider = divider + (m_table->x() - m_totals->x());
    m_totals->BalanceWidth = header->sectionSize(InvoiceList::kBalanceColumn);
    m_totals->update();
}

void InvoiceWin::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!std::exchange(m_widthsSet, true)) {
        QString& kept = Prefs::StringPrefs(Prefs::kInvoiceListWidths);
        kept = InvoiceList::CheckedWidthsText(kept);
        const auto widths = InvoiceList::ColumnWidths(kept, m_table->viewport()->width());
        QHeaderView* header = m_table->horizontalHeader();
        for (int column = InvoiceList::kNumberColumn; column < InvoiceList::kColumnCount; ++column) {
            if (column != InvoiceList::kDescriptionColumn)
                header->resizeSection(column, widths[static_cast<size_t>(column)]);
        }
    }
    resizeTotalCanvas();
}

void InvoiceWin::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    resizeTotalCanvas();
}

void InvoiceWin::closeEvent(QCloseEvent* event)
{
    TrailHandler("InvoiceWin.Close", [&] {
        if (!m_closeIgnore)
            InvoiceWinReturn::ShowInvoiceWin() = false;
        m_model->List().SaveChecks(DBOps::InvoiceDB());
        if (m_widthsSet) {
            std::array<int, InvoiceList::kColumnCount> widths{};
            for (int column = 0; column < InvoiceList::kColumnCount; ++column)
                widths[static_cast<size_t>(column)] = m_table->horizontalHeader()->sectionSize(column);
            Prefs::StringPrefs(Prefs::kInvoiceListWidths) = InvoiceList::WidthsText(widths);
        }
        const QPoint place = WindowPlacement::KeptPlace(*this);
        Prefs::ShortPrefs(Prefs::kInvoiceWinLeft) = place.x();
        Prefs::ShortPrefs(Prefs::kInvoiceWinTop) = place.y();
        Prefs::ShortPrefs(Prefs::kInvoiceWinWidth) = width();
        Prefs::ShortPrefs(Prefs::kInvoiceWinHeight) = height();
    });
    if (invoiceWinCurrent() == this)
        invoiceWinCurrent() = nullptr;
    event->accept();
}
