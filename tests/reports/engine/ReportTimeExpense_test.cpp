#include "SubtotalsTestFile.h"

#include "reports/engine/ReportQueryFailure.h"

#include <gtest/gtest.h>

namespace {

class ReportTimeExpenseTest : public SubtotalsTestFile {
protected:
    ReportTimeExpenseTest()
    {
        ShowAll(report);
        report.ShowTimeExpenseSubtotals = true;
    }

    // Project Alpha: time at 10 % and 15 % markup, two expenses; Beta: time.
    void AddProjects()
    {
        Add({.category = Research, .hours = 1.5, .net = 150, .markup = 10, .tax1 = 7.5});
        Add({.category = Travel, .type = 1, .hours = 2, .net = 33.33, .markup = 10});
        Add({.category = Research, .day = kDay + 1, .hours = 0.5, .net = 77.77, .markup = 15});
        Add({.category = Copies, .type = 1, .day = kDay + 1, .net = 12.5, .writeoff = 2.5});
        Add({.project = Beta, .category = Research, .hours = 1, .net = 80});
    }

    [[nodiscard]] Sums SumOfKind(int project, int type) const
    {
        return SumOf(Where([&](const Line& l) { return l.project == project && l.type == type; }));
    }

    ReportControl report{1};
};

const QString kTimeFirst = QStringLiteral("Show Time entries first");
const QString kExpenseFirst = QStringLiteral("Show Expense entries first");

} // namespace

TEST_F(ReportTimeExpenseTest, MixedGroupSplitsIntoOneGroupPerKindEachWithItsOwnSubtotal)
{
    AddProjects();
    struct Case {
        QString choice;
        QString order;
        int firstKind;
    };
    for (const Case& c : {Case{kTimeFirst, QStringLiteral(" ORDER BY D.de_Type, D.de_ID"), 0},
                          Case{kExpenseFirst, QStringLiteral(" ORDER BY D.de_Type DESC, D.de_ID"), 1}}) {
        SCOPED_TRACE(c.choice.toStdString());
        report.SubSortCol = c.choice;
        const int secondKind = 1 - c.firstKind;
        ReportGroups groups{Group(report, ReportColumn::JobID, Alpha, {}, c.order),
                            Group(report, ReportColumn::JobID, Beta, {}, c.order)};
        const QString heading = groups.first()->MainBodyFldStr;
        report.LoadTimeExpenseSubtotalData(groups);

        ASSERT_EQ(groups.size(), 3);
        EXPECT_EQ(Types(*groups.at(0)), QList<int>(2, c.firstKind));
        EXPECT_EQ(Types(*groups.at(1)), QList<int>(2, secondKind));
        ExpectTotals(groups.at(0)->Subtotals().get(), SumOfKind(Alpha, c.firstKind));
        ExpectTotals(groups.at(1)->Subtotals().get(), SumOfKind(Alpha, secondKind));
        EXPECT_EQ(groups.at(0)->isExpenseType, c.firstKind == 1);
        EXPECT_EQ(groups.at(1)->isExpenseType, secondKind == 1);
        EXPECT_EQ(groups.at(0)->MainBodyFldStr, heading);
        EXPECT_TRUE(groups.at(1)->MainBodyFldStr.isEmpty());
        EXPECT_EQ(groups.at(1)->JobID, Alpha);
        const auto time = c.firstKind == 0 ? groups.at(0) : groups.at(1);
        EXPECT_EQ(time->Subtotals()->GetName(), QStringLiteral("Time Subtotal"));
        EXPECT_EQ((c.firstKind == 0 ? groups.at(1) : groups.at(0))->Subtotals()->GetName(),
                  QStringLiteral("Expense Subtotal"));

        // The other project's subtotal covers its own entries only.
        ExpectTotals(groups.at(2)->Subtotals().get(), SumOfKind(Beta, 0));
        EXPECT_FALSE(groups.at(2)->isExpenseType);
        EXPECT_FALSE(groups.at(2)->MainBodyFldStr.isEmpty());
    }
}

TEST_F(ReportTimeExpenseTest, OneExpenseAmongManyTimeEntriesStillSplitsTheGroup)
{
    ASSERT_TRUE(db->Begin());
    for (int i = 0; i < 101; ++i)
        Add({.hours = 0.1, .net = 10.01});
    Add({.category = Travel, .type = 1, .hours = 1, .net = 5});
    db->Commit();
    report.SubSortCol = kTimeFirst;
    ReportGroups groups{Group(report, ReportColumn::JobID, Alpha)};
    report.LoadTimeExpenseSubtotalData(groups);

    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0)->DataArr().size(), 101);
    EXPECT_EQ(Types(*groups.at(1)), QList<int>{1});
    ExpectTotals(groups.at(0)->Subtotals().get(), SumOfKind(Alpha, 0));
    ExpectTotals(groups.at(1)->Subtotals().get(), SumOfKind(Alpha, 1));
}

TEST_F(ReportTimeExpenseTest, GroupsOfOneProjectSumTheEntriesOfTheirOwnConditions)
{
    // A date report: each day is a group, the days of one project form one
    // run, and entries of days not shown count nowhere.
    Add({.hours = 1.5, .net = 150});
    Add({.hours = 0.5, .net = 60});
    Add({.day = kDay + 1, .hours = 0.5, .net = 77.77, .markup = 15});
    Add({.category = Travel, .type = 1, .day = kDay + 1, .net = 33.33});
    Add({.day = kDay + 5, .hours = 4, .net = 400});
    Add({.category = Travel, .type = 1, .day = kDay + 5, .net = 44});
    report.RType = ReportType::DateRange;
    report.SubSortCol = kTimeFirst;
    const auto day0 = Group(report, ReportColumn::EntryDate, kDay);
    const auto day1 = Group(report, ReportColumn::EntryDate, kDay + 1);
    ReportGroups groups{day0, day1};
    report.LoadTimeExpenseSubtotalData(groups);

    const auto shown = [&](int type) {
        return SumOf(Where([&](const Line& l) { return l.type == type && l.day <= kDay + 1; }));
    };
    ASSERT_EQ(groups.size(), 2);
    ExpectTotals(day0->Subtotals().get(), shown(0));
    ExpectTotals(day1->Subtotals().get(), shown(1));
    EXPECT_FALSE(day0->isExpenseType);
    EXPECT_TRUE(day1->isExpenseType);
    EXPECT_TRUE(day1->MainBodyFldStr.isEmpty());
}

TEST_F(ReportTimeExpenseTest, RetainerGroupAtTheFrontIsPassedOver)
{
    AddProjects();
    Add({.category = Retainer, .type = -4, .day = kDay - 1, .net = 500});
    report.SubSortCol = kTimeFirst;
    auto group = Group(report, ReportColumn::JobID, Alpha);
    report.LoadSetSubtotals(group->Criteria, group->Subtotals().get());
    ReportGroups groups{group};
    report.SeparateRetainers(groups, {}, group->Criteria);
    ASSERT_EQ(groups.size(), 2);
    const auto retainers = groups.first()->Subtotals();

    report.LoadTimeExpenseSubtotalData(groups);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_TRUE(groups.at(0)->isRetainerData);
    EXPECT_EQ(groups.at(0)->Subtotals(), retainers);
    EXPECT_EQ(Types(*groups.at(0)), QList<int>{-4});
    ExpectTotals(groups.at(1)->Subtotals().get(), SumOfKind(Alpha, 0));
    ExpectTotals(groups.at(2)->Subtotals().get(), SumOfKind(Alpha, 1));
    // Every amount of the project is on exactly one subtotal line.
    double total = 0;
    for (const auto& g : groups)
        total += g->Subtotals()->Total;
    EXPECT_EQ(Cents(total), Cents(SumOf(Where([](const Line& l) { return l.project == Alpha; })).total));
}

TEST_F(ReportTimeExpenseTest, SubSortedValueKeepsItsHeadingAndClosingGroups)
{
    AddProjects();
    report.SubtotalOnSubsort = true;
    report.SubSortCol = kTimeFirst;
    auto heading = Group(report, ReportColumn::JobID, Alpha);
    heading->SetData({});
    heading->Subtotals(nullptr);
    heading->BodyFldOnly = true;
    ReportGroups groups{heading};
    for (int category : {Research, Travel, Copies}) {
        auto sub = Group(report, ReportColumn::JobID, Alpha, std::pair{ReportColumn::Category, category});
        sub->AddSubSortBodyFld(QStringLiteral("de_Category"));
        report.LoadSetSubtotals(sub->Criteria, sub->Subtotals().get());
        groups.append(sub);
    }
    auto closing = std::make_shared<ReportData>(&report);
    closing->JobID = Alpha;
    closing->SuppressBodyField = true;
    const auto whole = std::make_shared<ReportSubTotals>();
    closing->Subtotals(whole);
    groups.append(closing);

    report.LoadTimeExpenseSubtotalData(groups);
    ASSERT_EQ(groups.size(), 5);
    EXPECT_EQ(groups.at(0)->Subtotals(), nullptr);
    EXPECT_EQ(groups.at(4)->Subtotals(), whole);
    ExpectTotals(groups.at(1)->Subtotals().get(), SumOfKind(Alpha, 0));
    ExpectTotals(groups.at(3)->Subtotals().get(), SumOfKind(Alpha, 1));
    EXPECT_TRUE(groups.at(3)->isExpenseType);
    EXPECT_EQ(groups.at(2)->MainBodyFldStr, QStringLiteral("Travel"));
    EXPECT_EQ(groups.at(3)->MainBodyFldStr, QStringLiteral("Copies"));
}

TEST_F(ReportTimeExpenseTest, KeptKindSumsStandOnlyForTheConditionsTheyWereSummedUnder)
{
    // The pass that sums a group keeps its time and its expense entries'
    // sums apart; the subtotals take them only while the group's conditions
    // are still those they were summed under.
    AddProjects();
    report.SubSortCol = kTimeFirst;
    for (const bool narrowed : {false, true}) {
        SCOPED_TRACE(narrowed ? "conditions narrowed after the pass" : "conditions as summed");
        auto group = Group(report, ReportColumn::JobID, Alpha);
        ReportSubTotals all;
        ReportKindSums kinds;
        report.LoadSums(group->Criteria, all, QStringLiteral("ReportTimeExpenseTest"), nullptr, &kinds);
        ExpectTotals(&kinds.time, SumOfKind(Alpha, 0));
        ExpectTotals(&kinds.expenses, SumOfKind(Alpha, 1));
        group->KindSumsKept = std::make_shared<const ReportData::KeptKindSums>(ReportData::KeptKindSums{group->Criteria, kinds});
        if (narrowed)
            group->Criteria.Add(ReportColumn::EntryDate, ReportOperator::AtLeast, kDay + 1);
        ReportGroups groups{group};
        report.LoadTimeExpenseSubtotalData(groups);

        const auto shown = [&](int type) {
            return SumOf(Where([&](const Line& l) {
                return l.project == Alpha && l.type == type && (!narrowed || l.day >= kDay + 1);
            }));
        };
        ASSERT_EQ(groups.size(), 2);
        ExpectTotals(groups.at(0)->Subtotals().get(), shown(0));
        ExpectTotals(groups.at(1)->Subtotals().get(), shown(1));
        EXPECT_FALSE(groups.at(0)->KindSumsKept);
    }
}

TEST_F(ReportTimeExpenseTest, WithoutADataFileTheRunEnds)
{
    AddProjects();
    ReportGroups groups{Group(report, ReportColumn::JobID, Alpha)};
    DBOps::SetDataDB(nullptr);
    db = nullptr;
    EXPECT_THROW(report.LoadTimeExpenseSubtotalData(groups), ReportQueryFailure);
}
