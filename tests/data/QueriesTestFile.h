/*
 * Gives each test its own data file and takes it away again, leaving the program's shared state
 * empty for the next test. The constructor resets the preferences, creates the file, opens it
 * through DBOps and keeps the resulting connection in db; the destructor clears what DBOps and
 * Prefs hold. In between, the Add helpers write rows with plain SQL through that connection, so a
 * test can store states without going through the record classes. Ids returned by one helper can
 * be passed to the next to link the rows.
 */
#pragma once

// A freshly created main data file, opened as the program opens it, with the
// tables of older files and of the daily log added, and the data-file
// queries object. Small helpers put clients, projects and entries in it.

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "DataFileChecks.h"

#include <gtest/gtest.h>

// db and Exec are not declared here; they come from DataFileChecks.
class QueriesTestFile : public ::testing::Test, public DataFileChecks {
protected:
    // The preferences are static and may hold another test's values, hence the reset before one is
    // set. EXPECT is used because gtest's ASSERT macros return from the function, which a
    // constructor doesn't allow; after a failure here the test body still runs.
    QueriesTestFile()
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(68) = QStringLiteral("Invoice");
        const QString path = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
        EXPECT_TRUE(DBOps::NewDataFile(path));
        DBOps::SetDataDB(nullptr);
        EXPECT_TRUE(DBOps::OpenDataFile(path));
        db = DBOps::DataDB();
        for (const char* table : {"ArchiveTable", "TaskTable", "BillingRates", "UserTable", "MarkupTable",
                                  "DLItemsTable", "DLEntriesTable", "PostedDatesTable"})
            EXPECT_TRUE(DBOps::VerifyTable(QString::fromLatin1(table), db)) << table;
    }
    // Runs before the members are destroyed, so the connection is let go while the folders object
    // still exists.
    ~QueriesTestFile() override
    {
        DBOps::CloseInvoiceBase();
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }




    // A new client's id.
    int AddClient(const QString& name) const
    {
        // The row id is read right after the insert, as another insert on this connection would
        // replace it.
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES (?)"), {name});
        return static_cast<int>(db->LastInsertRowID());
    }

    // A project under a chosen id, active or archived.
    void AddProject(int id, int clientID, const QString& jobNum, const QString& name, bool archived = false) const
    {
        if (archived)
            Exec(QStringLiteral("INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name, ar_Archive) "
                                "VALUES (?, ?, ?, ?, 1)"),
                 {id, clientID, jobNum, name});
        else
            Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive) "
                                "VALUES (?, ?, ?, ?, 0)"),
                 {id, clientID, jobNum, name});
    }

    // The defaults make a plain entry of job 1, so a test names only the fields it is about.
    struct Entry {
        int id = 0; // 0: the engine numbers it
        int jobID = 1;
        int category = 1;
        int day = 40000;
        double charges = 0;
        int type = 0;
        double markup = 0;
        bool tax1 = false;
        bool tax2 = false;
        bool tax3 = false;
        double writeoff = 0;
        QString markupName = {};
    };

    // A stored entry's id; its taxes start at 0 and its total at -1.
    int AddEntry(const Entry& e) const
    {
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_ID, de_JobID, de_Client, de_Category, de_BillingRate, "
                            "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_MarkupAmt, "
                            "de_MarkupName, de_HasTax1, de_HasTax2, de_HasTax3, de_Tax1, de_Tax2, de_Tax3, "
                            "de_WriteoffAmount) VALUES (?, ?, 1, ?, 0, ?, ?, -1, 1, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"),
             {e.id > 0 ? QVariant(e.id) : QVariant(), e.jobID, e.category, e.charges, e.day, e.type, e.markup,
              e.markupName, e.tax1 ? 1 : 0, e.tax2 ? 1 : 0, e.tax3 ? 1 : 0, e.writeoff});
        return static_cast<int>(db->LastInsertRowID());
    }

    void AddTask(int entryKey, double saveSecs, const QString& text) const
    {
        Exec(QStringLiteral("INSERT INTO TaskTable (tsk_EntryID, tsk_SaveSecs, tsk_Task) VALUES (?, ?, ?)"),
             {entryKey, saveSecs, text});
    }

    // Members are destroyed in reverse order: files first, folders last.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QMDFiles files;
};
