#include "data/DBObj.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/QuotedName.h"
#include "data/RecordSet.h"

namespace {

QString marks(qsizetype count)
{
    QStringList all;
    for (qsizetype i = 0; i < count; ++i)
        all << QStringLiteral("?");
    return all.join(QLatin1Char(','));
}

} // namespace

RecordColumns::RecordColumns(QString table, QString idColumn, QStringList columns, const QString& initialIDColumn)
    : m_table(std::move(table)), m_idColumn(std::move(idColumn)), m_columns(std::move(columns))
{
    QStringList names;
    QStringList assignments;
    for (const QString& column : std::as_const(m_columns)) {
        names << QuotedName(column);
        assignments << QuotedName(column) + QStringLiteral(" = ?");
    }
    const QString table_ = QuotedName(m_table);
    const QString id = QuotedName(m_idColumn);
    const QString list = names.join(QLatin1Char(','));

    // The engine gives the row the id AUTOINCREMENT chooses: one above the
    // highest id the table ever had (sqlite_sequence) or has.
    const QString nextID =
        QStringLiteral("(SELECT MAX(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = '%1' COLLATE NOCASE), 0), "
                       "COALESCE((SELECT MAX(%2) FROM %3), 0)) + 1)")
            .arg(m_table, id, table_);
    m_nextID = QStringLiteral("SELECT ") + nextID;
    if (initialIDColumn.isEmpty()) {
        m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, list, marks(m_columns.size()));
    } else {
        // A new record's initial id is that same id, worked out by the same
        // rule inside the statement, so the row lands whole in one statement.
        QStringList values;
        for (const QString& column : std::as_const(m_columns)) {
            values << (column.compare(initialIDColumn, Qt::CaseInsensitive) == 0
                           ? QStringLiteral("COALESCE(NULLIF(?, 0), %1)").arg(nextID)
                           : QStringLiteral("?"));
        }
        m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, list, values.join(QLatin1Char(',')));
    }
    m_insertWithID = QStringLiteral("INSERT INTO %1 (%2,%3) VALUES (%4)")
                         .arg(table_, list, id, marks(m_columns.size() + 1));
    m_update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table_, assignments.join(QLatin1Char(',')), id);
}

bool DBObj::Save()
{
    return Trail("DBObj.Save", [&] {
        if (tableName.isEmpty())
            return false;
        if (Event_PreSave())
            return false;
        bool written = false;
        const bool failed = isNew() ? AddListing(written) : EditListing(written);
        if (!written)
            return false;
        Event_IDAssigned();
        if (failed)
            return false;
        return !Event_Saved();
    });
}

bool DBObj::LookUpRow(const char* label)
{
    m_rowFound = false;
    const RecordColumns* columns = m_db ? PrepareWrite() : nullptr;
    if (!columns)
        return false;
    const auto rows = QMDQuery::selectRows(
        m_db, label,
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QuotedName(columns->Table()), QuotedName(columns->IDColumn())), {m_id});
    if (!rows)
        return false;
    m_rowFound = !rows->AtEnd();
    return true;
}

bool DBObj::AddListing(bool& written)
{
    return Trail("DBObj.AddListing", [&] {
        written = false;
        if (!m_db || tableName.isEmpty() || m_prefix.isEmpty())
            return false;
        const RecordColumns* columns = PrepareWrite();
        if (!columns)
            return false;

        const std::optional<qint64> fixedID = InsertID();
        written = true;
        // One statement: it lands whole by itself, or with the caller's change
        // when one is open.
        const bool ok =
            QMDQuery::executeBound(m_db, "DBObj.AddListing", fixedID ? columns->InsertWithIDSQL() : columns->InsertSQL(),
                                   [&](BoundValues& values) {
                                       BindColumns(values);
                                       if (fixedID)
                                           values.Int(*fixedID);
                                   });
        if (!ok)
            return true;
        const qint64 newID = m_db->LastInsertRowID();
        if (fixedID)
            m_id = static_cast<int>(*fixedID);
        else if (newID >= 1)
            m_id = static_cast<int>(newID);
        return false;
    });
}

bool DBObj::EditListing(bool& written)
{
    return Trail("DBObj.EditListing", [&] {
        written = false;
        if (!m_db || tableName.isEmpty() || m_prefix.isEmpty())
            return false;
        const RecordColumns* columns = PrepareWrite();
        if (!columns || columns->Columns().isEmpty())
            return false;

        written = true;
        const bool ok = QMDQuery::executeBound(m_db, "DBObj.EditListing", columns->UpdateSQL(), [&](BoundValues& values) {
            BindColumns(values);
            values.Int(m_id);
        });
        return !ok;
    });
}
