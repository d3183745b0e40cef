#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>

class BoundValues;
class OBDataBase;
class QueryRow;
class RecordSet;

// The one way the program runs a statement: run it on the given database
// and, when it fails, append the engine's message to the SQL error log under
// the caller's "Class.Method" label; then hand back the outcome. Every call
// does nothing and reports failure without a database (logging nothing). The
// error state the caller reads afterwards is the statement's own.
namespace QMDQuery {

// The rows of the query; null without a database, or when the query failed.
[[nodiscard]] std::unique_ptr<RecordSet> selectRows(OBDataBase* db, QAnyStringView label, const QString& sql,
                                                    const QVariantList& values = {});

// Runs one statement with bound values; false without a database, or when
// it failed.
bool execute(OBDataBase* db, QAnyStringView label, const QString& sql, const QVariantList& values = {});

// The same with the values bound by the function, from their own types.
bool executeBound(OBDataBase* db, QAnyStringView label, const QString& sql,
                  const std::function<void(BoundValues&)>& bind);

// Runs one statement once for each of count rows, row n's values bound by
// the function (every parameter each time); false without a database, or
// at the first run that failed, after which nothing more is run.
bool executeEach(OBDataBase* db, QAnyStringView label, const QString& sql, qsizetype count,
                 const std::function<void(qsizetype, BoundValues&)>& bind);

// Hands each row of the query to the function while it runs (false from the
// function stops early); false without a database, or when the query failed.
bool forEachRow(OBDataBase* db, QAnyStringView label, const QString& sql, const QVariantList& values,
                const std::function<bool(const QueryRow&)>& each);

// Hands the rows of the query to the function in sets of at most batchRows
// rows while it runs (false from the function stops early); false without a
// database, or when the query failed.
bool selectInBatches(OBDataBase* db, QAnyStringView label, const QString& sql, const QVariantList& values,
                     qsizetype batchRows, const std::function<bool(RecordSet&)>& each);

// Whether the query gives a row; nothing without a database, or when it
// failed.
[[nodiscard]] std::optional<bool> hasRow(OBDataBase* db, QAnyStringView label, const QString& sql,
                                         const QVariantList& values = {});

// Ids as one bound value a statement reads with json_each(?): a JSON
// array of numbers, however many there are.
template <typename Ids>
[[nodiscard]] QString IdList(const Ids& ids)
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(ids.size()) * 8 + 2);
    text += '[';
    for (const qint64 id : ids) {
        if (text.size() > 1)
            text += ',';
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, id);
        text.append(digits, written.ptr - digits);
    }
    text += ']';
    return QString::fromLatin1(text);
}

} // namespace QMDQuery
