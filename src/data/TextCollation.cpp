#include "data/TextCollation.h"

#include <QString>
#include <sqlite3.h>

namespace {

int compareTexts(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const QString left = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int order = QString::compare(left, right, Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

void RegisterTextCollation(sqlite3* database)
{
    if (!database)
        return;
    sqlite3_create_collation_v2(database, "QMNOCASE", SQLITE_UTF8, nullptr, compareTexts, nullptr);
}
