#pragma once

#include "analysis/AnalysisTable.h"
#include "analysis/ChartPlan.h"
#include "ui/MenuCommandTarget.h"
#include "ui/WinCheckWin.h"
#include "ui/infoWin.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

class QButtonGroup;
class QChart;
class QChartView;
class QLabel;
class QListView;
class QPieSlice;
class QStandardItemModel;
class QPrinter;
class QPushButton;
class QRadioButton;

// The chart window: one analysis as a pie or a bar chart of at most 16
// items, drawn with Qt Charts from the chart plan. The pie shows the share
// of the slice under the pointer in a small note for three seconds; a label
// says when the analysis holds more items than are shown; Details lists the
// whole analysis; Print prints the chart scaled to the page. There is one
// chart window at a time; a new analysis replaces what it shows. Its
// colours are read from the preferences when it is made.
class ChartWin : public WinCheckWin, public MenuCommandTarget, public InfoWinCloseReceiver {
    Q_OBJECT

public:
    explicit ChartWin(QWidget* parent = nullptr);
    ~ChartWin() override;

    // The open chart window, or a new one.
    [[nodiscard]] static ChartWin* Shared();
    // The open chart window, or null.
    [[nodiscard]] static ChartWin* Current();

    // Shows the analysis as the chart type (0 pie, 1 bar; anything else a
    // pie) and brings the window to the front.
    void init(std::shared_ptr<const AnalysisTable> table, int chartType);

    [[nodiscard]] QChartView* ChartCanvas() const { return m_view; }
    [[nodiscard]] QPushButton* DetailsBtn() const { return m_details; }
    [[nodiscard]] QPushButton* PrintBtn() const { return m_print; }
    [[nodiscard]] QLabel* OverloadWarningST() const { return m_overload; }
    // The pie's legend: every part's name whole, wrapped where it is wider
    // than the list, beside its colour. Hidden for a bar chart.
    [[nodiscard]] QListView* LegendList() const { return m_legend; }
    [[nodiscard]] QRadioButton* ChartTypeRB(int index) const;
    // 0 pie, 1 bar.
    [[nodiscard]] int ChartType() const;
    [[nodiscard]] const ChartPlan& Plan() const { return m_plan; }
    [[nodiscard]] std::shared_ptr<const AnalysisTable> Table() const { return m_table; }
    // The pie's slices in plan order; empty for a bar chart.
    [[nodiscard]] QList<QPieSlice*> Slices() const;
    // The info note of the last three seconds, or null: out of sight once
    // the chart changed, and until its time is up no other opens.
    [[nodiscard]] infoWin* Info() const { return m_info; }
    // The text the info note shows for the slice at place index of the plan.
    [[nodiscard]] QString SliceText(int index) const;

    // The pointer came onto (or left) the pie slice at place index.
    void SliceHovered(int index, bool entered);
    void ChartTypeRB_Action(int index);
    void DetailsBtn_Action();
    // Prints the chart on the printer under its heading, scaled to the
    // page, with every part's name beside it in its colour (on further
    // pages where the page has no room for all); false, told to the user,
    // when the printer cannot be drawn on.
    bool PrintChart(QPrinter& printer);
    // The lines over a printed chart: its title, which names its kind, and
    // the dates it covers.
    [[nodiscard]] QStringList PrintHeading() const;
    // The page setup when none is stored, the print dialog, the printout.
    void _FilePrint_Action();

    void InfoWinClosing() override;
    void EnableMenuItems(AppMenuBar& bar) override;
    bool MenuHandler(const QString& itemName) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void generateChart();
    [[nodiscard]] QChart* createPieChart();
    [[nodiscard]] QChart* createBarChart();
    void placeLegend();
    void fillLegend();
    // Draws the names of the parts beside their colours down the area,
    // each wrapped within its width, going on at the area's top on a new
    // page when the area is full. False when a page could not be begun.
    bool printLegend(QPrinter& printer, QPainter& painter, const QRect& area);
    void hideInfo();
    void closeInfo();

    std::shared_ptr<const AnalysisTable> m_table;
    QList<QColor> m_palette;
    ChartPlan m_plan;
    QChartView* m_view = nullptr;
    QPushButton* m_details = nullptr;
    QPushButton* m_print = nullptr;
    QLabel* m_overload = nullptr;
    QListView* m_legend = nullptr;
    QStandardItemModel* m_legendModel = nullptr;
    std::array<QRadioButton*, 2> m_types{};
    QButtonGroup* m_typeGroup = nullptr;
    QList<QPieSlice*> m_slices;
    QPointer<infoWin> m_info;
};
