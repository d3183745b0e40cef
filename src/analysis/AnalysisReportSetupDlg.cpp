/*
 * Asks what an analysis should count and over which dates, then runs it. Kind and filter choices
 * go straight into the preferences as they are clicked, while the dates stay in their two fields
 * until OK passes them to AnalysisRunner. Run shows the shared dialog and waits in its own event
 * loop until the dialog is destroyed, not merely hidden. That lets OK hide the dialog while the
 * analysis runs, and bring it back when a date cannot be read. Call init before showing the
 * dialog, since it selects the kind and fills the dates.
 */
#include "analysis/AnalysisReportSetupDlg.h"

#include "app/AppWindows.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "reports/dialogs/ReportCoverage.h"
#include "core/ReportType.h"
#include "ui/CalendarBtn.h"
#include "ui/DateFieldAids.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateSelector.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"
#include "ui/HelpLink.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Filled by Shared alone; a dialog built directly with its own services is not found through it.
QPointer<AnalysisReportSetupDlg> g_setup;

// The filter boxes and the preference each one keeps.
struct FilterBox {
    // A pointer to member, so that one loop in the constructor can load and connect all the boxes.
    QCheckBox* AnalysisReportSetupDlg::*box;
    Prefs::BoolPref pref;
    const char* label;
};

} // namespace

AnalysisReportSetupDlg::Services AnalysisReportSetupDlg::Services::Defaults()
{
    // The values are matched by position, so they must stay in the order of the struct's members.
    return {AnalysisRunner::Services::Defaults(), QuickReportRun::Services::Defaults()};
}

AnalysisReportSetupDlg::AnalysisReportSetupDlg(Services services, QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_services(std::move(services))
{
    // Closing deletes the dialog, and that deletion is what ends the loop in Run.
    setAttribute(Qt::WA_DeleteOnClose);
    WindowPlacement::Keep(*this, Prefs::kAnalysisSetupLeft, Prefs::kAnalysisSetupTop);
    setWindowTitle(QStringLiteral("Analysis Chart Setup"));

    m_st[0] = new QLabel(QStringLiteral("Analyze by:"), this);
    m_st[1] = new QLabel(QStringLiteral("Include:"), this);
    m_st[2] = new QLabel(QStringLiteral("From:"), this);
    m_st[3] = new QLabel(QStringLiteral("to:"), this);
    auto* grouper = new QWidget(this);
    m_kindGroup = new QButtonGroup(this);
    // The position in this list is the button's id, its index in m_kinds and the number stored in
    // the preference, so the labels must follow the order of the AnalysisKind values.
    const char* kinds[] = {"Time", "Charges", "Projects", "Clients", "Timekeepers"};
    for (int i = 0; i < AnalysisKind::kCount; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(kinds[i]), grouper);
        m_kinds[static_cast<std::size_t>(i)] = button;
        m_kindGroup->addButton(button, i);
    }
    // Programmatic choices run the same handling as a click.
    connect(m_kindGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A change of kind toggles two buttons, the old one off and the new one on; only the
        // second is handled.
        if (on)
            TrailHandler("AnalysisReportSetupDlg.AnalyzeRB().Action", [&] { AnalyzeRB_Action(id); });
    });

    m_expenses = new QCheckBox(QStringLiteral("Expense categories"), this);
    // Disabled before the loop below, which loads a stored choice only into enabled boxes.
    // AnalyzeRB_Action enables it for "Charges".
    m_expenses->setEnabled(false);
    m_chargedToRetainer = new QCheckBox(QStringLiteral("Charged to retainer"), this);
    m_retainers = new QCheckBox(QStringLiteral("Retainers"), this);
    m_invoiced = new QCheckBox(QStringLiteral("Invoiced entries"), this);
    const FilterBox boxes[] = {
        {&AnalysisReportSetupDlg::m_expenses, Prefs::kAnalysisExpenses, "AnalysisReportSetupDlg.IncludeExpenseCB.Action"},
        {&AnalysisReportSetupDlg::m_chargedToRetainer, Prefs::kAnalysisChargedToRetainer,
         "AnalysisReportSetupDlg.BilledToRetainerCB.Action"},
        {&AnalysisReportSetupDlg::m_retainers, Prefs::kAnalysisRetainers, "AnalysisReportSetupDlg.RetainerCB.Action"},
        {&AnalysisReportSetupDlg::m_invoiced, Prefs::kAnalysisInvoiced,
         "AnalysisReportSetupDlg.InvoiceEntriesCB.Action"},
    };
    for (const FilterBox& f : boxes) {
        QCheckBox* box = this->*f.box;
        // A disabled box stays clear: the expense box shows its choice only
        // under "Charges".
        if (box->isEnabled())
            box->setChecked(Prefs::BoolPrefs(f.pref));
        // Connected after the box is loaded, so loading does not write the preference back. The
        // entry f is captured by copy because the array ends with the constructor.
        connect(box, &QCheckBox::toggled, this, [this, f](bool on) {
            TrailHandler(f.label, [&] {
                if (!m_ignore)
                    Prefs::BoolPrefs(f.pref) = on;
            });
        });
    }

    m_from = new SelectAllEditField(this, false);
    m_to = new SelectAllEditField(this, false);
    for (SelectAllEditField* field : {m_from, m_to}) {
        field->setFixedWidth(95);
        field->setFixedHeight(26);
        // The handler reaches m_btns, which is made further down, so the text of the fields must
        // not change before that.
        connect(field, &SelectAllEditField::TextChange, this, [this, field] {
            TrailHandler(field == m_from ? "AnalysisReportSetupDlg.fromDateFld.TextChange"
                                         : "AnalysisReportSetupDlg.ToDateFld.TextChange",
                         [&] { enableOKBtn(); });
        });
    }
    m_calBtn = new CalendarBtn(this);
    m_calBtn->setToolTip(QStringLiteral("Shows calendar for selecting date"));
    m_plus = DateFieldAids::StepButton(QStringLiteral("+"), QStringLiteral("Increases date by one day"), this);
    m_minus = DateFieldAids::StepButton(QStringLiteral("-"), QStringLiteral("Decreases date by one day"), this);
    // The date aids get today's date through the dialog's services, with the system date when no
    // Today is supplied, the same rule that InitDateFlds follows.
    m_dateAids = new DateFieldAids(
        QStringLiteral("AnalysisReportSetupDlg"), m_from, m_to, m_calBtn, m_plus, m_minus,
        [this] { return m_services.dates.Today ? m_services.dates.Today() : QDate::currentDate(); }, this);
    m_dateSel = new DateSelector(this);
    m_dateSel->setFocusPolicy(Qt::NoFocus);
    m_dateSel->init(m_from, m_to);

    m_btns = new OKCancelCC(this);
    m_btns->setFocusPolicy(Qt::NoFocus);
    connect(m_btns, &OKCancelCC::HandleOKPress, this,
            [this] { TrailHandler("AnalysisReportSetupDlg.btns.HandleOKPress", [&] { btns_HandleOKPress(); }); });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] {
        TrailHandler("AnalysisReportSetupDlg.btns.HandleCancelPress", [&] { btns_HandleCancelPress(); });
    });
    m_help = new ShowHelpBtn(this);
    // The help that explains this dialog, as the details window's does.
    connect(m_help, &HelpButton::Open, this,
            [this] { m_help->HelpID = HelpLink::TopicID(QStringLiteral("How to create an Analysis Chart")); });

    // The kinds in one row, "Timekeepers" below "Projects".
    auto* kindGrid = new QGridLayout(grouper);
    kindGrid->setContentsMargins(0, 0, 0, 0);
    kindGrid->setHorizontalSpacing(12);
    for (int i = 0; i < 4; ++i)
        kindGrid->addWidget(m_kinds[static_cast<std::size_t>(i)], 0, i);
    // The fifth button spans columns 1 and 2 of the second row. The layout is written for exactly
    // these five kinds, so a further one needs a place of its own.
    kindGrid->addWidget(m_kinds[4], 1, 1, 1, 2, Qt::AlignHCenter);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->addWidget(m_st[0], 0, 0, Qt::AlignTop);
    top->addWidget(grouper, 0, 1);
    top->setColumnStretch(2, 1);
    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    filters->addWidget(m_retainers);
    filters->addWidget(m_chargedToRetainer);
    filters->addWidget(m_invoiced);
    filters->addStretch();
    QHBoxLayout* dates = m_dateAids->Row(m_st[2], m_st[3], m_dateSel);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 0, 0, 0);
    bottom->addWidget(m_help);
    bottom->addWidget(m_btns, 1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 12, 0);
    body->addLayout(top);
    body->addSpacing(6);
    body->addWidget(m_st[1]);
    body->addLayout(filters);
    body->addWidget(m_expenses);
    body->addSpacing(10);
    body->addLayout(dates);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body);
    column->addStretch(1);
    column->addLayout(bottom);
    setTabOrder(m_from, m_to);
    // At least its designed size, larger when the fonts ask for it; the
    // user does not resize it.
    setSizeGripEnabled(false);
    // The layout must be worked out first, or the size hint would not yet reflect the contents.
    // With a hint of 460 by 240 the dialog becomes 460 by 266.
    column->activate();
    setFixedSize(std::max(435, minimumSizeHint().width()), std::max(266, minimumSizeHint().height()));
}

AnalysisReportSetupDlg::~AnalysisReportSetupDlg()
{
    if (g_setup == this)
        g_setup = nullptr;
}

AnalysisReportSetupDlg* AnalysisReportSetupDlg::Shared()
{
    if (!g_setup)
        g_setup = new AnalysisReportSetupDlg;
    return g_setup;
}

QLabel* AnalysisReportSetupDlg::st(int index) const
{
    // An index out of range gives null, so callers must test the result.
    return index >= 0 && index < static_cast<int>(m_st.size()) ? m_st[static_cast<std::size_t>(index)] : nullptr;
}

QRadioButton* AnalysisReportSetupDlg::AnalyzeRB(int index) const
{
    return index >= 0 && index < AnalysisKind::kCount ? m_kinds[static_cast<std::size_t>(index)] : nullptr;
}

void AnalysisReportSetupDlg::init()
{
    Trail("AnalysisReportSetupDlg.init", [&] {
        // A reference, so a correction is stored as well: a kind of -1, or one past the last, is
        // replaced by kTime in the preference before it serves as an index.
        int& kind = Prefs::BytePrefs(Prefs::kAnalysisKind);
        if (kind < 0 || kind >= AnalysisKind::kCount)
            kind = AnalysisKind::kTime;
        InitDateFlds();
        QRadioButton* chosen = m_kinds[static_cast<std::size_t>(kind)];
        // Checking a button that is already checked sends no signal, so the handler is called
        // directly. Otherwise setChecked reaches it through idToggled. Either way the expense box
        // is brought in line with the kind.
        if (chosen->isChecked())
            AnalyzeRB_Action(kind);
        else
            chosen->setChecked(true);
    });
}

void AnalysisReportSetupDlg::InitDateFlds()
{
    Trail("AnalysisReportSetupDlg.InitDateFlds", [&] {
        const QDate today = m_services.dates.Today ? m_services.dates.Today() : QDate::currentDate();
        // Any report type with a date range, over all projects: the first
        // entry date of the file and today for the first rule.
        const auto dates = ReportCoverage::DefaultDates(m_services.dates, ReportType::DateRange, -1, today);
        // Each date falls back to today by itself, so a file that yields no first date still gets
        // a filled "From" field. Filling both fields also lets enableOKBtn turn OK on.
        DateFieldMemory::Show(m_from, dates.from.isValid() ? dates.from : today);
        DateFieldMemory::Show(m_to, dates.to.isValid() ? dates.to : today);
        m_from->setFocus(Qt::OtherFocusReason);
        m_dateAids->SetDateFld(m_from);
    });
}

void AnalysisReportSetupDlg::AnalyzeRB_Action(int index)
{
    // Stored at once, not on OK, so cancelling the dialog does not restore the earlier kind.
    Prefs::BytePrefs(Prefs::kAnalysisKind) = index;
    const bool charges = index == AnalysisKind::kCharges;
    m_expenses->setEnabled(charges);
    // Leaving "Charges" clears the box but keeps the stored choice for
    // the next time "Charges" is chosen.
    m_ignore = true;
    m_expenses->setChecked(charges && Prefs::BoolPrefs(Prefs::kAnalysisExpenses));
    m_ignore = false;
}

// Tests only that both fields hold some text. Text that is no date passes here and comes back from
// the runner as BadDate.
void AnalysisReportSetupDlg::enableOKBtn() { m_btns->EnableOKBtn(!m_from->Text().isEmpty() && !m_to->Text().isEmpty()); }

void AnalysisReportSetupDlg::btns_HandleOKPress()
{
    // The analysis reads the date fields, so the dialog only hides while
    // the choosers, alerts and the chart take over.
    hide();
    // The runner works on a copy or reference of the dialog's services and finishes before this
    // method goes on, so the outcome can be judged right after the call.
    AnalysisRunner runner(m_services.runner);
    m_lastOutcome = runner.ShowReport(DateFieldMemory::ReadableText(m_from), DateFieldMemory::ReadableText(m_to));
    // A date that cannot be read keeps the dialog, on the dates typed, for a
    // correction.
    if (m_lastOutcome == AnalysisRunner::Outcome::BadDate) {
        // Run's loop is still waiting, since hiding did not destroy the dialog; showing it again
        // is enough to go on.
        show();
        return;
    }
    // Every outcome other than BadDate ends the dialog, including those where no chart was shown.
    close();
}

void AnalysisReportSetupDlg::btns_HandleCancelPress() { close(); }

void AnalysisReportSetupDlg::Run()
{
    // A guarded pointer, because the dialog deletes itself and may be gone when it is tested
    // below.
    QPointer<AnalysisReportSetupDlg> dlg = Shared();
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->init();
    QEventLoop loop;
    // Connected before show(), so that no closing of the dialog can be missed.
    connect(dlg.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    dlg->show();
    // A quit() sent before exec() has no effect, so entering the loop for a dialog already
    // destroyed would wait forever.
    if (dlg)
        loop.exec();
}

// Only the address of Run is stored; no dialog is made until it is called.
void AnalysisReportSetupDlg::Install(AppWindows& windows) { windows.analysisChartSetup = &AnalysisReportSetupDlg::Run; }

