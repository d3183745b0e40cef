// The first upgrade steps of the main data file: version 1 to 1.5.

#include "data/DataDBBase.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/TableRebuild.h"

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

bool DataDBBase::RebuildEntriesWithClient(const QString& table, const QString& clientColumn, const QString& jobColumn)
{
    return Trail("DataDBBase.RebuildEntriesWithClient", [&] {
        // The client comes from the entry's project as it stands now; an
        // entry whose project is gone gets -1.
        const QString client =
            TableExists(QStringLiteral("ProjectTable"))
                ? QStringLiteral("COALESCE((SELECT pr_Client FROM ProjectTable WHERE pr_ID = %1.%2), -1)")
                      .arg(quoted(table), quoted(jobColumn))
                : QStringLiteral("-1");
        return TableRebuild::Rebuild(*this, table, DBOps::GetTableSpecs(table), QStringLiteral("tempDataEntryTable"),
                                     {{clientColumn, client}});
    });
}

bool DataDBBase::UpdateTo1Point1(const QString& file)
{
    return Trail("DataDBBase.UpdateTo1Point1", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point1", file, 1.1, true, [&] {
            if (!RebuildEntriesWithClient(QStringLiteral("DataEntryTable"), QStringLiteral("de_Client"),
                                          QStringLiteral("de_JobID")))
                return false;
            // A file that never kept a daily log has nothing to rebuild here;
            // failing on it would keep the file from ever opening again.
            if (!TableExists(QStringLiteral("DLEntriesTable")))
                return true;
            return RebuildEntriesWithClient(QStringLiteral("DLEntriesTable"), QStringLiteral("dle_Client"),
                                            QStringLiteral("dle_JobID"));
        });
    });
}

bool DataDBBase::UpdateTo1Point2()
{
    return Trail("DataDBBase.UpdateTo1Point2", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point2", QString(), 1.2, false, [&] {
            // Only logged: unrounded taxes are no reason to keep the file shut.
            for (const char* column : {"de_Tax1", "de_Tax2", "de_Tax3"}) {
                const QString name = QString::fromUtf8(column);
                if (!Execute(QStringLiteral("UPDATE DataEntryTable SET %1 = ROUND(%1, 2)").arg(quoted(name))))
                    Globals::SQLError(QStringLiteral("DataDBBase.UpdateTo1Point2"), this);
            }
            return true;
        });
    });
}

bool DataDBBase::UpdateTo1Point3(const QString& file)
{
    return Trail("DataDBBase.UpdateTo1Point3", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point3", file, 1.3, true, [&] {
            // A missing table (older files may have no archive) or a column
            // already there is no failure: each column is added when missing.
            AddColumnIfMissing("DataDBBase.UpdateTo1Point3 Project table", QStringLiteral("ProjectTable"),
                               QStringLiteral("pr_ExtrnRef"), QStringLiteral("Text"));
            AddColumnIfMissing("DataDBBase.UpdateTo1Point3 Archive table", QStringLiteral("ArchiveTable"),
                               QStringLiteral("ar_ExtrnRef"), QStringLiteral("Text"));
            AddColumnIfMissing("DataDBBase.UpdateTo1Point3 Category table", QStringLiteral("BillCatTable"),
                               QStringLiteral("bc_ExtrnRef"), QStringLiteral("Text"));
            AddColumnIfMissing("DataDBBase.UpdateTo1Point3 User table", QStringLiteral("UserTable"),
                               QStringLiteral("us_ExtrnRef"), QStringLiteral("Text"));
            return true;
        });
    });
}

bool DataDBBase::UpdateTo1Point4(const QString& file)
{
    return Trail("DataDBBase.UpdateTo1Point4", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point4", file, 1.4, true, [&] {
            AddColumnIfMissing("DataDBBase.UpdateTo1Point4", QStringLiteral("ClientTable"),
                               QStringLiteral("cl_Calendar"), QStringLiteral("Text"));
            return true;
        });
    });
}

bool DataDBBase::UpdateTo1Point5(const QString& file)
{
    return Trail("DataDBBase.UpdateTo1Point5", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point5", file, 1.5, true, [&] {
            // Copied by column name: every client keeps the columns it has,
            // and the ones the old table lacks start out empty.
            return TableRebuild::Rebuild(*this, QStringLiteral("ClientTable"),
                                         DBOps::GetTableSpecs(QStringLiteral("ClientTable")),
                                         QStringLiteral("tempTable"));
        });
    });
}
