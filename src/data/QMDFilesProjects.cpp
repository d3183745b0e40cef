// Project lookups of the data-file queries: names, clients, job numbers and
// positions of active projects (ProjectTable) and archived ones
// (ArchiveTable).

#include "data/QMDFiles.h"

#include "core/FailureLogs.h"
#include "core/StringArray.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/RecordSet.h"

#include <algorithm>

namespace {

// The table and column prefix of active or archived projects.
struct ProjectTableNames {
    QString table;
    QString prefix;
};

ProjectTableNames projectTable(bool archived)
{
    if (archived)
        return {QStringLiteral("ArchiveTable"), QStringLiteral("ar_")};
    return {QStringLiteral("ProjectTable"), QStringLiteral("pr_")};
}

// The ids of the projects that have a client row, in the order of the
// project pop-up list: client name, then project name ignoring case. The
// active ones come from the shared project record set; archived ones are
// read from ArchiveTable in the same order. The ids are in the column
// "pr_ID" or "ar_ID".
std::unique_ptr<RecordSet> projectsInListOrder(OBDataBase* db, bool archived)
{
    if (!archived)
        return QMDFiles::GetProjRecordSet({}, true, false, {});
    auto rs = db->DBSelect(QStringLiteral("SELECT ArchiveTable.ar_ID FROM ArchiveTable, ClientTable "
                                          "WHERE ArchiveTable.ar_Client = ClientTable.cl_ID "
                                          "ORDER BY ClientTable.cl_Name, ar_Name COLLATE NOCASE"));
    Globals::SQLError(QStringLiteral("QMDFiles.projectsInListOrder"), db);
    return rs;
}

} // namespace

QString QMDFiles::GetProjectFullName(int projectID)
{
    return Trail("QMDFiles.GetProjectFullName", [&]() -> QString {
        const auto project = FindItemByID(QStringLiteral("Project"), projectID);
        if (!project)
            return {};
        return ClientNameFromJobID(projectID, false) + QLatin1Char(':') + project->Name();
    });
}

QString QMDFiles::ClientNameFromJobID(int projectID, bool archived)
{
    return Trail("QMDFiles:ClientNameFromJobID", [&]() -> QString {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return {};
        const ProjectTableNames names = projectTable(archived);
        const auto rs = db->DBSelect(
            QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_ID IN (SELECT %1Client FROM %2 WHERE %1ID = ?)")
                .arg(names.prefix, names.table),
            {projectID});
        Globals::SQLError(QStringLiteral("QMDFiles:ClientNameFromJobID"), db);
        if (!rs || rs->AtEnd())
            return {};
        return rs->IdxField(0).toString();
    });
}

std::shared_ptr<ProjectListing> QMDFiles::GetProjectByJobNum(const QString& jobNum, bool archived)
{
    return Trail("QMDFiles.GetProjectByJobNum", [&]() -> std::shared_ptr<ProjectListing> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        const ProjectTableNames names = projectTable(archived);
        // Exact match without regard to letter case; a job number in the
        // very letter case asked for wins.
        const auto rs = db->DBSelect(QStringLiteral("SELECT * FROM %2 WHERE %1JobNum = ? COLLATE NOCASE "
                                                    "ORDER BY CASE WHEN %1JobNum = ? THEN 0 ELSE 1 END, %1ID")
                                         .arg(names.prefix, names.table),
                                     {jobNum, jobNum});
        Globals::SQLError(QStringLiteral("QMDFiles.GetProjectByJobNum"), db);
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_shared<ProjectListing>(db, *rs, archived);
    });
}

std::shared_ptr<ProjectListing> QMDFiles::GetNthProject(int n, bool archived)
{
    return Trail("QMDFiles:GetNthProject", [&]() -> std::shared_ptr<ProjectListing> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        auto order = projectsInListOrder(db, archived);
        if (!order || order->AtEnd() || order->RecordCount() < n)
            return nullptr;
        for (int row = 1; row < n; ++row)
            order->MoveNext();
        const ProjectTableNames names = projectTable(archived);
        const int projectID = order->Field(names.prefix + QStringLiteral("ID")).toInt();
        const auto rs = db->DBSelect(QStringLiteral("SELECT * FROM %2 WHERE %1ID = ?").arg(names.prefix, names.table),
                                     {projectID});
        Globals::SQLError(QStringLiteral("QMDFiles:GetNthProject"), db);
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_shared<ProjectListing>(db, *rs, archived);
    });
}

int QMDFiles::GetProjectIndex(int projectID, bool archived)
{
    return Trail("QMDFiles.GetProjectIndex", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return -1;
        auto order = projectsInListOrder(db, archived);
        if (!order || order->AtEnd())
            return -1;
        const QString idColumn = projectTable(archived).prefix + QStringLiteral("ID");
        for (int position = 1; !order->AtEnd(); order->MoveNext(), ++position) {
            if (order->Field(idColumn).toInt() == projectID)
                return position;
        }
        return 0;
    });
}

int QMDFiles::MaxProjID()
{
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        return -1;
    // An id must be free in both tables: archiving moves a project with its id.
    int highest = 0;
    for (const bool archived : {false, true}) {
        const ProjectTableNames names = projectTable(archived);
        const auto rs = db->SQLSelect(QStringLiteral("SELECT MAX(%1ID) FROM %2").arg(names.prefix, names.table));
        Globals::SQLError(QStringLiteral("QMDFiles.MaxProjID"), db);
        if (!rs)
            return -1;
        if (!rs->AtEnd())
            highest = std::max(highest, rs->IdxField(0).toInt());
    }
    return highest + 1;
}

int QMDFiles::ProjectCount(bool archived)
{
    return Trail("QMDFiles.ProjectCount", [&] {
        const auto list = GetListArray(archived ? QStringLiteral("Archive") : QStringLiteral("Project"), false);
        return list ? list->Count() : 0;
    });
}
