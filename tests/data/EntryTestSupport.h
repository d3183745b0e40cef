#pragma once

// A small main data file for the entry tests: the tables entries, daily-log
// entries and their categories live in, held as the open data file together
// with the data-file queries, and fresh preferences. Everything is undone
// when the object goes out of scope.

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"
#include "support/TempFolders.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class EntryTestFile {
public:
    EntryTestFile()
    {
        Prefs::ResetArrays();
        auto database = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("Entries.qm7m")));
        EXPECT_TRUE(database->Connect(true));
        for (const char* table : {"BillCatTable", "ProjectTable", "ClientTable", "DataEntryTable", "BillingRates",
                                  "DLEntriesTable", "DefaultDLEntries", "ArchiveTable"})
            EXPECT_TRUE(DBOps::VerifyTable(QString::fromLatin1(table), database.get())) << table;
        DBOps::SetDataDB(std::move(database));
    }
    ~EntryTestFile()
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }
    EntryTestFile(const EntryTestFile&) = delete;
    EntryTestFile& operator=(const EntryTestFile&) = delete;

    [[nodiscard]] OBDataBase* db() const { return DBOps::DataDB(); }

    // One row of a query, or null when it gives none.
    [[nodiscard]] std::unique_ptr<RecordSet> Row(const QString& sql, const QVariantList& values = {}) const
    {
        auto rs = db()->DBSelect(sql, values);
        if (!rs || rs->AtEnd())
            return nullptr;
        return rs;
    }

    [[nodiscard]] QString SQLErrorLog() const
    {
        return QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())));
    }

    TempFolders folders;
    QMDFiles files;
};
