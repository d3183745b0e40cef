/*
 * Checks the lookups that offer clients, projects, dates and earlier invoices for a new invoice.
 * The test class fills a data file and an invoice file beside it, and the tests call
 * InvoiceSelections with one or the other. Missing data, a null database and a failed query must
 * each give an empty answer, and a failed query must also leave its label in the SQL error log.
 */
#include "data/InvoiceSelections.h"

#include "data/QueriesTestFile.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Acme with an active, an archive-flagged and a second active project,
// Baker with one, and entries across them; an invoice file beside it.
class InvoiceSelectionsTest : public QueriesTestFile {
protected:
    InvoiceSelectionsTest()
    {
        // The IDs are kept as returned, so the tests do not depend on how they are numbered.
        acme = AddClient(QStringLiteral("Acme"));
        baker = AddClient(QStringLiteral("Baker"));
        AddProject(7, acme, QStringLiteral("1007"), QStringLiteral("Audit"));
        AddProject(8, acme, QStringLiteral("1008"), QStringLiteral("Old"));
        // The archive flag is tested in three states: as AddProject leaves it, set to 1 here, and
        // NULL for project 9 below.
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_Archive = 1 WHERE pr_ID = 8"));
        AddProject(9, acme, QStringLiteral("1009"), QStringLiteral("appeal"));
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_Archive = NULL WHERE pr_ID = 9"));
        AddProject(11, baker, QStringLiteral("2001"), QStringLiteral("Review"));
        invoices = folders.DataFile(QStringLiteral("Firm Invoices.qmmi"));
        // NewInvoiceFile also opens the file, which is what makes DBOps::InvoiceDB() usable in the
        // tests. EXPECT is used since a constructor cannot contain GoogleTest's ASSERT macros.
        EXPECT_TRUE(DBOps::NewInvoiceFile(invoices));
    }

    // Adds what one invoice billed for one project; an invoice covering several projects gets
    // several rows with the same number.
    void AddTotal(int number, int project, double net) const
    {
        EXPECT_TRUE(DBOps::InvoiceDB()->Execute(
            QStringLiteral("INSERT INTO InvoiceTotalsTable (int_InvoiceNumber, int_JobID, int_NetTotal) VALUES (?, ?, ?)"),
            {number, project, net}));
    }

    int acme = 0;
    int baker = 0;
    QString invoices;
};

} // namespace

TEST_F(InvoiceSelectionsTest, TheClientsAndTheActiveProjectsOfOne)
{
    const auto clients = InvoiceSelections::Clients(db);
    ASSERT_EQ(clients.size(), 2);
    EXPECT_EQ(clients.at(0).id, acme);
    EXPECT_EQ(clients.at(1).name, QStringLiteral("Baker"));

    // The order is part of the check: "appeal" comes before "Audit" only if case is ignored, as
    // capitals sort first in a plain byte comparison.
    QStringList texts;
    for (const auto& project : InvoiceSelections::ActiveProjectsOfClient(db, acme))
        texts << project.Text();
    // The flagged project is left out; a flag never written counts as active.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("appeal - 1009"), QStringLiteral("Audit - 1007")}));
    EXPECT_TRUE(InvoiceSelections::ActiveProjectsOfClient(db, 99).isEmpty());
    EXPECT_TRUE(InvoiceSelections::Clients(nullptr).isEmpty());
}

TEST_F(InvoiceSelectionsTest, TheEntryDaysOfTheChosenProjectsPassOverEntriesWithoutADay)
{
    // Days 0 and -5 stand for entries without a day. If they counted, project 7 would start at -5
    // instead of 40010. Baker's day 39000 is earlier than all real days of Acme and would show up
    // if projects were mixed.
    for (const auto& [project, day] : {std::pair{7, 40010}, {7, 0}, {7, -5}, {9, 40002}, {9, 40030}, {11, 39000}})
        AddEntry({.jobID = project, .day = day});
    // Two kinds of nothing are kept apart: a chosen project without entries gives the pair 0 and
    // 0, while no chosen project gives no value at all.
    const struct {
        const char* name;
        QList<int> projects;
        std::optional<std::pair<int, int>> days;
    } cases[] = {
        {"one project", {7}, std::pair{40010, 40010}},
        {"two projects", {7, 9}, std::pair{40002, 40030}},
        {"another client's project is not counted", {9}, std::pair{40002, 40030}},
        {"a project without entries", {8}, std::pair{0, 0}},
        {"no project", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InvoiceSelections::EntryDays(db, c.projects), c.days);
    }
    EXPECT_EQ(InvoiceSelections::EntryDays(nullptr, {7}), std::nullopt);
}

TEST_F(InvoiceSelectionsTest, AnEarlierInvoiceGivesTheProjectsItBilledAndTheClientOfAnActiveOne)
{
    // Project 8 has a net total of 0 and is left out, while 9 with -25.5 is kept: what counts is a
    // total other than zero, not a positive one.
    AddTotal(1001, 7, 100);
    AddTotal(1001, 8, 0);
    AddTotal(1001, 9, -25.5);
    AddTotal(1002, 11, 50);
    EXPECT_EQ(InvoiceSelections::BilledProjects(DBOps::InvoiceDB(), 1001), (QList<int>{7, 9}));
    EXPECT_EQ(InvoiceSelections::BilledProjects(DBOps::InvoiceDB(), 1002), QList<int>{11});
    EXPECT_TRUE(InvoiceSelections::BilledProjects(DBOps::InvoiceDB(), 1003).isEmpty());
    EXPECT_TRUE(InvoiceSelections::BilledProjects(nullptr, 1001).isEmpty());

    EXPECT_EQ(InvoiceSelections::ClientOfActiveProject(db, 7), acme);
    EXPECT_EQ(InvoiceSelections::ClientOfActiveProject(db, 9), acme);
    EXPECT_EQ(InvoiceSelections::ClientOfActiveProject(db, 11), baker);
    // An archived project and an unknown one give the same answer, no value, so a caller cannot
    // mistake either for a client ID.
    EXPECT_EQ(InvoiceSelections::ClientOfActiveProject(db, 8), std::nullopt);
    EXPECT_EQ(InvoiceSelections::ClientOfActiveProject(db, 99), std::nullopt);
}

TEST_F(InvoiceSelectionsTest, AFailedQueryGivesNothingAndIsLoggedUnderTheSetupWindowsLabel)
{
    // With the tables gone each lookup fails inside SQLite, which differs from a query that runs
    // and finds nothing.
    for (const char* table : {"ClientTable", "ProjectTable", "DataEntryTable"})
        Exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
    EXPECT_TRUE(DBOps::InvoiceDB()->Execute(QStringLiteral("DROP TABLE InvoiceTotalsTable")));
    const QString log = folders.DataFile(Globals::SQLErrorLogName());
    const struct {
        const char* label;
        std::function<bool()> empty;
    } cases[] = {
        {"InvoiceSetupWin.ClientList.Open", [&] { return InvoiceSelections::Clients(db).isEmpty(); }},
        {"InvoiceSetupWin.ShowClientProjects", [&] { return InvoiceSelections::ActiveProjectsOfClient(db, acme).isEmpty(); }},
        {"InvoiceSetupWin:LoadDefaultDates", [&] { return !InvoiceSelections::EntryDays(db, {7}); }},
        {"InvoiceSetupWin.PreviousBalanceSetup",
         [&] { return InvoiceSelections::BilledProjects(DBOps::InvoiceDB(), 1001).isEmpty(); }},
        {"InvoiceSetupWin.PreviousBalanceSetup", [&] { return !InvoiceSelections::ClientOfActiveProject(db, 7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Removed before each case because two of them share a label; otherwise the entry of the
        // first would satisfy the check of the second.
        QFile::remove(log);
        // Has to run before the log is read, since this call is what makes the query fail and
        // writes the entry.
        EXPECT_TRUE(c.empty());
        EXPECT_TRUE(TempFolders::ReadAll(log).contains(c.label)) << TempFolders::ReadAll(log).constData();
    }
}
