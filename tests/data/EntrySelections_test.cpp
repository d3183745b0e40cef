#include "data/EntrySelections.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/QMDFiles.h"
#include "data/QueriesTestFile.h"

#include <gtest/gtest.h>

namespace {

// Two clients with rates, a project with its own rate, the standard-rate
// category (0) and one more, a timekeeper, and entries in every export state.
class EntrySelectionsTest : public QueriesTestFile {
protected:
    EntrySelectionsTest()
    {
        smith = AddClient(QStringLiteral("Smith"));
        jones = AddClient(QStringLiteral("Jones"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_BillRate = 150, cl_Code = 'SM' WHERE cl_ID = ?"), {smith});
        AddProject(1, smith, QStringLiteral("J-1"), QStringLiteral("Audit"));
        AddProject(2, smith, QStringLiteral("J-2"), QStringLiteral("Tax"));
        AddProject(3, jones, QStringLiteral("J-3"), QStringLiteral("Will"));
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_BillRate = 175 WHERE pr_ID = 1"));
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_Archive = 1 WHERE pr_ID = 2"));
        if (Count(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_ID = 0")) == 0)
            Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) VALUES (0, "
                                "'Standard Hourly Rate', 'Standard Hourly Rate', 0, 0)"));
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, bc_ExtrnRef, "
                            "bc_LEDESType) VALUES (5, 'Research', 'Research', 100, 0, 'R5', 'L100')"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) VALUES (101, "
                            "'Pat Lee', 'PL', 'PARTNER')"));
        addEntry(1, 5, false, 40000);  // exported next
        addEntry(2, 0, false, 40001);  // standard rate
        addEntry(3, 5, true, 40002);   // exported already
        addEntry(4, 99, false, 40003); // a category without a row
    }

    void addEntry(int id, int category, bool exported, int day) const
    {
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_ID, de_JobID, de_Client, de_Category, de_BillingRate, "
                            "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Exported) "
                            "VALUES (?, 1, ?, ?, 0, ?, 0, 101, 0, ?)"),
             {id, smith, category, day, exported ? 1 : 0});
    }

    // The ids and rates of the export query with the caller's own tail.
    std::vector<std::pair<int, double>> exportRows(bool withCodes, const QString& tail = {},
                                                   const QVariantList& values = {}) const
    {
        std::vector<std::pair<int, double>> rows;
        auto rs = db->DBSelect((withCodes ? EntrySelections::UnexportedEntriesWithCodes() : EntrySelections::UnexportedEntries()) + tail, values);
        EXPECT_TRUE(rs) << db->ErrorMessage().toStdString();
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            rows.emplace_back(rs->Field(QStringLiteral("de_ID")).toInt(), rs->Field(QStringLiteral("Rate")).toDouble());
        return rows;
    }

    int smith = 0;
    int jones = 0;
};

using Rows = std::vector<std::pair<int, double>>;

} // namespace

TEST_F(EntrySelectionsTest, ExportSelectsUnexportedEntriesWithTheirRate)
{
    struct Case {
        int mode; // kStandardRateMode
        Rows expected;
    };
    const Case cases[] = {
        // Entry 4's category has no row: it is exported all the same.
        {0, {{1, 100}, {2, 0}, {4, 0}}},
        {1, {{1, 100}, {2, 150}, {4, 0}}},
        {2, {{1, 100}, {2, 175}, {4, 0}}},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(Prefs::kStandardRateMode) = c.mode;
        for (const bool ledes : {false, true})
            EXPECT_EQ(exportRows(ledes, QStringLiteral(" ORDER BY de_ID")), c.expected) << "mode " << c.mode;
    }
    // Callers add their own conditions with bound values.
    EXPECT_EQ(exportRows(false, QStringLiteral(" AND d.de_EntryDate >= ? ORDER BY de_ID"), {40001}), (Rows{{2, 175}, {4, 0}}));
}

TEST_F(EntrySelectionsTest, ExportColumnsOfTheLedesForm)
{
    for (const bool ledes : {false, true}) {
        auto rs = db->DBSelect((ledes ? EntrySelections::UnexportedEntriesWithCodes() : EntrySelections::UnexportedEntries()) + QStringLiteral(" AND de_ID = 1"));
        ASSERT_TRUE(rs);
        ASSERT_FALSE(rs->AtEnd());
        EXPECT_EQ(rs->Field(QStringLiteral("us_Name")).toString(), QStringLiteral("Pat Lee"));
        EXPECT_EQ(rs->Field(QStringLiteral("cl_Code")).toString(), QStringLiteral("SM"));
        EXPECT_EQ(rs->Field(QStringLiteral("pr_JobNum")).toString(), QStringLiteral("J-1"));
        EXPECT_EQ(rs->Field(QStringLiteral("bc_Name")).toString(), QStringLiteral("Research"));
        for (const char* column : {"us_ExtrnRef", "us_LEDESRole", "bc_ExtrnRef", "bc_LEDESType"})
            EXPECT_EQ(rs->HasField(QString::fromLatin1(column)), ledes) << column;
        if (ledes) {
            EXPECT_EQ(rs->Field(QStringLiteral("us_LEDESRole")).toString(), QStringLiteral("PARTNER"));
            EXPECT_EQ(rs->Field(QStringLiteral("bc_LEDESType")).toString(), QStringLiteral("L100"));
        }
    }
}

TEST_F(EntrySelectionsTest, ProjectIdsOfAClient)
{
    EXPECT_EQ(EntrySelections::ProjectIDsOfClient(smith), (QList<int>{1, 2}));
    EXPECT_EQ(EntrySelections::ProjectIDsOfClient(jones), QList<int>{3});
    EXPECT_TRUE(EntrySelections::ProjectIDsOfClient(999).isEmpty());
    DBOps::SetDataDB(nullptr);
    EXPECT_TRUE(EntrySelections::ProjectIDsOfClient(smith).isEmpty());
}

TEST_F(EntrySelectionsTest, ProjectListsHonourTheHideBoxes)
{
    auto projectIDs = [](const QString& client, bool archived, const QString& condition) {
        QList<int> ids;
        auto rs = QMDFiles::GetProjRecordSet(client, true, archived, condition);
        EXPECT_TRUE(rs);
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            ids << rs->Field(QStringLiteral("pr_ID")).toInt();
        return ids;
    };
    // By client name, then project name; archived ones on request.
    EXPECT_EQ(projectIDs({}, false, {}), (QList<int>{3, 1}));
    EXPECT_EQ(projectIDs(QStringLiteral("All"), true, {}), (QList<int>{3, 1, 2}));
    EXPECT_EQ(projectIDs(QStringLiteral("Smith"), true, {}), (QList<int>{1, 2}));
    EXPECT_TRUE(projectIDs(QStringLiteral("Nobody"), true, {}).isEmpty());

    Exec(QStringLiteral("UPDATE ClientTable SET cl_Exclude = 1 WHERE cl_ID = ?"), {jones});
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_Exclude = 1 WHERE pr_ID = 2"));
    Prefs::BoolPrefs(Prefs::kHideClients) = true;
    EXPECT_EQ(projectIDs({}, true, QMDFiles::ExcludedProjectQueryString()), (QList<int>{1, 2}));
    Prefs::BoolPrefs(Prefs::kHideProjects) = true;
    EXPECT_EQ(projectIDs({}, true, QMDFiles::ExcludedProjectQueryString()), QList<int>{1});

    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    auto rs = QMDFiles::GetProjRecordSet({}, true, false, {});
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->HasField(QStringLiteral("pr_BillRate")));
}
