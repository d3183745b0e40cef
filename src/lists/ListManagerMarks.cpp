/*
 * Writes one listing's mark through an UPDATE picked by list number, with the mark and the
 * listing's id bound as parameters, and alerts the user when there is no database or the statement
 * fails.
 */
#include "lists/ListManagerMarks.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "lists/ListManagerRows.h"

namespace ListManagerMarks {

namespace {
// The statements by list, from the program's own table and column names.
const char* const kStatements[ListManagerLists::kCount] = {
    "UPDATE ClientTable SET cl_Exclude = ? WHERE cl_ID = ?",
    "UPDATE ProjectTable SET pr_Exclude = ? WHERE pr_ID = ?",
    "UPDATE BillCatTable SET bc_Exclude = ? WHERE bc_ID = ?",
    "UPDATE MarkupTable SET mu_Exclude = ? WHERE mu_ID = ?",
    "UPDATE UserTable SET us_Exclude = ? WHERE us_ID = ?",
};
} // namespace

bool Store(OBDataBase* db, int list, qint64 id, bool mark)
{
    return Trail("ListManager.HandleHideCheck", [&] {
        // Tested before the database, so a call with nothing to store succeeds without an alert
        // even when db is null. The range test also keeps list a valid index into kStatements.
        if (list < 0 || list >= ListManagerLists::kCount || id == 0)
            return true;
        if (!db) {
            Globals::MyAlert(QStringLiteral("There is a problem with the database."), true);
            return false;
        }
        // The values are bound in placeholder order: the mark first, then the id.
        const bool stored =
            QMDQuery::executeBound(db, "ListManager.HandleHideCheck", QString::fromLatin1(kStatements[list]),
                                   [&](BoundValues& values) { values.Bool(mark).Int(id); });
        if (!stored) {
            Globals::MyAlert(QStringLiteral("The mark could not be stored: there is a problem with the database."),
                             true);
        }
        return stored;
    });
}

} // namespace ListManagerMarks
