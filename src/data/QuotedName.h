#pragma once

#include <QString>

// A table or column name in double quotes, as SQL writes a name that might
// otherwise read as a keyword.
[[nodiscard]] inline QString QuotedName(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}
