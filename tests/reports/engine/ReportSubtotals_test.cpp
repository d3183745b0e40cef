/*
 * Runs a report's subtotal queries against a data file of known entries and compares the results
 * with sums worked out from the same entries in memory. A typical test adds Line records, sets up
 * a ReportControl with ShowAll, and passes the criteria of a group or a where clause to
 * LoadSetSubtotals, which fills a ReportSubTotals. ExpectTotals then checks that against SumOf
 * over the chosen lines. Other tests cover SubtotalSetup, which gathers the IDs to subtotal by, as
 * well as failing queries and the absence of writes. Rows added in one pass of a loop stay for the
 * next, so the order of cases can matter.
 */
#include "SubtotalsTestFile.h"

#include "invoices/Invoice.h"
#include "reports/engine/ReportQueryFailure.h"

#include <gtest/gtest.h>

namespace {

class ReportSubtotalsTest : public SubtotalsTestFile {
protected:
    // Project Alpha: time at 10 % and 15 % markup, an expense at 10 %, a
    // marked entry, a write-off and a second tax left NULL; project Beta:
    // one plain time entry.
    void AddProjects()
    {
        // Designated initializers must follow the order in which Line declares its members, and
        // members left out keep their defaults. Several tests depend on these exact rows, so a
        // change here shifts their expected sums and ID lists.
        Add({.category = Research, .hours = 1.25, .net = 123.40, .markup = 10, .tax1 = 6.17});
        Add({.category = Research, .hours = 0.75, .net = 77.77, .markup = 15, .tax2 = QVariant()});
        Add({.category = Travel, .type = 1, .hours = 2, .net = 33.33, .markup = 10, .tax3 = 1.11});
        Add({.category = Copies, .type = 1, .day = kDay + 1, .hours = 0, .net = 12.5, .marked = true});
        Add({.category = Research, .day = kDay + 2, .hours = 2, .net = 200, .writeoff = 20});
        Add({.project = Beta, .category = Research, .hours = 1, .net = 80});
    }
};

} // namespace

TEST_F(ReportSubtotalsTest, EachGroupSumsExactlyItsOwnEntriesWithEachEntrysMarkup)
{
    AddProjects();
    // The shown predicate repeats in memory what the options ask of the query, so the two must be
    // changed together.
    struct Case {
        const char* name;
        std::function<void(ReportControl&)> options;
        std::function<bool(const Line&)> shown;
    };
    const std::vector<Case> cases{
        {"every entry", [](ReportControl&) {}, [](const Line&) { return true; }},
        {"marked entries left out", [](ReportControl& r) { r.IncludeMarked = false; },
         [](const Line& l) { return !l.marked; }},
        {"expenses left out", [](ReportControl& r) { r.IncludeExpenses = false; },
         [](const Line& l) { return l.type != 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new report for each case keeps the options of one case from reaching the next.
        ReportControl report(1);
        ShowAll(report);
        c.options(report);
        for (int project : {Alpha, Beta}) {
            SCOPED_TRACE(project);
            const auto group = Group(report, ReportColumn::JobID, project);
            report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
            ExpectTotals(group->Subtotals().get(),
                         SumOf(Where([&](const Line& l) { return l.project == project && c.shown(l); })));
        }
    }

    // The markup is each entry's own: neither percentage applied to the
    // summed net gives it.
    ReportControl report(1);
    ShowAll(report);
    // The extra pair narrows the group to one category within the project. Its entries have nets
    // of 123.40 at 10 %, 77.77 at 15 % and 200 without markup, so the markup is 12.34 + 11.6655 =
    // 24.0055, or 2401 cents.
    const auto group = Group(report, ReportColumn::JobID, Alpha, std::pair{ReportColumn::Category, int(Research)});
    report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
    EXPECT_EQ(Cents(group->Subtotals()->Markup), Cents(12.34 + 11.6655));
    EXPECT_NE(Cents(group->Subtotals()->Markup), Cents(0.10 * group->Subtotals()->Net));
    EXPECT_NE(Cents(group->Subtotals()->Markup), Cents(0.15 * group->Subtotals()->Net));
}

TEST_F(ReportSubtotalsTest, MarkupSubtotalEqualsTheSumOfTheMarkupsTheRowsShow)
{
    // Three half cents: each row shows 0.63, so the subtotal is 1.89, not
    // the 1.88 that rounding the summed 1.875 would give. A percentage
    // below zero gives no markup, as in the entry's own arithmetic.
    for (int i = 0; i < 3; ++i)
        Add({.project = Beta, .net = 1.25, .markup = 50});
    // Were the negative percentage applied, this entry would take 4.00 off the subtotal.
    Add({.project = Beta, .net = 40, .markup = -10});
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    ReportControl report(1);
    ShowAll(report);
    const auto group = Group(report, ReportColumn::JobID, Beta);
    report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
    EXPECT_EQ(Cents(group->Subtotals()->Markup), 189);

    // The rows are added up in whole cents, so no binary error can build up: 3 x 63 = 189, with
    // nothing from the fourth entry.
    long long rows = 0;
    for (const ReportRow& row : group->DataArr())
        rows += Cents(row.Text(QStringLiteral("Markup")).toDouble());
    EXPECT_EQ(rows, 189);
}

TEST_F(ReportSubtotalsTest, HoursCountTimeEntriesOnlyAsStoredWhateverTheBillingIncrement)
{
    // The increment applies where hours are typed in; a report adds the
    // hours each entry bills, so 0.25 + 0.27 stays 0.52 hours.
    Add({.hours = 0.25, .net = 25});
    Add({.hours = 0.27, .net = 27});
    Add({.category = Travel, .type = 1, .hours = 3, .net = 30}); // a quantity, not hours
    struct Case {
        int increment;
        bool alwaysUp;
    };
    // Rounding would show in the sum. At 15 minutes, 0.27 hours would become 0.25 to the nearest
    // step or 0.50 when always rounded up, making the total 0.50 or 0.75 instead of 0.52.
    for (const Case& c : {Case{6, false}, Case{6, true}, Case{15, false}, Case{15, true}}) {
        // Packs both settings into one trace number: increment 6 with rounding up reads 61.
        SCOPED_TRACE(c.increment * 10 + c.alwaysUp);
        Prefs::BytePrefs(Prefs::kBillingIncrement) = c.increment;
        Prefs::BoolPrefs(Prefs::kAlwaysRoundUp) = c.alwaysUp;
        ReportControl report(1);
        ShowAll(report);
        const auto group = Group(report, ReportColumn::JobID, Alpha);
        report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
        // 0.27 has no exact binary form, so the sum is compared with a small tolerance.
        EXPECT_DOUBLE_EQ(group->Subtotals()->hours, 0.52);
        // 25 + 27 + 30 = 82.00: the expense counts with its money although its quantity stays out
        // of the hours.
        EXPECT_EQ(Cents(group->Subtotals()->Net), 8200);
    }
}

TEST_F(ReportSubtotalsTest, EntriesPaidFromARetainerLeaveTheMoneySumsAndCountTheirHoursWhileRetainersArePresent)
{
    Add({.hours = 1, .net = 100, .applied = true});
    Add({.hours = 0.5, .net = 60});
    // Leaves out the entry paid from the retainer. In the second case the money is then 60 instead
    // of 160, while the hours stay 1 + 0.5 = 1.5.
    const auto paidOnly = [](const Line& l) { return l.project == Alpha && !l.applied; };
    const auto all = [](const Line& l) { return l.project == Alpha; };
    struct Case {
        const char* name;
        bool addRetainer;
        bool includeRetainers;
        std::function<bool(const Line&)> money; // whose money counts; every row's hours do
    };
    // The retainer sits in the other project: the test looks at the whole
    // data file.
    const std::vector<Case> cases{
        {"no retainer in the data file", false, true, {}},
        {"a retainer elsewhere", true, true, paidOnly},
        {"a report without retainers", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.addRetainer)
            Add({.project = Beta, .category = Retainer, .type = -4, .net = 500});
        ReportControl report(1);
        ShowAll(report);
        report.IncludeRetainers = c.includeRetainers;
        const auto group = Group(report, ReportColumn::JobID, Alpha);
        report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
        ExpectTotals(group->Subtotals().get(), SumOf(Where(all), c.money));
    }
}

TEST_F(ReportSubtotalsTest, DailyLogSubtotalsCoverTheGroupsDayOnly)
{
    Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
    // These two lines are kept as named values because they serve both as stored entries and as
    // the expected sum: 1.48 hours and 150 + 20.40 = 170.40 net.
    const Line time{.hours = 1.48, .net = 150, .markup = 10, .tax1 = 7.5};
    const Line expense{.category = Travel, .type = 1, .hours = 2, .net = 20.4};
    AddDailyLog(time);
    AddDailyLog(expense);
    AddDailyLog({.day = kDay + 1, .hours = 1, .net = 100});
    Add({.hours = 3, .net = 300}); // an entry of the data file, not of the daily log

    ReportControl report(1);
    ShowAll(report, ReportType::DailyLog);
    report.SetDLQuery(true);
    // The report's own conditions come first, and the group condition then narrows them to kDay.
    // The 100 of the following day must therefore stay out.
    ReportCriteria where = report.BuildQueryWhereClause(false);
    where.AddGroupCondition(ReportColumn::EntryDate, ReportOperator::Equal, kDay);
    ReportSubTotals totals;
    report.LoadSetSubtotals(where, &totals);
    // 1.48 hours stay 1.48 under a six-minute increment: the hours billed.
    ExpectTotals(&totals, SumOf({time, expense}));
}

TEST_F(ReportSubtotalsTest, NullAmountsAndGroupsWithoutEntriesSumToZero)
{
    Add({.hours = 1, .net = QVariant(), .tax1 = QVariant(), .tax2 = QVariant(), .tax3 = QVariant()});
    ReportControl report(1);
    ShowAll(report);
    // Alpha has one entry whose amounts are NULL, and Beta has no entries at all, so both ways of
    // summing nothing are covered. Alpha's one hour still counts.
    for (int project : {Alpha, Beta}) {
        SCOPED_TRACE(project);
        ReportCriteria where = report.BuildQueryWhereClause(false);
        where.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, project);
        ReportSubTotals totals;
        // The nonzero start values show that loading replaces the amounts: a sum that was skipped
        // or added on top would leave the 9 visible.
        totals.Net = totals.Markup = totals.Tax1 = totals.Tax2 = totals.Tax3 = totals.Total = 9;
        report.LoadSetSubtotals(where, &totals);
        ExpectTotals(&totals, SumOf(Where([&](const Line& l) { return l.project == project; })));
    }
}

TEST_F(ReportSubtotalsTest, RecordSetToTotalsReplacesOnlyTheAmountsTheRowHas)
{
    ReportControl report(1);
    ReportSubTotals totals;
    totals.Markup = 7;
    totals.hours = 2;
    // The row has only two of the columns. A NULL amount reads as 0, while Markup and hours, which
    // have no column here, keep the values set above. Charges goes to Total.
    auto records = db->DBSelect(QStringLiteral("SELECT 2.5 AS TAX1, NULL AS Charges"));
    ASSERT_TRUE(records);
    report.RecordSetToTotals(*records, totals);
    EXPECT_EQ(totals.Tax1, 2.5);
    EXPECT_EQ(totals.Total, 0);
    EXPECT_EQ(totals.Markup, 7);
    EXPECT_EQ(totals.hours, 2);
}

TEST_F(ReportSubtotalsTest, SubtotalSetupListsTheSubSortValuesOfTheEntriesShown)
{
    AddProjects();
    Add({.project = Beta, .category = Retainer, .type = -4, .net = 300});
    // The IDs found are appended to start, and the result is compared in order. A value shared by
    // several entries, such as Research, is listed once. Column names match in either letter case,
    // and an empty groupValues puts no limit on the projects.
    struct Case {
        const char* name;
        QString subSortColumn;
        std::function<void(ReportControl&)> options;
        QList<int> groupValues;
        QList<int> start;
        QList<int> ids;
    };
    const std::vector<Case> cases{
        {"categories of one project", QStringLiteral("de_Category"), {}, {Alpha}, {}, {Research, Travel, Copies}},
        {"marked entries left out", QStringLiteral("DE_CATEGORY"), [](ReportControl& r) { r.IncludeMarked = false; },
         {Alpha}, {}, {Research, Travel}},
        {"both projects, appended", QStringLiteral("de_Category"), {}, {Alpha, Beta}, {99},
         {99, Research, Travel, Retainer, Copies}},
        {"projects", QStringLiteral("de_JobID"), {}, {}, {}, {Alpha, Beta}},
        {"clients, one project", QStringLiteral("de_Client"), {}, {Beta}, {}, {baker}},
        {"days of the range", QStringLiteral("de_EntryDate"),
         [](ReportControl& r) { r.LastDate = kDay + 1; }, {Alpha}, {}, {kDay, kDay + 1}},
        {"no sub-sort column", QString(), {}, {Alpha}, {42}, {42}},
        {"a column not in the list", QStringLiteral("de_Note"), {}, {Alpha}, {}, {}},
        {"the user's own pick", QStringLiteral("de_Category"), [](ReportControl& r) { r.subSetIDs = {5, 3}; },
         {Alpha}, {}, {5, 3}},
        {"expenses first", QStringLiteral("de_Category"),
         [](ReportControl& r) { r.SubSortCol = QStringLiteral("Show Expense entries first"); }, {Alpha, Beta}, {},
         {Travel, Copies, Research, Retainer}},
        {"time first, retainers left out", QStringLiteral("de_Category"),
         [](ReportControl& r) {
             // Sorting by time entries first puts Research ahead of the two expense categories,
             // and leaving out retainers removes Retainer from the list.
             r.SubSortCol = QStringLiteral("Show Time entries first");
             r.IncludeRetainers = false;
         },
         {Alpha, Beta}, {}, {Research, Travel, Copies}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportControl report(1);
        ShowAll(report);
        // Several cases have no options, and calling an empty std::function would throw.
        if (c.options)
            c.options(report);
        QList<int> ids = c.start;
        // The values in groupValues are projects, so de_JobID is passed as the column they belong
        // to.
        report.SubtotalSetup(ids, c.subSortColumn, c.groupValues, QStringLiteral("de_JobID"),
                             report.BuildQueryWhereClause(false));
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(ReportSubtotalsTest, FailedQueryIsLoggedAndEndsTheRun)
{
    AddProjects();
    ReportControl report(1);
    ShowAll(report);
    // The group is built while the table still exists, so that the failure comes from
    // LoadSetSubtotals and not from the setup.
    const auto group = Group(report, ReportColumn::JobID, Alpha);
    const ReportSubTotals before = *group->Subtotals();
    // With the table renamed, any query on DataEntryTable fails.
    Exec(QStringLiteral("ALTER TABLE DataEntryTable RENAME TO DataEntryTableGone"));

    // A try block is used instead of EXPECT_THROW because the exception's Place has to be read as
    // well.
    try {
        report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
        ADD_FAILURE() << "no failure raised";
    } catch (const ReportQueryFailure& failure) {
        EXPECT_EQ(failure.Place(), QStringLiteral("ReportControl.LoadSetSubtotals"));
    }
    // A failed load must leave the earlier sum in place instead of clearing it or filling it in
    // part.
    EXPECT_EQ(group->Subtotals()->Net, before.Net);

    QList<int> ids;
    EXPECT_THROW(report.SubtotalSetup(ids, QStringLiteral("de_Category"), {Alpha}, QStringLiteral("de_JobID"),
                                      report.BuildQueryWhereClause(false)),
                 ReportQueryFailure);
    EXPECT_TRUE(ids.isEmpty());
    // The user's own pick needs no query.
    report.subSetIDs = {4};
    report.SubtotalSetup(ids, QStringLiteral("de_Category"), {Alpha}, QStringLiteral("de_JobID"),
                         report.BuildQueryWhereClause(false));
    EXPECT_EQ(ids, QList<int>{4});

    // Both failures must be in the log, each under the name of the method that ran the query.
    // Throwing alone is not enough.
    const QString log = SQLErrorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("IN: ReportControl.LoadSetSubtotals"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("IN: ReportControl.SubtotalSetup"))) << log.toStdString();
}

TEST_F(ReportSubtotalsTest, GatheringLeavesTheDataFileUnchanged)
{
    AddProjects();
    // The retainer and the entry paid from it give the retainer steps below something to work on.
    Add({.category = Retainer, .type = -4, .day = kDay - 1, .net = 400});
    Add({.hours = 1, .net = 90, .applied = true});
    // The digest is taken after the last row is added, so any later difference comes from
    // gathering.
    const QByteArray before = FileDigest();

    Invoice invoice(2);
    ShowAll(invoice);
    invoice.ShowTimeExpenseSubtotals = true;
    invoice.SubSortCol = QStringLiteral("Show Time entries first");
    QList<int> ids;
    invoice.SubtotalSetup(ids, QStringLiteral("de_Category"), {Alpha, Beta}, QStringLiteral("de_JobID"),
                          invoice.BuildQueryWhereClause(false));
    ReportGroups groups;
    for (int project : {Alpha, Beta}) {
        // Each project starts as a list of one group. SeparateRetainers receives that list and may
        // extend it, so the whole list is appended afterwards.
        ReportGroups value{Group(invoice, ReportColumn::JobID, project)};
        invoice.LoadSetSubtotals(value.first()->Criteria, value.first()->Subtotals().get());
        invoice.SeparateRetainers(value, {}, value.first()->Criteria);
        groups.append(value);
    }
    invoice.LoadTimeExpenseSubtotalData(groups);
    // The results are ignored because only the effect on the file matters here.
    invoice.GetRetainerActivityTotal();
    invoice.GetRetainerTotal();

    // The loop starts from two groups, so a larger count proves that the separating steps really
    // ran and the unchanged digest means something.
    EXPECT_GT(groups.size(), 2);
    EXPECT_EQ(FileDigest(), before);
}
