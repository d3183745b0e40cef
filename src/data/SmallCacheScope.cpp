#include "data/SmallCacheScope.h"

#include "data/OBDataBase.h"

#include <QByteArray>
#include <sqlite3.h>

namespace {

// Set and read straight through the engine: the wrapper's error state stays
// that of its caller's last statement.
void setCacheSize(sqlite3* engine, long long size)
{
    const QByteArray sql = "PRAGMA cache_size = " + QByteArray::number(size);
    sqlite3_exec(engine, sql.constData(), nullptr, nullptr, nullptr);
}

} // namespace

SmallCacheScope::SmallCacheScope(OBDataBase* database, int cacheKiB)
    : m_engine(database ? database->GetEngineDB() : nullptr)
{
    if (!m_engine)
        return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_engine, "PRAGMA cache_size", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        m_before = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    // A cache already as small (or smaller) is left as it is.
    const long long small = -static_cast<long long>(cacheKiB);
    if (m_before == 0 || (m_before < 0 && m_before >= small)) {
        m_engine = nullptr;
        return;
    }
    setCacheSize(m_engine, small);
}

SmallCacheScope::~SmallCacheScope()
{
    if (m_engine)
        setCacheSize(m_engine, m_before);
}
