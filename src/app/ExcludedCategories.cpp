#include "app/ExcludedCategories.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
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
        const auto rows = db->DBSelect(QStringLiteral("SELECT exc_CategoryName FROM ExcludedCategoriesTable"));
        Globals::SQLError(QStringLiteral("ExcludedCategories.Read"), db);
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
        Transaction change(db);
        if (!change.Ready())
            return false;
        auto failed = [&] {
            Globals::SQLError(QStringLiteral("ExcludedCategories.Store"), db);
            return false;
        };
        if (!db->TableExists(kTable)
            && !db->Execute(QStringLiteral("CREATE TABLE ExcludedCategoriesTable(") + DBOps::GetTableSpecs(kTable) +
                            QLatin1Char(')')))
            return failed();
        if (!db->Execute(QStringLiteral("DELETE FROM ExcludedCategoriesTable")))
            return failed();
        for (const QString& name : names) {
            if (!db->Execute(QStringLiteral("INSERT INTO ExcludedCategoriesTable (exc_CategoryName) VALUES (?)"),
                             {name}))
                return failed();
        }
        return change.Finish();
    });
}

} // namespace ExcludedCategories
