// A report gathered over many entries reads them once: the data file's
// connection keeps no more of the pages than SQLite's default cache, and
// keeps its own cache size for the work after the report.
#include "SubtotalsTestFile.h"

#include "PageSetupTestSupport.h"
#include "data/SmallCacheScope.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedPrompter.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class ReportGatherCacheTest : public SubtotalsTestFile {
protected:
    long long cacheBytes() const
    {
        int used = 0;
        int highest = 0;
        sqlite3_db_status(db->GetEngineDB(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        return used;
    }
    long long cacheSize() const
    {
        long long size = 0;
        db->ForEachRow(QStringLiteral("PRAGMA cache_size"), {}, [&](const QueryRow& row) {
            size = row.Int(0);
            return false;
        });
        return size;
    }

    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST_F(ReportGatherCacheTest, AReportOfManyEntriesLeavesTheCacheAtTheDefault)
{
    // About 10 MB of entries of one project over some days.
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 16000) "
                        "INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                        "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Note, de_Hours) "
                        "SELECT ?, ?, ?, 100, 150, ? + i % 9, 150, 1, 0, printf('%0500d', i), 1.5 FROM n"),
         {int(Alpha), acme, int(Research), kDay});
    // Nothing of the inserts is held when the report starts.
    sqlite3_db_release_memory(db->GetEngineDB());
    const long long before = cacheSize();
    ASSERT_LT(before, -SmallCacheScope::kDefaultCacheKiB);

    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::Project);
    report->SetJobID(QList<int>{Alpha});
    report->Page.PageSetupString = LetterPageSetup();
    report->SetInited(true);
    report->MakeReport(false, true);
    ASSERT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    qsizetype rows = 0;
    for (const auto& group : report->ShownGroups())
        rows += group ? group->RowCount() : 0;
    EXPECT_EQ(rows, 16000);

    EXPECT_LT(cacheBytes(), 3 * 1024 * 1024);
    EXPECT_EQ(cacheSize(), before);
    modReport::RemoveReportDictEntry(report->ReportID);
}

TEST_F(ReportGatherCacheTest, TheGroupsOfAReportShareOneCopyOfTheirColumnKeysAndOfTheBuilderOfTheirRows)
{
    for (int i = 0; i < 6; ++i) {
        Add({.project = Alpha, .day = kDay + i, .hours = 1, .net = 100.0});
        Add({.project = Beta, .day = kDay + i, .hours = 2, .net = 200.0});
    }
    const auto gather = [&](const QList<int>& columns) {
        auto report = modReport::NewReportControl();
        ShowAll(*report);
        if (!columns.isEmpty()) {
            report->Layout().columns.clear();
            for (int id : columns)
                report->Layout().columns.append(LayoutTest::ColumnOf(id));
        }
        report->Page.PageSetupString = LetterPageSetup();
        report->SetInited(true);
        report->MakeReport(false, true);
        return report;
    };
    const auto wide = gather({});
    const ReportGroups groups = wide->ShownGroups();
    ASSERT_EQ(groups.size(), 2);
    const QStringList keys = groups[0]->ColumnOrderNames();
    ASSERT_EQ(keys.size(), 7);
    // One list of keys and one row builder for both groups, not one each.
    EXPECT_EQ(groups[0]->ColumnOrderNames().constData(), groups[1]->ColumnOrderNames().constData());
    EXPECT_EQ(groups[0]->RowBuilder().get(), groups[1]->RowBuilder().get());
    EXPECT_EQ(groups[0]->RowBuilder()->ColumnOrderNames(), keys);

    // A report of other columns gets keys and a builder of its own.
    const auto narrow = gather({7, 42});
    const ReportGroups others = narrow->ShownGroups();
    ASSERT_EQ(others.size(), 2);
    EXPECT_EQ(others[1]->ColumnOrderNames(), (QStringList{keys.front(), keys.back()}));
    EXPECT_EQ(others[1]->RowBuilder()->ColumnOrderNames(), others[1]->ColumnOrderNames());
    EXPECT_NE(others[1]->RowBuilder().get(), groups[0]->RowBuilder().get());
    EXPECT_EQ(groups[0]->RowBuilder()->ColumnOrderNames(), keys);
    modReport::RemoveReportDictEntry(wide->ReportID);
    modReport::RemoveReportDictEntry(narrow->ReportID);
}
