#include "data/DBOps.h"

#include "core/FailureLogs.h"
#include "data/OBDataBase.h"

namespace {

std::unique_ptr<OBDataBase>& dataDatabase()
{
    static std::unique_ptr<OBDataBase> database;
    return database;
}

} // namespace

namespace DBOps {

OBDataBase* DataDB()
{
    return dataDatabase().get();
}

void SetDataDB(std::unique_ptr<OBDataBase> database)
{
    dataDatabase() = std::move(database);
    // Registered here rather than at load time: a static library may leave
    // out a unit whose only use is a registration.
    Globals::SetMainDatabaseProvider([]() -> const SqlErrorSource* { return DataDB(); });
}

} // namespace DBOps
