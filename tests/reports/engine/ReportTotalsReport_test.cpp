#include "ReportEntriesTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"

#include <gtest/gtest.h>
#include <map>

namespace {

enum { TotalsAudit = 7, TotalsOldAudit = 8, TotalsTax = 9, TotalsIdle = 10 };

// The sums of one project's entries, added up here from the entries as
// they were stored.
struct Sums {
    double hours = 0;
    double net = 0;
    double markup = 0;
    double tax1 = 0;
    double tax2 = 0;
    double tax3 = 0;
    double writeoff = 0;
    double total = 0;
};

} // namespace

// Project groups gathered as the load loop leaves them for a project totals
// report: each cut to its first row, with its project's sums.
class ReportTotalsReportTest : public ReportEntriesTestFile {
protected:
    ReportTotalsReportTest()
    {
        const int acme = AddClient(QStringLiteral("Acme"));
        const int baker = AddClient(QStringLiteral("Baker"));
        AddProject(TotalsAudit, acme, QStringLiteral("1007"), QStringLiteral("Audit"));
        AddProject(TotalsOldAudit, acme, QStringLiteral("1008"), QStringLiteral("Old audit"), true);
        AddProject(TotalsTax, baker, QStringLiteral("2001"), QStringLiteral("Tax"));
        AddProject(TotalsIdle, baker, QStringLiteral("2002"), QStringLiteral("Idle"));
        const int research = AddCategory(QStringLiteral("Research"), 0, 150);
        const int travel = AddCategory(QStringLiteral("Travel"), 1, 0);
        const int pat = AddKeeper(QStringLiteral("Pat Lee"));
        const Line lines[] = {
            {.project = TotalsAudit, .category = research, .keeper = pat, .hours = 1.5, .rate = 150, .net = 225,
             .markupPercent = 10, .tax1 = 18, .note = QStringLiteral("Fieldwork")},
            {.project = TotalsAudit, .category = travel, .keeper = pat, .type = 1, .hours = 2, .rate = 12.5, .net = 25},
            {.project = TotalsAudit, .category = research, .keeper = pat, .hours = 0.75, .rate = 150, .net = 112.5},
            {.project = TotalsOldAudit, .category = research, .keeper = pat, .hours = 2, .rate = 150, .net = 300,
             .writeoff = 20},
            {.project = TotalsTax, .category = research, .keeper = pat, .hours = 1, .rate = 150, .net = 150,
             .markupPercent = 5, .tax2 = 7.5, .tax3 = 0.33},
        };
        for (const Line& line : lines) {
            AddLine(line);
            Sums& s = sums[line.project];
            s.hours += line.type == 0 ? line.hours : 0;
            s.net += line.net;
            s.markup += line.net * line.markupPercent / 100;
            s.tax1 += line.tax1;
            s.tax2 += line.tax2;
            s.tax3 += line.tax3;
            s.writeoff += line.writeoff;
            s.total += TotalOf(line);
        }
        SetUpProjectReport(report);
        report.RType = ReportType::ProjectTotals;
    }

    // The groups in project order, with a missing group and a project
    // without entries among them.
    ReportGroups GatherProjectGroups(const std::shared_ptr<ReportLayout>& grid)
    {
        ReportGroups groups;
        for (int project : {TotalsAudit, TotalsIdle, TotalsOldAudit, TotalsTax}) {
            auto group = std::make_shared<ReportData>(&report);
            auto rows = ProjectRows(report, project);
            group->InitializeValues(*rows, grid, report.RType, {}, false);
            // The load loop names each project's group by its project.
            group->AddSubSortBodyFld(QStringLiteral("de_JobID"));
            if (auto totals = group->Subtotals()) {
                const Sums& s = sums[project];
                totals->hours = s.hours;
                totals->Net = Utilities::QMRound(s.net);
                totals->Markup = Utilities::QMRound(s.markup);
                totals->Tax1 = Utilities::QMRound(s.tax1);
                totals->Tax2 = Utilities::QMRound(s.tax2);
                totals->Tax3 = Utilities::QMRound(s.tax3);
                totals->Writeoff = Utilities::QMRound(s.writeoff);
                totals->Total = Utilities::QMRound(s.total);
            }
            if (ReportRow* first = group->FirstDataEntry())
                group->SetData({*first});
            group->isTotalOnly = true;
            groups.append(group);
            if (project == TotalsAudit)
                groups.append(nullptr);
        }
        return groups;
    }

    ReportControl report{1};
    std::map<int, Sums> sums;
};

TEST_F(ReportTotalsReportTest, ProjectLinesCarryTheirProjectsSumsInOneGroup)
{
    struct Case {
        const char* name;
        std::shared_ptr<ReportLayout> grid;
        int hoursDisplay;
        int applySymbol;
        QStringList keys;
        QList<QStringList> lines;
    };
    const Case cases[] = {
        {"decimal hours, plain amounts", Grid({11, 7, 8, 14, 13, 5, 12, 31, 20, 21, 22, 27, 42}), 0, 0,
         {QStringLiteral("Category"), QStringLiteral("Date"), QStringLiteral("Timekeeper"), QStringLiteral("Note"), QStringLiteral("Hours"), QStringLiteral("Rate"), QStringLiteral("Net"), QStringLiteral("Markup"), QStringLiteral("Tax1"), QStringLiteral("Tax2"), QStringLiteral("Tax3"),
          QStringLiteral("Writeoff"), QStringLiteral("EntryTotal")},
         {{QStringLiteral("Acme:Audit"), QStringLiteral(""), QStringLiteral("Pat Lee"), QStringLiteral(""), QStringLiteral("2.25"), QStringLiteral("150.00"), QStringLiteral("362.50"), QStringLiteral("22.50"), QStringLiteral("18.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
           QStringLiteral("403.00")},
          {QStringLiteral("Acme:Old audit"), QStringLiteral(""), QStringLiteral("Pat Lee"), QStringLiteral(""), QStringLiteral("2.00"), QStringLiteral("150.00"), QStringLiteral("300.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("20.00"),
           QStringLiteral("280.00")},
          {QStringLiteral("Baker:Tax"), QStringLiteral(""), QStringLiteral("Pat Lee"), QStringLiteral(""), QStringLiteral("1.00"), QStringLiteral("150.00"), QStringLiteral("150.00"), QStringLiteral("7.50"), QStringLiteral("0.00"), QStringLiteral("7.50"), QStringLiteral("0.33"), QStringLiteral("0.00"),
           QStringLiteral("165.33")}}},
        // A layout without markup and dates keeps them out of the lines;
        // hours follow the display preference, and the symbol shows only
        // where every amount carries it.
        {"hours and minutes, symbol on every amount", Grid({11, 13, 12, 42}), 1, 2,
         {QStringLiteral("Category"), QStringLiteral("Hours"), QStringLiteral("Net"), QStringLiteral("EntryTotal")},
         {{QStringLiteral("Acme:Audit"), QStringLiteral("2:15"), QStringLiteral("$362.50"), QStringLiteral("$403.00")},
          {QStringLiteral("Acme:Old audit"), QStringLiteral("2:00"), QStringLiteral("$300.00"), QStringLiteral("$280.00")},
          {QStringLiteral("Baker:Tax"), QStringLiteral("1:00"), QStringLiteral("$150.00"), QStringLiteral("$165.33")}}},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(Prefs::kHoursDisplay) = c.hoursDisplay;
        Prefs::BytePrefs(Prefs::kApplySymbol) = c.applySymbol;
        ReportGroups groups = GatherProjectGroups(c.grid);
        const std::shared_ptr<ReportData> first = groups.first();
        report.ConsolidateDataForTotalsReport(groups);

        ASSERT_EQ(groups.size(), 1) << c.name;
        const ReportData& totals = *groups.first();
        EXPECT_NE(&totals, first.get());
        EXPECT_TRUE(totals.MainBodyFldStr.isEmpty());
        EXPECT_EQ(totals.client, QStringLiteral("Acme"));
        EXPECT_FALSE(totals.Subtotals());
        EXPECT_FALSE(totals.isTotalOnly);
        ASSERT_EQ(totals.DataArr().size(), c.lines.size()) << c.name;
        for (int i = 0; i < c.lines.size(); ++i) {
            const ReportRow& line = totals.DataArr()[i];
            QStringList texts;
            for (const QString& key : c.keys)
                texts << line.Text(key);
            EXPECT_EQ(texts, c.lines[i]) << c.name << " line " << i;
            EXPECT_EQ(line.HasKey(QStringLiteral("Markup")), c.keys.contains(QStringLiteral("Markup"))) << c.name;
            // Date and Note are set on every line, shown or not.
            EXPECT_TRUE(line.HasKey(QStringLiteral("Date")) && line.HasKey(QStringLiteral("Note")));
        }

        // The lines add up to the data file's own sum over the projects.
        double net = 0;
        double total = 0;
        for (const ReportRow& line : totals.DataArr()) {
            net += Utilities::LocaleVal(line.Text(QStringLiteral("Net")).remove(QLatin1Char('$')));
            total += Utilities::LocaleVal(line.Text(QStringLiteral("EntryTotal")).remove(QLatin1Char('$')));
        }
        EXPECT_DOUBLE_EQ(Utilities::QMRound(net),
                         Value(QStringLiteral("SELECT ROUND(SUM(de_Charges), 2) FROM DataEntryTable")).toDouble());
        EXPECT_DOUBLE_EQ(Utilities::QMRound(total),
                         Value(QStringLiteral("SELECT ROUND(SUM(de_EntryTotal), 2) FROM DataEntryTable")).toDouble());
    }
}

TEST_F(ReportTotalsReportTest, SingleProjectBecomesOneLine)
{
    auto group = std::make_shared<ReportData>(&report);
    auto rows = ProjectRows(report, TotalsTax);
    group->InitializeValues(*rows, Grid({11, 12, 42}), report.RType, {}, false);
    group->AddSubSortBodyFld(QStringLiteral("de_JobID"));
    ASSERT_TRUE(group->Subtotals());
    group->Subtotals()->Net = 150;
    group->Subtotals()->Total = 165.33;
    const QString heading = group->MainBodyFldStr;
    ReportGroups groups{group};
    report.ConsolidateDataForTotalsReport(groups);
    ASSERT_EQ(groups.size(), 1);
    ASSERT_EQ(groups.first()->DataArr().size(), 1);
    const ReportRow& line = groups.first()->DataArr().first();
    EXPECT_EQ(heading, QStringLiteral("Baker:Tax"));
    EXPECT_EQ(line.Text(QStringLiteral("Category")), heading);
    EXPECT_EQ(line.Text(QStringLiteral("Net")), QStringLiteral("150.00"));
    EXPECT_EQ(line.Text(QStringLiteral("EntryTotal")), QStringLiteral("165.33"));
    EXPECT_TRUE(groups.first()->MainBodyFldStr.isEmpty());
}
