#include "reports/dialogs/ReportFontWin.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/FontPopupMenu.h"
#include "reports/window/ReportWinController.h"
#include "ui/HelpLink.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void reportFontFillSizes(QComboBox* pop, const QList<int>& sizes, int size)
{
    pop->clear();
    for (const int s : ReportFontSettings::SizesWith(sizes, size))
        pop->addItem(QString::number(s), s);
    pop->setCurrentIndex(std::max(0, pop->findData(size)));
}

void reportFontFillFont(FontPopupMenu* pop, const QString& font)
{
    pop->Fill(font, ReportFontSettings::FontsWith(QFontDatabase::families(), font));
}

} // namespace

ReportFontWin::ReportFontWin(ReportWinController& window, QWidget* parent)
    : QDialog(parent), m_window(window), m_settings(*window.Report()), m_tabs(new QTabWidget(this)),
      m_columnFont(new FontPopupMenu), m_columnSize(new QComboBox), m_leading(new QLabel),
      m_up(new QToolButton), m_down(new QToolButton), m_fieldFont(new FontPopupMenu),
      m_fieldSize(new QComboBox), m_titleFont(new FontPopupMenu), m_titleSize(new QComboBox),
      m_override(new QCheckBox(tr("Force update"))), m_default(new QCheckBox(tr("Make default"))),
      m_apply(new QPushButton(tr("Apply"))), m_ok(new QPushButton(tr("OK"))),
      m_cancel(new QPushButton(tr("Cancel"))), m_help(new ShowHelpBtn)
{
    WindowPlacement::Keep(*this, Prefs::kFontWinLeft, Prefs::kFontWinTop);
    setWindowTitle(tr("Font"));
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);

    // Columns: font, then size and line spacing in pixels with its arrows.
    auto* columns = new QWidget;
    auto* columnGrid = new QGridLayout(columns);
    columnGrid->addWidget(new QLabel(tr("Font:")), 0, 0);
    columnGrid->addWidget(m_columnFont, 0, 1, 1, 4);
    columnGrid->addWidget(new QLabel(tr("Size:")), 1, 0);
    columnGrid->addWidget(m_columnSize, 1, 1);
    columnGrid->addWidget(new QLabel(tr("Spacing:")), 1, 2);
    auto* box = new QFrame;
    box->setFrameShape(QFrame::Box);
    box->setMinimumSize(49, 28);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(m_leading);
    columnGrid->addWidget(box, 1, 3);
    auto* arrows = new QVBoxLayout;
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    columnGrid->addLayout(arrows, 1, 4);
    columnGrid->addWidget(new QLabel(tr("Pixels")), 2, 3);
    m_apply->setToolTip(tr("Apply column line spacing"));

    // Fields and title: a font and size for each, and "Force update".
    auto* fields = new QWidget;
    auto* fieldGrid = new QGridLayout(fields);
    fieldGrid->addWidget(new QLabel(tr("Fields:")), 0, 0, 1, 2);
    fieldGrid->addWidget(m_fieldFont, 1, 0);
    fieldGrid->addWidget(m_fieldSize, 1, 1);
    fieldGrid->addWidget(new QLabel(tr("Title:")), 2, 0);
    fieldGrid->addWidget(m_override, 2, 1);
    fieldGrid->addWidget(m_titleFont, 3, 0);
    fieldGrid->addWidget(m_titleSize, 3, 1);

    m_tabs->addTab(columns, tr("Columns"));
    m_tabs->addTab(fields, tr("Fields && Title"));

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    buttons->addButton(m_apply, QDialogButtonBox::ApplyRole);
    m_ok->setDefault(true);
    m_help->HelpID = HelpLink::TopicID(QLatin1String(kHelpTopic));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_help);
    bottom->addWidget(buttons, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_default);
    layout->addLayout(bottom);
    setMinimumSize(347, 288);

    fill();

    const auto changed = [this] {
        if (!m_filling)
            readControls();
    };
    const struct {
        QComboBox* pop;
        const char* label;
    } pops[] = {
        {m_columnFont, "ReportFontWin.FontPop.Change"},         {m_columnSize, "ReportFontWin.SizePop.Change"},
        {m_fieldFont, "ReportFontWin.FieldFont.FontChange"},   {m_fieldSize, "ReportFontWin.FieldFont.SizeChange"},
        {m_titleFont, "ReportFontWin.TitleFont.FontChange"},   {m_titleSize, "ReportFontWin.TitleFont.SizeChange"},
    };
    for (const auto& p : pops)
        connect(p.pop, &QComboBox::currentIndexChanged, this,
                [changed, label = p.label] { TrailHandler(label, changed); });
    connect(m_up, &QToolButton::clicked, this, [this] { TrailHandler("ReportFontWin.Arrows.Up", [&] { step(true); }); });
    connect(m_down, &QToolButton::clicked, this,
            [this] { TrailHandler("ReportFontWin.Arrows.Down", [&] { step(false); }); });
    connect(m_override, &QCheckBox::toggled, this, [this](bool on) {
        TrailHandler("ReportFontWin.OverrideCB.Action", [&] {
            m_settings.ForceUpdate = on;
            m_ok->setEnabled(m_settings.OkEnabled());
        });
    });
    connect(m_default, &QCheckBox::toggled, this, [this](bool on) { m_settings.MakeDefault = on; });
    connect(m_apply, &QPushButton::clicked, this, [this] {
        TrailHandler("LeadingAdjustWin.ApplyBtn.Action", [&] {
            if (!m_settings.Apply(m_tabs->currentIndex(), m_window))
                Globals::CurrentPrompter().Beep();
        });
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        TrailHandler("ReportFontWin.btns.HandleOKPress", [&] {
            m_result = m_settings.Answer();
            accept();
        });
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        TrailHandler("ReportFontWin.btns.HandleCancelPress", [&] {
            m_settings.Cancel(m_window);
            reject();
        });
    });
}

void ReportFontWin::fill()
{
    m_filling = true;
    const ReportFontValues& v = m_settings.Opened();
    reportFontFillFont(m_columnFont, v.ColumnFont);
    reportFontFillSizes(m_columnSize, ReportFontSettings::ColumnSizes(), v.ColumnSize);
    reportFontFillFont(m_fieldFont, v.FieldFont);
    reportFontFillSizes(m_fieldSize, ReportFontSettings::ColumnSizes(), v.FieldSize);
    reportFontFillFont(m_titleFont, v.TitleFont);
    reportFontFillSizes(m_titleSize, ReportFontSettings::TitleSizes(), v.TitleSize);
    m_shownFonts = {m_columnFont->currentText(), m_fieldFont->currentText(), m_titleFont->currentText()};
    m_leading->setText(QString::number(v.Spacing));
    m_filling = false;
    m_ok->setEnabled(m_settings.OkEnabled());
}

void ReportFontWin::readControls()
{
    // A font pop-up still on the row it opened on keeps the name the report
    // had, even where the row shows the family drawn in its place.
    ReportFontValues& v = m_settings.Current;
    const ReportFontValues& opened = m_settings.Opened();
    const auto font = [](const FontPopupMenu* pop, const QString& firstRow, const QString& was) {
        return pop->currentText() == firstRow ? was : pop->currentText();
    };
    v.ColumnFont = font(m_columnFont, m_shownFonts[0], opened.ColumnFont);
    v.FieldFont = font(m_fieldFont, m_shownFonts[1], opened.FieldFont);
    v.TitleFont = font(m_titleFont, m_shownFonts[2], opened.TitleFont);
    v.ColumnSize = m_columnSize->currentData().toInt();
    v.FieldSize = m_fieldSize->currentData().toInt();
    v.TitleSize = m_titleSize->currentData().toInt();
    m_ok->setEnabled(m_settings.OkEnabled());
}

void ReportFontWin::step(bool up)
{
    if (!m_settings.StepSpacing(up))
        Globals::CurrentPrompter().Beep();
    m_leading->setText(QString::number(m_settings.Current.Spacing));
    m_ok->setEnabled(m_settings.OkEnabled());
}

std::optional<ReportFontAnswer> ReportFontWin::Init(ReportWinController& window, QWidget* parent)
{
    return Trail("ReportFontWin.Init", [&]() -> std::optional<ReportFontAnswer> {
        if (!window.Report()) {
            Globals::CurrentPrompter().Beep();
            return std::nullopt;
        }
        ReportFontWin dialog(window, parent);
        dialog.exec();
        return dialog.Result();
    });
}

void ReportFontWin::Install()
{
    ReportLayoutEditor::InstallFontDialog(&ReportFontWin::Init);
}
