#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Utilities {

// Day numbers: whole days from 1 January 1904 (day 0) to the date's local
// calendar day. 0 also stands for a missing date.
qint32 DateInteger(const QDate& date);
qint32 DateInteger(const QDateTime& dateTime);
QDate DateFromInteger(qint32 dayNumber);

} // namespace Utilities
