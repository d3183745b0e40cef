/*
 * Checks how DLDataEntry stores daily-log entries in DLEntriesTable and reads them back. Save
 * works in two steps: an insert through the common record path, then an update from Event_Saved
 * that adds the timer fields and the sort order. Either step can fail by itself, and the label in
 * the SQL error log tells which one did. An EntryTestFile has to exist before an entry is
 * constructed, because the constructor picks up the main data file by itself.
 */
#include "data/DLDataEntry.h"

#include "EntryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Selects all columns, so a caller can read fields by name or pass the row on to NewDataEntry.
std::unique_ptr<RecordSet> dailyRow(const EntryTestFile& file, int id)
{
    return file.Row(QStringLiteral("SELECT * FROM DLEntriesTable WHERE dle_ID = ?"), {id});
}

TEST(DLDataEntry, ConstructorTakesSerialAndMainDataFile)
{
    EntryTestFile file;
    struct Case {
        qint64 serial;
        int id;
    };
    // A negative serial becomes 0, the value that leaves the choice of id to the engine.
    for (const Case& c : {Case{42, 42}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.serial);
        DLDataEntry entry(c.serial);
        EXPECT_EQ(entry.GetSerial(), c.id);
        EXPECT_EQ(entry.tableName, QStringLiteral("DLEntriesTable"));
        EXPECT_EQ(entry.Prefix(), QStringLiteral("dle_"));
        EXPECT_EQ(entry.Database(), file.db());
    }
}

TEST(DLDataEntry, SaveInsertsUnderItsIdThenWritesTimerAndSortOrder)
{
    EntryTestFile file;
    // An id given in advance does not turn Save into an update here: the entry is inserted as row
    // 42.
    DLDataEntry entry(42);
    entry.JobID = 3;
    entry.Note = QStringLiteral("call\twith client");
    entry.Timing = true;
    // The half second shows that the start is stored as a fraction, not cut to whole seconds.
    entry.TimerStart = 3600.5;
    // This text ends up in dle_SortOrder. Its apostrophe would break the second statement if it
    // were pasted into the SQL unquoted.
    entry.DLEntryID = QStringLiteral("it's 7");
    ASSERT_TRUE(entry.Save());
    EXPECT_EQ(entry.GetSerial(), 42);
    EXPECT_EQ(entry.DailyLogID, 42);

    auto row = dailyRow(file, 42);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Field(QStringLiteral("dle_JobID")).toInt(), 3);
    EXPECT_EQ(row->Field(QStringLiteral("dle_Note")).toString(), QStringLiteral("call\twith client"));
    EXPECT_EQ(row->Field(QStringLiteral("dle_IsTiming")).toInt(), 1);
    EXPECT_DOUBLE_EQ(row->Field(QStringLiteral("dle_StartSecs")).toDouble(), 3600.5);
    EXPECT_EQ(row->Field(QStringLiteral("dle_SortOrder")).toString(), QStringLiteral("it's 7"));
    // A daily-log entry keeps no initial id of its own.
    EXPECT_EQ(row->Field(QStringLiteral("dle_InitialID")).toInt(), 0);
    EXPECT_TRUE(file.SQLErrorLog().isEmpty());

    // Read back, the timer comes along.
    auto loaded = DLDataEntry::NewDataEntry(row.get(), QStringLiteral("dle_"), false);
    // The prefix tells the loader which columns to read, and the result is bound to DLEntriesTable
    // again.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetSerial(), 42);
    EXPECT_TRUE(loaded->Timing);
    EXPECT_DOUBLE_EQ(loaded->TimerStart, 3600.5);
    EXPECT_EQ(loaded->Note, QStringLiteral("call\twith client"));
    EXPECT_EQ(loaded->tableName, QStringLiteral("DLEntriesTable"));
}

TEST(DLDataEntry, SaveWithoutIdTakesTheEnginesId)
{
    EntryTestFile file;
    DLDataEntry first(10);
    ASSERT_TRUE(first.Save());

    DLDataEntry entry(0);
    entry.TimerStart = 12;
    ASSERT_TRUE(entry.Save());
    // Row 10 is the highest so far, so the engine gives 11.
    EXPECT_EQ(entry.GetSerial(), 11);
    auto row = dailyRow(file, 11);
    ASSERT_TRUE(row);
    // The timer update has to use the id just assigned. With the original 0 it would match no row
    // and the start would be lost.
    EXPECT_DOUBLE_EQ(row->Field(QStringLiteral("dle_StartSecs")).toDouble(), 12);
    // The start time is stored even though the timer is not running.
    EXPECT_EQ(row->Field(QStringLiteral("dle_IsTiming")).toInt(), 0);
}

TEST(DLDataEntry, SecondSaveFailsAndKeepsTheFirstRow)
{
    EntryTestFile file;
    DLDataEntry entry(42);
    entry.Note = QStringLiteral("first");
    ASSERT_TRUE(entry.Save());
    entry.Note = QStringLiteral("second");
    // Save inserts again instead of updating, and id 42 is already taken, so the primary key
    // rejects it. Changes to a saved entry therefore do not reach its row this way.
    EXPECT_FALSE(entry.Save());
    EXPECT_EQ(entry.GetSerial(), 42);

    auto rows = file.db()->DBSelect(QStringLiteral("SELECT dle_Note FROM DLEntriesTable"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->IdxField(0).toString(), QStringLiteral("first"));
    EXPECT_TRUE(file.SQLErrorLog().contains(QStringLiteral("DBObj.AddListing")));
}

TEST(DLDataEntry, FailedTimerUpdateReportsFailure)
{
    EntryTestFile file;
    // A file whose daily-log table lacks the timer columns.
    ASSERT_TRUE(file.db()->Execute(QStringLiteral("DROP TABLE DLEntriesTable")));
    // The table has the columns the insert needs but lacks dle_IsTiming, dle_StartSecs and
    // dle_SortOrder, so the first step succeeds and the second fails.
    ASSERT_TRUE(file.db()->Execute(QStringLiteral(
        "CREATE TABLE DLEntriesTable (dle_ID Integer PRIMARY KEY, dle_InitialID Integer, dle_JobID Integer, "
        "dle_Client Integer, dle_Category Integer, dle_BillingRate Double, dle_Charges Double, dle_EntryDate Integer, "
        "dle_ElapsedSecs Double, dle_EntryTotal Double, dle_Timekeeper Integer, dle_HasMark Boolean, "
        "dle_ApplyToRetainer Boolean, dle_iCalImport Boolean, dle_HasTax1 Boolean, dle_HasTax2 Boolean, "
        "dle_HasTax3 Boolean, dle_MarkupName Text, dle_MarkupAmt Double, dle_Note Text, dle_Hours Double, "
        "dle_Tax1 Double, dle_Tax2 Double, dle_Tax3 Double, dle_StartTime Double, dle_EndTime Double, "
        "dle_WriteoffAmount Double, dle_Type Integer)")));
    DLDataEntry entry(5);
    EXPECT_FALSE(entry.Save());
    // The inserted row remains although Save returned false, so that result does not mean that
    // nothing was stored.
    EXPECT_TRUE(dailyRow(file, 5));
    EXPECT_TRUE(file.SQLErrorLog().contains(QStringLiteral("DLDataEntry.Event_Saved")));
}

TEST(DLDataEntry, DailyLogCopyOfAnEntry)
{
    EntryTestFile file;
    DataEntry source(file.db(), false);
    source.JobID = 4;
    source.Note = QStringLiteral("from the entry");
    // The source is saved first so that it has an id for the copy to refer to.
    ASSERT_TRUE(source.Save());

    auto copy = source.Clone(true, true);
    ASSERT_TRUE(dynamic_cast<DLDataEntry*>(copy.get()));
    ASSERT_TRUE(copy->Save());
    // The copy's id is read after its Save, when it is the id of the stored row.
    auto row = dailyRow(file, copy->GetSerial());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Field(QStringLiteral("dle_JobID")).toInt(), 4);
    EXPECT_EQ(row->Field(QStringLiteral("dle_Note")).toString(), QStringLiteral("from the entry"));
    // A copy remembers the entry it came from, while an entry made directly stores 0 here.
    EXPECT_EQ(row->Field(QStringLiteral("dle_InitialID")).toInt(), source.GetSerial());
}

} // namespace
