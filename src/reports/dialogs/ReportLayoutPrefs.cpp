/*
 * Carries one round of layout options from the report to the controls and back. Run() opens the
 * dialog on the stack and blocks in exec(); the constructor calls build(), which lays out the
 * controls, fills them from ReportLayoutOptions::Read and connects the handlers after that. From
 * then on the controls themselves hold the state: Choice() gathers them into a value whenever
 * asked, and nothing reaches the report before OK. ok() checks that value, applies it, and lets
 * the report window rebuild its page and record the change. Cancel goes straight to reject(), so
 * the report stays untouched.
 */
#include "reports/dialogs/ReportLayoutPrefs.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/LineMenu.h"
#include "reports/window/ReportWinController.h"
#include "ui/ColorChooserRect.h"
#include "ui/DialogParts.h"
#include "ui/HelpLink.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The width selected in the pop-up, its row added in order when missing.
void layoutPrefsSelectWidth(LineMenu* pop, int width)
{
    // The search relies on rows in ascending width and stops at the first one not narrower than
    // the wanted width. With rows 1, 2 and 4 and a width of 3 it stops at row 2, finds 4 there,
    // and inserts "3 pixel" between 2 and 4. A width above all rows ends at count() and is
    // appended.
    int row = 0;
    while (row < pop->count() && pop->WidthAt(row) < width)
        ++row;
    if (row >= pop->count() || pop->WidthAt(row) != width)
        pop->insertItem(row, QString::number(width) + QStringLiteral(" pixel"), double(width));
    // Comes after the insertion, so that a row for this width exists when it is selected.
    pop->SetSize(width);
}

} // namespace

// The controls are created without a parent, so build() has to place each one in the layout, which
// makes the dialog their owner. The window is kept as a reference and must outlive the dialog.
ReportLayoutPrefs::ReportLayoutPrefs(ReportWinController& window, QWidget* parent)
    : QDialog(parent), m_window(window), m_headerLine(new QCheckBox(tr("Show header line"))),
      m_width(new LineMenu), m_lineColor(new ColorChooserRect),
      m_labels(new QCheckBox(tr("Include column labels"))), m_labelColorLbl(new QLabel(tr("Column label color:"))),
      m_labelColor(new ColorChooserRect), m_offset{new QLineEdit, new QLineEdit},
      m_arrows{{new QToolButton, new QToolButton}, {new QToolButton, new QToolButton}},
      m_default(new QCheckBox(tr("Make default"))), m_ok(new QPushButton(tr("OK"))),
      m_cancel(new QPushButton(tr("Cancel"))), m_help(new ShowHelpBtn)
{
    // Window modality blocks the parent's window and its ancestors; without a parent there would
    // be nothing to block, hence the application-wide form. It is set before exec(), which keeps a
    // modality already chosen.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Opens where the report font dialog was last closed: one place for both.
    WindowPlacement::Keep(*this, Prefs::kFontWinLeft, Prefs::kFontWinTop);
    Trail("ReportLayoutPrefs.init", [&] { build(); });
}

// Needs a report in the window: Read() is given the dereferenced pointer without a test, which
// Run() makes beforehand.
void ReportLayoutPrefs::build()
{
    setWindowTitle(tr("Report Layout Options"));
    const QString project = Globals::ProjStr(0);
    m_headerLine->setToolTip(tr("Toggles header line on and off"));
    m_width->setToolTip(tr("Sets header line width"));
    m_lineColor->setToolTip(tr("Sets header line color"));
    m_lineColor->Prompt = tr("Choose a line color");
    m_labels->setToolTip(tr("Shows or hides header labels above data columns"));
    m_labelColor->setToolTip(tr("Sets text color for column labels"));
    m_labelColor->Prompt = tr("Choose a column label text color");
    // The limits are spelled out in this text and the next, so a change to the constants in
    // ReportLayoutOptions has to be repeated here.
    m_offset[0]->setToolTip(tr("Distance in pixels from header to first %1's data — use values from 4 - 30").arg(project));
    m_offset[1]->setToolTip(tr("Distance in pixels between %1s — use values from 10 - 50").arg(project));
    m_default->setToolTip(tr("Make these settings the default for new report/invoices"));
    m_arrows[0][0]->setToolTip(tr("Change \u201Cfirst offset\u201D value"));
    m_arrows[0][1]->setToolTip(m_arrows[0][0]->toolTip());
    m_arrows[1][0]->setToolTip(tr("Change \u201Cinter-%1\u201D offset").arg(project));
    m_arrows[1][1]->setToolTip(m_arrows[1][0]->toolTip());
    for (ColorChooserRect* swatch : {m_lineColor, m_labelColor})
        swatch->setMinimumSize(24, 24);

    auto* grid = new QGridLayout;
    grid->addWidget(m_headerLine, 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Line width")), 1, 0);
    grid->addWidget(new QLabel(tr("Color")), 1, 2, Qt::AlignCenter);
    grid->addWidget(m_width, 2, 0, 1, 2);
    grid->addWidget(m_lineColor, 2, 2, Qt::AlignCenter);
    grid->addWidget(m_labels, 3, 0, 1, 3);
    grid->addWidget(m_labelColorLbl, 4, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(m_labelColor, 4, 2, Qt::AlignCenter);
    const char* const captions[2] = {"Offset to first listing", "Offset between listings"};
    // Row i belongs to m_offset[i]: the minimum first, then the maximum.
    const int limits[2][2] = {{ReportLayoutOptions::kFirstMin, ReportLayoutOptions::kFirstMax},
                              {ReportLayoutOptions::kBetweenMin, ReportLayoutOptions::kBetweenMax}};
    for (int i = 0; i < 2; ++i) {
        // Each offset takes two grid rows, a caption and its field: rows 5 and 6 for the first, 7
        // and 8 for the second. "Make default" therefore follows in row 9; a third offset would
        // have to push it down.
        grid->addWidget(new QLabel(tr(captions[i])), 5 + 2 * i, 0, 1, 3);
        auto* row = new QHBoxLayout;
        // Lets through up to four digits, an empty field and values such as 9999 included. The
        // range is checked on OK, because a number like 25 has to pass through 2 while it is
        // typed.
        m_offset[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")),
                                                                  m_offset[i]));
        m_offset[i]->setMinimumWidth(80);
        row->addWidget(m_offset[i]);
        auto* arrows = new QVBoxLayout;
        m_arrows[i][1]->setArrowType(Qt::UpArrow);
        m_arrows[i][0]->setArrowType(Qt::DownArrow);
        arrows->addWidget(m_arrows[i][1]);
        arrows->addWidget(m_arrows[i][0]);
        row->addLayout(arrows);
        row->addWidget(new QLabel(tr("pixels")));
        row->addStretch();
        grid->addLayout(row, 6 + 2 * i, 0, 1, 3);
        m_offset[i]->installEventFilter(this);
        const char* const labels[2][2] = {
            {"ReportLayoutPrefs.FirstOfstArrows.Down", "ReportLayoutPrefs.FirstOfstArrows.Up"},
            {"ReportLayoutPrefs.ProjOfstArrows.Down", "ReportLayoutPrefs.ProjOfstArrows.Up"}};
        // False is down and true is up, matching index 0 and 1 in both m_arrows and labels. The
        // slot copies the limits and the label pointer, since the local arrays are gone by the
        // time an arrow is clicked.
        for (const bool up : {false, true})
            connect(m_arrows[i][up ? 1 : 0], &QToolButton::clicked, this,
                    [this, i, up, min = limits[i][0], max = limits[i][1], label = labels[i][up ? 1 : 0]] {
                        TrailHandler(label, [&] {
                            m_offset[i]->setText(ReportLayoutOptions::Step(m_offset[i]->text(), up, min, max));
                        });
                    });
    }
    grid->addWidget(m_default, 9, 0, 1, 3);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    m_help->HelpID = HelpLink::TopicID(QLatin1String(kHelpTopic));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_help);
    bottom->addWidget(buttons, 1);
    // Created on the dialog itself, so adding the grid and the bottom row below hands their
    // widgets to the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);

    // The report's values.
    const ReportLayoutOptions::Choice choice = ReportLayoutOptions::Read(*m_window.Report());
    m_lineColor->FillColor(choice.HeaderLineColor);
    m_lineColor->DefaultColor = choice.HeaderLineColor;
    m_labelColor->FillColor(choice.ColumnLabelTextColor);
    m_labelColor->DefaultColor = choice.ColumnLabelTextColor;
    // A stored width that the pop-up does not offer gets a row of its own, so pressing OK without
    // touching it does not alter the width.
    layoutPrefsSelectWidth(m_width, choice.HeaderLineWidth);
    m_offset[0]->setText(choice.FirstOffset);
    m_offset[1]->setText(choice.BetweenOffset);
    m_headerLine->setChecked(choice.ShowHeaderLine);
    m_labels->setChecked(choice.IncludeColumnLabels);
    // Called by hand because the toggled handlers are connected only below, and because
    // setChecked(false) on a box that is already clear emits no signal.
    enableOptions();

    connect(m_headerLine, &QCheckBox::toggled, this,
            [this] { TrailHandler("ReportLayoutPrefs.HeaderLineCB.Action", [&] { enableOptions(); }); });
    connect(m_labels, &QCheckBox::toggled, this,
            [this] { TrailHandler("ReportLayoutPrefs.IncludeColumnLabelsCB.Action", [&] { enableOptions(); }); });
    // The button box's accepted signal is left unconnected: the dialog must close through ok(),
    // which may refuse. Since OK is the default button, Enter takes the same path.
    connect(m_ok, &QPushButton::clicked, this,
            [this] { TrailHandler("ReportLayoutPrefs.btns.HandleOKPress", [&] { ok(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ReportLayoutPrefs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != m_offset[0] && watched != m_offset[1]))
        return QDialog::eventFilter(watched, event);
    // The filter sees the key before the field does. Returning true swallows it after the beep;
    // the validator alone would drop the character silently. Returning false lets the field handle
    // the key as usual.
    return TrailHandler("ReportLayoutPrefs.OffsetEF.KeyDown", [&] {
        if (!DialogParts::RefusedByDigitsOnly(*static_cast<QKeyEvent*>(event)))
            return false;
        Globals::CurrentPrompter().Beep();
        return true;
    });
}

// Disabled controls are read too, so the width and colours are filled in even when their check box
// is off; Apply() decides what to do with them.
ReportLayoutOptions::Choice ReportLayoutPrefs::Choice() const
{
    ReportLayoutOptions::Choice choice;
    choice.ShowHeaderLine = m_headerLine->isChecked();
    choice.HeaderLineWidth = m_width->Width();
    choice.HeaderLineColor = m_lineColor->FillColor();
    choice.FirstOffset = m_offset[0]->text();
    choice.BetweenOffset = m_offset[1]->text();
    choice.IncludeColumnLabels = m_labels->isChecked();
    choice.ColumnLabelTextColor = m_labelColor->FillColor();
    choice.MakeDefault = m_default->isChecked();
    return choice;
}

void ReportLayoutPrefs::enableOptions()
{
    m_width->setEnabled(m_headerLine->isChecked());
    m_lineColor->setEnabled(m_headerLine->isChecked());
    m_labelColorLbl->setEnabled(m_labels->isChecked());
    m_labelColor->setEnabled(m_labels->isChecked());
}

void ReportLayoutPrefs::ok()
{
    // Taken once, so the values checked are the very ones applied.
    const ReportLayoutOptions::Choice choice = Choice();
    const QString problem = ReportLayoutOptions::OffsetProblem(choice);
    if (!problem.isEmpty()) {
        // The dialog stays open on the offset to mend.
        Globals::MyAlert(problem, true);
        // A problem was reported, so when the first offset is within its limits the second must be
        // the cause. With 3 and 60 the focus goes to field 0, as the first offset is looked at
        // first; with 12 and 60 it goes to field 1.
        const int field = ReportLayoutOptions::Number(choice.FirstOffset) < ReportLayoutOptions::kFirstMin
                                  || ReportLayoutOptions::Number(choice.FirstOffset) > ReportLayoutOptions::kFirstMax
                              ? 0
                              : 1;
        m_offset[field]->setFocus();
        m_offset[field]->selectAll();
        return;
    }
    // The shared pointer keeps the report alive through applying and refreshing. If the window has
    // no report any more, the dialog just closes.
    if (const std::shared_ptr<ReportControl> report = m_window.Report()) {
        // The page is rebuilt only when Apply() says a drawn value changed, but the change is
        // recorded below either way.
        if (Trail("ReportLayoutPrefs.ApplyChanges", [&] { return ReportLayoutOptions::Apply(*report, choice); }))
            m_window.RefreshReport();
        m_window.RecordLayoutChange();
    }
    accept();
}

void ReportLayoutPrefs::Run(ReportWinController& window, QWidget* parent)
{
    Trail("ReportLayoutPrefs.Run", [&] {
        // Without a report there are no values to show, and build() could not run.
        if (!window.Report())
            return;
        ReportLayoutPrefs dialog(window, parent);
        dialog.exec();
    });
}

void ReportLayoutPrefs::Install()
{
    ReportLayoutEditor::InstallLayoutOptionsDialog(&ReportLayoutPrefs::Run);
}
