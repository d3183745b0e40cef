// Mass rate and tax updates, task details and daily-log settings of the
// data-file queries, on a small real data file.

#include "data/QMDFiles.h"

#include "core/ErrorException.h"
#include "core/UtilitiesDates.h"
#include "data/CategoryListing.h"
#include "data/DataEntry.h"
#include "data/DetailItem.h"
#include "data/EntryType.h"
#include "data/Transaction.h"
#include "QueriesTestFile.h"
#include "core/UtilitiesNumbers.h"
#include "support/StoredEntryMoney.h"

#include <QTime>
#include <gtest/gtest.h>

namespace {

using TaxUpdates = QueriesTestFile;
using DetailWrites = QueriesTestFile;
using DailyLog = QueriesTestFile;

// Gives each rate test two timekeepers, two clients, a category with a rate of 90 and one without
// a rate. No timekeeper has a rate row at the start, so the counts in the tests come from the
// calls under test alone.
class RateUpdates : public QueriesTestFile {
protected:
    // Uses EXPECT rather than ASSERT, since the fatal GoogleTest assertions return from the
    // function and cannot be used in a constructor.
    RateUpdates()
    {
        ann = AddUser(QStringLiteral("Ann"));
        bob = AddUser(QStringLiteral("Bob"));
        acme = AddClient(QStringLiteral("Acme"));
        // The name holds both SQL LIKE wildcards, the underscore and the percent sign, so code
        // that used a client's name as a pattern could match more than this client.
        zed = AddClient(QStringLiteral("Zed_%"));
        research = AddCategory(QStringLiteral("Research"), 90, EntryType::Activity, false);
        travel = AddCategory(QStringLiteral("Travel"), 0, EntryType::Expense, true);
        auto standard = std::make_shared<CategoryListing>(db, QStringLiteral("Standard Hourly Rate"), 120);
        // The standard category has to be saved under its fixed id, because the tests address it
        // by that constant and not by the id of a new row.
        standard->SetID(CategoryListing::kStandardRateID);
        EXPECT_TRUE(standard->Save());
        // The invoice category is made here so that it exists when the tests check that a client
        // or timekeeper update gives it no rate rows.
        EXPECT_TRUE(files.InvoiceCategoryListing());
    }

    // Returns the new timekeeper's id, taken from the connection's last insert. No other insert
    // may come between the two statements, or the id would be that of another row.
    int AddUser(const QString& name) const
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_Name) VALUES (?)"), {name});
        return static_cast<int>(db->LastInsertRowID());
    }

    int AddCategory(const QString& name, double rate, EntryType type, bool noRate) const
    {
        CategoryListing category(db, name, rate, type, noRate);
        EXPECT_TRUE(category.Save());
        return category.GetID();
    }

    // The timekeepers' rate rows (a category's own default row has
    // timekeeper 0).
    [[nodiscard]] int RateRows(const QString& condition = QStringLiteral("1")) const
    {
        // The condition is appended after AND as plain SQL, so one that contains OR needs its own
        // parentheses. The default "1" is true for each row and counts them all.
        return Count(QStringLiteral("SELECT COUNT(*) FROM BillingRates WHERE brt_userID <> 0 AND ") + condition);
    }

    // Looks a rate up by timekeeper, client and category together, the three ids that tell one
    // timekeeper's rate row from another.
    [[nodiscard]] QVariant RateOf(int user, int client, int category) const
    {
        return Value(QStringLiteral("SELECT brt_rate FROM BillingRates WHERE brt_userID = ? AND brt_clientID = ? "
                                    "AND brt_categoryID = ?"),
                     {user, client, category});
    }

    int ann = 0;
    int bob = 0;
    int acme = 0;
    int zed = 0;
    int research = 0;
    int travel = 0;
};

// A daily-log moment: the day's start plus hours.
QDateTime momentOf(int day, int hour)
{
    // QTime accepts hours 0 to 23 only; hour 24 would give an invalid time, not the start of the
    // next day.
    return QDateTime(Utilities::DateFromInteger(day), QTime(hour, 0));
}

} // namespace

// Runs UpdateTaxes once for each settings case on a table of two rows, one with taxes and one
// without, and compares the stored taxes and total with figures worked out by hand.
TEST_F(TaxUpdates, TaxesAndTotalsOfTaxableEntries)
{
    // One tax setup and the figures expected from it. The rates r1 to r3 and the markup are
    // percentages, the write-off is an amount, t1 to t3 say which taxes the entry carries, and
    // storedTax1 is the tax already in the row before the update.
    struct Case {
        const char* name;
        int base;
        bool cumulative;
        double r1, r2, r3;
        double charges, markup, writeoff;
        bool t1, t2, t3;
        double storedTax1;
        double tax1, tax2, tax3, total;
    };
    // Cumulative taxes build on each other: 100 at 10, 5 and 2 percent gives 10.00, then 5 percent
    // of 110.00 = 5.50, then 2 percent of 115.50 = 2.31, in all 117.81. Each part is rounded
    // before it is added: 187.50 at 5 and 2.25 percent gives 9.375 and 4.21875, stored as 9.38 and
    // 4.22, for a total of 201.10. A markup of 12.5 percent on 256.52 is 32.065 and enters the
    // total 314.24 as 32.07.
    const Case cases[] = {
        {"cumulative", 0, true, 10, 5, 2, 100, 0, 0, true, true, true, 0, 10, 5.5, 2.31, 117.81},
        {"separate", 0, false, 10, 5, 2, 100, 0, 0, true, true, true, 0, 10, 5, 2, 117},
        {"tax 2 only", 0, false, 10, 5, 2, 200, 0, 0, false, true, false, 0, 0, 10, 0, 210},
        {"marked-up base", 1, false, 10, 0, 0, 100, 20, 0, true, false, false, 0, 12, 0, 0, 132},
        {"net base with markup", 0, false, 10, 0, 0, 100, 20, 0, true, false, false, 0, 10, 0, 0, 130},
        {"a tax to the cent", 0, false, 7.5, 0, 0, 33.33, 0, 0, true, false, false, 0, 2.50, 0, 0, 35.83},
        {"half cents round up", 0, false, 5, 2.25, 0, 187.50, 0, 0, true, true, false, 0, 9.38, 4.22, 0, 201.10},
        {"a half-cent markup", 0, false, 10, 0, 0, 256.52, 12.5, 0, true, false, false, 0, 25.65, 0, 0, 314.24},
        {"write-off", 0, false, 10, 0, 0, 100, 0, 5, true, false, false, 0, 10, 0, 0, 105},
        {"unknown base", 2, false, 10, 5, 2, 100, 0, 0, true, false, false, 4, 4, 0, 0, 104},
        {"unknown base keeps the tax, to the cent", 2, false, 10, 5, 2, 100, 0, 0, true, false, false, 4.004, 4, 0, 0,
         104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // UpdateTaxes works on the whole table, so the rows of the previous case are removed
        // first.
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        // Base 0 taxes the charges alone, base 1 the charges with their markup: 10 percent on 100
        // marked up by 20 percent is 10 or 12, for totals of 130 and 132. A write-off lowers the
        // total but not the tax, 100 + 10 - 5 = 105. With base 2 the stored tax stays, rounded to
        // the cent, so 4.004 becomes 4. The preferences are global, so each case sets all five.
        Prefs::BytePrefs(14) = c.base;
        Prefs::BoolPrefs(120) = c.cumulative;
        Prefs::DoublePrefs(13) = c.r1;
        Prefs::DoublePrefs(14) = c.r2;
        Prefs::DoublePrefs(15) = c.r3;
        const int taxed = AddEntry({.charges = c.charges,
                                    .markup = c.markup,
                                    .tax1 = c.t1,
                                    .tax2 = c.t2,
                                    .tax3 = c.t3,
                                    .writeoff = c.writeoff});
        // The tax amount is put in by SQL because the entry was added with tax flags only. It
        // matters for the cases with base 2, which keep this amount; the other cases must
        // overwrite the 0.
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Tax1 = ? WHERE de_ID = ?"), {c.storedTax1, taxed});
        const int untaxed = AddEntry({.charges = 50});

        EXPECT_TRUE(files.UpdateTaxes());
        // Reads tax n of the taxed entry. The number goes into the column name by arg, since SQL
        // parameters can stand for values but not for names.
        const auto tax = [&](int n) {
            return Value(QStringLiteral("SELECT de_Tax%1 FROM DataEntryTable WHERE de_ID = ?").arg(n), {taxed}).toDouble();
        };
        EXPECT_NEAR(tax(1), c.tax1, 1e-9);
        EXPECT_NEAR(tax(2), c.tax2, 1e-9);
        EXPECT_NEAR(tax(3), c.tax3, 1e-9);
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT de_EntryTotal FROM DataEntryTable WHERE de_ID = ?"), {taxed}).toDouble(),
                         c.total);
        // A total of -1 is what a freshly added entry holds, so finding it again shows that the
        // update passed this row by.
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT de_EntryTotal FROM DataEntryTable WHERE de_ID = ?"), {untaxed}).toDouble(),
                         -1)
            << "an entry without taxes is not touched";
    }
}

// Many entries under every tax setting: each stored tax is a whole number
// of cents and each total is the sum of the stored parts, read back from the
// file by a reader of its own.
TEST_F(TaxUpdates, EveryTaxedRowHoldsWholeCentsThatAddAcross)
{
    // The amounts are picked so that the percentages often fall between two cents: 0.05 at 5
    // percent is 0.0025, and 187.50 at 5 percent is 9.375.
    const double nets[] = {187.50, 256.52, 33.33, 0.05, 1.01, 99.99, 1234.56, 12.34, 0.5, 2.25, 1000.01};
    const double markups[] = {0, 12.5, 10, 7.75};
    const double writeoffs[] = {0, 0.33, 12.5};
    int added = 0;
    for (const double net : nets) {
        for (const double markup : markups) {
            // The three bits of flags stand for the three taxes. Counting from 1 to 7 covers each
            // combination with at least one tax and leaves out 0, an entry that the update would
            // not touch. With 11 amounts and 4 markups this makes 308 entries.
            for (int flags = 1; flags < 8; ++flags) {
                // The write-offs rotate with the running count. Seven flag values do not divide
                // evenly by three, so the pairing of flags and write-off shifts from one markup to
                // the next.
                const double writeoff = writeoffs[added % 3];
                AddEntry({.charges = net,
                          .markup = markup,
                          .tax1 = (flags & 1) != 0,
                          .tax2 = (flags & 2) != 0,
                          .tax3 = (flags & 4) != 0,
                          .writeoff = writeoff});
                ++added;
            }
        }
    }
    const QString file = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
    // The same rows are recomputed under four settings in turn without being reset, so the result
    // must not depend on the taxes and totals that the previous round left behind.
    for (const int base : {0, 1}) {
        for (const bool cumulative : {false, true}) {
            SCOPED_TRACE(testing::Message() << "base " << base << ", cumulative " << cumulative);
            Prefs::BytePrefs(14) = base;
            Prefs::BoolPrefs(120) = cumulative;
            Prefs::DoublePrefs(13) = 5;
            Prefs::DoublePrefs(14) = 2.25;
            Prefs::DoublePrefs(15) = 7.125;
            ASSERT_TRUE(files.UpdateTaxes());
            const auto rows = StoredEntryMoney::Read(file);
            // Without this check an empty or short result would pass, because the loop below tests
            // only the rows it is given.
            ASSERT_EQ(static_cast<int>(rows.size()), added);
            for (const auto& [id, row] : rows) {
                EXPECT_TRUE(row.hasTax1 || row.hasTax2 || row.hasTax3) << "entry " << id;
                EXPECT_TRUE(row.WholeCents()) << "entry " << id;
                EXPECT_TRUE(row.CrossFoots()) << "entry " << id << ": total " << row.total << ", parts "
                                              << row.PartsCents() << " cents";
            }
        }
    }
}

// The recomputation stores what the entry's own arithmetic (the entry
// editor's) stores for the same entry and the same settings.
TEST_F(TaxUpdates, StoresWhatTheEntryItselfStores)
{
    CategoryListing supplies(db, QStringLiteral("Supplies"), 0, EntryType::Expense, true);
    ASSERT_TRUE(supplies.Save());
    // Keeps the ids of all 147 entries (7 amounts, 3 markups, 7 flag combinations), so that each
    // can be loaded and compared under each setting.
    QList<int> ids;
    for (const double net : {187.50, 256.52, 33.33, 0.05, 99.99, 1234.56, 2.25}) {
        for (const double markup : {0.0, 12.5, 7.75}) {
            for (int flags = 1; flags < 8; ++flags)
                ids << AddEntry({.category = supplies.GetID(),
                                 .charges = net,
                                 .markup = markup,
                                 .tax1 = (flags & 1) != 0,
                                 .tax2 = (flags & 2) != 0,
                                 .tax3 = (flags & 4) != 0,
                                 .writeoff = 0.25});
        }
    }
    for (const int base : {0, 1}) {
        for (const bool cumulative : {false, true}) {
            SCOPED_TRACE(testing::Message() << "base " << base << ", cumulative " << cumulative);
            Prefs::BytePrefs(14) = base;
            Prefs::BoolPrefs(120) = cumulative;
            Prefs::DoublePrefs(13) = 8.25;
            Prefs::DoublePrefs(14) = 2.5;
            Prefs::DoublePrefs(15) = 12.5;
            ASSERT_TRUE(files.UpdateTaxes());
            for (const int id : ids) {
                // The entry is loaded after the update and recalculated in memory only. It is
                // never saved, so the stored columns compared below are still those that
                // UpdateTaxes wrote.
                const auto entry = files.GetEntryByID(id);
                ASSERT_TRUE(entry);
                entry->CalculateTaxes(true);
                entry->CalculateCharges();
                // Reads one money column of the current entry straight from the table, past the
                // entry object whose arithmetic it is compared with.
                const auto stored = [&](const char* column) {
                    return Value(QStringLiteral("SELECT %1 FROM DataEntryTable WHERE de_ID = ?")
                                     .arg(QString::fromLatin1(column)),
                                 {id})
                        .toDouble();
                };
                // An exact comparison works here because the entry's own figure is rounded to
                // cents first; two amounts rounded to the same cent are the same double. Without
                // the rounding on the right, a tax such as 9.375 could differ from its stored
                // form.
                EXPECT_EQ(stored("de_Tax1"), Utilities::QMRound(entry->GetTax1())) << id;
                EXPECT_EQ(stored("de_Tax2"), Utilities::QMRound(entry->GetTax2())) << id;
                EXPECT_EQ(stored("de_Tax3"), Utilities::QMRound(entry->GetTax3())) << id;
                EXPECT_EQ(stored("de_EntryTotal"), Utilities::QMRound(entry->EntryTotal())) << id;
            }
        }
    }
}

// Entries saved by themselves (as the entry editor and the merge import
// save them) follow the same rule: read back from the file, each part is a
// whole number of cents and the total their sum.
TEST_F(TaxUpdates, EntriesSavedByThemselvesAddAcross)
{
    auto hourly = std::make_shared<CategoryListing>(db, QStringLiteral("Court"), 256.52);
    ASSERT_TRUE(hourly->Save());
    // Counts the saved entries, 4 settings with 4 hour values and 3 markups, 48 in all, to be
    // matched with the number of rows read at the end.
    int saved = 0;
    for (const int base : {0, 1}) {
        for (const bool cumulative : {false, true}) {
            Prefs::BytePrefs(14) = base;
            Prefs::BoolPrefs(120) = cumulative;
            Prefs::DoublePrefs(13) = 7.5;
            Prefs::DoublePrefs(14) = 2.25;
            Prefs::DoublePrefs(15) = 5;
            for (const double hours : {1.0, 0.25, 1.5, 0.1}) {
                for (const double markup : {0.0, 12.5, 7.75}) {
                    DataEntry entry(db, true);
                    // The date is kept in seconds here, so day number 40000 is multiplied by the
                    // 86400 seconds of a day.
                    entry.DateSecs = 40000.0 * 86400.0;
                    entry.JobID = 1;
                    entry.Client = 1;
                    entry.Timekeeper = 1;
                    entry.HasT1(true);
                    entry.HasT2(true);
                    // The third tax is set only for 0.25 and 0.1 hours, so the saved rows include
                    // entries with two taxes and entries with three.
                    entry.HasT3(hours < 1);
                    entry.SetCategory(hourly, false);
                    entry.Markup(markup);
                    entry.WriteoffAmount = 0.33;
                    entry.CalculateTaxes(true);
                    // The hours are set after the taxes were calculated. The stored figures must
                    // still agree with the final hours, which the checks for whole cents, matching
                    // totals and a first tax other than 0 look at below.
                    entry.Hours(hours);
                    ASSERT_TRUE(entry.Save());
                    ++saved;
                }
            }
        }
    }
    const auto rows = StoredEntryMoney::Read(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")));
    ASSERT_EQ(static_cast<int>(rows.size()), saved);
    for (const auto& [id, row] : rows) {
        EXPECT_TRUE(row.WholeCents()) << "entry " << id;
        EXPECT_TRUE(row.CrossFoots()) << "entry " << id << ": total " << row.total << ", parts " << row.PartsCents()
                                      << " cents";
        EXPECT_NE(row.tax1, 0) << "entry " << id;
    }
}

// Money that has left the program keeps every cent: invoiced and exported
// entries are not re-taxed.
TEST_F(TaxUpdates, InvoicedAndExportedEntriesKeepTheirFigures)
{
    Prefs::DoublePrefs(13) = 10;
    const int open = AddEntry({.charges = 100, .tax1 = true});
    const int invoiced = AddEntry({.charges = 100, .tax1 = true});
    const int exported = AddEntry({.charges = 100, .tax1 = true});
    // A stored tax of 8 differs from the 10 that the current rate would give, so a recomputation
    // of these two rows would show as 10 and 110.
    for (const int id : {invoiced, exported})
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Tax1 = 8, de_EntryTotal = 108 WHERE de_ID = ?"), {id});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_InvoiceNumber = 1002 WHERE de_ID = ?"), {invoiced});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID = ?"), {exported});

    ASSERT_TRUE(files.UpdateTaxes());
    const auto rows = StoredEntryMoney::Read(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")));
    // The open entry has to change, or the unchanged figures of the other two would prove nothing
    // about the exclusion.
    EXPECT_EQ(rows.at(open).tax1, 10);
    EXPECT_EQ(rows.at(open).total, 110);
    for (const int id : {invoiced, exported}) {
        EXPECT_EQ(rows.at(id).tax1, 8) << id;
        EXPECT_EQ(rows.at(id).total, 108) << id;
    }
}

// UpdateTaxes is all or nothing: when a later statement fails, the taxes written before it are
// rolled back too, the transaction is closed and the error log names the method.
TEST_F(TaxUpdates, AFailedStepLeavesEveryEntryAsItWas)
{
    Prefs::DoublePrefs(13) = 10;
    const int first = AddEntry({.charges = 100, .tax1 = true});
    const int second = AddEntry({.charges = 200, .tax1 = true});
    // The totals cannot be written once the taxes are.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF de_EntryTotal ON DataEntryTable "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    EXPECT_FALSE(files.UpdateTaxes());
    for (const int id : {first, second}) {
        // The 0 and -1 are the values from before the call. A tax of 10 or 20 here would mean that
        // the first step had stayed in the file without its total.
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT de_Tax1 FROM DataEntryTable WHERE de_ID = ?"), {id}).toDouble(), 0);
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT de_EntryTotal FROM DataEntryTable WHERE de_ID = ?"), {id}).toDouble(), -1);
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(folders.ReadAll(folders.DataFile(Globals::SQLErrorLogName())).contains("QMDFiles.UpdateTaxes"));
}

// A plain TEST under its own suite name, since GoogleTest requires all tests of one suite to share
// a fixture and here no data file may be open. The updates return false and ask or tell the user
// nothing.
TEST(TaxUpdatesWithoutAFile, FailAndChangeNothing)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QMDFiles files;
    // The caller tells (FileTeller::TellNoDataFile).
    EXPECT_FALSE(files.UpdateTaxes());
    EXPECT_TRUE(prompter->Messages().isEmpty());
    EXPECT_FALSE(files.UpdateRatesForCategory(1, 50, -1, -1));
    EXPECT_FALSE(files.UpdateRatesForClient(1));
    EXPECT_FALSE(files.UpdateRatesForUser(1));
}

// In UpdateRatesForCategory, -1 for the timekeeper or the client means all of them, while -1 as
// the category is refused and writes nothing.
TEST_F(RateUpdates, OneCategoryForChosenTimekeepersAndClients)
{
    EXPECT_FALSE(files.UpdateRatesForCategory(-1, 75, -1, -1));
    EXPECT_EQ(RateRows(), 0);

    // Both timekeepers for one client make two rows. The next call covers both clients and so has
    // four pairs, of which two exist already, giving four rows and not six.
    EXPECT_TRUE(files.UpdateRatesForCategory(research, 75, -1, acme));
    EXPECT_EQ(RateRows(), 2);
    EXPECT_DOUBLE_EQ(RateOf(ann, acme, research).toDouble(), 75);
    EXPECT_DOUBLE_EQ(RateOf(bob, acme, research).toDouble(), 75);

    EXPECT_TRUE(files.UpdateRatesForCategory(research, 75, -1, -1));
    EXPECT_EQ(RateRows(), 4);
    // A second call updates the same rows.
    EXPECT_TRUE(files.UpdateRatesForCategory(research, 80, -1, -1));
    EXPECT_EQ(RateRows(), 4);
    EXPECT_EQ(RateRows(QStringLiteral("brt_rate = 80")), 4);

    // The standard category can be given rates when it is named explicitly, here one row for a
    // single pair. The updates by client or by timekeeper leave it out.
    EXPECT_TRUE(files.UpdateRatesForCategory(CategoryListing::kStandardRateID, 50, ann, zed));
    EXPECT_EQ(RateRows(), 5);
    EXPECT_DOUBLE_EQ(RateOf(ann, zed, CategoryListing::kStandardRateID).toDouble(), 50);
}

// Updating by client or by timekeeper writes the categories' own rates, and so replaces rates that
// were set for single pairs before.
TEST_F(RateUpdates, ClientAndTimekeeperGetEveryRatedCategory)
{
    // Ann starts with a rate of 10 for this client. The client update must set that row to the
    // category's 90 and add Bob's row, two rows in all.
    EXPECT_TRUE(files.UpdateRatesForCategory(research, 10, ann, acme));
    EXPECT_TRUE(files.UpdateRatesForClient(acme));
    EXPECT_EQ(RateRows(), 2);
    EXPECT_DOUBLE_EQ(RateOf(ann, acme, research).toDouble(), 90) << "at the category's own rate";
    EXPECT_DOUBLE_EQ(RateOf(bob, acme, research).toDouble(), 90);

    const int cal = AddUser(QStringLiteral("Cal"));
    // The new timekeeper gets one row for each of the two clients, which takes the count from 2 to
    // 4.
    EXPECT_TRUE(files.UpdateRatesForUser(cal));
    EXPECT_EQ(RateRows(), 4);
    EXPECT_DOUBLE_EQ(RateOf(cal, acme, research).toDouble(), 90);
    EXPECT_DOUBLE_EQ(RateOf(cal, zed, research).toDouble(), 90);

    // Never the category without a rate, the standard or the invoice category.
    for (const int category : {travel, CategoryListing::kStandardRateID, CategoryListing::kInvoiceCategoryID})
        EXPECT_EQ(RateRows(QStringLiteral("brt_categoryID = %1").arg(category)), 0) << category;
}

// Having nobody to write rates for counts as success, not failure: the calls return true and leave
// no rows.
TEST_F(RateUpdates, NoTimekeepersOrClientsWriteNothing)
{
    Exec(QStringLiteral("DELETE FROM UserTable"));
    EXPECT_TRUE(files.UpdateRatesForClient(acme));
    EXPECT_EQ(RateRows(), 0);
    Exec(QStringLiteral("DELETE FROM ClientTable"));
    EXPECT_TRUE(files.UpdateRatesForUser(ann));
    EXPECT_TRUE(files.UpdateRatesForCategory(research, 5, -1, -1));
    EXPECT_EQ(RateRows(), 0);
}

TEST_F(RateUpdates, AFailedRowLeavesEveryRateAsItWas)
{
    EXPECT_TRUE(files.UpdateRatesForCategory(research, 75, ann, acme));
    // The trigger refuses new rows of one timekeeper only, so a call for all timekeepers can write
    // some rows before it fails. The id is put into the text because SQLite allows no bound
    // parameters inside a trigger.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON BillingRates WHEN NEW.brt_userID = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(bob));

    EXPECT_FALSE(files.UpdateRatesForCategory(research, 60, -1, -1));
    EXPECT_FALSE(files.UpdateRatesForClient(zed));
    EXPECT_FALSE(files.UpdateRatesForUser(bob));
    // Only the row from before the trigger may remain, still at 75 and not at 60. Rows that the
    // failed calls had written for Ann must be gone as well.
    EXPECT_EQ(RateRows(), 1);
    EXPECT_DOUBLE_EQ(RateOf(ann, acme, research).toDouble(), 75);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Details are matched to stored rows by their save moment alone. A match is overwritten, its entry
// id included, and two details with the same moment end up in one row.
TEST_F(DetailWrites, DetailsAreAddedOrUpdatedBySaveMoment)
{
    DataEntry entry(db, false);
    entry.SetSerial(5);
    EXPECT_TRUE(files.WriteEntryDetails(entry)) << "no details, nothing to write";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable")), 0);

    // This row belongs to entry 99 but shares the save moment 1000 with the first detail below, so
    // the write takes it over: new text, and entry id 5 instead of 99.
    AddTask(99, 1000, QStringLiteral("old text"));
    entry.Details->append(std::make_shared<DetailItem>(0, QStringLiteral("O'Brien's \"call\""), 1000));
    entry.Details->append(std::make_shared<DetailItem>(0, QStringLiteral("first"), 2000.25));
    // It has the same moment as the detail before it, so three details leave two rows and the
    // later text, "second", is the one kept.
    entry.Details->append(std::make_shared<DetailItem>(0, QStringLiteral("second"), 2000.25));
    EXPECT_TRUE(files.WriteEntryDetails(entry));

    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable")), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT tsk_Task FROM TaskTable WHERE tsk_SaveSecs = 1000")).toString(),
              QStringLiteral("O'Brien's \"call\""));
    // Count hands back the number in the first column of the result, so here it reads the stored
    // entry id and counts nothing.
    EXPECT_EQ(Count(QStringLiteral("SELECT tsk_EntryID FROM TaskTable WHERE tsk_SaveSecs = 1000")), 5);
    EXPECT_EQ(Value(QStringLiteral("SELECT tsk_Task FROM TaskTable WHERE tsk_SaveSecs = 2000.25")).toString(),
              QStringLiteral("second"));
    // The write also sets the entry id in the detail objects themselves, which were created with
    // 0.
    for (const auto& detail : *entry.Details)
        EXPECT_EQ(detail->entryID, 5);

    // Written again, a fractional save moment finds its own row.
    EXPECT_TRUE(files.WriteEntryDetails(entry));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable")), 2);

    // Read back through the entry lookup.
    Exec(QStringLiteral("INSERT INTO DataEntryTable (de_ID, de_JobID, de_Client, de_Category, de_BillingRate, "
                        "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type) VALUES (5, 1, 1, 1, 0, 40000, 0, 1, 0)"));
    const auto loaded = files.GetEntryByID(5);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Details->size(), 2);
}

// An entry marked as belonging to the daily log writes its details under minus its id, which keeps
// them apart from those of the time entry with the same number.
TEST_F(DetailWrites, DailyLogEntriesStoreTheirDetailsUnderTheNegatedID)
{
    DataEntry entry(db, false);
    entry.SetSerial(8);
    entry.InDailyLog = true;
    // The row at moment 500 starts under 8. Since the save moment decides the match, it is updated
    // and moved to -8 and no second row appears beside it.
    AddTask(8, 500, QStringLiteral("stored under the plain id"));
    entry.Details->append(std::make_shared<DetailItem>(8, QStringLiteral("updated"), 500));
    entry.Details->append(std::make_shared<DetailItem>(8, QStringLiteral("new"), 600));
    EXPECT_TRUE(files.WriteEntryDetails(entry));

    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable WHERE tsk_EntryID = -8")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable WHERE tsk_EntryID = 8")), 0);
    for (const auto& detail : *entry.Details)
        EXPECT_EQ(detail->entryID, -8);
}

TEST_F(DetailWrites, AFailedDetailLeavesTheOthersUnwritten)
{
    DataEntry entry(db, false);
    entry.SetSerial(3);
    // The first detail is accepted by the table and the second refused, so an empty table
    // afterwards shows that the first was rolled back.
    entry.Details->append(std::make_shared<DetailItem>(0, QStringLiteral("fine"), 100));
    entry.Details->append(std::make_shared<DetailItem>(0, QStringLiteral("refused"), 200));
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TaskTable WHEN NEW.tsk_Task = 'refused' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(files.WriteEntryDetails(entry));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable")), 0);
    EXPECT_FALSE(db->InTransaction());
}

// The settings share a single row. The first setter creates it with the other columns NULL, and
// later setters change only their own column.
TEST_F(DailyLog, SettingsLiveInOneRow)
{
    EXPECT_FALSE(files.DLDate().isValid());
    EXPECT_FALSE(files.DLDisabled());
    EXPECT_EQ(files.DLName(), QString());

    files.DLDisabled(true);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DLItemsTable")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DLItemsTable WHERE dli_Disabled = 1 AND dli_Date ISNULL "
                                   "AND dli_Name ISNULL")),
              1);
    const QDate day(2011, 3, 14);
    files.DLDate(day);
    files.DLName(QStringLiteral("O'Brien's log"));
    // A null name is ignored and does not clear the stored one, as the check of the name below
    // shows.
    files.DLName(QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DLItemsTable")), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT dli_Date FROM DLItemsTable")).toInt(), Utilities::DateInteger(day));
    EXPECT_EQ(files.DLDate(), day);
    EXPECT_TRUE(files.DLDisabled());
    EXPECT_EQ(files.DLName(), QStringLiteral("O'Brien's log"));

    files.DLDisabled(false);
    EXPECT_FALSE(files.DLDisabled());
    // A stored date of 0 and a NULL both read back as an invalid QDate, so callers need to test
    // only isValid.
    Exec(QStringLiteral("UPDATE DLItemsTable SET dli_Date = 0"));
    EXPECT_FALSE(files.DLDate().isValid());
    Exec(QStringLiteral("UPDATE DLItemsTable SET dli_Date = NULL"));
    EXPECT_FALSE(files.DLDate().isValid());

    // An invalid date is refused with an exception; the setter cannot be used to clear the date.
    EXPECT_THROW(files.DLDate(QDate()), ErrorException);
}

// When the tables are absent, the getters return their defaults and the setters do nothing: no
// exception is thrown and no table is created. The list of posted days comes back as an empty
// optional, which differs from a list with no days in it.
TEST_F(DailyLog, WithoutTheTablesNothingIsFoundOrWritten)
{
    Exec(QStringLiteral("DROP TABLE DLItemsTable"));
    Exec(QStringLiteral("DROP TABLE PostedDatesTable"));
    files.DLDisabled(true);
    files.DLDate(QDate(2011, 3, 14));
    EXPECT_FALSE(files.DLDisabled());
    EXPECT_FALSE(files.DLDate().isValid());
    EXPECT_EQ(files.FindPostedDateByID(40000, 1), 0);
    EXPECT_FALSE(files.GetPostedDatesIntegerArray({}, {}).has_value());
    files.DeletePostedDate(40000);
    EXPECT_FALSE(db->TableExists(QStringLiteral("DLItemsTable")));
}

TEST_F(DailyLog, PostedDays)
{
    {
        // One transaction around the 250 inserts spares SQLite a commit for each row. The block
        // ends it before the queries start.
        Transaction days(db);
        ASSERT_TRUE(days.Begun());
        // Even days belong to user 1 and odd days to user 2, so 40000 is found for user 1 only.
        for (int day = 39800; day < 40050; ++day)
            Exec(QStringLiteral("INSERT INTO PostedDatesTable (pd_Date, pd_UserID) VALUES (?, ?)"), {day, day % 2 ? 2 : 1});
        ASSERT_TRUE(days.Commit());
    }

    EXPECT_EQ(files.FindPostedDateByID(40000, 1), 40000);
    EXPECT_EQ(files.FindPostedDateByID(40000, 2), 0) << "another user's day";
    EXPECT_EQ(files.FindPostedDateByID(50000, 1), 0);

    // Invalid moments leave both ends open. The list then holds the newest 200 of the 250 days,
    // newest first: 40049 down to 40049 - 199 = 39850. Days of both users are in it.
    const auto all = files.GetPostedDatesIntegerArray({}, {});
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 200);
    EXPECT_EQ(all->first(), 40049);
    EXPECT_EQ(all->last(), 39850);

    struct Case {
        const char* name;
        QDateTime first;
        QDateTime last;
        int newest;
        int oldest;
    };
    // A day counts as the moment it starts. With the first moment at noon of 40040 that day began
    // too early, so 40041 is the oldest; with the last moment at 23:00 of 39810 that day is still
    // included.
    const Case cases[] = {
        {"first at the start of a day", momentOf(40040, 0), {}, 40049, 40040},
        {"first at noon", momentOf(40040, 12), {}, 40049, 40041},
        {"last late in a day", {}, momentOf(39810, 23), 39810, 39800},
        {"both", momentOf(40001, 0), momentOf(40003, 9), 40003, 40001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto days = files.GetPostedDatesIntegerArray(c.first, c.last);
        ASSERT_TRUE(days.has_value());
        ASSERT_FALSE(days->isEmpty());
        EXPECT_EQ(days->first(), c.newest);
        EXPECT_EQ(days->last(), c.oldest);
    }

    files.DeletePostedDate(40000);
    // Deleting a day that is not stored is no error and removes nothing, so 249 of the 250 rows
    // remain.
    files.DeletePostedDate(12345);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PostedDatesTable")), 249);
    EXPECT_EQ(files.FindPostedDateByID(40000, 1), 0);
}

// Clearing the daily log deletes the details stored under the negated ids
// of its entries, never those of the time entries with the same numbers.
TEST_F(DailyLog, ClearingKeepsTheDetailsOfTimeEntries)
{
    for (const int id : {4, 9}) {
        Exec(QStringLiteral("INSERT INTO DLEntriesTable (dle_ID, dle_JobID, dle_Client, dle_Category, "
                            "dle_BillingRate, dle_EntryDate, dle_EntryTotal, dle_Timekeeper, dle_Type) "
                            "VALUES (?, 1, 1, 1, 0, 40000, 0, 1, 0)"), {id});
        // Each number gets two details, one under the negated id for the daily log and one under
        // the plain id for the time entry, four rows in all.
        AddTask(-id, 100 + id, QStringLiteral("daily log"));
        AddTask(id, 200 + id, QStringLiteral("time entry"));
    }
    // With false only the entries go and all four details stay, those of the cleared daily log
    // included.
    EXPECT_TRUE(files.ClearDLEntries(false));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable")), 4);
    // The entries are put back because the first call emptied the table, and the second call needs
    // entries whose details it can delete.
    for (const int id : {4, 9})
        Exec(QStringLiteral("INSERT INTO DLEntriesTable (dle_ID, dle_JobID, dle_Client, dle_Category, "
                            "dle_BillingRate, dle_EntryDate, dle_EntryTotal, dle_Timekeeper, dle_Type) "
                            "VALUES (?, 1, 1, 1, 0, 40000, 0, 1, 0)"), {id});
    EXPECT_TRUE(files.ClearDLEntries(true));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DLEntriesTable")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable WHERE tsk_EntryID < 0")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable WHERE tsk_EntryID IN (4, 9)")), 2);
}
