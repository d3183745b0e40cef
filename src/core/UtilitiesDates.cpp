#include "core/UtilitiesDates.h"

namespace {
const QDate kEpoch(1904, 1, 1);
}

namespace Utilities {

qint32 DateInteger(const QDate& date)
{
    return date.isValid() ? static_cast<qint32>(kEpoch.daysTo(date)) : 0;
}

qint32 DateInteger(const QDateTime& dateTime)
{
    return DateInteger(dateTime.date());
}

QDate DateFromInteger(qint32 dayNumber)
{
    return kEpoch.addDays(dayNumber);
}

} // namespace Utilities
