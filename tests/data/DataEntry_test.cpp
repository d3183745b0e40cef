/*
 * Checks how entries are saved to a database, loaded back and cloned. EntryTestFile provides the
 * open file; a test fills an entry, saves it, and then compares raw columns read with SQL or the
 * entry as loaded by NewDataEntry or LoadEntries. Saving rounds money to cents in the row, gives a
 * new entry its id and records that as the initial id. Loading needs an entry date column and
 * finds the category by its id. Clone makes either a fresh entry with the descriptive fields or a
 * locked copy that also has the amounts.
 */
#include "core/ErrorException.h"
#include "data/CategoryListing.h"
#include "data/DLDataEntry.h"
#include "data/DataEntry.h"
#include "data/DetailItem.h"

#include "EntryTestSupport.h"
#include "data/EntryType.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CategoryListing> storedCategory(OBDataBase* db, const QString& name, double rate)
{
    auto category = std::make_shared<CategoryListing>(db, name, rate);
    // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void. Saving
    // gives the category the id that entries store in de_Category.
    EXPECT_TRUE(category->Save());
    EXPECT_GT(category->GetID(), 0);
    return category;
}

QVariantList entryRow(const EntryTestFile& file, int id)
{
    auto rs = file.Row(QStringLiteral("SELECT * FROM DataEntryTable WHERE de_ID = ?"), {id});
    return rs ? rs->Rows().front() : QVariantList();
}

QVariant column(const EntryTestFile& file, const QString& name, int id)
{
    // The column name goes into the text of the statement because SQL cannot bind an identifier;
    // the id is bound. When Row returns nothing the result is an invalid QVariant, which converts
    // to 0 or an empty string.
    auto rs = file.Row(QStringLiteral("SELECT %1 FROM DataEntryTable WHERE de_ID = ?").arg(name), {id});
    return rs ? rs->IdxField(0) : QVariant();
}

TEST(DataEntry, EveryColumnRoundTrips)
{
    EntryTestFile file;
    Prefs::BytePrefs(14) = 0;
    Prefs::DoublePrefs(13) = 8;
    auto category = storedCategory(file.db(), QStringLiteral("Research"), 100);

    DataEntry entry(file.db(), true);
    entry.SetCategory(category, false);
    entry.Client = 3;
    entry.JobID = 12;
    entry.Timekeeper = 4;
    // DateSecs counts seconds and the row stores whole days: 40000 times 86400 seconds end up as
    // 40000 in de_EntryDate.
    entry.DateSecs = 40000.0 * 86400;
    entry.HasMark = true;
    entry.ChargeToRetainer = true;
    entry.iCalImport = true;
    entry.MarkupName = QStringLiteral("Rush 'A'");
    entry.Markup(12.5);
    const QString note = QStringLiteral("O'Brien's brief\tsecond part\tthird\nline two");
    // A NUL is slipped in after the fifth character; the checks below compare against the note
    // without it.
    entry.Note = note.left(5) + QChar(u'\0') + note.mid(5);
    // On net charges HasT1 arms the tax, so the Hours call that follows computes both the 150 and
    // the 8% tax of 12.
    entry.HasT1(true);
    entry.Hours(1.5);
    entry.StartTime(100.25);
    // Called without the recalculation argument, the time setters update the elapsed seconds,
    // 5400.5, but leave the 1.5 hours typed above.
    entry.EndTime(5500.75);
    entry.WriteoffAmount = 3.333;
    entry.InvoiceNumber = 7;
    entry.InvoiceDate = 40010;
    entry.ImportID = QStringLiteral("imp'1");
    entry.ExtraData = QStringLiteral("Import file\t");
    entry.Exported = true;
    ASSERT_TRUE(entry.Save());
    const int id = entry.GetSerial();
    ASSERT_GT(id, 0);

    // Money goes in at two decimals; times and hours as they are; the note
    // whole, apostrophes and tabs kept, only the NUL dropped.
    EXPECT_EQ(column(file, QStringLiteral("de_Category"), id).toInt(), category->GetID());
    EXPECT_EQ(column(file, QStringLiteral("de_Note"), id).toString(), note);
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_Charges"), id).toDouble(), 150);
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_Tax1"), id).toDouble(), 12);
    // The column holds the percentage, 12.5, and not the 18.75 it comes to. The total below takes
    // the amount: 150 net, 18.75 markup and 12 tax, less the write-off as written, 3.33, make
    // 177.42.
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_MarkupAmt"), id).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_WriteoffAmount"), id).toDouble(), 3.33);
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_EntryTotal"), id).toDouble(), 177.42);
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_ElapsedSecs"), id).toDouble(), 5400.5);
    EXPECT_EQ(column(file, QStringLiteral("de_EntryDate"), id).toInt(), 40000);
    EXPECT_EQ(column(file, QStringLiteral("de_extraData"), id).toString(), QStringLiteral("Import file\t"));

    std::unique_ptr<DataEntry> loaded = DataEntry::NewDataEntry(id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetSerial(), id);
    EXPECT_EQ(loaded->InitialID(), id);
    ASSERT_TRUE(loaded->Category());
    EXPECT_EQ(loaded->Category()->GetID(), category->GetID());
    EXPECT_EQ(loaded->Client, 3);
    EXPECT_EQ(loaded->JobID, 12);
    EXPECT_EQ(loaded->Timekeeper, 4);
    EXPECT_DOUBLE_EQ(loaded->DateSecs, 40000.0 * 86400);
    EXPECT_TRUE(loaded->HasMark);
    EXPECT_TRUE(loaded->ChargeToRetainer);
    EXPECT_TRUE(loaded->iCalImport);
    EXPECT_EQ(loaded->MarkupName, QStringLiteral("Rush 'A'"));
    EXPECT_DOUBLE_EQ(loaded->Markup(), 12.5);
    EXPECT_EQ(loaded->Note, note);
    EXPECT_TRUE(loaded->HasT1());
    EXPECT_FALSE(loaded->HasT2());
    EXPECT_DOUBLE_EQ(loaded->Hours(), 1.5);
    EXPECT_DOUBLE_EQ(loaded->NetCharges(), 150);
    EXPECT_DOUBLE_EQ(loaded->Rate(), 100);
    EXPECT_DOUBLE_EQ(loaded->GetTax1(), 12);
    EXPECT_DOUBLE_EQ(loaded->StartTime(), 100.25);
    EXPECT_DOUBLE_EQ(loaded->EndTime(), 5500.75);
    EXPECT_DOUBLE_EQ(loaded->ElapsedSecs, 5400.5);
    EXPECT_DOUBLE_EQ(loaded->WriteoffAmount, 3.33);
    EXPECT_EQ(loaded->InvoiceNumber, 7);
    EXPECT_EQ(loaded->InvoiceDate, 40010);
    EXPECT_EQ(loaded->ImportID, QStringLiteral("imp'1"));
    EXPECT_EQ(loaded->ExtraData, QStringLiteral("Import file\t"));
    EXPECT_TRUE(loaded->Exported);
    EXPECT_FALSE(loaded->Timing);
    EXPECT_TRUE(loaded->AllowingCalculation());

    // Saved again unchanged, the row stays exactly as it was.
    const QVariantList before = entryRow(file, id);
    ASSERT_TRUE(loaded->Save());
    EXPECT_EQ(entryRow(file, id), before);
}

TEST(DataEntry, InitialIDRecordedOnFirstInsertOnly)
{
    EntryTestFile file;
    DataEntry entry(file.db(), true);
    EXPECT_EQ(entry.GetSerial(), 0);
    entry.Note = QStringLiteral("first");
    ASSERT_TRUE(entry.Save());
    const int id = entry.GetSerial();
    ASSERT_GT(id, 0);
    EXPECT_EQ(entry.InitialID(), id);
    EXPECT_EQ(column(file, QStringLiteral("de_InitialID"), id).toInt(), id);

    entry.Note = QStringLiteral("second");
    ASSERT_TRUE(entry.Save());
    EXPECT_EQ(entry.GetSerial(), id);
    EXPECT_EQ(column(file, QStringLiteral("de_InitialID"), id).toInt(), id);
    EXPECT_EQ(column(file, QStringLiteral("de_Note"), id).toString(), QStringLiteral("second"));

    // The value differs from the row's own id, so a save that set the initial id again would
    // overwrite it and be caught.
    ASSERT_TRUE(file.db()->Execute(QStringLiteral("UPDATE DataEntryTable SET de_InitialID = 77 WHERE de_ID = ?"), {id}));
    auto loaded = DataEntry::NewDataEntry(id);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->Save());
    EXPECT_EQ(column(file, QStringLiteral("de_InitialID"), id).toInt(), 77);
    EXPECT_TRUE(file.SQLErrorLog().isEmpty());
}

struct LostCategoryCase {
    const char* name;
    int category;
    int standardRateMode; // BytePrefs 58
};

// 999 names no category in the file. Category 0 is not available while BytePrefs 58 is 0, so it
// too loads as a null category.
constexpr LostCategoryCase kLostCategories[] = {
    {"deleted category", 999, 0},
    {"standard rate while hourly billing is off", 0, 0},
};

TEST(DataEntry, CategoryNotFoundKeepsIdAndAmounts)
{
    for (const LostCategoryCase& c : kLostCategories) {
        SCOPED_TRACE(c.name);
        EntryTestFile file;
        Prefs::BytePrefs(58) = c.standardRateMode;
        Prefs::BytePrefs(14) = 0;
        Prefs::DoublePrefs(13) = 8;
        // The amounts agree with each other: 0.8 hours at 100 are 80, 8% of that is 6.4, together
        // 86.4. Recalculating without a category would set the charges to 0, so a save must leave
        // the amounts of an entry with a lost category alone.
        ASSERT_TRUE(file.db()->Execute(
            QStringLiteral("INSERT INTO DataEntryTable (de_ID, de_JobID, de_Client, de_Category, de_BillingRate, "
                           "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_HasTax1, de_Tax1, de_Hours, "
                           "de_Type) VALUES (5, 1, 1, ?, 100, 80, 40000, 86.4, 1, 1, 6.4, 0.8, 0)"),
            {c.category}));

        auto entry = DataEntry::NewDataEntry(5);
        ASSERT_TRUE(entry);
        EXPECT_FALSE(entry->Category());
        // A null category alone cannot tell a lost one from none; the id kept in CategoryID does,
        // and it is what goes back into the row.
        EXPECT_EQ(entry->CategoryID(), c.category);
        ASSERT_TRUE(entry->Save());
        EXPECT_EQ(column(file, QStringLiteral("de_Category"), 5).toInt(), c.category);
        EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_Charges"), 5).toDouble(), 80);
        EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_Tax1"), 5).toDouble(), 6.4);
        EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_EntryTotal"), 5).toDouble(), 86.4);

        // Choosing "no category" on purpose is another matter.
        entry->SetCategory(nullptr, false);
        ASSERT_TRUE(entry->Save());
        EXPECT_EQ(column(file, QStringLiteral("de_Category"), 5).toInt(), DataEntry::kNoCategoryID);
        EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_Charges"), 5).toDouble(), 0);
    }
}

TEST(DataEntry, TaxesWrittenRoundedEachOnItsOwn)
{
    EntryTestFile file;
    Prefs::BytePrefs(14) = 0;
    Prefs::DoublePrefs(13) = 8;
    Prefs::DoublePrefs(14) = 5;
    auto category = std::make_shared<CategoryListing>(file.db(), QStringLiteral("Filing fees"), 0.0,
                                                      EntryType::Expense, true);
    ASSERT_TRUE(category->Save());
    DataEntry entry(file.db(), true);
    entry.SetCategory(category, false);
    entry.HasT2(true);
    entry.HasT1(true);
    // Rounded after adding, 33.33 + 2.6664 + 1.6665 would give 37.66; the written amounts add to
    // 37.67, so the taxes have to be rounded before they are summed.
    entry.NetCharges(33.33);
    EXPECT_NEAR(entry.GetTax1(), 2.6664, 1e-9);
    EXPECT_NEAR(entry.GetTax2(), 1.6665, 1e-9);
    ASSERT_TRUE(entry.Save());
    const int id = entry.GetSerial();
    // Saving rounds what goes into the row, not the value in memory.
    EXPECT_NEAR(entry.GetTax1(), 2.6664, 1e-9);
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_Tax1"), id).toDouble(), 2.67);
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_Tax2"), id).toDouble(), 1.67);
    // The total is the sum of the amounts written: 33.33 + 2.67 + 1.67.
    EXPECT_DOUBLE_EQ(column(file, QStringLiteral("de_EntryTotal"), id).toDouble(), 37.67);
}

struct StandardRateCase {
    const char* name;
    int mode;            // BytePrefs 58
    bool standardCategory;
    bool clientHasRow;
    double net;
};

// The cases bill 1.5 hours: 200 from the client gives 300, 100 from the project 150, and the
// category's own 75 gives 112.5. A client without a row yields 0 instead of falling back to the
// category's rate.
constexpr StandardRateCase kStandardRates[] = {
    {"client rate", 1, true, true, 300},
    {"client without a row", 1, true, false, 0},
    {"project rate", 2, true, true, 150},
    {"hourly billing off uses the category's rate", 0, true, true, 112.5},
    {"another category uses its own rate", 1, false, true, 112.5},
};

TEST(DataEntry, StandardHourlyRateFromClientOrProject)
{
    for (const StandardRateCase& c : kStandardRates) {
        SCOPED_TRACE(c.name);
        EntryTestFile file;
        Prefs::BytePrefs(58) = c.mode;
        if (c.clientHasRow) {
            ASSERT_TRUE(file.db()->Execute(
                QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_BillRate) VALUES (3, 'Acme', 200)")));
        }
        ASSERT_TRUE(file.db()->Execute(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, "
                                                      "pr_BillRate) VALUES (12, 3, 'J-1', 'Audit', 100)")));
        auto category = std::make_shared<CategoryListing>(file.db(), QStringLiteral("Standard Hourly Rate"), 75);
        // Both branches use the same name and rate, so the name cannot be what makes a category
        // the standard one; the id and the registration with DBOps are what differ.
        if (c.standardCategory) {
            category->SetID(0);
            DBOps::SetStandardRateCategory(category);
        } else {
            category->SetID(4);
        }
        DataEntry entry(file.db(), false);
        // The entry's Client is not set: client 3 is reached through pr_Client of project 12. The
        // job has to be known before Hours computes the charge.
        entry.JobID = 12;
        entry.SetCategory(category, false);
        entry.Hours(1.5);
        EXPECT_NEAR(entry.NetCharges(), c.net, 1e-9);
    }
}

TEST(DataEntry, LoadingRowsOfEachTable)
{
    EntryTestFile file;
    ASSERT_TRUE(file.db()->Execute(QStringLiteral(
        "INSERT INTO DefaultDLEntries (df_ID, df_Category, df_JobID, df_Type, df_Note, df_EntryDate, df_Hours) "
        "VALUES (5, -1234, 9, 1, 'default', 40001, 2)")));
    auto rs = file.db()->DBSelect(QStringLiteral("SELECT * FROM DefaultDLEntries"));
    ASSERT_TRUE(rs);
    // The prefix tells the loader which columns to read, but it is not kept: the entry comes out
    // with the table name and prefix of DataEntryTable, whatever table the row came from.
    auto entry = DataEntry::NewDataEntry(rs.get(), QStringLiteral("df_"), false);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetSerial(), 5);
    EXPECT_EQ(entry->InitialID(), 0);
    EXPECT_EQ(entry->JobID, 9);
    EXPECT_EQ(entry->GetType(), EntryType::Expense);
    EXPECT_EQ(entry->Note, QStringLiteral("default"));
    EXPECT_DOUBLE_EQ(entry->DateSecs, 40001.0 * 86400);
    EXPECT_EQ(entry->CategoryID(), DataEntry::kNoCategoryID);
    EXPECT_EQ(entry->tableName, QStringLiteral("DataEntryTable"));
    EXPECT_EQ(entry->Prefix(), QStringLiteral("de_"));

    ASSERT_TRUE(file.db()->Execute(QStringLiteral(
        "INSERT INTO DLEntriesTable (dle_ID, dle_JobID, dle_Client, dle_Category, dle_BillingRate, dle_EntryDate, "
        "dle_EntryTotal, dle_Timekeeper, dle_Type, dle_IsTiming, dle_StartSecs) VALUES (8, 1, 2, -1234, 0, 40002, 0, "
        "1, 0, 1, 1234.5)")));
    rs = file.db()->DBSelect(QStringLiteral("SELECT * FROM DLEntriesTable"));
    auto logged = DataEntry::NewDataEntry(rs.get(), QStringLiteral("dle_"), false);
    ASSERT_TRUE(logged);
    EXPECT_TRUE(logged->Timing);
    // For a row marked as timing, dle_StartSecs arrives in TimerStart.
    EXPECT_DOUBLE_EQ(logged->TimerStart, 1234.5);
    EXPECT_EQ(logged->Client, 2);
}

TEST(DataEntry, RowWithoutEntryGivesNothing)
{
    EntryTestFile file;
    EXPECT_FALSE(DataEntry::NewDataEntry(12345));
    EXPECT_TRUE(file.SQLErrorLog().isEmpty());

    auto empty = file.db()->DBSelect(QStringLiteral("SELECT * FROM DataEntryTable"));
    ASSERT_TRUE(empty);
    // A constructor cannot return nothing, so it throws: one exception for a result without rows,
    // another for no result at all. The factory function answers with a null pointer instead.
    EXPECT_THROW(DataEntry(file.db(), empty.get(), QStringLiteral("de_")), NilDataEntryException);
    EXPECT_THROW(DataEntry(file.db(), nullptr, QStringLiteral("de_")), ErrorException);
    EXPECT_FALSE(DataEntry::NewDataEntry(nullptr, QStringLiteral("de_"), false));

    ASSERT_TRUE(file.db()->Execute(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (1, 'x')")));
    // This result has a row and a de_ID but no de_EntryDate, and that is enough for it not to
    // count as an entry.
    auto noDate = file.db()->DBSelect(QStringLiteral("SELECT cl_ID AS de_ID FROM ClientTable"));
    EXPECT_FALSE(DataEntry::NewDataEntry(noDate.get(), QStringLiteral("de_"), false));
}

TEST(DataEntry, ClonePartAndFull)
{
    EntryTestFile file;
    auto category = storedCategory(file.db(), QStringLiteral("Drafting"), 100);
    DataEntry source(file.db(), false);
    source.SetCategory(category, false);
    source.Client = 2;
    source.JobID = 5;
    source.Note = QStringLiteral("draft");
    source.HasMark = true;
    source.Exported = true;
    source.Hours(2);
    source.Tax1(4);
    // One detail in the source tells the two kinds of clone apart: the part clone starts with an
    // empty list, while the full clone points to the same list, so a change through one is seen by
    // the other.
    source.Details->append(std::make_shared<DetailItem>());

    auto part = source.Clone(false, false);
    EXPECT_EQ(part->GetSerial(), 0);
    EXPECT_EQ(part->Client, 2);
    EXPECT_EQ(part->Note, QStringLiteral("draft"));
    EXPECT_EQ(part->Category(), category);
    EXPECT_EQ(part->Hours(), 0);
    EXPECT_EQ(part->NetCharges(), 0);
    EXPECT_EQ(part->GetTax1(), 0);
    EXPECT_EQ(part->EntryTotal(), 0);
    EXPECT_TRUE(part->Details->isEmpty());
    EXPECT_TRUE(part->AllowingCalculation());

    // A full clone carries the amounts and is locked, so setters cannot recompute them. The mark
    // and the exported state do not come along.
    auto full = source.Clone(false, true);
    EXPECT_DOUBLE_EQ(full->Hours(), 2);
    EXPECT_DOUBLE_EQ(full->NetCharges(), 200);
    EXPECT_DOUBLE_EQ(full->GetTax1(), 4);
    EXPECT_EQ(full->Details, source.Details);
    EXPECT_FALSE(full->HasMark);
    EXPECT_FALSE(full->Exported);
    EXPECT_FALSE(full->AllowingCalculation());
    EXPECT_FALSE(full->InDailyLog);
    EXPECT_EQ(full->Database(), file.db());

    auto daily = source.Clone(true, false);
    // Clone returns the base type, so the cast is what proves that the first argument chose the
    // daily log class.
    auto* dl = dynamic_cast<DLDataEntry*>(daily.get());
    ASSERT_NE(dl, nullptr);
    EXPECT_TRUE(dl->InDailyLog);
    EXPECT_EQ(dl->tableName, QStringLiteral("DLEntriesTable"));
}

} // namespace

TEST(DataEntry, FirstSaveIsOneInsertCarryingTheInitialID)
{
    EntryTestFile file;
    QList<int> ids;
    for (int i = 0; i < 3; ++i) {
        DataEntry entry(file.db());
        ASSERT_TRUE(entry.Save());
        ids << entry.ID();
        EXPECT_EQ(column(file, QStringLiteral("de_InitialID"), entry.ID()).toInt(), entry.ID());
    }
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));

    // The id of a deleted entry is never given again: invoices name entries.
    ASSERT_TRUE(file.db()->Execute(QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID = 3")));
    DataEntry next(file.db());
    ASSERT_TRUE(next.Save());
    // Id 3 was the highest and its row is gone. A plain SQLite rowid would be the largest present
    // plus one, 3 again, so getting 4 depends on the table remembering the highest id given, as
    // AUTOINCREMENT does.
    EXPECT_EQ(next.ID(), 4);
    EXPECT_EQ(next.InitialID(), 4);
    EXPECT_EQ(column(file, QStringLiteral("de_InitialID"), 4).toInt(), 4);

    // A copy keeps the initial id of its source.
    auto copy = next.Clone(false, false);
    ASSERT_TRUE(copy->Save());
    EXPECT_EQ(copy->ID(), 5);
    EXPECT_EQ(column(file, QStringLiteral("de_InitialID"), 5).toInt(), 4);

    // A refused insert leaves no row and takes no id.
    ASSERT_TRUE(file.db()->Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON DataEntryTable BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    DataEntry refused(file.db());
    // The trigger aborts the insert before a row exists; Save must then return false and leave
    // both ids at 0, so the entry still counts as unsaved.
    EXPECT_FALSE(refused.Save());
    EXPECT_EQ(refused.ID(), 0);
    EXPECT_EQ(refused.InitialID(), 0);
    // Rows 1, 2, 4 and 5 remain, and the next id, 6, follows directly on 5.
    EXPECT_EQ(file.Row(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable"))->IdxField(0).toInt(), 4);
    ASSERT_TRUE(file.db()->Execute(QStringLiteral("DROP TRIGGER refuse")));
    DataEntry after(file.db());
    ASSERT_TRUE(after.Save());
    EXPECT_EQ(after.ID(), 6);
}

TEST(DataEntry, LoadEntriesReadsTheRunningQuery)
{
    EntryTestFile file;
    auto category = storedCategory(file.db(), QStringLiteral("Research"), 100);
    for (const double hours : {1.0, 2.5}) {
        DataEntry entry(file.db());
        entry.SetCategory(category, false);
        entry.Hours(hours);
        ASSERT_TRUE(entry.Save());
    }
    // A stored total is what a loaded entry reports until recalculated.
    ASSERT_TRUE(file.db()->Execute(QStringLiteral("UPDATE DataEntryTable SET de_EntryTotal = 99 WHERE de_ID = 2")));

    // The order is descending, so entries[0] is the row with the altered total and the 2.5 hours.
    const auto entries =
        DataEntry::LoadEntries(file.db(), QStringLiteral("SELECT * FROM DataEntryTable ORDER BY de_ID DESC"));
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0]->ID(), 2);
    EXPECT_DOUBLE_EQ(entries[0]->EntryTotal(), 99);
    EXPECT_DOUBLE_EQ(entries[1]->EntryTotal(), 100);
    EXPECT_DOUBLE_EQ(entries[0]->Hours(), 2.5);
    // One category object serves every entry that names it.
    ASSERT_TRUE(entries[0]->Category());
    EXPECT_EQ(entries[0]->Category(), entries[1]->Category());
    EXPECT_EQ(entries[0]->Category()->Name(), QStringLiteral("Research"));
    // Recalculation replaces the stored 99 by 2.5 hours at 100.
    entries[0]->CalculateCharges();
    EXPECT_DOUBLE_EQ(entries[0]->EntryTotal(), 250);

    // A result without entry dates holds no entries; a failed query none.
    EXPECT_TRUE(DataEntry::LoadEntries(file.db(), QStringLiteral("SELECT de_ID FROM DataEntryTable")).empty());
    EXPECT_TRUE(DataEntry::LoadEntries(file.db(), QStringLiteral("SELECT * FROM NoSuchTable")).empty());
    // The empty list looks the same for a failed query as for a result without entries, so the
    // error state of the database is what reveals the failure.
    EXPECT_TRUE(file.db()->Error());
}
