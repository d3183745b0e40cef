#include "data/ProjectListing.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/ProjectLauncher.h"
#include "data/RecordSet.h"
#include "data/RowValues.h"


#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kProjectTable = QStringLiteral("ProjectTable");
const QString kArchiveTable = QStringLiteral("ArchiveTable");
const QString kProjectPrefix = QStringLiteral("pr_");
const QString kArchivePrefix = QStringLiteral("ar_");

} // namespace

ProjectListing::ProjectListing()
{
    tableName = kProjectTable;
    prefix = kProjectPrefix;
    db = DBOps::DataDB();
}

ProjectListing::ProjectListing(OBDataBase* database, const QString& jobNum)
{
    db = database;
    tableName = kProjectTable;
    prefix = kProjectPrefix;
    JobNum(jobNum);
}

ProjectListing::ProjectListing(OBDataBase* database, int projectID, int clientID, const QString& name,
                               const QString& jobNum, const QString& launcher, const QString& custom, double estimate,
                               double billRate)
{
    db = database;
    tableName = kProjectTable;
    prefix = kProjectPrefix;
    id = projectID;
    client = clientID;
    Name(name);
    JobNum(jobNum);
    SetLauncher(launcher);
    customData = custom;
    Estimate(estimate);
    ProjBillRate = billRate;
}

ProjectListing::ProjectListing(OBDataBase* database, const RecordSet& rs, bool archived)
{
    Trail("ProjectListing.Constructor(RecordSet)", [&] {
        db = database;
        const QString p = archived ? kArchivePrefix : kProjectPrefix;
        RowValues::Read(rs, p + QStringLiteral("ID"), id);
        RowValues::Read(rs, p + QStringLiteral("Client"), client);
        RowValues::Read(rs, p + QStringLiteral("CustomData"), customData);
        if (auto v = RowValues::Column(rs, p + QStringLiteral("Estimate")))
            Estimate(v->toDouble());
        if (auto v = RowValues::Column(rs, p + QStringLiteral("JobNum")))
            JobNum(v->toString());
        RowValues::Read(rs, p + QStringLiteral("ID"), pJobID);
        if (auto v = RowValues::Column(rs, p + QStringLiteral("Name")))
            Name(v->toString());
        RowValues::Read(rs, p + QStringLiteral("PONum"), PONum);
        RowValues::Read(rs, p + QStringLiteral("BillRate"), ProjBillRate);
        RowValues::Read(rs, p + QStringLiteral("ExtrnRef"), ExternalReference);
        RowValues::Read(rs, p + QStringLiteral("Description"), Description);
        RowValues::Read(rs, p + QStringLiteral("Archive"), pArchive);
        RowValues::Read(rs, p + QStringLiteral("Exclude"), Exclude);
        QString launcher;
        RowValues::Read(rs, p + QStringLiteral("Launcher"), launcher);
        pLauncher = ProjectLauncher::Resolve(launcher);
        if (pLauncher.isEmpty())
            pLauncherStored = launcher;
        // A row of ArchiveTable is an archived project whatever its flag
        // column holds, so that its saves stay in ArchiveTable.
        if (archived)
            pArchive = true;
        rowInArchive = archived;
        pointAt(archived);
    });
}

std::unique_ptr<ProjectListing> ProjectListing::Clone() const
{
    return std::make_unique<ProjectListing>(*this);
}

bool ProjectListing::SaveWithRetainedID(int retainedID)
{
    return Trail("ProjectListing.SaveWithRetainedID", [&] {
        // The engine numbers the new row; the id asked for is not given to
        // it, so no other row's id can be taken over.
        Q_UNUSED(retainedID);
        id = kNewProjectID;
        return Save();
    });
}

void ProjectListing::Archive(bool value)
{
    pArchive = value;
    pointAt(value);
}

void ProjectListing::Estimate(double value)
{
    // Out-of-range values and NaN would make the conversion undefined.
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    if (std::isnan(value))
        value = 0;
    pEstimate = static_cast<int>(std::clamp(std::round(value), kLow, kHigh));
}

void ProjectListing::SetLauncher(const QString& path)
{
    pLauncher = path;
    pLauncherStored.clear();
}

std::optional<FieldDictionary> ProjectListing::GetFields()
{
    return Trail("ProjectListing.GetFields", [&] {
        const QString& p = prefix;
        FieldDictionary fields{
            {p + QStringLiteral("Client"), client},
            {p + QStringLiteral("CustomData"), customData},
            {p + QStringLiteral("Estimate"), Estimate()},
            {p + QStringLiteral("JobNum"), JobNum()},
            {p + QStringLiteral("Name"), pName},
            {p + QStringLiteral("PONum"), PONum},
            {p + QStringLiteral("BillRate"), ProjBillRate},
            {p + QStringLiteral("Description"), Description},
            {p + QStringLiteral("Archive"), pArchive ? 1 : 0},
            {p + QStringLiteral("ExtrnRef"), ExternalReference},
        };
        // ArchiveTable has no Exclude column.
        if (p != kArchivePrefix)
            fields.append({p + QStringLiteral("Exclude"), Exclude ? 1 : 0});
        const QString launcher = pLauncher.isEmpty() ? pLauncherStored : ProjectLauncher::StoredForm(pLauncher);
        fields.append({p + QStringLiteral("Launcher"), launcher});
        return std::optional<FieldDictionary>(fields);
    });
}

bool ProjectListing::Event_PreSave()
{
    savingAsNew = isNew();
    // A new row goes to the table the flag names; a stored row is updated in
    // the table it is in.
    pointAt(savingAsNew || !rowInArchive ? pArchive : *rowInArchive);
    return false;
}

bool ProjectListing::Event_Saved()
{
    if (savingAsNew)
        rowInArchive = prefix == kArchivePrefix;
    return false;
}

void ProjectListing::pointAt(bool archived)
{
    prefix = archived ? kArchivePrefix : kProjectPrefix;
    tableName = archived ? kArchiveTable : kProjectTable;
}
