#include "reports/dialogs/QuickReportDlg.h"

#include "app/QuickRunners.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/engine/modReport.h"
#include "core/UtilitiesDates.h"
#include "ui/CalendarBtn.h"
#include "ui/DateFieldMemory.h"
#include "ui/CalendarWindow.h"
#include "ui/DateEntryRules.h"
#include "ui/DateSelector.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"
#include "ui/WindowPlacement.h"
#include "ui/TermCaptions.h"
#include "ui/DialogParts.h"
#include "ui/HelpLink.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QuickReportDlg* QuickReportDlg::ShowNew(const QString& settingsFile, QWidget* parent,
                                        QuickReportRun::Services services)
{
    auto run = std::make_unique<QuickReportRun>(std::move(services));
    if (!run->Start(settingsFile))
        return nullptr;
    auto* dlg = new QuickReportDlg(std::move(run), parent);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    DialogParts::OpenModal(dlg, parent);
    return dlg;
}

void QuickReportDlg::Install()
{
    QuickRunners::SetQuickReportRunner([](const QString& settingsFile) { ShowNew(settingsFile); });
}

QuickReportDlg::QuickReportDlg(std::unique_ptr<QuickReportRun> run, QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_run(std::move(run))
{
    setWindowTitle(QStringLiteral("Quick Report"));
    HelpLink::SetWindowTopic(this, QStringLiteral("Running a QuickReport"));
    WindowPlacement::Keep(*this, Prefs::kQuickReportDlgLeft, Prefs::kQuickReportDlgTop);
    buildControls();
    // A single-project report asks for the project.
    const bool project = m_run->NeedsProject();
    m_projects->setVisible(project);
    m_st[2]->setVisible(project);
    // A date report reads only its From date.
    m_st[1]->setVisible(m_run->NeedsToDate());
    m_to->setVisible(m_run->NeedsToDate());
    if (project)
        InitProjects();
    InitDateFlds();
    EnableOKBtn();
}

void QuickReportDlg::buildControls()
{
    m_st[0] = new QLabel(QStringLiteral("From:"), this);
    m_st[1] = new QLabel(QStringLiteral("To:"), this);
    m_st[2] = new QLabel(TermCaptions::WithProjectWord(QStringLiteral("Project:")), this);
    m_st[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_from = new SelectAllEditField(this, false);
    m_to = new SelectAllEditField(this, false);
    for (SelectAllEditField* field : {m_from, m_to}) {
        field->setMinimumWidth(85);
        field->setFixedHeight(22 + 4);
        connect(field, &SelectAllEditField::TextChange, this, [this] {
            TrailHandler("QuickReportDlg.DateFld.TextChange", [&] { EnableOKBtn(); });
        });
    }
    m_dateSel = new DateSelector(this);
    m_dateSel->setToolTip(QStringLiteral("Quick-enter dates"));
    m_dateSel->setFocusPolicy(Qt::NoFocus);
    m_dateSel->init(m_from, m_to);
    m_calBtn = new CalendarBtn(this);
    m_calBtn->setToolTip(QStringLiteral("Shows calendar for selecting date"));
    m_plus = DateFieldAids::StepButton(QStringLiteral("+"), QStringLiteral("Increases date by one day"), this);
    m_minus = DateFieldAids::StepButton(QStringLiteral("-"), QStringLiteral("Decreases date by one day"), this);
    m_dateAids = new DateFieldAids(QStringLiteral("QuickReportDlg"), m_from, m_to, m_calBtn, m_plus, m_minus,
                                   [this] { return m_run->Today(); }, this);
    m_projects = new QComboBox(this);
    m_projects->setMinimumWidth(300);
    m_projects->setToolTip(QStringLiteral("Choose the %1 to report on").arg(Globals::ProjStr(0)));
    connect(m_projects, &QComboBox::currentIndexChanged, this, [this] {
        TrailHandler("QuickReportDlg.ProjListPop.Change", [&] { ProjListPop_Change(); });
    });
    m_btns = new OKCancelCC(this);
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("QuickReportDlg.btns.HandleOKPress", [&] { btns_HandleOKPress(); });
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] {
        TrailHandler("QuickReportDlg.btns.HandleCancelPress", [&] { btns_HandleCancelPress(); });
    });
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(100);
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);

    QHBoxLayout* dates = m_dateAids->Row(m_st[0], m_st[1], m_dateSel);
    auto* project = new QHBoxLayout;
    project->addWidget(m_st[2]);
    project->addWidget(m_projects);
    project->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 0);
    column->addLayout(dates);
    column->addLayout(project);
    column->addStretch();
    column->addWidget(m_btns);
    column->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(445);
}

void QuickReportDlg::InitProjects()
{
    TrailHandler("QuickReportDlg.InitProjects", [&] {
        const QSignalBlocker block(m_projects);
        m_projects->clear();
        for (const auto& [text, id] : m_run->ProjectRows())
            m_projects->addItem(text, id);
    });
    if (m_projects->count() > 0) {
        m_projects->setCurrentIndex(-1);
        m_projects->setCurrentIndex(0); // proposes the dates and the project
    }
}

void QuickReportDlg::InitDateFlds()
{
    const int project = m_projects->currentIndex() >= 0 ? m_projects->currentData().toInt() : 0;
    const auto dates = m_run->ProposedDates(project);
    DateFieldMemory::Show(m_from, dates.from);
    if (dates.to.isValid())
        DateFieldMemory::Show(m_to, dates.to);
    m_from->SelectAll();
}

void QuickReportDlg::EnableOKBtn()
{
    m_btns->EnableOKBtn(m_run->OkEnabled(m_from->Text(), m_to->Text(), m_projects->currentIndex() >= 0));
}

void QuickReportDlg::ProjListPop_Change()
{
    if (!modReport::Find(m_run->RptID()))
        return;
    InitDateFlds();
    if (m_projects->currentIndex() > -1)
        m_defaultJob = m_projects->currentData().toInt();
    EnableOKBtn();
}

void QuickReportDlg::btns_HandleOKPress()
{
    hide();
    const int project = m_run->NeedsProject() ? m_defaultJob : 0;
    if (m_run->MakeReport(DateFieldMemory::ReadableText(m_from), DateFieldMemory::ReadableText(m_to), project) == QuickReportRun::Outcome::DateRefused) {
        show();
        return;
    }
    TimedClose();
}

void QuickReportDlg::btns_HandleCancelPress()
{
    m_run->Cancel();
    TimedClose();
}

void QuickReportDlg::TimedClose() { m_closeTimer->start(); }

void QuickReportDlg::closeEvent(QCloseEvent* event)
{
    // A dialog closed without a report leaves no definition behind.
    m_run->Cancel();
    ModalTypeWindow::closeEvent(event);
}
