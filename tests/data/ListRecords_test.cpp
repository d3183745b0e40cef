#include "data/ClientListing.h"
#include "data/DetailItem.h"
#include "data/ProjectListing.h"

#include "RecordsTestFile.h"

#include <gtest/gtest.h>

TEST(ListRecords, ClientAddressAsOneLine)
{
    ClientListing client;
    client.Company = QStringLiteral("Lee Corp");
    client.Address1 = QStringLiteral("1 Main St");
    client.Address2 = QStringLiteral("Suite 2");
    client.City = QStringLiteral("Springfield");
    client.State = QStringLiteral("IL");
    client.Zip = QStringLiteral("62701");
    client.Country = QStringLiteral("USA");
    EXPECT_EQ(client.FlattenAddress(true), QStringLiteral("Lee Corp\t1 Main St\tSuite 2\tSpringfield\tIL \t62701\tUSA"));
    EXPECT_EQ(client.FlattenAddress(false), QStringLiteral("1 Main St\tSuite 2\tSpringfield\tIL \t62701\tUSA"));
    EXPECT_EQ(ClientListing().FlattenAddress(false), QStringLiteral("\t\t\t \t\t"));
}

TEST(ListRecords, RowsOfClientsProjectsAndDetails)
{
    RecordsTestFile file;
    file.Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Contact, cl_Company, cl_City, cl_Exclude) "
                             "VALUES (3, 'Acme', 'Mary Lee', 'Acme Inc', 'Paris', 1)"));
    file.Exec(QStringLiteral("INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name, ar_PONum, "
                             "ar_Description, ar_CustomData, ar_Estimate) VALUES (11, 3, 'J-11', 'Old', 'PO', 'Desc', "
                             "'Custom', 12.5)"));
    file.Exec(QStringLiteral("INSERT INTO TaskTable (tsk_id, tsk_EntryID, tsk_SaveSecs, tsk_Task) VALUES (1, 5, 99.5, "
                             "'Call\twith tab')"));

    auto clients = file.db->DBSelect(QStringLiteral("SELECT * FROM ClientTable"));
    ASSERT_TRUE(clients);
    ClientListing client(file.db, *clients);
    EXPECT_EQ(client.GetID(), 3);
    EXPECT_EQ(client.Name(), QStringLiteral("Acme"));
    EXPECT_EQ(client.Contact, QStringLiteral("Mary Lee"));
    EXPECT_EQ(client.Company, QStringLiteral("Acme Inc"));
    EXPECT_EQ(client.City, QStringLiteral("Paris"));
    EXPECT_TRUE(client.GetExluded());

    auto archived = file.db->DBSelect(QStringLiteral("SELECT * FROM ArchiveTable"));
    ASSERT_TRUE(archived);
    ProjectListing project(file.db, *archived, true);
    EXPECT_TRUE(project.Archived());
    EXPECT_EQ(project.tableName, QStringLiteral("ArchiveTable"));
    EXPECT_EQ(project.GetID(), 11);
    EXPECT_EQ(project.client, 3);
    EXPECT_EQ(project.Name(), QStringLiteral("Old"));
    EXPECT_EQ(project.JobNum(), QStringLiteral("J-11"));
    EXPECT_EQ(project.PONum, QStringLiteral("PO"));
    EXPECT_EQ(project.Description, QStringLiteral("Desc"));
    EXPECT_EQ(project.customData, QStringLiteral("Custom"));
    // Estimates keep their cents.
    EXPECT_DOUBLE_EQ(project.Estimate(), 12.5);

    auto tasks = file.db->DBSelect(QStringLiteral("SELECT * FROM TaskTable"));
    ASSERT_TRUE(tasks);
    const auto detail = DetailItem::NewDetailItem(tasks.get());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->entryID, 5);
    EXPECT_DOUBLE_EQ(detail->SaveSecs, 99.5);
    EXPECT_EQ(detail->DetailText, QStringLiteral("Call\twith tab"));
}
