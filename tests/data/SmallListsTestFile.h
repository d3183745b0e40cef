#pragma once

#include "core/FailureLogs.h"
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "DataFileChecks.h"

#include <QStringList>
#include <gtest/gtest.h>

// A new main data file made the way the program makes one, in a fresh temp
// folder, held as the open data file while the object lives.
class SmallListsTestFile : public DataFileChecks {
public:
    SmallListsTestFile()
    {
        Prefs::ResetArrays();
        Prefs::StringPrefs(68) = QStringLiteral("Invoice");
        EXPECT_TRUE(DBOps::NewDataFile(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"))));
        db = DBOps::DataDB();
        EXPECT_NE(db, nullptr);
    }

    ~SmallListsTestFile()
    {
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        Prefs::ResetArrays();
    }

    SmallListsTestFile(const SmallListsTestFile&) = delete;
    SmallListsTestFile& operator=(const SmallListsTestFile&) = delete;




    // The whole SQL error log.
    [[nodiscard]] QString SQLErrorLog() const
    {
        return QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())));
    }


    TempFolders folders;
    ScriptedPrompter::Scope prompter;
};

// Names that must be stored and found exactly: quotes, SQL wildcards, the
// colon of full project names, letters beyond ASCII.
inline const QStringList& AwkwardNames()
{
    static const QStringList names{
        QStringLiteral("O'Brien \"Bob\""), QStringLiteral("100%"),     QStringLiteral("a_b"),
        QStringLiteral("Acme:Audit"),      QStringLiteral("Zoë Ærø"),  QStringLiteral("Łódź ünï"),
        QStringLiteral("x' OR '1'='1"),
    };
    return names;
}
