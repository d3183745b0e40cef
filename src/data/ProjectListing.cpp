#include "data/ProjectListing.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/RowValues.h"

ProjectListing::ProjectListing()
{
    tableName = QStringLiteral("ProjectTable");
    prefix = QStringLiteral("pr_");
    db = DBOps::DataDB();
}

ProjectListing::ProjectListing(OBDataBase* database, const RecordSet& rs, bool archived)
{
    Trail("ProjectListing.Constructor(RecordSet)", [&] {
        db = database;
        tableName = archived ? QStringLiteral("ArchiveTable") : QStringLiteral("ProjectTable");
        prefix = archived ? QStringLiteral("ar_") : QStringLiteral("pr_");
        RowValues::Read(rs, prefix + QStringLiteral("ID"), id);
        RowValues::Read(rs, prefix + QStringLiteral("Name"), pName);
        RowValues::Read(rs, prefix + QStringLiteral("JobNum"), pJobNum);
        RowValues::Read(rs, prefix + QStringLiteral("Estimate"), pEstimate);
        RowValues::Read(rs, prefix + QStringLiteral("Client"), client);
        RowValues::Read(rs, prefix + QStringLiteral("CustomData"), customData);
        RowValues::Read(rs, prefix + QStringLiteral("PONum"), PONum);
        RowValues::Read(rs, prefix + QStringLiteral("BillRate"), BillRate);
        RowValues::Read(rs, prefix + QStringLiteral("Description"), Description);
        RowValues::Read(rs, prefix + QStringLiteral("ExtrnRef"), ExternalRef);
        RowValues::Read(rs, prefix + QStringLiteral("Exclude"), Exclude);
    });
}

QString ProjectListing::DataFields() const
{
    return QStringLiteral("Name");
}

QString ProjectListing::FlattenData() const
{
    return pName;
}
