// A report gathered over many entries reads them once: the data file's
// connection keeps no more of the pages than SQLite's default cache, and
// keeps its own cache size for the work after the report.
#include "SubtotalsTestFile.h"

#include "PageSetupTestSupport.h"
#include "data/SmallCacheScope.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedPrompter.h"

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
