#include "invoices/InvoiceSetupWin.h"

#include "app/App.h"
#include "app/InvoiceNumbers.h"
#include "app/MainWindow.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceSetupControls.h"
#include "invoices/InvoiceSetupIncludePage.h"
#include "invoices/InvoiceSetupOptionsPage.h"
#include "invoices/InvoiceSetupShowPage.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<InvoiceSetupWin>& invoiceSetupCurrent()
{
    static QPointer<InvoiceSetupWin> window;
    return window;
}

// The application's chooser for the sort: the ids chosen, none on Cancel.
// Its OK needs a chosen row, so an empty answer is a Cancel.
std::optional<QList<int>> invoiceSetupAppChooser(const QString& sortText)
{
    App* app = App::Current();
    if (!app)
        return std::nullopt;
    QList<int> ids;
    if (sortText == QLatin1String("Timekeeper"))
        ids = app->GetReportTimekeepers();
    else if (sortText == QLatin1String("Billing Category"))
        ids = app->GetReportBillingCategories();
    else if (sortText == QLatin1String("Client"))
        ids = app->GetReportClients();
    else if (sortText == QLatin1String("Project"))
        ids = app->GetReportJobIDs();
    if (ids.isEmpty())
        return std::nullopt;
    return ids;
}

} // namespace

InvoiceSetupWin::InvoiceSetupWin(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Invoice Setup"));
    // A title only: the window ends through OK or Cancel (a close is a Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    tp = new QTabWidget(this);
    tp->setFont(InvoiceSetupControls::SmallFont(tp));
    m_include = new InvoiceSetupIncludePage(m_setup);
    m_show = new InvoiceSetupShowPage(m_setup);
    m_options = new InvoiceSetupOptionsPage(m_setup);
    tp->addTab(m_include, QStringLiteral("What to include"));
    tp->addTab(m_show, QStringLiteral("How to show it"));
    tp->addTab(m_options, QStringLiteral("Options"));
    tp->setCurrentIndex(0);

    Help = new ShowHelpBtn(this);
    Help->setToolTip(QStringLiteral("How to create an invoice"));
    SaveBtn = new QPushButton(QStringLiteral("Save Settings"), this);
    SaveBtn->setAutoDefault(false);
    SaveBtn->setToolTip(QStringLiteral("Save these choices as a QuickInvoice"));
    btns = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btns->button(QDialogButtonBox::Ok)->setDefault(true);
    btns->button(QDialogButtonBox::Ok)->setEnabled(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Help);
    bottom->addWidget(SaveBtn);
    bottom->addStretch(1);
    bottom->addWidget(btns);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tp, 1);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    InvoiceSetupControls::Name({{tp, "tp"}, {Help, "Help"}, {SaveBtn, "SaveBtn"}, {btns, "btns"}});
    connectHandlers();
    openControls();
}

InvoiceSetupWin::~InvoiceSetupWin() = default;

void InvoiceSetupWin::connectHandlers()
{
    // Each handler adds its label to a failure and reports it.
    connect(tp, &QTabWidget::currentChanged, this,
            [this](int page) { TrailHandler("InvoiceSetupWin.tp.Change", [&] { tp_Change(page); }); });
    connect(m_include, &InvoiceSetupIncludePage::ClientChosen, this, &InvoiceSetupWin::ClientChosen);
    connect(m_include, &InvoiceSetupIncludePage::ProjectsChosen, this, &InvoiceSetupWin::ProjectsChosen);
    const auto enableOK = [this] { TrailHandler("InvoiceSetupWin.EnableOKBtn", [&] { EnableOKBtn(); }); };
    connect(m_include, &InvoiceSetupIncludePage::ChoicesChanged, this, enableOK);
    // The number, the date, the title and the description (the title is
    // this invoice's alone: a QuickInvoice keeps it, the next setup does not).
    connect(m_show, &InvoiceSetupShowPage::ChoicesChanged, this, enableOK);
    // These pass Ctrl+Shift with an arrow on to the pages, before their own
    // use of the keys (word selection) and before the pages' own watch.
    m_show->WatchKeys(this);
    m_include->WatchKeys(this);
    // After the page's own handler, which fills the sort list first.
    connect(m_show, &InvoiceSetupShowPage::SummarizeToggled, this,
            [this] { TrailHandler("InvoiceSetupWin.SumCB.Action", [&] { SumCB_Action(); }); });
    connect(m_show, &InvoiceSetupShowPage::SubsetAsked, this,
            [this] { TrailHandler("InvoiceSetupWin.SubsetSelectBtn.Action", [&] { HandleSubselection(); }); });
    connect(m_show, &InvoiceSetupShowPage::LayoutChosen, this, &InvoiceSetupWin::LayoutPM_Change);
    connect(SaveBtn, &QPushButton::clicked, this, &InvoiceSetupWin::SaveBtn_Action);
    // The topic follows the page shown when the button goes down.
    connect(Help, &QToolButton::pressed, this, &InvoiceSetupWin::Help_MouseDown);
    connect(btns, &QDialogButtonBox::accepted, this,
            [this] { TrailHandler("InvoiceSetupWin.btns.HandleOKPress", [&] { btns_HandleOKPress(); }); });
    connect(btns, &QDialogButtonBox::rejected, this, &InvoiceSetupWin::reject);
}

// The controls take their stored choices, as they do when the window opens.
void InvoiceSetupWin::openControls()
{
    m_setup.Ignore = true;
    m_show->Fill();
    m_options->Fill();
    m_include->Fill();
    m_setup.Ignore = false;
}

InvoiceSetupWin* InvoiceSetupWin::Current()
{
    // A window on its way out (its close runs shortly) is no longer the
    // setup window: a new setup never reuses it.
    InvoiceSetupWin* window = invoiceSetupCurrent().data();
    return window && !window->m_closing ? window : nullptr;
}

InvoiceSetupWin* InvoiceSetupWin::Open(QWidget* parent)
{
    bool underWay = false;
    InvoiceSetupWin* window = shownOrNew(parent, &underWay);
    if (!underWay)
        window->init();
    return window;
}

InvoiceSetupWin* InvoiceSetupWin::OpenBalanceForward(double balance, int prevInvoice, int prevDate, QWidget* parent)
{
    bool underWay = false;
    InvoiceSetupWin* window = shownOrNew(parent, &underWay);
    if (!underWay)
        window->BalanceForwardInit(balance, prevInvoice, prevDate);
    return window;
}

InvoiceSetupWin* InvoiceSetupWin::shownOrNew(QWidget* parent, bool* underWay)
{
    InvoiceSetupWin* window = Current();
    // A setup hidden for a moment (behind the template deletion list) is
    // under way too: it comes back by itself, with its own invoice.
    *underWay = window != nullptr;
    if (*underWay) {
        // The setup under way stays as it is.
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
        return window;
    }
    window = new InvoiceSetupWin(parent ? parent : MainWindow::Existing());
    invoiceSetupCurrent() = window;
    return window;
}

void InvoiceSetupWin::init()
{
    Trail("InvoiceSetupWin.init", [&] { initSetup(); });
}

void InvoiceSetupWin::initSetup()
{
    // The box's own state, not whether its page is in front.
    m_setup.NewInvoice(m_show->IsBalanceForward());
    m_include->LoadDefaultDates();
    initTemplateArrays();
    // Summarize opens as the last invoice left it; the sort list below is
    // built for it.
    m_show->OpenSummarize(Prefs::BoolPrefs(Prefs::kInvoiceSummarize));
    m_show->LoadSubSortMenu();
    LoadTemplatePopup();
    m_show->SetSubTotalControls();
    m_include->OpenSelectAll();
    // Opening values set off no recorded change.
    m_setup.LayoutUpdates.clear();
    m_setup.DirtyLayout = false;
    EnableOKBtn();
    // The kept place; a coordinate never kept is 100.
    for (const Prefs::ShortPref pref : {Prefs::kInvoiceSetupWindowLeft, Prefs::kInvoiceSetupWindowTop}) {
        if (Prefs::ShortPrefs(pref) == 0)
            Prefs::ShortPrefs(pref) = 100;
    }
    WindowPlacement::PlaceAt(*this, QPoint(Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowLeft),
                                           Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowTop)));
    // Modal to every window: nothing beneath (the invoice file, another
    // setup) may change while the invoice is set up.
    setWindowModality(Qt::ApplicationModal);
    show();
    m_include->FocusClients();
}

void InvoiceSetupWin::hideEvent(QHideEvent* event)
{
    const QPoint place = WindowPlacement::KeptPlace(*this);
    Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowLeft) = place.x();
    Prefs::ShortPrefs(Prefs::kInvoiceSetupWindowTop) = place.y();
    QDialog::hideEvent(event);
}

void InvoiceSetupWin::BalanceForwardInit(double balance, int prevInvoice, int prevDate)
{
    Trail("InvoiceSetupWin.BalanceForwardInit", [&] { balanceForwardInit(balance, prevInvoice, prevDate); });
}

void InvoiceSetupWin::balanceForwardInit(double balance, int prevInvoice, int prevDate)
{
    m_setup.PreviousBalance = balance;
    m_setup.PrevInvoice = prevInvoice;
    m_setup.PrevDate = prevDate;
    // Both notes are proposed from the invoice carried, and the invoice
    // prints them as the box shows them: one typed for an earlier invoice
    // would name that invoice.
    QString& note = Prefs::StringPrefs(Prefs::kBalanceForwardNote);
    note = QStringLiteral("Balance forward from invoice %1").arg(prevInvoice);
    QString& interestNote = Prefs::StringPrefs(Prefs::kInterestNote);
    interestNote = QStringLiteral("Interest on invoice %1").arg(prevInvoice);
    m_show->StartBalanceForward(note, interestNote);
    if (!PreviousBalanceSetup()) {
        // A balance goes only to the client it was billed to: with that
        // client out of the list the setup never opens, and the Invoices
        // window comes back.
        Globals::MyAlert(InvoiceSetup::CarriedClientRefusal(prevInvoice), true);
        m_closing = true;
        m_setup.Cancel();
        TimedClose(QDialog::Rejected);
        return;
    }
    init();
}

bool InvoiceSetupWin::PreviousBalanceSetup()
{
    const InvoiceSetup::CarriedInvoice carried =
        InvoiceSetup::Carried(DBOps::DataDB(), DBOps::InvoiceDB(), m_setup.PrevInvoice);
    // An invoice that only carried a balance bills no project of its own;
    // its client and balance are carried all the same.
    if (!m_include->SelectCarried(carried))
        return false;
    const int elapsed = Utilities::DateInteger(QDate::currentDate()) - m_setup.PrevDate;
    const int period = Prefs::ShortPrefs(Prefs::kInterestPeriodDays);
    m_show->ShowCarried(m_setup.PreviousBalance,
                        InvoiceSetup::Interest(m_setup.PreviousBalance, Prefs::DoublePrefs(Prefs::kInterestRate),
                                               period, elapsed),
                        period <= 0);
    tp->setCurrentIndex(1);
    return true;
}

const QDate& InvoiceSetupWin::StartDate() const
{
    return m_include->StartDate();
}

const QDate& InvoiceSetupWin::EndDate() const
{
    return m_include->EndDate();
}

// --- Clients and projects ------------------------------------------------------

void InvoiceSetupWin::ClientChosen()
{
    m_show->SetNumber({});
}

void InvoiceSetupWin::ProjectsChosen(const QStringList& jobNums)
{
    // A balance-forward invoice is an invoice with no project chosen too.
    if (!m_setup.ProjIDArr.isEmpty() || m_show->IsBalanceForward()) {
        const auto proposed = InvoiceSetup::ProposedNumber(
            jobNums, Prefs::BoolPrefs(Prefs::kInvoiceNumberFromJobNumber),
            [](int number) { return InvoiceNumbers::IsProposableInvoiceNumber(number); },
            DBOps::InvoiceDB() ? InvoiceNumbers::GetNextInvoiceNum() : -1);
        if (proposed)
            m_show->SetNumber(*proposed);
    }
    m_show->SetDescription(InvoiceSetup::MakeInvoiceDescription(m_include->ClientName(), jobNums));
}

void InvoiceSetupWin::EnableOKBtn()
{
    if (!btns)
        return;
    const InvoiceIncludeChoices include = m_include->Choices();
    const InvoiceShowChoices show = m_show->Choices();
    btns->button(QDialogButtonBox::Ok)
        ->setEnabled(InvoiceSetup::CanConfirm({show.number, show.invoiceDate, include.start, include.end},
                                              include.kinds, m_include->SelectionCount(), m_show->IsBalanceForward()));
}

// --- Keys ----------------------------------------------------------------------

bool InvoiceSetupWin::HandleCommandShiftKeyDown(const QKeyEvent& key)
{
    if ((key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const auto page = InvoiceSetup::PageForKey(key.key(), tp->currentIndex(), tp->count());
    if (!page)
        return false;
    tp->setCurrentIndex(*page);
    return true;
}

void InvoiceSetupWin::keyPressEvent(QKeyEvent* event)
{
    if (HandleCommandShiftKeyDown(*event))
        return;
    QDialog::keyPressEvent(event);
}

bool InvoiceSetupWin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QWidget*>(watched) &&
        isAncestorOf(static_cast<QWidget*>(watched)) && HandleCommandShiftKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void InvoiceSetupWin::ChooseQuickRange(int item)
{
    m_include->ChooseQuickRange(item);
}

// --- Sorting, subtotals and layout ---------------------------------------------------

void InvoiceSetupWin::SumCB_Action()
{
    if (m_setup.Ignore)
        return;
    Prefs::BoolPrefs(Prefs::kInvoiceSummarize) = m_show->Choices().summarize;
    LoadTemplatePopup();
}

void InvoiceSetupWin::HandleSubselection()
{
    const std::shared_ptr<Invoice> invoice = m_setup.GetInvoice();
    if (!invoice) {
        Globals::MyAlert(QStringLiteral("There is a problem setting up the report data."), true);
        return;
    }
    // The subtotals cover the timekeepers, billing categories, clients or
    // projects chosen; the other sorts have no choice to make.
    const QString sortText = m_show->SortText();
    static const QStringList offered{QStringLiteral("Timekeeper"), QStringLiteral("Billing Category"),
                                     QStringLiteral("Client"), QStringLiteral("Project")};
    if (!offered.contains(sortText)) {
        invoice->subSetIDs.clear();
        return;
    }
    const std::optional<QList<int>> chosen = SubsetChooser ? SubsetChooser(sortText) : invoiceSetupAppChooser(sortText);
    // A cancelled chooser leaves the earlier choice.
    if (chosen)
        invoice->subSetIDs = *chosen;
}

// --- Pages, OK and Cancel ------------------------------------------------------------

void InvoiceSetupWin::tp_Change(int page)
{
    if (page == 0) {
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
            focus->clearFocus();
    } else if (page == 1) {
        m_show->FocusNumber();
    }
}

InvoiceSetup::Choices InvoiceSetupWin::Choices() const
{
    InvoiceSetup::Choices choices;
    choices.include = m_include->Choices();
    choices.show = m_show->Choices();
    choices.options = m_options->Choices();
    choices.clientName = m_include->ClientName();
    return choices;
}

void InvoiceSetupWin::btns_HandleOKPress()
{
    if (m_closing)
        return;
    // Every check runs before the window hides, so a refusal keeps the
    // user's choices.
    InvoiceSetup::Choices choices = Choices();
    const auto check = InvoiceSetup::CheckConfirm(
        choices.show.number, choices.include.start, choices.include.end, choices.show.invoiceDate,
        [](int number) { return InvoiceNumbers::UsedNumberRefusal(number); });
    if (check.alert.isEmpty() == false) {
        if (!check.start.isNull())
            m_include->SetStartDate(check.start);
        Globals::MyAlert(check.alert, true);
        return;
    }
    m_include->SetStartDate(check.start);
    m_include->SetEndDate(check.end);
    if (m_setup.BalanceForward && !Globals::ReadTypedAmount(choices.show.interest)) {
        Globals::MyAlert(Globals::TypedAmountRefusal(choices.show.interest, QStringLiteral("interest")), true);
        return;
    }
    if (!InvoiceNumbers::DupInvoiceNumberCheck(check.number))
        return;
    Prefs::DoublePrefs(Prefs::kLastInvoicePeriodStart) = Utilities::DateInteger(check.start);
    Prefs::DoublePrefs(Prefs::kLastInvoicePeriodEnd) = Utilities::DateInteger(check.end);
    m_closing = true;
    hide();
    // As the pages read once hidden.
    choices = Choices();
    choices.number = check.number;
    choices.invoiceDate = check.invoiceDate;
    choices.start = check.start;
    choices.end = check.end;
    InvoiceSetup::Creation made = InvoiceSetup::Creation::Failed;
    try {
        made = m_setup.CreateInvoice(choices);
    } catch (...) {
        // Never left hidden with its invoice registered: the user is told,
        // the Invoices window comes back and the failure is reported.
        m_setup.Fail();
        TimedClose(QDialog::Rejected);
        throw;
    }
    if (made == InvoiceSetup::Creation::NoEntries) {
        // Back to the choices, so that the dates can be changed.
        m_closing = false;
        show();
        return;
    }
    TimedClose(made == InvoiceSetup::Creation::Made ? QDialog::Accepted : QDialog::Rejected);
}

void InvoiceSetupWin::reject()
{
    TrailHandler("InvoiceSetupWin.btns.HandleCancelPress", [&] {
        if (m_closing)
            return;
        m_closing = true;
        hide();
        m_setup.Cancel();
        TimedClose(QDialog::Rejected);
    });
}

void InvoiceSetupWin::TimedClose(int result)
{
    QTimer::singleShot(100, this, [this, result] {
        QDialog::done(result);
        if (invoiceSetupCurrent() == this)
            invoiceSetupCurrent() = nullptr;
        deleteLater();
    });
}
