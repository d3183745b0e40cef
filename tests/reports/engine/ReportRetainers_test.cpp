/*
 * Checks how a report splits retainer entries, those of type -4, from a project's other entries,
 * and how an invoice totals them. The first three tests build groups with Group, fill their totals
 * with LoadSetSubtotals and then let SeparateRetainers reorder, split or drop groups in the list
 * it is given. Row order is compared by entry ID, and totals against sums that the fixture works
 * out from the lines it added. The last test calls the two figure methods directly and reads their
 * results through small subclasses.
 */
#include "SubtotalsTestFile.h"

#include "invoices/Invoice.h"
#include "reports/engine/ReportQueryFailure.h"

#include <gtest/gtest.h>

namespace {

// An invoice and a report whose retainer figures the test can read.
class FiguresInvoice : public Invoice {
public:
    FiguresInvoice() : Invoice(3) {}
    [[nodiscard]] double Activity() const { return m_retainerActivityTotal; }
    [[nodiscard]] double Balance() const { return m_retainerBalance; }
};
class FiguresReport : public ReportControl {
public:
    FiguresReport() : ReportControl(4) {}
    [[nodiscard]] double Activity() const { return m_retainerActivityTotal; }
    [[nodiscard]] double Balance() const { return m_retainerBalance; }
};

class ReportRetainersTest : public SubtotalsTestFile {
protected:
    // Project Alpha over four days, with three retainers, two of them on one
    // day and stored before the retainer of an earlier day.
    void AddProject()
    {
        ids.timeDay0 = Add({.category = Research, .hours = 1, .net = 100, .markup = 10});
        // Retainers A and C share day 2 and B lies on day 0, so sorting by day gives B, A, C while
        // the stored order is A, B, C. The two orders differ on purpose: an expected list shows
        // which one was applied.
        ids.retainerA = Add({.category = Retainer, .type = -4, .day = kDay + 2, .net = 300});
        ids.retainerB = Add({.category = Retainer, .type = -4, .day = kDay, .net = 500});
        ids.retainerC = Add({.category = Retainer, .type = -4, .day = kDay + 2, .net = 200});
        ids.timeDay1 = Add({.category = Research, .day = kDay + 1, .hours = 2, .net = 200, .markup = 15});
        ids.expenseDay3 = Add({.category = Travel, .type = 1, .day = kDay + 3, .net = 45.5});
    }

    // Reads the rows in their present order. A row whose ID text is not a number comes out as 0
    // instead of being skipped, so comparing lists also checks the number of rows.
    static QList<int> IDs(const ReportData& group)
    {
        QList<int> result;
        for (const ReportRow& row : group.DataArr())
            result << row.Text(QStringLiteral("ID")).toInt();
        return result;
    }

    // With true this sums Alpha's type -4 lines, with false Alpha's other lines. The two calls
    // split the project without overlap: net 300 + 500 + 200 = 1000 for retainers, and 100 + 200 +
    // 45.5 = 345.5 for the rest.
    [[nodiscard]] Sums SumOfRetainers(bool retainers) const
    {
        return SumOf(Where([&](const Line& l) { return l.project == Alpha && (l.type == -4) == retainers; }));
    }

    // The IDs stay 0 until AddProject has run, so a test must call it before it builds an expected
    // list.
    struct {
        int timeDay0 = 0, retainerA = 0, retainerB = 0, retainerC = 0, timeDay1 = 0, expenseDay3 = 0;
    } ids;
};

} // namespace

// While SubtotalOnSubsort is not switched on, the retainers stay in the project's own group and
// only move to its front. The list therefore keeps one group, and its subtotal object is neither
// replaced nor changed in value.
TEST_F(ReportRetainersTest, WithoutSubtotalsRetainerRowsLeadTheFirstGroupByDayThenTheirOrder)
{
    AddProject();
    struct Case {
        const char* name;
        QString subSortColumn;
        bool summarize;
        bool includeRetainers;
        QList<int> order;
    };
    const std::vector<Case> cases{
        {"by the rows' days", {}, false, true,
         {ids.retainerB, ids.retainerA, ids.retainerC, ids.timeDay0, ids.timeDay1, ids.expenseDay3}},
        // Rows of a group told apart by date share the group's day.
        {"groups by date", QStringLiteral("de_EntryDate"), false, true,
         {ids.retainerA, ids.retainerB, ids.retainerC, ids.timeDay0, ids.timeDay1, ids.expenseDay3}},
        {"retainers left out", {}, false, false, {ids.timeDay0, ids.timeDay1, ids.expenseDay3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportControl report(1);
        ShowAll(report);
        report.IncludeRetainers = c.includeRetainers;
        auto group = Group(report, ReportColumn::JobID, Alpha);
        report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
        // Keeps the pointer itself, so that the later comparison proves the group still holds the
        // same subtotal object, not just an equal one.
        const auto totals = group->Subtotals();
        ReportGroups groups{group};
        report.SeparateRetainers(groups, c.subSortColumn, group->Criteria);

        ASSERT_EQ(groups.size(), 1);
        EXPECT_EQ(IDs(*group), c.order);
        EXPECT_EQ(group->Subtotals(), totals);
        // The expected sum follows IncludeRetainers: all of Alpha's lines when it is set, and only
        // those of a type other than -4 when it is not.
        ExpectTotals(totals.get(), SumOf(Where([&](const Line& l) {
                         return l.project == Alpha && (c.includeRetainers || l.type != -4);
                     })));
    }
}

// With SubtotalOnSubsort set, one group becomes two: a new retainer group in front and the
// original behind it. The heading and project description pass to whichever group comes first, so
// they are printed once.
TEST_F(ReportRetainersTest, WithSubtotalsRetainersGetTheirOwnGroupAndCountOnce)
{
    AddProject();
    ReportControl report(1);
    ShowAll(report);
    report.SubtotalOnSubsort = true;
    auto group = Group(report, ReportColumn::JobID, Alpha);
    group->ProjectDescription = QStringLiteral("Year end");
    report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
    // Copied before the split, because the group's own heading text is empty afterwards.
    const QString heading = group->MainBodyFldStr;
    ReportGroups groups{group};
    report.SeparateRetainers(groups, {}, group->Criteria);

    ASSERT_EQ(groups.size(), 2);
    const ReportData& retainers = *groups.at(0);
    EXPECT_TRUE(retainers.isRetainerData);
    EXPECT_EQ(IDs(retainers), (QList<int>{ids.retainerB, ids.retainerA, ids.retainerC}));
    EXPECT_EQ(retainers.Subtotals()->GetName(), QStringLiteral("Retainer Subtotal"));
    ExpectTotals(retainers.Subtotals().get(), SumOfRetainers(true));
    EXPECT_EQ(retainers.MainBodyFldStr, heading);
    EXPECT_EQ(retainers.ProjectDescription, QStringLiteral("Year end"));

    // The second entry is the original group object, now holding just the other rows. Its subtotal
    // has to drop by the retainers' amounts, or they would count in both groups.
    EXPECT_EQ(groups.at(1), group);
    EXPECT_EQ(IDs(*group), (QList<int>{ids.timeDay0, ids.timeDay1, ids.expenseDay3}));
    ExpectTotals(group->Subtotals().get(), SumOfRetainers(false));
    EXPECT_TRUE(group->MainBodyFldStr.isEmpty());
    EXPECT_TRUE(group->ProjectDescription.isEmpty());
}

// Here the project is sub-sorted by date into one group per day, under a heading group that has no
// rows. Retainers from all the days are gathered into a single group right after that heading.
TEST_F(ReportRetainersTest, SubSortedValueGetsItsRetainerGroupAfterTheHeadingAndEmptiedGroupsGo)
{
    AddProject();
    ReportControl report(1);
    ShowAll(report);
    report.SubtotalOnSubsort = true;
    auto heading = Group(report, ReportColumn::JobID, Alpha);
    // These criteria name the project without a day. They are passed to SeparateRetainers as the
    // value whose retainers belong together, whichever day group held them.
    const ReportCriteria value = heading->Criteria;
    // Turns the group into a bare heading: no rows and a null subtotal, which is why the summing
    // loop at the end tests the pointer first.
    heading->SetData({});
    heading->Subtotals(nullptr);
    heading->BodyFldOnly = true;
    ReportGroups groups{heading};
    for (int day : {kDay, kDay + 1, kDay + 2, kDay + 3}) {
        auto sub = Group(report, ReportColumn::JobID, Alpha, std::pair{ReportColumn::EntryDate, day});
        sub->AddSubSortBodyFld(QStringLiteral("de_EntryDate"));
        report.LoadSetSubtotals(sub->Criteria, sub->Subtotals().get());
        groups.append(sub);
    }
    // Taken by position before the call, while index 0 is the heading and 1 to 4 are days 0 to 3.
    // Afterwards the positions have shifted and day 2 is no longer in the list.
    const auto day0 = groups.at(1);
    const auto day2 = groups.at(3);
    report.SeparateRetainers(groups, QStringLiteral("de_EntryDate"), value);

    // Heading, retainers, day 0 (its retainer gone), day 1, day 3; day 2
    // held only retainers.
    ASSERT_EQ(groups.size(), 5);
    EXPECT_EQ(groups.at(0), heading);
    EXPECT_TRUE(groups.at(1)->isRetainerData);
    EXPECT_FALSE(groups.contains(day2));
    EXPECT_EQ(IDs(*groups.at(1)), (QList<int>{ids.retainerB, ids.retainerA, ids.retainerC}));
    EXPECT_TRUE(groups.at(1)->MainBodyFldStr.isEmpty());
    EXPECT_EQ(groups.at(2), day0);
    EXPECT_EQ(IDs(*day0), QList<int>{ids.timeDay0});
    EXPECT_FALSE(day0->MainBodyFldStr.isEmpty());
    // Day 0 held retainer B as well, so its subtotal must now cover the time entry alone.
    ExpectTotals(day0->Subtotals().get(), SumOf(Where([&](const Line& l) { return l.id == ids.timeDay0; })));

    // The subtotal lines add up to every entry of the value, once.
    double total = 0;
    for (const auto& g : groups) {
        if (g->Subtotals())
            total += g->Subtotals()->Total;
    }
    EXPECT_EQ(Cents(total), Cents(SumOf(Where([](const Line& l) { return l.project == Alpha; })).total));
}

// Of Alpha's entries, only the applied ones count as activity and only the retainers not yet
// invoiced count as balance. Beta's entries are there to show up in the figures if the project
// filter were lost.
TEST_F(ReportRetainersTest, InvoiceFiguresSumTheInvoicesProjectsOnly)
{
    Add({.category = Research, .hours = 1, .net = 100, .markup = 10, .applied = true});
    Add({.category = Research, .hours = 1, .net = 70, .applied = true});
    Add({.category = Research, .hours = 1, .net = 90});
    Add({.category = Retainer, .type = -4, .net = 500});
    const int billed = Add({.category = Retainer, .type = -4, .net = 250});
    // Giving this retainer an invoice date and number takes its 250 out of the balance, which
    // leaves 500.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_InvoiceDate = ?, de_InvoiceNumber = 4 WHERE de_ID = ?"),
         {kDay, billed});
    Add({.project = Beta, .category = Research, .hours = 1, .net = 40, .applied = true});
    Add({.project = Beta, .category = Retainer, .type = -4, .net = 900});

    struct Case {
        const char* name;
        bool includeRetainers;
        double activity;
        double balance;
    };
    // Activity is 100 + 70 = 170 in both cases: the markup of 10 and the unapplied 90 are left
    // out. IncludeRetainers affects the balance alone, which falls from 500 to 0.
    for (const Case& c : {Case{"retainers shown", true, 170, 500}, Case{"retainers left out", false, 170, 0}}) {
        SCOPED_TRACE(c.name);
        FiguresInvoice invoice;
        ShowAll(invoice);
        // The project is listed twice on purpose. Its entries must still be added once, giving 170
        // and not 340.
        invoice.SetJobID(QList<int>{Alpha, Alpha});
        invoice.IncludeRetainers = c.includeRetainers;
        invoice.GetRetainerActivityTotal();
        invoice.GetRetainerTotal();
        EXPECT_EQ(Cents(invoice.Activity()), Cents(c.activity));
        EXPECT_EQ(Cents(invoice.Balance()), Cents(c.balance));
    }

    // A report that is not an invoice goes through the same calls over the same data, and both
    // figures stay 0.
    FiguresReport report;
    ShowAll(report);
    report.GetRetainerActivityTotal();
    report.GetRetainerTotal();
    EXPECT_EQ(report.Activity(), 0);
    EXPECT_EQ(report.Balance(), 0);

    // Renaming the table makes the queries of both methods fail, which must surface as an
    // exception and not as a figure of 0. It comes last because the steps above need the table.
    Exec(QStringLiteral("ALTER TABLE DataEntryTable RENAME TO DataEntryTableGone"));
    FiguresInvoice invoice;
    ShowAll(invoice);
    for (const auto& call : {&ReportControl::GetRetainerActivityTotal, &ReportControl::GetRetainerTotal})
        EXPECT_THROW((invoice.*call)(), ReportQueryFailure);
    EXPECT_TRUE(SQLErrorLog().contains(QStringLiteral("IN: ReportControl.GetRetainerTotal")));
}
