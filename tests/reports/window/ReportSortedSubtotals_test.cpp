// A report of several projects sorted with subtotals, opened in its window
// as a clerk opens it (its later projects gathered behind page 1, its long
// groups streaming their rows): every subtotal, every project's total and
// the report's totals are those sqlite3 sums from the data file, group by
// group in the report's order, and the report printed from the window
// prints the same figures on its subtotal lines, a group longer than a page
// among them.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/output/PDFReportPrinter.h"
#include "support/FileRows.h"

#include <QRegularExpression>

namespace {

// A sort of the report setup with its subtotals, and how sqlite3 groups each
// project's entries for them, in the report's order.
struct SortedSubtotalCase {
    const char* name;
    const char* subSort;
    bool subtotals;
    bool timeExpense;
    // The grouping and the order of the groups within a project.
    const char* groupedBy;
    const char* groupOrder;
};

class ReportSortedSubtotalsTest : public ReportWinTest,
                                  public ::testing::WithParamInterface<SortedSubtotalCase> {
protected:
    enum { Gamma = 11, Delta = 13 };

    ReportSortedSubtotalsTest()
    {
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        // A small file streams as a firm's does: a group past the run's
        // first rows holds one, a long one its first forty, and page 1
        // shows before the later projects are gathered.
        ReportRowSource::SetLimits(100, 40);
        ReportControl::SetWholeGroupRows(30);
        ReportControl::SetFirstGatherRows(40);
    }
    ~ReportSortedSubtotalsTest() override
    {
        ReportRowSource::SetLimits(limits.first, limits.second);
        ReportControl::SetWholeGroupRows(wholeRows);
        ReportControl::SetFirstGatherRows(firstGather);
    }

    // Four projects: Alpha of 160 entries, most of them research (a group
    // longer than a page), Beta of 40 in three categories, Gamma of 9 and
    // Delta of one; three timekeepers, twelve days, amounts of odd cents.
    void AddProjects()
    {
        AddProject(Gamma, baker, QStringLiteral("2002"), QStringLiteral("Filing"));
        AddProject(Delta, acme, QStringLiteral("1009"), QStringLiteral("Lease"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (2, 'Ann Ruiz'), (3, 'Lee Park')"));
        Exec(QStringLiteral("BEGIN"));
        const std::pair<int, int> projects[] = {{Alpha, 160}, {Beta, 40}, {Gamma, 9}, {Delta, 1}};
        for (const auto& [project, count] : projects) {
            for (int i = 0; i < count; ++i) {
                const int category = project == Alpha ? (i % 4 == 0 ? Copies : Research)
                                                      : (i % 3 == 0 ? Research : i % 3 == 1 ? Travel : Copies);
                const double net = 10.0 + i * 0.37 + project;
                Add({.project = project, .category = category, .type = category == Research ? 0 : 1,
                     .day = kDay + (i * 5 + project) % 12, .hours = category == Research ? 0.25 * (1 + i % 6) : 0,
                     .net = net, .tax1 = Utilities::QMRound(net * 0.0825), .writeoff = i % 11 == 0 ? 1.5 : 0.0});
            }
        }
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Timekeeper = 1 + (de_ID * 7) % 3"));
        Exec(QStringLiteral("COMMIT"));
    }

    std::shared_ptr<ReportControl> Opened() const
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report, ReportType::MultiProject);
        report->SetJobID(QList<int>{Alpha, Beta, Gamma, Delta});
        report->SubSortCol = QString::fromLatin1(GetParam().subSort);
        report->SubtotalOnSubsort = GetParam().subtotals;
        report->ShowTimeExpenseSubtotals = GetParam().timeExpense;
        report->Page.PageSetupString = LetterPageSetup();
        report->SetInited(true);
        report->MakeReport(false, true);
        return report;
    }

    // What sqlite3 sums of the entries: rows, then net, total, first tax,
    // write-off and the hours of time entries, each in cents.
    static QString Sums(const QString& rows)
    {
        return rows.section(QLatin1Char('|'), -6);
    }
    static constexpr char kSums[] =
        "COUNT(*), SUM(CAST(ROUND(de_Charges * 100) AS INTEGER)), SUM(CAST(ROUND(de_EntryTotal * 100) AS INTEGER)), "
        "SUM(CAST(ROUND(de_Tax1 * 100) AS INTEGER)), SUM(CAST(ROUND(de_WriteoffAmount * 100) AS INTEGER)), "
        "SUM(CASE WHEN de_Type = 0 THEN CAST(ROUND(de_Hours * 100) AS INTEGER) ELSE 0 END)";

    // The same figures of a group as the report has them.
    static QString Shown(qsizetype rows, const ReportSubTotals& sums)
    {
        const auto cents = [](double amount) { return QString::number(std::llround(amount * 100)); };
        return QStringList{QString::number(rows), cents(sums.Net), cents(sums.Total), cents(sums.Tax1),
                           cents(sums.Writeoff), cents(sums.hours)}
            .join(QLatin1Char('|'));
    }
    static QString Shown(const ReportSubTotals& sums, qsizetype rows) { return Shown(rows, sums); }

    std::pair<qsizetype, qsizetype> limits{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
    qsizetype wholeRows = ReportControl::WholeGroupRows();
    qsizetype firstGather = ReportControl::FirstGatherRows();
};

// The money texts of the printed text, in order.
QStringList MoneyOn(const QString& line)
{
    static const QRegularExpression money(QStringLiteral("-?[0-9][0-9,]*\\.[0-9]{2}\\b"));
    QStringList found;
    for (auto match = money.globalMatch(line); match.hasNext();)
        found << match.next().captured(0).remove(QLatin1Char(','));
    return found;
}

} // namespace

TEST_P(ReportSortedSubtotalsTest, EverySubtotalAndTotalOfTheStreamedReportIsTheFilesSum)
{
    AddProjects();
    const std::shared_ptr<ReportControl> report = Opened();
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    ASSERT_NE(window, nullptr) << Told().join(QLatin1Char('|')).toStdString();
    ReportWinController& controller = window->Controller();
    // Page 1 shows before the later projects are gathered.
    EXPECT_TRUE(report->GatheringPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Output().PreviewComplete(); }, 120000));
    ASSERT_FALSE(report->GatheringPending());
    ASSERT_FALSE(report->SumsPending());

    const QString file = db->FilePath();
    const QString grouping = QString::fromLatin1(GetParam().groupedBy);
    // Each group the report subtotals, in its order: by project, then by
    // the sub-sort value or into time and expenses.
    const QStringList groups = FileRows(
        file, QStringLiteral("SELECT de_JobID, %1, %2 FROM DataEntryTable GROUP BY de_JobID, %1 ORDER BY de_JobID, %3")
                  .arg(grouping, QLatin1String(kSums), QLatin1String(GetParam().groupOrder)));
    const QStringList projects =
        FileRows(file, QStringLiteral("SELECT de_JobID, %1 FROM DataEntryTable GROUP BY de_JobID ORDER BY de_JobID")
                           .arg(QLatin1String(kSums)));
    const QStringList all = FileRows(file, QStringLiteral("SELECT %1 FROM DataEntryTable").arg(QLatin1String(kSums)));
    ASSERT_EQ(projects.size(), 4);
    ASSERT_GE(groups.size(), 7);

    QStringList subtotalled;
    QStringList closing;
    int streamed = 0;
    for (const auto& group : report->ShownGroups()) {
        if (!group->Subtotals() || group->BodyFldOnly)
            continue;
        streamed += group->RestRows ? 1 : 0;
        const QString project = QString::number(group->GroupValue.value_or(0));
        if (group->SuppressBodyField) {
            // A sub-sorted project's closing group: the project's total.
            closing << project + QLatin1Char('|') + Shown(*group->Subtotals(), 0).section(QLatin1Char('|'), 1);
            continue;
        }
        subtotalled << project + QLatin1Char('|') + Shown(group->RowCount(), *group->Subtotals());
    }
    QStringList expected;
    for (const QString& row : groups)
        expected << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + Sums(row);
    EXPECT_EQ(subtotalled, expected);
    // The groups stream their rows past the run's first ones.
    EXPECT_GT(streamed, 0);
    if (GetParam().subtotals) {
        QStringList totals;
        for (const QString& row : projects)
            totals << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + Sums(row).section(QLatin1Char('|'), 1);
        EXPECT_EQ(closing, totals);
    }
    EXPECT_EQ(Shown(*report->ReportTotals, all.value(0).section(QLatin1Char('|'), 0, 0).toLongLong()),
              all.value(0));

    // Printed from the window: each subtotal line's total is the group's,
    // in the report's order, over as many pages as the window shows.
    PDFReportPrinter printer(*report, controller.FieldDict());
    const QString printed = printer.PrintDoc(output.path());
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(PdfCheck::Pages(printed), controller.Output().PDFPageCount());
    const QString text =
        PdfCheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")});
    // A subtotal line's label may wrap onto the line of its figures or
    // above it: the totals are read as they come in the text, each after
    // the one before.
    const QString term = Prefs::StringPrefs(Prefs::kSubtotalTerm);
    const QStringList printedMoney = MoneyOn(text);
    QStringList expectedTotals;
    const auto money = [](const QString& cents) {
        const qlonglong value = cents.toLongLong();
        return QStringLiteral("%1%2.%3")
            .arg(value < 0 ? QStringLiteral("-") : QString())
            .arg(std::llabs(value) / 100)
            .arg(std::llabs(value) % 100, 2, 10, QLatin1Char('0'));
    };
    qsizetype group = 0;
    for (const QString& project : projects) {
        const QString id = project.section(QLatin1Char('|'), 0, 0);
        for (; group < groups.size() && groups.at(group).section(QLatin1Char('|'), 0, 0) == id; ++group)
            expectedTotals << money(groups.at(group).section(QLatin1Char('|'), -4, -4));
        if (GetParam().subtotals)
            expectedTotals << money(project.section(QLatin1Char('|'), -4, -4));
    }
    EXPECT_EQ(text.count(term), expectedTotals.size()) << text.toStdString();
    qsizetype at = 0;
    for (const QString& total : std::as_const(expectedTotals)) {
        const qsizetype found = printedMoney.indexOf(total, at);
        EXPECT_GE(found, 0) << total.toStdString() << " is not printed after the subtotal before it\n"
                            << text.toStdString();
        if (found < 0)
            break;
        at = found + 1;
    }
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// Printed from the window, the report reads page for page as it was kept
// when its pages were first checked: the pages of many small groups (a
// group a day of each project, each with its subtotal line) and of a group
// longer than a page.
TEST_P(ReportSortedSubtotalsTest, PrintsEveryPageAsKept)
{
    AddProjects();
    const std::shared_ptr<ReportControl> report = Opened();
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    ASSERT_NE(window, nullptr) << Told().join(QLatin1Char('|')).toStdString();
    ReportWinController& controller = window->Controller();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Output().PreviewComplete(); }, 120000));
    PDFReportPrinter printer(*report, controller.FieldDict());
    const QString printed = printer.PrintDoc(output.path());
    ASSERT_FALSE(printed.isEmpty());
    const QStringList pages =
        PdfCheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    QFile kept(QStringLiteral(QM_TEST_FIXTURES "/reports/sorted-subtotals-%1.txt").arg(QLatin1String(GetParam().name)));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
    const QStringList keptPages = QString::fromUtf8(kept.readAll()).split(QLatin1Char('\f'));
    EXPECT_EQ(PdfCheck::Pages(printed), controller.Output().PDFPageCount());
    ASSERT_EQ(pages.size(), keptPages.size());
    for (qsizetype page = 0; page < pages.size(); ++page)
        EXPECT_EQ(pages.at(page), keptPages.at(page)) << "page " << page + 1;
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportSortedSubtotalsTest,
    ::testing::Values(
        SortedSubtotalCase{"ByCategory", "Billing Category", true, false, "de_Category", "de_Category"},
        SortedSubtotalCase{"ByDate", "Date", true, false, "de_EntryDate", "de_EntryDate"},
        SortedSubtotalCase{"ByTimekeeper", "Timekeeper", true, false, "de_Timekeeper", "de_Timekeeper"},
        SortedSubtotalCase{"ExpensesFirstTimeAndExpense", "Show Expense entries first", false, true,
                           "de_Type = 1", "de_Type = 1 DESC"},
        SortedSubtotalCase{"TimeFirstTimeAndExpense", "Show Time entries first", false, true, "de_Type = 1",
                           "de_Type = 1"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
