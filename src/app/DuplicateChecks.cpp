#include "app/DuplicateChecks.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListItemInterface.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/QMDQuery.h"

#include <optional>
#include <vector>

namespace {

// A table to search and its column prefix, from the program's own lists.
struct Scope {
    QString table;
    QString prefix;
};

// Where a job number may already be used: the active projects and, when the
// file has them, the archived ones.
std::vector<Scope> jobNumberScopes(OBDataBase& db)
{
    std::vector<Scope> scopes{{QStringLiteral("ProjectTable"), QStringLiteral("pr_")}};
    if (db.TableExists(QStringLiteral("ArchiveTable")))
        scopes.push_back({QStringLiteral("ArchiveTable"), QStringLiteral("ar_")});
    return scopes;
}

// Whether a row of the scope other than `ownID` holds the value in the
// column (prefix + field), within the client when one is given; nothing when
// the query failed (logged under the label).
std::optional<bool> valueTaken(OBDataBase& db, const char* label, const Scope& scope, const QString& field,
                               const QString& value, std::optional<int> ownID, std::optional<int> clientID)
{
    const QString column = scope.prefix + field;
    QString sql = QStringLiteral("SELECT %1ID, %2 FROM %3 WHERE %2 IS NOT NULL").arg(scope.prefix, column, scope.table);
    QVariantList values;
    if (clientID) {
        sql += QStringLiteral(" AND %1Client = ?").arg(scope.prefix);
        values << *clientID;
    }
    bool taken = false;
    const bool read = QMDQuery::forEachRow(&db, label, sql, values, [&](const QueryRow& row) {
        if (ownID && row.Int(0) == *ownID)
            return true;
        taken = DuplicateChecks::SameValue(row.Text(1), value);
        return !taken;
    });
    if (!read)
        return std::nullopt;
    return taken;
}

// Tells that the data file could not be searched.
void tellFailedCheck()
{
    Globals::MyAlert(QStringLiteral("The data file could not be checked for duplicates, so the item counts as "
                                    "a duplicate. Please try again."),
                     true);
}

bool is(const QString& text, const char* name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace DuplicateChecks {

bool SameValue(const QString& a, const QString& b)
{
    return ListNames::Same(a.trimmed(), b.trimmed());
}

bool DupeItemCheck(ListKind kind, const QString& field, const ListItemInterface* item, int id)
{
    return Trail("App.DupeItemCheck", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        if (!item || item->Name().trimmed().isEmpty())
            return false;

        const bool project = kind == ListKind::Projects;
        QString column;
        if (field.isEmpty() || is(field, "Name"))
            column = QStringLiteral("Name");
        else if (is(field, "Code") && kind == ListKind::Clients)
            column = QStringLiteral("Code");
        else if (is(field, "JobNum") && project)
            column = QStringLiteral("JobNum");
        const bool listed = kind != ListKind::ArchivedProjects && kind != ListKind::Glossary;
        if (column.isEmpty() || !listed)
            throw KeyNotFoundException(QStringLiteral("No uniqueness rule for ") + ListKinds::Name(kind) +
                                       QLatin1Char(' ') + field);

        const QString value = column == QLatin1String("Name") ? item->Name() : item->GetCodeOrRate().toString();

        std::vector<Scope> scopes{{ListKinds::Table(kind), ListKinds::Prefix(kind)}};
        std::optional<int> clientID;
        if (project) {
            const auto* listing = dynamic_cast<const ProjectListing*>(item);
            if (!listing)
                return false;
            const bool jobNumber = column == QLatin1String("JobNum");
            if (!jobNumber || Prefs::BoolPrefs(Prefs::kJobNumbersPerClient))
                clientID = listing->client;
            if (jobNumber)
                scopes = jobNumberScopes(*db);
        }
        for (const Scope& scope : scopes) {
            const auto taken = valueTaken(*db, "App.DupeItemCheck", scope, column, value, id, clientID);
            if (!taken) {
                tellFailedCheck();
                return false;
            }
            if (*taken)
                return false;
        }
        return true;
    });
}

bool CheckForDuplicateJobNum(const QString& jobNumber, int clientID)
{
    return Trail("App.CheckForDuplicateJobNum", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            throw NilObjectException(QStringLiteral("No data file is open."));
        std::optional<int> client;
        if (Prefs::BoolPrefs(Prefs::kJobNumbersPerClient))
            client = clientID;
        for (const Scope& scope : jobNumberScopes(*db)) {
            const auto taken = valueTaken(*db, "App.CheckForDuplicateJobNum", scope, QStringLiteral("JobNum"),
                                          jobNumber, std::nullopt, client);
            if (!taken) {
                tellFailedCheck();
                return true;
            }
            if (*taken)
                return true;
        }
        return false;
    });
}

void MakeCleanJobNum(ProjectListing& /*project*/, const QString& /*text*/)
{
}

} // namespace DuplicateChecks
