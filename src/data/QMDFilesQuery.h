#pragma once

// What the query units of QMDFiles and the list models share: the statement
// steps every data-file query repeats, and the per-type list models.

#include "core/StringArray.h"
#include "data/ListModel.h"
#include "data/QMDFiles.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>

class OBDataBase;
class RecordSet;

// Run the statement on the given database, log a failure to the SQL error
// log under the caller's "Class.Method" label, hand back the outcome.
namespace QMDQuery {

// The rows of the query; null without a database, or when the query failed
// (logged under the label).
[[nodiscard]] std::unique_ptr<RecordSet> selectRows(OBDataBase* db, const char* label, const QString& sql,
                                                    const QVariantList& values = {});

// Runs one statement; false without a database, or when it failed (logged
// under the label).
bool execute(OBDataBase* db, const char* label, const QString& sql, const QVariantList& values = {});

// Logs the database's last failure under the label.
void logFailure(OBDataBase* db, const char* label);

// The query of active projects with a client row, their columns as given:
// under the condition, of one client (a "?" for its id) with the flag,
// archived ones with the flag, by client and project name with the flag.
[[nodiscard]] QString projectsQuery(const QString& columns, const QString& condition, bool oneClient,
                                    bool includeArchived, bool sortByName);

} // namespace QMDQuery

// The models of the lists and the pop-up lists built from them.
struct QMDFiles::Lists {
    struct Entry {
        std::unique_ptr<ListModel> model;
        // Built from the model; null until requested.
        std::shared_ptr<StringArray> names;
        // The data file the names were built for (DBOps::DataDBGeneration).
        quint64 namesGeneration = 0;
    };
    std::map<ListKind, Entry> byKind;
};
