// Daily-log settings and posted days of the data-file queries. The settings
// are the first row of DLItemsTable, a table without a key; posted days are
// rows of PostedDatesTable. Data files made by this program have neither
// table, so every statement here may fail: failures are logged and the
// members give their empty values.

#include "data/QMDFiles.h"

#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"

#include <QTime>

namespace {

// The settings row: the first row of DLItemsTable, by its hidden row id.
std::unique_ptr<RecordSet> settingsRow(OBDataBase* db, const char* label, const QString& columns)
{
    return QMDQuery::selectRows(db, label,
                                QStringLiteral("SELECT %1 FROM DLItemsTable ORDER BY rowid LIMIT 1").arg(columns));
}

// Writes one setting into the settings row, adding the row when the table
// has none. No commit of its own: outside a transaction the statement
// commits itself, inside one it belongs to the caller's change.
void writeSetting(const QString& column, const QVariant& value, const char* label)
{
    OBDataBase* db = DBOps::DataDB();
    const auto row = settingsRow(db, label, QStringLiteral("rowid"));
    // A settings row that cannot be read must not gain a twin.
    if (!row)
        return;
    if (row->AtEnd())
        QMDQuery::execute(db, label, QStringLiteral("INSERT INTO DLItemsTable (%1) VALUES (?)").arg(column), {value});
    else
        QMDQuery::execute(db, label, QStringLiteral("UPDATE DLItemsTable SET %1 = ? WHERE rowid = ?").arg(column),
                          {value, row->IdxField(0)});
}

// A moment as a day number with the time of day as its fraction (noon of
// day 40000 is 40000.5), the form a bound on stored day numbers takes.
double fractionalDayNumber(const QDateTime& moment)
{
    return Utilities::DateInteger(moment.date()) + QTime(0, 0).secsTo(moment.time()) / 86400.0;
}

} // namespace

QDate QMDFiles::DLDate()
{
    return Trail("QMDFiles.DLDate", [&]() -> QDate {
        const auto rs = settingsRow(DBOps::DataDB(), "QMDFiles.DLDate", QStringLiteral("dli_Date"));
        if (!rs || rs->AtEnd())
            return {};
        const int day = rs->IdxField(0).toInt();
        if (day == 0)
            return {};
        return Utilities::DateFromInteger(day);
    });
}

void QMDFiles::DLDate(const QDate& date)
{
    Trail("QMDFiles.DLDate", [&] {
        if (date.isNull())
            throw NilObjectException();
        writeSetting(QStringLiteral("dli_Date"), Utilities::DateInteger(date), "QMDFiles.DLDate");
    });
}

bool QMDFiles::DLDisabled()
{
    return Trail("QMDFiles.DLDisabled", [&] {
        const auto rs = settingsRow(DBOps::DataDB(), "QMDFiles.DLDisabled", QStringLiteral("dli_Disabled"));
        if (!rs || rs->AtEnd())
            return false;
        return rs->IdxField(0).toInt() != 0;
    });
}

void QMDFiles::DLDisabled(bool value)
{
    Trail("QMDFiles.DLDisabled", [&] {
        writeSetting(QStringLiteral("dli_Disabled"), value ? 1 : 0, "QMDFiles.DLDisabled");
    });
}

QString QMDFiles::DLName()
{
    return Trail("QMDFiles.DLName", [&]() -> QString {
        const auto rs = settingsRow(DBOps::DataDB(), "QMDFiles.DLName", QStringLiteral("dli_Name"));
        if (!rs || rs->AtEnd())
            return {};
        return rs->IdxField(0).toString();
    });
}

void QMDFiles::DLName(const QString& value)
{
    Trail("QMDFiles.DLName", [&] {
        if (value.isEmpty())
            return;
        writeSetting(QStringLiteral("dli_Name"), value, "QMDFiles.DLName");
    });
}

void QMDFiles::DeletePostedDate(int day)
{
    Trail("QMDFiles.DeletePostedDate", [&] {
        QMDQuery::execute(DBOps::DataDB(), "QMDFiles.DeletePostedDate",
                          QStringLiteral("DELETE FROM PostedDatesTable WHERE pd_Date = ?"), {day});
    });
}

int QMDFiles::FindPostedDateByID(int day, int userID)
{
    return Trail("QMDFiles.FindPostedDateByID", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return -1;
        const auto rs = QMDQuery::selectRows(
            db, "QMDFiles.FindPostedDateByID",
            QStringLiteral("SELECT pd_Date FROM PostedDatesTable WHERE pd_Date = ? AND pd_UserID = ?"), {day, userID});
        if (!rs || rs->AtEnd())
            return 0;
        return rs->IdxField(0).toInt();
    });
}

std::optional<QList<int>> QMDFiles::GetPostedDatesIntegerArray(const QDateTime& first, const QDateTime& last)
{
    return Trail("QMDFiles.GetPostedDatesIntegerArray", [&]() -> std::optional<QList<int>> {
        QList<int> days;
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return days;
        QStringList conditions;
        QVariantList values;
        // A bound keeps its time of day: a first moment after the start of
        // a day leaves that day out, a last moment keeps its day.
        if (first.isValid()) {
            conditions << QStringLiteral("pd_Date >= ?");
            values << fractionalDayNumber(first);
        }
        if (last.isValid()) {
            conditions << QStringLiteral("pd_Date <= ?");
            values << fractionalDayNumber(last);
        }
        QString sql = QStringLiteral("SELECT pd_Date FROM PostedDatesTable");
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY pd_Date DESC LIMIT 200");
        const auto rs = QMDQuery::selectRows(db, "QMDFiles.GetPostedDatesIntegerArray", sql, values);
        if (!rs)
            return std::nullopt;
        for (; !rs->AtEnd(); rs->MoveNext()) {
            const int day = rs->IdxField(0).toInt();
            if (day > 0)
                days << day;
        }
        return days;
    });
}
