#include "data/QMDQuery.h"

#include "core/FailureLogs.h"
#include "data/OBDataBase.h"

namespace {

void logFailure(OBDataBase* db, QAnyStringView label)
{
    if (db->Error())
        Globals::SQLError(label.toString(), db);
}

} // namespace

namespace QMDQuery {

std::unique_ptr<RecordSet> selectRows(OBDataBase* db, QAnyStringView label, const QString& sql,
                                      const QVariantList& values)
{
    if (!db)
        return nullptr;
    auto rs = db->DBSelect(sql, values);
    if (!rs)
        logFailure(db, label);
    return rs;
}

bool execute(OBDataBase* db, QAnyStringView label, const QString& sql, const QVariantList& values)
{
    if (!db)
        return false;
    if (db->Execute(sql, values))
        return true;
    logFailure(db, label);
    return false;
}

bool executeBound(OBDataBase* db, QAnyStringView label, const QString& sql,
                  const std::function<void(BoundValues&)>& bind)
{
    if (!db)
        return false;
    if (db->ExecuteBound(sql, bind))
        return true;
    logFailure(db, label);
    return false;
}

bool executeEach(OBDataBase* db, QAnyStringView label, const QString& sql, qsizetype count,
                 const std::function<void(qsizetype, BoundValues&)>& bind)
{
    if (!db)
        return false;
    if (db->ExecuteEach(sql, count, bind))
        return true;
    logFailure(db, label);
    return false;
}

bool forEachRow(OBDataBase* db, QAnyStringView label, const QString& sql, const QVariantList& values,
                const std::function<bool(const QueryRow&)>& each)
{
    if (!db)
        return false;
    if (db->ForEachRow(sql, values, each))
        return true;
    logFailure(db, label);
    return false;
}

bool selectInBatches(OBDataBase* db, QAnyStringView label, const QString& sql, const QVariantList& values,
                     qsizetype batchRows, const std::function<bool(RecordSet&)>& each)
{
    if (!db)
        return false;
    if (db->SelectInBatches(sql, values, batchRows, each))
        return true;
    logFailure(db, label);
    return false;
}

std::optional<bool> hasRow(OBDataBase* db, QAnyStringView label, const QString& sql, const QVariantList& values)
{
    if (!db)
        return std::nullopt;
    const auto found = db->HasRow(sql, [&](BoundValues& bound) {
        for (const QVariant& value : values)
            bound.Value(value);
    });
    if (!found)
        logFailure(db, label);
    return found;
}

} // namespace QMDQuery
