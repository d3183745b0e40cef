// A project report of many entries rendered to PDF, side by side with a
// bare QPdfWriter drawing the same cell texts at the same places with
// QTextLayout. The ratio of the two is the renderer's cost.
#include "BenchApplication.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/output/PDFReportPrinter.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <benchmark/benchmark.h>

namespace {

struct Layout {
    int left;
    int width;
    int align;
};
const Layout kColumns[] = {{40, 70, 0}, {115, 150, 0}, {270, 60, 2}, {335, 70, 2}, {410, 120, 0}};

QString cell(int row, int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("2024-%1-%2").arg(1 + row % 12, 2, 10, QLatin1Char('0')).arg(1 + row % 28, 2, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("Timekeeper %1").arg(row % 17);
    case 2:
        return QStringLiteral("%1.25").arg(row % 9);
    case 3:
        return QStringLiteral("%1.00").arg(100 + row % 900);
    default:
        return QStringLiteral("Review %1").arg(row);
    }
}

ReportPrintModel makeModel(int rows)
{
    ReportPrintModel model;
    model.headerHeight = 90;
    model.bodyTop = 100;
    model.footerHeight = 60;
    model.footerTop = 782;
    PrintGrid grid;
    for (const Layout& l : kColumns) {
        PrintColumn c;
        c.left = l.left;
        c.width = l.width;
        c.align = l.align;
        c.style.font = ReportFonts::Font(QStringLiteral("DejaVu Sans"), 10, false);
        for (int r = 0; r < rows; ++r)
            c.cells << cell(r, int(&l - kColumns));
        grid.columns << c;
    }
    model.grids << grid;
    return model;
}

void BM_ReportRender(benchmark::State& state)
{
    BenchSupport::EnsureApplication();
    const int rows = int(state.range(0));
    ReportControl report(1);
    report.FontSize = 10;
    report.ColumnTextLeading = 12;
    report.FirstGroupOffset = 10;
    const ReportPrintModel model = makeModel(rows);
    QTemporaryDir folder;
    int pages = 0;
    for (auto _ : state) {
        PDFReportPrinter printer(report, model);
        const QString file = printer.PrintDoc(folder.path());
        pages = printer.PagesDrawn();
        QFile::remove(file);
    }
    state.counters["pages"] = pages;
    state.SetComplexityN(rows);
}

void BM_BareQPdfWriter(benchmark::State& state)
{
    BenchSupport::EnsureApplication();
    const int rows = int(state.range(0));
    const QFont font = ReportFonts::Font(QStringLiteral("DejaVu Sans"), 10, false);
    const QPageLayout page = PDFReportPrinter::PageLayout(QString());
    const int bottom = int(page.fullRectPoints().height()) - 60;
    int pages = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(72);
        writer.setPageLayout(page);
        QPainter painter(&writer);
        pages = 1;
        int y = 110;
        // The renderer's row step: the print line (1.2 one-line heights)
        // plus the row gap of a 12-point leading under 10-point text.
        const int step = int(int(QFontMetricsF(font, &writer).ascent() + QFontMetricsF(font, &writer).descent()) * 1.2) + 2;
        for (int r = 0; r < rows; ++r) {
            if (y + step > bottom) {
                writer.newPage();
                ++pages;
                y = 110;
            }
            for (int c = 0; c < 5; ++c) {
                QTextLayout layout(cell(r, c), font, &writer);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setLineWidth(kColumns[c].width - 4);
                layout.endLayout();
                const double x = kColumns[c].align == 2 ? kColumns[c].left + kColumns[c].width - line.naturalTextWidth() - 4
                                                        : kColumns[c].left + 3;
                line.draw(&painter, QPointF(x, y));
            }
            y += step;
        }
        painter.end();
        benchmark::DoNotOptimize(out.data().size());
    }
    state.counters["pages"] = pages;
    state.SetComplexityN(rows);
}

} // namespace

BENCHMARK(BM_ReportRender)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity()->UseRealTime();
BENCHMARK(BM_BareQPdfWriter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity()->UseRealTime();
