#include "data/TextCollation.h"

#include <QStringView>
#include <sqlite3.h>

namespace {

// SQLite hands both texts over as native UTF-16 (aligned, as asked at
// registration), so they are compared in place without a copy.
int compareTexts(void* /*context*/, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const QStringView a(static_cast<const char16_t*>(left), leftBytes / 2);
    const QStringView b(static_cast<const char16_t*>(right), rightBytes / 2);
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

bool RegisterTextCollation(sqlite3* connection)
{
    if (!connection)
        return false;
    return sqlite3_create_collation_v2(connection, TextCollation::kName, SQLITE_UTF16_ALIGNED, nullptr,
                                       &compareTexts, nullptr) == SQLITE_OK;
}
