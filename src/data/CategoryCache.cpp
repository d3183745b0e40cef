/*
 * Keeps the billing categories of one data file in a single process-wide table, filled as a whole
 * by the first look-up that needs it. Each look-up compares the database and its change stamp with
 * those of the last read and reads again on a difference. Callers share ownership of what they
 * get, so clearing the table leaves their objects alive.
 */
#include "data/CategoryCache.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

#include <QHash>

namespace {

const char* const kCategoryTable = "BillCatTable";

struct Cache {
    // The wrapper and its change stamp the categories were read under.
    OBDataBase* database = nullptr;
    quint64 stamp = 0;
    bool filled = false;
    QHash<int, std::shared_ptr<CategoryListing>> byID;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

void fill(Cache& c, OBDataBase* database)
{
    c.byID.clear();
    c.filled = false;
    c.database = database;
    // Taken before the query: a change that comes after this point makes the stamps differ, and
    // the next look-up reads again.
    c.stamp = database->ChangeStamp(kCategoryTable);
    const bool ok = QMDQuery::forEachRow(database, "CategoryCache.Find", QStringLiteral("SELECT * FROM BillCatTable"),
                                         {}, [&](const QueryRow& row) {
                                             auto category = std::make_shared<CategoryListing>(database, row);
                                             c.byID.insert(category->GetID(), std::move(category));
                                             return true;
                                         });
    // A failed read is tried again at the next look-up.
    c.filled = ok;
}

} // namespace

namespace CategoryCache {

std::shared_ptr<CategoryListing> Find(int id)
{
    return Trail("CategoryCache.Find", [&]() -> std::shared_ptr<CategoryListing> {
        OBDataBase* database = DBOps::DataDB();
        if (!database)
            return nullptr;
        Cache& c = cache();
        if (!c.filled || c.database != database || c.stamp != database->ChangeStamp(kCategoryTable))
            fill(c, database);
        // The row is looked up first even for id 0, so without a stored row 0 the result is null
        // whatever the standard-rate mode says.
        const auto found = c.byID.constFind(id);
        if (found == c.byID.constEnd())
            return nullptr;
        std::shared_ptr<CategoryListing> category = *found;
        if (id == CategoryListing::kStandardRateID) {
            // The application's own standard category stands for the row.
            category = Prefs::BytePrefs(Prefs::kStandardRateMode) > 0 ? DBOps::StandardRateCategory() : nullptr;
        }
        if (!category || category->Name().isEmpty())
            return nullptr;
        return category;
    });
}

void Invalidate()
{
    Cache& c = cache();
    // The old stamp may stay, because filled being false is enough to force a new read.
    c.byID.clear();
    c.filled = false;
    c.database = nullptr;
}

} // namespace CategoryCache
