#include "preferences/ReportLayoutPage.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "preferences/PrefsPageRules.h"
#include "preferences/ReportLayoutSamples.h"
#include "reports/window/GridCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A label and its field as the report window draws them, with or without
// the mover lines along their edges.
class ReportLayoutPageMoverSample : public QWidget {
public:
    explicit ReportLayoutPageMoverSample(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MoverLineCanvas"));
        setFixedSize(150, 82);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        TrailHandler("PrefsWin.MoverLineCanvas.Paint", [&] {
            QPainter painter(this);
            const QString label = QStringLiteral("Label: ");
            const QString field = QStringLiteral("Field data");
            const QFont plain = font();
            QFont bold = plain;
            bold.setBold(true);
            const QFontMetrics plainMetrics(plain);
            const int h = plainMetrics.boundingRect(QRect(0, 0, width(), 1000), Qt::TextWordWrap, label).height();
            const int c = plainMetrics.horizontalAdvance(field);
            const int d = QFontMetrics(bold).horizontalAdvance(label);
            const ReportLayoutSamples::MoverSample sample = ReportLayoutSamples::Layout(
                size(), h, d, c, Prefs::BoolPrefs(Prefs::kOmitMoverLines));
            painter.fillRect(sample.labelBox, QColor(170, 170, 170));
            painter.fillRect(sample.fieldBox, QColor(170, 170, 170));
            painter.setPen(Qt::black);
            // The baseline stands at the boxes' foot, the descent below it.
            const int descent = plainMetrics.descent();
            painter.setFont(bold);
            painter.drawText(sample.labelAt - QPoint(0, descent), label);
            painter.setFont(plain);
            painter.drawText(sample.fieldAt - QPoint(0, descent), field);
            painter.setPen(QColor(224, 45, 255));
            painter.drawLines(sample.lines);
        });
    }
};

} // namespace

ReportLayoutPage::ReportLayoutPage(QWidget* parent)
    : PrefsPage(11, parent),
      m_gridSize(new QComboBox(this)),
      m_grid(new GridCanvas(this)),
      m_omitMovers(new QCheckBox(QStringLiteral("Omit \"Mover\" lines"), this)),
      m_movers(new ReportLayoutPageMoverSample(this)),
      m_spacing(new QLineEdit(this)),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)),
      m_omitColons(new QCheckBox(QStringLiteral("Omit \":\" in labels"), this))
{
    m_gridSize->setObjectName(QStringLiteral("GridSizePop"));
    for (const int size : ReportLayoutSamples::GridSizes())
        m_gridSize->addItem(QString::number(size), size);
    m_grid->setObjectName(QStringLiteral("GridSizeDisplay"));
    m_grid->setFixedSize(GridCanvas::kSampleSize, GridCanvas::kSampleSize);
    m_spacing->setObjectName(QStringLiteral("nef3"));
    m_spacing->setFixedWidth(32);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(13, 11);
    }

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Set report window grid size"), this));
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid);
    auto* sizeColumn = new QVBoxLayout;
    sizeColumn->addStretch(1);
    sizeColumn->addWidget(m_gridSize);
    sizeColumn->addWidget(new QLabel(QStringLiteral("Pixels"), this));
    sizeColumn->addStretch(1);
    gridRow->addLayout(sizeColumn);
    gridRow->addStretch(1);
    column->addLayout(gridRow);
    column->addSpacing(20);
    column->addWidget(m_omitMovers);
    column->addWidget(m_movers);
    column->addStretch(1);
    auto* spacingRow = new QHBoxLayout;
    spacingRow->addWidget(new QLabel(QStringLiteral("Report label spacing:"), this));
    spacingRow->addWidget(m_spacing);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(1);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    spacingRow->addLayout(arrows);
    spacingRow->addWidget(new QLabel(QStringLiteral("spaces"), this));
    spacingRow->addStretch(1);
    column->addLayout(spacingRow);
    column->addWidget(m_omitColons);

    connect(m_gridSize, &QComboBox::activated, this, [](int row) {
        TrailHandler("PrefsWin.GridSizePop.Change",
                     [&] { Prefs::Store(Prefs::kLayoutGridSize, ReportLayoutSamples::GridSizes().value(row)); });
    });
    connect(m_grid, &GridCanvas::Paint, this, [this](QPainter& painter) {
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, m_grid->width() - 1, m_grid->height() - 1);
    });
    PrefBinding::Check(m_omitMovers, Prefs::kOmitMoverLines);
    PrefsControlTables::BindNumber(m_spacing, kSpacingMember);
    PrefsControlTables::BindCheck(m_omitColons, kOmitColonsMember);
    connect(m_up, &QToolButton::clicked, this,
            [this] { TrailHandler("PrefsWin.ReportLabelSpaceArrows.Up", [&] { stepSpacing(true); }); });
    connect(m_down, &QToolButton::clicked, this,
            [this] { TrailHandler("PrefsWin.ReportLabelSpaceArrows.Down", [&] { stepSpacing(false); }); });
    // Both samples follow their settings, whoever stores them.
    PrefBinding::Follow(m_gridSize, {PrefBinding::Of(Prefs::kLayoutGridSize)}, [this] { showGridSize(); });
    PrefBinding::Follow(m_movers, {PrefBinding::Of(Prefs::kOmitMoverLines)}, [this] { m_movers->update(); });
}

void ReportLayoutPage::showGridSize()
{
    // A size the editor cannot use is shown as the size it uses instead,
    // and stays stored as it is until the user picks one.
    const int row = ReportLayoutSamples::GridSizeRow(Prefs::BytePrefs(Prefs::kLayoutGridSize));
    const QSignalBlocker quiet(m_gridSize);
    m_gridSize->setCurrentIndex(row);
    m_grid->DrawGrid(ReportLayoutSamples::GridSizes().value(row));
}

void ReportLayoutPage::stepSpacing(bool up)
{
    // The arrows step what the field holds, typed or stored; a text that
    // is no number counts as 0.
    int held = 0;
    if (!PrefBinding::ParseWhole(m_spacing->text(), held))
        held = 0;
    const std::optional<PrefsControlTables::NumberMember> range = PrefsControlTables::NumberPref(kSpacingMember);
    const std::optional<int> stepped =
        range ? PrefsPageRules::Stepped(held, up ? 1 : -1, static_cast<int>(range->minimum),
                                        static_cast<int>(range->maximum))
              : std::nullopt;
    if (!stepped) {
        Globals::CurrentPrompter().Beep();
        return;
    }
    const int spacing = *stepped;
    Prefs::Store(Prefs::kLabelMarginSpaces, spacing);
    // A stored value equal to the old one announces nothing: the field
    // shows it anyway.
    m_spacing->setText(QString::number(spacing));
    m_spacing->setModified(false);
}
