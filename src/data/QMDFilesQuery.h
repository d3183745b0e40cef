#pragma once

// What the query units of QMDFiles and the list models share: the projects
// query, the statement calls (QMDQuery.h) and the per-type list models.

#include "core/StringArray.h"
#include "data/ListModel.h"
#include "data/QMDFiles.h"
#include "data/QMDQuery.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>

class OBDataBase;
class RecordSet;

namespace QMDQuery {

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
