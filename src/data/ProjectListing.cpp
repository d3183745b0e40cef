/*
 * Holds one project in memory and carries it to and from a row of ProjectTable or ArchiveTable,
 * whose column names differ by prefix. The row constructor fills the properties; on a save,
 * PrepareWrite names the columns and BindColumns supplies the values in that same order. Both read
 * the prefix, which pointAt changes together with the table name. Event_PreSave therefore has to
 * settle the table before the columns are chosen, and Event_Saved notes where an inserted row
 * went.
 */
#include "data/ProjectListing.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/ListNames.h"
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
    m_prefix = kProjectPrefix;
    m_db = DBOps::DataDB();
}

ProjectListing::ProjectListing(OBDataBase* database, const QString& jobNum)
{
    m_db = database;
    tableName = kProjectTable;
    m_prefix = kProjectPrefix;
    JobNum(jobNum);
}

// The table that holds the row stays unknown here, so a save follows the archive flag, which
// starts as false.
ProjectListing::ProjectListing(OBDataBase* database, int projectID, int clientID, const QString& name,
                               const QString& jobNum, const QString& launcher, const QString& custom, double estimate,
                               double billRate)
{
    m_db = database;
    tableName = kProjectTable;
    m_prefix = kProjectPrefix;
    m_id = projectID;
    client = clientID;
    Name(name);
    JobNum(jobNum);
    SetLauncher(launcher);
    customData = custom;
    Estimate(estimate);
    ProjBillRate = billRate;
}

ProjectListing::ProjectListing(OBDataBase* database, const ResultRow& rs, bool archived)
{
    Trail("ProjectListing.ProjectListing", [&] {
        m_db = database;
        const QString p = archived ? kArchivePrefix : kProjectPrefix;
        RowValues::Read(rs, p + QStringLiteral("ID"), m_id);
        RowValues::Read(rs, p + QStringLiteral("Client"), client);
        RowValues::Read(rs, p + QStringLiteral("CustomData"), customData);
        if (auto v = RowValues::Column(rs, p + QStringLiteral("Estimate")))
            Estimate(v->toDouble());
        if (auto v = RowValues::Column(rs, p + QStringLiteral("JobNum")))
            JobNum(v->toString());
        RowValues::Read(rs, p + QStringLiteral("ID"), m_jobID);
        if (auto v = RowValues::Column(rs, p + QStringLiteral("Name")))
            Name(v->toString());
        RowValues::Read(rs, p + QStringLiteral("PONum"), PONum);
        RowValues::Read(rs, p + QStringLiteral("BillRate"), ProjBillRate);
        RowValues::Read(rs, p + QStringLiteral("ExtrnRef"), ExternalReference);
        RowValues::Read(rs, p + QStringLiteral("Description"), Description);
        RowValues::Read(rs, p + QStringLiteral("Archive"), m_archive);
        RowValues::Read(rs, p + QStringLiteral("Exclude"), Exclude);
        QString launcher;
        RowValues::Read(rs, p + QStringLiteral("Launcher"), launcher);
        // Only a path that resolves becomes the launcher. Otherwise the raw text is kept, so that
        // a save writes the same value again and does not erase a reference this system cannot
        // read.
        m_launcher = ProjectLauncher::Resolve(launcher);
        if (m_launcher.isEmpty())
            m_launcherStored = launcher;
        // A row of ArchiveTable is an archived project whatever its flag
        // column holds, so that its saves stay in ArchiveTable.
        if (archived)
            m_archive = true;
        m_rowInArchive = archived;
        pointAt(archived);
    });
}

std::unique_ptr<ProjectListing> ProjectListing::Clone() const
{
    return std::make_unique<ProjectListing>(*this);
}

bool ProjectListing::SaveAsNew()
{
    return Trail("ProjectListing.SaveAsNew", [&] {
        // The engine numbers the new row, so no other row's id can be taken
        // over.
        m_id = kNewProjectID;
        // With the new id set, isNew is true and Event_PreSave picks the table by the archive
        // flag, even for a record read from the other table.
        return Save();
    });
}

void ProjectListing::Archive(bool value)
{
    m_archive = value;
    pointAt(value);
}

void ProjectListing::Estimate(double value)
{
    // Held within a range that keeps cents, so the stored value is always a
    // finite amount.
    constexpr double kLimit = 1e15;
    // NaN and infinity become 0 and are not clamped; comparisons with NaN are false, so no bound
    // would catch it. A finite 2e15 is cut to 1e15 before rounding.
    m_estimate = std::isfinite(value) ? Utilities::QMRound(std::clamp(value, -kLimit, kLimit)) : 0.0;
}

void ProjectListing::SetLauncher(const QString& path)
{
    m_launcher = path;
    // Without this, clearing the launcher with an empty path would make BindColumns write the old
    // stored text back.
    m_launcherStored.clear();
}

const RecordColumns* ProjectListing::PrepareWrite()
{
    const auto columnsOf = [](const QString& table, const QString& p, bool withExclude) {
        QStringList names;
        for (const char* name : {"Client", "CustomData", "Estimate", "JobNum", "Name", "PONum", "BillRate",
                                 "Description", "Archive", "ExtrnRef"})
            names << p + QLatin1String(name);
        if (withExclude)
            names << p + QStringLiteral("Exclude");
        names << p + QStringLiteral("Launcher");
        return RecordColumns(table, p + QStringLiteral("ID"), names);
    };
    // Built once, on the first call, and kept for the life of the program, so the returned pointer
    // stays valid.
    static const RecordColumns projectColumns = columnsOf(kProjectTable, kProjectPrefix, true);
    // ArchiveTable has no Exclude column.
    static const RecordColumns archiveColumns = columnsOf(kArchiveTable, kArchivePrefix, false);
    return m_prefix == kArchivePrefix ? &archiveColumns : &projectColumns;
}

void ProjectListing::BindColumns(BoundValues& values) const
{
    // Values meet their columns by position, so a column added in PrepareWrite needs its value at
    // the same place here. Exclude comes just before Launcher.
    values.Int(client)
        .Text(customData)
        .Double(Estimate())
        .Text(JobNum())
        .Text((KeepNameSpelling ? m_name : ListNames::Composed(m_name)))
        .Text(PONum)
        .Double(ProjBillRate)
        .Text(Description)
        .Bool(m_archive)
        .Text(ExternalReference);
    if (m_prefix != kArchivePrefix)
        values.Bool(Exclude);
    values.Text(m_launcher.isEmpty() ? m_launcherStored : ProjectLauncher::StoredForm(m_launcher));
}

bool ProjectListing::Event_PreSave()
{
    // Taken before the write, since an insert replaces the id and isNew would then be false.
    // Example: a project read from ProjectTable and then flagged archived is still updated in
    // ProjectTable, while SaveAsNew on the same record goes to ArchiveTable.
    m_savingAsNew = isNew();
    // A new row goes to the table the flag names; a stored row is updated in
    // the table it is in.
    pointAt(m_savingAsNew || !m_rowInArchive ? m_archive : *m_rowInArchive);
    return false;
}

bool ProjectListing::Event_Saved()
{
    // Only an insert can settle the table anew; the prefix still shows the one Event_PreSave
    // chose.
    if (m_savingAsNew)
        m_rowInArchive = m_prefix == kArchivePrefix;
    return false;
}

void ProjectListing::pointAt(bool archived)
{
    m_prefix = archived ? kArchivePrefix : kProjectPrefix;
    tableName = archived ? kArchiveTable : kProjectTable;
}
