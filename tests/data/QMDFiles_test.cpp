/*
 * Checks the lookups, the standard billing rate, the fixed-id invoice category and the clearing of
 * the daily log in QMDFiles. Tests that need data create a RecordsTestFile first and a QMDFiles
 * after it, fill the tables with plain SQL or saved categories, call one method and read the
 * tables back with Count. The rate mode and the name of the invoice category are global
 * preferences, so a test sets them before the call that reads them.
 */
#include "data/QMDFiles.h"

#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"
#include "data/ProjectListing.h"
#include "RecordsTestFile.h"

#include <gtest/gtest.h>

namespace {

// Stores client 3 with rate 150, client 4 with an empty name, the active project 10 of client 3
// with its own rate of 175, and the archived project 11 of client 4. The tests rely on these ids
// and on the two rates being different.
void addProjectsAndClients(const RecordsTestFile& file)
{
    file.Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_BillRate) VALUES (3, 'Acme', 150), "
                             "(4, '', 0)"));
    file.Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_BillRate, "
                             "pr_Estimate) VALUES (10, 3, 'J-10', 'Audit', 175, 5000)"));
    file.Exec(QStringLiteral("INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name) VALUES (11, 4, 'J-11', "
                             "'Old audit')"));
}

} // namespace

// Instance gives the living object and goes back to null when that object is destroyed. The inner
// block ends its life before the last check.
TEST(QMDFiles, OneCurrentObjectWhileItLives)
{
    EXPECT_EQ(QMDFiles::Instance(), nullptr);
    {
        QMDFiles files;
        EXPECT_EQ(QMDFiles::Instance(), &files);
    }
    EXPECT_EQ(QMDFiles::Instance(), nullptr);
}

// Without an open file the lookups come back empty and the other calls return false. A failed rate
// lookup leaves the caller's variable alone, so the 7 survives.
TEST(QMDFiles, NothingWithoutADataFile)
{
    QMDFiles files;
    EXPECT_FALSE(files.FindItemByID(ListKind::Categories, 1));
    EXPECT_FALSE(files.FindItemByName(ListKind::Categories, QStringLiteral("Research")));
    EXPECT_FALSE(files.InvoiceCategoryListing());
    EXPECT_FALSE(files.ClearDLEntries(true));
    EXPECT_FALSE(files.FindEntryByID(1));
    double rate = 7;
    EXPECT_FALSE(files.GetStandardBillRate(10, rate));
    EXPECT_DOUBLE_EQ(rate, 7);
}

TEST(QMDFiles, FindItemByIDBuildsTheTypesRecord)
{
    RecordsTestFile file;
    QMDFiles files;
    addProjectsAndClients(file);
    CategoryListing research(file.db, QStringLiteral("Research"), 90);
    ASSERT_TRUE(research.Save());

    auto category = files.FindItemByID(ListKind::Categories, research.GetID());
    ASSERT_TRUE(category);
    EXPECT_EQ(category->Name(), QStringLiteral("Research"));
    // The lookup returns a pointer to a common base, so the cast is what shows that the list kind
    // decided which record class was built.
    EXPECT_TRUE(dynamic_cast<CategoryListing*>(category.get()));

    auto client = files.FindItemByID(ListKind::Clients, 3);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->Name(), QStringLiteral("Acme"));
    EXPECT_TRUE(dynamic_cast<ClientListing*>(client.get()));

    auto project = std::dynamic_pointer_cast<ProjectListing>(files.FindItemByID(ListKind::Projects, 10));
    ASSERT_TRUE(project);
    EXPECT_EQ(project->Name(), QStringLiteral("Audit"));
    EXPECT_EQ(project->JobNum(), QStringLiteral("J-10"));
    EXPECT_DOUBLE_EQ(project->Estimate(), 5000);
    EXPECT_EQ(project->client, 3);

    EXPECT_FALSE(files.FindItemByID(ListKind::Clients, 4)) << "an empty name counts as none";
    EXPECT_FALSE(files.FindItemByID(ListKind::Clients, 99));
    EXPECT_FALSE(files.FindItemByID(ListKind::Projects, 11)) << "archived projects are not active";
}

// Category 0 is found only when the rate mode allows it: mode 0 hides it although the row exists,
// mode 2 returns it.
TEST(QMDFiles, CategoryZeroOnlyInStandardRateMode)
{
    RecordsTestFile file;
    QMDFiles files;
    auto standard = std::make_shared<CategoryListing>(file.db, QStringLiteral("Standard Hourly Rate"), 0);
    standard->SetID(0);
    ASSERT_TRUE(standard->Save());
    DBOps::SetStandardRateCategory(standard);

    Prefs::BytePrefs(58) = 0;
    EXPECT_FALSE(files.FindItemByID(ListKind::Categories, 0));
    Prefs::BytePrefs(58) = 2;
    // This compares pointers: the lookup must hand out the very object registered through DBOps,
    // not a second copy loaded from the file.
    EXPECT_EQ(files.FindItemByID(ListKind::Categories, 0), standard);
}

// The flag chooses between archived and active projects. Project 11 exists only in the archive, so
// it yields client 4 with true and -1 with false, the same answer as for an unknown project.
TEST(QMDFiles, ClientOfAProject)
{
    RecordsTestFile file;
    QMDFiles files;
    addProjectsAndClients(file);
    EXPECT_EQ(files.ClientIDFromJobID(10, false), 3);
    EXPECT_EQ(files.ClientIDFromJobID(11, true), 4);
    EXPECT_EQ(files.ClientIDFromJobID(11, false), -1);
    EXPECT_EQ(files.ClientIDFromJobID(99, false), -1);
}

// Mode 0 has no standard rate, mode 1 takes the rate of the project's client (150) and mode 2 the
// project's own (175). When nothing is found, the output variable keeps its starting value of -1.
TEST(QMDFiles, StandardBillRateByMode)
{
    RecordsTestFile file;
    QMDFiles files;
    addProjectsAndClients(file);
    struct Case {
        int mode;
        int jobID;
        bool found;
        double rate;
    };
    const Case cases[] = {
        {0, 10, false, -1}, {1, 10, true, 150}, {2, 10, true, 175}, {1, 99, false, -1}, {2, 99, false, -1},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(58) = c.mode;
        double rate = -1;
        EXPECT_EQ(files.GetStandardBillRate(c.jobID, rate), c.found) << "mode " << c.mode << " job " << c.jobID;
        EXPECT_DOUBLE_EQ(rate, c.rate) << "mode " << c.mode << " job " << c.jobID;
    }
}

// Asking for the invoice category creates it under its fixed id -11 with the name from the
// preferences. Making it again must add neither a second category nor a second default rate row.
TEST(QMDFiles, InvoiceCategoryIsMadeOnceAtItsFixedId)
{
    RecordsTestFile file;
    QMDFiles files;
    Prefs::StringPrefs(68) = QStringLiteral("Invoice");
    const auto first = files.InvoiceCategoryListing();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetID(), CategoryListing::kInvoiceCategoryID);
    EXPECT_EQ(first->Type, EntryType::Invoice);
    EXPECT_TRUE(first->NoRate);
    EXPECT_EQ(first->Name(), QStringLiteral("Invoice"));

    const auto again = files.MakeInvoiceCategoryListing();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetID(), CategoryListing::kInvoiceCategoryID);
    ASSERT_TRUE(files.InvoiceCategoryListing());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillCatTable")), 1);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates WHERE brt_categoryID = -11")), 1);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillingRates")), 1);
    EXPECT_TRUE(files.FindItemByID(ListKind::Categories, -11));
}

// A category that already bears the invoice name, compared without regard to case, is not
// duplicated but moved to id -11. Entries, daily-log entries and rates that refer to it follow,
// its type becomes Invoice and its markup of 3 is kept.
TEST(QMDFiles, ExistingInvoiceCategoryMovesWithItsEntriesAndRates)
{
    RecordsTestFile file;
    QMDFiles files;
    Prefs::StringPrefs(68) = QStringLiteral("Invoice");
    CategoryListing invoice(file.db, QStringLiteral("invoice"), 0, EntryType::Expense, true);
    invoice.MarkupPct = 3;
    ASSERT_TRUE(invoice.Save());
    const int oldID = invoice.GetID();
    file.Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                             "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type) VALUES (1, 1, ?, 0, 1, 0, 0, 0)"),
              {oldID});
    file.Exec(QStringLiteral("INSERT INTO DLEntriesTable (dle_JobID, dle_Client, dle_Category, dle_BillingRate, "
                             "dle_EntryDate, dle_EntryTotal, dle_Timekeeper, dle_Type) VALUES (1, 1, ?, 0, 1, 0, 0, 0)"),
              {oldID});

    const auto moved = files.InvoiceCategoryListing();
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->GetID(), -11);
    EXPECT_EQ(moved->Type, EntryType::Invoice);
    EXPECT_EQ(moved->MarkupPct, 3);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM BillCatTable")), 1);
    // Count returns the selected number itself here, so these lines read the category id in the
    // single row of each table.
    EXPECT_EQ(file.Count(QStringLiteral("SELECT de_Category FROM DataEntryTable")), -11);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT dle_Category FROM DLEntriesTable")), -11);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT brt_categoryID FROM BillingRates")), -11);
}

TEST(QMDFiles, FailedInvoiceCategoryMoveChangesNothing)
{
    // A table that refuses the new id makes the move fail halfway.
    RecordsTestFile file({QStringLiteral("DefaultDLEntries")});
    // The CHECK accepts the old id but not -11, so the move breaks off when it reaches this table.
    file.Exec(QStringLiteral("CREATE TABLE DefaultDLEntries (df_ID Integer PRIMARY KEY NOT NULL, df_Category Integer "
                             "NOT NULL CHECK (df_Category >= 0))"));
    QMDFiles files;
    Prefs::StringPrefs(68) = QStringLiteral("Invoice");
    CategoryListing invoice(file.db, QStringLiteral("Invoice"), 0);
    ASSERT_TRUE(invoice.Save());
    const int oldID = invoice.GetID();
    file.Exec(QStringLiteral("INSERT INTO DefaultDLEntries (df_ID, df_Category) VALUES (1, ?)"), {oldID});
    file.Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                             "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type) VALUES (1, 1, ?, 0, 1, 0, 0, 0)"),
              {oldID});

    // The whole move runs as one transaction. After the failure the category, the time entry and
    // the rate row all still carry the old id, and no transaction is left open.
    EXPECT_FALSE(files.CheckForExistingInvoiceCategory(file.db));
    EXPECT_FALSE(file.db->InTransaction());
    EXPECT_EQ(file.Count(QStringLiteral("SELECT bc_ID FROM BillCatTable")), oldID);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT de_Category FROM DataEntryTable")), oldID);
    EXPECT_EQ(file.Count(QStringLiteral("SELECT brt_categoryID FROM BillingRates")), oldID);
}

TEST(QMDFiles, ClearDLEntriesWithAndWithoutDetails)
{
    // Each pass gets a fresh data file, because the first one deletes the rows that the second
    // needs.
    for (const bool withDetails : {true, false}) {
        RecordsTestFile file;
        QMDFiles files;
        file.Exec(QStringLiteral("INSERT INTO DLEntriesTable (dle_ID, dle_JobID, dle_Client, dle_Category, "
                                 "dle_BillingRate, dle_EntryDate, dle_EntryTotal, dle_Timekeeper, dle_Type) VALUES "
                                 "(5, 1, 1, 1, 0, 1, 0, 0, 0), (6, 1, 1, 1, 0, 1, 0, 0, 0)"));
        // Details of daily-log entries are keyed by the negated entry id; the
        // time entry 5 keeps its own detail.
        file.Exec(QStringLiteral("INSERT INTO TaskTable (tsk_id, tsk_EntryID, tsk_SaveSecs, tsk_Task) VALUES "
                                 "(1, -5, 1.0, 'a'), (2, -6, 2.0, 'b'), (3, 40, 3.0, 'other entry'), "
                                 "(4, 5, 4.0, 'time entry 5')"));
        EXPECT_TRUE(files.ClearDLEntries(withDetails));
        EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM DLEntriesTable")), 0);
        // With details, the rows keyed -5 and -6 go and those of 40 and 5 stay, which leaves 2.
        // Without, all 4 stay although both daily-log entries are gone.
        EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM TaskTable")), withDetails ? 2 : 4);
        EXPECT_EQ(file.Count(QStringLiteral("SELECT count(*) FROM TaskTable WHERE tsk_EntryID = 5")), 1);
        EXPECT_FALSE(file.db->InTransaction());
    }
}

// An entry is found by its stored id with its fields filled from the row, and an unknown id gives
// an empty result. GetEntryByID finds the same entry.
TEST(QMDFiles, FindEntryByID)
{
    RecordsTestFile file;
    QMDFiles files;
    file.Exec(QStringLiteral("INSERT INTO DataEntryTable (de_ID, de_JobID, de_Client, de_Category, de_BillingRate, "
                             "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Note) VALUES "
                             "(57, 10, 3, 1, 100, 20000, 50, 2, 0, 'Met the client')"));
    const auto entry = files.FindEntryByID(57);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ID(), 57);
    EXPECT_EQ(entry->JobID, 10);
    EXPECT_FALSE(files.FindEntryByID(58));
    EXPECT_TRUE(files.GetEntryByID(57));
}
