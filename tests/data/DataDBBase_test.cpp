/*
 * Creates, opens and alters data files on disk, through DBOps and directly through DataDBBase. The
 * DataFileTest fixture supplies path, Create and Open and keeps the last result in outcome, while
 * Value and Exec read or change the file with plain SQL. A typical test creates a file, adjusts
 * its rows or the global Prefs, opens it, and compares rows, outcome and number of backups.
 * Category 0 is brought into line with the preferences during the open, so a preference has to be
 * set before the Open that should see it.
 */
#include "core/Prefs.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/DataDBBase.h"
#include "data/DataFileTest.h"
#include "data/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The list is a lower bound: a further table in a new file fails nothing. DLEntriesTable is not in
// it, and FieldTestAndDailyLogDetailIDs first runs without a daily log.
const char* const kNewFileTables[] = {
    "BillCatTable",   "ProjectTable",   "ClientTable",          "MarkupTable",         "GlossaryTable",
    "UserTable",      "DataEntryTable", "InvoiceIDMasterTable", "InvoiceFileIDTable",  "FileInfoDataTable",
    "TaskTable",      "BillingRates",   "LEDESInfoTable",       "ExcludedCategoriesTable", "ArchiveTable",
};

} // namespace

TEST_F(DataFileTest, ANewFileHoldsEveryTableAndTheCurrentVersion)
{
    Create();
    for (const char* table : kNewFileTables) {
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                            .arg(QString::fromUtf8(table)))
                      .toInt(),
                  1)
            << table;
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM FileInfoDataTable")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), 28.0);
    EXPECT_GT(Value(QStringLiteral("SELECT fi_FileIdentifier FROM FileInfoDataTable")).toDouble(), 3.0e9);
    EXPECT_EQ(Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    ASSERT_TRUE(Open());
    EXPECT_TRUE(Told().isEmpty()) << Told().toStdString();
    EXPECT_EQ(Backups(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("Standard Hourly Rate"));
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Type FROM BillCatTable WHERE bc_ID = 0")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_ID = 0")).toDouble(), 0.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM BillCatTable")).toInt(), 1);
    // With an empty preference the category takes the default name and keeps it.
    EXPECT_EQ(Prefs::StringPrefs(46), QStringLiteral("Standard Hourly Rate"));
    EXPECT_EQ(Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(DataFileTest, NoFileNameOrNoFileIsASilentFailure)
{
    EXPECT_EQ(DBOps::NewDataFile(QString()).failure, OpenOutcome::Failure::Silent);
    EXPECT_EQ(DBOps::OpenDataFile(QString()).failure, OpenOutcome::Failure::Silent);
    // sqlite3_open creates a missing file by default, so the path is checked again afterwards: the
    // failed open must not leave an empty database behind.
    EXPECT_EQ(DBOps::OpenDataFile(path).failure, OpenOutcome::Failure::Silent);
    EXPECT_TRUE(notices.damaged.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DataFileTest, OpeningAgainKeepsTheSettingsOfCategoryZeroAndLeavesNoOrphanRate)
{
    Create();
    ASSERT_TRUE(Open());
    // These columns have no counterpart in the two preferences set below, so an open that deleted
    // row 0 and inserted it afresh would lose them and fail the checks.
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_Taxable1 = 1, bc_MarkupName = 'Rush', bc_MarkupPct = 10, "
                        "bc_LEDESType = 'L100', bc_ExtrnRef = 'STD' WHERE bc_ID = 0"));
    // The apostrophe would end an SQL literal if the name were pasted in unescaped, and the
    // percent sign is a LIKE wildcard; both have to reach bc_Name and bc_Alias unchanged.
    Prefs::StringPrefs(46) = QStringLiteral("Hourly 'Standard' 100%");
    Prefs::BoolPrefs(86) = true;
    ASSERT_TRUE(Open());
    // The first open applies the new name; the second finds it in place and must still not add a
    // category or a rate row.
    ASSERT_TRUE(Open());

    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM BillCatTable")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("Hourly 'Standard' 100%"));
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Alias FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("Hourly 'Standard' 100%"));
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Taxable1 FROM BillCatTable WHERE bc_ID = 0")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_MarkupName FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("Rush"));
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_LEDESType FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("L100"));
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_ExtrnRef FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("STD"));
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_RetainerDefault FROM BillCatTable WHERE bc_ID = 0")).toInt(), 1);
    // One default rate row, for category 0, and none for a category that does not exist.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM BillingRates")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT brt_categoryID FROM BillingRates")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM BillingRates WHERE brt_categoryID NOT IN "
                                   "(SELECT bc_ID FROM BillCatTable)"))
                  .toInt(),
              0);
}

TEST_F(DataFileTest, AnotherCategoryWithTheStandardNameLeavesRowZeroInPlace)
{
    Create();
    ASSERT_TRUE(Open());
    // Category 4 takes the very name that the preference is about to ask for on behalf of row 0,
    // so the next open cannot apply it. The open still succeeds and row 0 keeps its earlier name.
    Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                        "VALUES (4, 'Taken', 'Taken', 80, 0)"));
    Prefs::StringPrefs(46) = QStringLiteral("Taken");
    Prefs::BytePrefs(58) = 1;

    ASSERT_TRUE(Open());
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = 0")).toString(),
              QStringLiteral("Standard Hourly Rate"));
    EXPECT_EQ(Value(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_ID = 4")).toDouble(), 80.0);
    ASSERT_NE(DBOps::StandardRateCategory(), nullptr);
    EXPECT_EQ(DBOps::StandardRateCategory()->GetID(), 0);
    EXPECT_EQ(Prefs::BytePrefs(58), 1);

    // The name test: only another category's name is refused.
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    // The comparison ignores case, so 'taken' collides with 'Taken' of category 4, while category
    // 0 may keep its own name. With 0 as the second argument the same taken name passes, and so
    // does an empty name with 1. In 'T_ken' the underscore has to count as a plain character: as a
    // LIKE wildcard it would match 'Taken' and be refused.
    EXPECT_FALSE(DBOps::CheckDefaultBillRateName(QStringLiteral("taken"), 1));
    EXPECT_TRUE(DBOps::CheckDefaultBillRateName(QStringLiteral("Standard Hourly Rate"), 1));
    EXPECT_TRUE(DBOps::CheckDefaultBillRateName(QStringLiteral("Taken"), 0));
    EXPECT_TRUE(DBOps::CheckDefaultBillRateName(QString(), 1));
    EXPECT_TRUE(DBOps::CheckDefaultBillRateName(QStringLiteral("T_ken"), 1));
    EXPECT_FALSE(DBOps::MakeStandardBillRateCategory(true));
    EXPECT_EQ(DBOps::PrepareStandardBillRateCategory(true), DBOps::StandardCategoryResult::NameTaken);
}

// Category -11 is the invoice category, and after an open no other row may share its name,
// compared without case. Other holders of the name keep their ids and get a numbered suffix.
TEST_F(DataFileTest, TheInvoiceCategoryIsTheOnlyOneWithItsName)
{
    struct Case {
        const char* name;
        // A tuple gives bc_ID, bc_Name, bc_Type and bc_Taxable1 in that order; the insert copies
        // the name into bc_Alias and sets the rate to 0.
        const char* rows;                          // categories besides 0
        std::vector<std::pair<int, const char*>> expected; // id, name after the open
        // Row 0 counts too: three listed rows give 4, and the single row without -11 gives 2,
        // which shows that no invoice category was added.
        int count;
    };
    // In the last case 5 would become Invoice-1, but 7 has that name already, so the number moves
    // on and 5 ends up as Invoice-2 while 7 is left alone.
    const Case cases[] = {
        {"renames others and the invoice category",
         "(5, 'Invoice', 0, 0), (9, 'INVOICE', 0, 1), (-11, 'Billing', 3, 0)",
         {{5, "Invoice-1"}, {9, "Invoice-2"}, {-11, "Invoice"}},
         4},
        {"keeps the invoice category's own spelling", "(-11, 'invoice', 3, 0), (6, 'Research', 0, 0)",
         {{-11, "invoice"}, {6, "Research"}},
         3},
        {"inserts no invoice category", "(5, 'INVOICE', 0, 0)", {{5, "Invoice-1"}}, 2},
        {"skips a numbered name already taken",
         "(5, 'Invoice', 0, 0), (7, 'Invoice-1', 0, 0), (-11, 'Billing', 3, 0)",
         {{5, "Invoice-2"}, {7, "Invoice-1"}, {-11, "Invoice"}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        Create();
        // Case differences are not a second name here; the unique index sees them as two.
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Type, bc_Taxable1, bc_Alias, bc_Rate) "
                            "SELECT column1, column2, column3, column4, column2, 0 FROM (VALUES %1)")
                 .arg(QString::fromUtf8(c.rows)));
        ASSERT_TRUE(Open()) << Told().toStdString();
        for (const auto& [id, name] : c.expected) {
            EXPECT_EQ(Value(QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = %1").arg(id)).toString(),
                      QString::fromUtf8(name))
                << id;
        }
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM BillCatTable")).toInt(), c.count);
    }
}

TEST_F(DataFileTest, ALockedFileIsToldAsLocked)
{
    Create();
    // A lock that keeps out readers, and one that only keeps out writers.
    for (const char* lock : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(lock);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        // BEGIN IMMEDIATE still lets others read, so reporting Locked for it means that the open
        // asks for write access and does not settle for a successful read.
        EXPECT_EQ(DBOps::OpenDataFile(path).failure, OpenOutcome::Failure::Locked);
        EXPECT_EQ(DBOps::gDataFile(), QString());

        // The lock has to go before the next round, and before the final Open, which shows that
        // the same file opens normally once it is released.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    EXPECT_TRUE(Open());
}

TEST_F(DataFileTest, AFileThatIsNoDatabaseIsToldAsEncrypted)
{
    // SQLite gives the same answer to an unreadable header whether the file is encrypted or
    // something else altogether, so plain text lands under Encrypted. The last check shows that
    // the attempt did not overwrite the text.
    ASSERT_TRUE(TempFolders::WriteAll(path, QByteArray("This is a plain text file, not a database.\n").repeated(40)));
    EXPECT_FALSE(Open());
    EXPECT_EQ(outcome.failure, OpenOutcome::Failure::Encrypted);
    EXPECT_TRUE(notices.damaged.isEmpty());
    EXPECT_EQ(TempFolders::ReadAll(path).left(9), QByteArray("This is a"));
}

TEST_F(DataFileTest, VersionsWithoutAStepFailTheOpenAndChangeNothing)
{
    for (const double version : {5.0, 19.5, 1.95 + 17}) {
        SCOPED_TRACE(version);
        QFile::remove(path);
        Create();
        Exec(QStringLiteral("UPDATE FileInfoDataTable SET fi_Version = %1").arg(version));
        EXPECT_FALSE(Open());
        EXPECT_EQ(outcome.failure, OpenOutcome::Failure::UpgradeFailed);
        EXPECT_FALSE(outcome.newerVersion);
        // QString::arg writes a double in its short form, so 5.0 is expected as '(5) is not one
        // that', and the sum in the list as '(18.95)'.
        EXPECT_TRUE(outcome.detail.contains(QStringLiteral("(%1) is not one that").arg(version)))
            << Told().toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), version);
        EXPECT_EQ(Backups(), 0);
    }
}

TEST_F(DataFileTest, ANewerFileOpensWithAWarningAndIsNotUpgraded)
{
    Create();
    // This is one above the version a new file gets. The open goes through with a flag instead of
    // a failure, and the stored number is not written down to 28.
    Exec(QStringLiteral("UPDATE FileInfoDataTable SET fi_Version = 29"));
    EXPECT_TRUE(Open());
    EXPECT_TRUE(outcome.newerVersion);
    EXPECT_EQ(Value(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), 29.0);
    EXPECT_EQ(Backups(), 0);
}

TEST_F(DataFileTest, SetVersionWritesTheFirstRowOrInsertsOne)
{
    Create();
    DataDBBase db(path);
    ASSERT_TRUE(db.Connect(false));
    // A second row shows that SetVersion does not update the whole table: 1.3 lands in rowid 1
    // while rowid 2 keeps 2.
    EXPECT_TRUE(db.Execute(QStringLiteral("INSERT INTO FileInfoDataTable (fi_Version) VALUES (2)")));
    EXPECT_TRUE(db.SetVersion(&db, 1.3));
    EXPECT_EQ(Value(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable WHERE rowid = 1")).toDouble(), 1.3);
    EXPECT_EQ(Value(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable WHERE rowid = 2")).toDouble(), 2.0);
    EXPECT_TRUE(db.Execute(QStringLiteral("DELETE FROM FileInfoDataTable")));
    // With the table empty there is no row to update, so one is inserted; 0 asks for the current
    // version, 28. A dropped table and a null database both give false.
    EXPECT_TRUE(db.SetVersion(&db, 0));
    EXPECT_EQ(Value(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable")).toDouble(), 28.0);
    EXPECT_TRUE(db.Execute(QStringLiteral("DROP TABLE FileInfoDataTable")));
    EXPECT_FALSE(db.SetVersion(&db, 0));
    EXPECT_FALSE(db.SetVersion(nullptr, 0));
}

TEST_F(DataFileTest, FieldTestAndDailyLogDetailIDs)
{
    Create();
    DataDBBase db(path);
    ASSERT_TRUE(db.Connect(false));
    bool error = true;
    EXPECT_TRUE(db.TestForField(QStringLiteral("MarkupTable"), QStringLiteral("mu_exclude"), error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(db.TestForField(QStringLiteral("MarkupTable"), QStringLiteral("mu_Nothing"), error));
    EXPECT_FALSE(db.TestForField(QStringLiteral("NoSuchTable"), QStringLiteral("x"), error));
    EXPECT_TRUE(error);

    // Without a daily log there is nothing to negate.
    EXPECT_TRUE(db.FlipDLDetailIDs());
    ASSERT_TRUE(DBOps::VerifyTable(QStringLiteral("DLEntriesTable"), &db, false));
    db.DBExecute(QStringLiteral(
        "INSERT INTO DLEntriesTable (dle_ID, dle_JobID, dle_Client, dle_Category, dle_BillingRate, dle_EntryDate, "
        "dle_EntryTotal, dle_Timekeeper, dle_Type) VALUES (3, 1, 1, 1, 0, 1, 0, 1, 0), (4, 1, 1, 1, 0, 1, 0, 1, 0);"
        "INSERT INTO TaskTable (tsk_id, tsk_EntryID, tsk_SaveSecs) VALUES (1, 3, 1), (2, 4, 2), (3, 5, 3), (4, -3, 4);"));
    ASSERT_FALSE(db.Error()) << db.ErrorMessage().toStdString();
    // A positive id that matches a daily log entry changes sign: 3 and 4 become -3 and -4. Id 5
    // has no entry in the log and stays, and the -3 already there is not turned back to 3, as a
    // blanket negation would do.
    EXPECT_TRUE(db.FlipDLDetailIDs());
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(tsk_EntryID) FROM (SELECT tsk_EntryID FROM TaskTable "
                                   "ORDER BY tsk_id)"))
                  .toString(),
              QStringLiteral("-3,-4,5,-3"));
}

TEST_F(DataFileTest, TheBackupAlertNamesTheApplicationTwice)
{
    // No connection is made, so the text does not depend on an open database. The folder name
    // between the two compared pieces is not fixed by either check.
    const DataDBBase db(path);
    const QString text = db.BackupAlertStr();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Quillmark Manager is about to update your data file, but could not "
                                               "save a backup file to the Quillmark Manager folder in your "
                                               "Application Support folder. Your backup was saved to the ")));
    EXPECT_TRUE(text.contains(QStringLiteral(" folder instead. For help resolving this problem, please contact "
                                             "technical support at The Orbitwell Company")));
}
