#pragma once

// The data-file fixture of the queries, with helpers that put categories,
// projects, clients, timekeepers and entries under chosen ids into it for
// the analyses.

#include "data/QueriesTestFile.h"

#include <QString>
#include <QVariant>

class AnalysisTestFile : public QueriesTestFile {
protected:
    // A billing category under a chosen id (type 0 activity, 1 expense, -4
    // retainer, 3 invoice).
    void AddCategory(int id, const QString& name, int type = 0) const
    {
        Exec(QStringLiteral("INSERT OR REPLACE INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                            "VALUES (?, ?, ?, 0, ?)"),
             {id, name, name, type});
    }
    void AddClient(int id, const QString& name) const
    {
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (?, ?)"), {id, name});
    }
    // An active project whose job number is its id.
    void AddProject(int id, int client, const QString& name) const
    {
        QueriesTestFile::AddProject(id, client, QString::number(id), name);
    }
    void AddTimekeeper(int id, const QString& name) const
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (?, ?)"), {id, name});
    }

    struct Entry {
        int job = 1;
        int client = 1;
        int category = 1;
        int timekeeper = 1;
        double hours = 1;
        double total = 0;
        int day = 40000;
        int type = 0;
        int invoice = 0;
        bool toRetainer = false;
    };
    void AddEntry(const Entry& e) const
    {
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                            "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Hours, de_Type, de_InvoiceNumber, "
                            "de_ApplyToRetainer) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
             {e.job, e.client, e.category, e.day, e.total, e.timekeeper, e.hours, e.type, e.invoice,
              e.toRetainer ? 1 : 0});
    }
};
