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
#include "data/QMDFilesQuery.h"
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

// The query of the projects that have a client row with the columns, in
// the order of GetNthProject: client name, then project name ignoring
// case. Active ones leave out those flagged archived; archived ones are the
// rows of ArchiveTable.
QString projectsInListOrder(bool archived, const QString& columns)
{
    if (!archived)
        return QMDQuery::projectsQuery(columns, {}, false, false, true);
    return QStringLiteral("SELECT %1 FROM ArchiveTable, ClientTable WHERE ArchiveTable.ar_Client = ClientTable.cl_ID "
                          "ORDER BY ClientTable.cl_Name COLLATE QMNOCASE, ClientTable.cl_ID, ar_Name COLLATE "
                          "QMNOCASE, ar_ID")
        .arg(columns);
}

} // namespace

QString QMDFiles::GetProjectFullName(int projectID)
{
    return Trail("QMDFiles.GetProjectFullName", [&]() -> QString {
        const auto project = FindItemByID(ListKind::Projects, projectID);
        if (!project)
            return {};
        return ClientNameFromJobID(projectID, false) + QLatin1Char(':') + project->Name();
    });
}

QString QMDFiles::ClientNameFromJobID(int projectID, bool archived)
{
    return Trail("QMDFiles.ClientNameFromJobID", [&]() -> QString {
        const ProjectTableNames names = projectTable(archived);
        const auto rs = QMDQuery::selectRows(
            DBOps::DataDB(), "QMDFiles.ClientNameFromJobID",
            QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_ID IN (SELECT %1Client FROM %2 WHERE %1ID = ?)")
                .arg(names.prefix, names.table),
            {projectID});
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
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetProjectByJobNum",
                                             QStringLiteral("SELECT * FROM %2 WHERE %1JobNum = ? COLLATE QMNOCASE "
                                                            "ORDER BY CASE WHEN %1JobNum = ? THEN 0 ELSE 1 END, %1ID")
                                                 .arg(names.prefix, names.table),
                                             {jobNum, jobNum});
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_shared<ProjectListing>(db, *rs, archived);
    });
}

std::shared_ptr<ProjectListing> QMDFiles::GetNthProject(int n, bool archived)
{
    return Trail("QMDFiles.GetNthProject", [&]() -> std::shared_ptr<ProjectListing> {
        OBDataBase* db = DBOps::DataDB();
        const QString columns = projectTable(archived).table + QStringLiteral(".*");
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetNthProject",
                                             projectsInListOrder(archived, columns) + QStringLiteral(" LIMIT 1 OFFSET ?"),
                                             {std::max(n, 1) - 1});
        if (!rs || rs->AtEnd())
            return nullptr;
        return std::make_shared<ProjectListing>(db, *rs, archived);
    });
}

int QMDFiles::GetProjectIndex(int projectID, bool archived)
{
    return Trail("QMDFiles.GetProjectIndex", [&] {
        const QString idColumn = projectTable(archived).prefix + QStringLiteral("ID");
        const auto order =
            QMDQuery::selectRows(DBOps::DataDB(), "QMDFiles.GetProjectIndex", projectsInListOrder(archived, idColumn));
        if (!order || order->AtEnd())
            return -1;
        for (int position = 1; !order->AtEnd(); order->MoveNext(), ++position) {
            if (order->IdxField(0).toInt() == projectID)
                return position;
        }
        return 0;
    });
}

int QMDFiles::MaxProjID()
{
    return Trail("QMDFiles.MaxProjID", [&] {
        OBDataBase* db = DBOps::DataDB();
        // An id must be free in both tables: archiving moves a project with its id.
        int highest = 0;
        for (const bool archived : {false, true}) {
            const ProjectTableNames names = projectTable(archived);
            const auto rs = QMDQuery::selectRows(db, "QMDFiles.MaxProjID",
                                                 QStringLiteral("SELECT MAX(%1ID) FROM %2").arg(names.prefix, names.table));
            if (!rs)
                return -1;
            if (!rs->AtEnd())
                highest = std::max(highest, rs->IdxField(0).toInt());
        }
        return highest + 1;
    });
}

int QMDFiles::ProjectCount(bool archived)
{
    return Trail("QMDFiles.ProjectCount", [&] {
        const auto list = GetListArray(archived ? ListKind::ArchivedProjects : ListKind::Projects, false);
        return list ? list->Count() : 0;
    });
}
