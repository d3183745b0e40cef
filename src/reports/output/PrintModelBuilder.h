#pragma once

#include "reports/output/ReportPrintModel.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ReportData;
class ReportGrid;
class ReportGridSet;
class ReportPage;
class TextColumn;
class TextRect;

// Takes what the renderer reads from a report page's items: one snapshot
// per rendering, so that drawing reads plain values and never the scene.
class PrintModelBuilder {
public:
    // The page's fields, labels, drawn items, header and footer lists,
    // totals, title, logo and section edges.
    PrintModelBuilder(const ReportPage& page, const QString& windowTitle);

    // Adds one grid: its columns in order, its body fields, its subtotal
    // lines and how it prints.
    void AddGrid(const ReportGrid& grid);
    // Adds a grid that goes, items and all, once it is added: the model
    // keeps what it read of its items, and nothing is found later by their
    // addresses, which the next grid's items may take.
    void AddPassingGrid(const ReportGrid& grid);

    // What the renderer reads of a page and its grids in group order (the
    // groups without a grid on the page laid out one at a time).
    [[nodiscard]] static ReportPrintModel Build(const ReportPage& page, ReportGridSet& grids,
                                                const QString& windowTitle);

    [[nodiscard]] const ReportPrintModel& Model() const { return m_model; }

    // The logo picture of a file, read once: only a regular file of bounded
    // size that reads as a picture. A null image (and *error set) otherwise.
    [[nodiscard]] static QImage LoadLogo(const QString& path, QString* error = nullptr);

private:
    // A builder of grids alone, without a page's items.
    PrintModelBuilder() = default;
    int indexOf(const TextRect* item);
    // A builder of grids alone whose texts come after base others, lowered
    // by shift: its texts, and its grids' items, renumbered and moved.
    void moveBy(int base, int shift);
    // Takes the texts and grids of a builder of grids alone after its own
    // (moved by moveBy first); grids laid out alike share their settings as
    // though this builder had added them.
    void append(PrintModelBuilder&& grids);
    // The grid's columns, as read with their rows, folded into its held
    // cells (or its group's rows, when the cells are theirs under the keys)
    // and a shape, shared with the grid before when laid out alike; a grid
    // of no columns, or of columns of unlike rows, keeps them as its own.
    void fold(PrintGrid& grid, const QList<PrintColumn>& columns, const ReportData* group, const QStringList& keys,
              bool retainers);

    ReportPrintModel m_model;
    QHash<const TextRect*, int> m_index;
    // While a passing grid is added: the items it put in the index.
    QList<const TextRect*>* m_passing = nullptr;
    std::shared_ptr<const QList<PrintColumn>> m_lastShape;
    // The columns of the grid being added, as read (AddGrid), kept from one
    // grid to the next.
    QList<PrintColumn> m_madeColumns;
    QStringList m_lastKeys;
    // The label cuts made so far, by what they keep and name, for this
    // builder and the runs it lays out side by side: the subtotal lines of
    // a report of many groups name few values between them (a firm's day
    // subtotals the same days, project after project), and each cut is
    // held once.
    struct LabelCuts;
    std::shared_ptr<LabelCuts> m_labelCuts;
    // This builder's cuts, made on first use and held by its model too.
    [[nodiscard]] const std::shared_ptr<LabelCuts>& labelCuts();
    [[nodiscard]] const PrintLabelCut* labelCut(PrintLabelCut cut);
};
