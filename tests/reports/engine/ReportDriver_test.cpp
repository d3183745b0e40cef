#include "SubtotalsTestFile.h"

#include "invoices/Invoice.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Records what a run asks of the windows and the export.
struct PresenterLog {
    QStringList calls;
    int builds = 0;
    bool shown = false;
    int handle = 0;
    ReportGroups groups;
};

class RecordingPresenter : public ReportPresenter {
public:
    explicit RecordingPresenter(PresenterLog& log) : m_log(log) {}
    int NewReportWin(int) override
    {
        m_log.calls << QStringLiteral("NewReportWin");
        return 41;
    }
    void BuildReport(int windowHandle, const ReportGroups& groups, bool show, bool render) override
    {
        m_log.calls << QStringLiteral("BuildReport");
        m_log.handle = windowHandle;
        m_log.shown = show;
        m_log.groups = groups;
        EXPECT_TRUE(render);
    }
    void ExportReport(ReportControl&) override { m_log.calls << QStringLiteral("ExportReport"); }

private:
    PresenterLog& m_log;
};

class ReportDriverTest : public SubtotalsTestFile {
protected:
    enum { Gamma = 11 };
    static constexpr int kSam = 2;

    ReportDriverTest()
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (2, 'Sam Roe')"));
        AddProject(Gamma, acme, QStringLiteral("3003"), QStringLiteral("Closed"), true);
    }
    ~ReportDriverTest() override
    {
        ReportPresenter::Install(nullptr);
        modReport::SetWindowCloser(nullptr);
    }

    // Three projects (one archived), two timekeepers, four days, time and
    // expense entries with different markups.
    void AddEntries()
    {
        Add({.category = Research, .hours = 1, .net = 150, .markup = 10, .tax1 = 7.5});
        Add({.category = Travel, .type = 1, .day = kDay + 1, .hours = 1, .net = 40.25});
        keeper[Add({.category = Copies, .type = 1, .day = kDay + 2, .net = 12.5})] = kSam;
        keeper[Add({.category = Research, .day = kDay + 1, .hours = 2, .net = 300, .markup = 15})] = kSam;
        Add({.project = Beta, .category = Research, .hours = 0.5, .net = 75});
        Add({.project = Beta, .category = Copies, .type = 1, .day = kDay + 1, .net = 5});
        Add({.project = Gamma, .category = Research, .day = kDay + 2, .hours = 1.5, .net = 225, .tax2 = 11.25});
        for (const auto& [id, who] : keeper)
            Exec(QStringLiteral("UPDATE DataEntryTable SET de_Timekeeper = ? WHERE de_ID = ?"), {who, id});
    }

    // A report filed in the registry of open reports, showing every entry.
    template <typename Kind = ReportControl> std::shared_ptr<Kind> NewReport(ReportType type)
    {
        std::shared_ptr<Kind> report;
        if constexpr (std::is_same_v<Kind, Invoice>)
            report = modReport::NewInvoice();
        else
            report = std::static_pointer_cast<Kind>(modReport::NewReportControl());
        ShowAll(*report, type);
        report->SetInited(true);
        return report;
    }

    int KeeperOf(const Line& l) const { return keeper.count(l.id) ? keeper.at(l.id) : 1; }

    static QList<int> RowIDs(const ReportData& group)
    {
        QList<int> ids;
        for (const ReportRow& row : group.DataArr())
            ids << row.Text(QStringLiteral("ID")).toInt();
        return ids;
    }

    [[nodiscard]] Sums SumOfIDs(const QList<int>& ids) const
    {
        return SumOf(Where([&](const Line& l) { return ids.contains(l.id); }));
    }
    [[nodiscard]] QList<int> IDsOf(const std::function<bool(const Line&)>& pick) const
    {
        QList<int> ids;
        for (const Line& l : Where(pick))
            ids << l.id;
        return ids;
    }

    [[nodiscard]] QSet<int> IDSet(const std::function<bool(const Line&)>& pick) const
    {
        const QList<int> ids = IDsOf(pick);
        return {ids.begin(), ids.end()};
    }
    static QSet<int> SetOf(const QList<int>& ids) { return {ids.begin(), ids.end()}; }

    static void ExpectNumbered(const ReportGroups& groups)
    {
        for (qsizetype k = 0; k < groups.size(); ++k)
            EXPECT_EQ(groups.at(k)->gridNum, k + 1);
    }

    // The subtotal lines the groups print (closing groups of sub-sorted
    // values left out: they repeat their groups' lines), added up.
    static double PrintedSubtotals(const ReportGroups& groups)
    {
        double total = 0;
        for (const auto& g : groups) {
            if (g->Subtotals() && !g->SuppressBodyField)
                total += g->Subtotals()->Total;
        }
        return total;
    }

    ScriptedPrompter::Scope prompter;
    std::map<int, int> keeper;
};

} // namespace

TEST_F(ReportDriverTest, EachReportTypeGroupsItsEntriesAndEachTotalIsTheSumOfItsRows)
{
    AddEntries();
    struct Case {
        const char* name;
        ReportType type;
        std::function<void(ReportControl&)> select;
        // The entries of each group, in page order.
        std::vector<std::function<bool(const Line&)>> groups;
    };
    const auto project = [](int p) { return [p](const Line& l) { return l.project == p; }; };
    const auto category = [](int c) { return [c](const Line& l) { return l.category == c; }; };
    const auto day = [](int d) { return [d](const Line& l) { return l.day == d; }; };
    const std::vector<Case> cases{
        {"project", ReportType::Project, [](ReportControl& r) { r.SetJobID(Alpha); }, {project(Alpha)}},
        {"multi-project with an archived one and a duplicate id",
         ReportType::MultiProject,
         [](ReportControl& r) {
             r.SetJobID(QList<int>{Gamma, Alpha, Beta, Gamma});
         },
         {project(Gamma), project(Alpha), project(Beta)}},
        {"category",
         ReportType::Category,
         [](ReportControl& r) {
             r.Categories = {Travel, Research, Copies};
         },
         {category(Travel), category(Research), category(Copies)}},
        {"timekeeper",
         ReportType::Timekeeper,
         [](ReportControl& r) {
             r.Employees = {kSam, 1};
         },
         {[&](const Line& l) { return KeeperOf(l) == kSam; }, [&](const Line& l) { return KeeperOf(l) == 1; }}},
        {"date", ReportType::Date, [](ReportControl& r) { r.FirstDate = kDay + 1; }, {day(kDay + 1)}},
        {"date range, a day without entries skipped",
         ReportType::DateRange,
         [](ReportControl& r) {
             r.FirstDate = kDay;
             r.LastDate = kDay + 3;
         },
         {day(kDay), day(kDay + 1), day(kDay + 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = NewReport(c.type);
        c.select(*report);
        const ReportGroups groups = report->GenerateReport();

        ASSERT_EQ(groups.size(), static_cast<qsizetype>(c.groups.size()));
        QList<int> all;
        for (size_t k = 0; k < c.groups.size(); ++k) {
            SCOPED_TRACE(k);
            const QList<int> ids = RowIDs(*groups.at(k));
            EXPECT_EQ(SetOf(ids), IDSet(c.groups[k]));
            ExpectTotals(groups.at(k)->Subtotals().get(), SumOfIDs(ids));
            all << ids;
        }
        ExpectTotals(report->ReportTotals.get(), SumOfIDs(all));
        ExpectNumbered(groups);
        EXPECT_TRUE(prompter->Log().empty());
    }
}

TEST_F(ReportDriverTest, DaysOfADateRangeComeInNumericOrderAndLongRunsShowTheStatus)
{
    // Day numbers of four and five digits: text order would put 100000 first.
    Add({.day = 99999, .hours = 1, .net = 10});
    Add({.day = 100000, .hours = 1, .net = 20});
    for (const int days : {51, 52}) {
        SCOPED_TRACE(days);
        const auto report = NewReport(ReportType::DateRange);
        report->FirstDate = 99998;
        report->LastDate = 99998 + days - 1;
        EXPECT_EQ(report->GetDateRangeReportArray().size(), days);
        const ReportGroups groups = report->GenerateReport();
        ASSERT_EQ(groups.size(), 2);
        EXPECT_EQ(groups.at(0)->Subtotals()->Net, 10);
        EXPECT_EQ(groups.at(1)->Subtotals()->Net, 20);
        const bool statusShown = std::any_of(prompter->Log().begin(), prompter->Log().end(), [](const auto& asked) {
            return asked.kind == QStringLiteral("Status") && asked.message == QStringLiteral("Gathering report data");
        });
        EXPECT_EQ(statusShown, days > 51);
        EXPECT_FALSE(prompter->StatusOpen());
    }
    const auto backwards = NewReport(ReportType::DateRange);
    backwards->FirstDate = 100000;
    backwards->LastDate = 99999;
    EXPECT_TRUE(backwards->GetDateRangeReportArray().isEmpty());
}

TEST_F(ReportDriverTest, PageBreakMarksFollowTheTypeAndANegativeValueAddsNothing)
{
    AddEntries();
    Add({.project = -4, .hours = 1, .net = 999});
    struct Case {
        ReportType type;
        QList<int> projects;
        QList<bool> marks;
    };
    for (const Case& c : {Case{ReportType::MultiProject, {Alpha, Beta, Gamma}, {true, true, false}},
                          // The last value finds nothing: the group before it ends the report.
                          Case{ReportType::MultiProject, {Alpha, Beta, 99}, {true, false}},
                          Case{ReportType::Project, {Alpha, Beta}, {false, false}},
                          Case{ReportType::MultiProject, {Alpha, -4, Beta}, {true, false}}}) {
        SCOPED_TRACE(StoredNumber(c.type) * 1000 + c.projects.last());
        const auto report = NewReport(c.type);
        report->PageBreaksAfterSubtotals = true;
        report->SetJobID(c.projects);
        const ReportGroups groups = report->GenerateReport();
        QList<bool> marks;
        QList<int> shown;
        for (const auto& g : groups) {
            marks << g->PageBreaksAfterSubtotals;
            shown << RowIDs(*g);
        }
        EXPECT_EQ(marks, c.marks);
        ExpectTotals(report->ReportTotals.get(), SumOfIDs(shown));
        EXPECT_EQ(Cents(report->ReportTotals->Net),
                  Cents(SumOf(Where([&](const Line& l) { return c.projects.contains(l.project) && l.project > 0; })).net));
    }
}

TEST_F(ReportDriverTest, SummaryRowsComeInCategoryOrderUnderTheProjectsTotal)
{
    AddEntries();
    const auto report = NewReport(ReportType::Summary);
    report->SetJobID(Alpha);
    const ReportGroups groups = report->GenerateReport();
    ASSERT_EQ(groups.size(), 1);
    QStringList categories;
    for (const ReportRow& row : groups.first()->DataArr())
        categories << row.Text(QStringLiteral("Category"));
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Copies"), QStringLiteral("Research"), QStringLiteral("Travel")}));
    const Sums alpha = SumOf(Where([](const Line& l) { return l.project == Alpha; }));
    ExpectTotals(groups.first()->Subtotals().get(), alpha);
    ExpectTotals(report->ReportTotals.get(), alpha);
}

TEST_F(ReportDriverTest, SubSortedValuesTotalExactlyTheRowsOfTheirSubGroups)
{
    AddEntries();
    struct Case {
        const char* name;
        QList<int> subset;
        QList<int> shownCategories;
    };
    for (const Case& c : {Case{"every category", {}, {Research, Travel, Copies}},
                          Case{"the user's subset", {Travel, Research}, {Research, Travel}}}) {
        SCOPED_TRACE(c.name);
        const auto report = NewReport(ReportType::MultiProject);
        report->SubtotalOnSubsort = true;
        report->PageBreaksAfterSubtotals = true;
        report->SubSortCol = QStringLiteral("billing category");
        report->subSetIDs = c.subset;
        const ReportGroups groups = report->GenerateReport();

        const auto shown = [&](int project) {
            return [&, project](const Line& l) { return l.project == project && c.shownCategories.contains(l.category); };
        };
        qsizetype at = 0;
        for (const int project : {Alpha, Beta}) {
            SCOPED_TRACE(project);
            ASSERT_LT(at, groups.size());
            const auto heading = groups.at(at++);
            EXPECT_TRUE(heading->BodyFldOnly);
            EXPECT_TRUE(heading->DataArr().isEmpty());
            EXPECT_EQ(heading->Subtotals(), nullptr);
            QList<int> ids;
            // Sub-groups in ascending order of the category id.
            for (const int category : {Research, Travel, Copies}) {
                if (!c.shownCategories.contains(category) || Where([&](const Line& l) {
                                                                  return l.project == project && l.category == category;
                                                              }).empty())
                    continue;
                ASSERT_LT(at, groups.size());
                const auto sub = groups.at(at++);
                EXPECT_EQ(sub->category, sub->DataArr().first().Text(QStringLiteral("Category")));
                EXPECT_EQ(SetOf(RowIDs(*sub)),
                          IDSet([&](const Line& l) { return l.project == project && l.category == category; }));
                ExpectTotals(sub->Subtotals().get(), SumOfIDs(RowIDs(*sub)));
                ids << RowIDs(*sub);
            }
            ASSERT_LT(at, groups.size());
            const auto closing = groups.at(at++);
            EXPECT_TRUE(closing->SuppressBodyField);
            EXPECT_EQ(closing->client, project == Alpha ? QStringLiteral("Acme") : QStringLiteral("Baker"));
            EXPECT_EQ(closing->PageBreaksAfterSubtotals, project == Alpha);
            EXPECT_EQ(SetOf(ids), IDSet(shown(project)));
            ExpectTotals(closing->Subtotals().get(), SumOf(Where(shown(project))));
        }
        EXPECT_EQ(at, groups.size());
        ExpectTotals(report->ReportTotals.get(),
                     SumOf(Where([&](const Line& l) { return l.project != Gamma && c.shownCategories.contains(l.category); })));
        ExpectNumbered(groups);
    }
}

TEST_F(ReportDriverTest, TimeAndExpenseSubtotalsSplitAMixedProjectInTheChosenOrder)
{
    AddEntries();
    for (const bool timeFirst : {true, false}) {
        SCOPED_TRACE(timeFirst);
        const auto report = NewReport(ReportType::Project);
        report->SetJobID(Alpha);
        report->ShowTimeExpenseSubtotals = true;
        report->SubSortCol = timeFirst ? QStringLiteral("Show Time entries first") : QStringLiteral("Show Expense entries first");
        const ReportGroups groups = report->GenerateReport();
        ASSERT_EQ(groups.size(), 2);
        const int firstType = timeFirst ? 0 : 1;
        const auto ofType = [](int type) { return [type](const Line& l) { return l.project == Alpha && l.type == type; }; };
        for (int k = 0; k < 2; ++k) {
            const int type = k == 0 ? firstType : 1 - firstType;
            EXPECT_EQ(Types(*groups.at(k)), QList<int>(IDsOf(ofType(type)).size(), type));
            ExpectTotals(groups.at(k)->Subtotals().get(), SumOf(Where(ofType(type))));
            EXPECT_EQ(groups.at(k)->isExpenseType, type == 1);
        }
        ExpectTotals(report->ReportTotals.get(), SumOf(Where([](const Line& l) { return l.project == Alpha; })));
    }
}

TEST_F(ReportDriverTest, RetainersCountOnceOnTopOfTheRowsOrInTheirOwnGroup)
{
    AddEntries();
    const int retainer = Add({.category = Retainer, .type = -4, .day = kDay - 1, .net = 500});
    const Sums alpha = SumOf(Where([](const Line& l) { return l.project == Alpha; }));
    for (const bool subSorted : {false, true}) {
        SCOPED_TRACE(subSorted);
        const auto report = NewReport(ReportType::Project);
        report->SetJobID(Alpha);
        report->SubtotalOnSubsort = subSorted;
        report->SubSortCol = QStringLiteral("Billing Category");
        const ReportGroups groups = report->GenerateReport();
        ASSERT_FALSE(groups.isEmpty());
        if (!subSorted) {
            ASSERT_EQ(groups.size(), 1);
            EXPECT_EQ(RowIDs(*groups.first()).first(), retainer);
            ExpectTotals(groups.first()->Subtotals().get(), alpha);
        } else {
            // Heading, retainers, Research, Travel, Copies, closing: the
            // retainer category's own sub-group held the retainer only.
            ASSERT_EQ(groups.size(), 6);
            EXPECT_TRUE(groups.at(1)->isRetainerData);
            EXPECT_EQ(RowIDs(*groups.at(1)), QList<int>{retainer});
            ExpectTotals(groups.last()->Subtotals().get(), alpha);
            EXPECT_EQ(Cents(PrintedSubtotals(groups)), Cents(alpha.total));
        }
        ExpectTotals(report->ReportTotals.get(), alpha);
    }
}

TEST_F(ReportDriverTest, DailyLogTotalsItsListedRowsWithoutSubSortGroups)
{
    Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
    const Line time{.hours = 1.5, .net = 150, .markup = 10, .tax1 = 7.5};
    const Line expense{.category = Travel, .type = 1, .hours = 2, .net = 20.4};
    AddDailyLog(time);
    AddDailyLog(expense);
    AddEntries(); // entries of the data file, not of the daily log
    const auto report = NewReport(ReportType::DailyLog);
    report->FirstDate = kDay;
    report->SubtotalOnSubsort = true;
    report->SubSortCol = QStringLiteral("Billing Category");
    const ReportGroups groups = report->GenerateReport();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_FALSE(groups.first()->BodyFldOnly);
    EXPECT_EQ(groups.first()->DataArr().size(), 2);
    ExpectTotals(groups.first()->Subtotals().get(), SumOf({time, expense}));
    ExpectTotals(report->ReportTotals.get(), SumOf({time, expense}));
}

TEST_F(ReportDriverTest, InvoiceLoadsEachProjectOnceAndTakesItsTotalsAndBalanceWithoutWriting)
{
    AddEntries();
    Add({.category = Retainer, .type = -4, .day = kDay - 1, .net = 500});
    const QByteArray before = FileDigest();
    const auto invoice = NewReport<Invoice>(ReportType::MultiProject);
    invoice->SetJobID(Alpha);
    invoice->SubtotalOnSubsort = true;
    invoice->ShowTimeExpenseSubtotals = true;
    invoice->SubSortCol = QStringLiteral("Show Time entries first");
    invoice->IncludeRetainerActivity = true;
    // A refreshed invoice's earlier groups name its projects, Alpha twice.
    ReportGroups earlier;
    for (const int project : {Beta, Alpha, Beta}) {
        earlier << std::make_shared<ReportData>(invoice.get());
        earlier.last()->JobID = project;
    }
    invoice->SetInvoiceData(earlier);
    invoice->MakeReport(false, true);

    const ReportGroups& groups = invoice->ShownGroups();
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_EQ(invoice->GetInvoiceData(), groups);
    const Sums alpha = SumOf(Where([](const Line& l) { return l.project == Alpha; }));
    const Sums beta = SumOf(Where([](const Line& l) { return l.project == Beta; }));
    EXPECT_EQ(invoice->JobIDs(), (QList<int>{Alpha, Beta}));
    EXPECT_EQ(invoice->InvoiceTotals->keys(), (QList<int>{Alpha, Beta}));
    EXPECT_EQ(Cents(invoice->InvoiceTotals->value(Alpha)), -Cents(alpha.total));
    EXPECT_EQ(Cents(invoice->InvoiceTotals->value(Beta)), -Cents(beta.total));
    EXPECT_EQ(Cents(invoice->Balance()), Cents(alpha.total + beta.total));
    EXPECT_EQ(Cents(invoice->GetRetainerBalance()), Cents(500));
    ExpectNumbered(groups);
    EXPECT_EQ(FileDigest(), before);
}

TEST_F(ReportDriverTest, SummaryInvoiceRecordsOnlyTheEntriesBehindTheRowsItShows)
{
    AddEntries();
    const auto invoice = NewReport<Invoice>(ReportType::MultiSummary);
    invoice->SubtotalOnSubsort = true;
    invoice->SubSortCol = QStringLiteral("Billing Category");
    invoice->subSetIDs = {Research};
    const ReportGroups groups = invoice->GenerateReport();
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_EQ(SetOf(invoice->SummaryEntryIDs),
              IDSet([](const Line& l) { return l.project != Gamma && l.category == Research; }));
    EXPECT_EQ(invoice->SummaryEntryIDs.size(), SetOf(invoice->SummaryEntryIDs).size());
    // Every gathering rebuilds the list: a refresh lists each entry once.
    const QList<int> first = invoice->SummaryEntryIDs;
    ASSERT_FALSE(invoice->GenerateReport().isEmpty());
    EXPECT_EQ(invoice->SummaryEntryIDs, first);
    invoice->RefreshReport(true);
    EXPECT_EQ(invoice->SummaryEntryIDs, first);
}

TEST_F(ReportDriverTest, FailedQueryEndsTheRunWithAMessageAndShowsNothing)
{
    AddEntries();
    PresenterLog log;
    ReportPresenter::Install(std::make_unique<RecordingPresenter>(log));
    Exec(QStringLiteral("ALTER TABLE BillCatTable RENAME TO BillCatTableGone"));
    {
        const auto invoice = NewReport<Invoice>(ReportType::MultiProject);
        const int id = invoice->ReportID;
        invoice->MakeReport(false, true);
        EXPECT_TRUE(invoice->ShownGroups().isEmpty());
        EXPECT_TRUE(invoice->GetInvoiceData().isEmpty());
        EXPECT_EQ(invoice->Balance(), 0);
        EXPECT_EQ(invoice->GetReportTotal(ReportSubTotals::kTotalID), 0);
        EXPECT_EQ(modReport::Find(id), nullptr);
        EXPECT_FALSE(log.calls.contains(QStringLiteral("BuildReport")));
        ASSERT_EQ(prompter->Messages().size(), 1);
        EXPECT_TRUE(prompter->Messages().first().contains(QStringLiteral("could not be made")));
        EXPECT_TRUE(SQLErrorLog().contains(QStringLiteral("IN: ReportControl.GetReportGridSet")))
            << SQLErrorLog().toStdString();
    }
}

TEST_F(ReportDriverTest, ReportThatFindsNothingAlertsUnlessAutomaticAndLeavesTheRegistry)
{
    AddEntries();
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        ScriptedPrompter::Scope asked;
        const auto report = NewReport(ReportType::MultiProject);
        report->SetJobID(99);
        report->autoreport = automatic;
        const int id = report->ReportID;
        report->MakeReport(false, true);
        EXPECT_TRUE(report->ShownGroups().isEmpty());
        EXPECT_EQ(modReport::Find(id), nullptr);
        EXPECT_EQ(asked->Messages(),
                  automatic ? QStringList{} : QStringList{QStringLiteral("There were no entries that met your criteria.")});
        EXPECT_EQ(asked->Beeps(), automatic ? 0 : 1);
    }
    // No id chosen, or no data file: the run says why and leaves the
    // registry too.
    struct Case {
        const char* name;
        ReportType type;
        std::function<void(ReportControl&)> spoil;
        QString message;
    };
    const std::vector<Case> cases{
        {"no project", ReportType::MultiProject, [](ReportControl& r) { r.SetJobID(QList<int>{}); },
         QStringLiteral("The report could not be made: no project was chosen for it.")},
        {"no timekeeper", ReportType::Timekeeper, [](ReportControl& r) { r.Employees.clear(); },
         QStringLiteral("The report could not be made: no %1 was chosen for it.")
             .arg(Prefs::StringPrefs(Prefs::kEmployeeTerm).toLower())},
        {"no data file", ReportType::MultiProject, [](ReportControl&) { DBOps::SetDataDB(nullptr); },
         QStringLiteral("The report could not be made: no data file is open.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter::Scope asked;
        const auto report = NewReport(c.type);
        const int id = report->ReportID;
        c.spoil(*report);
        report->MakeReport(false, true);
        EXPECT_TRUE(report->ShownGroups().isEmpty());
        EXPECT_EQ(modReport::Find(id), nullptr);
        EXPECT_EQ(asked->Messages(), QStringList{c.message});
    }
    db = nullptr;
}

TEST_F(ReportDriverTest, RunsOpenBuildRefreshExportOrCloseTheirWindowThroughThePresenter)
{
    AddEntries();
    PresenterLog log;
    ReportPresenter::Install(std::make_unique<RecordingPresenter>(log));
    int closed = 0;
    modReport::SetWindowCloser([&](ReportControl&) {
        ++closed;
        return true;
    });
    struct Case {
        const char* name;
        ReportType type;
        bool exportRun;
        bool preview;
        QStringList calls;
        bool shown;
    };
    const std::vector<Case> cases{
        {"view on screen", ReportType::MultiProject, false, true, {QStringLiteral("NewReportWin"), QStringLiteral("BuildReport")}, true},
        {"export to disk", ReportType::MultiProject, true, false, {QStringLiteral("ExportReport")}, false},
        {"a date report is never exported: printed",
         ReportType::DateRange,
         true,
         false,
         {QStringLiteral("NewReportWin"), QStringLiteral("BuildReport")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        Prefs::StringPrefs(Prefs::kReportTitleFont).clear();
        Prefs::StringPrefs(Prefs::kReportFontName) = QStringLiteral("DejaVu Sans");
        Prefs::BytePrefs(Prefs::kReportTitleSize) = 0;
        const auto report = NewReport(c.type);
        report->FirstDate = kDay;
        report->LastDate = kDay + 1;
        report->MakeReport(c.exportRun, c.preview);
        EXPECT_EQ(log.calls, c.calls);
        EXPECT_EQ(report->Settings() != nullptr, !c.exportRun || GroupsByEntryDate(c.type));
        // An exported report has no window: it leaves the registry at once.
        EXPECT_EQ(modReport::Find(report->ReportID) == nullptr, c.exportRun && !GroupsByEntryDate(c.type));
        if (c.calls.contains(QStringLiteral("BuildReport"))) {
            EXPECT_EQ(log.shown, c.shown);
            EXPECT_EQ(log.handle, 41);
            EXPECT_EQ(log.groups, report->ShownGroups());
            EXPECT_EQ(report->Page.TitleFont, QStringLiteral("DejaVu Sans"));
            EXPECT_EQ(report->Page.TitleSize, 18);
        }
    }

    // A refresh rebuilds the same window; one that finds nothing closes it.
    log = {};
    closed = 0;
    const auto report = NewReport(ReportType::MultiProject);
    report->MakeReport(false, true);
    report->RefreshReport(true);
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("NewReportWin"), QStringLiteral("BuildReport"), QStringLiteral("BuildReport")}));
    Exec(QStringLiteral("DELETE FROM DataEntryTable"));
    const int id = report->ReportID;
    report->RefreshReport(true);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(report->RWin(), 0);
    EXPECT_EQ(modReport::Find(id), nullptr);
}

TEST_F(ReportDriverTest, TimeAndExpenseSubtotalsFallUnderTheReportsOwnGroupValue)
{
    AddEntries();
    struct Case {
        const char* name;
        ReportType type;
        std::function<void(ReportControl&)> select;
        std::function<int(const Line&)> value;
    };
    const std::vector<Case> cases{
        {"timekeeper", ReportType::Timekeeper,
         [](ReportControl& r) {
             r.Employees = {kSam, 1};
         },
         [&](const Line& l) { return KeeperOf(l); }},
        {"date range", ReportType::DateRange,
         [](ReportControl& r) {
             r.FirstDate = kDay;
             r.LastDate = kDay + 2;
         },
         [](const Line& l) { return l.day; }},
        {"category", ReportType::Category,
         [](ReportControl& r) {
             r.Categories = {Research, Travel, Copies};
         },
         [](const Line& l) { return l.category; }},
    };
    for (const bool timeFirst : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (timeFirst ? ", time first" : ", expenses first"));
            const auto report = NewReport(c.type);
            c.select(*report);
            report->ShowTimeExpenseSubtotals = true;
            report->SubSortCol =
                timeFirst ? QStringLiteral("Show Time entries first") : QStringLiteral("Show Expense entries first");
            const ReportGroups groups = report->GenerateReport();
            ASSERT_FALSE(groups.isEmpty());
            QList<int> shown;
            for (const auto& g : groups)
                shown << RowIDs(*g);
            const auto lineOf = [&](int id) {
                return Where([id](const Line& l) { return l.id == id; }).front();
            };
            // Each group's subtotal sums the entries of its own value and
            // kind: one timekeeper's expenses never under another's name.
            double printed = 0;
            for (const auto& g : groups) {
                ASSERT_FALSE(g->DataArr().isEmpty());
                ASSERT_TRUE(g->Subtotals());
                const int value = c.value(lineOf(RowIDs(*g).first()));
                const QString name = g->Subtotals()->GetName();
                const int kind = name == QStringLiteral("Time Subtotal") ? 0 : 1;
                EXPECT_TRUE(name == QStringLiteral("Time Subtotal") || name == QStringLiteral("Expense Subtotal"))
                    << name.toStdString();
                for (const int id : RowIDs(*g)) {
                    EXPECT_EQ(c.value(lineOf(id)), value) << id;
                    EXPECT_EQ(lineOf(id).type, kind) << id;
                }
                ExpectTotals(g->Subtotals().get(), SumOf(Where([&](const Line& l) {
                                 return shown.contains(l.id) && c.value(l) == value && l.type == kind;
                             })));
                printed += g->Subtotals()->Total;
            }
            EXPECT_EQ(Cents(printed), Cents(SumOfIDs(shown).total));
            ExpectTotals(report->ReportTotals.get(), SumOfIDs(shown));
        }
    }
}

TEST_F(ReportDriverTest, ProjectTotalsReportSumsItsOwnProjectsWhateverTheirFirstRow)
{
    AddEntries();
    // Alpha's first row, by date, is a retainer.
    Add({.category = Retainer, .type = -4, .day = kDay - 1, .net = 500});
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    const auto amount = [](const ReportRow& line, const char* key) {
        return Cents(Utilities::LocaleVal(line.Text(QString::fromLatin1(key)).remove(QLatin1Char('$'))));
    };
    for (const bool timeAndExpense : {false, true}) {
        SCOPED_TRACE(timeAndExpense);
        const auto report = NewReport(ReportType::ProjectTotals);
        report->ShowTimeExpenseSubtotals = timeAndExpense;
        report->SubSortCol = QStringLiteral("Show Time entries first");
        const ReportGroups groups = report->GenerateReport();
        ASSERT_EQ(groups.size(), 1);
        const ReportData& totals = *groups.first();
        ASSERT_EQ(totals.DataArr().size(), 2);
        const int projects[] = {Alpha, Beta};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(projects[i]);
            const Sums s = SumOf(Where([&](const Line& l) { return l.project == projects[i]; }));
            EXPECT_EQ(amount(totals.DataArr()[i], "EntryTotal"), Cents(s.total));
        }
        // Nothing of the project the report leaves out (Gamma) counts.
        const Sums both = SumOf(Where([](const Line& l) { return l.project != Gamma; }));
        ExpectTotals(report->ReportTotals.get(), both);
        if (totals.Subtotals()) {
            EXPECT_EQ(Cents(totals.Subtotals()->Total), Cents(both.total));
        }
        EXPECT_EQ(totals.Criteria.Statement(QString()).values.count(Gamma), 0);
    }
}

TEST_F(ReportDriverTest, AnUnknownSubSortShowsThePlainLayout)
{
    AddEntries();
    const auto report = NewReport(ReportType::MultiProject);
    report->SubtotalOnSubsort = true;
    report->SubSortCol = QStringLiteral("Phase of the moon");
    const ReportGroups groups = report->GenerateReport();
    ASSERT_EQ(groups.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const int project = k == 0 ? Alpha : Beta;
        EXPECT_FALSE(groups.at(k)->BodyFldOnly);
        EXPECT_EQ(SetOf(RowIDs(*groups.at(k))), IDSet([&](const Line& l) { return l.project == project; }));
    }
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST_F(ReportDriverTest, ANullMarkOrRetainerFlagCountsAsZeroInRowsAndSubtotals)
{
    AddEntries();
    // Entries stored by an older program with neither flag written.
    const int unflaggedTime = Add({.hours = 2, .net = 210.5});
    const int unflaggedExpense = Add({.category = Travel, .type = 1, .net = 19.99});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_HasMark = NULL, de_ApplyToRetainer = NULL WHERE de_ID IN (?, ?)"),
         {unflaggedTime, unflaggedExpense});
    const int marked = Add({.hours = 1, .net = 70, .marked = true});
    const int applied = Add({.hours = 1, .net = 80, .applied = true});
    struct Case {
        const char* name;
        std::function<void(ReportControl&)> options;
        std::function<bool(const Line&)> shown;
    };
    const std::vector<Case> cases{
        {"unmarked only", [](ReportControl& r) { r.IncludeMarked = false; },
         [&](const Line& l) { return l.id != marked; }},
        {"marked only", [](ReportControl& r) { r.IncludeUnmarked = false; },
         [&](const Line& l) { return l.id == marked; }},
        {"not applied to a retainer", [](ReportControl& r) { r.IncludeAppliedToRetainer = false; },
         [&](const Line& l) { return l.id != applied; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = NewReport(ReportType::Project);
        report->SetJobID(Alpha);
        c.options(*report);
        const ReportGroups groups = report->GenerateReport();
        ASSERT_EQ(groups.size(), 1);
        const auto pick = [&](const Line& l) { return l.project == Alpha && c.shown(l); };
        EXPECT_EQ(SetOf(RowIDs(*groups.first())), IDSet(pick));
        ExpectTotals(groups.first()->Subtotals().get(), SumOf(Where(pick)));
        ExpectTotals(report->ReportTotals.get(), SumOf(Where(pick)));
    }
}

TEST_F(ReportDriverTest, SummaryReportsListTheirCategoriesInNameOrder)
{
    // Research (1), Travel (2) and Copies (4): in name order Copies comes
    // first.
    AddEntries();
    Add({.category = Copies, .day = kDay + 3, .hours = 1, .net = 20});
    Add({.category = Travel, .day = kDay + 3, .hours = 1, .net = 30});
    // A project with time entries only: one group, never split.
    constexpr int kDelta = 13;
    AddProject(kDelta, baker, QStringLiteral("4004"), QStringLiteral("Time only"));
    for (const int category : {Research, Travel, Copies})
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                            "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours) "
                            "VALUES (?, ?, ?, 100, 10, ?, 10, 1, 0, 1)"),
             {kDelta, baker, category, kDay});
    struct Case {
        const char* name;
        bool timeAndExpense;
        const char* subSort;
    };
    for (const Case& c : {Case{"plain", false, ""}, Case{"time and expense subtotals", true, ""},
                          Case{"sub-sorted by timekeeper", false, "Timekeeper"},
                          Case{"both", true, "Timekeeper"}}) {
        SCOPED_TRACE(c.name);
        const auto report = NewReport(ReportType::MultiSummary);
        report->SetJobID(QList<int>{Alpha, Beta, kDelta});
        report->ShowTimeExpenseSubtotals = c.timeAndExpense;
        report->SubtotalOnSubsort = *c.subSort != 0;
        report->SubSortCol = QString::fromLatin1(c.subSort);
        const ReportGroups groups = report->GenerateReport();
        ASSERT_FALSE(groups.isEmpty());
        int listed = 0;
        for (const auto& group : groups) {
            QStringList names;
            for (const ReportRow& row : group->DataArr())
                names << row.Text(QStringLiteral("Category"));
            QStringList sorted = names;
            std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            });
            EXPECT_EQ(names, sorted);
            listed += names.size() > 1 ? 1 : 0;
        }
        EXPECT_GT(listed, 0);
    }
}

// A file made elsewhere may hold two clients, or two projects, whose names
// read alike: the totals lines and the header fields show each with its code
// where it has one; a file without them shows the names as stored.
TEST_F(ReportDriverTest, ProjectsAndClientsWhoseNamesReadAlikeShowTheirCodesInLinesAndHeader)
{
    enum { Twin = 20 };
    AddEntries();
    const auto totalsLines = [&](const QList<int>& projects) {
        const auto report = NewReport(ReportType::ProjectTotals);
        report->SetJobID(projects);
        // As a run made from the setup knows it: the lines name projects.
        report->isMulti = true;
        const ReportGroups groups = report->GenerateReport();
        QStringList texts;
        for (const ReportRow& line : groups.value(0) ? groups.first()->DataArr() : ReportRows{})
            texts << line.Text(QStringLiteral("Category"));
        return texts;
    };
    const auto header = [&](int project) {
        const auto report = NewReport(ReportType::Project);
        report->SetJobID(QList<int>{project});
        report->Layout().AddField(FieldId::Client);
        report->Layout().AddField(FieldId::Project);
        const ReportGroups groups = report->GenerateReport();
        EXPECT_FALSE(groups.isEmpty());
        report->LoadFieldValues(groups.value(0).get());
        return QStringList{report->Layout().Field(FieldId::Client)->fieldText,
                           report->Layout().Field(FieldId::Project)->fieldText};
    };
    EXPECT_EQ(totalsLines({Alpha, Beta}), (QStringList{QStringLiteral("Acme:Audit"), QStringLiteral("Baker:Review")}));
    EXPECT_EQ(header(Alpha), (QStringList{QStringLiteral("Acme"), QStringLiteral("Audit")}));

    const int twinClient = AddClient(QStringLiteral("ACME"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC2' WHERE cl_ID = ?"), {twinClient});
    Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive) "
                        "VALUES (?, ?, '2020', 'Audit', 0)"),
         {Twin, twinClient});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_JobID = ?, de_Client = ? WHERE de_JobID = ?"),
         {Twin, twinClient, Beta});
    Add({.project = Beta, .category = Research, .hours = 1, .net = 150});
    // A page never shows a record number: Acme, without a code, keeps its
    // name; the two clients' "Audit" are named with their clients.
    EXPECT_EQ(totalsLines({Alpha, Beta, Twin}),
              (QStringList{QStringLiteral("Acme:Audit"), QStringLiteral("Baker:Review"),
                           QStringLiteral("ACME (AC2):Audit")}));
    EXPECT_EQ(header(Alpha), (QStringList{QStringLiteral("Acme"), QStringLiteral("Audit")}));
    EXPECT_EQ(header(Twin), (QStringList{QStringLiteral("ACME (AC2)"), QStringLiteral("Audit")}));
}
