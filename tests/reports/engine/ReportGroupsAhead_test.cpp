// The groups of a report's later values read ahead on a thread of their
// own: what they hand over is what the report's own connection reads of the
// same values, a value without entries is missing, a value before where the
// reading began is not theirs, and a reading dropped midway stops.
#include "SubtotalsTestFile.h"

#include "reports/engine/ReportGroupsAhead.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"

#include <QElapsedTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class ReportGroupsAheadTest : public SubtotalsTestFile {
protected:
    ReportGroupsAheadTest() { Prefs::BoolPrefs(Prefs::kShowCents) = true; }
    ~ReportGroupsAheadTest() override { ReportPresenter::Install(nullptr); }

    // How a report of every entry, expenses first, reads its projects.
    static ReportGroupsRead ProjectsRead()
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report);
        ReportGroupsRead read;
        read.criteria = report->BuildQueryWhereClause(false);
        read.select = report->BuildReportSelectClause();
        modReport::RemoveReportDictEntry(report->ReportID);
        read.column = ReportColumn::JobID;
        read.value = read.criteria.ColumnName(ReportColumn::JobID);
        read.sortOrder = read.criteria.ColumnName(ReportColumn::Type) + QStringLiteral(" DESC, ")
                         + read.criteria.ColumnName(ReportColumn::EntryDate) + QStringLiteral(", ")
                         + read.criteria.ColumnName(ReportColumn::ID);
        read.leaveApplied = true;
        read.streamAbove = 5000;
        return read;
    }

    static bool WaitForNoneRunning()
    {
        QElapsedTimer waited;
        waited.start();
        while (ReportGroupsAhead::Running() > 0 && waited.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return ReportGroupsAhead::Running() == 0;
    }
};

TEST_F(ReportGroupsAheadTest, HandsOverWhatTheReportsOwnConnectionReads)
{
    AddEntries(900);
    const ReportGroupsRead read = ProjectsRead();
    // Projects without entries among them. Read as groups of many rows each,
    // a stretch is one value: ten values are then read in runs, each on a
    // thread of its own, and a stretch taken may lie across two runs.
    const struct {
        QList<int> values;
        double rowsPerValue;
    } cases[] = {
        {{Alpha, 404, Beta}, 1.0},
        {{Alpha, 404, 405, 406, 407, Beta, 408, 409, 410, 411}, 4000.0},
        {{404, 405, 406, 407, 408, 409, 410, 411, Alpha, Beta}, 4000.0},
        // Each a run's last value, whether the values go in two runs or four.
        {{404, Alpha, 405, 406, Beta, 407, 408, 409, 410, 411}, 4000.0},
    };
    for (const auto& [values, rowsPerValue] : cases) {
        const std::optional<QHash<int, ReportKnownGroup>> own = read.Read(*db, values, "ReportGroupsAheadTest");
        ASSERT_TRUE(own.has_value());
        ASSERT_EQ(own->size(), 2);

        ReportGroupsAhead ahead(db->FilePath(), read, values, 0, 1, rowsPerValue);
        // Taken a value at a time, as a gathering that ends its stretches
        // early takes them, each asked for again from where the last
        // stretch ended.
        for (qsizetype from = 0; from < values.size(); ++from) {
            const std::optional<QHash<int, ReportKnownGroup>> taken = ahead.Take(from, 2);
            ASSERT_TRUE(taken.has_value()) << from;
            for (qsizetype i = from; i < std::min<qsizetype>(from + 2, values.size()); ++i) {
                const int value = values.at(i);
                ASSERT_EQ(taken->contains(value), own->contains(value)) << value;
                if (!own->contains(value))
                    continue;
                const ReportKnownGroup& mine = taken->value(value);
                const ReportKnownGroup& theirs = own->value(value);
                EXPECT_EQ(mine.firstEntry, theirs.firstEntry) << value;
                ASSERT_TRUE(mine.firstRow && theirs.firstRow) << value;
                EXPECT_EQ(mine.firstRow->Columns(), theirs.firstRow->Columns()) << value;
                EXPECT_EQ(mine.firstRow->Rows(), theirs.firstRow->Rows()) << value;
                EXPECT_EQ(ReportRowSource::ByType(mine.rowsByType), ReportRowSource::ByType(theirs.rowsByType)) << value;
                EXPECT_DOUBLE_EQ(mine.sums.Net, theirs.sums.Net) << value;
                EXPECT_DOUBLE_EQ(mine.sums.Total, theirs.sums.Total) << value;
                EXPECT_DOUBLE_EQ(mine.sums.Writeoff, theirs.sums.Writeoff) << value;
                EXPECT_DOUBLE_EQ(mine.sums.hours, theirs.sums.hours) << value;
                EXPECT_FALSE(mine.unread);
            }
        }
    }
    const QHash<int, ReportKnownGroup> all = *read.Read(*db, {Alpha, Beta}, "ReportGroupsAheadTest");
    // Alpha's first entry is an expense, Beta's too: expenses come first.
    for (const int value : {int(Alpha), int(Beta)}) {
        const auto records = db->DBSelect(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE de_JobID = ? "
                                                         "ORDER BY de_Type DESC, de_EntryDate, de_ID LIMIT 1"),
                                          {value});
        ASSERT_TRUE(records && !records->AtEnd());
        EXPECT_EQ(all.value(value).firstEntry, records->Int(0)) << value;
        // Its row whole, as the report's select reads that entry alone.
        const auto alone = db->DBSelect(read.select + QStringLiteral(" WHERE de_ID = ?"), {records->Int(0)});
        ASSERT_TRUE(alone && alone->RecordCount() == 1 && all.value(value).firstRow) << value;
        EXPECT_EQ(all.value(value).firstRow->Rows(), alone->Rows()) << value;
        EXPECT_EQ(all.value(value).firstRowSelect, read.select) << value;
        EXPECT_FALSE(all.value(value).firstBuilt) << value;
    }

    // Read with a builder, each first row is shown and built as the group
    // read alone shows and builds it, and only what its header reads is kept
    // of the row: a group takes the same header and rows from them.
    const auto grid = LayoutTest::Grid({7, 13, 5, 12});
    const auto builtAlone = [&](const RecordSet& row) {
        const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(row, false);
        auto group = std::make_shared<ReportData>(nullptr);
        group->InitializeValues(*shown, grid, ReportType::MultiProject, {}, false);
        return group;
    };
    ReportGroupsRead building = read;
    building.builder = builtAlone(*all.value(Alpha).firstRow)->RowBuilder();
    ReportGroupsAhead ahead(db->FilePath(), building, {Alpha, 404, Beta}, 0, 1, 1.0);
    const std::optional<QHash<int, ReportKnownGroup>> taken = ahead.Take(0, 3);
    ASSERT_TRUE(taken.has_value());
    for (const int value : {int(Alpha), int(Beta)}) {
        const ReportKnownGroup& group = taken->value(value);
        ASSERT_TRUE(group.firstBuilt) << value;
        EXPECT_FALSE(group.firstRow) << value;
        EXPECT_EQ(group.firstRowSelect, read.select) << value;
        EXPECT_EQ(group.firstBuilt->builder, building.builder) << value;
        EXPECT_LT(group.firstBuilt->shown.FieldCount(), all.value(value).firstRow->FieldCount()) << value;
        const std::shared_ptr<ReportData> alone = builtAlone(*all.value(value).firstRow);
        EXPECT_TRUE(group.firstBuilt->rows.first == alone->DataArr()) << value;
        EXPECT_EQ(group.firstBuilt->rows.second.dateStr, alone->dateStr) << value;
        EXPECT_EQ(group.firstBuilt->rows.second.allExpenses, alone->isExpenseType) << value;
        ReportData taking(nullptr);
        ASSERT_TRUE(taking.InitializeBuilt(group.firstBuilt->shown, group.firstBuilt->rows, *group.firstBuilt->builder,
                                           grid, {}, false))
            << value;
        EXPECT_TRUE(taking.DataArr() == alone->DataArr()) << value;
        EXPECT_EQ(taking.client, alone->client) << value;
        EXPECT_EQ(taking.project, alone->project) << value;
        EXPECT_EQ(taking.jobNum, alone->jobNum) << value;
        EXPECT_EQ(taking.JobID, alone->JobID) << value;
        EXPECT_EQ(taking.UserName, alone->UserName) << value;
        EXPECT_EQ(taking.category, alone->category) << value;
        EXPECT_EQ(taking.isExpenseType, alone->isExpenseType) << value;
        EXPECT_EQ(taking.MainBodyFldStr, alone->MainBodyFldStr) << value;
    }
}

TEST_F(ReportGroupsAheadTest, AValueBeforeTheStartIsNotItsAndADroppedReadingStops)
{
    AddEntries(300);
    QList<int> values;
    for (int v = 1000; v < 21000; ++v)
        values << v;
    values << Alpha << Beta;
    {
        ReportGroupsAhead ahead(db->FilePath(), ProjectsRead(), values, 5, 1, 1.0);
        EXPECT_FALSE(ahead.Take(4, 2).has_value());
        // Dropped while it reads.
    }
    EXPECT_EQ(ReportGroupsAhead::Running(), 0);
    {
        // One that cannot open the data file hands over nothing.
        ReportGroupsAhead ahead(db->FilePath() + QStringLiteral(".missing"), ProjectsRead(), values, 0, 1, 1.0);
        EXPECT_FALSE(ahead.Take(0, 3).has_value());
    }
    EXPECT_TRUE(WaitForNoneRunning());
}

} // namespace
