/*
 * Saves projects to a fresh data file, reads them back and compares every property, for active and
 * archived projects alike. ProjectFile opens the file and resets the preferences around each test
 * that needs a database; fill and expectSame apply one shared set of properties, so a column lost
 * by Save, loading or Clone shows up. Further tests pin which ids insert and which update, how
 * estimates are rounded, and the texts built from a project and its client. Tests that store and
 * look up nothing pass a null database.
 */
#include "data/ProjectListing.h"

#include "core/Prefs.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A fresh main data file, made and opened as the program does, with the
// query object that the project's texts look clients up through.
class ProjectFile {
public:
    // The members exist before this body runs, so the temp folder is ready. EXPECT is used because
    // the ASSERT macros return from the function, which a constructor does not allow; after a
    // failure the test therefore runs on.
    ProjectFile()
    {
        Prefs::ResetArrays();
        const QString path = folders.DataFile(QStringLiteral("Projects Test.qm7m"));
        EXPECT_TRUE(DBOps::NewDataFile(path));
        EXPECT_TRUE(DBOps::OpenDataFile(path));
        db = DBOps::DataDB();
    }
    // This body runs before the members are destroyed, so DBOps lets go of the data file while its
    // folder still exists. The preferences are shared by all tests and must not carry over to the
    // next one.
    ~ProjectFile()
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }
    // A copy would run the teardown a second time and clear the data file under the first object.
    ProjectFile(const ProjectFile&) = delete;
    ProjectFile& operator=(const ProjectFile&) = delete;

    // The values are bound to the question marks, so names with quotes need no escaping. A failure
    // is reported with the SQL text and the engine's message, and the test goes on.
    void Exec(const QString& sql, const QVariantList& values = {}) const
    {
        EXPECT_TRUE(db->Execute(sql, values)) << sql.toStdString() << ": " << db->ErrorMessage().toStdString();
    }
    // Returns the first column of the first row, so it can read a single flag as well as a count.
    // -1 means that the query failed or gave no row, which keeps it apart from a true count of 0.
    [[nodiscard]] int Count(const QString& sql, const QVariantList& values = {}) const
    {
        auto rs = db->DBSelect(sql, values);
        return rs && !rs->AtEnd() ? rs->IdxField(0).toInt() : -1;
    }
    // The project read back from its row, of ArchiveTable with the flag.
    [[nodiscard]] std::unique_ptr<ProjectListing> Load(int id, bool archived = false) const
    {
        // The two tables number their rows separately, so an id means nothing without the flag.
        // The same flag goes to the ProjectListing, which needs it to read the right column
        // prefix.
        const QString sql = archived ? QStringLiteral("SELECT * FROM ArchiveTable WHERE ar_ID = ?")
                                     : QStringLiteral("SELECT * FROM ProjectTable WHERE pr_ID = ?");
        auto rs = db->DBSelect(sql, {id});
        // Null tells the test that the row does not exist; the ProjectListing constructor needs a
        // record set standing on a row.
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_unique<ProjectListing>(db, *rs, archived);
    }
    // The id has to be read straight after the insert, as a later insert would replace it.
    int AddClient(const QString& name, const QString& code = {}) const
    {
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code) VALUES (?, ?)"), {name, code});
        return static_cast<int>(db->LastInsertRowID());
    }

    // Members are destroyed in reverse order, so the folder declared first goes last, after the
    // objects that may still use files in it.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QMDFiles files;
    // Borrowed from DBOps and not deleted here; it is used only until the destructor clears the
    // data file.
    OBDataBase* db = nullptr;
};

// Each text gets its own prefix, so two columns swapped in a save or load do not compare equal.
// The id and the archive flag are left alone, which lets a loaded project be filled again and
// saved to its own row.
void fill(ProjectListing& p, const QString& text, int client)
{
    p.client = client;
    p.Name(text);
    p.JobNum(QStringLiteral("J-") + text);
    p.customData = QStringLiteral("custom ") + text;
    p.Description = QStringLiteral("desc ") + text;
    p.PONum = QStringLiteral("PO ") + text;
    p.ExternalReference = QStringLiteral("ext ") + text;
    p.Estimate(1500);
    p.ProjBillRate = 175.25;
    p.Exclude = true;
    p.SetLauncher(QStringLiteral("/opt/tools/") + text);
}

// The ids are compared too, so both objects must stand for the same row. Pass false for
// withExclude when one side was read from ArchiveTable, which has no such column to bring the flag
// back.
void expectSame(const ProjectListing& a, const ProjectListing& b, bool withExclude = true)
{
    EXPECT_EQ(a.GetID(), b.GetID());
    EXPECT_EQ(a.client, b.client);
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.JobNum(), b.JobNum());
    EXPECT_EQ(a.customData, b.customData);
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_EQ(a.PONum, b.PONum);
    EXPECT_EQ(a.ExternalReference, b.ExternalReference);
    EXPECT_DOUBLE_EQ(a.Estimate(), b.Estimate());
    EXPECT_DOUBLE_EQ(a.ProjBillRate, b.ProjBillRate);
    EXPECT_EQ(a.Archive(), b.Archive());
    if (withExclude) {
        EXPECT_EQ(a.Exclude, b.Exclude);
    }
    EXPECT_EQ(a.Launcher(), b.Launcher());
}

// Names that SQL text, LIKE patterns or the "Client:Project" form could
// mistake.
const QString kNames[] = {
    QStringLiteral("O'Brien \"Quoted\""),
    QStringLiteral("100% done"),
    QStringLiteral("A_B"),
    QStringLiteral("Phase: two"),
    QStringLiteral("Zürich Straße Ærø"),
};

} // namespace

// A project made from a job number starts with id 0, which stands for "not stored yet". Save
// inserts it and puts the row id into the object, so a second Save would update that row.
TEST(ProjectListing, NewProjectFromJobNumberInsertsAndTakesTheEnginesID)
{
    ProjectFile file;
    ProjectListing project(file.db, QStringLiteral("2041"));
    EXPECT_EQ(project.GetID(), 0);
    EXPECT_EQ(project.JobNum(), QStringLiteral("2041"));
    EXPECT_TRUE(project.Name().isEmpty());
    EXPECT_EQ(project.client, 0);
    EXPECT_FALSE(project.Archive());
    EXPECT_EQ(project.tableName, QStringLiteral("ProjectTable"));

    project.Name(QStringLiteral("Audit"));
    ASSERT_TRUE(project.Save());
    EXPECT_GT(project.GetID(), 0);
    EXPECT_EQ(project.GetID(), static_cast<int>(file.db->LastInsertRowID()));
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable")), 1);
}

// Each name goes through insert, load, update and a second load, with the object in memory as the
// expected value.
TEST(ProjectListing, ActiveProjectsSaveAndLoadEveryColumn)
{
    ProjectFile file;
    const int client = file.AddClient(QStringLiteral("Smith"));
    for (const QString& name : kNames) {
        SCOPED_TRACE(name.toStdString());
        ProjectListing project(file.db, QString());
        fill(project, name, client);
        ASSERT_TRUE(project.Save());
        auto loaded = file.Load(project.GetID());
        ASSERT_TRUE(loaded);
        expectSame(*loaded, project);
        EXPECT_EQ(loaded->GetCodeOrRate().toString(), QStringLiteral("J-") + name);

        // Found by its exact name only: wildcard characters are plain.
        EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable WHERE pr_Name = ? COLLATE NOCASE"),
                             {name}),
                  1);

        // An update writes every column back into the same row.
        fill(*loaded, name + QStringLiteral(" 2"), client);
        // False and empty values are saved over set ones here, which shows that an update does not
        // skip them.
        loaded->Exclude = false;
        loaded->Estimate(2500);
        loaded->SetLauncher(QString());
        ASSERT_TRUE(loaded->Save());
        auto again = file.Load(project.GetID());
        ASSERT_TRUE(again);
        expectSame(*again, *loaded);
    }
    // Five names give five rows, although each project was saved twice: the second save added
    // none.
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable")), std::size(kNames));
    // The stored forms: whole estimate, flags as 0/1, no launcher as "".
    auto raw = file.db->DBSelect(QStringLiteral("SELECT pr_Estimate, pr_Archive, pr_Exclude, pr_Launcher FROM "
                                                "ProjectTable ORDER BY pr_ID LIMIT 1"));
    // The row with the lowest id belongs to the first name and holds the values of its second
    // save, hence 2500 and a cleared Exclude.
    ASSERT_TRUE(raw && !raw->AtEnd());
    EXPECT_DOUBLE_EQ(raw->IdxField(0).toDouble(), 2500);
    EXPECT_EQ(raw->IdxField(1).toInt(), 0);
    EXPECT_EQ(raw->IdxField(2).toInt(), 0);
    EXPECT_EQ(raw->IdxField(3).toString(), QString());
}

TEST(ProjectListing, ArchivedProjectsSaveAndLoadWithoutAnExcludeColumn)
{
    ProjectFile file;
    const int client = file.AddClient(QStringLiteral("Smith"));
    ProjectListing project(file.db, QString());
    fill(project, kNames[0], client);
    ASSERT_TRUE(project.Save());
    const int activeID = project.GetID();

    // The archive move: keep the old id, flag, insert as new.
    project.Archive(true);
    // The new id is what makes Save insert into ArchiveTable. With the old id kept, Save would
    // just set the flag in the active row, as the next test shows.
    project.AssignID(ProjectListing::kNewProjectID);
    ASSERT_TRUE(project.Save());
    EXPECT_NE(project.GetID(), ProjectListing::kNewProjectID);
    EXPECT_EQ(project.tableName, QStringLiteral("ArchiveTable"));
    auto archived = file.Load(project.GetID(), true);
    ASSERT_TRUE(archived);
    expectSame(*archived, project, false);
    EXPECT_TRUE(archived->Archive());

    // Updating the archived row leaves the active one alone.
    archived->Description = QStringLiteral("closed");
    ASSERT_TRUE(archived->Save());
    EXPECT_EQ(file.Load(project.GetID(), true)->Description, QStringLiteral("closed"));
    EXPECT_EQ(file.Load(activeID)->Description, project.Description);
}

// Both rows have id 5, so a save to the wrong table would rename the wrong project. The insert
// into ArchiveTable gives no archive flag: the project counts as archived because of the table it
// was loaded from.
TEST(ProjectListing, ARowOfArchiveTableStaysThereWhateverItsFlagColumnHolds)
{
    ProjectFile file;
    file.Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (5, 1, 'A', "
                             "'Active')"));
    file.Exec(QStringLiteral("INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name) VALUES (5, 1, 'B', "
                             "'Archived')"));
    auto archived = file.Load(5, true);
    ASSERT_TRUE(archived);
    EXPECT_TRUE(archived->Archive());
    EXPECT_EQ(archived->Prefix(), QStringLiteral("ar_"));
    EXPECT_EQ(archived->tableName, QStringLiteral("ArchiveTable"));
    archived->Name(QStringLiteral("Renamed"));
    ASSERT_TRUE(archived->Save());
    EXPECT_EQ(file.Load(5, true)->Name(), QStringLiteral("Renamed"));
    EXPECT_EQ(file.Load(5)->Name(), QStringLiteral("Active"));

    // Flagging a stored active project writes the flag into its own row and
    // never onto the archived project that happens to share its id.
    auto active = file.Load(5);
    // tableName follows the flag at once, but Save still updates the row the project was read
    // from. Code that wants to know where a stored project lives must not go by tableName alone.
    active->Archive(true);
    EXPECT_EQ(active->tableName, QStringLiteral("ArchiveTable"));
    EXPECT_EQ(active->GetID(), 5);
    ASSERT_TRUE(active->Save());
    EXPECT_EQ(file.Load(5, true)->Name(), QStringLiteral("Renamed"));
    EXPECT_EQ(file.Count(QStringLiteral("SELECT pr_Archive FROM ProjectTable WHERE pr_ID = 5")), 1);
    active->Archive(false);
    EXPECT_EQ(active->tableName, QStringLiteral("ProjectTable"));
    EXPECT_EQ(active->Prefix(), QStringLiteral("pr_"));
}

TEST(ProjectListing, CloneKeepsEveryProperty)
{
    ProjectFile file;
    // Checks the clone against expectSame and then against the members that expectSame leaves out,
    // such as LastDate and temp. A new member of ProjectListing has to be added in one of the two
    // places to be covered.
    auto check = [](const ProjectListing& source) {
        auto copy = source.Clone();
        expectSame(*copy, source);
        EXPECT_EQ(copy->tableName, source.tableName);
        EXPECT_EQ(copy->Prefix(), source.Prefix());
        EXPECT_DOUBLE_EQ(copy->LastDate, source.LastDate);
        EXPECT_EQ(copy->temp, source.temp);
        EXPECT_DOUBLE_EQ(copy->TempDouble, source.TempDouble);
    };
    ProjectListing project(file.db, QString());
    fill(project, kNames[3], 1);
    project.LastDate = 45000;
    project.temp = QStringLiteral("t");
    project.TempDouble = 2.5;
    ASSERT_TRUE(project.Save());
    check(project);

    // Saving an edited copy keeps the hidden flag and the external reference.
    auto copy = project.Clone();
    // The clone carries the id of its source, so saving it updates the source's row and the count
    // stays at 1.
    copy->Description = QStringLiteral("edited");
    ASSERT_TRUE(copy->Save());
    auto loaded = file.Load(project.GetID());
    EXPECT_TRUE(loaded->Exclude);
    EXPECT_EQ(loaded->ExternalReference, project.ExternalReference);
    EXPECT_EQ(loaded->Description, QStringLiteral("edited"));
    EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable")), 1);

    // The same again for an archived project. The last check reads ArchiveTable, so a clone that
    // forgot where its source is stored would fail.
    project.Archive(true);
    project.AssignID(ProjectListing::kNewProjectID);
    ASSERT_TRUE(project.Save());
    check(project);
    auto archivedCopy = project.Clone();
    archivedCopy->Name(QStringLiteral("archived edit"));
    ASSERT_TRUE(archivedCopy->Save());
    EXPECT_EQ(file.Load(project.GetID(), true)->Name(), QStringLiteral("archived edit"));
}

TEST(ProjectListing, WhichIdsInsertAndWhichUpdate)
{
    ProjectFile file;
    file.Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (12, 1, 'J', "
                             "'Twelve')"));
    struct Case {
        int id;
        bool inserts;
    };
    // 0 and kNewProjectID ask for an insert; other values, negative ones included, are taken as
    // ids of stored rows. Neither -5 nor 99 has a row, so their updates touch nothing.
    const Case cases[] = {{0, true}, {ProjectListing::kNewProjectID, true}, {-5, false}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Counted anew for each case, since the inserting cases before it have added rows.
        const int before = file.Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable"));
        ProjectListing project(file.db, QStringLiteral("J"));
        project.Name(QStringLiteral("P"));
        project.AssignID(c.id);
        // An update of an id without a row changes nothing and is no error.
        EXPECT_TRUE(project.Save());
        EXPECT_EQ(file.Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable")), before + (c.inserts ? 1 : 0));
        // Row 12 is there from the start and the engine numbers new rows above the highest id, so
        // an inserted project gets more than 12. An update leaves the id as assigned.
        if (c.inserts)
            EXPECT_GT(project.GetID(), 12);
        else
            EXPECT_EQ(project.GetID(), c.id);
    }
    EXPECT_EQ(file.Load(12)->Name(), QStringLiteral("Twelve"));

    // SaveAsNew moves the object itself to the new row: afterwards its id is the new one and no
    // longer 12.
    auto twelve = file.Load(12);
    EXPECT_TRUE(twelve->SaveAsNew());
    EXPECT_NE(twelve->GetID(), 7);
    EXPECT_NE(twelve->GetID(), 12);
    EXPECT_TRUE(file.Load(twelve->GetID()));
}

// The trigger makes every insert into ProjectTable fail. The project must keep its "new" id, so
// that a later Save tries to insert again and does not update a row that was never written, and no
// transaction may stay open.
TEST(ProjectListing, AFailedInsertKeepsTheNewID)
{
    ProjectFile file;
    file.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ProjectTable BEGIN SELECT RAISE(ABORT, "
                             "'refused'); END"));
    ProjectListing project(file.db, QStringLiteral("J"));
    project.Name(QStringLiteral("P"));
    project.AssignID(ProjectListing::kNewProjectID);
    EXPECT_FALSE(project.Save());
    EXPECT_EQ(project.GetID(), ProjectListing::kNewProjectID);
    EXPECT_FALSE(file.db->InTransaction());
}

TEST(ProjectListing, EstimateKeepsItsCents)
{
    struct Case {
        double given;
        double kept;
    };
    // Estimates are rounded to cents and limited to 1e15 either way, and a value that is not a
    // number becomes 0. 0.285 has no exact binary form, yet has to round up to 0.29.
    const Case cases[] = {{1500, 1500},     {1234.5, 1234.5}, {12.4, 12.4}, {-7.6, -7.6}, {0.285, 0.29},
                          {std::nan(""), 0}, {1e300, 1e15},    {-1e300, -1e15}};
    for (const Case& c : cases) {
        ProjectListing project(nullptr, QString());
        project.Estimate(c.given);
        EXPECT_DOUBLE_EQ(project.Estimate(), c.kept) << c.given;
    }
}

TEST(ProjectListing, FullNameAndListLine)
{
    ProjectFile file;
    const int smith = file.AddClient(QStringLiteral("Smith"));
    ProjectListing project(file.db, QStringLiteral("2041"));
    project.client = smith;
    project.Name(QStringLiteral("Audit"));
    // The colon and the tab and line breaks are there to upset the list line, in which tabs
    // separate the columns and one project is one line.
    project.customData = QStringLiteral("Room 4:12");
    project.PONum = QStringLiteral("PO\t7\r\nnext");
    project.Estimate(1500);
    project.ProjBillRate = 175;

    EXPECT_EQ(project.GetFullName(), QStringLiteral("Smith:Audit"));
    const QString line = project.FlattenData();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Smith:Audit\t2041\t"))) << line.toStdString();
    // Six columns with "Smith:Audit" as one of them; with true, client and name stand apart and
    // make seven. The tab inside the PO number must not add another.
    EXPECT_EQ(line.split(QLatin1Char('\t')).size(), 6);
    EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
    // simplified() folds runs of white space, so this holds whether "\r\n" became one space or
    // two.
    EXPECT_EQ(line.split(QLatin1Char('\t')).last().simplified(), QStringLiteral("PO 7 next"));
    const QStringList split = project.FlattenData(true).split(QLatin1Char('\t'));
    ASSERT_EQ(split.size(), 7);
    EXPECT_EQ(split[0], QStringLiteral("Smith"));
    EXPECT_EQ(split[1], QStringLiteral("Audit"));
    EXPECT_EQ(split[2], QStringLiteral("2041"));
    EXPECT_EQ(split[4], QStringLiteral("Room 4:12"));
    EXPECT_EQ(project.FlattenData(false), line);

    // The tab is replaced in the list line only. The project's name keeps it, as the full name
    // below shows.
    project.Name(QStringLiteral("Tab\there"));
    EXPECT_EQ(project.FlattenData(true).split(QLatin1Char('\t'))[1], QStringLiteral("Tab here"));

    // A client id without a row leaves the part before the colon empty. With client 0 or without a
    // name there is no list line at all, not even one of empty columns.
    project.client = 9999;
    EXPECT_EQ(project.GetFullName(), QStringLiteral(":Tab\there"));
    project.client = 0;
    EXPECT_TRUE(project.FlattenData().isEmpty());
    EXPECT_TRUE(project.FlattenData(true).isEmpty());
    project.client = smith;
    project.Name(QString());
    EXPECT_TRUE(project.FlattenData().isEmpty());

    const QString titles = project.DataFields();
    EXPECT_EQ(titles, QStringLiteral("Client\tName\tJob number\tEstimate\tCustom field\tBilling rate"));
    EXPECT_EQ(titles.count(QLatin1Char('\t')), 5);
}

TEST(ProjectListing, FullJobNumberCarriesTheClientsCodeAsThePreferencesSay)
{
    ProjectFile file;
    const int coded = file.AddClient(QStringLiteral("Smith"), QStringLiteral("SM"));
    const int plain = file.AddClient(QStringLiteral("Jones"));
    // The separator between code and job number. It is set once for all cases, and the ProjectFile
    // destructor resets it.
    Prefs::StringPrefs(26) = QStringLiteral("-");
    struct Case {
        bool withCode;
        int placement;
        int client;
        const char* expected;
    };
    // Placement 0 puts the code in front, 1 behind. A client without a code gives the bare number
    // in both, with no separator left over.
    const Case cases[] = {
        {false, 0, coded, "2041"}, {true, 0, coded, "SM-2041"}, {true, 1, coded, "2041-SM"},
        {true, 0, plain, "2041"},  {true, 1, plain, "2041"},
    };
    for (const Case& c : cases) {
        Prefs::BoolPrefs(22) = c.withCode;
        Prefs::BytePrefs(7) = c.placement;
        ProjectListing project(file.db, QStringLiteral("2041"));
        project.client = c.client;
        EXPECT_EQ(project.FullJobNum(), QString::fromLatin1(c.expected)) << c.expected;
    }
}

// The value is a string even when empty, and its text is not trimmed or read as a number: " 07 "
// keeps its spaces and its zero.
TEST(ProjectListing, CodeIsTheJobNumberAsText)
{
    ProjectListing project(nullptr, QString());
    EXPECT_EQ(project.GetCodeOrRate().typeId(), QMetaType::QString);
    EXPECT_TRUE(project.GetCodeOrRate().toString().isEmpty());
    project.JobNum(QStringLiteral(" 07 "));
    EXPECT_EQ(project.GetCodeOrRate().toString(), QStringLiteral(" 07 "));
}
