// A long report's window shows page 1 before its long groups' totals are
// summed; the totals then arrive on the pages that show them, the same as a
// report summed whole, and whatever needs the whole report waits for them.
#include "reports/window/ReportWinTestFixture.h"

#include "data/StatementCounter.h"

#include "core/LetGoBehind.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/ReportGroupsAhead.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PDFReportPrinter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// The entries of one case, each project's own.
enum class Mix {
    TwoLong,          // both projects long, time and expenses mixed
    RetainerInAlpha,  // Alpha also has a retainer row: it is held whole, and
                      // Beta's entries paid from a retainer are left out of
                      // its sums
    AlphaExpensesOnly, // every entry of Alpha is an expense
    RetainerInBeta,   // Beta has the retainer row, Alpha none
    ManyRetainersInBeta, // Beta has more retainer rows than the file's
                         // retainers are listed for, Alpha none
    AlphaMostlyAfterTheDates, // most of Alpha's entries lie after the
                              // report's dates: its project's own index
                              // counts far more of them than it shows
    AlphaLongByItsIndexAlone, // Alpha shows fewer entries than a long group
                              // at the program's limits, but more than the
                              // first pages show, and its project's own
                              // index counts more than a long group's
    AlphaShortLongByItsIndex, // Alpha shows fewer entries than the first
                              // pages do, and its project's own index counts
                              // more than a long group's
    AlphaMostOfTheFile        // nine entries of ten are Alpha's: its rest is
                              // read from the entry date's index, a choice
                              // page 1 does not wait for
};

struct BehindCase {
    const char* name;
    Mix mix;
    int entries;
    // The program's own limits (true), or lowered so a small file streams.
    bool ownLimits;
    // The long groups are more than page 1 counts before it.
    bool countedBehind = false;
};

class ReportWinTotalsBehindTest : public ReportWinTest {
protected:
    ReportWinTotalsBehindTest() { Prefs::BoolPrefs(Prefs::kShowCents) = true; }
    ~ReportWinTotalsBehindTest() override
    {
        ReportGroupSums::HoldForTests(false);
        ReportRowSource::SetLimits(before.first, before.second);
        ReportControl::SetFirstGatherRows(firstGather);
        ReportControl::SetFirstStretchRows(firstStretch);
    }

    void Lower() { ReportRowSource::SetLimits(100, 40); }

    void AddMix(Mix mix, int count)
    {
        Exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < count; ++i) {
            const bool alpha = mix == Mix::AlphaMostOfTheFile ? i % 10 != 0 : i % 2 == 0;
            if (alpha && mix == Mix::AlphaShortLongByItsIndex && i / 2 >= 100)
                continue;
            const bool expense = (alpha && mix == Mix::AlphaExpensesOnly) || i % 3 == 0;
            Add({.project = alpha ? Alpha : Beta, .category = expense ? Copies : Research, .type = expense ? 1 : 0,
                 .day = kDay + i % 40, .hours = 0.25 * (1 + i % 6), .net = 10.0 + i * 0.37, .tax1 = 0.01 * (i % 9),
                 .writeoff = i % 11 == 0 ? 1.5 : 0.0, .applied = i % 13 == 0});
        }
        // A retainer that leaves the entries paid from it out of the sums.
        if (mix == Mix::RetainerInAlpha || mix == Mix::RetainerInBeta)
            Add({.project = mix == Mix::RetainerInAlpha ? Alpha : Beta, .category = Retainer, .type = -4,
                 .day = kDay + 3, .net = 500.0});
        for (int i = 0; mix == Mix::ManyRetainersInBeta && i < 520; ++i)
            Add({.project = Beta, .category = Retainer, .type = -4, .day = kDay + i % 40, .net = 25.0 + i});
        const int afterTheDates = mix == Mix::AlphaMostlyAfterTheDates   ? 3 * count
                                  : mix == Mix::AlphaLongByItsIndexAlone ? 2500
                                  : mix == Mix::AlphaShortLongByItsIndex ? 5500
                                                                         : 0;
        for (int i = 0; i < afterTheDates; ++i)
            Add({.project = Alpha, .category = Research, .day = kDay + 300 + i % 40, .hours = 0.5, .net = 20.0});
        Exec(QStringLiteral("COMMIT"));
    }

    // The report of both projects as its window shows it.
    std::shared_ptr<ReportControl> NewReport() const
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report, ReportType::MultiProject);
        report->SetJobID(projects);
        report->SubSortCol = subSort;
        report->SubtotalOnSubsort = subtotals;
        report->ShowTimeExpenseSubtotals = timeExpense;
        report->Page.PageSetupString = paper.isEmpty() ? LetterPageSetup() : paper;
        if (columnSize > 0)
            report->Page.FontSize = columnSize;
        if (spacing > 0)
            report->Page.ColumnTextLeading = spacing;
        if (defaultLayout)
            report->Layout().columns.clear();
        else
            report->SetInited(true);
        return report;
    }

    // The report printed at once: its groups summed as they are gathered.
    struct Whole {
        QString lastPage;
        QString text;
        ReportSubTotals totals;
        QList<ReportSubTotals> groups;
        QList<bool> expenseOnly;
        QList<qsizetype> rows;
        // Each group's value (its project).
        QList<int> values;
        int pages = 0;
        // The last page as the window shows it: without the page's end.
        [[nodiscard]] QString LastPageShown() const
        {
            return lastPage.endsWith(QLatin1Char('\f')) ? lastPage.chopped(1) : lastPage;
        }
    };
    // The report's totals, and each group's sums, kind and rows.
    static Whole SumsOf(const ReportControl& report)
    {
        Whole whole;
        whole.totals = *report.ReportTotals;
        for (const auto& group : report.ShownGroups()) {
            EXPECT_FALSE(group->SumsPending());
            // A sub-sorted value's heading has no subtotals of its own.
            whole.groups << (group->Subtotals() ? *group->Subtotals() : ReportSubTotals());
            whole.expenseOnly << group->isExpenseType;
            whole.rows << group->RowCount();
            whole.values << group->JobID;
        }
        return whole;
    }
    Whole PrintedWhole()
    {
        print->fromPage = 0;
        const auto report = NewReport();
        report->MakeReport(false, false);
        Whole whole = SumsOf(*report);
        whole.pages = PdfCheck::Pages(print->printFile);
        whole.lastPage = LastPage(print->printFile);
        whole.text = AllText(print->printFile);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<ReportWin*>(window))
                shown->close();
        }
        QApplication::processEvents();
        QFile::remove(print->printFile);
        return whole;
    }

    ReportWin* OpenWindow() { return ReportWindows::RptWin(Opened()->RWin()); }
    // The many short projects in a window whose page 1 gathers few groups:
    // the rest come a stretch at a time. Nothing when no window opened.
    ReportWin* OpenManyShortProjects(std::shared_ptr<ReportControl>& report)
    {
        Lower();
        AddManyShortProjects();
        ReportControl::SetFirstGatherRows(40);
        report = Opened();
        return ReportWindows::RptWin(report->RWin());
    }
    std::shared_ptr<ReportControl> Opened()
    {
        auto report = NewReport();
        report->MakeReport(false, true);
        return report;
    }

    static QString LastPage(const QString& pdf)
    {
        const QString last = QString::number(PdfCheck::Pages(pdf));
        return PdfCheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), last,
                                                          QStringLiteral("-l"), last, pdf, QStringLiteral("-")});
    }

    // The first pages in the preview file are the first pages printed.
    static void ExpectFirstPagesAsPrinted(ReportWinController& controller, const Whole& whole)
    {
        const QStringList first = PdfCheck::PageTexts(controller.Output().PDFPreviewFile());
        const QStringList printed = whole.text.split(QLatin1Char('\f'));
        ASSERT_EQ(first.size(), ReportOutput::kFirstPreviewPages);
        for (qsizetype p = 0; p < first.size(); ++p)
            EXPECT_EQ(first.at(p).toStdString(), printed.value(p).toStdString()) << "page " << p + 1;
    }

    static int Streamed(const ReportControl& report)
    {
        int streamed = 0;
        for (const auto& group : report.ShownGroups())
            streamed += group && group->RestRows ? 1 : 0;
        return streamed;
    }

    static void ExpectSame(const ReportSubTotals& shown, const ReportSubTotals& whole, const char* what)
    {
        EXPECT_DOUBLE_EQ(shown.Net, whole.Net) << what;
        EXPECT_DOUBLE_EQ(shown.Markup, whole.Markup) << what;
        EXPECT_DOUBLE_EQ(shown.Tax1, whole.Tax1) << what;
        EXPECT_DOUBLE_EQ(shown.Total, whole.Total) << what;
        EXPECT_DOUBLE_EQ(shown.Writeoff, whole.Writeoff) << what;
        EXPECT_DOUBLE_EQ(shown.hours, whole.hours) << what;
    }

    // The report's totals, and each group's sums, kind and rows, as the
    // report printed whole has them.
    static void ExpectAsPrinted(const ReportControl& report, const Whole& whole)
    {
        ExpectAsPrinted(SumsOf(report), whole);
    }
    static void ExpectAsPrinted(const Whole& shown, const Whole& whole)
    {
        ExpectSame(shown.totals, whole.totals, "report");
        ASSERT_EQ(shown.groups.size(), whole.groups.size());
        for (qsizetype g = 0; g < shown.groups.size(); ++g) {
            ExpectSame(shown.groups.at(g), whole.groups.at(g), "group");
            EXPECT_EQ(shown.expenseOnly.at(g), whole.expenseOnly.at(g)) << "group " << g;
            EXPECT_EQ(shown.rows.at(g), whole.rows.at(g)) << "group " << g;
        }
    }

    // The projects of AddManyShortProjects given a retainer row.
    static bool HoldsRetainerRow(int project) { return (project - 100) % 50 == 7; }

    // A firm's many short projects: without entries, of one entry, of up
    // to eight, with a retainer row, and one long project among them,
    // named out of their ids' order.
    void AddManyShortProjects()
    {
        projects.clear();
        Exec(QStringLiteral("BEGIN"));
        for (int p = 0; p < 150; ++p) {
            const int project = 100 + p;
            AddProject(project, baker, QString::number(3000 + p),
                       QStringLiteral("Matter %1").arg((p * 37) % 150, 3, 10, QLatin1Char('0')));
            projects << project;
            const int entries = p == 60 ? 260 : p % 9;
            for (int i = 0; i < entries; ++i) {
                const bool expense = (p + i) % 4 == 0;
                Add({.project = project, .category = expense ? Copies : Research, .type = expense ? 1 : 0,
                     .day = kDay + (i * 7 + p) % 40, .hours = 0.25 * (1 + i % 6), .net = 10.0 + i * 0.37 + p,
                     .tax1 = 0.01 * (i % 9), .writeoff = i % 11 == 0 ? 1.5 : 0.0, .applied = (p + i) % 13 == 0});
            }
            if (HoldsRetainerRow(project))
                Add({.project = project, .category = Retainer, .type = -4, .day = kDay + 3, .net = 500.0});
        }
        Exec(QStringLiteral("COMMIT"));
    }

    // Eighty projects of thirty entries each: more entries in all than a
    // stretch gathers, each project a page or less.
    void AddEightyMatters()
    {
        projects.clear();
        Exec(QStringLiteral("BEGIN"));
        for (int p = 0; p < 80; ++p) {
            const int project = 100 + p;
            AddProject(project, baker, QString::number(3000 + p),
                       QStringLiteral("Matter %1").arg(p, 2, 10, QLatin1Char('0')));
            projects << project;
            for (int i = 0; i < 30; ++i)
                Add({.project = project, .category = Research, .day = kDay + i, .hours = 0.5, .net = 10.0 + p});
        }
        Exec(QStringLiteral("COMMIT"));
    }

    // The window's report once every page and sum has come: the report
    // printed whole, its last page among them, and nothing told the clerk.
    void ExpectEndsAsPrinted(ReportWin& window, const Whole& whole)
    {
        ReportWinController& controller = window.Controller();
        ASSERT_TRUE(WaitForTheRest(controller));
        EXPECT_EQ(controller.Output().PDFPageCount(), whole.pages);
        EXPECT_EQ(ShownPage(&window, whole.pages), whole.LastPageShown());
        ExpectAsPrinted(*controller.Report(), whole);
        EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
    }

    static bool WaitForTheRest(ReportWinController& controller)
    {
        return QTest::qWaitFor([&] { return controller.Output().PreviewComplete(); }, 120000);
    }

    // Three projects of count entries in turn, none long: Gamma is Baker's.
    void AddThreeProjects(int count)
    {
        AddProject(Gamma, baker, QStringLiteral("2002"), QStringLiteral("Filing"));
        projects << Gamma;
        Exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < count; ++i) {
            const int project = i % 3 == 0 ? int(Alpha) : i % 3 == 1 ? int(Beta) : int(Gamma);
            const bool expense = i % 5 == 0;
            Add({.project = project, .category = expense ? Copies : Research, .type = expense ? 1 : 0,
                 .day = kDay + i % 40, .hours = 0.25 * (1 + i % 6), .net = 10.0 + i * 0.37, .tax1 = 0.01 * (i % 9),
                 .writeoff = i % 11 == 0 ? 1.5 : 0.0});
        }
        Exec(QStringLiteral("COMMIT"));
    }

    // Page 1 as the window draws its picture before the rest is gathered:
    // from the window's page, page 1 alone.
    QString PageOneShown(ReportWinController& controller)
    {
        PDFReportPrinter printer(*controller.Report(), controller.FieldDict());
        printer.SetPageLimit(1);
        const QString file = printer.PrintDoc(output.path());
        EXPECT_FALSE(file.isEmpty());
        const QString text = file.isEmpty() ? QString() : AllText(file).split(QLatin1Char('\f')).value(0);
        QFile::remove(file);
        return text;
    }

    static QString AllText(const QString& pdf)
    {
        return PdfCheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }

    enum { Gamma = 11 };
    QList<int> projects{Alpha, Beta};
    // The report's sort and subtotals.
    QString subSort;
    bool subtotals = false;
    bool timeExpense = false;
    // The layout made by default for the report, its columns fitted to the
    // report's texts.
    bool defaultLayout = false;
    // The report's paper and column type (the fixture's own when unset).
    QString paper;
    int columnSize = 0;
    int spacing = 0;
    std::pair<qsizetype, qsizetype> before{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
    qsizetype firstGather = ReportControl::FirstGatherRows();
    qsizetype firstStretch = ReportControl::FirstStretchRows();
};

class TotalsBehindCases : public ReportWinTotalsBehindTest, public ::testing::WithParamInterface<BehindCase> {};

// A page 1 with room for more rows than the window gathers before it.
struct RoomyPageCase {
    const char* name;
    QString paper;
    int columnSize;
    int spacing;
    // The rows of the first stretch (0: the program's own).
    qsizetype firstStretch;
};

class RoomyPageOneCases : public ReportWinTotalsBehindTest, public ::testing::WithParamInterface<RoomyPageCase> {};

// A sort whose groups are subtotalled by its values, or into time and
// expenses.
struct SortedCase {
    const char* name;
    const char* subSort;
    bool subtotals;
    bool timeExpense;
};

// A big project's report sub-sorted with subtotals, in the layout the report
// keeps or in one made by default; its entries spread among so many
// timekeepers.
struct BigProjectCase {
    const char* name;
    const char* subSort;
    const char* column;
    bool defaultLayout;
    int timekeepers = 1;
};

class BigProjectCases : public ReportWinTotalsBehindTest, public ::testing::WithParamInterface<BigProjectCase> {};

class SortedBehindCases : public ReportWinTotalsBehindTest, public ::testing::WithParamInterface<SortedCase> {};

// The orders a report of many short projects reads its groups together in:
// its entries by date, or its expenses or its time first.
class ManyShortProjectsCases : public ReportWinTotalsBehindTest, public ::testing::WithParamInterface<SortedCase> {};

} // namespace

TEST_P(TotalsBehindCases, TheTotalsThatArriveAfterPageOneAreThoseOfTheReportSummedWhole)
{
    if (!GetParam().ownLimits)
        Lower();
    AddMix(GetParam().mix, GetParam().entries);
    const Whole whole = PrintedWhole();
    ASSERT_GT(whole.pages, ReportOutput::kFirstPreviewPages) << Told().join(QLatin1Char('|')).toStdString();

    // Page 1 is on show while the totals are still being summed.
    ReportGroupSums::HoldForTests(true);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const std::shared_ptr<ReportControl> report = controller.Report();
    ASSERT_TRUE(report->SumsPending());
    // Page 1 drawn before the totals is the page printed with them: no
    // group whose sums are still to come ends on it.
    EXPECT_EQ(PageOneShown(controller).toStdString(), whole.text.split(QLatin1Char('\f')).value(0).toStdString());
    EXPECT_FALSE(controller.Output().PreviewComplete());
    // Page 1 alone, then the first pages once it is on show.
    EXPECT_EQ(controller.Output().PDFPageCount(), 1);
    EXPECT_TRUE(controller.Output().FirstPagesPending());
    ASSERT_TRUE(WaitForFirstPages(window));
    EXPECT_TRUE(report->SumsPending());
    EXPECT_GT(Streamed(*report), 0);
    // A long group is counted only as far as its first pages need, whether
    // or not the report shows retainer rows: the rest is counted behind them.
    if (GetParam().countedBehind) {
        ASSERT_TRUE(report->IncludeRetainers);
        for (qsizetype g = 0; g < report->ShownGroups().size(); ++g) {
            if (report->ShownGroups().at(g)->RestRows) {
                EXPECT_LT(report->ShownGroups().at(g)->RowCount(), whole.rows.value(g)) << "group " << g;
            }
        }
    }
    // Too many retainer rows to look a group's up among: a long group is
    // counted whole before its pages show, to learn that it holds none.
    if (GetParam().mix == Mix::ManyRetainersInBeta) {
        ASSERT_TRUE(report->IncludeRetainers);
        for (qsizetype g = 0; g < report->ShownGroups().size(); ++g) {
            if (report->ShownGroups().at(g)->RestRows) {
                EXPECT_EQ(report->ShownGroups().at(g)->RowCount(), whole.rows.value(g)) << "group " << g;
            }
        }
    }
    EXPECT_EQ(controller.Output().PDFPageCount(), ReportOutput::kFirstPreviewPages);
    // At the program's limits the first pages drawn before the totals are
    // the pages printed with them: no group whose sums are still to come
    // ends on them. (Lowered limits stream groups shorter than those pages.)
    if (GetParam().ownLimits) {
        ASSERT_NO_FATAL_FAILURE(ExpectFirstPagesAsPrinted(controller, whole));
    }
    EXPECT_EQ(window->Toolbar().TotalPagesST()->text(),
              QString::number(ReportOutput::kFirstPreviewPages) + QStringLiteral("\u2026"));
    // The clerk reads on meanwhile.
    QTest::mouseClick(window->Toolbar().NextBtn(), Qt::LeftButton);
    ASSERT_EQ(window->Navigator().CurrentPage(), 2);

    ReportGroupSums::HoldForTests(false);
    ASSERT_TRUE(WaitForTheRest(controller));
    EXPECT_FALSE(report->SumsPending());
    EXPECT_EQ(window->Navigator().CurrentPage(), 2);
    EXPECT_EQ(controller.Output().PDFPageCount(), whole.pages);
    // The last page turned to is the last page printed.
    EXPECT_EQ(ShownPage(window, whole.pages), whole.LastPageShown());
    ExpectAsPrinted(*report, whole);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, TotalsBehindCases,
                         ::testing::Values(
                             BehindCase{"SeveralLongGroups", Mix::TwoLong, 900, false},
                             BehindCase{"ARetainerRowHoldsItsGroupWhole", Mix::RetainerInAlpha, 900, false},
                             BehindCase{"AnExpenseOnlyGroup", Mix::AlphaExpensesOnly, 900, false},
                             BehindCase{"ARetainerRowElsewhereLeavesALongGroupCountedBehind", Mix::RetainerInBeta,
                                        4400, false, true},
                             BehindCase{"AGroupOfMoreThanFiveThousand", Mix::TwoLong, 10200, true},
                             BehindCase{"ManyRetainerRowsElsewhereLeaveALongGroupCountedWhole",
                                        Mix::ManyRetainersInBeta, 4400, false},
                             BehindCase{"AGroupMostOfWhoseEntriesTheReportLeavesOut",
                                        Mix::AlphaMostlyAfterTheDates, 900, false},
                             BehindCase{"AGroupOfMoreRowsThanTheFirstPagesShowWhoseIndexCountsItLong",
                                        Mix::AlphaLongByItsIndexAlone, 6000, true},
                             BehindCase{"AGroupOfFewerRowsThanTheFirstPagesShowWhoseIndexCountsItLong",
                                        Mix::AlphaShortLongByItsIndex, 12000, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Page 1 does not wait to count a group that is most of the file as far as
// the choice of how its rest is read needs: the first pages, which read on
// from it, make that choice, and the report ends as printed.
TEST_F(ReportWinTotalsBehindTest, AGroupMostOfTheFileLeavesHowItsRestIsReadToTheFirstPages)
{
    // Page 1 shows held rows alone.
    ReportRowSource::SetLimits(100, 60);
    AddMix(Mix::AlphaMostOfTheFile, 10000);
    const Whole whole = PrintedWhole();
    ReportGroupSums::HoldForTests(true);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const std::shared_ptr<ReportControl> report = controller.Report();
    EXPECT_EQ(PageOneShown(controller).toStdString(), whole.text.split(QLatin1Char('\f')).value(0).toStdString());
    const auto alphaRest = [&] {
        const auto& alpha = report->ShownGroups().value(0);
        return alpha ? alpha->RestRows : nullptr;
    };
    ASSERT_NE(alphaRest(), nullptr);
    EXPECT_TRUE(alphaRest()->SeekChoicePending());
    ASSERT_TRUE(WaitForFirstPages(window));
    ASSERT_NE(alphaRest(), nullptr);
    EXPECT_FALSE(alphaRest()->SeekChoicePending());
    EXPECT_TRUE(alphaRest()->SeeksByFirstKey(DBOps::DataDB()));
    ASSERT_NO_FATAL_FAILURE(ExpectFirstPagesAsPrinted(controller, whole));

    ReportGroupSums::HoldForTests(false);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsAsPrinted(*window, whole));
}

// Page 1 reads no more of a long group's entries than tell that it is
// long, where its project's own index already counts more of them than the
// first pages show: its rest and sums are taken from that count and the
// pass behind the page, and the report ends as printed.
TEST_F(ReportWinTotalsBehindTest, PageOneCountsALongGroupOnlyAsFarAsTellsItLong)
{
    AddMix(Mix::TwoLong, 10200);
    const Whole whole = PrintedWhole();
    ReportGroupSums::HoldForTests(true);
    std::optional<StatementCounter> statements(std::in_place, DBOps::DataDB(), StatementCounter::Text::WithValues);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    const QStringList read = statements->Statements();
    statements.reset();
    // The counts through the report's conditions (the dates among them),
    // each with the most rows it reads.
    static const QRegularExpression conditionsCount(
        QStringLiteral("^SELECT COUNT\\(\\*\\) AS Rows FROM \\(SELECT 1 FROM DataEntryTable WHERE .*de_EntryDate.* "
                       "LIMIT (\\d+)\\)$"));
    int counts = 0;
    for (const QString& sql : read) {
        const QRegularExpressionMatch found = conditionsCount.match(sql);
        if (!found.hasMatch())
            continue;
        ++counts;
        EXPECT_LE(found.captured(1).toLongLong(), ReportRowSource::HeldRows() + 1) << sql.toStdString();
    }
    EXPECT_GT(counts, 0) << read.join(QLatin1Char('\n')).toStdString();
    ReportWinController& controller = window->Controller();
    EXPECT_EQ(PageOneShown(controller).toStdString(), whole.text.split(QLatin1Char('\f')).value(0).toStdString());
    ASSERT_TRUE(WaitForFirstPages(window));
    ASSERT_NO_FATAL_FAILURE(ExpectFirstPagesAsPrinted(controller, whole));

    ReportGroupSums::HoldForTests(false);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsAsPrinted(*window, whole));
}

// A firm's many short projects gathered behind page 1 a stretch at a time,
// read together: projects without entries, of one entry, streamed, with a
// retainer row, and one long project among them, in an order that is not
// their ids'. With time and expense subtotals each project's time and its
// expenses are read together apart; sub-sorted with subtotals, each
// project's groups are read on the lanes. The window ends with the report
// printed whole: every page, every group's sums and rows, the totals.
TEST_P(ManyShortProjectsCases, GatheredBehindEndAsThePrintedReport)
{
    subSort = QString::fromLatin1(GetParam().subSort);
    subtotals = GetParam().subtotals;
    timeExpense = GetParam().timeExpense;
    Lower();
    AddManyShortProjects();
    const Whole whole = PrintedWhole();
    // Page 1 gathers few groups: the rest come a stretch at a time.
    ReportControl::SetFirstGatherRows(40);
    // Every group is gathered while the long project's sums are held, and
    // every page is drawn before they come: a page drawn without a group's
    // sums leaves nothing of them behind (the long project shows its
    // expenses first, its time only in the rest summed behind).
    ReportGroupSums::HoldForTests(true);
    const std::shared_ptr<ReportControl> report = Opened();
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(report->GatheringPending());
    ReportWinController& controller = window->Controller();
    // The report's own connection sums no short project's group on its own
    // behind page 1: the groups were read together (the rest of a project
    // whose retainer rows leave its group is summed again).
    std::optional<StatementCounter> statements(std::in_place, DBOps::DataDB(), StatementCounter::Text::WithValues);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !report->GatheringPending(); }, 120000));
    QStringList alone;
    for (const QString& sql : statements->Statements()) {
        static const QRegularExpression oneProject(QStringLiteral("de_JobID = (\\d+)"));
        const QRegularExpressionMatch project = oneProject.match(sql);
        if (sql.startsWith(QStringLiteral("SELECT de_Charges AS Net")) && project.hasMatch()
            && !HoldsRetainerRow(project.captured(1).toInt()))
            alone << sql;
    }
    statements.reset();
    EXPECT_TRUE(alone.isEmpty()) << alone.size() << "\n" << alone.join(QLatin1Char('\n')).toStdString();
    // A sub-sorted value's groups are summed as they are read: only a
    // project's own group waits for its sums.
    if (!subtotals) {
        ASSERT_TRUE(report->SumsPending());
        PDFReportPrinter printer(*report, controller.FieldDict());
        QFile::remove(printer.PrintDoc(output.path()));
    }
    ReportGroupSums::HoldForTests(false);
    ASSERT_TRUE(WaitForTheRest(controller));
    EXPECT_FALSE(report->GatheringPending());
    EXPECT_FALSE(report->SumsPending());
    // A sub-sorted value's groups are of a day, a category or a
    // timekeeper: fewer of them are long enough to stream.
    EXPECT_GT(Streamed(*report), subtotals ? 0 : 50);
    const QString saved = QDir(output.path()).filePath(QStringLiteral("saved.pdf"));
    chooser->answers.push_back(saved);
    controller.Output().SavePDF();
    EXPECT_TRUE(AllText(saved) == whole.text);
    ExpectAsPrinted(*report, whole);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, ManyShortProjectsCases,
                         ::testing::Values(SortedCase{"ByDate", "", false, false},
                                           SortedCase{"ByDateSubtotalled", "Date", true, false},
                                           SortedCase{"ByCategorySubtotalled", "Billing Category", true, false},
                                           SortedCase{"ByTimekeeperSubtotalled", "Timekeeper", true, false},
                                           SortedCase{"ExpensesFirst", "Show Expense entries first", false, false},
                                           SortedCase{"TimeFirst", "Show Time entries first", false, false},
                                           SortedCase{"ExpensesFirstInTimeAndExpenseSubtotals",
                                                      "Show Expense entries first", false, true},
                                           SortedCase{"TimeFirstInTimeAndExpenseSubtotals",
                                                      "Show Time entries first", false, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

namespace {

// What the window held when page 1 was first painted: the groups gathered,
// and whether the totals summed behind it were still to come.
struct FirstPaint {
    qsizetype groups = 0;
    bool sumsPending = false;
};

class FirstPaintSeen : public QObject {
public:
    FirstPaintSeen(QWidget* canvas, const ReportControl& report) : m_report(report)
    {
        canvas->installEventFilter(this);
    }
    std::optional<FirstPaint> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen)
            seen = FirstPaint{m_report.ShownGroups().size(), m_report.SumsPending()};
        return QObject::eventFilter(watched, event);
    }

private:
    const ReportControl& m_report;
};

} // namespace

// Page 1 reaches the screen before the work behind it goes on: no group is
// gathered after it, and no total summed behind it is put on the page,
// before the window's first paint.
TEST_F(ReportWinTotalsBehindTest, PageOneIsPaintedBeforeMoreIsGathered)
{
    std::shared_ptr<ReportControl> report;
    ReportWin* window = OpenManyShortProjects(report);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(report->GatheringPending());
    const qsizetype gathered = report->ShownGroups().size();
    FirstPaintSeen paint(&window->PreviewCanvas(), *report);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paint.seen.has_value(); }, 10000));
    EXPECT_EQ(paint.seen->groups, gathered);
    ASSERT_TRUE(WaitForTheRest(window->Controller()));
    EXPECT_GT(report->ShownGroups().size(), gathered);
}

TEST_F(ReportWinTotalsBehindTest, PageOneIsPaintedBeforeTheTotalsSummedBehindItAreShown)
{
    Lower();
    AddMix(Mix::TwoLong, 900);
    const std::shared_ptr<ReportControl> report = Opened();
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(report->SumsPending());
    ASSERT_FALSE(report->GatheringPending());
    // The totals are summed before any event is let through.
    QElapsedTimer waited;
    waited.start();
    while (!report->SumsReady() && waited.elapsed() < 60000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(report->SumsReady());
    FirstPaintSeen paint(&window->PreviewCanvas(), *report);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paint.seen.has_value(); }, 10000));
    EXPECT_TRUE(paint.seen->sumsPending);
    ASSERT_TRUE(WaitForTheRest(window->Controller()));
    EXPECT_FALSE(report->SumsPending());
}

// The later projects' groups are read ahead of their gathering, and one
// of them changes before it is gathered: what was read ahead no longer
// stands, and the window ends with the report as printed after the change.
TEST_F(ReportWinTotalsBehindTest, EntriesChangedAfterTheGroupsWereReadAheadAreReadAgain)
{
    std::shared_ptr<ReportControl> report;
    ReportWin* window = OpenManyShortProjects(report);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(report->GatheringPending());
    // No event is let through meanwhile, so nothing more is gathered.
    QElapsedTimer waited;
    waited.start();
    while (ReportGroupsAhead::Running() > 0 && waited.elapsed() < 60000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(ReportGroupsAhead::Running(), 0);
    ASSERT_TRUE(report->GatheringPending());
    // The project gathered last, through the program's own connection.
    ASSERT_TRUE(DBOps::DataDB()->Execute(
        QStringLiteral("UPDATE DataEntryTable SET de_Charges = de_Charges + 100, de_EntryTotal = de_EntryTotal + 100, "
                       "de_Hours = de_Hours + 1 WHERE de_JobID = ?"),
        {projects.last()}));
    ReportWinController& controller = window->Controller();
    ASSERT_TRUE(WaitForTheRest(controller));
    const QString saved = QDir(output.path()).filePath(QStringLiteral("saved.pdf"));
    chooser->answers.push_back(saved);
    controller.Output().SavePDF();
    Whole shown = SumsOf(*report);
    shown.text = AllText(saved);
    const Whole whole = PrintedWhole();
    EXPECT_TRUE(shown.text == whole.text);
    ExpectAsPrinted(shown, whole);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// End pressed while page 1 shows alone: the pages after it are not drawn
// before the totals, and the last pages are drawn with the count.
TEST_F(ReportWinTotalsBehindTest, EndPressedOnPageOneAloneWaitsForTheLastPagesOnly)
{
    Lower();
    AddMix(Mix::TwoLong, 2000);
    const Whole whole = PrintedWhole();
    ASSERT_GT(whole.pages, ReportOutput::kWholePreviewPages);

    ReportGroupSums::HoldForTests(true);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_TRUE(controller.Report()->SumsPending());
    ASSERT_EQ(controller.Output().PDFPageCount(), 1);
    ASSERT_TRUE(controller.Output().FirstPagesPending());
    QTest::keyClick(window->Toolbar().PageEF(), Qt::Key_End);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.Output().FirstPagesPending(); }, 10000));
    EXPECT_EQ(controller.Output().PDFPageCount(), 1);
    EXPECT_TRUE(controller.Report()->SumsPending());
    EXPECT_EQ(window->Navigator().CurrentPage(), 1);

    // Each preview file put on show: where it begins, and how many pages;
    // page 1 alone first.
    QList<std::pair<int, int>> previews{{1, 1}};
    QObject::connect(&controller, &ReportWinController::StateChanged, &controller, [&] {
        const ReportOutput& shown = controller.Output();
        if (previews.isEmpty() || previews.last().first != shown.PreviewFirstPage())
            previews.append({shown.PreviewFirstPage(), shown.PDFPageCount()});
    });
    ReportGroupSums::HoldForTests(false);
    ASSERT_TRUE(WaitForTheRest(controller));
    EXPECT_EQ(window->Navigator().CurrentPage(), whole.pages);
    EXPECT_EQ(controller.Output().PreviewFirstPage(), whole.pages - ReportOutput::kFirstPreviewPages + 1);
    EXPECT_EQ(ShownPage(window, whole.pages), whole.LastPageShown());
    // The last page was drawn alone and put on show before the pages about
    // it.
    const QList<std::pair<int, int>> expected{{1, 1},
                                              {whole.pages, whole.pages},
                                              {whole.pages - ReportOutput::kFirstPreviewPages + 1, whole.pages}};
    EXPECT_EQ(previews, expected);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// A report of many groups closes without its groups going on the
// window's thread: once the window and the report have both let go of them,
// they go on a thread of their own.
TEST_F(ReportWinTotalsBehindTest, ClosingAReportOfManyGroupsLetsThemGoBehindTheWindow)
{
    ReportData::SetLetGoBehindForTests(100);
    const auto restore = qScopeGuard([] {
        LetGoBehind::HoldForTests(false);
        LetGoBehind::Wait();
        ReportData::SetLetGoBehindForTests(0);
    });
    subSort = QStringLiteral("Date");
    subtotals = true;
    AddEightyMatters();
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitForTheRest(window->Controller()));
    const std::weak_ptr<ReportControl> report = window->Controller().Report();
    std::vector<std::weak_ptr<ReportData>> groups;
    for (const auto& group : report.lock()->ShownGroups())
        groups.push_back(group);
    ASSERT_GT(groups.size(), 100U);
    const auto alive = [&] {
        return std::count_if(groups.cbegin(), groups.cend(), [](const auto& group) { return !group.expired(); });
    };

    LetGoBehind::HoldForTests(true);
    QPointer<ReportWin> closing = window;
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(report.expired());
    // Handed over whole, none gone here.
    EXPECT_EQ(alive(), static_cast<std::ptrdiff_t>(groups.size()));
    LetGoBehind::HoldForTests(false);
    LetGoBehind::Wait();
    EXPECT_EQ(alive(), 0);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportWinTotalsBehindTest, ClosingTheWindowBeforeTheTotalsArriveStopsTheirSumming)
{
    Lower();
    AddMix(Mix::TwoLong, 900);
    ReportGroupSums::HoldForTests(true);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    const std::weak_ptr<ReportControl> report = window->Controller().Report();
    ASSERT_TRUE(report.lock()->SumsPending());
    ASSERT_GT(ReportGroupSums::Running(), 0);

    QPointer<ReportWin> closing = window;
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // The summing stops although its hold was never lifted, and nothing of
    // the window is touched when it would have ended.
    EXPECT_TRUE(QTest::qWaitFor([] { return ReportGroupSums::Running() == 0; }, 10000));
    EXPECT_TRUE(report.expired());
    ReportGroupSums::HoldForTests(false);
    QTest::qWait(50);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportWinTotalsBehindTest, APdfSavedAtOnceWaitsForTheTotalsAndHoldsThem)
{
    Lower();
    AddMix(Mix::TwoLong, 900);
    const Whole whole = PrintedWhole();

    ReportGroupSums::HoldForTests(true);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_TRUE(controller.Report()->SumsPending());

    // Saved before the totals came in: the save waits for them.
    const QString saved = QDir(output.path()).filePath(QStringLiteral("saved.pdf"));
    chooser->answers.push_back(saved);
    controller.Output().SavePDF();
    EXPECT_FALSE(controller.Report()->SumsPending());
    EXPECT_EQ(PdfCheck::Pages(saved), whole.pages);
    EXPECT_EQ(LastPage(saved), whole.lastPage);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportWinTotalsBehindTest, AReportOfFewPagesCountsThemWholeOnceItsTotalsAreIn)
{
    Lower();
    AddMix(Mix::TwoLong, 300);
    ReportGroupSums::HoldForTests(true);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_TRUE(controller.Report()->SumsPending());
    ASSERT_TRUE(WaitForFirstPages(window));
    const int pages = controller.Output().PDFPageCount();
    ASSERT_LT(pages, ReportOutput::kFirstPreviewPages);
    QLabel* count = window->Toolbar().TotalPagesST();
    EXPECT_EQ(count->text(), QString::number(pages) + QStringLiteral("\u2026"));

    ReportGroupSums::HoldForTests(false);
    ASSERT_TRUE(WaitForTheRest(controller));
    EXPECT_EQ(controller.Output().PDFPageCount(), pages);
    EXPECT_EQ(count->text(), QString::number(pages));
}

// Editing starts on a page that holds its totals: none arrive later to
// build the page being edited again.
TEST_F(ReportWinTotalsBehindTest, EditingTheLayoutWaitsForTheTotalsFirst)
{
    Lower();
    AddMix(Mix::TwoLong, 900);
    ReportGroupSums::HoldForTests(true);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    ASSERT_TRUE(controller.Report()->SumsPending());

    ASSERT_TRUE(controller.SetEditMode(true));
    EXPECT_TRUE(controller.EditMode());
    EXPECT_FALSE(controller.Report()->SumsPending());
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportWinTotalsBehindTest, AReportOfManyProjectsShowsPageOneBeforeTheLaterProjectsAreGathered)
{
    // Each project fills more than the first pages; the window gathers
    // about a page of rows before it shows them.
    AddThreeProjects(2100);
    print->fromPage = 0;
    const auto printed = NewReport();
    printed->MakeReport(false, false);
    ASSERT_EQ(printed->ShownGroups().size(), 3);
    const int pages = PdfCheck::Pages(print->printFile);
    const QString text = AllText(print->printFile);
    const ReportSubTotals totals = *printed->ReportTotals;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<ReportWin*>(window))
            shown->close();
    }
    QApplication::processEvents();
    ASSERT_GT(pages, ReportOutput::kFirstPreviewPages);
    ReportControl::SetFirstGatherRows(40);

    // Waited for between events, and wanted at once by a saved PDF: either
    // way the whole report arrives, the same as the report printed at once.
    for (const bool savedAtOnce : {false, true}) {
        ReportWin* window = OpenWindow();
        ASSERT_NE(window, nullptr);
        ReportWinController& controller = window->Controller();
        const std::shared_ptr<ReportControl> report = controller.Report();
        ASSERT_TRUE(report->GatheringPending());
        EXPECT_EQ(report->ShownGroups().size(), 1);
        EXPECT_TRUE(report->SumsPending());
        EXPECT_FALSE(controller.Output().PreviewComplete());
        EXPECT_EQ(controller.Output().PDFPageCount(), 1);
        EXPECT_TRUE(controller.Output().FirstPagesPending());
        EXPECT_EQ(PageOneShown(controller), text.split(QLatin1Char('\f')).value(0));

        QString file;
        if (savedAtOnce) {
            file = QDir(output.path()).filePath(QStringLiteral("saved.pdf"));
            chooser->answers.push_back(file);
            controller.Output().SavePDF();
        } else {
            ASSERT_TRUE(WaitForTheRest(controller));
            file = controller.Output().PDFPreviewFile();
        }
        EXPECT_FALSE(report->GatheringPending()) << savedAtOnce;
        EXPECT_FALSE(report->SumsPending()) << savedAtOnce;
        EXPECT_EQ(report->ShownGroups().size(), 3) << savedAtOnce;
        if (savedAtOnce) {
            EXPECT_EQ(PdfCheck::Pages(file), pages);
            EXPECT_EQ(AllText(file), text);
        } else {
            // The preview holds the pages about the page turned to, each
            // the page printed.
            EXPECT_EQ(controller.Output().PDFPageCount(), pages);
            const QStringList printedPages = text.split(QLatin1Char('\f'));
            for (const int page : {1, pages / 2, pages})
                EXPECT_EQ(ShownPage(window, page), printedPages.value(page - 1)) << page;
        }
        ExpectSame(*report->ReportTotals, totals, "report");
        window->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// A firm's projects of a few tens of entries each, more entries in all than
// a stretch gathers: the window gathers the projects that fill page 1
// before it shows it, not tens of them, and page 1 is the page printed.
TEST_F(ReportWinTotalsBehindTest, PageOneOfManyShortProjectsWaitsForTheProjectsItShowsOnly)
{
    AddEightyMatters();
    const Whole whole = PrintedWhole();
    ASSERT_GT(whole.pages, ReportOutput::kFirstPreviewPages);

    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const std::shared_ptr<ReportControl> report = controller.Report();
    ASSERT_TRUE(report->GatheringPending());
    // Page 1 shows some 50 rows; gathered as far as a stretch's 2,000 rows,
    // page 1 would wait for the first stretch's most projects, 50.
    EXPECT_LE(report->ShownGroups().size(), 10);
    ASSERT_EQ(controller.Output().PDFPageCount(), 1);
    EXPECT_EQ(PageOneShown(controller).toStdString(), whole.text.split(QLatin1Char('\f')).value(0).toStdString());

    ASSERT_TRUE(WaitForTheRest(controller));
    EXPECT_EQ(ShownPage(window, whole.pages), whole.LastPageShown());
    ExpectAsPrinted(*report, whole);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// Page 1 holds every project gathered before it while more are to come:
// the window gathers more before it shows page 1, which is the page
// printed, and the rest still comes behind it.
TEST_P(RoomyPageOneCases, PageOneThatHoldsEveryGroupGatheredShowsTheGroupsAfterThem)
{
    paper = GetParam().paper;
    columnSize = GetParam().columnSize;
    spacing = GetParam().spacing;
    AddEightyMatters();
    const Whole whole = PrintedWhole();
    const QString printedOne = whole.text.split(QLatin1Char('\f')).value(0);
    // Page 1 shows more rows than the window gathers first.
    if (GetParam().firstStretch > 0)
        ReportControl::SetFirstStretchRows(GetParam().firstStretch);
    ASSERT_GT(printedOne.count(QStringLiteral("Matter ")), 1);
    ASSERT_GT(printedOne.count(QRegularExpression(QStringLiteral("\\s0\\.50\\s"))), ReportControl::FirstStretchRows())
        << printedOne.toStdString();

    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const std::shared_ptr<ReportControl> report = controller.Report();
    ASSERT_TRUE(report->GatheringPending());
    ASSERT_EQ(controller.Output().PDFPageCount(), 1);
    EXPECT_EQ(PageOneShown(controller).toStdString(), printedOne.toStdString());

    ASSERT_TRUE(WaitForTheRest(controller));
    EXPECT_EQ(ShownPage(window, 1), printedOne);
    EXPECT_EQ(ShownPage(window, whole.pages), whole.LastPageShown());
    ExpectAsPrinted(*report, whole);
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RoomyPageOneCases,
    ::testing::Values(RoomyPageCase{"FirstStretchShortOfPageOne", {}, 0, 0, 5},
                      RoomyPageCase{"SmallestTypeTightSpacingTallPaper",
                                    QStringLiteral("qm-page-setup;842x1191;portrait;18,18,18,18"), 9, 1, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_P(SortedBehindCases, PageOneShowsBeforeTheLaterProjectsAreGatheredAndTheWholeEndsAsPrinted)
{
    subSort = QString::fromLatin1(GetParam().subSort);
    subtotals = GetParam().subtotals;
    timeExpense = GetParam().timeExpense;
    AddThreeProjects(1500);
    const Whole whole = PrintedWhole();
    ASSERT_GT(whole.pages, ReportOutput::kFirstPreviewPages) << Told().join(QLatin1Char('|')).toStdString();
    ReportControl::SetFirstGatherRows(40);

    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const std::shared_ptr<ReportControl> report = controller.Report();
    // Page 1 is on show with the first project gathered; the page count
    // says more are to come.
    ASSERT_TRUE(report->GatheringPending());
    EXPECT_LT(report->ShownGroups().size(), whole.groups.size());
    EXPECT_EQ(controller.Output().PDFPageCount(), 1);
    EXPECT_EQ(window->Toolbar().TotalPagesST()->text(), QStringLiteral("1\u2026"));

    ASSERT_TRUE(WaitForTheRest(controller));
    EXPECT_FALSE(report->GatheringPending());
    EXPECT_EQ(window->Toolbar().TotalPagesST()->text(), QString::number(whole.pages));
    EXPECT_EQ(controller.Output().PDFPageCount(), whole.pages);
    // Each page turned to is the page printed, the last one included.
    const QStringList printedPages = whole.text.split(QLatin1Char('\f'));
    for (const int page : {1, whole.pages / 2, whole.pages})
        EXPECT_EQ(ShownPage(window, page), printedPages.value(page - 1)) << page;
    ExpectSame(*report->ReportTotals, whole.totals, "report");
    const ReportGroups& groups = report->ShownGroups();
    ASSERT_EQ(groups.size(), whole.groups.size());
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (groups.at(g)->Subtotals())
            ExpectSame(*groups.at(g)->Subtotals(), whole.groups.at(g), "group");
    }
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// A sub-sorted report of a project that is most of the file finds its
// heading's first entry from the entry date's index, not by sorting the
// project's entries, and ends as printed.
TEST_F(ReportWinTotalsBehindTest, ASubSortedProjectMostOfTheFileFindsItsFirstEntryByDate)
{
    subSort = QStringLiteral("Date");
    subtotals = true;
    AddMix(Mix::AlphaMostOfTheFile, 4000);
    const Whole whole = PrintedWhole();
    std::optional<StatementCounter> statements(std::in_place, DBOps::DataDB(), StatementCounter::Text::WithValues);
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    const QStringList read = statements->Statements();
    statements.reset();
    // The first entries found of Alpha (the report's first project): each
    // from the date's index where the project's own index is passed over.
    const QString alpha = QString::number(Alpha);
    int firsts = 0;
    for (const QString& sql : read) {
        if (!sql.startsWith(QStringLiteral("SELECT de_ID AS EntryID FROM DataEntryTable")) || !sql.endsWith(QStringLiteral(" LIMIT 1"))
            || !sql.contains(QStringLiteral("de_JobID = ") + alpha))
            continue;
        ++firsts;
        EXPECT_TRUE(sql.contains(QStringLiteral("+de_JobID = ") + alpha) || sql.contains(QStringLiteral("INDEXED BY")))
            << sql.toStdString();
    }
    EXPECT_GT(firsts, 0) << read.join(QLatin1Char('\n')).toStdString();
    ReportWinController& controller = window->Controller();
    EXPECT_EQ(PageOneShown(controller).toStdString(), whole.text.split(QLatin1Char('\f')).value(0).toStdString());
    ASSERT_NO_FATAL_FAILURE(ExpectEndsAsPrinted(*window, whole));
}

// A project that is most of the file, sub-sorted with subtotals: page 1
// waits for the groups of its first sub-sort values alone, each summed as
// the whole report sums it, and the rest of its values and its total are
// gathered behind the page; the report then ends as printed.
TEST_P(BigProjectCases, ABigProjectsLaterSubSortValuesAreGatheredBehindPageOne)
{
    const BigProjectCase& big = GetParam();
    subSort = QString::fromLatin1(big.subSort);
    subtotals = true;
    defaultLayout = big.defaultLayout;
    // More entries than the columns of a layout made by default are fitted
    // to, and than page 1 needs.
    AddMix(Mix::AlphaMostOfTheFile, 12000);
    for (int t = 2; t <= big.timekeepers; ++t)
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (?, ?)"), {t, QStringLiteral("Keeper %1").arg(t)});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Timekeeper = 1 + de_ID % ?"), {big.timekeepers});
    const Whole whole = PrintedWhole();
    const auto alphaGroups = whole.values.count(int(Alpha));
    ASSERT_GT(alphaGroups, 2) << "Alpha's heading and more than one group";
    ReportWin* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const std::shared_ptr<ReportControl> report = controller.Report();
    ASSERT_TRUE(report->GatheringPending());
    // Alpha's heading and its first values' groups, the whole report's
    // first groups: not every group of Alpha's, nor its total.
    const ReportGroups& first = report->ShownGroups();
    ASSERT_GE(first.size(), 2);
    ASSERT_LT(first.size(), alphaGroups);
    EXPECT_TRUE(first.front()->BodyFldOnly);
    for (qsizetype g = 1; g < first.size(); ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(first.at(g)->JobID, Alpha);
        EXPECT_EQ(first.at(g)->SubSortColumn, QString::fromLatin1(big.column));
        ASSERT_NE(first.at(g)->Subtotals(), nullptr);
        ExpectSame(*first.at(g)->Subtotals(), whole.groups.at(g), "value's group");
    }
    // Page 1 as printed: in a layout made by default, its columns as wide.
    EXPECT_EQ(PageOneShown(controller).toStdString(), whole.text.split(QLatin1Char('\f')).value(0).toStdString());
    ASSERT_NO_FATAL_FAILURE(ExpectEndsAsPrinted(*window, whole));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BigProjectCases,
    ::testing::Values(BigProjectCase{"ByDateSaved", "Date", "de_EntryDate", false},
                      BigProjectCase{"ByDateMadeByDefault", "Date", "de_EntryDate", true},
                      BigProjectCase{"ByCategorySaved", "Billing Category", "de_Category", false},
                      BigProjectCase{"ByCategoryMadeByDefault", "Billing Category", "de_Category", true},
                      BigProjectCase{"ByTimekeeperSaved", "Timekeeper", "de_Timekeeper", false, 7}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

INSTANTIATE_TEST_SUITE_P(Reports, SortedBehindCases,
                         ::testing::Values(SortedCase{"ByCategorySubtotalled", "Billing Category", true, false},
                                           SortedCase{"ByDateSubtotalled", "Date", true, false},
                                           SortedCase{"ByTimekeeperSubtotalled", "Timekeeper", true, false},
                                           SortedCase{"ExpensesFirstInTimeAndExpenseSubtotals",
                                                      "Show Expense entries first", false, true},
                                           SortedCase{"TimeFirstInTimeAndExpenseSubtotals",
                                                      "Show Time entries first", false, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
