// A firm's report lays most of its many groups out alone for printing, runs
// of them side by side: the print model is the one they make laid out one
// after another, and prints the same pages.
#include "core/ParallelRuns.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportConstants.h"
#include "reports/engine/PageSetupTestSupport.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRowCursor.h"
#include "reports/engine/SubtotalsTestFile.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PdfCheck.h"
#include "reports/output/PrintModelBuilder.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <span>

namespace {

// Under ThreadSanitizer the pages are not read back: it cannot follow the
// reader's program started from a program with threads.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kPagesReadBack = false;
#else
constexpr bool kPagesReadBack = true;
#endif
#elif defined(__SANITIZE_THREAD__)
constexpr bool kPagesReadBack = false;
#else
constexpr bool kPagesReadBack = true;
#endif

// A report's page as its window lays it out on the report's paper, its
// items and the report let go with it.
struct LaidOut {
    explicit LaidOut(ReportControl& shown) : report(shown), build(page, shown.ReportID)
    {
        const QRectF full = PDFReportPrinter::PageLayout(shown.Page.PageSetupString).fullRectPoints();
        build.Specs = {int(full.width()), int(full.height())};
    }
    ~LaidOut()
    {
        build.ClearPage();
        modReport::RemoveReportDictEntry(report.ReportID);
    }
    LaidOut(const LaidOut&) = delete;
    LaidOut& operator=(const LaidOut&) = delete;

    ReportControl& report;
    ReportPage page;
    ReportPageBuild build;
};

class PrintModelRuns : public SubtotalsTestFile {
protected:
    PrintModelRuns() { Prefs::BoolPrefs(Prefs::kShowCents) = true; }
    // The jobs the layout kept go with the test.
    ~PrintModelRuns() override { ParallelRuns::StopAll(); }

    // Many short projects of two clients, notes of many lengths (some
    // wrapping over lines, some with "&").
    void AddShortProjects(int count)
    {
        Exec(QStringLiteral("BEGIN"));
        for (int p = 0; p < count; ++p) {
            const int project = 100 + p;
            AddProject(project, p % 2 ? acme : baker, QString::number(3000 + p), QStringLiteral("Matter %1").arg(p));
            jobs << project;
            // Every seventh project's later rows are paid from a retainer.
            for (int i = 0; i <= p % 4; ++i)
                Add({.project = project, .category = i % 3 ? Research : Copies, .type = i % 3 ? 0 : 1,
                     .day = kDay + (i * 5 + p) % 9, .hours = 0.25 * (1 + i % 4),
                     .net = 20.0 + p * 1.13 + i * 0.41, .applied = p % 7 == 3 && i > 0});
        }
        Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000.0});
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Client = (SELECT pr_Client FROM ProjectTable "
                            "WHERE pr_ID = de_JobID), de_Note = substr('Drafted the reply & filed it; called the "
                            "client about the schedule, then revised the draft agreement twice over', 1, "
                            "4 + (de_ID * 37) % 120)"));
        Exec(QStringLiteral("COMMIT"));
    }

    // Every value of the model the printer reads, a line a text or grid.
    static QStringList Dump(const ReportPrintModel& model)
    {
        QStringList lines;
        for (const PrintText& t : model.texts) {
            lines << QStringLiteral("text %1 %2 %3 [%4,%5 %6x%7] %8 a%9 o%10/%11/%12 s%13 w%14 r%15 %16 %17 f%18 "
                                    "%19 l%20 %21 %22 t%23 fit%24 ends:%25 sl%26 v%27 m%28 label%29")
                         .arg(Id(t.Look().id))
                         .arg(static_cast<int>(t.Look().section))
                         .arg(t.Look().isLabel)
                         .arg(t.rect.left())
                         .arg(t.rect.top())
                         .arg(t.rect.width())
                         .arg(t.rect.height())
                         .arg(t.Text())
                         .arg(t.Look().align)
                         .arg(t.Look().topOffset)
                         .arg(t.Look().leftOffset)
                         .arg(t.Look().allowOffset)
                         .arg(t.lineSpacing)
                         .arg(t.Look().wrap)
                         .arg(t.Look().canResize)
                         .arg(t.Look().style.font.toString(), t.Look().style.color.name())
                         .arg(t.Look().filled)
                         .arg(t.Look().fillColor.name())
                         .arg(t.Look().noLine)
                         .arg(t.Look().lineColor.name())
                         .arg(t.Look().lineWidth)
                         .arg(t.Look().isTotal)
                         .arg(t.fitWidth)
                         .arg(t.labelCut ? t.labelCut->keptEnds.join(QLatin1Char('|')) + QLatin1Char('/') + t.labelCut->groupName
                                     : QString())
                         .arg(t.Look().showLabel)
                         .arg(t.visible)
                         .arg(t.Look().marginSpace)
                         .arg(t.label);
        }
        for (PrintGrid grid : model.grids) {
            const std::span<const int> items[] = {grid.items.Body(), grid.items.Line(0), grid.items.Line(1),
                                                   grid.items.Line(2)};
            QStringList refs;
            for (const std::span<const int> list : items) {
                QStringList each;
                for (int index : list)
                    each << QString::number(index);
                refs << each.join(QLatin1Char(','));
            }
            lines << QStringLiteral("grid %1 only%2 p%3 c%4 w%5 runs%6 break%7 rest%8")
                         .arg(refs.join(QLatin1Char(';')))
                         .arg(grid.bodyFldOnly)
                         .arg(grid.hasPrimarySubtotal)
                         .arg(grid.hasClientSubtotal)
                         .arg(grid.wrappedColumn)
                         .arg(grid.textRunsOver)
                         .arg(grid.pageBreakAfterSubtotals)
                         .arg(grid.Rest() ? grid.Rest()->Count() : -1);
            grid.Open();
            for (const PrintColumn& c : grid.Layout()) {
                QStringList italics;
                for (bool italic : c.italics)
                    italics << QString::number(italic);
                lines << QStringLiteral("  column %1+%2 a%3 w%4 %5 %6 rest%7: %8 / %9 / %10")
                             .arg(c.left)
                             .arg(c.width)
                             .arg(c.align)
                             .arg(c.wrap)
                             .arg(c.style.font.toString(), c.style.color.name())
                             .arg(c.restColumn)
                             .arg(c.cells.join(QLatin1Char('|')), italics.join(QString()),
                                  c.keptEnds.join(QLatin1Char('|')));
            }
        }
        return lines;
    }

    // How many column settings the model's grids keep between them.
    static qsizetype Shapes(const ReportPrintModel& model)
    {
        QSet<const void*> shapes;
        for (const PrintGrid& grid : model.grids)
            shapes.insert(grid.shape.get());
        return shapes.size();
    }

    QList<int> jobs;
    ScriptedPrompter::Scope prompter;
    QTemporaryDir out;
};

TEST_F(PrintModelRuns, GroupsLaidOutAloneSideBySideMakeTheModelAndPagesOfThemLaidOutOneAfterAnother)
{
    AddShortProjects(200);
    struct Variant {
        const char* name;
        bool wrapped;
        bool edited;
        bool retainers;
        // Past its first rows each group holds one and streams the rest.
        bool streamed;
    };
    for (const Variant& variant :
         {Variant{"as built", false, false, false, false}, Variant{"edited", false, true, false, false},
          Variant{"notes wrapped", true, false, false, true}, Variant{"notes wrapped, edited", true, true, false, true},
          Variant{"retainers shown", false, false, true, false},
          Variant{"retainers shown, rows streamed", false, false, true, true}}) {
        {
            SCOPED_TRACE(variant.name);
            const qsizetype firstGather = ReportControl::FirstGatherRows();
            const auto gatherAgain = qScopeGuard([firstGather] { ReportControl::SetFirstGatherRows(firstGather); });
            // Streamed rests a count reads in turn go in short runs, read
            // side by side.
            const qsizetype runRows = ReportRowCursor::RunRows();
            const auto runsAgain = qScopeGuard([runRows] { ReportRowCursor::SetRunRows(runRows); });
            if (variant.streamed) {
                ReportControl::SetFirstGatherRows(25);
                ReportRowCursor::SetRunRows(40);
            }
            const bool wrapped = variant.wrapped;
            const bool edited = variant.edited;
            auto report = modReport::NewReportControl();
            ShowAll(*report, ReportType::MultiProject);
            report->SetJobID(jobs);
            report->IncludeRetainers = variant.retainers;
            for (GridColumnSpec& column : report->Layout().columns) {
                column.width = 60;
                if (column.id == static_cast<int>(FieldId::Notes)) {
                    column.wrap = wrapped ? 1 : 0;
                    column.width = 150;
                }
            }
            report->Page.PageSetupString = LetterPageSetup();
            // "Page N of M": the pages are counted before they are drawn.
            if (variant.streamed) {
                report->Page.PageCountType = 3;
                report->Layout().fields << PageCountField();
            }
            report->SetInited(true);
            report->MakeReport(false, true);
            LaidOut laid(*report);
            ReportPage& page = laid.page;
            ReportPageBuild& build = laid.build;
            build.Build(report->ShownGroups());
            ReportGridSet& grids = *build.Grids();
            ASSERT_GE(grids.GetGridCount(), 1);
            ASSERT_GE(grids.AloneCount(), 190);
            // The layout's columns put onto the grids, as after an edit:
            // the groups laid out alone take them too, and fit their rows
            // again.
            if (edited) {
                ASSERT_TRUE(build.ApplyGridSpecs(*grids.GetNthGrid(0)));
            }

            const ReportPrintModel side = build.PrintModel();
            PrintModelBuilder one(page, build.WindowTitle);
            grids.ForEachPrintedGrid([&](const ReportGrid& grid, bool alone) {
                if (alone)
                    one.AddPassingGrid(grid);
                else
                    one.AddGrid(grid);
            });
            const ReportPrintModel& after = one.Model();
            ASSERT_EQ(side.grids.size(), report->ShownGroups().size());
            const QStringList expected = Dump(after);
            const QStringList made = Dump(side);
            ASSERT_EQ(made.size(), expected.size());
            for (qsizetype n = 0; n < expected.size(); ++n)
                ASSERT_EQ(made.at(n).toStdString(), expected.at(n).toStdString()) << "line " << n;
            // Grids laid out alike share their settings across the runs.
            EXPECT_EQ(Shapes(side), Shapes(after));
            // The groups whose streamed rows are paid from a retainer say so
            // under their rows, laid out alone as on the page.
            const qsizetype legends = made.filter(ReportConstants::RetainerRowCaption()).size();
            // (22 projects have rows paid from the retainer past their first.)
            EXPECT_EQ(legends, variant.retainers ? 22 : 0);
            if (variant.streamed) {
                qsizetype streaming = 0;
                for (const PrintGrid& grid : side.grids)
                    streaming += grid.Rest() && grid.Rest()->Count() > 0 ? 1 : 0;
                EXPECT_GE(streaming, 120);
            }

            const qsizetype beside = ReportRowCursor::RunsReadBeside();
            PDFReportPrinter sidePrinter(*report, side);
            const QString sidePdf = sidePrinter.PrintDoc(out.path());
            if (variant.streamed && wrapped && ParallelRuns::Lanes() > 1) {
                EXPECT_GT(ReportRowCursor::RunsReadBeside(), beside);
            }
            PDFReportPrinter afterPrinter(*report, after);
            const QString afterPdf = afterPrinter.PrintDoc(out.path());
            ASSERT_FALSE(sidePdf.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
            ASSERT_FALSE(afterPdf.isEmpty());
            if (!kPagesReadBack)
                continue;
            EXPECT_GT(PdfCheck::Pages(sidePdf), 10);
            const QString text = PdfCheck::Text(sidePdf);
            EXPECT_EQ(text, PdfCheck::Text(afterPdf));
            EXPECT_TRUE(text.contains(QStringLiteral("Matter 199"))) << text.right(2000).toStdString();
        }
    }
    for (const ScriptedPrompter::Asked& asked : prompter->Log())
        EXPECT_EQ(asked.kind, QStringLiteral("Status")) << asked.message.toStdString();
}

TEST_F(PrintModelRuns, TheGroupsOfOneDayShareTheConditionThatSelectsThemAndTheCutOfTheirLabel)
{
    // 200 projects over nine days: each project's days subtotalled, some
    // five hundred groups and lines naming nine days between them.
    AddShortProjects(200);
    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    report->SetJobID(jobs);
    report->SubSortCol = QStringLiteral("Date");
    report->SubtotalOnSubsort = true;
    report->Page.PageSetupString = LetterPageSetup();
    report->SetInited(true);
    report->MakeReport(false, true);
    LaidOut laid(*report);

    // Each day's groups select their rows by the day alone beside their
    // project's conditions, and hold that condition, and the name of their
    // subtotal, once between them: once for each reader that gathered some
    // of them.
    QSet<const ReportCondition*> lists;
    QSet<const QChar*> names;
    QSet<int> daysSelected;
    qsizetype dayGroups = 0;
    for (const std::shared_ptr<ReportData>& group : report->ShownGroups()) {
        const QList<ReportCondition>& own = group->Criteria.GroupConditions();
        // (Each project's heading and total are groups of their own.)
        if (group->SubSortColumn.isEmpty())
            continue;
        ++dayGroups;
        ASSERT_EQ(own.size(), 1);
        EXPECT_EQ(own.front().column, ReportColumn::EntryDate);
        for (const ReportRow& row : group->DataArr())
            EXPECT_EQ(row.Value(QStringLiteral("Date")).toString(), group->dateStr);
        lists.insert(own.constData());
        EXPECT_TRUE(group->TotalLabelStr.startsWith(group->dateStr)) << group->TotalLabelStr.toStdString();
        EXPECT_EQ(group->Subtotals()->GetName(), group->TotalLabelStr);
        names.insert(group->TotalLabelStr.constData());
        daysSelected.insert(own.front().values.value(0).toInt());
    }
    EXPECT_GE(dayGroups, 400);
    EXPECT_EQ(daysSelected.size(), 9);
    EXPECT_LE(lists.size(), daysSelected.size() * (ParallelRuns::Lanes() + 1));
    EXPECT_LT(lists.size() * 2, dayGroups);
    EXPECT_LE(names.size(), daysSelected.size() * (ParallelRuns::Lanes() + 1));

    laid.build.Build(report->ShownGroups());
    ASSERT_GE(laid.build.Grids()->AloneCount(), 400);
    const ReportPrintModel model = laid.build.PrintModel();

    const QString term = Prefs::StringPrefs(Prefs::kSubtotalTerm).trimmed();
    QSet<const PrintLabelCut*> cuts;
    // What each cut keeps and names.
    QSet<QString> kinds;
    QSet<QString> days;
    qsizetype labelled = 0;
    for (const PrintText& text : model.texts) {
        if (!text.labelCut)
            continue;
        ++labelled;
        cuts.insert(text.labelCut);
        // Each line's cut still names what its own label names.
        QString named = text.Text().trimmed();
        if (!term.isEmpty() && named.endsWith(term))
            named.chop(term.size());
        named = named.trimmed();
        EXPECT_EQ(text.labelCut->groupName, named) << text.Text().toStdString();
        EXPECT_EQ(text.labelCut->groupNames, report->GroupNames());
        kinds.insert(text.labelCut->groupName + QLatin1Char('|') + text.labelCut->keptEnds.join(QLatin1Char('|')));
        static const QRegularExpression day(QStringLiteral("^[0-9]+/[0-9]+/[0-9]+$"));
        if (day.match(named).hasMatch())
            days.insert(named);
    }
    EXPECT_GE(labelled, 600);
    EXPECT_EQ(days.size(), 9);
    // One cut a kind, whichever run laid its lines out: the days' lines
    // share nine, and each project's and client's total line has its own.
    EXPECT_EQ(cuts.size(), kinds.size());
    EXPECT_LE(kinds.size(), 9 + 200 + 2);
}

} // namespace
