#include "invoices/InvoiceSetupWin.h"

#include "app/App.h"
#include "app/InvoiceNumbers.h"
#include "app/MainWindow.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "invoices/Invoice.h"
#include "ui/DateFieldTeller.h"
#include "ui/DateFieldMemory.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<InvoiceSetupWin>& invoiceSetupCurrent()
{
    static QPointer<InvoiceSetupWin> window;
    return window;
}

QFont invoiceSetupSmallFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() > 2 ? font.pointSizeF() - 2 : font.pointSizeF());
    return font;
}

QCheckBox* invoiceSetupBox(const QString& caption, bool small, QWidget* parent, const QString& tip = {})
{
    auto* box = new QCheckBox(caption, parent);
    if (small)
        box->setFont(invoiceSetupSmallFont(box));
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

// Selects the row without the selection running the handler twice: the
// combo box's signal runs it once, also for the row it already shows.
void invoiceSetupSelectRow(QComboBox* combo, int row, const std::function<void(int)>& handler)
{
    if (combo->currentIndex() == row)
        handler(row);
    else
        combo->setCurrentIndex(row);
}

// An amount a user may edit: the locale's decimal mark, no group separators.
QString invoiceSetupEditableAmount(double amount)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(amount, 'f', 2);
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
    tp->setFont(invoiceSetupSmallFont(tp));
    tp->addTab(buildIncludePage(), QStringLiteral("What to include"));
    tp->addTab(buildShowPage(), QStringLiteral("How to show it"));
    tp->addTab(buildOptionsPage(), QStringLiteral("Options"));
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

    connectHandlers();
    openControls();
}

InvoiceSetupWin::~InvoiceSetupWin() = default;

QWidget* InvoiceSetupWin::buildIncludePage()
{
    auto* page = new QWidget;
    auto* clientLabel = new QLabel(QStringLiteral("Create invoice for:"), page);
    auto* projectLabel = new QLabel(InvoiceSetup::WithProjectTerm(QStringLiteral("Project(s):"), true), page);
    ClientList = new QListWidget(page);
    ClientList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ClientList->setMinimumSize(200, 240);
    ProjectList = new QListWidget(page);
    ProjectList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ProjectList->setMinimumSize(200, 240);
    SelectAllCB =
        invoiceSetupBox(InvoiceSetup::WithProjectTerm(QStringLiteral("Select all client projects"), false), true, page);

    const char* kinds[] = {"Time entries",     "Expense entries",          "Marked entries",
                           "Unmarked entries", "Billing retainer entries", "Items applied to retainer"};
    for (int i = 0; i < 6; ++i)
        cb[i] = invoiceSetupBox(QString::fromLatin1(kinds[i]), true, page);
    cb[0]->setToolTip(QStringLiteral("Check to include time entries in this invoice"));
    cb[1]->setToolTip(QStringLiteral("Check to include expense entries in your new invoice"));

    auto* kindsBox = new QVBoxLayout;
    kindsBox->addWidget(new QLabel(QStringLiteral("Include:"), page));
    for (int i : {0, 1, 2, 3, 4, 5})
        kindsBox->addWidget(cb[i]);
    kindsBox->addStretch(1);

    auto* lists = new QGridLayout;
    lists->addWidget(clientLabel, 0, 0);
    lists->addWidget(projectLabel, 0, 1);
    lists->addWidget(ClientList, 1, 0);
    lists->addWidget(ProjectList, 1, 1);
    lists->addLayout(kindsBox, 1, 2);
    lists->addWidget(SelectAllCB, 2, 0);

    startDateFld = new QLineEdit(page);
    startDateFld->setToolTip(QStringLiteral("Enter a beginning date for this invoice"));
    endDateFld = new QLineEdit(page);
    endDateFld->setToolTip(QStringLiteral("Enter the last date you want included in this invoice"));
    DateSel = new QToolButton(page);
    DateSel->setText(QStringLiteral("\u25BE"));
    DateSel->setToolTip(QStringLiteral("Quick-enter dates"));
    DateSel->setFocusPolicy(Qt::NoFocus);
    DateSel->setPopupMode(QToolButton::InstantPopup);
    DateSel->setMenu(new QMenu(DateSel));
    calBtn = new QToolButton(page);
    calBtn->setText(QStringLiteral("\u2637"));
    calBtn->setToolTip(QStringLiteral("Click to pick a date from a calendar for the highlighted date field."));
    calBtn->setFocusPolicy(Qt::NoFocus);
    PlusBtn = new QToolButton(page);
    PlusBtn->setText(QStringLiteral("+"));
    PlusBtn->setToolTip(QStringLiteral("Increases date by one day"));
    PlusBtn->setFocusPolicy(Qt::NoFocus);
    PlusBtn->setEnabled(false);
    MinusBtn = new QToolButton(page);
    MinusBtn->setText(QStringLiteral("-"));
    MinusBtn->setToolTip(QStringLiteral("Decreases date by one day"));
    MinusBtn->setFocusPolicy(Qt::NoFocus);
    MinusBtn->setEnabled(false);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Include dates from:"), page));
    dates->addWidget(startDateFld);
    dates->addWidget(new QLabel(QStringLiteral("to"), page));
    dates->addWidget(endDateFld);
    dates->addWidget(DateSel);
    dates->addWidget(calBtn);
    dates->addWidget(PlusBtn);
    dates->addWidget(MinusBtn);
    dates->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(lists, 1);
    layout->addLayout(dates);
    return page;
}

QWidget* InvoiceSetupWin::buildShowPage()
{
    auto* page = new QWidget;
    InvoiceNumFld = new QLineEdit(page);
    InvoiceNumFld->setToolTip(QStringLiteral("Enter an invoice number"));
    InvDateFld = new QLineEdit(page);
    InvDateFld->setToolTip(QStringLiteral("Enter the date for this invoice"));
    InvoiceTitleFld = new QLineEdit(page);
    InvoiceTitleFld->setToolTip(QStringLiteral("Enter a title for this invoice"));
    InvoiceDescriptionFld = new QPlainTextEdit(page);
    InvoiceDescriptionFld->setTabChangesFocus(true);
    InvoiceDescriptionFld->setMinimumHeight(44);
    LayoutPM = new QComboBox(page);
    LayoutPM->setFont(invoiceSetupSmallFont(LayoutPM));
    LayoutPM->setToolTip(QStringLiteral("Pick the layout template to use for this invoice"));
    SubSortPop = new QComboBox(page);
    SubSortPop->setFont(invoiceSetupSmallFont(SubSortPop));
    SubSortPop->setToolTip(QStringLiteral("Choose how to sort time and expense entries"));
    SubTotalCB = invoiceSetupBox(QStringLiteral("Subtotal"), true, page);
    SubTotalCB->setEnabled(false);
    TimeExpenseSubtotalCB = invoiceSetupBox(QStringLiteral("Subtotal time and expenses"), true, page);
    TimeExpenseSubtotalCB->setEnabled(false);
    PageBreakChk = invoiceSetupBox(QStringLiteral("Break after subtotals"), true, page,
                                   QStringLiteral("Add page breaks after subtotal sections"));
    SubsetSelectBtn = new QPushButton(page);
    SubsetSelectBtn->setFont(invoiceSetupSmallFont(SubsetSelectBtn));
    SubsetSelectBtn->setAutoDefault(false);
    DescriptionPop = new QComboBox(page);
    DescriptionPop->setFont(invoiceSetupSmallFont(DescriptionPop));
    JobPOPop = new QComboBox(page);
    JobPOPop->setFont(invoiceSetupSmallFont(JobPOPop));
    JobPOPop->setToolTip(QStringLiteral("Choose whether or not to include Job numbers and labels"));
    JobPOPositionPop = new QComboBox(page);
    JobPOPositionPop->setFont(invoiceSetupSmallFont(JobPOPositionPop));
    SumCB = invoiceSetupBox(QStringLiteral("Summarize"), false, page,
                            QStringLiteral("Check if you want entries to be summarized by category"));
    RetainerTotalCB = invoiceSetupBox(QStringLiteral("Include retainer activity total"), false, page,
                                      QStringLiteral("Check to add a retainer activity summary to the invoice"));

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Invoice number:"), InvoiceNumFld);
    left->addRow(QStringLiteral("Invoice date:"), InvDateFld);
    left->addRow(QStringLiteral("Title:"), InvoiceTitleFld);
    left->addRow(QStringLiteral("Layout:"), LayoutPM);
    left->addRow(QStringLiteral("Sort by:"), SubSortPop);
    auto* subtotals = new QHBoxLayout;
    subtotals->addWidget(SubTotalCB);
    subtotals->addWidget(TimeExpenseSubtotalCB);
    left->addRow(subtotals);
    auto* breaks = new QHBoxLayout;
    breaks->addWidget(PageBreakChk);
    breaks->addWidget(SubsetSelectBtn);
    left->addRow(breaks);
    left->addRow(InvoiceSetup::WithProjectTerm(QStringLiteral("Project descriptions:"), true), DescriptionPop);
    auto* jobPO = new QHBoxLayout;
    jobPO->addWidget(JobPOPop);
    jobPO->addWidget(JobPOPositionPop);
    left->addRow(QStringLiteral("Job/PO#:"), jobPO);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Invoice description:"), page));
    right->addWidget(InvoiceDescriptionFld);
    right->addWidget(SumCB);
    right->addWidget(RetainerTotalCB);
    BFControls = buildBalanceForwardBox();
    BFControls->setParent(page);
    right->addWidget(BFControls);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    return page;
}

QGroupBox* InvoiceSetupWin::buildBalanceForwardBox()
{
    auto* box = new QGroupBox;
    box->setVisible(false);
    BalanceFld = new QLineEdit(box);
    BalanceFld->setReadOnly(true);
    BalanceFld->setToolTip(QStringLiteral("The amount carried forward from previous invoice (not editable)"));
    InterestFld = new QLineEdit(box);
    BalanceNoteBtn = new QPushButton(QStringLiteral("Note"), box);
    BalanceNoteBtn->setToolTip(QStringLiteral("Add a note for previous balance line"));
    BalanceNoteBtn->setAutoDefault(false);
    InterestNoteBtn = new QPushButton(QStringLiteral("Note"), box);
    InterestNoteBtn->setAutoDefault(false);
    BalanceNoteST = new QLabel(box);
    InterestNoteST = new QLabel(box);
    for (QWidget* small : std::initializer_list<QWidget*>{BalanceNoteBtn, InterestNoteBtn, BalanceNoteST, InterestNoteST})
        small->setFont(invoiceSetupSmallFont(small));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Previous balance:"), box), 0, 0);
    grid->addWidget(BalanceFld, 0, 1);
    grid->addWidget(BalanceNoteBtn, 1, 0);
    grid->addWidget(BalanceNoteST, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Interest:"), box), 2, 0);
    grid->addWidget(InterestFld, 2, 1);
    grid->addWidget(InterestNoteBtn, 3, 0);
    grid->addWidget(InterestNoteST, 3, 1);
    return box;
}

QWidget* InvoiceSetupWin::buildOptionsPage()
{
    auto* page = new QWidget;
    AmountDueChoicePM = new QComboBox(page);
    AmountDueChoicePM->setFont(invoiceSetupSmallFont(AmountDueChoicePM));
    IncludeClientNamesCB = invoiceSetupBox(
        InvoiceSetup::WithProjectTerm(QStringLiteral("Display client in project names"), true), false, page);
    OmitInvDateCB = invoiceSetupBox(QStringLiteral("Omit Invoice date"), false, page);
    OmitInvNum = invoiceSetupBox(QStringLiteral("Omit Invoice number"), false, page);
    OmitProjTotals =
        invoiceSetupBox(InvoiceSetup::WithProjectTerm(QStringLiteral("Omit project totals"), true), false, page);
    HeaderOnFirstPgCB = invoiceSetupBox(QStringLiteral("Header on first page only"), false, page);
    BackgroundOnFirstPageOnlyCB = invoiceSetupBox(QStringLiteral("Restrict background to first page"), false, page);
    BackgroundOnFirstPageOnlyCB->setEnabled(false);
    SetDefaultsBtn = new QPushButton(QStringLiteral("Set As Defaults"), page);
    SetDefaultsBtn->setAutoDefault(false);

    auto* amountDue = new QHBoxLayout;
    amountDue->addWidget(new QLabel(QStringLiteral("Show Amount due in:"), page));
    amountDue->addWidget(AmountDueChoicePM);
    amountDue->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(amountDue);
    for (QWidget* box : std::initializer_list<QWidget*>{IncludeClientNamesCB, OmitInvDateCB, OmitInvNum, OmitProjTotals,
                                                        HeaderOnFirstPgCB, BackgroundOnFirstPageOnlyCB})
        layout->addWidget(box);
    layout->addStretch(1);
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(SetDefaultsBtn);
    defaults->addStretch(1);
    layout->addLayout(defaults);
    return page;
}

void InvoiceSetupWin::connectHandlers()
{
    // Each handler adds its label to a failure and reports it.
    connect(tp, &QTabWidget::currentChanged, this,
            [this](int page) { TrailHandler("InvoiceSetupWin.tp.Change", [&] { tp_Change(page); }); });
    connect(ClientList, &QListWidget::itemSelectionChanged, this,
            [this] { TrailHandler("InvoiceSetupWin.ClientList.Change", [&] { ClientList_Change(); }); });
    connect(ProjectList, &QListWidget::itemSelectionChanged, this,
            [this] { TrailHandler("InvoiceSetupWin.ProjectList.Change", [&] { ProjectList_Change(); }); });
    connect(SelectAllCB, &QCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("InvoiceSetupWin.SelectAllCB.Action", [&] { SelectAllCB_Action(checked); });
    });
    for (int i = 0; i < 6; ++i)
        connect(cb[i], &QCheckBox::toggled, this, [this, i](bool checked) {
            TrailHandler("InvoiceSetupWin.cb.Action", [&] { cb_Action(i, checked); });
        });
    connect(RetainerTotalCB, &QCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("InvoiceSetupWin.RetainerTotalCB.Action", [&] { RetainerTotalCB_Action(checked); });
    });
    const auto enableOK = [this] { TrailHandler("InvoiceSetupWin.EnableOKBtn", [&] { EnableOKBtn(); }); };
    connect(InvoiceNumFld, &QLineEdit::textChanged, this, enableOK);
    connect(InvDateFld, &QLineEdit::textChanged, this, enableOK);
    // The title is this invoice's alone: a QuickInvoice keeps it, the next
    // setup does not.
    connect(InvoiceTitleFld, &QLineEdit::textChanged, this, enableOK);
    connect(InvoiceDescriptionFld, &QPlainTextEdit::textChanged, this, enableOK);
    for (QLineEdit* field : {InvoiceNumFld, InvDateFld, startDateFld, endDateFld})
        field->installEventFilter(this);
    for (QLineEdit* field : {InvDateFld, startDateFld, endDateFld})
        DateFieldTeller::Watch(field);
    // These pass Ctrl+Shift with an arrow on to the pages, before their own
    // use of the keys (word selection).
    for (QWidget* control : std::initializer_list<QWidget*>{ClientList, ProjectList, InvoiceTitleFld,
                                                            InvoiceDescriptionFld})
        control->installEventFilter(this);
    connect(MinusBtn, &QToolButton::clicked, this,
            [this] { TrailHandler("InvoiceSetupWin.MinusBtn.Action", [&] { IncrementDate(-1); }); });
    connect(PlusBtn, &QToolButton::clicked, this,
            [this] { TrailHandler("InvoiceSetupWin.PlusBtn.Action", [&] { IncrementDate(1); }); });
    connect(calBtn, &QToolButton::clicked, this,
            [this] { TrailHandler("InvoiceSetupWin.calBtn.Action", [&] { calBtn_Action(); }); });
    connect(DateSel->menu(), &QMenu::aboutToShow, this, [this] {
        // The ranges are worked out from today at the moment of the click.
        QMenu* menu = DateSel->menu();
        menu->clear();
        const QDate today = QDate::currentDate();
        for (int item = 1; item <= InvoiceSetup::kQuickRangeCount; ++item) {
            const auto range = InvoiceSetup::QuickRange(item, today);
            menu->addAction(Utilities::ShortDateText(range.first) + QStringLiteral(" - ") +
                                Utilities::ShortDateText(range.second),
                            this, [this, item] {
                                TrailHandler("InvoiceSetupWin.DateSel.Action", [&] { ChooseQuickRange(item); });
                            });
        }
    });
    connect(SubSortPop, &QComboBox::currentIndexChanged, this,
            [this](int row) { TrailHandler("InvoiceSetupWin.SubSortPop.Change", [&] { SubSortPop_Change(row); }); });
    connect(SumCB, &QCheckBox::toggled, this,
            [this](bool checked) { TrailHandler("InvoiceSetupWin.SumCB.Action", [&] { SumCB_Action(checked); }); });
    connect(SubTotalCB, &QCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("InvoiceSetupWin.SubTotalCB.Action", [&] { SubTotalCB_Action(checked); });
    });
    connect(TimeExpenseSubtotalCB, &QCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("InvoiceSetupWin.TimeExpenseSubtotalCB.Action", [&] { TimeExpenseSubtotalCB_Action(checked); });
    });
    connect(PageBreakChk, &QCheckBox::toggled, this,
            [](bool checked) { Prefs::BoolPrefs(Prefs::kPageBreaksAfterSubtotals) = checked; });
    connect(SubsetSelectBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("InvoiceSetupWin.SubsetSelectBtn.Action", [&] { HandleSubselection(); }); });
    connect(LayoutPM, &QComboBox::currentIndexChanged, this, &InvoiceSetupWin::LayoutPM_Change);
    connect(JobPOPop, &QComboBox::currentIndexChanged, this,
            [this](int row) { TrailHandler("InvoiceSetupWin.JobPOPop.Change", [&] { JobPOPop_Change(row); }); });
    connect(JobPOPositionPop, &QComboBox::currentIndexChanged, this, [](int row) {
        if (row >= 0)
            Prefs::BytePrefs(Prefs::kReportJobPOPosition) = row;
    });
    connect(AmountDueChoicePM, &QComboBox::currentIndexChanged, this, [this](int row) {
        TrailHandler("InvoiceSetupWin.AmountDueChoicePM.Change", [&] {
            if (row >= 0)
                m_setup.OptionChanged(InvoiceSetup::kAmountDueKey, row);
        });
    });
    const std::pair<QCheckBox*, QString> options[] = {
        {HeaderOnFirstPgCB, InvoiceSetup::kHeaderFirstKey},    {OmitInvNum, InvoiceSetup::kOmitNumberKey},
        {OmitInvDateCB, InvoiceSetup::kOmitDateKey},           {IncludeClientNamesCB, InvoiceSetup::kClientNamesKey},
        {OmitProjTotals, InvoiceSetup::kOmitProjTotalsKey},    {BackgroundOnFirstPageOnlyCB, InvoiceSetup::kBackgroundFirstKey},
    };
    for (const auto& [box, key] : options)
        connect(box, &QCheckBox::toggled, this, [this, key = key](bool checked) {
            TrailHandler("InvoiceSetupWin.OptionCB.Action", [&] { m_setup.OptionChanged(key, checked); });
        });
    connect(SetDefaultsBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("InvoiceSetupWin.SetDefaultsBtn.Action", [&] { SetDefaultsBtn_Action(); }); });
    connect(BalanceNoteBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("BalanceForwardControlsCC.BalanceNoteBtn.Action", [&] { NoteBtn_Action(false); }); });
    connect(InterestNoteBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("BalanceForwardControlsCC.InterestNoteBtn.Action", [&] { NoteBtn_Action(true); }); });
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
    DateFieldMemory::Show(InvDateFld, QDate::currentDate());
    RetainerTotalCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceRetainerActivity));
    SubTotalCB->setChecked(Prefs::BoolPrefs(Prefs::kReportSubtotals));
    TimeExpenseSubtotalCB->setChecked(Prefs::BoolPrefs(Prefs::kReportTimeExpenseSubtotals));

    JobPOPop->addItems({QStringLiteral("None"), QStringLiteral("Job numbers"), QStringLiteral("PO numbers"),
                        QStringLiteral("Job/PO numbers"), QStringLiteral("PO/Job numbers")});
    int& jobPO = Prefs::BytePrefs(Prefs::kReportJobPODisplay);
    if (jobPO < 0 || jobPO > 4)
        jobPO = 0;
    invoiceSetupSelectRow(JobPOPop, jobPO, [this](int row) { JobPOPop_Change(row); });
    const QString term = Globals::ProjStr(1);
    JobPOPositionPop->addItems({QStringLiteral("After ") + term + QStringLiteral(" name"),
                                QStringLiteral("Before ") + term + QStringLiteral(" name")});
    JobPOPositionPop->setToolTip(InvoiceSetup::WithProjectTerm(
        QStringLiteral("Choose the order of Job numbers in the project listing"), false));
    const int position = Prefs::BytePrefs(Prefs::kReportJobPOPosition);
    JobPOPositionPop->setCurrentIndex(position == 1 ? 1 : 0);
    // The title, the project descriptions and Summarize start afresh for
    // each invoice: one client's choices are not the next one's.
    DescriptionPop->addItems(
        {QStringLiteral("Don't show"), QStringLiteral("Show with labels"), QStringLiteral("Show without labels")});
    DescriptionPop->setCurrentIndex(0);
    DescriptionPop->setToolTip(InvoiceSetup::WithProjectTerm(
        QStringLiteral("Choose whether to include project descriptions in the body of this invoice"), false));
    {
        const QSignalBlocker refill(AmountDueChoicePM);
        AmountDueChoicePM->addItems({QStringLiteral("Header"), QStringLiteral("Footer"), QStringLiteral("Don't show")});
        int& amountDue = Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation);
        if (amountDue < 0 || amountDue > 2)
            amountDue = 0;
        AmountDueChoicePM->setCurrentIndex(amountDue);
    }
    HeaderOnFirstPgCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceHeaderFirstPageDefault));
    OmitInvNum->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceOmitNumberDefault));
    OmitInvDateCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceOmitDateDefault));
    IncludeClientNamesCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault));
    OmitProjTotals->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceOmitProjectTotalsDefault));
    BackgroundOnFirstPageOnlyCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceBackgroundFirstPageDefault));

    // The client list fills and selects its first client, which lists its
    // projects.
    {
        const QSignalBlocker refill(ClientList);
        ClientList->clear();
        for (const auto& client : InvoiceSetup::Clients(DBOps::DataDB())) {
            auto* row = new QListWidgetItem(client.name, ClientList);
            row->setData(Qt::UserRole, client.id);
        }
    }
    if (ClientList->count() > 0)
        ClientList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    for (int i = 0; i < 6; ++i)
        cb[i]->setChecked(Prefs::BoolPrefs(InvoiceSetup::EntryKindPref(i)));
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
    m_setup.NewInvoice(!BFControls->isHidden());
    LoadDefaultDates();
    initTemplateArrays();
    LoadSubSortMenu();
    LoadTemplatePopup();
    SetSubTotalControls();
    SelectAllCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects));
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
    ClientList->setFocus();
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
    BFControls->setVisible(true);
    m_setup.PreviousBalance = balance;
    m_setup.PrevInvoice = prevInvoice;
    m_setup.PrevDate = prevDate;
    // The note is proposed from the invoice carried; the one typed for an
    // earlier invoice would name that invoice.
    QString& note = Prefs::StringPrefs(Prefs::kBalanceForwardNote);
    note = QStringLiteral("Balance forward from invoice %1").arg(prevInvoice);
    BalanceNoteST->setText(note);
    InterestNoteST->clear();
    PreviousBalanceSetup();
    init();
}

void InvoiceSetupWin::PreviousBalanceSetup()
{
    OBDataBase* invoices = DBOps::InvoiceDB();
    if (!DBOps::DataDB() || !invoices)
        return;
    const auto rows = QMDQuery::selectRows(
        invoices, "InvoiceSetupWin.PreviousBalanceSetup",
        QStringLiteral("SELECT int_JobID FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ? AND int_NetTotal <> 0"),
        {m_setup.PrevInvoice});
    QList<int> jobIDs;
    for (; rows && !rows->AtEnd(); rows->MoveNext())
        jobIDs << static_cast<int>(rows->Int(0));
    if (jobIDs.isEmpty())
        return;
    const auto client = QMDQuery::selectRows(DBOps::DataDB(), "InvoiceSetupWin.PreviousBalanceSetup",
                                             QStringLiteral("SELECT pr_Client FROM ProjectTable WHERE pr_ID = ? AND "
                                                            "(pr_Archive = 0 OR pr_Archive IS NULL)"),
                                             {jobIDs.first()});
    if (client && !client->AtEnd()) {
        const int clientID = static_cast<int>(client->Int(0));
        for (int row = 0; row < ClientList->count(); ++row) {
            if (ClientList->item(row)->data(Qt::UserRole).toInt() == clientID) {
                ClientList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
                break;
            }
        }
    }
    for (int row = 0; row < ProjectList->count(); ++row) {
        if (jobIDs.contains(ProjectList->item(row)->data(Qt::UserRole).toInt()))
            ProjectList->item(row)->setSelected(true);
    }
    BalanceFld->setText(invoiceSetupEditableAmount(m_setup.PreviousBalance));
    const int elapsed = Utilities::DateInteger(QDate::currentDate()) - m_setup.PrevDate;
    const int period = Prefs::ShortPrefs(Prefs::kInterestPeriodDays);
    InterestFld->setText(invoiceSetupEditableAmount(InvoiceSetup::Interest(
        m_setup.PreviousBalance, Prefs::DoublePrefs(Prefs::kInterestRate), period, elapsed)));
    if (period <= 0)
        InterestFld->setToolTip(QStringLiteral("No interest: the interest period has no days."));
    tp->setCurrentIndex(1);
}

void InvoiceSetupWin::NoteBtn_Action(bool interest)
{
    QString& note = Prefs::StringPrefs(interest ? Prefs::kInterestNote : Prefs::kBalanceForwardNote);
    note = Globals::Ask(QStringLiteral("Text for note?"), note, true).trimmed();
    (interest ? InterestNoteST : BalanceNoteST)->setText(note);
}

// --- Clients and projects ------------------------------------------------------

void InvoiceSetupWin::ClientList_Change()
{
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < ClientList->count() && !first; ++row) {
        if (ClientList->item(row)->isSelected())
            first = ClientList->item(row);
    }
    if (!first)
        return;
    m_setup.Client = first->data(Qt::UserRole).toInt();
    ShowClientProjects();
}

void InvoiceSetupWin::ShowClientProjects()
{
    InvoiceNumFld->clear();
    {
        const QSignalBlocker refill(ProjectList);
        ProjectList->clear();
        for (const auto& project : InvoiceSetup::ProjectsOfClient(DBOps::DataDB(), m_setup.Client)) {
            auto* row = new QListWidgetItem(project.Text(), ProjectList);
            row->setData(Qt::UserRole, project.id);
            row->setData(Qt::UserRole + 1, project.jobNum);
        }
    }
    if (Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects) && ProjectList->count() > 0)
        ProjectList->selectAll();
    else
        ProjectList_Change();
}

void InvoiceSetupWin::ProjectList_GotFocus()
{
    if (ProjectList->count() > 0 && ProjectList->selectedItems().isEmpty())
        ProjectList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

void InvoiceSetupWin::ProjectList_Change()
{
    m_selectionCount = static_cast<int>(ProjectList->selectedItems().size());
    LoadProjects();
    EnableOKBtn();
}

void InvoiceSetupWin::LoadProjects()
{
    m_setup.ProjIDArr.clear();
    QStringList jobNums;
    for (int row = 0; row < ProjectList->count(); ++row) {
        const QListWidgetItem* item = ProjectList->item(row);
        if (!item->isSelected())
            continue;
        m_setup.ProjIDArr << item->data(Qt::UserRole).toInt();
        jobNums << item->data(Qt::UserRole + 1).toString();
    }
    if (!m_setup.ProjIDArr.isEmpty()) {
        const auto proposed = InvoiceSetup::ProposedNumber(
            jobNums, Prefs::BoolPrefs(Prefs::kInvoiceNumberFromJobNumber),
            [](int number) { return InvoiceNumbers::IsUniqueInvoiceNumber(number); },
            DBOps::InvoiceDB() ? InvoiceNumbers::GetNextInvoiceNum() : -1);
        if (proposed)
            InvoiceNumFld->setText(*proposed);
    }
    const QListWidgetItem* client = ClientList->currentItem();
    InvoiceDescriptionFld->setPlainText(
        InvoiceSetup::MakeInvoiceDescription(client ? client->text() : QString(), jobNums));
    if (Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod) == 4)
        LoadDefaultDates();
}

void InvoiceSetupWin::SelectAllCB_Action(bool checked)
{
    Prefs::BoolPrefs(Prefs::kInvoiceSelectAllProjects) = checked;
    if (checked && ProjectList->count() > 0)
        ProjectList->selectAll();
}

void InvoiceSetupWin::cb_Action(int box, bool checked)
{
    Prefs::BoolPrefs(InvoiceSetup::EntryKindPref(box)) = checked;
    EnableOKBtn();
}

void InvoiceSetupWin::RetainerTotalCB_Action(bool checked)
{
    Prefs::BoolPrefs(Prefs::kInvoiceRetainerActivity) = checked;
    if (const auto invoice = m_setup.GetInvoice())
        invoice->IncludeRetainerActivity = checked;
}

void InvoiceSetupWin::EnableOKBtn()
{
    if (!btns)
        return;
    QList<bool> kinds;
    for (QCheckBox* box : cb)
        kinds << box->isChecked();
    btns->button(QDialogButtonBox::Ok)
        ->setEnabled(InvoiceSetup::CanConfirm(
            {InvoiceNumFld->text(), InvDateFld->text(), startDateFld->text(), endDateFld->text()}, kinds,
            m_selectionCount));
}

// --- Dates ---------------------------------------------------------------------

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
    if (watched == ProjectList && event->type() == QEvent::FocusIn) {
        ProjectList_GotFocus();
        return QDialog::eventFilter(watched, event);
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    const bool period = field && (field == startDateFld || field == endDateFld);
    const bool date = period || (field && field == InvDateFld);
    // Only the number and the dates are digits; the title takes any text.
    if (!field || !(date || field == InvoiceNumFld))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127 ||
            (key->modifiers() & Qt::ControlModifier))
            break;
        const QString allowed = QStringLiteral("0123456789") + (date ? Utilities::GetDateSeparator() : QString());
        if (!allowed.contains(text.at(0))) {
            Globals::CurrentPrompter().Beep();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (period) {
            calBtn->setEnabled(true);
            m_dateFld = field;
            EnableDateBtns();
        }
        break;
    case QEvent::FocusOut:
        if (date)
            DateFieldLeft(field);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void InvoiceSetupWin::DateFieldLeft(QLineEdit* field)
{
    if (field->text().isEmpty())
        return;
    const auto date = InvoiceSetup::ReadDate(DateFieldMemory::ReadableText(field));
    if (!date)
        return;
    DateFieldMemory::Show(field, *date);
    if (field == startDateFld)
        m_startDate = *date;
    else if (field == endDateFld)
        m_endDate = *date;
    else
        calBtn->setEnabled(false);
}

void InvoiceSetupWin::EnableDateBtns()
{
    const bool target = !m_dateFld.isNull();
    if (target) {
        PlusBtn->setEnabled(true);
        MinusBtn->setEnabled(true);
        calBtn->setEnabled(true);
    }
}

void InvoiceSetupWin::IncrementDate(int days)
{
    if (!m_dateFld)
        return;
    if (const auto date = InvoiceSetup::ShiftDate(DateFieldMemory::ReadableText(m_dateFld), days, QDate::currentDate()))
        DateFieldMemory::Show(m_dateFld, *date);
}

void InvoiceSetupWin::calBtn_Action()
{
    if (!m_dateFld)
        return;
    const QString text = DateFieldMemory::ReadableText(m_dateFld);
    const auto date = text.isEmpty() ? std::optional<QDate>(QDate::currentDate()) : InvoiceSetup::ReadDate(text);
    if (!date) {
        Globals::CurrentPrompter().Beep();
        return;
    }
    // A pop-up calendar: a pick writes the field, a click elsewhere closes it.
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setSelectedDate(*date);
    QPointer<QLineEdit> field = m_dateFld;
    connect(calendar, &QCalendarWidget::clicked, this, [calendar, field](const QDate& picked) {
        if (field)
            DateFieldMemory::Show(field, picked);
        calendar->close();
    });
    calendar->move(QCursor::pos());
    calendar->show();
}

void InvoiceSetupWin::ChooseQuickRange(int item)
{
    const auto range = InvoiceSetup::QuickRange(item, QDate::currentDate());
    DateFieldMemory::Show(startDateFld, range.first);
    DateFieldMemory::Show(endDateFld, range.second);
    EnableOKBtn();
}

void InvoiceSetupWin::LoadDefaultDates()
{
    std::optional<std::pair<int, int>> projectDates;
    const int choice = Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod);
    if (choice == 4 && DBOps::DataDB() && !m_setup.ProjIDArr.isEmpty()) {
        QStringList marks;
        QVariantList ids;
        for (int id : m_setup.ProjIDArr) {
            marks << QStringLiteral("?");
            ids << id;
        }
        // Entries without a day of their own (0 or below) are passed over,
        // so a period never starts at the beginning of the day count.
        const auto rows = QMDQuery::selectRows(
            DBOps::DataDB(), "InvoiceSetupWin:LoadDefaultDates",
            QStringLiteral("SELECT MIN(de_EntryDate), MAX(de_EntryDate) FROM DataEntryTable WHERE de_EntryDate > 0 "
                           "AND de_JobID IN (%1)")
                .arg(marks.join(u',')),
            ids);
        if (rows && !rows->AtEnd())
            projectDates = std::pair{static_cast<int>(rows->Int(0)), static_cast<int>(rows->Int(1))};
    }
    const auto period = InvoiceSetup::DefaultPeriod(
        choice, QDate::currentDate(), Prefs::BytePrefs(Prefs::kInvoiceWeekStart), projectDates,
        Prefs::DoublePrefs(Prefs::kLastInvoicePeriodStart), Prefs::DoublePrefs(Prefs::kLastInvoicePeriodEnd));
    DateFieldMemory::Show(startDateFld, period.first);
    DateFieldMemory::Show(endDateFld, period.second);
    EnableOKBtn();
}

// --- Sorting, subtotals and layout ---------------------------------------------------

QString InvoiceSetupWin::SortText() const
{
    return SubSortPop->currentText();
}

void InvoiceSetupWin::LoadSubSortMenu()
{
    const bool summarize = SumCB->isChecked();
    {
        const QSignalBlocker refill(SubSortPop);
        SubSortPop->clear();
        const QStringList rows = InvoiceSetup::SubSortRows(summarize);
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row) == QLatin1String("-"))
                SubSortPop->insertSeparator(row);
            else
                SubSortPop->addItem(rows.at(row));
        }
        SubSortPop->setCurrentIndex(-1);
    }
    int& stored = Prefs::BytePrefs(Prefs::kReportSubSortRow);
    stored = InvoiceSetup::SubSortRowToSelect(stored, summarize);
    SubSortPop->setCurrentIndex(stored);
}

void InvoiceSetupWin::SubSortPop_Change(int row)
{
    if (row < 0)
        return;
    Prefs::BytePrefs(Prefs::kReportSubSortRow) = row;
    const QString text = SortText();
    const bool kind = InvoiceSetup::IsKindChoice(text);
    TimeExpenseSubtotalCB->setEnabled(kind);
    SubTotalCB->setEnabled(!kind);
    const QString caption = InvoiceSetup::SubsetCaption(text);
    SubsetSelectBtn->setText(caption);
    SubsetSelectBtn->setEnabled(!caption.isEmpty());
}

void InvoiceSetupWin::SumCB_Action(bool)
{
    LoadSubSortMenu();
    if (m_setup.Ignore)
        return;
    LoadTemplatePopup();
}

void InvoiceSetupWin::SubTotalCB_Action(bool checked)
{
    Prefs::BoolPrefs(Prefs::kReportSubtotals) = checked;
    SetSubTotalControls();
}

void InvoiceSetupWin::TimeExpenseSubtotalCB_Action(bool checked)
{
    Prefs::BoolPrefs(Prefs::kReportTimeExpenseSubtotals) = checked;
    SetSubSelectBtn();
    LoadSubSortMenu();
}

void InvoiceSetupWin::SetSubTotalControls()
{
    {
        const QSignalBlocker same(PageBreakChk);
        PageBreakChk->setChecked(Prefs::BoolPrefs(Prefs::kPageBreaksAfterSubtotals));
    }
    SetSubSelectBtn();
}

void InvoiceSetupWin::SetSubSelectBtn()
{
    const QString text = SortText();
    SubsetSelectBtn->setEnabled(SubTotalCB->isChecked() && !InvoiceSetup::SubsetCaption(text).isEmpty());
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
    const QString sortText = SortText();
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

void InvoiceSetupWin::JobPOPop_Change(int row)
{
    if (row < 0)
        return;
    Prefs::BytePrefs(Prefs::kReportJobPODisplay) = row;
    JobPOPositionPop->setEnabled(row != 0);
}

void InvoiceSetupWin::SetDefaultsBtn_Action()
{
    InvoiceSetup::SetOptionDefaults({AmountDueChoicePM->currentIndex(), IncludeClientNamesCB->isChecked(),
                                     HeaderOnFirstPgCB->isChecked(), OmitInvDateCB->isChecked(),
                                     OmitInvNum->isChecked(), OmitProjTotals->isChecked()});
}

// --- Pages, OK and Cancel ------------------------------------------------------------

void InvoiceSetupWin::tp_Change(int page)
{
    if (page == 0) {
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
            focus->clearFocus();
    } else if (page == 1) {
        InvoiceNumFld->setFocus();
    }
}

InvoiceSetup::Choices InvoiceSetupWin::Choices() const
{
    InvoiceSetup::Choices choices;
    for (QCheckBox* box : cb)
        choices.kinds << box->isChecked();
    choices.summarize = SumCB->isChecked();
    choices.sortText = SortText();
    choices.subtotal = SubTotalCB->isEnabled() && SubTotalCB->isChecked();
    choices.timeExpenseSubtotal = TimeExpenseSubtotalCB->isEnabled() && TimeExpenseSubtotalCB->isChecked();
    choices.pageBreaks = PageBreakChk->isChecked();
    choices.descriptions = DescriptionPop->currentIndex();
    choices.jobPO = JobPOPop->currentIndex();
    choices.jobPOPosition = JobPOPositionPop->currentIndex();
    choices.amountDue = AmountDueChoicePM->currentIndex();
    choices.headerFirstPage = HeaderOnFirstPgCB->isChecked();
    choices.omitNumber = OmitInvNum->isChecked();
    choices.omitDate = OmitInvDateCB->isChecked();
    choices.clientNames = IncludeClientNamesCB->isChecked();
    choices.omitProjectTotals = OmitProjTotals->isChecked();
    choices.backgroundFirstPage = BackgroundOnFirstPageOnlyCB->isChecked();
    choices.retainerActivity = RetainerTotalCB->isChecked();
    choices.title = InvoiceTitleFld->text();
    choices.description = InvoiceDescriptionFld->toPlainText();
    const QListWidgetItem* client = ClientList->currentItem();
    choices.clientName = client ? client->text() : QString();
    // The interest field's own value, whichever page is in front; OK has
    // refused a text that is no amount.
    if (m_setup.BalanceForward)
        choices.interest = Utilities::QMRound(Globals::ReadTypedAmount(InterestFld->text()).value_or(0));
    return choices;
}

void InvoiceSetupWin::btns_HandleOKPress()
{
    if (m_closing)
        return;
    // Every check runs before the window hides, so a refusal keeps the
    // user's choices.
    const auto check = InvoiceSetup::CheckConfirm(InvoiceNumFld->text(), DateFieldMemory::ReadableText(startDateFld),
                                                  DateFieldMemory::ReadableText(endDateFld),
                                                  DateFieldMemory::ReadableText(InvDateFld),
                                                  [](int number) { return InvoiceNumbers::IsUniqueInvoiceNumber(number); });
    if (check.alert.isEmpty() == false) {
        if (!check.start.isNull())
            m_startDate = check.start;
        Globals::MyAlert(check.alert, true);
        return;
    }
    m_startDate = check.start;
    m_endDate = check.end;
    if (m_setup.BalanceForward && !Globals::ReadTypedAmount(InterestFld->text())) {
        Globals::MyAlert(Globals::TypedAmountRefusal(InterestFld->text(), QStringLiteral("interest")), true);
        return;
    }
    if (!InvoiceNumbers::DupInvoiceNumberCheck(check.number))
        return;
    Prefs::DoublePrefs(Prefs::kLastInvoicePeriodStart) = Utilities::DateInteger(m_startDate);
    Prefs::DoublePrefs(Prefs::kLastInvoicePeriodEnd) = Utilities::DateInteger(m_endDate);
    m_closing = true;
    hide();
    InvoiceSetup::Choices choices = Choices();
    choices.number = check.number;
    choices.invoiceDate = check.invoiceDate;
    choices.start = m_startDate;
    choices.end = m_endDate;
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
