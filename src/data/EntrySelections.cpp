#include "data/EntrySelections.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

namespace {

QString unexportedEntries(bool withCodes, const QString& role = QStringLiteral("u.us_LEDESRole"))
{
    return Trail("EntrySelections.UnexportedEntries", [&] {
        QString sql = QStringLiteral("SELECT u.us_Name, u.us_FirstName, u.us_LastName, ");
        if (withCodes)
            sql += QStringLiteral("u.us_ExtrnRef, %1 AS us_LEDESRole, ").arg(role);
        sql += QStringLiteral("c.cl_Name, c.cl_Code, p.pr_Name, p.pr_JobNum, p.pr_CustomData, p.pr_Estimate, "
                              "p.pr_PONum, b.bc_Name, ");
        switch (Prefs::BytePrefs(Prefs::kStandardRateMode)) {
        case 1:
            sql += QStringLiteral(" CASE WHEN d.de_Category > 0 THEN b.bc_Rate WHEN d.de_Category = 0 THEN "
                                  "c.cl_BillRate END As Rate, ");
            break;
        case 2:
            sql += QStringLiteral(" CASE WHEN d.de_Category > 0 THEN b.bc_Rate WHEN d.de_Category = 0 THEN "
                                  "p.pr_BillRate END As Rate, ");
            break;
        default:
            sql += QStringLiteral(" b.bc_Rate As Rate, ");
            break;
        }
        if (withCodes)
            sql += QStringLiteral("b.bc_ExtrnRef, b.bc_LEDESType, ");
        // Every entry, whether or not its category, project, client or
        // timekeeper has a row.
        sql += QStringLiteral("d.* FROM DataEntryTable d "
                              "LEFT JOIN BillCatTable b ON d.de_Category = b.bc_ID "
                              "LEFT JOIN ProjectTable p ON d.de_JobID = p.pr_ID "
                              "LEFT JOIN ClientTable c ON d.de_Client = c.cl_ID "
                              "LEFT JOIN UserTable u ON d.de_Timekeeper = u.us_ID "
                              "WHERE de_ID > 0 AND IFNULL(de_Exported, 0) = 0");
        return sql;
    });
}

} // namespace

namespace EntrySelections {

QString UnexportedEntries() { return unexportedEntries(false); }

QString UnexportedEntriesWithCodes() { return unexportedEntries(true); }

QString UnexportedEntriesWithCodes(const QString& role) { return unexportedEntries(true, role); }

QList<int> ProjectIDsOfClient(int clientID)
{
    return Trail("EntrySelections.ProjectIDsOfClient", [&] {
        QList<int> ids;
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return ids;
        const bool read = QMDQuery::forEachRow(db, "EntrySelections.ProjectIDsOfClient",
                                               QStringLiteral("SELECT pr_ID FROM ProjectTable WHERE pr_Client = ?"),
                                               {clientID}, [&](const QueryRow& row) {
                                                   ids.append(static_cast<int>(row.Int(0)));
                                                   return true;
                                               });
        if (!read)
            return QList<int>();
        return ids;
    });
}

} // namespace EntrySelections
