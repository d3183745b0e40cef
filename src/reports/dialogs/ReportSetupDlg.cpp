/*
 * Shows the two-page report setup dialog and turns its controls into one Choices record for a
 * ReportSetup object, which holds the report definition and runs or saves the report. Run opens
 * the dialog and init files the definition; picking a type in the type pop-up then refreshes the
 * title, templates, dates, project list, sub-sort and entry boxes in a fixed order. Handlers write
 * many choices to the preferences as they are made, so the next dialog starts from them. The flag
 * m_ignore silences handlers while the code itself fills controls, and m_proposing separates
 * proposed dates from dates the clerk gave. OK and Cancel both end in a short timer that closes
 * the dialog.
 */
#include "reports/dialogs/ReportSetupDlg.h"

#include "ui/ChoiceTexts.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "core/ReportType.h"
#include "reports/window/MgrReportSetupSubtotalCC.h"
#include "ui/ControlLetters.h"
#include "ui/CalendarBtn.h"
#include "ui/DateFieldMemory.h"
#include "ui/CalendarWindow.h"
#include "ui/DateEntryRules.h"
#include "ui/DateSelector.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"
#include "ui/TermCaptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QFont reportSetupSmallFont() { return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont); }

QLabel* reportSetupLabel(const QString& text, bool right, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (right)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* reportSetupPop(const QString& tip, int minWidth, QWidget* parent)
{
    auto* pop = new QComboBox(parent);
    pop->setFont(reportSetupSmallFont());
    pop->setToolTip(tip);
    pop->setMinimumWidth(minWidth);
    return pop;
}

QCheckBox* reportSetupBox(const QString& caption, const QString& tip, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setFont(reportSetupSmallFont());
    box->setToolTip(tip);
    return box;
}

// Chooses a row of a pop-up from a stored index; an index that is no row
// chooses the first.
void reportSetupChooseRow(QComboBox* pop, int row) { pop->setCurrentIndex(row >= 0 && row < pop->count() ? row : 0); }

// The help topic's ID, or an empty string when there is no App object to ask.
QString reportSetupHelpID(const QString& topic)
{
    App* app = App::Current();
    return app ? app->GetHelpID(topic) : QString();
}

} // namespace

// Builds the controls but files no report definition; init does that, and handlers that need a
// definition return early until then. The pages are added before the tab change signal is
// connected, because adding the first page already raises that signal and its handler uses m_help,
// which is created later.
ReportSetupDlg::ReportSetupDlg(ReportSetup::Services services, QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_setup(std::make_unique<ReportSetup>(std::move(services)))
{
    setWindowTitle(QStringLiteral("Report Setup"));
    WindowPlacement::Keep(*this, Prefs::kReportSetupLeft, Prefs::kReportSetupTop);
    m_tp = new QTabWidget(this);
    m_tp->setFont(reportSetupSmallFont());
    m_tp->addTab(buildIncludePage(), QStringLiteral("What to include"));
    m_tp->addTab(buildShowPage(), QStringLiteral("How to show it"));
    m_tp->setCurrentIndex(0);

    m_btns = new OKCancelCC(this);
    m_btns->setFocusPolicy(Qt::NoFocus);
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("ReportSetupDlg.btns.HandleOKPress", [&] { btns_HandleOKPress(); });
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] {
        TrailHandler("ReportSetupDlg.btns.HandleCancelPress", [&] { btns_HandleCancelPress(); });
    });
    m_help = new ShowHelpBtn(this);
    // Set by hand for the first page, since the handler below runs only when the page changes.
    m_help->HelpID = reportSetupHelpID(QStringLiteral("Where to look for entries"));
    connect(m_tp, &QTabWidget::currentChanged, this, [this](int page) {
        m_help->HelpID = reportSetupHelpID(page == 0 ? QStringLiteral("Where to look for entries")
                                                     : QStringLiteral("What types of entries to include"));
    });
    // The date search is kept for its preference; this dialog never offers it.
    m_dateSearch = reportSetupPop(QStringLiteral("Choose how to search data for dates"), 183, this);
    m_dateSearch->addItems({QStringLiteral("Search posted dates (faster)"),
                            QStringLiteral("Search all dates (more complete)")});
    m_dateSearch->setCurrentIndex(0);
    m_dateSearch->hide();
    connect(m_dateSearch, &QComboBox::currentIndexChanged, this, [](int row) {
        TrailHandler("ReportSetupDlg.DateReportTypePop.Change",
                     [&] { Prefs::BytePrefs(Prefs::kReportDateSearch) = row; });
    });
    m_save = new QPushButton(QStringLiteral("Save Settings"), this);
    m_save->setToolTip(QStringLiteral("Saves report settings as \"QuickReport\""));
    // A push button in a QDialog is an auto-default button unless told otherwise, and could then
    // be pressed by Enter. Turned off, Enter does not save the settings by accident.
    m_save->setAutoDefault(false);
    m_save->setMinimumWidth(104);
    connect(m_save, &QPushButton::clicked, this,
            [this] { TrailHandler("ReportSetupDlg.SaveBtn.Action", [&] { SaveBtn_Action(); }); });
    // Closes the dialog 100 ms after OK or Cancel has done its work, so the close comes from the
    // event loop after the button's handler has returned. Being single-shot, it closes once for
    // each start.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(100);
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    // Ctrl with an arrow switches the pages, Ctrl with "+", "=" or "-"
    // steps the focused date, wherever the focus is.
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_Left, Qt::Key_Left},   {Qt::CTRL | Qt::Key_Right, Qt::Key_Right},
        {Qt::CTRL | Qt::Key_Plus, Qt::Key_Plus},   {Qt::CTRL | Qt::Key_Equal, Qt::Key_Equal},
        {Qt::CTRL | Qt::Key_Minus, Qt::Key_Minus}};
    for (const auto& [combination, key] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(combination), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The key is copied into the lambda because the array it comes from is gone once the
        // constructor returns. The text passed is empty, so CheckKeyDown handles only the Ctrl
        // combination and skips its test of typed characters.
        connect(shortcut, &QShortcut::activated, this, [this, key = key] {
            TrailHandler("ReportSetupDlg.KeyDown", [&] { CheckKeyDown(key, Qt::ControlModifier, QString()); });
        });
    }

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 0, 0, 0);
    bottom->addWidget(m_help);
    bottom->addSpacing(12);
    bottom->addWidget(m_save);
    bottom->addWidget(m_btns, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tp, 1);
    column->addLayout(bottom);
    // At least its designed width, wider when the fonts ask for it; opened
    // at its full height; not resizable.
    setSizeGripEnabled(false);
    // Makes the layout work out its sizes now; the next line reads the minimum size before the
    // dialog was ever shown. A hint of 460 gives a window 460 wide, a hint of 390 gives 420.
    column->activate();
    setFixedSize(std::max(420, minimumSizeHint().width()), 400);
}

ReportSetupDlg::~ReportSetupDlg() = default;

// Builds the page with the type, dates, entry kinds and project. The page has no parent here; the
// tab widget takes ownership when the constructor adds it. Change handlers connected here call
// methods that reach controls of the other page, so nothing here may set off a type change before
// both pages exist.
QWidget* ReportSetupDlg::buildIncludePage()
{
    auto* page = new QWidget;
    m_st[0] = reportSetupLabel(QStringLiteral("Report type:"), true, page);
    m_typePop = reportSetupPop(QString(), 232, page);
    for (const QString& row : ReportSetup::TypeRows())
        m_typePop->addItem(row);
    // Adding the first row makes it the current one. Going back to no row, before the signal is
    // connected, lets init's choice of any row count as a change, row 0 included.
    m_typePop->setCurrentIndex(-1);
    connect(m_typePop, &QComboBox::currentIndexChanged, this, [this] {
        TrailHandler("ReportSetupDlg.ReportTypePop.Change", [&] { ReportTypePop_Change(); });
    });
    m_st[1] = reportSetupLabel(QStringLiteral("Include entries that meet these criteria:"), false, page);
    m_st[2] = reportSetupLabel(QStringLiteral("From:"), false, page);
    // A range's first date or the one day: the caption keeps its letter for
    // both, and the letters of other controls do not move with it.
    ControlLetters::SetCaptions(m_st[2], {QStringLiteral("From:"), QStringLiteral("Date:")});
    m_st[3] = reportSetupLabel(QStringLiteral("to:"), false, page);
    m_from = new SelectAllEditField(page, false);
    m_to = new SelectAllEditField(page, false);
    for (SelectAllEditField* field : {m_from, m_to}) {
        field->setFont(reportSetupSmallFont());
        field->setMinimumWidth(80);
        field->setMaximumWidth(120);
        field->setFixedHeight(26);
        field->installEventFilter(this);
        // Runs for proposals as well as for the clerk's edits; m_proposing tells them apart.
        // Typing in From sets m_fromGiven, so a later change of type or project leaves that date
        // alone, and clearing the field resets the flag.
        connect(field, &SelectAllEditField::TextChange, this, [this, field] {
            TrailHandler("ReportSetupDlg.DateFld.TextChange", [&] {
                // A date the clerk gave (typed, stepped, picked) is the
                // clerk's until changed again; an emptied field takes
                // proposals again.
                if (!m_proposing)
                    (field == m_from ? m_fromGiven : m_toGiven) = !field->Text().isEmpty();
                // Stands outside the test above, so a proposed date enables OK just as a typed one
                // does.
                enableOKBtn();
            });
        });
    }
    m_calBtn = new CalendarBtn(page);
    m_calBtn->setToolTip(QStringLiteral("Shows calendar for selecting date"));
    m_plus = DateFieldAids::StepButton(QStringLiteral("+"), QStringLiteral("Increases date by one day"), page);
    m_minus = DateFieldAids::StepButton(QStringLiteral("-"), QStringLiteral("Decreases date by one day"), page);
    m_dateAids = new DateFieldAids(QStringLiteral("ReportSetupDlg"), m_from, m_to, m_calBtn, m_plus, m_minus,
                                   [this] { return m_setup->Today(); }, this);
    m_dateSel = new DateSelector(page);
    m_dateSel->setFocusPolicy(Qt::NoFocus);
    m_dateSel->init(m_from, m_to);
    // Never filled, so never shown.
    m_postedDates = new QPushButton(QStringLiteral("Posted dates"), page);
    m_postedDates->setFocusPolicy(Qt::NoFocus);
    m_postedDates->hide();

    // The position of a caption ties it to Prefs::ReportCriterion(i) and to Choices::checks[i].
    // Reordering this list alone would make a box store and report another box's criterion; the
    // order on the page is set separately in the grid below.
    const char* captions[] = {"Time", "Expense", "Marked", "Unmarked", "Invoice", "Invoiced entry", "Retainer fee",
                              "Charged to retainer"};
    for (int i = 0; i < 8; ++i) {
        QCheckBox* box = reportSetupBox(QString::fromLatin1(captions[i]), QString(), page);
        m_cb[static_cast<std::size_t>(i)] = box;
        // The signal toggled also comes from setChecked, so m_ignore keeps SetItemChecks from
        // writing back the values it is just reading.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            TrailHandler("ReportSetupDlg.cb().Action", [&] {
                if (!m_ignore)
                    Prefs::BoolPrefs(Prefs::ReportCriterion(i)) = on;
            });
        });
    }
    m_cb[7]->setToolTip(
        QStringLiteral("Click to include entries applied to a %1's billing retainer").arg(Globals::ProjStr(0)));

    m_projLabel = reportSetupLabel(TermCaptions::WithProjectWord(QStringLiteral("Project:")), true, page);
    m_projects = reportSetupPop(QStringLiteral("Choose the %1 to report on").arg(Globals::ProjStr(0)), 300, page);
    connect(m_projects, &QComboBox::currentIndexChanged, this, [this] {
        TrailHandler("ReportSetupDlg.ProjListPop.Change", [&] { ProjListPop_Change(); });
    });
    // The list offers archived projects by its preference; the box is not
    // offered.
    m_archived = reportSetupBox(TermCaptions::WithProjectWord(QStringLiteral("Archived projects")), QString(), page);
    m_archived->hide();

    QHBoxLayout* dates = m_dateAids->Row(m_st[2], m_st[3], m_dateSel, m_postedDates);
    auto* type = new QHBoxLayout;
    type->addWidget(m_st[0]);
    type->addWidget(m_typePop);
    type->addStretch();
    // The four kinds of entries across, then the invoice and retainer
    // boxes in two columns of their own.
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(16);
    for (int i = 0; i < 4; ++i)
        kinds->addWidget(m_cb[static_cast<std::size_t>(i)]);
    kinds->addStretch();
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(16);
    boxes->addWidget(m_cb[4], 0, 0);
    boxes->addWidget(m_cb[6], 0, 1);
    boxes->addWidget(m_cb[5], 1, 0);
    boxes->addWidget(m_cb[7], 1, 1);
    boxes->addWidget(m_archived, 1, 2);
    boxes->setColumnStretch(3, 1);
    auto* project = new QHBoxLayout;
    project->addWidget(m_projLabel);
    project->addWidget(m_projects);
    project->addStretch();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 10);
    column->addLayout(type);
    column->addSpacing(8);
    column->addWidget(m_st[1]);
    column->addLayout(dates);
    column->addLayout(kinds);
    column->addLayout(boxes);
    column->addSpacing(8);
    column->addLayout(project);
    column->addStretch();
    return page;
}

// Builds the page with title, sorting, layout and output. Stored pop-up choices are put in before
// their change signals are connected, so restoring them runs no handler. Most check boxes'
// handlers hang on clicked, which setChecked does not raise: code that sets such a box must itself
// pass the value on if the report needs it.
QWidget* ReportSetupDlg::buildShowPage()
{
    auto* page = new QWidget;
    m_st[4] = reportSetupLabel(QStringLiteral("Report title:"), true, page);
    m_title = new QLineEdit(page);
    m_title->setMinimumWidth(287);
    m_sortLabel = reportSetupLabel(QStringLiteral("Sort by:"), true, page);
    m_subsort = reportSetupPop(QStringLiteral("Sets report sorting order"), 221, page);
    connect(m_subsort, &QComboBox::currentIndexChanged, this, [this] {
        TrailHandler("ReportSetupDlg.SubsortPop.Change", [&] { SubsortPop_Change(); });
    });
    m_subtotal = reportSetupBox(QStringLiteral("Subtotal"), QStringLiteral("Turns subtotals on or off"), page);
    m_subtotal->setChecked(Prefs::BoolPrefs(Prefs::kReportSubtotals));
    m_timeExpense = reportSetupBox(QStringLiteral("Subtotal time and expenses"),
                                   QStringLiteral("Turns time and expense block subtotals on or off"), page);
    m_timeExpense->setChecked(Prefs::BoolPrefs(Prefs::kReportTimeExpenseSubtotals));
    // Stays off until SubsortPop_Change finds a sort that allows it.
    m_timeExpense->setEnabled(false);
    connect(m_subtotal, &QCheckBox::clicked, this, [this](bool on) {
        TrailHandler("ReportSetupDlg.SubTotalCB.Action", [&] {
            Prefs::BoolPrefs(Prefs::kReportSubtotals) = on;
            // Goes the long way round: the sub-sort menu is refilled and its remembered row chosen
            // again, and that choice makes SubsortPop_Change work out the boxes and the subset
            // button from the new check state.
            SetSubTotalControls();
        });
    });
    connect(m_timeExpense, &QCheckBox::clicked, this, [this](bool on) {
        TrailHandler("ReportSetupDlg.TimeExpenseSubtotalCB.Action", [&] {
            Prefs::BoolPrefs(Prefs::kReportTimeExpenseSubtotals) = on;
            SetSubTotalControls();
        });
    });
    m_subtotalPanel = new MgrReportSetupSubtotalCC(page);
    // The subset button is named for the sort chosen: its letters are held
    // for every name it can take, in every report type.
    ControlLetters::SetCaptions(m_subtotalPanel->SubsetSelectBtn(), ReportSetup::SubsetCaptions());
    // Passes the sort as it stands at the press, so the subset asked for belongs to the sort
    // shown.
    connect(m_subtotalPanel, &MgrReportSetupSubtotalCC::SubsetSelect, this,
            [this] { m_setup->ChooseSubset(m_subsort->currentText()); });

    m_howGrouper = new QWidget(page);
    m_howGrouper->setFocusPolicy(Qt::NoFocus);
    m_st[7] = reportSetupLabel(QStringLiteral("Layout:"), true, m_howGrouper);
    m_templates = reportSetupPop(QStringLiteral("Choose a layout template to use for this report"), 181, m_howGrouper);
    connect(m_templates, &QComboBox::currentIndexChanged, this, [this] {
        TrailHandler("ReportSetupDlg.TemplatePop.Change", [&] { TemplatePop_Change(); });
    });
    m_descriptions = reportSetupPop(QStringLiteral("Choose whether to include descriptions"), 219, m_howGrouper);
    m_descriptions->addItems({QStringLiteral("Don't include"), QStringLiteral("Include with labels"),
                              QStringLiteral("Include without labels")});
    reportSetupChooseRow(m_descriptions, Prefs::BytePrefs(Prefs::kReportDescriptions));
    connect(m_descriptions, &QComboBox::currentIndexChanged, this, [this](int row) {
        TrailHandler("ReportSetupDlg.DescriptionPop.Change", [&] {
            if (!m_ignore && row >= 0)
                Prefs::BytePrefs(Prefs::kReportDescriptions) = row;
        });
    });
    // Descriptions are not offered by this dialog (a saved setting keeps
    // the stored choice); the pop-up and its label stay hidden.
    m_descriptions->hide();
    m_jobPO = reportSetupPop(QStringLiteral("Choose whether or not to include Job numbers and labels"), 140,
                             m_howGrouper);
    m_jobPO->addItems({QStringLiteral("None"), QStringLiteral("Job numbers"), QStringLiteral("PO numbers"),
                       QStringLiteral("Job/PO numbers"), QStringLiteral("PO/Job numbers")});
    m_st[8] = reportSetupLabel(QStringLiteral("Job/PO#:"), true, m_howGrouper);
    m_jobPOPosition = reportSetupPop(
        QStringLiteral("Choose the order of Job numbers in the %1 listing").arg(Globals::ProjStr(0)), 146,
        m_howGrouper);
    m_jobPOPosition->addItems({QStringLiteral("After ") + Globals::ProjStr(1) + QStringLiteral(" name"),
                               QStringLiteral("Before ") + Globals::ProjStr(1) + QStringLiteral(" name")});
    reportSetupChooseRow(m_jobPO, Prefs::BytePrefs(Prefs::kReportJobPODisplay));
    reportSetupChooseRow(m_jobPOPosition, Prefs::BytePrefs(Prefs::kReportJobPOPosition));
    connect(m_jobPO, &QComboBox::currentIndexChanged, this, [this](int row) {
        TrailHandler("ReportSetupDlg:JobPOPop:Change", [&] {
            if (row < 0)
                return;
            Prefs::BytePrefs(Prefs::kReportJobPODisplay) = row;
            // The position matters only when some number is shown: row 0, "None", turns it off,
            // rows 1 to 4 turn it on. SetReportControls applies the same rule when the type
            // changes, so the two must stay in step.
            m_jobPOPosition->setEnabled(row != 0 && m_jobPO->isEnabled());
        });
    });
    connect(m_jobPOPosition, &QComboBox::currentIndexChanged, this, [](int row) {
        TrailHandler("ReportSetupDlg:JobPOPositionPop:Change", [&] {
            if (row >= 0)
                Prefs::BytePrefs(Prefs::kReportJobPOPosition) = row;
        });
    });
    m_st[5] = reportSetupLabel(QStringLiteral("Descriptions:"), true, m_howGrouper);
    m_st[5]->hide();
    m_output = reportSetupPop(QStringLiteral("Choose whether to export the report or view it on screen"), 127,
                              m_howGrouper);
    m_output->addItems({QStringLiteral("View on screen"), QStringLiteral("Export to disk")});
    // A stored "Export to disk" is restored even if the type chosen later offers no output choice;
    // CheckTemplatePop allows for that by looking at whether the pop-up is enabled.
    reportSetupChooseRow(m_output, Prefs::BytePrefs(Prefs::kReportOutput));
    connect(m_output, &QComboBox::currentIndexChanged, this, [this] {
        TrailHandler("ReportSetupDlg.OutputPopup.Change", [&] { OutputPopup_Change(); });
    });
    m_includeClient = reportSetupBox(
        QStringLiteral("Include Client in ") + Globals::ProjStr(1) + QStringLiteral(" names"), QString(),
        m_howGrouper);
    m_includeClient->setChecked(Prefs::BoolPrefs(Prefs::kIncludeClientInProjectNames));
    m_includeClient->hide();
    connect(m_includeClient, &QCheckBox::clicked, this, [](bool on) {
        TrailHandler("ReportSetupDlg.IncludeClientNamesCB.Action",
                     [&] { Prefs::BoolPrefs(Prefs::kIncludeClientInProjectNames) = on; });
    });
    m_headerFirst = reportSetupBox(QStringLiteral("Header on first page only"), QString(), m_howGrouper);
    m_headerFirst->setChecked(Prefs::BoolPrefs(Prefs::kReportHeaderFirstPageOnly));
    connect(m_headerFirst, &QCheckBox::clicked, this, [this](bool on) {
        TrailHandler("ReportSetupDlg.HeaderOnFirstPgCB.Action", [&] { m_setup->SetHeaderFirstPageOnly(on); });
    });
    m_backgroundFirst = reportSetupBox(QStringLiteral("Restrict background to first page"), QString(), m_howGrouper);
    // Off until BackgroundCheck has found a background to restrict.
    m_backgroundFirst->setEnabled(false);
    connect(m_backgroundFirst, &QCheckBox::clicked, this, [this](bool on) {
        TrailHandler("ReportSetupDlg.BackgroundOnFirstPageOnlyCB.Action",
                     [&] { m_setup->SetBackgroundFirstPageOnly(on); });
    });

    auto* group = new QGridLayout(m_howGrouper);
    group->setContentsMargins(9, 6, 9, 6);
    group->addWidget(m_st[7], 0, 0);
    group->addWidget(m_templates, 0, 1);
    group->addWidget(m_output, 0, 2, 1, 2);
    group->addWidget(m_st[5], 1, 0);
    group->addWidget(m_descriptions, 1, 1, 1, 2);
    group->addWidget(m_st[8], 2, 0);
    group->addWidget(m_jobPO, 2, 1);
    group->addWidget(m_jobPOPosition, 2, 2, 1, 2);
    group->addWidget(m_headerFirst, 3, 0, 1, 2);
    group->addWidget(m_backgroundFirst, 3, 2, 1, 2);
    group->addWidget(m_includeClient, 4, 0, 1, 3);
    group->setColumnStretch(3, 1);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_st[4]);
    titleRow->addWidget(m_title, 1);
    auto* sortRow = new QHBoxLayout;
    sortRow->setContentsMargins(23, 0, 0, 0);
    sortRow->addWidget(m_sortLabel);
    sortRow->addWidget(m_subsort);
    sortRow->addSpacing(12);
    sortRow->addWidget(m_subtotal);
    sortRow->addStretch();
    auto* teRow = new QHBoxLayout;
    teRow->setContentsMargins(81, 0, 0, 0);
    teRow->addWidget(m_timeExpense);
    teRow->addStretch();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 6);
    column->addLayout(titleRow);
    column->addSpacing(14);
    column->addLayout(sortRow);
    column->addLayout(teRow);
    column->addWidget(m_subtotalPanel);
    column->addWidget(m_howGrouper);
    column->addStretch();
    return page;
}

// The numbered label, or null for an index outside the array, so callers must test the result.
QLabel* ReportSetupDlg::st(int index) const
{
    return index >= 0 && index < static_cast<int>(m_st.size()) ? m_st.at(static_cast<std::size_t>(index)) : nullptr;
}

// Prepares the dialog for one report; call it once before showing. Start comes first because the
// type handler does nothing without a filed definition, and ReadTemplates comes before the type is
// chosen because the handler lists that type's templates. A projectID of 0 or less means none was
// asked for.
void ReportSetupDlg::init(ReportType type, int projectID)
{
    Trail("ReportSetupDlg.init", [&] {
        m_setup->Start();
        m_ignore = true;
        // With no project asked for, the setup starts on the one chosen last.
        m_defaultJob = projectID > 0 ? projectID : ReportSetup::LastProject();
        m_setup->ReadTemplates();
        m_ignore = false;
        // A type that is not offered has row -1 and falls back to row 0.
        const int row = std::max(ReportSetup::RowOfType(type), 0);
        // Choosing the row that is already current raises no signal, so the handler is then called
        // directly. Either way it runs, and fills in the rest of the dialog.
        if (m_typePop->currentIndex() == row)
            ReportTypePop_Change();
        else
            m_typePop->setCurrentIndex(row);
    });
}

// Opens the dialog and returns when it has been destroyed, not merely hidden. A storedType that is
// no report type opens on the date report. The pointer to the dialog is a QPointer because the
// dialog deletes itself.
void ReportSetupDlg::Run(int storedType, int projectID)
{
    // The dialog hides itself while OK runs the report and may come back, so
    // it runs in a loop of its own that ends when the dialog is gone.
    QPointer<ReportSetupDlg> dlg = new ReportSetupDlg();
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->init(ReportTypeFromStored(storedType).value_or(ReportType::Date), projectID);
    // Escape ends it like Cancel.
    connect(dlg.data(), &QDialog::finished, dlg.data(), &QObject::deleteLater);
    QEventLoop loop;
    // Hiding does not end the loop, so OK and the template deletion can take the dialog off the
    // screen and bring it back while Run still waits.
    connect(dlg.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    dlg->show();
    // If the dialog were already gone here, its destroyed signal would have come before the loop
    // ran, and a quit sent to a loop that is not running has no effect: the loop would then wait
    // for good.
    if (dlg)
        loop.exec();
}

// Makes Run the function behind windows.reportSetup, so code holding an AppWindows can open the
// dialog through it.
void ReportSetupDlg::Install(AppWindows& windows) { windows.reportSetup = &ReportSetupDlg::Run; }

// Brings the whole dialog in line with the chosen type, and the order matters. The type's title
// goes in before the templates, as a template that is read replaces it. ChooseType precedes the
// steps that ask m_setup for its type. The project list precedes the dates, which are proposed for
// the current project. SetReportControls precedes CheckTemplatePop, which looks at whether the
// output pop-up is enabled. The OK button comes last, when the date fields have their text and
// visibility.
void ReportSetupDlg::ReportTypePop_Change()
{
    const std::optional<ReportType> type = ReportSetup::TypeOfRow(m_typePop->currentIndex());
    // Hidden first so the box does not linger when the method returns early; SetReportControls
    // shows it again for a type that has it.
    m_includeClient->hide();
    if (!type || !m_setup->Report())
        return;
    m_title->setText(ReportSetup::TypeTitle(*type));
    InitTemplatePopup(*type);
    m_setup->ChooseType(*type);
    ShowDateFlds(*type != ReportType::Date);
    ShowReportProjList(CoversOneProject(*type));
    InitDateFlds();
    SetReportControls();
    SetItemChecks();
    CheckTemplatePop();
    SetSubTotalControls();
    enableOKBtn();
}

// A single day uses the From field under the caption "Date:". The To field is only hidden and
// keeps its text, and enableOKBtn tells the two cases apart by that hiding.
void ReportSetupDlg::ShowDateFlds(bool range)
{
    m_st[2]->setText(range ? QStringLiteral("From:") : QStringLiteral("Date:"));
    m_st[3]->setVisible(range);
    m_to->setVisible(range);
    m_dateSel->setVisible(range);
}

// Puts proposed dates into the fields the clerk has left alone. If the clerk typed a From date and
// then picks another type, From stays while To takes the new proposal. An invalid To in the
// proposal, as for a date report, leaves the To field as it was.
void ReportSetupDlg::InitDateFlds()
{
    Trail("ReportSetupDlg.InitDateFlds", [&] {
        if (!m_setup->Report())
            return;
        // With no current row the project is 0, which ProposedDates takes as none.
        const int project = m_projects->currentIndex() >= 0 ? m_projects->currentData().toInt() : 0;
        const auto dates = m_setup->ProposedDates(project);
        // The proposal fills only the fields the clerk has not given a date.
        m_proposing = true;
        if (!m_fromGiven)
            DateFieldMemory::Show(m_from, dates.from);
        if (dates.to.isValid() && !m_toGiven)
            DateFieldMemory::Show(m_to, dates.to);
        m_proposing = false;
        m_from->SelectAll();
        // Moves the focus only in a dialog already on the screen; for the first showing, showEvent
        // does it.
        if (dates.to.isValid() && isVisible())
            m_from->setFocus(Qt::OtherFocusReason);
    });
}

void ReportSetupDlg::ShowReportProjList(bool show)
{
    Trail("ReportSetupDlg.ShowReportProjList", [&] {
        m_projects->setEnabled(show);
        m_projLabel->setEnabled(show);
        // The first row added becomes current and raises a change. Without the flag,
        // ProjListPop_Change would take that row as the clerk's choice and overwrite m_defaultJob
        // before it is looked up below.
        m_ignore = true;
        m_projects->clear();
        if (show) {
            for (const auto& [text, id] : m_setup->ProjectRows())
                m_projects->addItem(text, id);
            // Long names are cut inside, no two alike, each whole in its tip.
            ChoiceTexts::Fit(*m_projects);
        }
        m_ignore = false;
        // A fill ends on the project chosen before, else on the first.
        if (show && m_projects->count() > 0) {
            // Going through -1 makes the next line a real change even when the row wanted is 0, so
            // ProjListPop_Change runs. The step to -1 runs it too, but with no row it leaves
            // m_defaultJob alone.
            m_projects->setCurrentIndex(-1);
            // If m_defaultJob is 42 and sits in row 5, row 5 is chosen. If it is not listed,
            // findData gives -1, row 0 is chosen, and the handler makes that project the new
            // m_defaultJob.
            m_projects->setCurrentIndex(std::max(m_projects->findData(m_defaultJob), 0));
        }
    });
}

// Proposes dates for the new project and keeps it twice: in m_defaultJob, which Choices reads and
// the next refill looks up, and through KeepProject for the next setup.
void ReportSetupDlg::ProjListPop_Change()
{
    if (m_ignore || !m_setup->Report())
        return;
    InitDateFlds();
    if (m_projects->currentIndex() > -1) {
        m_defaultJob = m_projects->currentData().toInt();
        ReportSetup::KeepProject(m_defaultJob);
    }
}

// Enables and shows controls from ControlsFor, for the type last given to ChooseType and the
// current output row, where row 0 is the screen. Run it again after either changes.
void ReportSetupDlg::SetReportControls()
{
    Trail("ReportSetupDlg.SetReportControls", [&] {
        if (!m_setup->Report())
            return;
        const auto c = ReportSetup::ControlsFor(m_setup->Type(), m_output->currentIndex() == 0);
        m_descriptions->setEnabled(c.descriptions);
        m_st[5]->setEnabled(c.descriptions);
        m_output->setEnabled(c.output);
        m_jobPO->setEnabled(c.jobPO);
        m_jobPOPosition->setEnabled(c.jobPO && m_jobPO->currentIndex() != 0);
        m_st[8]->setEnabled(c.jobPO);
        // Without a value the label keeps the visibility it had from the type before.
        if (c.jobPOLabelShown)
            m_st[8]->setVisible(*c.jobPOLabelShown);
        m_includeClient->setVisible(c.includeClient);
    });
}

// Loads the boxes from the preferences; the flag stops each box from storing its value straight
// back.
void ReportSetupDlg::SetItemChecks()
{
    m_ignore = true;
    for (int i = 0; i < 8; ++i)
        m_cb[static_cast<std::size_t>(i)]->setChecked(Prefs::BoolPrefs(Prefs::ReportCriterion(i)));
    m_ignore = false;
}

// Sets up sorting for the type and check boxes. With a sub-sort, the menu is refilled, and
// choosing its row lets SubsortPop_Change set the subtotal boxes and the subset button. Without
// one that handler does not run for any row, so they are turned off here.
void ReportSetupDlg::SetSubTotalControls()
{
    Trail("ReportSetupDlg.SetSubTotalControls", [&] {
        const auto s = ReportSetup::SubtotalsFor(m_setup->Type(), m_subsort->currentText(),
                                                 m_subtotal->isChecked(), m_timeExpense->isChecked());
        m_subsort->setEnabled(s.subsort);
        if (s.subsort) {
            LoadSubSortMenu();
        } else {
            m_ignore = true;
            m_subsort->clear();
            m_ignore = false;
            m_subtotal->setEnabled(false);
            m_timeExpense->setEnabled(false);
            m_subtotalPanel->EnableSubSelectBtn(false);
        }
        m_subtotalPanel->EnablePageBreak(s.pageBreak);
    });
}

// Refills the sub-sort pop-up and returns to the remembered row. A separator takes up a row of the
// pop-up, so row numbers match positions in the list: in "A", "-", "B" the last is row 2 in both.
void ReportSetupDlg::LoadSubSortMenu()
{
    Trail("ReportSetupDlg.LoadSubSortMenu", [&] {
        const QStringList rows = ReportSetup::SubsortRows(m_setup->Type());
        // Adding the first row makes row 0 current. Without the flag, SubsortPop_Change would
        // store 0 as the remembered row before it is read below.
        m_ignore = true;
        m_subsort->clear();
        for (const QString& row : rows) {
            if (row == QLatin1String("-"))
                m_subsort->insertSeparator(m_subsort->count());
            else
                m_subsort->addItem(row);
        }
        m_ignore = false;
        const int row = ReportSetup::SubsortRow(rows, Prefs::BytePrefs(Prefs::kReportSubSortRow));
        // Forces a change even if the wanted row is already current, since SubsortPop_Change has
        // to run after each refill. The handler ignores the -1 itself.
        m_subsort->setCurrentIndex(-1);
        m_subsort->setCurrentIndex(row);
    });
}

void ReportSetupDlg::SubsortPop_Change()
{
    const int row = m_subsort->currentIndex();
    if (m_ignore || row < 0)
        return;
    // A refill chooses the same sort again and lands here too. Comparing the text keeps the subset
    // in that case: clicking "Subtotal" reloads the menu, but the chosen clients are dropped only
    // when the sort really becomes another.
    if (m_subsort->currentText() != m_lastSubsort) {
        m_lastSubsort = m_subsort->currentText();
        m_setup->SubsortChanged();
    }
    Prefs::BytePrefs(Prefs::kReportSubSortRow) = row;
    const auto s = ReportSetup::SubtotalsFor(m_setup->Type(), m_subsort->currentText(), m_subtotal->isChecked(),
                                             m_timeExpense->isChecked());
    m_subtotal->setEnabled(s.subtotal);
    m_timeExpense->setEnabled(s.timeExpense);
    m_subtotalPanel->EnableSubSelectBtn(s.subsetButton);
    // No caption given means the button keeps its present one.
    if (s.subsetCaption)
        m_subtotalPanel->SetBtnCaption(*s.subsetCaption);
    m_subtotalPanel->EnablePageBreak(s.pageBreak);
}

// Fills the layout pop-up for a type and applies the remembered entry. The type comes as a
// parameter because ReportTypePop_Change calls this before ChooseType, while m_setup still holds
// the former type. With two templates the rows are "Default" 0, templates 1 and 2, separator 3 and
// "Delete Template" 4.
void ReportSetupDlg::InitTemplatePopup(ReportType type)
{
    Trail("ReportSetupDlg.InitTemplatePopup", [&] {
        m_ignore = true;
        m_templates->clear();
        m_templates->addItem(QStringLiteral("Default"));
        const QStringList files = m_setup->TemplateFiles(type);
        for (const QString& file : files)
            m_templates->addItem(ReportSetup::TemplateName(file));
        if (!files.isEmpty()) {
            m_templates->insertSeparator(m_templates->count());
            m_templates->addItem(QStringLiteral("Delete Template"));
        }
        const int entry = m_setup->RememberedTemplate(type);
        m_templates->setCurrentIndex(entry);
        m_ignore = false;
        // The flag kept TemplatePop_Change quiet above, so the entry is applied here by hand. This
        // is needed for "Default" as well, which clears a layout left from another type.
        applyTemplateChoice(m_setup->ChooseTemplate(type, entry));
        BackgroundCheck();
    });
}

void ReportSetupDlg::TemplatePop_Change()
{
    const int entry = m_templates->currentIndex();
    if (m_ignore || entry < 0)
        return;
    const std::optional<ReportType> type = m_setup->Type();
    if (!type)
        return;
    applyTemplateChoice(m_setup->ChooseTemplate(*type, entry));
    // Rows past the last template are the separator and "Delete Template". With two templates, row
    // 4 is greater than 2 and leads to deletion, while row 2 is still a template.
    if (entry > m_setup->TemplateFiles(*type).size()) {
        DeleteTemplate();
        return;
    }
    BackgroundCheck();
}

// Hides the dialog while the user deletes templates, then reads the folder again, refills the
// pop-up and shows the dialog. Reading must come before refilling, or deleted files would still be
// listed.
void ReportSetupDlg::DeleteTemplate()
{
    Trail("ReportSetupDlg.DeleteTemplate", [&] {
        const std::optional<ReportType> chosen = m_setup->Type();
        if (!chosen)
            return;
        const ReportType type = *chosen;
        // Raises a change that runs TemplatePop_Change for row 0, so "Default" replaces the delete
        // entry as the chosen one before the list opens.
        m_templates->setCurrentIndex(0);
        hide();
        // The reopening runs later, when the list is destroyed, so it checks that the dialog still
        // exists.
        QPointer<ReportSetupDlg> self(this);
        const auto reopen = [self, type] {
            if (!self)
                return;
            self->m_setup->ReadTemplates();
            self->InitTemplatePopup(type);
            self->show();
        };
        QObject* list = m_setup->DeleteTemplates(type);
        // Passing this as the receiver also drops the connection if the dialog is destroyed first.
        // A null list means the deletion is already over, and the dialog comes back at once.
        if (list)
            connect(list, &QObject::destroyed, this, reopen);
        else
            reopen();
    });
}

// Takes the title and first-page options over from a template. When none was read, as for
// "Default", the title and boxes stay as they are.
void ReportSetupDlg::applyTemplateChoice(const ReportSetup::TemplateChoice& choice)
{
    if (!choice.read)
        return;
    m_title->setText(choice.title);
    if (!choice.backgroundFile.isEmpty())
        m_backgroundFile = choice.backgroundFile;
    // The report takes these from the template itself.
    m_ignore = true;
    // Setting the boxes raises no clicked signal, so these values are shown but not sent back to
    // m_setup.
    m_headerFirst->setChecked(choice.headerFirstPageOnly);
    m_backgroundFirst->setChecked(choice.backgroundFirstPageOnly);
    m_ignore = false;
}

// Decides whether the background box can be used. For a template, the background file must exist
// on disk; for "Default", a background must be set in the preferences, and the box then also takes
// its stored state.
void ReportSetupDlg::BackgroundCheck()
{
    Trail("ReportSetupDlg.BackgroundCheck", [&] {
        if (m_templates->currentText() != QLatin1String("Default")) {
            m_backgroundFirst->setEnabled(!m_backgroundFile.isEmpty() && QFileInfo(m_backgroundFile).isFile());
            return;
        }
        m_backgroundFirst->setEnabled(!Prefs::StringPrefs(Prefs::kReportBackground).isEmpty());
        const bool firstOnly = Prefs::BoolPrefs(Prefs::kReportBackgroundFirstPageOnly);
        if (m_backgroundFirst->isChecked() != firstOnly) {
            m_backgroundFirst->setChecked(firstOnly);
            // Told explicitly, because setChecked does not raise the clicked signal that normally
            // passes the value to m_setup.
            m_setup->SetBackgroundFirstPageOnly(firstOnly);
        }
    });
}

// Screen output leaves the layout and header choices open, disk output closes them. It reads
// whether the output pop-up is enabled, so on a change of type it has to follow SetReportControls.
void ReportSetupDlg::CheckTemplatePop()
{
    Trail("ReportSetupDlg.CheckTemplatePop", [&] {
        if (!m_setup->Report())
            return;
        // Only an output choice the type offers can take the layout away: a
        // disk output kept from another type leaves it free.
        const bool toScreen = !m_output->isEnabled() || m_output->currentIndex() == 0;
        m_headerFirst->setEnabled(toScreen);
        // A background box with no background to restrict stays off.
        if (!toScreen)
            m_backgroundFirst->setEnabled(false);
        else
            BackgroundCheck();
        m_templates->setEnabled(toScreen);
        m_templates->setToolTip(m_templates->isEnabled()
                                    ? QStringLiteral("Choose a layout template to use for this report")
                                    : QString());
    });
}

void ReportSetupDlg::OutputPopup_Change()
{
    const int row = m_output->currentIndex();
    if (row < 0)
        return;
    Prefs::BytePrefs(Prefs::kReportOutput) = row;
    CheckTemplatePop();
    // Needed because ControlsFor depends on the output as well as on the type.
    SetReportControls();
}

void ReportSetupDlg::enableOKBtn()
{
    // Asks isHidden rather than isVisible: a field on the page behind, or in a dialog not shown
    // yet, is not visible though the type still needs its date. isHidden is true only when
    // ShowDateFlds has hidden the field itself.
    m_btns->EnableOKBtn(ReportSetup::OkEnabled(m_from->Text(), m_to->Text(), !m_to->isHidden()));
}

// Returns true when the key has been dealt with and must not reach the date field. Serves both the
// dialog's Ctrl shortcuts, which pass no text, and the date fields' key presses from eventFilter.
bool ReportSetupDlg::CheckKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    return Trail("ReportSetupDlg.CheckKeyDown", [&] {
        if (modifiers & Qt::ControlModifier) {
            if (key == Qt::Key_Left || key == Qt::Key_Right) {
                // With two pages, left and right do the same: each goes to the other page.
                m_tp->setCurrentIndex(m_tp->currentIndex() == 1 ? 0 : 1);
                return true;
            }
            if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
                IncrementDate(1);
                return true;
            }
            if (key == Qt::Key_Minus) {
                IncrementDate(-1);
                return true;
            }
        }
        // Keys without text, control characters such as Backspace (8) or Enter (13), and other
        // Ctrl combinations go on to the field, so editing and copying keep working.
        if (text.isEmpty() || text.at(0).unicode() < 32 || (modifiers & Qt::ControlModifier))
            return false;
        // Lets only digits and the date separator into the field: "5" returns false and is typed,
        // "a" beeps and is swallowed. The test covers key presses, not text set by the program.
        const QString separator = Utilities::GetSymbol(QStringLiteral("DateSep"));
        for (const QChar c : text) {
            if (!c.isDigit() && !separator.contains(c)) {
                QApplication::beep();
                return true;
            }
        }
        return false;
    });
}

// Reads the controls into one record for OK and Save Settings. It also works while the dialog is
// hidden, as on OK, because it asks isHidden and isEnabled and never isVisible. Pop-ups without a
// current row count as row 0.
ReportSetup::Choices ReportSetupDlg::Choices() const
{
    ReportSetup::Choices c;
    c.fromText = DateFieldMemory::ReadableText(m_from);
    c.toText = DateFieldMemory::ReadableText(m_to);
    const std::optional<ReportType> type = m_setup->Type();
    // m_defaultJob outlives a change to a type that covers no single project, so it is passed on
    // only for types that do; others get 0.
    c.projectID = type && CoversOneProject(*type) ? m_defaultJob : 0;
    c.title = m_title->text();
    for (std::size_t i = 0; i < c.checks.size(); ++i)
        c.checks[i] = m_cb[i]->isChecked();
    // Enabled and checked are passed separately, because a box that is turned off keeps its check
    // mark.
    c.subsortEnabled = m_subsort->isEnabled();
    c.subsortText = m_subsort->currentText();
    c.subtotalEnabled = m_subtotal->isEnabled();
    c.subtotalChecked = m_subtotal->isChecked();
    c.timeExpenseEnabled = m_timeExpense->isEnabled();
    c.timeExpenseChecked = m_timeExpense->isChecked();
    c.pageBreakEnabled = m_subtotalPanel->PageBreakChk()->isEnabled();
    c.pageBreakChecked = m_subtotalPanel->PageBreakChk()->isChecked();
    // Shown means not hidden by the dialog, whichever page is in front.
    c.descriptionsShown = !m_descriptions->isHidden() && m_descriptions->isEnabled();
    c.descriptions = std::max(0, m_descriptions->currentIndex());
    c.jobPO = std::max(0, m_jobPO->currentIndex());
    c.jobPOPosition = std::max(0, m_jobPOPosition->currentIndex());
    c.includeClientShown = !m_includeClient->isHidden();
    c.includeClient = m_includeClient->isChecked();
    c.outputEnabled = m_output->isEnabled();
    c.output = std::max(0, m_output->currentIndex());
    c.layout = m_templates->currentText();
    c.backgroundFirstPageOnly = m_backgroundFirst->isChecked();
    return c;
}

// Takes the dialog off the screen before the report is made. A refusal brings it back with its
// entries intact; the other outcomes close it. The close goes through closeEvent, so Cancel is
// called after a made report as well, which matters when changing Cancel.
void ReportSetupDlg::btns_HandleOKPress()
{
    hide();
    switch (m_setup->MakeReport(Choices())) {
    case ReportSetup::Outcome::Refused:
        show();
        return;
    case ReportSetup::Outcome::Made:
    case ReportSetup::Outcome::Ended:
        TimedClose();
        return;
    }
}

void ReportSetupDlg::btns_HandleCancelPress()
{
    // Called here and once more from closeEvent when the timer closes the dialog.
    m_setup->Cancel();
    TimedClose();
}

// The dialog stays open whatever comes of the saving, so the clerk can still run the report.
void ReportSetupDlg::SaveBtn_Action() { m_setup->SaveSettings(Choices()); }

void ReportSetupDlg::TimedClose() { m_closeTimer->start(); }

// Sees keys for both date fields before they do. Returning true stops a key that CheckKeyDown has
// taken; other events go to the base class.
bool ReportSetupDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_from || watched == m_to) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            bool taken = false;
            TrailHandler("ReportSetupDlg.DateFld.KeyDown",
                         [&] { taken = CheckKeyDown(key->key(), key->modifiers(), key->text()); });
            if (taken)
                return true;
        }
    }
    return ModalTypeWindow::eventFilter(watched, event);
}

void ReportSetupDlg::showEvent(QShowEvent* event)
{
    // Done at the first showing only: when the dialog returns after a refusal or a template
    // deletion, it keeps the page the clerk was on. The first page is brought to the front before
    // the test below, since m_from counts as not visible while its page is behind.
    if (!m_placed) {
        m_placed = true;
        m_tp->setCurrentIndex(0);
        // The window opens with the keyboard in the start date it shows
        // selected, not on its pages' tabs: a date typed at once goes there.
        if (m_from->isVisibleTo(this) && m_from->isEnabled()) {
            m_from->setFocus(Qt::OtherFocusReason);
            m_from->SelectAll();
        }
    }
    ModalTypeWindow::showEvent(event); // brings the window onto a screen
}

void ReportSetupDlg::closeEvent(QCloseEvent* event)
{
    // A dialog closed without a report leaves no definition behind.
    m_setup->Cancel();
    ModalTypeWindow::closeEvent(event);
}
