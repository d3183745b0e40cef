#pragma once

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "DataFileChecks.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// A main data file in a fresh temp folder with the tables the list records
// and their queries use, held as the open data file while the object lives.
class RecordsTestFile : public DataFileChecks {
public:
    explicit RecordsTestFile(const QStringList& skip = {})
    {
        Prefs::ResetArrays();
        auto database = std::make_unique<OBDataBase>(folders.DataFile(QStringLiteral("Records Test.qm7m")));
        EXPECT_TRUE(database->Connect(true));
        db = database.get();
        for (const char* table : {"BillCatTable", "ProjectTable", "ClientTable", "DataEntryTable", "TaskTable",
                                  "BillingRates", "ArchiveTable", "DLEntriesTable", "DefaultDLEntries",
                                  "UserRateTable"}) {
            const QString name = QString::fromLatin1(table);
            if (!skip.contains(name)) {
                EXPECT_TRUE(DBOps::VerifyTable(name, db)) << table;
            }
        }
        DBOps::SetDataDB(std::move(database));
    }

    ~RecordsTestFile()
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }

    RecordsTestFile(const RecordsTestFile&) = delete;
    RecordsTestFile& operator=(const RecordsTestFile&) = delete;




    // The lines of the SQL error log.
    [[nodiscard]] QStringList SQLErrorLines() const
    {
        const QString text = QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())));
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
};
