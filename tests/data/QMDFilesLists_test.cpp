/*
 * Checks how QMDFiles finds clients, projects, categories and other list items by id, name or
 * position, and how it builds lists of their ids and names. The ListsFile fixture creates a new
 * data file for each test and inserts rows by plain SQL with fixed ids, so the expected results
 * can be written as literals. Populate adds rows chosen to be confused with each other: look-alike
 * names, hidden and archived items, projects without a client. Hide settings and modes come from
 * the shared Prefs arrays, which the fixture resets before and after. The last test runs without a
 * data file.
 */
#include "data/QMDFiles.h"

#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/StringArray.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/RecordSet.h"
#include "data/UserListing.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

// Names that a LIKE lookup or a spliced literal would get wrong.
const QString kAcme = QStringLiteral("Acme");
// Both kinds of quotes would end a literal early if the name were pasted into SQL text.
const QString kOBrien = QStringLiteral("O'Brien \"Quotes\"");
const QString kPercent = QStringLiteral("100% Mill_s");
// As a LIKE pattern, "100% Mill_s" matches this text too: % takes the X and _ takes the a.
const QString kPercentLookalike = QStringLiteral("100X Millas");
// SQLite's own NOCASE folds ASCII letters only, so finding this name in another letter case needs
// more than that collation.
const QString kUmlaut = QStringLiteral("Ärzte Übersee");
// A colon also separates client and project in "Client:Project", so cutting such a text at the
// first colon gives the wrong client.
const QString kColon = QStringLiteral("Smith: Jones");

// QMDFiles has no virtual members; this only opens its protected ones.
class OpenFiles : public QMDFiles {
public:
    using QMDFiles::GetClientListing;
    using QMDFiles::GetSaveDataFileLoc;
};

// A chooser that answers every save dialog with a fixed file.
class AnsweringChooser final : public FileChooser {
public:
    explicit AnsweringChooser(QString answer, QStringList& prompts) : m_answer(std::move(answer)), m_prompts(prompts) {}
    QString OpenFile(const QStringList&, const QString&) override { return {}; }
    // Notes the prompt so the test can check it later, ignores the suggested folder and name, and
    // touches no file.
    QString SaveFile(const QStringList&, const QString& prompt, const QString&, const QString&) override
    {
        m_prompts << prompt;
        return m_answer;
    }

private:
    QString m_answer;
    // Refers to a list in the test, so the prompts remain when one chooser is replaced by the
    // next. The list must outlive the chooser.
    QStringList& m_prompts;
};

// A new main data file in a temp folder, held as the open data file.
class ListsFile : public ::testing::Test {
protected:
    // NewDataFile leaves the new file open, so DataDB can be asked for it at once. The preferences
    // are reset first, so that the file is made under default settings. EXPECT is used because
    // ASSERT cannot return from a constructor.
    ListsFile()
    {
        Prefs::ResetArrays();
        EXPECT_TRUE(DBOps::NewDataFile(folders.DataFile(QStringLiteral("Lists Test.qm7m"))));
        db = DBOps::DataDB();
    }
    // Runs before the members are destroyed, so DBOps drops the data file while the temp folder
    // still exists. Tests may change preferences freely, as they are reset here.
    ~ListsFile() override
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }

    // A failed statement is reported with its SQL and the engine's message, but does not stop the
    // test, so later checks may fail as a result.
    void Exec(const QString& sql, const QVariantList& values = {})
    {
        EXPECT_TRUE(db->Execute(sql, values)) << sql.toStdString() << ": " << db->ErrorMessage().toStdString();
    }
    // -1 stands for a failed query or no row, so that neither passes as a count of 0.
    [[nodiscard]] int Count(const QString& sql)
    {
        auto rs = db->DBSelect(sql);
        return rs && !rs->AtEnd() ? rs->IdxField(0).toInt() : -1;
    }

    void AddClient(int id, const QString& name, bool excluded = false)
    {
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Exclude) VALUES (?, ?, ?)"),
             {id, name, excluded});
    }
    // The archived flag sets pr_Archive and leaves the row in ProjectTable; rows of ArchiveTable
    // are a separate matter. The job number is the id as text. The client id is not checked, which
    // Populate uses for projects without a client.
    void AddProject(int id, int client, const QString& name, bool archived = false, bool excluded = false)
    {
        Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive, pr_Exclude) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {id, client, QString::number(id), name, archived, excluded});
    }
    // The name doubles as the alias. The type goes through StoredNumber, as the column holds a
    // number and not the enum itself.
    void AddCategory(int id, const QString& name, EntryType type, bool excluded = false)
    {
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, bc_Exclude) "
                            "VALUES (?, ?, ?, 50, ?, ?)"),
             {id, name, name, StoredNumber(type), excluded});
    }

    // Every list type with names that only an exact lookup tells apart.
    void Populate()
    {
        AddClient(2, kAcme);
        AddClient(9, kOBrien);
        AddClient(10, kPercent);
        AddClient(11, kPercentLookalike);
        AddClient(12, kUmlaut);
        // An empty name counts as no item, so this row makes the counts differ: it is in the table
        // and in the id lists, but lookups give null for it.
        AddClient(13, QString());
        AddClient(14, QStringLiteral("zeta"), true);
        // Differs from client 2 in letter case only, which shows whether an exact match is
        // preferred.
        AddClient(15, QStringLiteral("ACME"));
        AddClient(16, kColon);

        AddProject(20, 2, QStringLiteral("Annual audit"));
        AddProject(21, 2, QStringLiteral("Audit"));
        // Read as a LIKE pattern, this name would match the next one as well: _ takes the X and %
        // takes "-more".
        AddProject(22, 10, QStringLiteral("Q1_review%"));
        AddProject(23, 10, QStringLiteral("Q1Xreview-more"));
        AddProject(24, 12, QStringLiteral("Jahresabschluß"));
        // This project and the next have no client row, one with client 0 and one with an id that
        // does not exist. Lists that join projects to their clients leave both out.
        AddProject(25, 0, QStringLiteral("Orphan"));
        AddProject(26, 99, QStringLiteral("Missing client"));
        // Archived by its flag but still a row of ProjectTable, unlike project 40 below, which is
        // in ArchiveTable.
        AddProject(27, 2, QStringLiteral("Old work"), true);
        AddProject(28, 2, QStringLiteral("Hidden job"), false, true);
        // Not hidden itself, but its client is, so it disappears when hidden clients are hidden.
        AddProject(29, 14, QStringLiteral("Zeta job"));
        // The only project of client 16, so that client has a project row but no active project.
        AddProject(30, 16, QStringLiteral("Archived only"), true);
        Exec(QStringLiteral("INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name) VALUES (40, 9, 'A-40', ?)"),
             {QStringLiteral("Archived 'one'")});

        // Ids 0 and -11 are special categories: lookups treat 0 apart, and the category lists for
        // ids and pop-ups leave out both.
        AddCategory(0, QStringLiteral("Standard Hourly Rate"), EntryType::Activity);
        AddCategory(-11, QStringLiteral("Invoice"), EntryType::Invoice);
        AddCategory(5, QStringLiteral("Research"), EntryType::Activity);
        AddCategory(6, QStringLiteral("Copies_%"), EntryType::Expense);
        AddCategory(7, QStringLiteral("CopiesXabc"), EntryType::Expense);
        AddCategory(8, QStringLiteral("Hidden cat"), EntryType::Activity, true);

        Exec(QStringLiteral("INSERT INTO MarkupTable (mu_ID, mu_Name, mu_Percentage, mu_Exclude) VALUES "
                            "(1, 'Rush 10%', 10, 0), (2, 'Rush 1050', 5, 1)"));
        Exec(QStringLiteral("INSERT INTO GlossaryTable (gl_ID, gl_Name, gl_Expanded) VALUES "
                            "(1, 'a_b', 'alpha beta'), (2, 'axb', 'ax bx')"));
        // "J_ne%" as a pattern would match "Jane O'Neil". It is also the one hidden timekeeper and
        // has the highest id, 105.
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_Exclude) VALUES (101, ?, 0), (104, ?, 0), "
                            "(105, 'J_ne%', 1)"),
             {QStringLiteral("Jane O'Neil"), QStringLiteral("Zoë Ünal")});
    }

    // StringArray entries run from 1 to Count. A null list gives no entries, just as an empty one
    // does, so a test that cares about the difference has to check the pointer.
    [[nodiscard]] static QStringList Entries(const std::shared_ptr<StringArray>& list)
    {
        QStringList entries;
        if (list) {
            for (int i = 1; i <= list->Count(); ++i)
                entries << list->Get(i);
        }
        return entries;
    }

    // Null items become "<nil>", so they still count and keep their place in the order.
    [[nodiscard]] static QStringList Names(const std::vector<std::shared_ptr<ListItemInterface>>& items)
    {
        QStringList names;
        for (const auto& item : items)
            names << (item ? item->Name() : QStringLiteral("<nil>"));
        return names;
    }

    // Declared first and so destroyed last, after the members that may still use files in the
    // folder.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    OBDataBase* db = nullptr;
    OpenFiles files;
};

} // namespace

TEST_F(ListsFile, FindItemByIDForEveryType)
{
    Populate();
    struct Case {
        ListKind type;
        int id;
        QString name; // empty: no item
    };
    // Ids 22 and 40 are each asked for as an active and as an archived project: each kind finds
    // the row of its own table and does not fall back to the other.
    const Case cases[] = {
        {ListKind::Clients, 9, kOBrien},
        {ListKind::Clients, 12, kUmlaut},
        {ListKind::Clients, 13, {}}, // an empty name counts as none
        {ListKind::Clients, 99, {}},
        {ListKind::Projects, 22, QStringLiteral("Q1_review%")},
        {ListKind::Projects, 40, {}},
        {ListKind::ArchivedProjects, 40, QStringLiteral("Archived 'one'")},
        {ListKind::ArchivedProjects, 22, {}},
        {ListKind::Categories, 6, QStringLiteral("Copies_%")},
        {ListKind::Categories, -11, QStringLiteral("Invoice")},
        {ListKind::Markups, 1, QStringLiteral("Rush 10%")},
        {ListKind::Glossary, 1, QStringLiteral("a_b")},
        {ListKind::Timekeepers, 104, QStringLiteral("Zoë Ünal")},
    };
    for (const Case& c : cases) {
        const auto item = files.FindItemByID(c.type, c.id);
        if (c.name.isEmpty()) {
            EXPECT_FALSE(item) << ListKinds::Name(c.type).toStdString() << " " << c.id;
            continue;
        }
        ASSERT_TRUE(item) << ListKinds::Name(c.type).toStdString() << " " << c.id;
        EXPECT_EQ(item->Name(), c.name) << ListKinds::Name(c.type).toStdString();
        EXPECT_EQ(item->GetID(), c.id) << ListKinds::Name(c.type).toStdString();
    }
    // The cast shows that the item is a full ProjectListing, and the flag that it knows it came
    // from ArchiveTable.
    const auto archived = std::dynamic_pointer_cast<ProjectListing>(files.FindItemByID(ListKind::ArchivedProjects, 40));
    ASSERT_TRUE(archived);
    EXPECT_TRUE(archived->Archived());
    EXPECT_EQ(archived->client, 9);
}

TEST_F(ListsFile, FindItemByNameIsExactWithoutRegardToCase)
{
    Populate();
    struct Case {
        ListKind type;
        QString name;
        int id; // 0: no item
    };
    // An exact match wins over one in another letter case, so "ACME" gives 15, while "acme"
    // matches neither exactly and gives 2. Projects need the form "Client:Project": "Acme" alone
    // finds nothing, whereas a further part after the name, as in "Acme:Audit:2011", does no harm.
    // Wildcard characters stand for themselves on either side of the colon.
    const Case cases[] = {
        {ListKind::Clients, kAcme, 2},
        {ListKind::Clients, QStringLiteral("ACME"), 15}, // the exact case first
        {ListKind::Clients, QStringLiteral("acme"), 2},
        {ListKind::Clients, kOBrien, 9},
        {ListKind::Clients, kPercent, 10},
        {ListKind::Clients, kPercentLookalike, 11},
        {ListKind::Clients, QStringLiteral("Mill%"), 0},
        {ListKind::Clients, QStringLiteral("100%"), 0},
        {ListKind::Clients, kUmlaut, 12},
        {ListKind::Clients, QStringLiteral("ärzte übersee"), 12}, // letter case beyond ASCII
        {ListKind::Clients, kColon, 16},
        {ListKind::Projects, QStringLiteral("Acme:Annual audit"), 20},
        {ListKind::Projects, QStringLiteral("acme:annual audit"), 20},
        {ListKind::Projects, QStringLiteral("Acme:Audit:2011"), 21},
        {ListKind::Projects, QStringLiteral("Acme"), 0},
        {ListKind::Projects, kPercent + QStringLiteral(":Q1_review%"), 22},
        {ListKind::Projects, kPercent + QStringLiteral(":Q1%"), 0},
        {ListKind::Projects, kPercentLookalike + QStringLiteral(":Q1_review%"), 0},
        {ListKind::Projects, kUmlaut + QStringLiteral(":Jahresabschluß"), 24},
        {ListKind::Projects, QStringLiteral("ÄRZTE ÜBERSEE:jahresabschluß"), 24},
        {ListKind::Projects, QStringLiteral("Nobody:Audit"), 0},
        {ListKind::Projects, kOBrien + QStringLiteral(":Archived 'one'"), 0},
        {ListKind::ArchivedProjects, kOBrien + QStringLiteral(":Archived 'one'"), 40},
        {ListKind::Categories, QStringLiteral("research"), 5},
        {ListKind::Categories, QStringLiteral("Copies_%"), 6},
        {ListKind::Categories, QStringLiteral("Copies%"), 0},
        {ListKind::Markups, QStringLiteral("Rush 10%"), 1},
        {ListKind::Markups, QStringLiteral("Rush 10"), 0},
        {ListKind::Glossary, QStringLiteral("a_b"), 1},
        {ListKind::Glossary, QStringLiteral("a%"), 0},
        {ListKind::Timekeepers, QStringLiteral("jane o'neil"), 101},
        {ListKind::Timekeepers, QStringLiteral("Zoë Ünal"), 104},
        {ListKind::Timekeepers, QStringLiteral("ZOË ünal"), 104},
        {ListKind::Timekeepers, QStringLiteral("Jane%"), 0},
    };
    for (const Case& c : cases) {
        const auto item = files.FindItemByName(c.type, c.name);
        // 0 marks "no item" in this table although a category with id 0 exists, so that category
        // cannot be tested here.
        if (c.id == 0) {
            EXPECT_FALSE(item) << ListKinds::Name(c.type).toStdString() << " " << c.name.toStdString();
            continue;
        }
        ASSERT_TRUE(item) << ListKinds::Name(c.type).toStdString() << " " << c.name.toStdString();
        EXPECT_EQ(item->GetID(), c.id) << ListKinds::Name(c.type).toStdString() << " " << c.name.toStdString();
    }
}

TEST_F(ListsFile, SpecialCategoriesOnlyWhenTheirRowsExist)
{
    AddCategory(5, QStringLiteral("Research"), EntryType::Activity);
    // The object is set while its row is still missing, to show that the lookup goes by the table
    // and not by what DBOps holds.
    auto standard = std::make_shared<CategoryListing>(db, QStringLiteral("Standard Hourly Rate"), 0);
    DBOps::SetStandardRateCategory(standard);
    Prefs::BytePrefs(58) = 1;
    EXPECT_FALSE(files.FindItemByID(ListKind::Categories, 0)) << "no row with id 0";
    EXPECT_FALSE(files.FindItemByID(ListKind::Categories, -11)) << "no invoice row";
    // Still the one row added above: looking for a special category must not create it.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM BillCatTable")), 1) << "no row is made";

    AddCategory(0, QStringLiteral("Standard Hourly Rate"), EntryType::Activity);
    // Compares pointers: in this mode the lookup returns the very object DBOps holds, not a new
    // one read from the row.
    EXPECT_EQ(files.FindItemByID(ListKind::Categories, 0), standard);
    // The row still exists, but in this mode category 0 is not given out.
    Prefs::BytePrefs(58) = 0;
    EXPECT_FALSE(files.FindItemByID(ListKind::Categories, 0));
}

TEST_F(ListsFile, AllItemsHonourTheHideSettings)
{
    Populate();
    // Hides excluded clients when the second argument is false; with true the setting is ignored.
    Prefs::BoolPrefs(146) = true;
    const QStringList shown = Names(files.GetAllItemsOfSpecifiedType(ListKind::Clients, false));
    EXPECT_FALSE(shown.contains(QStringLiteral("zeta")));
    // Nine clients less the hidden "zeta". Client 13 is not dropped but comes as a null pointer,
    // so callers have to check each item.
    EXPECT_EQ(shown.size(), 8) << "the empty-named client stays as a nil entry";
    EXPECT_TRUE(shown.contains(QStringLiteral("<nil>")));
    const QStringList all = Names(files.GetAllItemsOfSpecifiedType(ListKind::Clients, true));
    EXPECT_EQ(all.size(), 9);
    // The engine's own order: capitals before small letters.
    EXPECT_LT(all.indexOf(QStringLiteral("ACME")), all.indexOf(QStringLiteral("zeta")));
    EXPECT_LT(all.indexOf(QStringLiteral("O'Brien \"Quotes\"")), all.indexOf(QStringLiteral("zeta")));

    // Both settings are now on, so project 28 is gone for its own flag and project 29 for its
    // client's. The order is by client name and then by project name, which puts "100% Mill_s"
    // before "Acme".
    Prefs::BoolPrefs(147) = true;
    const QStringList projects = Names(files.GetAllItemsOfSpecifiedType(ListKind::Projects, false));
    EXPECT_EQ(projects, (QStringList{QStringLiteral("Q1_review%"), QStringLiteral("Q1Xreview-more"),
                                     QStringLiteral("Annual audit"), QStringLiteral("Audit"),
                                     QStringLiteral("Jahresabschluß")}));
    // true brings back both hidden projects, but neither archived ones nor those without a client.
    const QStringList allProjects = Names(files.GetAllItemsOfSpecifiedType(ListKind::Projects, true));
    EXPECT_TRUE(allProjects.contains(QStringLiteral("Hidden job")));
    EXPECT_TRUE(allProjects.contains(QStringLiteral("Zeta job")));
    EXPECT_FALSE(allProjects.contains(QStringLiteral("Old work"))) << "archived";
    EXPECT_FALSE(allProjects.contains(QStringLiteral("Orphan")));

    // Category 0 has a row, but the lookup refuses it in this mode, so its place is taken by a
    // null pointer.
    Prefs::BytePrefs(58) = 0;
    const QStringList categories = Names(files.GetAllItemsOfSpecifiedType(ListKind::Categories, true));
    EXPECT_TRUE(categories.contains(QStringLiteral("Invoice")));
    EXPECT_TRUE(categories.contains(QStringLiteral("<nil>"))) << "category 0 outside the standard-rate mode";
    Prefs::BoolPrefs(148) = true;
    EXPECT_FALSE(Names(files.GetAllItemsOfSpecifiedType(ListKind::Categories, false))
                     .contains(QStringLiteral("Hidden cat")));
    // Two of the three timekeepers remain, as "J_ne%" is hidden.
    Prefs::BoolPrefs(150) = true;
    EXPECT_EQ(Names(files.GetAllItemsOfSpecifiedType(ListKind::Timekeepers, false)).size(), 2);
    EXPECT_EQ(Names(files.GetAllItemsOfSpecifiedType(ListKind::Glossary, false)).size(), 2)
        << "glossary items cannot be hidden";
}

TEST_F(ListsFile, NthItemCountsFromOne)
{
    Populate();
    const int clients = DBOps::TableCount(QStringLiteral("ClientTable"));
    QStringList names;
    // Runs up to and including the row count. A null within that range is the empty-named client
    // and does not mean the end.
    for (int n = 1; n <= clients; ++n) {
        if (const auto item = files.GetNthItemOfSpecifiedType(n, ListKind::Clients))
            names << item->Name();
    }
    // Nine rows give eight names.
    EXPECT_EQ(names.size(), clients - 1) << "all but the empty-named client";
    EXPECT_TRUE(names.contains(kPercent));
    // The rows come in the engine's own order, so the first may be the
    // empty-named client; n = 0 gives whatever n = 1 gives.
    const auto idOf = [](const std::shared_ptr<ListItemInterface>& item) { return item ? item->GetID() : -1; };
    // A null item counts as -1, so the two calls can be compared even when the first row has no
    // usable name.
    for (const ListKind type : {ListKind::Clients, ListKind::Timekeepers, ListKind::Categories}) {
        EXPECT_EQ(idOf(files.GetNthItemOfSpecifiedType(0, type)),
                  idOf(files.GetNthItemOfSpecifiedType(1, type)))
            << ListKinds::Name(type).toStdString();
    }
    // Past the end the result is null; it is not moved back to the last row the way 0 is moved up
    // to the first.
    EXPECT_FALSE(files.GetNthItemOfSpecifiedType(clients + 1, ListKind::Clients));
    const auto project = files.GetNthItemOfSpecifiedType(1, ListKind::Projects);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->Name(), QStringLiteral("Q1_review%"));
}

TEST_F(ListsFile, ClientIdsAndNames)
{
    Populate();
    // The same rules as in FindItemByName: exact case first, then any letter case, and no
    // wildcards. An unknown name gives 0, which is not the id of a client here.
    EXPECT_EQ(files.ClientIDFromName(kAcme), 2);
    EXPECT_EQ(files.ClientIDFromName(QStringLiteral("ACME")), 15);
    EXPECT_EQ(files.ClientIDFromName(kOBrien), 9);
    EXPECT_EQ(files.ClientIDFromName(QStringLiteral("ärzte ÜBERSEE")), 12);
    EXPECT_EQ(files.ClientIDFromName(QStringLiteral("100%")), 0);
    EXPECT_EQ(files.ClientIDFromName(QStringLiteral("Nobody")), 0);
    EXPECT_EQ(files.ClientNameFromID(12), kUmlaut);
    // 0, a negative id and an id without a row all give an empty name and no error.
    EXPECT_EQ(files.ClientNameFromID(0), QString());
    EXPECT_EQ(files.ClientNameFromID(-5), QString());
    EXPECT_EQ(files.ClientNameFromID(99), QString());
    const auto client = files.GetClientListing(9);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->Name(), kOBrien);
}

TEST_F(ListsFile, ProjectRecordSetOfOneClient)
{
    Populate();
    Prefs::BytePrefs(58) = 2;
    const auto rs = QMDFiles::GetProjRecordSet(kAcme, true, false, {});
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->HasField(QStringLiteral("pr_BillRate")));
    QList<int> ids;
    for (; !rs->AtEnd(); rs->MoveNext())
        ids << rs->Field(QStringLiteral("pr_ID")).toInt();
    // The active projects of Acme by name. Number 27 is archived and left out; 28 is hidden but
    // included, as no hide setting is on yet.
    EXPECT_EQ(ids, (QList<int>{20, 21, 28}));
    // With no hide setting on there is no condition to add, so the text is empty.
    EXPECT_EQ(QMDFiles::ExcludedProjectQueryString(), QString());
    // Each setting adds its own condition. A null pr_Exclude counts as not hidden, and 14 is the
    // id of the one hidden client, "zeta".
    Prefs::BoolPrefs(146) = true;
    Prefs::BoolPrefs(147) = true;
    EXPECT_EQ(QMDFiles::ExcludedProjectQueryString(),
              QStringLiteral(" (pr_Exclude = 0 OR pr_Exclude ISNULL)  AND  cl_ID NOT IN (14) "));
}

TEST_F(ListsFile, IdLists)
{
    Populate();
    // The ids are text and sorted as text, so "10" comes before "2" and "9" is last. The
    // categories below go by name in byte order, where X comes before the underscore, so 7 stands
    // before 6.
    EXPECT_EQ(Entries(files.GetIDArray(ListKind::Clients)),
              (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("2"), QStringLiteral("9")}));
    // By the categories' names, without 0 and -11.
    EXPECT_EQ(Entries(files.GetIDArray(ListKind::Categories)), (QStringList{QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("5")}));
    // No order is asked for.
    QStringList userIDs = files.GetAllIDsForTypeAsString(ListKind::Timekeepers).split(QLatin1Char(','));
    // Sorted here so that the check does not rest on an order the method does not promise.
    userIDs.sort();
    EXPECT_EQ(userIDs, (QStringList{QStringLiteral("101"), QStringLiteral("104"), QStringLiteral("105")}));
    // The hidden timekeeper counts too, so the highest id is 105 and the next free one 106.
    EXPECT_EQ(files.LastTableID(ListKind::Timekeepers), 105);
    EXPECT_EQ(files.GetUniqueUserID(), 106);
}

TEST_F(ListsFile, EmptyTables)
{
    // An empty table gives 0; -1 is kept for the case without a data file, as the last test shows.
    EXPECT_EQ(files.LastTableID(ListKind::Markups), 0);
    EXPECT_EQ(files.GetAllIDsForTypeAsString(ListKind::Clients), QString());
    // The first timekeeper gets 101. From then on it is the highest id plus one, so with 101 and
    // 104 present the next is 105 and the gap is not filled.
    EXPECT_EQ(files.GetUniqueUserID(), 101);
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (101, 'A'), (104, 'B')"));
    EXPECT_EQ(files.GetUniqueUserID(), 105);
    // Inside a change the caller holds, the read leaves it open.
    ASSERT_TRUE(db->Begin());
    EXPECT_EQ(files.LastTableID(ListKind::Timekeepers), 104);
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
}

TEST_F(ListsFile, Timekeepers)
{
    Populate();
    const auto byID = files.FindUser(104);
    ASSERT_TRUE(byID);
    EXPECT_EQ(byID->Name(), QStringLiteral("Zoë Ünal"));
    const auto byName = files.FindUser(QStringLiteral("Jane O'Neil"));
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->GetID(), 101);
    // Differs from the stored name in the case of ë and Ü as well, which an ASCII-only comparison
    // would not match.
    const auto accented = files.FindUser(QStringLiteral("zoë ÜNAL"));
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->GetID(), 104);
    // Found as a plain name, although it is hidden; "Jane%" finds nothing, as its % is not a
    // wildcard.
    EXPECT_TRUE(files.FindUser(QStringLiteral("J_ne%")));
    EXPECT_FALSE(files.FindUser(QStringLiteral("Jane%")));
    EXPECT_FALSE(files.FindUser(999));
}

TEST_F(ListsFile, Tables)
{
    // An empty name is no table. Without a database, or with null, the open data file is searched,
    // and table names match in any letter case.
    EXPECT_FALSE(files.HasTable(QString(), nullptr));
    EXPECT_TRUE(files.HasTable(QStringLiteral("ClientTable")));
    EXPECT_TRUE(files.HasTable(QStringLiteral("clienttable")));
    EXPECT_FALSE(files.HasTable(QStringLiteral("PostedDatesTable")));
    // A second database, so that the last two checks show the search going to the database passed
    // in and not to the data file.
    OBDataBase other(folders.DataFile(QStringLiteral("Other.sqlite")));
    ASSERT_TRUE(other.Connect(true));
    other.DBExecute(QStringLiteral("CREATE TABLE Lonely (x)"));
    EXPECT_TRUE(files.HasTable(QStringLiteral("Lonely"), &other));
    EXPECT_FALSE(files.HasTable(QStringLiteral("ClientTable"), &other));
}

TEST_F(ListsFile, SaveDataFileLocation)
{
    QStringList prompts;
    Utilities::SetFileChooser(std::make_unique<AnsweringChooser>(QString(), prompts));
    // An empty answer from the chooser is passed on unchanged, with no default name put in its
    // place.
    EXPECT_EQ(files.GetSaveDataFileLoc(), QString());
    Utilities::SetFileChooser(std::make_unique<AnsweringChooser>(QStringLiteral("/tmp/x.qm7m"), prompts));
    EXPECT_EQ(files.GetSaveDataFileLoc(), QStringLiteral("/tmp/x.qm7m"));
    // The chooser is shared by the whole program and refers to the local prompts list, so it has
    // to go before this test ends.
    Utilities::SetFileChooser(nullptr);
    EXPECT_EQ(prompts, (QStringList{QStringLiteral("Save new data file as..."), QStringLiteral("Save new data file as...")}));
}

TEST_F(ListsFile, PopUpListsHoldEveryNamedItemSorted)
{
    Populate();
    const QStringList clients = Entries(files.GetListArray(ListKind::Clients, false));
    // Nine clients less the one without a name. The hide settings do not matter for these lists.
    EXPECT_EQ(clients.size(), 8);
    EXPECT_TRUE(clients.contains(QStringLiteral("zeta"))) << "hidden items are listed";
    EXPECT_FALSE(clients.contains(QString()));
    // Starts at 1 to compare each entry with the one before it. "Acme" and "ACME" compare as
    // equal, so either order passes.
    for (int i = 1; i < clients.size(); ++i)
        EXPECT_LE(QString::compare(clients.at(i - 1), clients.at(i), Qt::CaseInsensitive), 0);
    // Entries start at 1, so index 0 is outside the list and gives an empty text.
    EXPECT_EQ(files.GetListArray(ListKind::Clients, false)->Get(0), QString());

    // The special categories 0 and -11 are left out. "Copies_%" comes first here but second in the
    // id list, because ignoring case compares the underscore with a small x, which it precedes.
    EXPECT_EQ(Entries(files.GetListArray(ListKind::Categories, false)),
              (QStringList{QStringLiteral("Copies_%"), QStringLiteral("CopiesXabc"), QStringLiteral("Hidden cat"), QStringLiteral("Research")}));
    // Projects appear as "Client:Project", with hidden ones and those flagged as archived, but
    // without the two that have no client row. The archived kind below reads ArchiveTable alone.
    EXPECT_EQ(Entries(files.GetListArray(ListKind::Projects, false)),
              (QStringList{QStringLiteral("100% Mill_s:Q1_review%"), QStringLiteral("100% Mill_s:Q1Xreview-more"), QStringLiteral("Acme:Annual audit"),
                           QStringLiteral("Acme:Audit"), QStringLiteral("Acme:Hidden job"), QStringLiteral("Acme:Old work"), QStringLiteral("Smith: Jones:Archived only"),
                           QStringLiteral("zeta:Zeta job"), QStringLiteral("Ärzte Übersee:Jahresabschluß")}));
    EXPECT_EQ(Entries(files.GetListArray(ListKind::ArchivedProjects, false)),
              (QStringList{QStringLiteral("O'Brien \"Quotes\":Archived 'one'")}));
    EXPECT_EQ(Entries(files.GetListArray(ListKind::Timekeepers, false)),
              (QStringList{QStringLiteral("J_ne%"), QStringLiteral("Jane O'Neil"), QStringLiteral("Zoë Ünal")}));
    EXPECT_EQ(Entries(files.GetListArray(ListKind::Glossary, false)), (QStringList{QStringLiteral("a_b"), QStringLiteral("axb")}));
    EXPECT_EQ(Entries(files.GetListArray(ListKind::Markups, false)), (QStringList{QStringLiteral("Rush 10%"), QStringLiteral("Rush 1050")}));
}

TEST_F(ListsFile, CachesAreKeptUntilARebuild)
{
    Populate();
    const auto first = files.GetListArray(ListKind::Projects, false);
    ASSERT_TRUE(first);
    const int before = first->Count();
    // Compares pointers: the second call hands out the same cached object.
    EXPECT_EQ(files.GetListArray(ListKind::Projects, false), first);
    // Added by plain SQL, which the cache does not notice. Code that changes rows has to ask for a
    // rebuild to see them in the list.
    AddProject(50, 2, QStringLiteral("New work"));
    EXPECT_EQ(files.GetListArray(ListKind::Projects, false)->Count(), before);
    // The rebuild makes a new object and does not refill the old one, so whoever holds the old
    // list can go on reading it.
    const auto rebuilt = files.GetListArray(ListKind::Projects, true);
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(rebuilt->Count(), before + 1);
    EXPECT_EQ(first->Count(), before) << "a list handed out before stays as it was";

    // Markup lists are not cached: each call builds a new object with the same entries.
    const auto markups = files.GetListArray(ListKind::Markups, false);
    const auto markupsAgain = files.GetListArray(ListKind::Markups, false);
    EXPECT_NE(markups, markupsAgain);
    EXPECT_EQ(Entries(markups), Entries(markupsAgain));

    // Client lists are cached apart from project lists, so fetching one does not push out the
    // other.
    const auto clients = files.GetListArray(ListKind::Clients, false);
    EXPECT_EQ(files.GetListArray(ListKind::Clients, false), clients);
    EXPECT_EQ(files.GetListArray(ListKind::Projects, false), rebuilt);
}

TEST_F(ListsFile, ProjectNamesOfOneClient)
{
    Populate();
    EXPECT_FALSE(files.GetClientProjectArray(9, true)) << "archive rows are not consulted";
    // The second argument decides whether projects flagged pr_Archive are included: "Old work" is
    // missing here and present below. Hidden projects are listed in both cases.
    EXPECT_EQ(Entries(files.GetClientProjectArray(2, false)),
              (QStringList{QStringLiteral("Annual audit"), QStringLiteral("Audit"), QStringLiteral("Hidden job")}));
    EXPECT_EQ(Entries(files.GetClientProjectArray(2, true)),
              (QStringList{QStringLiteral("Annual audit"), QStringLiteral("Audit"), QStringLiteral("Hidden job"), QStringLiteral("Old work")}));
    // Client 16 has a project row, but an archived one, so the list exists and is empty. Client 9
    // above has no row in ProjectTable and gets null, so callers have to handle both.
    const auto archivedOnly = files.GetClientProjectArray(16, false);
    ASSERT_TRUE(archivedOnly);
    EXPECT_EQ(archivedOnly->Count(), 0);
}

// A plain TEST, because the fixture would open a data file. It relies on the other tests having
// cleared the one DBOps holds.
TEST(QMDFilesLists, NothingWithoutADataFile)
{
    TempFolders folders;
    Prefs::ResetArrays();
    QMDFiles files;
    EXPECT_FALSE(files.GetListArray(ListKind::Clients, false));
    EXPECT_FALSE(files.GetListArray(ListKind::Markups, false));
    // Projects differ from the other lists: with no file there is an empty list, not null, and the
    // next call returns the same object.
    const auto projects = files.GetListArray(ListKind::Projects, false);
    ASSERT_TRUE(projects) << "an empty project list is cached";
    EXPECT_EQ(projects->Count(), 0);
    EXPECT_EQ(files.GetListArray(ListKind::Projects, false), projects);
    EXPECT_FALSE(files.GetIDArray(ListKind::Clients));
    EXPECT_FALSE(files.GetClientProjectArray(2, true));
    EXPECT_FALSE(files.FindUser(1));
    EXPECT_FALSE(files.FindUser(QStringLiteral("A")));
    EXPECT_FALSE(files.FindItemByName(ListKind::Clients, QStringLiteral("A")));
    EXPECT_TRUE(files.GetAllItemsOfSpecifiedType(ListKind::Clients, true).empty());
    EXPECT_FALSE(files.GetNthItemOfSpecifiedType(1, ListKind::Clients));
    EXPECT_FALSE(QMDFiles::GetProjRecordSet({}, true, false, {}));
    // -1 means that no file is open, while an unknown name in an open file gives 0.
    EXPECT_EQ(files.ClientIDFromName(QStringLiteral("A")), -1);
    EXPECT_EQ(files.LastTableID(ListKind::Timekeepers), -1);
    // 0 cannot be mistaken for a new timekeeper's id, as those start at 101.
    EXPECT_EQ(files.GetUniqueUserID(), 0);
    EXPECT_EQ(files.GetAllIDsForTypeAsString(ListKind::Clients), QString());
    EXPECT_FALSE(files.HasTable(QStringLiteral("ClientTable")));
}
