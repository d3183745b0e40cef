#include "data/QMDFiles.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"

bool QMDFiles::GetStandardBillRate(const DataEntry& entry, double& rate)
{
    return GetStandardBillRate(entry.JobID, rate);
}

std::unique_ptr<DataEntry> QMDFiles::FindEntryByID(int id)
{
    return Trail("QMDFiles.FindEntryByID", [&]() -> std::unique_ptr<DataEntry> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const auto rs = db->DBSelect(QStringLiteral("SELECT * FROM DataEntryTable WHERE de_ID = ?"), {id});
        if (!rs || rs->AtEnd())
            return nullptr;
        try {
            return std::make_unique<DataEntry>(db, rs.get(), QStringLiteral("de_"));
        } catch (const NilDataEntryException&) {
            return nullptr;
        }
    });
}

std::unique_ptr<DataEntry> QMDFiles::GetEntryByID(int id)
{
    return FindEntryByID(id);
}
