#include "app/App.h"

#include "app/DuplicateChecks.h"
#include "core/ErrorException.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/MarkupItem.h"
#include "data/ProjectListing.h"
#include "data/UserListing.h"
#include "data/QueriesTestFile.h"

#include <gtest/gtest.h>

namespace {

// A data file with names that trip up text matching: quotes, "%", "_",
// letter case, accents, surrounding blanks, a hidden client and an
// archived project.
class DuplicateChecksTest : public QueriesTestFile {
protected:
    DuplicateChecksTest()
    {
        obrien = AddClient(QStringLiteral("O'Brien"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'OB-1' WHERE cl_ID = ?"), {obrien});
        legal = AddClient(QStringLiteral("100% Legal"));
        AddClient(QStringLiteral("a_b"));
        AddClient(QStringLiteral("Émile Zola"));
        AddClient(QStringLiteral(" Padded "));
        const int hidden = AddClient(QStringLiteral("Hidden"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Exclude = 1 WHERE cl_ID = ?"), {hidden});
        newcomer = AddClient(QStringLiteral("Newcomer"));
        AddProject(10, obrien, QStringLiteral("J-100"), QStringLiteral("Audit"));
        AddProject(11, legal, QStringLiteral("J-200"), QStringLiteral("Audit"));
        AddProject(12, obrien, QStringLiteral("J-OLD"), QStringLiteral("Old work"), true);
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type) VALUES ('Research', "
                            "'Research', 100, 0)"));
        Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage) VALUES ('Rush', 10)"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (101, 'Pat Lee')"));
    }

    static ProjectListing project(int client, const QString& name, const QString& jobNum)
    {
        ProjectListing p(DBOps::DataDB(), jobNum);
        p.client = client;
        p.Name(name);
        return p;
    }

    int obrien = 0;
    int legal = 0;
    int newcomer = 0;
};

} // namespace

TEST_F(DuplicateChecksTest, NamesAndCodesOfEveryList)
{
    struct Case {
        ListKind listType;
        const char* field;
        std::shared_ptr<ListItemInterface> item;
        int id;
        bool free;
    };
    auto client = [&](const char* name, const char* code = "") {
        return std::make_shared<ClientListing>(db, QString::fromUtf8(name), QString::fromUtf8(code));
    };
    auto proj = [&](int clientID, const char* name, const char* job) {
        return std::make_shared<ProjectListing>(project(clientID, QString::fromUtf8(name), QString::fromUtf8(job)));
    };
    const Case cases[] = {
        // Quotes, letter case and blanks around.
        {ListKind::Clients, "Name", client("O'Brien"), 0, false},
        {ListKind::Clients, "", client("o'BRIEN"), -1000, false},
        {ListKind::Clients, "Name", client("  O'Brien\t"), 0, false},
        {ListKind::Clients, "Name", client("Padded"), 0, false},
        {ListKind::Clients, "Name", client("O'Brie"), 0, true},
        // The record's own row never conflicts.
        {ListKind::Clients, "Name", client("o'brien"), obrien, true},
        // "%" and "_" are plain characters.
        {ListKind::Clients, "Name", client("100% legal"), 0, false},
        {ListKind::Clients, "Name", client("100_ Legal"), 0, true},
        {ListKind::Clients, "Name", client("100%"), 0, true},
        {ListKind::Clients, "Name", client("A_B"), 0, false},
        {ListKind::Clients, "Name", client("axb"), 0, true},
        {ListKind::Clients, "Name", client("a%"), 0, true},
        // Letter case in every alphabet; accents still count.
        {ListKind::Clients, "Name", client("ÉMILE ZOLA"), 0, false},
        {ListKind::Clients, "Name", client("Emile Zola"), 0, true},
        // An accent as a letter and a combining mark is one letter.
        {ListKind::Clients, "Name", client("E\u0301MILE ZOLA"), 0, false},
        {ListKind::Clients, "Name", client("e\u0301mile zola"), 0, false},
        // Hidden records count.
        {ListKind::Clients, "Name", client("hidden"), 0, false},
        // No name, no check.
        {ListKind::Clients, "Name", client(""), 0, false},
        {ListKind::Clients, "Name", client("   "), 0, false},
        {ListKind::Clients, "Name", nullptr, 0, false},
        // Client codes.
        {ListKind::Clients, "Code", client("Someone", "ob-1 "), 0, false},
        {ListKind::Clients, "Code", client("Someone", "OB-2"), 0, true},
        {ListKind::Clients, "Code", client("O'Brien", "OB-1"), obrien, true},
        // Project names are unique within their client only.
        {ListKind::Projects, "Name", proj(obrien, "audit", "J-1"), 0, false},
        {ListKind::Projects, "Name", proj(newcomer, "Audit", "J-1"), 0, true},
        {ListKind::Projects, "Name", proj(obrien, "Audit", "J-100"), 10, true},
        // Job numbers across clients, archived ones included.
        {ListKind::Projects, "JobNum", proj(newcomer, "New", " j-100"), ProjectListing::kNewProjectID, false},
        {ListKind::Projects, "JobNum", proj(newcomer, "New", "J-old"), 0, false},
        {ListKind::Projects, "JobNum", proj(obrien, "Old work", "J-OLD"), 12, true},
        {ListKind::Projects, "JobNum", proj(obrien, "Audit", "J-100"), 10, true},
        {ListKind::Projects, "JobNum", proj(newcomer, "New", "J-10"), 0, true},
        // The other lists.
        {ListKind::Categories, "Name", std::make_shared<CategoryListing>(db, QStringLiteral("RESEARCH "), 1), 0, false},
        {ListKind::Categories, "Name", std::make_shared<CategoryListing>(db, QStringLiteral("Research 2"), 1), 0, true},
        {ListKind::Markups, "Name", std::make_shared<MarkupItem>(QStringLiteral("rush"), 5), 0, false},
        {ListKind::Timekeepers, "Name", std::make_shared<UserListing>(db, QStringLiteral(" pat lee"), 0), 0, false},
        {ListKind::Timekeepers, "Name", std::make_shared<UserListing>(db, QStringLiteral("Pat Lee"), 101), 101, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DuplicateChecks::DupeItemCheck(c.listType, QString::fromUtf8(c.field), c.item.get(), c.id),
                  c.free)
            << ListKinds::Name(c.listType).toStdString() << " " << c.field << " '" << (c.item ? c.item->Name().toStdString() : "") << "' id " << c.id;
    }
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(DuplicateChecksTest, JobNumbersPerClient)
{
    struct Case {
        bool perClient;
        int client;
        const char* jobNum;
        bool taken; // by CheckForDuplicateJobNum
    };
    const Case cases[] = {
        {false, newcomer, "J-100", true},  {false, newcomer, "j-100 ", true}, {false, newcomer, "J-OLD", true},
        {false, obrien, "J-999", false},   {true, newcomer, "J-100", false},  {true, obrien, "j-100", true},
        {true, obrien, "J-OLD", true},     {true, legal, "J-OLD", false},     {true, legal, "J-200", true},
    };
    for (const Case& c : cases) {
        Prefs::BoolPrefs(Prefs::kJobNumbersPerClient) = c.perClient;
        const QString job = QString::fromUtf8(c.jobNum);
        EXPECT_EQ(DuplicateChecks::CheckForDuplicateJobNum(job, c.client), c.taken) << c.jobNum << " client " << c.client;
        // A new project's check agrees: free exactly when no project has it.
        const ProjectListing p = project(c.client, QStringLiteral("New"), job);
        EXPECT_EQ(DuplicateChecks::DupeItemCheck(ListKind::Projects, QStringLiteral("JobNum"), &p,
                                     ProjectListing::kNewProjectID),
                  !c.taken)
            << c.jobNum << " client " << c.client;
    }
}

TEST_F(DuplicateChecksTest, AFailedQueryCountsAsADuplicateAndIsTold)
{
    Exec(QStringLiteral("ALTER TABLE MarkupTable RENAME COLUMN mu_Name TO mu_Title"));
    const MarkupItem markup(QStringLiteral("Brand new"), 5);
    EXPECT_FALSE(DuplicateChecks::DupeItemCheck(ListKind::Markups, QStringLiteral("Name"), &markup, 0));
    ASSERT_EQ(prompter->Log().size(), 1u);
    EXPECT_EQ(prompter->Log().front().kind, QStringLiteral("Alert"));

    Exec(QStringLiteral("ALTER TABLE ProjectTable RENAME COLUMN pr_JobNum TO pr_Job"));
    EXPECT_TRUE(DuplicateChecks::CheckForDuplicateJobNum(QStringLiteral("J-new"), newcomer));
    EXPECT_EQ(prompter->Log().size(), 2u);
}

TEST_F(DuplicateChecksTest, NoDataFileAndUnknownFields)
{
    const ClientListing stranger(db, QStringLiteral("Stranger"), QString());
    EXPECT_THROW((void)DuplicateChecks::DupeItemCheck(ListKind::Clients, QStringLiteral("JobNum"), &stranger, 0),
                 ErrorException);
    EXPECT_THROW((void)DuplicateChecks::DupeItemCheck(ListKind::Glossary, QStringLiteral("Name"), &stranger, 0),
                 ErrorException);

    DBOps::SetDataDB(nullptr);
    EXPECT_FALSE(DuplicateChecks::DupeItemCheck(ListKind::Clients, QStringLiteral("Name"), &stranger, 0));
    EXPECT_THROW((void)DuplicateChecks::CheckForDuplicateJobNum(QStringLiteral("J-1"), 1), ErrorException);
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(DuplicateChecksTest, MakeCleanJobNumChangesNothing)
{
    ProjectListing p = project(obrien, QStringLiteral("Audit"), QStringLiteral(" J-100 "));
    DuplicateChecks::MakeCleanJobNum(p, QStringLiteral("Archive"));
    EXPECT_EQ(p.JobNum(), QStringLiteral(" J-100 "));
    EXPECT_EQ(p.Name(), QStringLiteral("Audit"));
    EXPECT_EQ(p.client, obrien);
}
