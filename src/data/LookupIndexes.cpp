/*
 * Holds one fixed list of table and column pairs and brings a data file's indexes into line with
 * it. Create first asks the file which columns exist and which already lead an index, collects the
 * pairs left over, and only then opens a transaction to add them. Names and Leads answer from the
 * same list without touching a database, so they tell what is planned, not what a given file has.
 */
#include "data/LookupIndexes.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

struct Lookup {
    const char* table;
    const char* column;
};

// Create, Names and Leads all go through this list, so a new row here is enough to add an index.
constexpr Lookup kLookups[] = {
    {"DataEntryTable", "de_ImportID"}, {"DataEntryTable", "de_JobID"},  {"DataEntryTable", "de_Client"},
    {"DataEntryTable", "de_EntryDate"}, {"ClientTable", "cl_Name"},     {"ProjectTable", "pr_Name"},
    {"BillCatTable", "bc_Name"},        {"UserTable", "us_Name"},       {"MarkupTable", "mu_Name"},
    {"GlossaryTable", "gl_Name"},
};

QString indexName(const Lookup& lookup)
{
    return QStringLiteral("qm_%1_%2").arg(QString::fromLatin1(lookup.table), QString::fromLatin1(lookup.column));
}

// The first column of each index the table has, lower case.
QStringList leadingColumns(OBDataBase& database, const QString& table)
{
    QStringList columns;
    // Only seqno 0 counts: an index on (a, b) serves a look-up by a but not one by b alone.
    auto rows = database.DBSelect(QStringLiteral("SELECT info.name FROM pragma_index_list(?) AS list, "
                                                 "pragma_index_info(list.name) AS info WHERE info.seqno = 0"),
                                  {table});
    if (rows) {
        for (const QVariantList& row : rows->Rows())
            columns << row.value(0).toString().toLower();
    }
    return columns;
}

} // namespace

namespace LookupIndexes {

QStringList Names()
{
    QStringList names;
    for (const Lookup& lookup : kLookups)
        names << indexName(lookup);
    return names;
}

bool Leads(QStringView table, QStringView column)
{
    // Table and column must match within one pair: ClientTable with de_JobID gives false, though
    // each occurs in the list.
    return std::any_of(std::begin(kLookups), std::end(kLookups), [&](const Lookup& lookup) {
        return table.compare(QLatin1StringView(lookup.table), Qt::CaseInsensitive) == 0
               && column.compare(QLatin1StringView(lookup.column), Qt::CaseInsensitive) == 0;
    });
}

bool Create(OBDataBase& database, const QString& label)
{
    return Trail("LookupIndexes.Create", [&] {
        // Read first: a file that has every index is opened without a write.
        std::vector<const Lookup*> missing;
        for (const Lookup& lookup : kLookups) {
            const QString table = QString::fromLatin1(lookup.table);
            const QString column = QString::fromLatin1(lookup.column);
            // A missing table yields no column names, so this one test covers a missing table and
            // a missing column.
            if (!database.ColumnNames(table).contains(column, Qt::CaseInsensitive))
                continue;
            if (leadingColumns(database, table).contains(column.toLower()))
                continue;
            // The pointers lead into the constant list, so they stay valid.
            missing.push_back(&lookup);
        }
        if (missing.empty())
            return true;

        Transaction change(&database, label);
        if (!change.Ready())
            return false;
        for (const Lookup* lookup : missing) {
            // Names from the fixed list above.
            if (!QMDQuery::execute(&database, label,
                                   QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (\"%3\")")
                                       .arg(indexName(*lookup), QString::fromLatin1(lookup->table),
                                            QString::fromLatin1(lookup->column))))
                return false;
        }
        return change.Finish();
    });
}

} // namespace LookupIndexes
