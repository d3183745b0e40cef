#include "analysis/ChartWin.h"

#include "analysis/AnalysisDetailsWin.h"
#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "ui/AppMenuBar.h"
#include "ui/PrintDialogs.h"
#include "ui/cColorList.h"
#include "ui/WindowPlacement.h"
#include "ui/HelpLink.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedBarSeries>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <limits>

namespace {

constexpr int kChartMinWidth = 500;
constexpr int kChartMinHeight = 300;
// Chart types as stored and as the radio buttons' indices.
constexpr int kPieChart = 0;
constexpr int kBarChart = 1;
// About the width the value axis and the chart's margins take beside a bar
// chart's bars.
constexpr int kBarAxisWidth = 70;
// About the height the margins and the note take over and under the plot,
// and the least height of one step of the value scale that keeps its
// labels whole.
constexpr int kBarChartFrame = 30;
constexpr int kBarGridSpacing = 28;
// The legend's share of the window's or the page's width at most, and its
// least width on the screen.
constexpr double kLegendShare = 0.4;
constexpr int kLegendMinWidth = 140;
// The printed legend's text size, and the room around its colour squares.
constexpr double kPrintedLegendSize = 10;
constexpr int kLegendGap = 6;

QPointer<ChartWin> g_shared;

const QColor& chartBackground()
{
    static const QColor colour(220, 225, 230);
    return colour;
}

// A category axis needs distinct texts, while two projects may share a
// name: a repeat gets invisible marks that make it distinct.
QStringList distinctNames(const QList<ChartPart>& parts)
{
    QStringList names;
    for (const ChartPart& part : parts) {
        QString name = part.name;
        while (names.contains(name))
            name += QChar(0x200B);
        names << name;
    }
    return names;
}

// How the texts of a row of bars stand: across, or upright (a quarter turn,
// reading upwards) where one is wider than its bar's room, in the largest
// size from 9 down to the smallest that fits. Only what does not fit even
// upright in the smallest size is shortened.
struct BarTexts {
    QFont font;
    bool upright = false;
    // The height the texts take under or over the bars.
    int height = 0;
};

BarTexts fitBarTexts(const QStringList& texts, double room, int most, int smallest)
{
    BarTexts fitted;
    const auto widestAt = [&texts](const QFont& font) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        return widest;
    };
    for (int size = 9; size >= smallest; --size) {
        fitted.font.setPointSize(size);
        if (widestAt(fitted.font) <= room) {
            fitted.height = QFontMetrics(fitted.font).height();
            return fitted;
        }
    }
    fitted.upright = true;
    for (int size = 9; size >= smallest; --size) {
        fitted.font.setPointSize(size);
        fitted.height = widestAt(fitted.font);
        if (fitted.height <= most)
            return fitted;
    }
    fitted.height = most;
    return fitted;
}

// Puts a text item whose top centre, or for an upright one whose right
// end, goes at the point; an upright text then runs down from it.
void standText(QGraphicsSimpleTextItem* item, const BarTexts& texts, const QPointF& at)
{
    item->setFont(texts.font);
    const QRectF box = item->boundingRect();
    if (texts.upright) {
        item->setRotation(-90);
        item->setPos(at.x() - box.height() / 2, at.y() + box.width());
    } else {
        item->setRotation(0);
        item->setPos(at.x() - box.width() / 2, at.y());
    }
}

QChart* newChart()
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(chartBackground());
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(5, 5, 5, 5));
    return chart;
}

} // namespace

ChartWin::ChartWin(QWidget* parent)
    : WinCheckWin(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    WindowPlacement::KeepWithSize(*this, Prefs::kChartWinLeft, Prefs::kChartWinTop, Prefs::kChartWinWidth,
                                  Prefs::kChartWinHeight, QSize(kChartMinWidth, kChartMinHeight));
    setWindowTitle(QStringLiteral("Analysis"));
    HelpLink::SetWindowTopic(this, QStringLiteral("How to create an Analysis Chart"));
    setMinimumSize(kChartMinWidth, kChartMinHeight);
    resize(kChartMinWidth, kChartMinHeight);
    setSizeGripEnabled(true);
    m_palette = ChartColors::Load();

    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(200, 120);
    m_details = new QPushButton(QStringLiteral("Details"), this);
    m_details->setAutoDefault(false);
    m_details->setMinimumWidth(80);
    m_print = new QPushButton(QStringLiteral("Print..."), this);
    m_print->setAutoDefault(false);
    m_print->setMinimumWidth(80);
    m_overload = new QLabel(QStringLiteral("Only the first 16 values are shown"), this);
    QFont bold = m_overload->font();
    bold.setBold(true);
    m_overload->setFont(bold);
    m_overload->hide();
    m_legendModel = new QStandardItemModel(this);
    m_legend = new QListView(this);
    m_legend->setModel(m_legendModel);
    m_legend->setWordWrap(true);
    m_legend->setTextElideMode(Qt::ElideNone);
    m_legend->setResizeMode(QListView::Adjust);
    m_legend->setUniformItemSizes(false);
    m_legend->setSelectionMode(QAbstractItemView::NoSelection);
    m_legend->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_legend->setFocusPolicy(Qt::NoFocus);
    m_legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legend->setMinimumWidth(kLegendMinWidth);
    m_legend->hide();
    m_typeGroup = new QButtonGroup(this);
    m_types[kPieChart] = new QRadioButton(QStringLiteral("Pie Chart"), this);
    m_types[kBarChart] = new QRadioButton(QStringLiteral("Bar Chart"), this);
    for (int i : {kPieChart, kBarChart})
        m_typeGroup->addButton(m_types[static_cast<std::size_t>(i)], i);
    m_types[kBarChart]->setChecked(true);

    connect(m_typeGroup, &QButtonGroup::idClicked, this,
            [this](int id) { TrailHandler("ChartWin.ChartTypeRB().Action", [&] { ChartTypeRB_Action(id); }); });
    connect(m_details, &QPushButton::clicked, this,
            [this] { TrailHandler("ChartWin.DetailsBtn.Action", [&] { DetailsBtn_Action(); }); });
    connect(m_print, &QPushButton::clicked, this,
            [this] { TrailHandler("ChartWin.FilePrint", [&] { _FilePrint_Action(); }); });
    // The shared menu bar has no print item; the window's own shortcut
    // stands for it.
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this,
            [this] { TrailHandler("ChartWin.FilePrint", [&] { _FilePrint_Action(); }); });

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(m_types[kPieChart]);
    bottom->addWidget(m_types[kBarChart]);
    bottom->addSpacing(12);
    bottom->addWidget(m_overload);
    bottom->addStretch(1);
    bottom->addWidget(m_print);
    bottom->addWidget(m_details);
    auto* column = new QVBoxLayout(this);
    column->setMenuBar(AppMenuBar::CreateMenuBar(this));
    column->setContentsMargins(20, 14, 20, 12);
    auto* chartRow = new QHBoxLayout;
    chartRow->setSpacing(8);
    chartRow->addWidget(m_view, 1);
    chartRow->addWidget(m_legend);
    column->addLayout(chartRow, 1);
    column->addLayout(bottom);
    setTabOrder(m_view, m_details);
    setTabOrder(m_details, m_print);
    setTabOrder(m_print, m_types[kBarChart]);
    setTabOrder(m_types[kBarChart], m_types[kPieChart]);
}

ChartWin::~ChartWin()
{
    closeInfo();
    if (g_shared == this)
        g_shared = nullptr;
}

ChartWin* ChartWin::Shared()
{
    if (!g_shared)
        g_shared = new ChartWin;
    return g_shared;
}

ChartWin* ChartWin::Current() { return g_shared; }

QRadioButton* ChartWin::ChartTypeRB(int index) const
{
    return index == kPieChart || index == kBarChart ? m_types[static_cast<std::size_t>(index)] : nullptr;
}

int ChartWin::ChartType() const { return m_types[kBarChart]->isChecked() ? kBarChart : kPieChart; }

QList<QPieSlice*> ChartWin::Slices() const { return m_slices; }

void ChartWin::init(std::shared_ptr<const AnalysisTable> table, int chartType)
{
    Trail("ChartWin.init", [&] {
        m_table = std::move(table);
        m_overload->setVisible(m_table && m_table->items.size() > AnalysisTexts::kMaxChartItems);
        m_types[static_cast<std::size_t>(chartType == kBarChart ? kBarChart : kPieChart)]->setChecked(true);
        setWindowTitle(AnalysisTexts::ChartTitle(m_table ? m_table->kind : -1));
        generateChart();
        show();
        raise();
        activateWindow();
    });
}

void ChartWin::generateChart()
{
    Trail("ChartWin.generateChart", [&] {
        if (!m_table)
            return;
        hideInfo();
        QChart* chart = ChartType() == kPieChart ? createPieChart() : createBarChart();
        QChart* old = m_view->chart();
        m_view->setChart(chart);
        // The view lets go of the chart it showed before without ending it.
        delete old;
        placeLegend();
    });
}

QChart* ChartWin::createPieChart()
{
    return Trail("ChartWin.createPieChart", [&] {
        m_plan = ChartPlan::Pie(ChartedItems(*m_table), m_palette, OtherItems(*m_table));
        QChart* chart = newChart();
        auto* series = new QPieSeries;
        // From the bottom of the circle, the right-hand side first.
        series->setPieStartAngle(180);
        series->setPieEndAngle(-180);
        series->setPieSize(0.9);
        m_slices.clear();
        if (!m_plan.empty) {
            for (qsizetype k = 0; k < m_plan.parts.size(); ++k) {
                const ChartPart& part = m_plan.parts.at(k);
                auto* slice = series->append(part.name, part.value);
                slice->setColor(part.color);
                slice->setBorderColor(chartBackground());
                slice->setLabelVisible(false);
                const int index = static_cast<int>(k);
                connect(slice, &QPieSlice::hovered, this, [this, index](bool entered) {
                    TrailHandler("ChartWin.ChartCanvas.MouseMove", [&] { SliceHovered(index, entered); });
                });
                m_slices << slice;
            }
        }
        chart->addSeries(series);
        // The names stand in the legend list beside the chart, whole.
        chart->legend()->hide();
        chart->setTitle(m_plan.note);
        return chart;
    });
}

QChart* ChartWin::createBarChart()
{
    return Trail("ChartWin.createBarChart", [&] {
        m_slices.clear();
        m_plan = ChartPlan::Bars(ChartedItems(*m_table), m_palette, m_view->height(), OtherItems(*m_table));
        const qsizetype n = m_plan.parts.size();
        // The names stand under the bars in a size and a direction that
        // keep them whole (the axis itself would cut them to "..."): the
        // chart keeps room for them below the plot, at most 45 % of
        // its height, and the value scale takes no more steps than the rest
        // can label.
        QStringList names;
        QList<double> values;
        for (const ChartPart& part : m_plan.parts) {
            names << part.name;
            values << part.value;
        }
        const double slot = n > 0 ? (m_view->width() - kBarAxisWidth) / static_cast<double>(n) : m_view->width();
        const int most = m_view->height() * 9 / 20;
        const BarTexts nameTexts = fitBarTexts(names, slot - 4, most, 7);
        const int plotHeight = m_view->height() - nameTexts.height - kBarChartFrame;
        const int wanted = std::clamp(plotHeight / kBarGridSpacing, 2, ChartPlan::GridIntervals(m_view->height()));
        const ChartPlan::Scale rounded = ChartPlan::RoundScale(values, wanted);
        m_plan.scaleTop = rounded.top;
        m_plan.intervals = rounded.intervals;
        QChart* chart = newChart();
        // One set per bar, each holding its value at its own place and 0
        // elsewhere: stacked, every bar stands alone in its own colour.
        auto* series = new QStackedBarSeries;
        series->setBarWidth(0.8);
        for (qsizetype i = 0; i < n; ++i) {
            auto* set = new QBarSet(m_plan.parts.at(i).name);
            for (qsizetype k = 0; k < n; ++k)
                *set << (k == i ? m_plan.parts.at(i).value : 0.0);
            set->setColor(m_plan.parts.at(i).color);
            set->setPen(Qt::NoPen);
            series->append(set);
        }
        chart->addSeries(series);
        auto* tags = new QBarCategoryAxis;
        tags->append(distinctNames(m_plan.parts));
        tags->setGridLineVisible(false);
        tags->setLabelsVisible(false);
        chart->setMargins(QMargins(5, 5, 5, 5 + nameTexts.height + 4));
        auto* scale = new QValueAxis;
        scale->setRange(0, m_plan.scaleTop);
        scale->setTickCount(m_plan.intervals + 1);
        scale->setLabelFormat(QStringLiteral("%.2f%%"));
        QFont scaleFont = scale->labelsFont();
        scaleFont.setPointSize(8);
        scale->setLabelsFont(scaleFont);
        chart->addAxis(tags, Qt::AlignBottom);
        chart->addAxis(scale, Qt::AlignLeft);
        series->attachAxis(tags);
        series->attachAxis(scale);
        chart->legend()->hide();
        chart->setTitle(m_plan.note);

        // Each bar carries its share: in white inside a bar tall enough
        // for the text, in black above a shorter one; narrow bars take a
        // smaller or an upright text.
        QList<QGraphicsSimpleTextItem*> labels;
        QList<QGraphicsSimpleTextItem*> tagItems;
        QStringList shares;
        for (qsizetype i = 0; i < n; ++i) {
            shares << AnalysisTexts::Share(m_plan.parts.at(i).value);
            auto* label = new QGraphicsSimpleTextItem(shares.constLast(), chart);
            label->setZValue(10);
            labels << label;
            auto* tag = new QGraphicsSimpleTextItem(chart);
            tag->setZValue(10);
            tagItems << tag;
        }
        const QList<ChartPart> parts = m_plan.parts;
        const auto place = [chart, labels, tagItems, names, shares, parts, series, nameTexts] {
            if (labels.isEmpty())
                return;
            const double barWidth = chart->mapToPosition(QPointF(0.4, 0), series).x() -
                                    chart->mapToPosition(QPointF(-0.4, 0), series).x();
            const BarTexts shareTexts = fitBarTexts(shares, barWidth, static_cast<int>(chart->plotArea().height()), 6);
            const QFontMetrics nameMetrics(nameTexts.font);
            for (qsizetype i = 0; i < labels.size(); ++i) {
                const double x = static_cast<double>(i);
                const QPointF base = chart->mapToPosition(QPointF(x, 0), series);
                const QPointF top = chart->mapToPosition(QPointF(x, parts.at(i).value), series);

                QGraphicsSimpleTextItem* label = labels.at(i);
                const bool inside = base.y() - top.y() > shareTexts.height * 1.5 + 4;
                label->setBrush(inside ? QColor(Qt::white) : QColor(Qt::black));
                const double along = shareTexts.upright ? shareTexts.height : QFontMetrics(shareTexts.font).height();
                const double y = inside ? (top.y() + base.y() - along) / 2 : top.y() - along - 1;
                standText(label, shareTexts, QPointF(base.x(), y));

                // Only a name longer than the room the chart keeps is cut.
                const int room = nameTexts.upright ? nameTexts.height : std::numeric_limits<int>::max();
                const QString& name = names.at(i);
                tagItems.at(i)->setText(nameMetrics.horizontalAdvance(name) <= room
                                            ? name
                                            : nameMetrics.elidedText(name, Qt::ElideRight, room));
                standText(tagItems.at(i), nameTexts, QPointF(base.x(), chart->plotArea().bottom() + 4));
            }
        };
        connect(chart, &QChart::plotAreaChanged, chart, place);
        place();
        return chart;
    });
}

void ChartWin::fillLegend()
{
    m_legendModel->clear();
    for (const ChartPart& part : std::as_const(m_plan.parts)) {
        auto* item = new QStandardItem(part.name);
        item->setData(part.color, Qt::DecorationRole);
        item->setToolTip(part.name);
        item->setEditable(false);
        m_legendModel->appendRow(item);
    }
}

void ChartWin::placeLegend()
{
    if (!m_view->chart())
        return;
    fillLegend();
    // The pie's names beside it, as wide as the longest one needs up to a
    // share of the window; a longer name wraps.
    const bool shown = ChartType() == kPieChart && !m_plan.empty;
    if (shown) {
        const QFontMetrics metrics(m_legend->font());
        int widest = 0;
        for (const ChartPart& part : std::as_const(m_plan.parts))
            widest = std::max(widest, metrics.horizontalAdvance(part.name));
        const int chrome = m_legend->iconSize().width() + 4 * kLegendGap + m_legend->frameWidth() * 2
                           + m_legend->verticalScrollBar()->sizeHint().width();
        const int most = std::max(kLegendMinWidth, static_cast<int>(width() * kLegendShare));
        m_legend->setFixedWidth(std::clamp(widest + chrome, kLegendMinWidth, most));
    }
    m_legend->setVisible(shown);
}

bool ChartWin::printLegend(QPrinter& printer, QPainter& painter, const QRect& area)
{
    QFont font = painter.font();
    font.setPointSizeF(kPrintedLegendSize);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int square = metrics.height() * 3 / 4;
    const int gap = metrics.height() / 3;
    const int textLeft = area.left() + gap + square + gap;
    const int textWidth = std::max(1, area.right() - textLeft - gap);
    int y = area.top() + gap;
    for (const ChartPart& part : std::as_const(m_plan.parts)) {
        const QRect bounds =
            metrics.boundingRect(QRect(textLeft, 0, textWidth, 1 << 20), Qt::TextWordWrap | Qt::AlignLeft, part.name);
        if (y + bounds.height() > area.bottom() && y > area.top() + gap) {
            if (!printer.newPage())
                return false;
            painter.fillRect(area, chartBackground());
            y = area.top() + gap;
        }
        painter.fillRect(QRect(area.left() + gap, y + (metrics.height() - square) / 2, square, square), part.color);
        painter.setPen(Qt::black);
        painter.drawText(QRect(textLeft, y, textWidth, bounds.height()), Qt::TextWordWrap | Qt::AlignLeft, part.name);
        y += bounds.height() + gap / 2;
    }
    return true;
}

QString ChartWin::SliceText(int index) const
{
    if (index < 0 || index >= m_plan.parts.size())
        return {};
    return AnalysisTexts::Share(m_plan.parts.at(index).value);
}

void ChartWin::SliceHovered(int index, bool entered)
{
    if (!entered || ChartType() != kPieChart || m_info)
        return;
    const QString text = SliceText(index);
    if (text.isEmpty())
        return;
    m_info = new infoWin(text, this);
}

void ChartWin::InfoWinClosing() { m_info = nullptr; }

void ChartWin::hideInfo()
{
    // The note spoke of the chart shown before; it goes out of sight, and
    // no other opens until its own three seconds are up.
    if (m_info)
        m_info->hide();
}

void ChartWin::closeInfo()
{
    if (m_info)
        m_info->close();
    m_info = nullptr;
}

void ChartWin::ChartTypeRB_Action(int index)
{
    Prefs::BytePrefs(Prefs::kAnalysisChartType) = index == kBarChart ? kBarChart : kPieChart;
    generateChart();
}

void ChartWin::DetailsBtn_Action()
{
    if (m_table)
        AnalysisDetailsWin::Shared()->Init(m_table);
}

QStringList ChartWin::PrintHeading() const
{
    QStringList lines{windowTitle()};
    if (m_table && m_table->from != 0 && m_table->to != 0)
        lines << QStringLiteral("%1 to %2")
                     .arg(Utilities::ShortDateText(Utilities::DateFromInteger(m_table->from)),
                          Utilities::ShortDateText(Utilities::DateFromInteger(m_table->to)));
    return lines;
}

bool ChartWin::PrintChart(QPrinter& printer)
{
    return Trail("chartingPicture.printChart", [&] {
        QPainter painter;
        if (!painter.begin(&printer)) {
            const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
            Globals::MyAlert(QStringLiteral("The chart could not be printed%1.")
                                 .arg(where.isEmpty() ? QString() : QStringLiteral(" on \u201C%1\u201D").arg(where)),
                             true);
            return false;
        }
        // The heading: what the chart shows and over which dates.
        const QRect page = painter.viewport();
        QFont heading = painter.font();
        heading.setPointSizeF(14);
        painter.setFont(heading);
        const QStringList lines = PrintHeading();
        const QFontMetrics metrics(heading, &printer);
        int y = 0;
        for (const QString& line : lines) {
            painter.drawText(QRect(0, y, page.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += metrics.height();
        }
        y += metrics.height() / 2;
        const QRect source = m_view->viewport()->rect();
        // Every part's name in a list beside the chart, as wide as the
        // longest name needs up to a share of the page.
        QFont legendFont = painter.font();
        legendFont.setPointSizeF(kPrintedLegendSize);
        const QFontMetrics legendMetrics(legendFont, &printer);
        int widest = 0;
        for (const ChartPart& part : std::as_const(m_plan.parts))
            widest = std::max(widest, legendMetrics.horizontalAdvance(part.name));
        const int legendWidth =
            m_plan.parts.isEmpty()
                ? 0
                : std::min(widest + 3 * legendMetrics.height(), static_cast<int>(page.width() * kLegendShare));
        // The chart as large as the rest of the page allows, keeping its
        // proportions.
        const int height = std::max(1, page.height() - y);
        const QSizeF size =
            QSizeF(source.size()).scaled(QSizeF(std::max(1, page.width() - legendWidth), height), Qt::KeepAspectRatio);
        const QRectF target(QPointF(0, y), size);
        m_view->render(&painter, target, source, Qt::KeepAspectRatio);
        if (legendWidth > 0) {
            const QRect legend(static_cast<int>(target.right()), y, page.width() - static_cast<int>(target.right()),
                               height);
            painter.fillRect(legend, chartBackground());
            if (!printLegend(printer, painter, legend)) {
                painter.end();
                return false;
            }
        }
        return painter.end();
    });
}

void ChartWin::_FilePrint_Action()
{
    Trail("ChartWin.FilePrint", [&] {
        if (!m_view->chart())
            return;
        QString& setup = Prefs::StringPrefs(Prefs::kPageSetup);
        if (setup.isEmpty()) {
            const QString chosen = PrintDialogs::Current().PageSetup(QString(), this);
            if (chosen.isEmpty())
                return;
            setup = chosen;
        }
        QPrinter printer(QPrinter::HighResolution);
        QPageLayout layout = printer.pageLayout();
        // A setup this program cannot read leaves the printer's default page.
        if (PageSetupText::ToLayout(setup, layout))
            printer.setPageLayout(layout);
        if (!PrintDialogs::Current().Print(printer, this))
            return;
        PrintChart(printer);
    });
}

void ChartWin::EnableMenuItems(AppMenuBar& bar)
{
    Q_UNUSED(bar);
    if (QAction* close = AppMenuBar::Item(QStringLiteral("FileClose")))
        close->setEnabled(true);
}

bool ChartWin::MenuHandler(const QString& itemName)
{
    if (itemName != QLatin1String("FileClose"))
        return false;
    TrailHandler("ChartWin.FileClose", [&] { close(); });
    return true;
}

void ChartWin::closeEvent(QCloseEvent* event)
{
    TrailHandler("ChartWin.Close", [&] {
        closeInfo();
    });
    WinCheckWin::closeEvent(event);
}

void ChartWin::resizeEvent(QResizeEvent* event)
{
    WinCheckWin::resizeEvent(event);
    TrailHandler("ChartWin.Resized", [&] {
        // The bar chart's grid follows the height; the pie's legend the shape.
        if (ChartType() == kBarChart && m_table)
            generateChart();
        else
            placeLegend();
    });
}
