#include "app/ExcludedCategories.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

namespace {

const QString kTable = QStringLiteral("ExcludedCategoriesTable");

} // namespace

namespace ExcludedCategories {

std::optional<QStringList> Read(bool create)
{
    return Trail("ExcludedCategories.Read", [&]() -> std::optional<QStringList> {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return std::nullopt;
        if (create) {
            if (!DBOps::VerifyTable(kTable, db))
                return std::nullopt;
        } else if (!db->TableExists(kTable)) {
            return QStringList();
        }
        const auto rows = QMDQuery::selectRows(db, "ExcludedCategories.Read",
                                               QStringLiteral("SELECT exc_CategoryName FROM ExcludedCategoriesTable"));
        if (!rows)
            return std::nullopt;
        QStringList names;
        for (; !rows->AtEnd(); rows->MoveNext()) {
            const QString name = rows->IdxField(0).toString();
            if (!name.isEmpty())
                names << name;
        }
        return names;
    });
}

bool Store(const QStringList& names)
{
    return Trail("ExcludedCategories.Store", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const char* const label = "ExcludedCategories.Store";
        Transaction change(db, label);
        if (!change.Ready())
            return false;
        if (!db->TableExists(kTable)
            && !QMDQuery::execute(db, label,
                                  QStringLiteral("CREATE TABLE ExcludedCategoriesTable(") + DBOps::GetTableSpecs(kTable)
                                      + QLatin1Char(')')))
            return false;
        if (!QMDQuery::execute(db, label, QStringLiteral("DELETE FROM ExcludedCategoriesTable")))
            return false;
        for (const QString& name : names) {
            if (!QMDQuery::execute(db, label,
                                   QStringLiteral("INSERT INTO ExcludedCategoriesTable (exc_CategoryName) VALUES (?)"),
                                   {name}))
                return false;
        }
        return change.Finish();
    });
}

} // namespace ExcludedCategories
