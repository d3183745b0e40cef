// Data groups laid out by the report grids on a real page, rendered to PDF
// and read back from outside.
#include "PdfCheck.h"
#include "data/CurrencyFormat.h"
#include "reports/engine/SubtotalsTestFile.h"
#include "reports/engine/modReport.h"
#include "app/App.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/engine/ReportRow.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PrintModelBuilder.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"
#include "reports/engine/ReportGrid.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

namespace {

// The grid columns of a layout: each column's field id and width.
void SetGridColumns(ReportControl& report, const std::vector<std::pair<int, int>>& columns)
{
    ReportLayout layout;
    layout.gridLeft = report.Page.LeftMargin;
    for (const auto& [id, width] : columns) {
        GridColumnSpec& column = layout.columns.emplace_back();
        column.id = id;
        column.width = width;
    }
    report.SetLayout(layout);
}

// A page of the default paper size with a 90-point header and a 60-point
// footer, labels shown, at 10 points.
void SetStandardPage(ReportPage& page, int headerHeight = 90)
{
    const QSizeF size = PDFReportPrinter::PageLayout(QString()).fullRectPoints().size();
    const int height = int(size.height());
    page.Specs = {int(size.width()), height};
    page.FontSize = 10;
    page.ShowLabels = true;
    page.header = {0, headerHeight};
    page.body = {headerHeight, height - 60 - headerHeight};
    page.footer = {height - 60, 60};
}

} // namespace

TEST(ReportRender, SummaryLayoutWithDateAndNoteShowsEveryAmountAndSubtotalLine)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::InitStringPrefs();
    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 1;
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    ReportControl report(1);
    report.Page.FontSize = 10;
    report.Page.LeftMargin = 40;
    report.Page.ShowLabels = true;
    report.isMulti = true;
    report.Summarize = true;
    report.Page.FirstGroupOffset = 10;
    report.Page.InterProjectOffset = 30;
    // The layout still lists the date and the note: the money must stay.
    SetGridColumns(report, {{7, 70}, {13, 60}, {12, 100}, {14, 150}});

    ReportPage page;
    SetStandardPage(page);

    const QStringList keys{QStringLiteral("Date"), QStringLiteral("Hours"), QStringLiteral("Net"), QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("ExportID"), QStringLiteral("ATR")};
    ReportGroups groups;
    QStringList amounts;
    QStringList netTotals;
    for (int g = 0; g < 3; ++g) {
        auto group = std::make_shared<ReportData>(&report);
        ReportRows rows;
        double sum = 0;
        for (int i = 0; i < 45; ++i) {
            const double net = 100 * g + i + 0.25;
            sum += net;
            ReportRow row(keys);
            const QStringList values{QStringLiteral("1/2/24"), QStringLiteral("1.00"), CurrencyFormat::FormatCurr(net, 1), QStringLiteral("Note"), QStringLiteral("0"),
                                     QString::number(g * 100 + i), QStringLiteral(""), QStringLiteral("0")};
            for (int k = 0; k < values.size(); ++k)
                row.SetValueAt(k, values[k]);
            rows.append(row);
            amounts << CurrencyFormat::FormatCurr(net, 1);
        }
        group->SetData(rows);
        auto totals = std::make_shared<ReportSubTotals>();
        totals->SetName(QStringLiteral("Group%1 subtotal").arg(g));
        totals->hours = 45;
        totals->Net = sum;
        netTotals << CurrencyFormat::FormatCurr(sum, 1);
        group->Subtotals(totals);
        group->isExpenseType = false;
        group->MainBodyFldStr = QStringLiteral("Project%1").arg(g);
        groups.append(group);
    }
    // Every group laid out on the page, below the reach of its editing too.
    ReportGridSet grids(page, report);
    grids.BuildDataGrids(groups, INT_MAX);
    ASSERT_EQ(grids.GetGridCount(), 3);
    // Every subtotal item the grids made must reach the page.
    QStringList lineTexts;
    for (int g = 0; g < grids.GetGridCount(); ++g)
        for (const TextRect* field : grids.GetNthGrid(g)->LineFields(ReportGrid::kPrimaryLine))
            lineTexts << field->GetText();
    ASSERT_EQ(lineTexts.count(QStringLiteral("45.00")), 3);
    for (const QString& net : netTotals)
        ASSERT_TRUE(lineTexts.contains(net)) << net.toStdString();

    QTemporaryDir out;
    PDFReportPrinter printer(report, PrintModelBuilder::Build(page, grids, QStringLiteral("Summary")));
    const QString file = printer.PrintDoc(out.path());
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file));
    EXPECT_GT(PdfCheck::Pages(file), 1);
    QMap<QString, int> shown;
    for (const PdfCheck::Word& w : PdfCheck::Words(file))
        ++shown[w.text];
    for (const QString& amount : amounts)
        EXPECT_GE(shown.value(amount.split(QLatin1Char(' ')).last()), 1) << amount.toStdString();
    const QString text = PdfCheck::Text(file);
    for (const QString& item : lineTexts)
        EXPECT_GE(shown.value(item.split(QLatin1Char(' ')).last()), lineTexts.count(item)) << item.toStdString();
    for (int g = 0; g < 3; ++g) {
        EXPECT_TRUE(text.contains(QStringLiteral("Project%1").arg(g)));
        // The label at its own size, over a second line where it is too
        // long for the room left of the amounts.
        EXPECT_GE(shown.value(QStringLiteral("Group%1").arg(g)), 1);
    }
    // The second line whole, or cut inside: its start and end.
    int seconds = 0;
    const QString second = QStringLiteral("subtotal");
    const QString sign(QChar(0x2026));
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (it.key() == second
            || (it.key().count(sign) == 1 && !it.key().startsWith(sign)
                && second.startsWith(it.key().section(sign, 0, 0)) && second.endsWith(it.key().section(sign, 1))))
            seconds += it.value();
    EXPECT_EQ(seconds, 3) << text.toStdString();
}

namespace {

// A real data file gathered by the report run, laid out and rendered.
class GatheredReportRender : public SubtotalsTestFile {
protected:
    // Money to the cent, so a total a cent off shows.
    GatheredReportRender() { Prefs::BoolPrefs(Prefs::kShowCents) = true; }

    // The model printed to a PDF file: each word read back with its page
    // and place.
    QStringList PrintedWords(const ReportControl& report, const ReportPrintModel& model)
    {
        PDFReportPrinter printer(report, model);
        const QString file = printer.PrintDoc();
        EXPECT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        QStringList out;
        for (const PdfCheck::Word& w : PdfCheck::Words(file))
            out << QStringLiteral("%1 %2 %3 %4").arg(w.page).arg(w.xMin).arg(w.yMin).arg(w.text);
        return out;
    }

    // The report's groups on show, every row of them, laid out on the
    // standard page and taken for print.
    static ReportPrintModel ProjectsModel(ReportControl& report)
    {
        ReportPage page;
        SetStandardPage(page, 80);
        page.FontSize = report.Page.FontSize;
        ReportGridSet grids(page, report);
        grids.BuildDataGrids(report.ShownGroups(), INT_MAX);
        return PrintModelBuilder::Build(page, grids, QStringLiteral("Projects"));
    }

    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST_F(GatheredReportRender, AMultiProjectReportPrintsEveryRowAndEachProjectsTotalsFromTheDataFile)
{
    // Enough rows for several pages, with markups that round per entry.
    for (int i = 0; i < 70; ++i) {
        Add({.category = i % 3 == 0 ? int(Travel) : int(Research), .type = i % 3 == 0 ? 1 : 0,
             .day = kDay + i % 20, .hours = 0.25 * (i % 7 + 1), .net = 10.25 + 3.5 * i, .markup = i % 2 ? 7.5 : 0});
        if (i % 4 == 0)
            Add({.project = Beta, .category = Research, .day = kDay + i % 9, .hours = 1.5, .net = 99.99 + i,
                 .markup = 12.5});
    }
    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    report->SetInited(true);
    report->Page.FontSize = 9;
    report->Page.LeftMargin = 20;
    report->Page.ShowLabels = true;
    report->Page.FirstGroupOffset = 10;
    report->Page.InterProjectOffset = 20;
    report->MakeReport(false, true);
    const ReportGroups groups = report->ShownGroups();
    ASSERT_EQ(groups.size(), 2);

    ReportPage page;
    SetStandardPage(page, 80);
    page.FontSize = report->Page.FontSize;
    ReportGridSet grids(page, *report);
    grids.BuildDataGrids(groups);

    PDFReportPrinter printer(*report, PrintModelBuilder::Build(page, grids, QStringLiteral("Projects")));
    const QString file = printer.PrintDoc();
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file));
    EXPECT_GT(PdfCheck::Pages(file), 1);

    QMap<QString, int> shown;
    for (const PdfCheck::Word& w : PdfCheck::Words(file))
        ++shown[w.text];
    const auto last = [](const QString& text) { return text.split(QLatin1Char(' ')).last(); };
    // Every row's net, as the data file holds it.
    QMap<QString, int> nets;
    for (const Line& l : lines)
        ++nets[last(CurrencyFormat::FormatCurr(l.net.toDouble(), 1))];
    for (auto it = nets.cbegin(); it != nets.cend(); ++it)
        EXPECT_GE(shown.value(it.key()), it.value()) << it.key().toStdString();
    // Each project's subtotal line shows the sums worked out here.
    for (int project : {Alpha, Beta}) {
        const Sums s = SumOf(Where([&](const Line& l) { return l.project == project; }));
        EXPECT_GE(shown.value(last(CurrencyFormat::FormatCurr(s.net, 1))), 1) << project;
        EXPECT_GE(shown.value(last(CurrencyFormat::FormatCurr(s.total, 1))), 1) << project;
        EXPECT_GE(shown.value(last(CurrencyFormat::FormatCurr(s.markup, 1))), 1) << project;
    }
}

TEST(ReportRender, NumbersWiderThanTheirColumnsAreDrawnWholeWithinThemAndLabelsStayOnThePage)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::InitStringPrefs();
    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 1;
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    ReportControl report(1);
    report.Page.FontSize = 10;
    report.Page.LeftMargin = 20;
    report.Page.ShowLabels = true;
    report.isMulti = true;
    report.Page.FirstGroupOffset = 10;
    // Money columns far too narrow for the amounts they hold.
    struct Column {
        int id;
        int width;
        const char* key;
    };
    const Column columns[] = {{14, 110, "Note"}, {12, 40, "Net"}, {20, 22, "Tax1"}, {42, 50, "EntryTotal"}};
    std::vector<std::pair<int, int>> widths;
    for (const Column& c : columns)
        widths.emplace_back(c.id, c.width);
    SetGridColumns(report, widths);

    ReportPage page;
    SetStandardPage(page);

    const QStringList keys{QStringLiteral("Note"), QStringLiteral("Net"), QStringLiteral("Tax1"), QStringLiteral("EntryTotal"), QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("ExportID"), QStringLiteral("ATR")};
    const QStringList cells{QStringLiteral("wide amounts"), QStringLiteral("123,456.78"), QStringLiteral("2,345.67"), QStringLiteral("9,999,999.99")};
    ReportRows rows;
    for (int i = 0; i < 3; ++i) {
        ReportRow row(keys);
        for (int k = 0; k < cells.size(); ++k)
            row.SetValueAt(k, cells[k]);
        row.SetValueAt(4, QStringLiteral("0"));
        row.SetValueAt(5, QString::number(i + 1));
        row.SetValueAt(7, QStringLiteral("0"));
        rows.append(row);
    }
    auto group = std::make_shared<ReportData>(&report);
    group->SetData(rows);
    auto totals = std::make_shared<ReportSubTotals>();
    // A name far wider than the room left of the first summed column.
    totals->SetName(QStringLiteral("Subtotal of every entry of the whole project"));
    totals->Net = 370370.34;
    totals->Tax1 = 7037.01;
    totals->Total = 29999999.97;
    group->Subtotals(totals);
    group->isExpenseType = false;
    group->MainBodyFldStr = QStringLiteral("Project");
    ReportGroups groups{group};
    ReportGridSet grids(page, report);
    grids.BuildDataGrids(groups);
    ASSERT_EQ(grids.GetGridCount(), 1);
    // Where each column lies on the page and what its subtotal shows.
    QMap<QString, QPair<int, int>> spans;
    QStringList lineTexts;
    const ReportGrid* grid = grids.GetNthGrid(0);
    for (const TextRect* field : grid->LineFields(ReportGrid::kPrimaryLine)) {
        spans.insert(field->GetText(), {field->Left(), field->Left() + field->Width()});
        lineTexts << field->GetText();
    }
    ASSERT_FALSE(lineTexts.isEmpty());

    QTemporaryDir out;
    PDFReportPrinter printer(report, PrintModelBuilder::Build(page, grids, QStringLiteral("Wide")));
    const QString file = printer.PrintDoc(out.path());
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const QList<PdfCheck::Word> words = PdfCheck::Words(file);
    QMap<QString, QList<PdfCheck::Word>> shown;
    for (const PdfCheck::Word& w : words)
        shown[w.text] << w;
    // Every cell whole, once per row, inside its own column.
    int left = report.Page.LeftMargin + columns[0].width;
    for (int k = 1; k < 4; ++k) {
        SCOPED_TRACE(columns[k].key);
        EXPECT_EQ(shown.value(cells[k]).size(), 3) << cells[k].toStdString();
        for (const PdfCheck::Word& w : shown.value(cells[k])) {
            EXPECT_GE(w.xMin, left - 0.5);
            EXPECT_LE(w.xMax, left + columns[k].width + 0.5);
        }
        left += columns[k].width;
    }
    // No word is a broken-off part of an amount.
    for (const PdfCheck::Word& w : words) {
        for (const QString& whole : cells.mid(1) + lineTexts) {
            const QString amount = whole.split(QLatin1Char(' ')).last();
            EXPECT_FALSE(w.text != amount && amount.startsWith(w.text) && w.text.size() > 1)
                << w.text.toStdString() << " of " << amount.toStdString();
        }
    }
    // Each subtotal whole within its own column: neighbours never overprint.
    int firstLeft = 1 << 20;
    double subtotalTop = 0;
    for (const QString& item : lineTexts) {
        SCOPED_TRACE(item.toStdString());
        const QString amount = item.split(QLatin1Char(' ')).last();
        ASSERT_EQ(shown.value(amount).size(), 1);
        const PdfCheck::Word w = shown.value(amount).first();
        EXPECT_GE(w.xMin, spans.value(item).first - 0.5);
        EXPECT_LE(w.xMax, spans.value(item).second + 0.5);
        firstLeft = std::min(firstLeft, spans.value(item).first);
        subtotalTop = w.yMax;
    }
    // The label starts on the page and ends before the first subtotal.
    double labelLeft = 1e9;
    double labelRight = -1;
    for (const PdfCheck::Word& w : words) {
        if (std::abs(w.yMax - subtotalTop) < 3 && !lineTexts.contains(w.text) && w.xMax <= firstLeft + 0.5) {
            labelLeft = std::min(labelLeft, w.xMin);
            labelRight = std::max(labelRight, w.xMax);
        }
    }
    // The label keeps its size: it goes on over a second line, which shows
    // where it is cut.
    const QString text = PdfCheck::Text(file, false).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Subtotal of every entry of the whole project"))
                || (text.contains(QStringLiteral("Subtotal of")) && text.contains(QChar(0x2026))))
        << text.toStdString();
    EXPECT_GE(labelLeft, 0);
    EXPECT_LE(labelRight, firstLeft + 0.5);
    for (const PdfCheck::Word& w : words)
        EXPECT_GE(w.xMin, 0) << w.text.toStdString();
}

TEST(ReportRender, EveryWordOfALineWiderThanItsTextItemIsDrawnOnThatLine)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::InitStringPrefs();
    ReportControl report(1);
    report.Page.FontSize = 10;
    report.Page.LeftMargin = 20;
    ReportPage page;
    SetStandardPage(page);
    // A header block of several lines, far narrower than its longest line,
    // as the business information stands in a default layout; plain and
    // filled.
    const QStringList lines{QStringLiteral("Lee Partners"), QStringLiteral("Report Options in Edit mode to remove"), QStringLiteral("Suite 400")};
    TextRect* plain = page.NewField(lines.join(QLatin1Char('\r')), -43, 300, 20, LayoutSection::Header, QString(), 10);
    ASSERT_NE(plain, nullptr);
    plain->SetWidth(80);
    TextRect* filled = page.NewField(QStringLiteral("Filled and framed, every word of it"), 101, 40, 20,
                                     LayoutSection::Header, QString(), 10);
    ASSERT_NE(filled, nullptr);
    filled->SetWidth(60);
    filled->Filled = true;
    filled->FillColor = Qt::yellow;

    QTemporaryDir out;
    PDFReportPrinter printer(report, PrintModelBuilder(page, QStringLiteral("Header")).Model());
    const QString file = printer.PrintDoc(out.path());
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const QList<PdfCheck::Word> words = PdfCheck::Words(file);
    // Each line whole, its words on one baseline, starting at its item.
    for (const QString& line : lines + QStringList{filled->Text}) {
        SCOPED_TRACE(line.toStdString());
        QStringList found;
        QList<double> tops;
        double left = 1e9;
        for (const QString& part : line.split(QLatin1Char(' '))) {
            for (const PdfCheck::Word& w : words) {
                if (w.text == part) {
                    found << part;
                    tops << w.yMin;
                    left = std::min(left, w.xMin);
                    break;
                }
            }
        }
        EXPECT_EQ(found.join(QLatin1Char(' ')).toStdString(), line.toStdString());
        for (double top : tops)
            EXPECT_NEAR(top, tops.first(), 0.5);
        EXPECT_NEAR(left, line == filled->Text ? 40 : 300, 0.5);
    }
}

TEST_F(GatheredReportRender, EachGroupKeepsOnlyItsOwnCellsUntilPrintedAndPrintsAsWithItsColumnsMadeBefore)
{
    for (int i = 0; i < 30; ++i) {
        Add({.category = i % 3 == 0 ? int(Travel) : int(Research), .type = i % 3 == 0 ? 1 : 0, .day = kDay + i % 20,
             .hours = 0.25 * (i % 7 + 1), .net = 10.25 + 3.5 * i});
        Add({.project = Beta, .category = Research, .day = kDay + i % 9, .hours = 1.5, .net = 99.99 + i});
    }
    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    report->SetInited(true);
    report->Page.FontSize = 9;
    report->Page.FirstGroupOffset = 10;
    report->MakeReport(false, true);
    const ReportGroups groups = report->ShownGroups();
    ASSERT_EQ(groups.size(), 2);
    ReportPage page;
    SetStandardPage(page, 80);
    page.FontSize = report->Page.FontSize;
    page.ShowLabels = false;
    ReportGridSet grids(page, *report);
    grids.BuildDataGrids(groups);
    const ReportPrintModel folded = PrintModelBuilder::Build(page, grids, QStringLiteral("Projects"));

    // The grids hold their cells and one shape of columns between them.
    ASSERT_EQ(folded.grids.size(), 2);
    for (const PrintGrid& grid : folded.grids) {
        EXPECT_TRUE(grid.columns.isEmpty());
        EXPECT_EQ(grid.shape, folded.grids.front().shape);
        ASSERT_TRUE(grid.shape);
        // Either their own texts or their group's rows, never both.
        const qsizetype cells = grid.held ? grid.held->cells.size() : 0;
        EXPECT_EQ(cells % grid.shape->size(), 0);
        EXPECT_NE(cells == 0, grid.heldRows.isEmpty());
    }
    // The same model with every grid's columns made up front and kept.
    ReportPrintModel whole = folded;
    for (PrintGrid& grid : whole.grids) {
        grid.Open();
        grid.shape.reset();
        ASSERT_FALSE(grid.columns.isEmpty());
        const qsizetype held =
            grid.heldRows.isEmpty() ? grid.held->cells.size() / grid.columns.size() : grid.heldRows.size();
        EXPECT_EQ(grid.columns.front().RowCount(), held);
    }
    const QStringList printed = PrintedWords(*report, folded);
    EXPECT_GT(printed.size(), 60 * 4);
    EXPECT_EQ(printed, PrintedWords(*report, whole));
}

TEST_F(GatheredReportRender, GroupsBelowTheEditedPageHaveNoItemsOnItAndPrintAsIfLaidOutThere)
{
    // Forty-four projects: far more groups than page 1 holds.
    QList<int> projects{Alpha, Beta};
    for (int p = 0; p < 42; ++p) {
        projects << 20 + p;
        AddProject(20 + p, acme, QString::number(3000 + p), QStringLiteral("Matter %1").arg(p));
    }
    for (int p = 0; p < projects.size(); ++p)
        for (int i = 0; i < 4; ++i)
            Add({.project = projects.at(p), .category = i % 3 == 0 ? int(Travel) : int(Research),
                 .type = i % 3 == 0 ? 1 : 0, .day = kDay + i, .hours = 0.25 * (i + p % 5 + 1),
                 .net = 10.25 + 3.5 * i + p});
    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    report->SetJobID(projects);
    report->SetInited(true);
    report->Page.FontSize = 9;
    report->Page.FirstGroupOffset = 10;
    report->Page.InterProjectOffset = 20;
    report->MakeReport(false, true);
    const ReportGroups groups = report->ShownGroups();
    ASSERT_EQ(groups.size(), projects.size());

    struct Case {
        const char* name;
        // A layout edit made on the page after the build: widths, an
        // alignment and a wrapped column, applied to the grids shown.
        bool edited;
    };
    for (const Case& c : {Case{"as built", false}, Case{"after a layout edit", true}}) {
        SCOPED_TRACE(c.name);
        ReportPage lazyPage;
        ReportPage fullPage;
        for (ReportPage* page : {&lazyPage, &fullPage}) {
            SetStandardPage(*page);
            page->FontSize = report->Page.FontSize;
        }
        const auto columnItems = [](const ReportPage& page) {
            int count = 0;
            for (QGraphicsItem* item : page.Scene().items())
                count += dynamic_cast<TextColumn*>(item) ? 1 : 0;
            return count;
        };
        ReportGridSet lazy(lazyPage, *report);
        lazy.BuildDataGrids(groups);
        ReportGridSet full(fullPage, *report);
        full.BuildDataGrids(groups, INT_MAX);

        // The page keeps the grids down to where editing can reach; the
        // groups below it have no item on the page.
        ASSERT_EQ(full.GetGridCount(), groups.size());
        ASSERT_GT(lazy.GetGridCount(), 1);
        ASSERT_LT(lazy.GetGridCount(), groups.size() / 2);
        // Where a grid stands once the rows above it are drawn: a column's
        // rows take their height when it is first drawn.
        const auto drawnTop = [](ReportGridSet& set, int n) {
            int top = set.GetNthGrid(n)->Top();
            for (int k = 0; k < n; ++k)
                top += set.GetNthGrid(k)->UnmeasuredRowsHeight();
            return top;
        };
        const int reach = lazyPage.footer.Bottom() + lazyPage.header.Height;
        EXPECT_LT(drawnTop(lazy, lazy.GetGridCount() - 1), reach);
        EXPECT_GE(drawnTop(full, lazy.GetGridCount()), reach);
        const int columnsPerGrid = int(full.GetNthGrid(0)->Columns().size());
        ASSERT_GT(columnsPerGrid, 0);
        EXPECT_EQ(columnItems(lazyPage), lazy.GetGridCount() * columnsPerGrid);
        EXPECT_EQ(columnItems(fullPage), full.GetGridCount() * columnsPerGrid);

        const ReportLayout kept = report->Layout();
        if (c.edited) {
            QList<GridColumnSpec>& specs = report->Layout().columns;
            specs[0].width = 70;
            specs[1].width = 40;
            specs[1].wrap = 1;
            specs[2].align = 2;
            for (ReportGridSet* set : {&lazy, &full}) {
                for (int n = 0; n < set->GetGridCount(); ++n)
                    set->ApplyGridSpecs(*set->GetNthGrid(n));
                set->ReflowGrids();
            }
        }
        const int itemsBefore = int(lazyPage.Scene().items().size());
        const ReportPrintModel lazyModel = PrintModelBuilder::Build(lazyPage, lazy, QStringLiteral("Projects"));
        const ReportPrintModel fullModel = PrintModelBuilder::Build(fullPage, full, QStringLiteral("Projects"));
        // Laid out for printing and gone again.
        EXPECT_EQ(int(lazyPage.Scene().items().size()), itemsBefore);
        ASSERT_EQ(lazyModel.grids.size(), groups.size());
        ASSERT_EQ(fullModel.grids.size(), groups.size());
        report->SetLayout(kept);

        const QStringList printed = PrintedWords(*report, lazyModel);
        EXPECT_GT(printed.size(), int(groups.size()) * 4 * 4);
        // The last group prints, body fields and all.
        bool lastNamed = false;
        for (qsizetype i = 1; i < printed.size(); ++i)
            lastNamed = lastNamed || (printed.at(i - 1).endsWith(QStringLiteral(" Acme:Matter"))
                                      && printed.at(i).endsWith(QStringLiteral(" 41")));
        EXPECT_TRUE(lastNamed);
        EXPECT_EQ(printed, PrintedWords(*report, fullModel));
    }
}

// A grid that keeps its cells as texts, or as its group's rows, gives each
// cell its kept end back when its columns are made.
TEST(ReportRender, AHeldCellKeepsItsKeptEndInEitherFormTheGridHoldsIt)
{
    const QString twin = QStringLiteral("Kowalski Partner (KOW3):Beratung");
    const QString kept = QStringLiteral(" (KOW3):Beratung");
    const auto shape = std::make_shared<const QList<PrintColumn>>(QList<PrintColumn>(2));
    PrintGrid texts;
    texts.shape = shape;
    texts.held = std::make_shared<const PrintGrid::HeldCells>(PrintGrid::HeldCells{
        .cells = {twin, QStringLiteral("1.00"), QStringLiteral("Baker:Audit"), QStringLiteral("2.00")},
        .italics = {false, false, false, false},
        .keptEnds = {kept, QString(), QString(), QString()}});

    const QStringList keys{QStringLiteral("Category"), QStringLiteral("Hours")};
    ReportRow first(keys + QStringList{ReportData::KeptEndKey(QStringLiteral("Category"))});
    first.Set(QStringLiteral("Category"), twin);
    first.Set(QStringLiteral("Hours"), QStringLiteral("1.00"));
    first.Set(ReportData::KeptEndKey(QStringLiteral("Category")), kept);
    ReportRow second(keys);
    second.Set(QStringLiteral("Category"), QStringLiteral("Baker:Audit"));
    second.Set(QStringLiteral("Hours"), QStringLiteral("2.00"));
    PrintGrid rows;
    rows.shape = shape;
    rows.heldRows = {first, second};
    rows.heldKeys = keys;

    for (PrintGrid* grid : {&texts, &rows}) {
        SCOPED_TRACE(grid == &texts ? "texts" : "rows");
        grid->Open();
        ASSERT_EQ(grid->columns.size(), 2);
        EXPECT_EQ(grid->columns.at(0).Cell(1), twin);
        EXPECT_EQ(grid->columns.at(0).KeptEnd(1), kept);
        EXPECT_EQ(grid->columns.at(0).KeptEnd(2), QString());
        EXPECT_EQ(grid->columns.at(1).KeptEnd(1), QString());
        EXPECT_EQ(grid->columns.at(0).KeptEnd(3), QString());
    }
}

// Grids opened blank take the columns Open makes with no column's texts:
// grids of one shape and as many held rows share one set of them, in
// either form a grid holds its cells, and a grid of another shape or row
// count gets its own.
TEST(ReportRender, GridsOpenedBlankHoldTheColumnsOpenMakesBlank)
{
    QList<PrintColumn> columns(3);
    columns[0].left = 10;
    columns[1].wrap = true;
    columns[1].keptEnds = {QStringLiteral(" (KOW3)")};
    columns[2].align = 2;
    columns[2].style.font = ReportFonts::Font(QStringLiteral("DejaVu Sans"), 9, true);
    const auto shape = std::make_shared<const QList<PrintColumn>>(columns);
    const auto alike = std::make_shared<const QList<PrintColumn>>(columns);
    const auto held = [&](const std::shared_ptr<const QList<PrintColumn>>& of, int rows, bool asRows) {
        PrintGrid grid;
        grid.shape = of;
        const QStringList keys{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        auto texts = std::make_shared<PrintGrid::HeldCells>();
        for (int r = 0; r < rows; ++r) {
            if (asRows) {
                ReportRow row(keys);
                for (const QString& key : keys)
                    row.Set(key, key + QString::number(r));
                grid.heldRows.append(row);
            } else {
                for (const QString& key : keys)
                    texts->cells << key + QString::number(r);
                texts->italics << true << false << true;
            }
        }
        if (asRows)
            grid.heldKeys = keys;
        else
            grid.held = std::move(texts);
        return grid;
    };
    struct Case {
        std::shared_ptr<const QList<PrintColumn>> shape;
        int rows;
        bool asRows;
        // The case (index) whose columns these share, -1 for none.
        int shares;
    };
    const Case cases[] = {
        {shape, 1, false, -1}, {shape, 2, false, -1}, {shape, 1, true, 0}, {shape, 2, false, 1},
        {alike, 1, false, -1}, {shape, 0, false, -1}, {shape, 1, false, 0}, {alike, 1, true, 4},
    };
    PrintGrid::BlankOpened kept;
    QList<PrintGrid> opened;
    for (const Case& c : cases) {
        const qsizetype at = opened.size();
        SCOPED_TRACE(at);
        PrintGrid grid = held(c.shape, c.rows, c.asRows);
        PrintGrid expected = held(c.shape, c.rows, c.asRows);
        grid.OpenBlank(kept);
        expected.Open([](const PrintColumn&) { return false; });
        EXPECT_EQ(grid.blankColumns, expected.blankColumns);
        ASSERT_EQ(grid.columns.size(), expected.columns.size());
        for (qsizetype i = 0; i < grid.columns.size(); ++i) {
            const PrintColumn& made = grid.columns.at(i);
            const PrintColumn& blank = expected.columns.at(i);
            EXPECT_EQ(made.left, blank.left);
            EXPECT_EQ(made.width, blank.width);
            EXPECT_EQ(made.align, blank.align);
            EXPECT_EQ(made.wrap, blank.wrap);
            EXPECT_EQ(made.style.font, blank.style.font);
            EXPECT_EQ(made.cells, blank.cells);
            EXPECT_EQ(made.italics, blank.italics);
            EXPECT_EQ(made.keptEnds, blank.keptEnds);
            EXPECT_EQ(made.rest, blank.rest);
            EXPECT_EQ(made.RowCount(), c.rows);
        }
        const auto group = [&](qsizetype index) { return cases[index].shares >= 0 ? cases[index].shares : index; };
        for (qsizetype other = 0; other < opened.size(); ++other)
            EXPECT_EQ(grid.columns.constData() == opened.at(other).columns.constData(), group(other) == group(at))
                << other;
        opened.append(grid);
        // Closed, the grid opens with its texts again.
        grid.Close();
        grid.Open();
        if (c.rows > 0)
            EXPECT_EQ(grid.columns.at(0).Cell(1), QStringLiteral("A0"));
    }
}

// Windows that go on from where a count found their pages begin, inside a
// long group whose rows past its first are streamed, further in than the
// rows read at a time: the rows before the window are not read again (nor
// read at all for rows of one line), and
// the pages are those of the report drawn whole (its page count on each,
// a group of one row after the long one), default layout or notes wrapped.
TEST_F(GatheredReportRender, AWindowGoingOnInsideStreamedRowsHoldsThePagesDrawnWhole)
{
    const std::pair<qsizetype, qsizetype> limits{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
    ReportRowSource::SetLimits(40, 20);
    const auto restore = qScopeGuard([&] { ReportRowSource::SetLimits(limits.first, limits.second); });
    // A short streamed group, a long one, then a group of one row.
    constexpr int kSolo = 11;
    AddProject(kSolo, baker, QStringLiteral("2002"), QStringLiteral("Solo"));
    Exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 1150; ++i)
        Add({.project = i == 0 ? kSolo : i % 10 < 3 ? Alpha : Beta, .category = i % 4 == 0 ? int(Travel) : int(Research),
             .type = i % 4 == 0 ? 1 : 0, .day = kDay + i % 30, .hours = 0.25 * (i % 7 + 1), .net = 10.25 + 3.5 * i});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Reviewed the file and drafted the reply ' || de_ID "
                        "|| ' to opposing counsel' WHERE de_ID % 3 = 0"));
    Exec(QStringLiteral("COMMIT"));
    // Measured pages read only the wrapped cells of streamed rows where
    // those show their columns as stored (the category's name among them),
    // and whole rows where one is worked out (hours).
    const struct {
        const char* name;
        QList<FieldId> wrapped;
    } layouts[] = {{"default layout", {}},
                   {"notes wrapped", {FieldId::Notes}},
                   {"notes, category and timekeeper wrapped", {FieldId::Notes, FieldId::Category, FieldId::Timekeeper}},
                   {"notes and hours wrapped", {FieldId::Notes, FieldId::Hours}}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const bool wrapped = !layout.wrapped.isEmpty();
        auto report = modReport::NewReportControl();
        ShowAll(*report, ReportType::MultiProject);
        report->SetJobID(QList<int>{Alpha, Beta, kSolo});
        report->SetInited(true);
        report->Page.FontSize = 9;
        report->Page.ShowLabels = true;
        report->Page.PageCountType = 3;
        report->MakeReport(false, true);
        report->SettleSums();
        for (GridColumnSpec& column : report->Layout().columns)
            column.wrap = std::any_of(layout.wrapped.cbegin(), layout.wrapped.cend(),
                                      [&](FieldId id) { return column.id == int(id); })
                              ? 1
                              : 0;
        ReportPrintModel model = ProjectsModel(*report);
        PrintText pageCount;
        PrintTextLook look;
        look.id = FieldId::PageCount;
        look.section = LayoutSection::Footer;
        look.style.font = ReportFonts::Font(QStringLiteral("DejaVu Sans"), 9, false);
        pageCount.SetLook(look);
        pageCount.SetText(QStringLiteral("#"));
        pageCount.rect = QRect(400, model.footerTop + 10, 120, 14);
        model.footerFields << model.Add(pageCount);
        model.pageFields << model.footerFields.last();

        PDFReportPrinter whole(*report, model);
        const QStringList pages = PdfCheck::PageTexts(whole.PrintDoc());
        ASSERT_TRUE(pages.value(1).contains(QStringLiteral("2/%1").arg(pages.size())));
        ASSERT_TRUE(pages.last().contains(QStringLiteral("Solo")));
        const int total = int(pages.size());
        ASSERT_GT(total, 12);
        PDFReportPrinter counting(*report, model);
        counting.SetPageWindow(1, 1);
        ASSERT_FALSE(counting.PrintDoc().isEmpty());
        const std::shared_ptr<const PDFReportPrinter::PageStarts> starts = counting.CountedStarts();
        ASSERT_TRUE(starts);
        // Wrapped notes are read to be counted, and pages begin past the
        // first rows read at a time; rows of one line each are counted
        // without reading one, and a window goes to its first row unread.
        if (wrapped) {
            ASSERT_TRUE(std::any_of(starts->marks.cbegin(), starts->marks.cend(),
                                    [](const PrintRowStream::Mark& mark) { return mark.row > PrintRowStream::kChunkRows; }));
        } else {
            EXPECT_TRUE(starts->marks.empty());
        }
        for (const int asked : {2, 7, 10, total / 2, total - 3, total}) {
            SCOPED_TRACE(asked);
            PDFReportPrinter printer(*report, model);
            printer.SetKnownPageTotal(total);
            printer.SetPageStarts(starts);
            printer.SetPageWindow(asked, 3);
            const QString file = printer.PrintDoc();
            ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(PdfCheck::PageTexts(file), pages.mid(printer.FirstPageDrawn() - 1, 3));
        }
    }
}

// A few pages drawn about one page of a long report, the pages before them
// measured only: they are the pages of that report drawn whole, with the
// same page breaks and rows, whichever page, the last among them, and with
// the default layout or the notes wrapped over several lines (the same
// notes met again, and one too long for any page).
TEST_F(GatheredReportRender, APageWindowHoldsThePagesOfTheReportDrawnWhole)
{
    const QString words = QStringLiteral("Drafted the reply to opposing counsel's motion and reviewed the file ");
    // Rows paid from a retainer are set in italics.
    Add({.project = Beta, .category = Retainer, .type = -4, .net = 500.0});
    for (int i = 0; i < 420; ++i) {
        const int id = Add({.project = i % 5 == 0 ? Beta : Alpha, .category = i % 4 == 0 ? int(Travel) : int(Research),
                            .type = i % 4 == 0 ? 1 : 0, .day = kDay + i % 30, .hours = 0.25 * (i % 7 + 1),
                            .net = 10.25 + 3.5 * i, .applied = i % 11 == 0});
        // Notes of one to many lines; most met before, some new.
        QString note = i % 3 == 0 ? QStringLiteral("Call") : words.repeated(1 + i % 4);
        if (i % 7 == 0)
            note += QStringLiteral(" %1").arg(i);
        if (i == 333)
            note = words.repeated(120);
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = ? WHERE de_ID = ?"), {note, id});
    }
    // The third layout sets one column in a type taller than the report's
    // line: its rows are measured row by row, not stepped over.
    int defaultPages = 0;
    for (const int layout : {0, 1, 2}) {
        const bool wrapped = layout == 1;
        SCOPED_TRACE(layout == 0 ? "default layout" : wrapped ? "notes wrapped" : "a column in a taller type");
        auto report = modReport::NewReportControl();
        ShowAll(*report, ReportType::MultiProject);
        report->IncludeRetainers = true;
        report->SetInited(true);
        report->Page.FontSize = 9;
        report->Page.ShowLabels = true;
        report->Page.FirstGroupOffset = 10;
        report->Page.InterProjectOffset = 20;
        report->MakeReport(false, true);
        bool hasNotes = false;
        for (GridColumnSpec& column : report->Layout().columns) {
            if (column.id == int(FieldId::Notes)) {
                hasNotes = true;
                column.wrap = wrapped ? 1 : 0;
            }
        }
        ASSERT_TRUE(hasNotes);
        ReportPrintModel model = ProjectsModel(*report);
        ASSERT_FALSE(model.grids.isEmpty());
        if (layout == 2) {
            std::map<const QList<PrintColumn>*, std::shared_ptr<const QList<PrintColumn>>> taller;
            for (PrintGrid& grid : model.grids) {
                auto& made = taller[grid.shape.get()];
                if (!made) {
                    QList<PrintColumn> columns = grid.Layout();
                    ASSERT_GT(columns.size(), 1);
                    columns[1].style.font.setPixelSize(24);
                    made = std::make_shared<const QList<PrintColumn>>(std::move(columns));
                }
                if (grid.shape)
                    grid.shape = made;
                else
                    grid.columns[1].style.font.setPixelSize(24);
            }
        }
        PrintGrid first = model.grids.front();
        first.Open();
        ASSERT_FALSE(first.columns.isEmpty());
        ASSERT_TRUE(first.columns.front().italics.contains(true));

        PDFReportPrinter whole(*report, model);
        const QString wholeFile = whole.PrintDoc();
        ASSERT_FALSE(wholeFile.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        const QStringList pages = PdfCheck::PageTexts(wholeFile);
        const int total = int(pages.size());
        ASSERT_EQ(total, whole.PagesDrawn());
        ASSERT_GT(total, 12);
        if (layout == 0)
            defaultPages = total;
        if (layout == 2) {
            EXPECT_GT(total, defaultPages);
        }

        // The page asked for, and where the window of three about it lies.
        const struct {
            int asked;
            int first;
        } windows[] = {{1, 1}, {2, 1}, {7, 6}, {total / 2, total / 2 - 1}, {total - 1, total - 2}, {total, total - 2},
                       {-1, total - 2}, {total + 5, total - 2}};
        for (const auto& w : windows) {
            SCOPED_TRACE(w.asked);
            PDFReportPrinter printer(*report, model);
            printer.SetPageWindow(w.asked, 3);
            const QString file = printer.PrintDoc();
            ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(printer.PageTotal(), total);
            EXPECT_EQ(printer.FirstPageDrawn(), w.first);
            EXPECT_EQ(PdfCheck::PageTexts(file), pages.mid(w.first - 1, 3));
            EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file));
        }
        // A later window goes on from where a count found its pages begin,
        // measuring none of the pages before.
        PDFReportPrinter counting(*report, model);
        counting.SetPageWindow(1, 1);
        ASSERT_FALSE(counting.PrintDoc().isEmpty());
        const std::shared_ptr<const PDFReportPrinter::PageStarts> starts = counting.CountedStarts();
        ASSERT_TRUE(starts);
        EXPECT_GE(starts->size(), size_t(total / 2));
        for (const auto& w : windows) {
            SCOPED_TRACE(w.asked);
            PDFReportPrinter printer(*report, model);
            printer.SetKnownPageTotal(total);
            printer.SetPageStarts(starts);
            printer.SetPageWindow(w.asked, 3);
            EXPECT_EQ(PdfCheck::PageTexts(printer.PrintDoc()), pages.mid(w.first - 1, 3));
        }
        // Counted before, the total is not counted again; a report no longer
        // than the window's whole size is drawn whole.
        PDFReportPrinter known(*report, model);
        known.SetKnownPageTotal(total);
        known.SetPageWindow(total, 2);
        EXPECT_EQ(PdfCheck::PageTexts(known.PrintDoc()), pages.mid(total - 2));
        PDFReportPrinter small(*report, model);
        small.SetPageWindow(4, 3, total);
        EXPECT_EQ(PdfCheck::PageTexts(small.PrintDoc()), pages);
        EXPECT_EQ(small.FirstPageDrawn(), 1);
    }
}

// A long group's streamed rows print as the same rows held whole, whatever
// columns the layout shows and in whatever order (names joined from the
// timekeeper, client and project, a note wrapped, amounts worked out from
// others, a rate beside its hours), rows paid from a retainer in italics.
TEST_F(GatheredReportRender, StreamedRowsPrintAsTheRowsHeldWholeInEveryLayout)
{
    const std::pair<qsizetype, qsizetype> limits{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
    const auto restore = qScopeGuard([&] { ReportRowSource::SetLimits(limits.first, limits.second); });
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_Description = 'Yearly audit'"));
    Exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 160; ++i)
        Add({.project = i % 4 == 0 ? Beta : Alpha, .category = i % 4 == 1 ? int(Travel) : int(Research),
             .type = i % 4 == 1 ? 1 : 0, .day = kDay + i % 30, .hours = i % 9 == 0 ? 0 : 0.25 * (i % 7 + 1),
             .net = 10.25 + 3.5 * i, .markup = i % 3 == 0 ? 7.5 : 0, .tax1 = 0.5 * (i % 5), .writeoff = i % 6 ? 0 : 1.0,
             .applied = i % 11 == 0});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Drafted the reply to opposing counsel and reviewed "
                        "the file ' || de_ID || char(9) || 'second part' WHERE de_ID % 3 = 0"));
    Exec(QStringLiteral("COMMIT"));
    using F = FieldId;
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> columns;
        bool wrapped;
    } layouts[] = {
        {"default columns",
         {{int(F::Date), 60}, {int(F::Category), 60}, {int(F::Notes), 150}, {int(F::Hours), 40}, {int(F::Rate), 50},
          {int(F::Net), 60}, {int(F::Charges), 60}},
         false},
        {"names joined in, notes wrapped",
         {{int(F::Rate), 50}, {int(F::Timekeeper), 60}, {int(F::Client), 60}, {int(F::Project), 60},
          {int(F::Notes), 120}, {int(F::ClientCode), 40}, {int(F::JobNumber), 40}, {int(F::Description), 60}},
         true},
        {"amounts worked out",
         {{int(F::Markup), 50}, {int(F::Tax1), 50}, {int(F::Writeoff), 50}, {int(F::Charges), 60},
          {int(F::Hours), 40}, {int(F::Date), 60}},
         false},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        std::vector<QStringList> printed;
        for (const bool streamed : {false, true}) {
            ReportRowSource::SetLimits(streamed ? 30 : 100000, streamed ? 10 : 100000);
            auto report = modReport::NewReportControl();
            ShowAll(*report, ReportType::MultiProject);
            SetGridColumns(*report, layout.columns);
            report->SetInited(true);
            report->Page.FontSize = 9;
            report->Page.ShowLabels = true;
            report->IncludeRetainers = true;
            report->MakeReport(false, true);
            report->SettleSums();
            for (GridColumnSpec& column : report->Layout().columns)
                column.wrap = layout.wrapped && column.id == int(F::Notes) ? 1 : 0;
            const ReportGroups groups = report->ShownGroups();
            ASSERT_EQ(groups.size(), 2);
            ASSERT_EQ(groups.first()->RestRows != nullptr, streamed);
            PDFReportPrinter printer(*report, ProjectsModel(*report));
            const QString file = printer.PrintDoc();
            ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
            QStringList out;
            for (const PdfCheck::Word& w : PdfCheck::Words(file))
                out << QStringLiteral("%1 %2 %3 %4").arg(w.page).arg(w.xMin).arg(w.yMin).arg(w.text);
            // The fonts of each page, the italic rows' among them.
            for (int p = 1; p <= PdfCheck::Pages(file); ++p) {
                const QString fonts = PdfCheck::run(QStringLiteral("pdffonts"), {QStringLiteral("-f"), QString::number(p),
                                                                                  QStringLiteral("-l"), QString::number(p), file});
                QStringList names;
                for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2))
                    if (!line.trimmed().isEmpty())
                        names << line.section(QLatin1Char(' '), 0, 0);
                names.sort();
                out << QStringLiteral("%1 fonts %2").arg(p).arg(names.join(QLatin1Char(',')));
            }
            printed.push_back(out);
        }
        ASSERT_TRUE(printed.front().join(QLatin1Char('|')).contains(QStringLiteral("Oblique")))
            << printed.front().filter(QStringLiteral("fonts")).join(QLatin1Char('|')).toStdString();
        ASSERT_GT(printed.front().size(), 300);
        EXPECT_EQ(printed.back(), printed.front());
    }
}

// A rendering takes the grids it reaches as its own copies and leaves the
// model's as they were: the model handed to several renderings (a window's
// count behind its page and each page it draws) prints the same each time,
// streamed rows and all, and its grids keep their own columns, streams and
// marks.
TEST_F(GatheredReportRender, ARenderingLeavesTheModelsGridsAsTheyWere)
{
    const std::pair<qsizetype, qsizetype> limits{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
    const auto restore = qScopeGuard([&] { ReportRowSource::SetLimits(limits.first, limits.second); });
    Exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 240; ++i)
        Add({.project = i % 4 == 0 ? Beta : Alpha, .category = i % 4 == 1 ? int(Travel) : int(Research),
             .type = i % 4 == 1 ? 1 : 0, .day = kDay + i % 30, .hours = 0.25 * (i % 7 + 1), .net = 10.25 + 3.5 * i});
    Exec(QStringLiteral("COMMIT"));
    ReportRowSource::SetLimits(30, 10);
    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    report->SetInited(true);
    report->Page.FontSize = 9;
    report->MakeReport(false, true);
    report->SettleSums();
    ASSERT_EQ(report->ShownGroups().size(), 2);
    ASSERT_TRUE(report->ShownGroups().first()->RestRows);
    const ReportPrintModel model = ProjectsModel(*report);
    struct Held {
        const PrintRowStream* rest;
        const QList<PrintColumn>* shape;
        qsizetype columns;
    };
    std::vector<Held> before;
    for (const PrintGrid& grid : model.grids)
        before.push_back({grid.Rest(), grid.shape.get(), grid.columns.size()});

    // Twice by one printer, then by another while the first still holds
    // the model.
    PDFReportPrinter printer(*report, model);
    QStringList printed[3];
    for (int run = 0; run < 3; ++run) {
        PDFReportPrinter other(*report, model);
        const QString file = run < 2 ? printer.PrintDoc() : other.PrintDoc();
        ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        for (const PdfCheck::Word& w : PdfCheck::Words(file))
            printed[run] << QStringLiteral("%1 %2 %3 %4").arg(w.page).arg(w.xMin).arg(w.yMin).arg(w.text);
    }
    EXPECT_GT(PdfCheck::Pages(printer.PrintDoc()), 2);
    EXPECT_EQ(printed[1], printed[0]);
    EXPECT_EQ(printed[2], printed[0]);
    // Every row of the streamed project is out, each page once.
    EXPECT_EQ(printed[0].filter(QStringLiteral(" Research")).size() + printed[0].filter(QStringLiteral(" Travel")).size(),
              240);

    ASSERT_EQ(model.grids.size(), qsizetype(before.size()));
    for (qsizetype g = 0; g < model.grids.size(); ++g) {
        const PrintGrid& grid = model.grids.at(g);
        EXPECT_EQ(grid.Rest(), before[size_t(g)].rest) << g;
        EXPECT_EQ(grid.shape.get(), before[size_t(g)].shape) << g;
        EXPECT_EQ(grid.columns.size(), before[size_t(g)].columns) << g;
        EXPECT_FALSE(grid.bodyFieldsPrinted) << g;
    }
}

// Each grid's numbers are set in the size its own rows need: one project's
// amounts too wide for their column are drawn smaller, the next project's,
// which fit, in the column's own size (a rendering's copy of a grid goes
// once it is printed, and the next grid's copy may take its place in memory:
// nothing decided for the one is taken for the other).
TEST_F(GatheredReportRender, EachGridsNumbersTakeTheSizeItsOwnRowsNeed)
{
    for (int i = 0; i < 6; ++i) {
        Add({.project = Alpha, .category = Research, .day = kDay + i, .hours = 1, .net = 987654.32 + i});
        Add({.project = Beta, .category = Research, .day = kDay + i, .hours = 1, .net = 1.25});
    }
    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    SetGridColumns(*report, {{int(FieldId::Date), 60}, {int(FieldId::Category), 60}, {int(FieldId::Net), 40}});
    report->SetInited(true);
    report->Page.FontSize = 10;
    report->MakeReport(false, true);
    report->SettleSums();
    ASSERT_EQ(report->ShownGroups().size(), 2);
    PDFReportPrinter printer(*report, ProjectsModel(*report));
    const QString file = printer.PrintDoc();
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    double category = 0;
    QList<double> wide;
    QList<double> narrow;
    for (const PdfCheck::Word& w : PdfCheck::Words(file)) {
        const double height = w.yMax - w.yMin;
        if (w.text == QStringLiteral("Research"))
            category = std::max(category, height);
        else if (w.text.startsWith(QStringLiteral("987")))
            wide << height;
        else if (w.text == QStringLiteral("1.25"))
            narrow << height;
    }
    ASSERT_GT(category, 0);
    ASSERT_EQ(wide.size(), 6);
    ASSERT_EQ(narrow.size(), 6);
    for (const double height : std::as_const(wide))
        EXPECT_LT(height, category * 0.95) << "an amount too wide for its column is set smaller";
    for (const double height : std::as_const(narrow))
        EXPECT_NEAR(height, category, category * 0.02) << "an amount that fits keeps the column's size";
}
