// A project report of many entries rendered to PDF, side by side with a
// bare QPdfWriter drawing the same cell texts at the same places with
// QTextLayout. BM_ReportRender against BM_BareQPdfWriter is the renderer's
// cost alone, from a laid-out page; BM_ProjectReportToPDF against
// BM_BareProjectReportToPDF is the whole road of a project report of every
// entry (gathered from the data file, laid out, rendered to a PDF file)
// against the same rows read through the engine with one reused statement
// and drawn straight to a PDF file: in the report's columns, cut to them as
// the report cuts its cells, on pages of as many rows as the report's.
// The whole road runs on two shapes of file: every entry in one project,
// and a firm's 1,000 projects (200 clients, 20 timekeepers, about 1,000
// entries a project at 1,000,000) reported on all at once.
// BM_ProjectReportToPDFSigned is the whole road with an author and a
// background PDF under every page, which the bare side would not add. Each
// gives its time and run_peak_MB, how far one run raised the resident size;
// the whole road also the rise by the end of each stage (gathered_MB,
// laid_out_MB) and the heap the gathered report holds once made (held_MB:
// blocks in use, not pages the heap kept).
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "ProjectReportData.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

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
    report.Page.FontSize = 10;
    report.Page.ColumnTextLeading = 12;
    report.Page.FirstGroupOffset = 10;
    const ReportPrintModel model = makeModel(rows);
    BenchSupport::RunFolder folder;
    int pages = 0;
    QString file;
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(
        state, memory, [&] { QFile::remove(file); },
        [&] {
            PDFReportPrinter printer(report, model);
            file = printer.PrintDoc(folder.path());
            pages = printer.PagesDrawn();
        });
    QFile::remove(file);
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
    BenchSupport::RunFolder folder;
    const QString path = folder.filePath(QStringLiteral("bare.pdf"));
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, [&] { QFile::remove(path); }, [&] {
        QPdfWriter writer(path);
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
    });
    state.counters["pages"] = pages;
    state.SetComplexityN(rows);
}

// --- The whole road, from the data file ------------------------------------

using ProjectReportData::DataFile;
using ProjectReportData::dataFile;
using ProjectReportData::newProjectReport;
using ProjectReportData::RoadPage;
using ProjectReportData::roadPage;
using ProjectReportData::Shape;

// What the heap's blocks in use hold, small and large.
double liveHeapMB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double riseMB(long startKB) { return static_cast<double>(BenchSupport::StatusKB("VmHWM") - startKB) / 1024.0; }

// A letterhead of one page: a line of text and a rule, as vectors.
QString letterhead(const BenchSupport::RunFolder& folder)
{
    const QString path = folder.filePath(QStringLiteral("letterhead.pdf"));
    if (QFileInfo::exists(path))
        return path;
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(PDFReportPrinter::PageLayout(Prefs::StringPrefs(Prefs::kPageSetup)));
    QPainter painter(&writer);
    painter.setFont(ReportFonts::Font(QStringLiteral("DejaVu Sans"), 9, false));
    painter.drawText(QPointF(400, 770), QStringLiteral("Lee & Partners LLP \u2022 12 Court Street"));
    painter.drawLine(QPointF(36, 760), QPointF(576, 760));
    return path;
}

void projectReportToPDF(benchmark::State& state, bool signedWithBackground)
{
    const int entries = int(state.range(0));
    const Shape shape = ProjectReportData::shapeOf(state);
    DataFile& file = dataFile(entries, shape);
    ReportPresenter::Install(nullptr);
    const QString background = signedWithBackground ? letterhead(file.folder) : QString();
    Prefs::StringPrefs(Prefs::kReportPDFAuthor) = signedWithBackground ? QStringLiteral("Pat Lee") : QString();
    int pages = 0;
    QString pdf;
    double gathered = 0;
    double laidOut = 0;
    double held = 0;
    qint64 bytes = 0;
    BenchSupport::RunMemory memory;
    const auto run = [&] {
        const long startKB = BenchSupport::StatusKB("VmRSS");
        const double startHeap = liveHeapMB();
        const auto report = newProjectReport(shape);
        report->MakeReport(false, true);
        gathered = std::max(gathered, riseMB(startKB));
        held = std::max(held, liveHeapMB() - startHeap);
        ReportPage page;
        ReportPageBuild build(page, report->ReportID);
        const QRectF full = PDFReportPrinter::PageLayout(report->Page.PageSetupString).fullRectPoints();
        build.Specs = {int(full.width()), int(full.height())};
        build.Build(report->ShownGroups());
        laidOut = std::max(laidOut, riseMB(startKB));
        PDFReportPrinter printer(*report, build.PrintModel());
        if (!background.isEmpty())
            printer.SetBackground(background, false);
        pdf = printer.PrintDoc(file.folder.path());
        pages = printer.PagesDrawn();
        bytes = QFileInfo(pdf).size();
        modReport::RemoveReportDictEntry(report->ReportID);
    };
    // What a process sets up once for its first report (fonts, the PDF
    // writer's tables) is set up before the first measured run, as it is
    // for the bare side, which runs after it.
    static bool warmedUp = false;
    if (!std::exchange(warmedUp, true)) {
        run();
        QFile::remove(pdf);
        gathered = laidOut = held = 0;
    }
    BenchSupport::MeasuredRuns(state, memory, [&] { QFile::remove(pdf); }, run);
    QFile::remove(pdf);
    if (pdf.isEmpty() || pages < 1)
        state.SkipWithError("The report made no PDF.");
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["gathered_MB"] = gathered;
    state.counters["laid_out_MB"] = laidOut;
    state.counters["held_MB"] = held;
    Prefs::StringPrefs(Prefs::kReportPDFAuthor).clear();
}

void BM_ProjectReportToPDF(benchmark::State& state)
{
    projectReportToPDF(state, false);
}

void BM_ProjectReportToPDFSigned(benchmark::State& state)
{
    projectReportToPDF(state, true);
}

void BM_BareProjectReportToPDF(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const Shape shape = ProjectReportData::shapeOf(state);
    DataFile& file = dataFile(entries, shape);
    ReportPresenter::Install(nullptr);
    const QPageLayout page = PDFReportPrinter::PageLayout(Prefs::StringPrefs(Prefs::kPageSetup));
    const QString path = file.folder.filePath(QStringLiteral("bare.pdf"));
    const bool cents = Prefs::BoolPrefs(Prefs::kShowCents);
    RoadPage road;
    {
        QPdfWriter probe(file.folder.filePath(QStringLiteral("probe.pdf")));
        probe.setResolution(72);
        road = roadPage(probe, shape);
    }
    if (road.columns.size() != 7) {
        state.SkipWithError("The report's page has not the seven columns of the bare side.");
        return;
    }
    const BenchSupport::BareConnection connection;
    sqlite3_stmt* statement = ProjectReportData::bareRowsStatement(connection.get(), shape);
    int pages = 0;
    int rows = 0;
    qint64 bytes = 0;
    BenchSupport::RunMemory memory;
    BenchSupport::MeasuredRuns(state, memory, [&] { QFile::remove(path); }, [&] {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageLayout(page);
        QPainter painter(&writer);
        const ProjectReportData::BareDrawn drawn =
            ProjectReportData::drawBareRows(painter, writer, road, statement, cents, [&] { return writer.newPage(); });
        pages = drawn.pages;
        rows = drawn.rows;
        // The totals under the last row.
        QString total;
        ProjectReportData::appendAmount(total, static_cast<double>(drawn.totalCents) / 100, cents);
        painter.setFont(road.font);
        painter.drawText(QPointF(road.columns[6].left, drawn.y + road.lineHeight), total);
        ProjectReportData::appendAmount(total, drawn.hours, true);
        painter.drawText(QPointF(road.columns[3].left, drawn.y + road.lineHeight), total);
        painter.end();
        bytes = QFileInfo(path).size();
    });
    sqlite3_finalize(statement);
    QFile::remove(path);
    if (rows != entries)
        state.SkipWithError("The bare side missed rows.");
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

// The whole road on each shape, size by size: every entry in one project,
// then a firm's file of 1,000 projects reported on all at once. 1,000,000
// entries take a run of minutes each.
#define QM_WHOLE_ROAD(shape)                                                                                          \
    BENCHMARK(BM_ProjectReportToPDF)->Args({10000, shape})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareProjectReportToPDF)->Args({10000, shape})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_ProjectReportToPDFSigned)->Args({10000, shape})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_ProjectReportToPDF)->Args({100000, shape})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareProjectReportToPDF)->Args({100000, shape})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_ProjectReportToPDFSigned)->Args({100000, shape})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_ProjectReportToPDF)->Args({1000000, shape})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_BareProjectReportToPDF)->Args({1000000, shape})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once); \
    BENCHMARK(BM_ProjectReportToPDFSigned)->Args({1000000, shape})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(BenchSupport::Once)
QM_WHOLE_ROAD(0);
QM_WHOLE_ROAD(1);

BENCHMARK(BM_ReportRender)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity()->UseRealTime()->Apply(BenchSupport::Once);
BENCHMARK(BM_BareQPdfWriter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity()->UseRealTime()->Apply(BenchSupport::Once);
