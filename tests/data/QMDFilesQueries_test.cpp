// Project, entry and invoice lookups of the data-file queries, on a small
// real data file.

#include "data/QMDFiles.h"

#include "data/DataEntry.h"
#include "data/DetailItem.h"
#include "data/ProjectListing.h"
#include "data/Transaction.h"
#include "QueriesTestFile.h"

#include <gtest/gtest.h>

namespace {

using ProjectLookups = QueriesTestFile;
using EntryLookups = QueriesTestFile;
using InvoiceLookups = QueriesTestFile;

} // namespace

// A plain TEST rather than TEST_F, so no fixture opens a data file first. Each lookup must then
// answer with its own "nothing" value: an empty string, a null result, false, 0, an empty list or
// -1. QString's == treats null and empty strings as equal, so the string checks accept either.
TEST(QMDFilesQueries, NothingWithoutADataFile)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QMDFiles files;
    EXPECT_EQ(files.GetProjectFullName(1), QString());
    EXPECT_EQ(files.ClientNameFromJobID(1, false), QString());
    EXPECT_FALSE(files.GetProjectByJobNum(QStringLiteral("J-1"), false));
    EXPECT_FALSE(files.GetNthProject(1, false));
    // -1 means there is nothing to search. With projects present, an id that is not listed gives 0
    // instead, as PositionsFollowClientThenProjectName shows.
    EXPECT_EQ(files.GetProjectIndex(1, false), -1);
    EXPECT_EQ(files.MaxProjID(), -1);
    EXPECT_EQ(files.GetNextDataEntrySerialNumber(), -1);
    EXPECT_FALSE(files.CheckEntriesForDeletion(ListKind::Clients, 1));
    // False because nothing could be done. In an open data file, a project without entries gives
    // true.
    EXPECT_FALSE(files.DeleteProjectData(1));
    EXPECT_EQ(files.FirstProjectDate(1), -1);
    EXPECT_EQ(files.LastProjectDate(1), -1);
    EXPECT_DOUBLE_EQ(files.ProjectRetainerAmt(1), 0);
    EXPECT_FALSE(files.GetEntryByID(1));
    EXPECT_EQ(files.GetInvoiceClient(1001), QString());
    EXPECT_TRUE(files.GetInvoiceNumbers().isEmpty());
}

TEST_F(ProjectLookups, JobNumbersAndNamesFoundExactly)
{
    // Quotes, wildcards, colons and non-ASCII letters are plain text.
    struct Case {
        const char* client;
        const char* jobNum;
        const char* project;
    };
    // The job numbers would catch each other if they were used as patterns: "J%" would match all
    // six, and "J_1" would also match "J'1", "J:1" and "JX1". The exact row must come back each
    // time.
    const Case cases[] = {
        {"O'Brien & Sons", "J'1", "Bob's \"big\" audit"},
        {"100% Fit", "J%", "50% off"},
        {"Under_score", "J_1", "a_b"},
        {"Acme:West", "J:1", "Phase:2"},
        {"Café Ünïcode", "Jö-7", "Ærø Straße"},
        {"Plain", "JX1", "XaXb"},
    };
    int id = 10;
    for (const Case& c : cases) {
        const int client = AddClient(QString::fromUtf8(c.client));
        AddProject(id, client, QString::fromUtf8(c.jobNum), QString::fromUtf8(c.project));
        // The archived twin shares the job number, so only the second argument of
        // GetProjectByJobNum tells the two apart. Live ids run from 10 to 15 and archived ones
        // from 110 to 115.
        AddProject(id + 100, client, QString::fromUtf8(c.jobNum), QString::fromUtf8(c.project) + QStringLiteral(" old"),
                   true);
        ++id;
    }
    // The second loop walks the cases in the order they were added, so the same counter gives each
    // case's id again.
    id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jobNum);
        const auto project = files.GetProjectByJobNum(QString::fromUtf8(c.jobNum), false);
        ASSERT_TRUE(project);
        EXPECT_EQ(project->GetID(), id);
        EXPECT_EQ(project->Name(), QString::fromUtf8(c.project));
        const auto archived = files.GetProjectByJobNum(QString::fromUtf8(c.jobNum), true);
        ASSERT_TRUE(archived);
        EXPECT_EQ(archived->GetID(), id + 100);
        EXPECT_TRUE(archived->Archived());
        EXPECT_EQ(archived->Name(), QString::fromUtf8(c.project) + QStringLiteral(" old"));

        // The colon is simply put between the two names and nothing is escaped: "Acme:West" and
        // "Phase:2" give "Acme:West:Phase:2". A full name therefore cannot be split back reliably
        // at a colon.
        EXPECT_EQ(files.GetProjectFullName(id), QString::fromUtf8(c.client) + QLatin1Char(':') + QString::fromUtf8(c.project));
        EXPECT_EQ(files.ClientNameFromJobID(id, false), QString::fromUtf8(c.client));
        EXPECT_EQ(files.ClientNameFromJobID(id + 100, true), QString::fromUtf8(c.client));
        ++id;
    }
    // Letter case is ignored; a wildcard never stands for another character.
    const auto lower = files.GetProjectByJobNum(QStringLiteral("jx1"), false);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->JobNum(), QStringLiteral("JX1"));
    // SQLite's built-in case folding covers ASCII only, so matching "JÖ-7" to "Jö-7" needs a
    // comparison that knows Unicode.
    const auto accented = files.GetProjectByJobNum(QStringLiteral("JÖ-7"), false);
    ASSERT_TRUE(accented) << "letter case beyond ASCII";
    EXPECT_EQ(accented->JobNum(), QStringLiteral("Jö-7"));
    // As a pattern "J_" would find the job "J%", and "%" would find any job. Plain "J" checks that
    // the start of a job number is not enough.
    EXPECT_FALSE(files.GetProjectByJobNum(QStringLiteral("J_"), false));
    EXPECT_FALSE(files.GetProjectByJobNum(QStringLiteral("%"), false));
    EXPECT_FALSE(files.GetProjectByJobNum(QStringLiteral("J"), false));
}

TEST_F(ProjectLookups, FullNameAndClientOfEdgeProjects)
{
    const int client = AddClient(QStringLiteral("Acme"));
    AddProject(10, client, QStringLiteral("J-10"), QStringLiteral("Audit"));
    // No client has the id 999, so this project's client link leads nowhere.
    AddProject(11, 999, QStringLiteral("J-11"), QStringLiteral("Orphan"));
    AddProject(12, client, QStringLiteral("J-12"), QStringLiteral("Old"), true);

    EXPECT_EQ(files.GetProjectFullName(10), QStringLiteral("Acme:Audit"));
    // A missing client leaves its part empty but keeps the colon, so the result still differs from
    // the empty string given for an unknown project.
    EXPECT_EQ(files.GetProjectFullName(11), QStringLiteral(":Orphan"));
    EXPECT_EQ(files.GetProjectFullName(12), QString()) << "archived projects have no full name";
    EXPECT_EQ(files.GetProjectFullName(99), QString());

    EXPECT_EQ(files.ClientNameFromJobID(12, true), QStringLiteral("Acme"));
    // The flag chooses where to look and there is no fallback: archived project 12 is not found
    // among the live ones.
    EXPECT_EQ(files.ClientNameFromJobID(12, false), QString());
    EXPECT_EQ(files.ClientNameFromJobID(99, true), QString());
    EXPECT_EQ(files.ClientIDFromJobID(12, true), client);
    // The id lookup reports an unknown project as -1, where the name lookup gives an empty string.
    EXPECT_EQ(files.ClientIDFromJobID(99, true), -1);
    EXPECT_EQ(files.ClientIDFromJobID(99, false), -1);
}

// Positions start at 1. The live order is Acme/Alpha (6), Acme/beta (5), Zed/Audit (4), the
// reverse of both id and insertion order, so a list sorted by either of those would fail here.
TEST_F(ProjectLookups, PositionsFollowClientThenProjectName)
{
    EXPECT_EQ(files.GetProjectIndex(1, false), -1) << "no projects";
    const int acme = AddClient(QStringLiteral("Acme"));
    const int zed = AddClient(QStringLiteral("Zed"));
    AddProject(4, zed, QStringLiteral("J4"), QStringLiteral("Audit"));
    AddProject(5, acme, QStringLiteral("J5"), QStringLiteral("beta"));
    AddProject(6, acme, QStringLiteral("J6"), QStringLiteral("Alpha"));
    AddProject(7, 999, QStringLiteral("J7"), QStringLiteral("No client"));
    AddProject(8, zed, QStringLiteral("J8"), QStringLiteral("Gone"), true);

    struct Case {
        int n;
        int id; // 0: none
    };
    // Positions below 1 are treated as 1, so -3 and 0 both give project 6. A position past the
    // end, here 4, gives nothing rather than the last project.
    for (const Case& c : {Case{-3, 6}, Case{0, 6}, Case{1, 6}, Case{2, 5}, Case{3, 4}, Case{4, 0}}) {
        SCOPED_TRACE(c.n);
        const auto project = files.GetNthProject(c.n, false);
        if (c.id == 0) {
            EXPECT_FALSE(project);
            continue;
        }
        ASSERT_TRUE(project);
        EXPECT_EQ(project->GetID(), c.id);
    }
    // The inverse of GetNthProject: each listed id must map back to the position that returned it.
    EXPECT_EQ(files.GetProjectIndex(6, false), 1);
    EXPECT_EQ(files.GetProjectIndex(5, false), 2);
    EXPECT_EQ(files.GetProjectIndex(4, false), 3);
    EXPECT_EQ(files.GetProjectIndex(7, false), 0) << "a project without a client row is not listed";
    EXPECT_EQ(files.GetProjectIndex(8, false), 0);

    // Archived projects are counted among themselves.
    const auto archived = files.GetNthProject(1, true);
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->GetID(), 8);
    EXPECT_TRUE(archived->Archived());
    EXPECT_FALSE(files.GetNthProject(2, true));
    EXPECT_EQ(files.GetProjectIndex(8, true), 1);
    EXPECT_EQ(files.GetProjectIndex(4, true), 0);

    // Four live projects were added but three are counted: project 7 has no client row and is left
    // out, in step with the positions above.
    EXPECT_EQ(files.ProjectCount(false), 3);
    EXPECT_EQ(files.ProjectCount(true), 1);
}

// Despite its name, the method returns the highest id plus one: 1 for an empty file, 13 after
// project 12, 41 after archived project 40. Looking at live projects alone would still give 13 in
// the last step. The first check relies on each TEST_F starting with a fresh fixture.
TEST_F(ProjectLookups, MaxProjIDSpansBothTables)
{
    EXPECT_EQ(files.MaxProjID(), 1);
    const int client = AddClient(QStringLiteral("Acme"));
    AddProject(12, client, QStringLiteral("J12"), QStringLiteral("Now"));
    EXPECT_EQ(files.MaxProjID(), 13);
    AddProject(40, client, QStringLiteral("J40"), QStringLiteral("Then"), true);
    EXPECT_EQ(files.MaxProjID(), 41);
}

TEST_F(EntryLookups, NextSerialNumberIsTheEnginesNextID)
{
    EXPECT_EQ(files.GetNextDataEntrySerialNumber(), 1);
    for (const int id : {1, 5, 9})
        AddEntry({.id = id});
    // Asking does not use up a number; the same 10 is expected again below.
    EXPECT_EQ(files.GetNextDataEntrySerialNumber(), 10);
    // The engine does not give a deleted entry's id again.
    Exec(QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID = 9"));
    // With 9 gone the highest remaining id is 5, so a "highest plus one" rule would answer 6. The
    // answer must stay 10.
    EXPECT_EQ(files.GetNextDataEntrySerialNumber(), 10);
    // Without an explicit id the engine picks one, and it has to be the number just foretold.
    EXPECT_EQ(AddEntry({}), 10);
    EXPECT_EQ(files.GetNextDataEntrySerialNumber(), 11);
}

// FindEntryByID fetches the entry alone, while GetEntryByID also fills in its task details. Both
// give null for an unknown id.
TEST_F(EntryLookups, EntriesByIDWithTheirTaskDetails)
{
    const int id = AddEntry({.jobID = 12, .day = 40100, .charges = 80});
    AddTask(id, 3000, QStringLiteral("first"));
    // Task rows of a daily-log entry carry the negated entry number, so the sign of the id keeps
    // the two kinds apart. This row must not turn up among the details of the positive id.
    AddTask(-id, 3001, QStringLiteral("daily-log entry's"));
    AddTask(id, 2000, QStringLiteral("second"));

    const auto found = files.FindEntryByID(id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetSerial(), id);
    EXPECT_EQ(found->JobID, 12);
    // The details list exists but is empty, which means "not loaded" here and not "no details":
    // two rows are stored for this entry.
    EXPECT_TRUE(found->Details->isEmpty());

    const auto full = files.GetEntryByID(id);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->Details->size(), 2);
    // The row with 3000 comes before the one with 2000, so the details are not in ascending order
    // of that value.
    EXPECT_EQ(full->Details->at(0)->DetailText, QStringLiteral("first"));
    EXPECT_DOUBLE_EQ(full->Details->at(0)->SaveSecs, 3000);
    EXPECT_EQ(full->Details->at(1)->DetailText, QStringLiteral("second"));
    EXPECT_EQ(full->Details->at(1)->entryID, id);

    EXPECT_FALSE(files.FindEntryByID(id + 1));
    EXPECT_FALSE(files.GetEntryByID(id + 1));
}

TEST_F(EntryLookups, ItemsInUseMayNotBeDeleted)
{
    const int inUse = AddClient(QStringLiteral("In use"));
    const int archivedOnly = AddClient(QStringLiteral("Archived only"));
    const int unused = AddClient(QStringLiteral("Unused"));
    AddProject(10, inUse, QStringLiteral("J10"), QStringLiteral("Audit"));
    AddProject(11, archivedOnly, QStringLiteral("J11"), QStringLiteral("Old"), true);
    AddProject(12, inUse, QStringLiteral("J12"), QStringLiteral("Idle"));
    // The entry records its markup by name, so a markup id must first be turned into a name before
    // its use can be checked.
    AddEntry({.jobID = 10, .category = 3, .markupName = QStringLiteral("50% Rush")});
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_ID, mu_Name, mu_Percentage) VALUES (1, '50% Rush', 50), "
                        "(2, '50_ Rush', 50), (3, '7', 7)"));

    struct Case {
        ListKind type;
        int id;
        bool mayDelete;
    };
    // An archived project is enough to keep a client. Project 12 has no entries and may go. Markup
    // 2, "50_ Rush", would match the used "50% Rush" if its name were taken as a pattern, so it
    // must count as unused. An id without a row, 99, may be deleted, while the glossary kind is
    // refused.
    const Case cases[] = {
        {ListKind::Clients, inUse, false},   {ListKind::Clients, archivedOnly, false}, {ListKind::Clients, unused, true},
        {ListKind::Clients, inUse, false},   {ListKind::Projects, 10, false},          {ListKind::Projects, 12, true},
        {ListKind::Categories, 3, false},     {ListKind::Categories, 4, true},           {ListKind::Markups, 1, false},
        {ListKind::Markups, 2, true},       {ListKind::Markups, 3, true},            {ListKind::Markups, 99, true},
        {ListKind::Glossary, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ListKinds::Name(c.type).toStdString() + " " + std::to_string(c.id));
        EXPECT_EQ(files.CheckEntriesForDeletion(c.type, c.id), c.mayDelete);
    }
}

TEST_F(EntryLookups, DeleteProjectDataTakesEntriesAndTheirDetails)
{
    const int first = AddEntry({.jobID = 12});
    const int second = AddEntry({.jobID = 12});
    const int other = AddEntry({.jobID = 13});
    AddTask(first, 1000, QStringLiteral("a"));
    AddTask(second, 1001, QStringLiteral("b"));
    AddTask(other, 1002, QStringLiteral("c"));
    // The negated id marks a daily-log row, which must survive although its number matches a
    // deleted entry.
    AddTask(-first, 1003, QStringLiteral("daily-log entry with the same number"));

    EXPECT_TRUE(files.DeleteProjectData(12));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_JobID = 12")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")), 1);
    // Four task rows less those of the two deleted entries leaves two; the next check makes sure
    // they are the right two.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable WHERE tsk_EntryID IN (?, ?)"), {other, -first}), 2);
    EXPECT_TRUE(files.DeleteProjectData(77)) << "a project without entries";
}

TEST_F(EntryLookups, DeleteProjectDataFailureChangesNothing)
{
    const int first = AddEntry({.jobID = 12});
    AddEntry({.jobID = 12});
    AddTask(first, 1000, QStringLiteral("a"));
    // The second entry cannot be deleted: the first one's delete must not stay.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON DataEntryTable WHEN OLD.de_ID <> %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(first));

    // The trigger lets only the first entry go. RAISE(ABORT) undoes just the failing statement, so
    // deletes made by earlier statements come back only if the method rolls back its own
    // transaction.
    EXPECT_FALSE(files.DeleteProjectData(12));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TaskTable")), 1);
    // A transaction left open after the failure would swallow later, unrelated changes.
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(folders.ReadAll(folders.DataFile(Globals::SQLErrorLogName())).contains("QMDFiles.DeleteProjectData"));

    // Inside the caller's change the failure is left to the caller to undo.
    {
        Transaction change(db);
        ASSERT_TRUE(change.Begun());
        Exec(QStringLiteral("DELETE FROM ProjectTable WHERE pr_ID = 12"));
        EXPECT_FALSE(files.DeleteProjectData(12));
        // When the caller has already begun a transaction, the method must not end it: that would
        // also discard or keep the caller's own earlier work.
        EXPECT_TRUE(db->InTransaction());
    }
    // The block ended without a commit, so both entries must still be there.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")), 2);
}

TEST_F(EntryLookups, FirstAndLastDaysOfAProject)
{
    AddEntry({.jobID = 5, .day = 40010});
    AddEntry({.jobID = 5, .day = 40002});
    AddEntry({.jobID = 5, .day = 40020});
    AddEntry({.jobID = 6, .day = 39000});
    EXPECT_EQ(files.FirstProjectDate(5), 40002);
    EXPECT_EQ(files.LastProjectDate(5), 40020);
    // For the first date, an id of 0 or below means all projects, so the answer comes from project
    // 6. LastProjectDate has no such rule and gives 0 for id 0.
    EXPECT_EQ(files.FirstProjectDate(0), 39000);
    EXPECT_EQ(files.FirstProjectDate(-1), 39000);
    // A project without entries gives 0, whereas having no data file gives -1.
    EXPECT_EQ(files.FirstProjectDate(7), 0);
    EXPECT_EQ(files.LastProjectDate(7), 0);
    EXPECT_EQ(files.LastProjectDate(0), 0) << "always one project";
}

TEST_F(EntryLookups, RetainerAmountOfAProject)
{
    AddEntry({.jobID = 12, .charges = 100.00, .type = -4});
    AddEntry({.jobID = 12, .charges = 250.50, .type = -4});
    AddEntry({.jobID = 12, .charges = 80.00, .type = 0});
    AddEntry({.jobID = 13, .charges = 99.00, .type = -4});
    // Only type -4 entries of the project itself are added up: 100.00 + 250.50 = 350.50. The 80.00
    // has another type and the 99.00 belongs to project 13.
    EXPECT_DOUBLE_EQ(files.ProjectRetainerAmt(12), 350.50);
    EXPECT_DOUBLE_EQ(files.ProjectRetainerAmt(14), 0);
}

TEST_F(InvoiceLookups, ClientNamesAndNumbersOfTheInvoiceFile)
{
    EXPECT_TRUE(files.GetInvoiceNumbers().isEmpty()) << "no invoice file";
    const int client = AddClient(QStringLiteral("O'Brien 100%"));
    ASSERT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Firm Invoices.qmmi"))));
    // Fetched after NewInvoiceFile, since there is no invoice file before that call.
    OBDataBase* invoices = DBOps::InvoiceDB();
    ASSERT_TRUE(invoices);
    // Spelling out the first pair fixes the element type, so the others can be bare braces. The
    // three clients are a real one, id 0 and an id without a client row.
    for (const auto& [number, clientID] : {std::pair{1003, client}, {1001, 0}, {1002, 777}}) {
        EXPECT_TRUE(invoices->Execute(
            QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, in_Balance, in_HeaderHeight, "
                           "in_FooterHeight, in_FieldInfo, in_ColumnInfo) VALUES (40000, ?, ?, 0, 0, 0, '', '')"),
            {number, clientID}))
            << invoices->ErrorMessage().toStdString();
    }
    // The numbers come back in the order they were inserted, not sorted.
    EXPECT_EQ(files.GetInvoiceNumbers(), (QList<int>{1003, 1001, 1002}));
    EXPECT_EQ(files.GetInvoiceClient(1003), QStringLiteral("O'Brien 100%"));
    EXPECT_EQ(files.GetInvoiceClient(1001), QString()) << "client id 0";
    EXPECT_EQ(files.GetInvoiceClient(1002), QString()) << "no such client";
    EXPECT_EQ(files.GetInvoiceClient(4242), QString()) << "no such invoice";
}
