/*
 * Brings the tables of a database up to their declared column lists, adding columns in place where
 * SQLite allows it and copying a table through a work table where it does not. CompleteTables
 * hands each existing table to CompleteTable, which chooses between ALTER TABLE and Rebuild.
 * RecoverWorkTable takes back the rows a stopped rebuild left in the work table; until they are
 * gone, Rebuild fails rather than overwrite them. Nothing here begins a transaction, so the steps
 * of a rebuild stand or fall together only inside one the caller holds.
 */
#include "data/TableRebuild.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QuotedName.h"

#include <algorithm>
#include <optional>

namespace {

// Whether the table exists and holds at least one row; false with the
// error on the database when it cannot be read.
bool holdsRows(OBDataBase& database, const QString& table, bool& failed)
{
    // Reset on entry, so RecoverWorkTable can pass the same flag for the work table and then for
    // the owner.
    failed = false;
    // A table that is not there counts as empty, not as a failure.
    if (!database.TableExists(table))
        return false;
    auto rows = database.DBSelect(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QuotedName(table)));
    failed = !rows;
    return rows && rows->RecordCount() > 0;
}

// Finds the text anywhere, in either letter case; it serves for a single declaration and, with
// AUTOINCREMENT, for a whole column list.
bool containsWord(const QString& declaration, const QString& word)
{
    return declaration.contains(word, Qt::CaseInsensitive);
}

// A column ALTER TABLE cannot add as declared: SQLite refuses a NOT NULL
// column without a default, a key and a UNIQUE column.
bool needsRebuild(const QString& declaration)
{
    // With a default, NOT NULL is no obstacle: "Integer NOT NULL DEFAULT 0" can be added in place,
    // "Integer NOT NULL" cannot.
    if (containsWord(declaration, QStringLiteral("DEFAULT")))
        return containsWord(declaration, QStringLiteral("PRIMARY")) || containsWord(declaration, QStringLiteral("UNIQUE"));
    return containsWord(declaration, QStringLiteral("NOT NULL")) || containsWord(declaration, QStringLiteral("PRIMARY"))
           || containsWord(declaration, QStringLiteral("UNIQUE"));
}

// The value a NOT NULL column takes in rows made before it existed.
QString zeroOf(const QString& declaration)
{
    // The result is SQL text that goes into a SELECT as it stands, hence the quotes inside the
    // string: "Text NOT NULL" gives '' and "Integer NOT NULL" gives 0.
    return declaration.trimmed().startsWith(QStringLiteral("Text"), Qt::CaseInsensitive) ? QStringLiteral("''")
                                                                                          : QStringLiteral("0");
}

// The declared type that gives a column the affinity the declared type of
// a file's column gives it (SQLite's rules, in their order), so its values
// are stored alike; the file's own type text is not written into SQL.
QString affinityType(const QString& declared)
{
    // The order of the tests decides when several match: "Floating Point" holds both FLOA and INT,
    // and comes out as Integer because INT is asked first.
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return QStringLiteral("Integer");
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT")))
        return QStringLiteral("Text");
    // An empty type is a real answer here: a column declared by name alone has the same affinity
    // as a BLOB one.
    if (type.contains(QLatin1String("BLOB")) || type.trimmed().isEmpty())
        return QString();
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")))
        return QStringLiteral("Real");
    // Whatever matched nothing above ends here, "DateTime" or "Boolean" for instance.
    return QStringLiteral("Numeric");
}

bool isTableConstraint(const QString& item)
{
    // Only an item that begins with the whole keyword counts. The character after it must be a
    // blank, a parenthesis or the end, so a column called CheckNumber is not taken for a CHECK.
    static const QLatin1String words[] = {QLatin1String("UNIQUE"), QLatin1String("PRIMARY"), QLatin1String("CHECK"),
                                          QLatin1String("FOREIGN"), QLatin1String("CONSTRAINT")};
    for (const QLatin1String word : words) {
        if (item.startsWith(word, Qt::CaseInsensitive)
            && (item.size() == word.size() || item.at(word.size()) == QLatin1Char(' ')
                || item.at(word.size()) == QLatin1Char('(')))
            return true;
    }
    return false;
}

// The column list with the old table's columns that it lacks added after
// its own columns (before its table constraints, where SQLite wants them).
std::optional<QString> withKeptColumns(OBDataBase& database, const QString& table, const QString& columnSpec)
{
    const auto declared = database.DBSelect(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    if (!declared)
        return std::nullopt;
    const QStringList layout = TableRebuild::SpecColumns(columnSpec);
    QStringList kept;
    for (const QVariantList& row : declared->Rows()) {
        const QString name = row.value(0).toString();
        // SQLite ignores letter case in column names, so a column spelled differently in the file
        // is still the declared one, and adding it again would make CREATE TABLE fail.
        if (layout.contains(name, Qt::CaseInsensitive))
            continue;
        // A kept column carries over its name and affinity only; a default, NOT NULL or key it had
        // in the file is not repeated.
        const QString type = affinityType(row.value(1).toString());
        kept << (type.isEmpty() ? QuotedName(name) : QuotedName(name) + QLatin1Char(' ') + type);
    }
    if (kept.isEmpty())
        return columnSpec;
    // The items at the top level of the list (a constraint's own commas
    // stay inside its parentheses).
    QStringList items;
    QString item;
    int depth = 0;
    for (const QChar c : columnSpec) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        // Only a comma outside parentheses ends an item: "a Integer, b Text, UNIQUE(a, b)" gives
        // three items, not four.
        if (c == QLatin1Char(',') && depth == 0) {
            items << item.trimmed();
            item.clear();
            continue;
        }
        item += c;
    }
    // The last item has no comma after it and is taken here.
    if (!item.trimmed().isEmpty())
        items << item.trimmed();
    // Finds the first table constraint, or the end when there is none. With a kept column c of
    // type Real, the list "a Integer, b Text, UNIQUE(a, b)" has it inserted at 2 and becomes "a
    // Integer, b Text, c Real, UNIQUE(a, b)".
    qsizetype at = 0;
    while (at < items.size() && !isTableConstraint(items.at(at)))
        ++at;
    // Moving the position on with each insert keeps the columns in the order they had in the file.
    for (const QString& column : kept)
        items.insert(at++, column);
    return items.join(QStringLiteral(", "));
}

} // namespace

namespace TableRebuild {

// Pairs each column's name with the rest of its declaration, in the order of the list: "a Integer
// NOT NULL" gives "a" and "Integer NOT NULL". An empty list gives no pairs.
QList<std::pair<QString, QString>> SpecDeclarations(const QString& columnSpec)
{
    static const QStringList constraints = {QStringLiteral("UNIQUE"), QStringLiteral("PRIMARY"),
                                            QStringLiteral("CHECK"), QStringLiteral("FOREIGN"),
                                            QStringLiteral("CONSTRAINT")};
    QList<std::pair<QString, QString>> columns;
    // The split also cuts inside parentheses, so "UNIQUE(a, b)" arrives as "UNIQUE(a" and "b)".
    // The first piece is dropped as a constraint, the second for its closing parenthesis.
    for (const QString& part : columnSpec.split(QLatin1Char(','))) {
        const QString item = part.trimmed();
        const QString name = item.section(QLatin1Char(' '), 0, 0);
        if (name.isEmpty() || name.startsWith(QLatin1Char('(')) || name.endsWith(QLatin1Char(')')))
            continue;
        // A constraint may follow its keyword without a blank: "UNIQUE(a, b)".
        const bool isConstraint = std::any_of(constraints.cbegin(), constraints.cend(), [&](const QString& word) {
            return name.compare(word, Qt::CaseInsensitive) == 0
                   || name.startsWith(word + QLatin1Char('('), Qt::CaseInsensitive);
        });
        if (!isConstraint)
            columns.append({name, item.section(QLatin1Char(' '), 1).trimmed()});
    }
    return columns;
}

// Keeps the order of the list; RecoverWorkTable relies on that when it takes the first name as a
// table's key.
QStringList SpecColumns(const QString& columnSpec)
{
    QStringList columns;
    for (const auto& [name, declaration] : SpecDeclarations(columnSpec))
        columns << name;
    return columns;
}

// The names come in the order and spelling of the target table.
QStringList SharedColumns(OBDataBase& database, const QString& from, const QString& to)
{
    return Trail("TableRebuild.SharedColumns", [&] {
        const QStringList fromColumns = database.ColumnNames(from);
        QStringList shared;
        for (const QString& column : database.ColumnNames(to)) {
            if (fromColumns.contains(column, Qt::CaseInsensitive))
                shared << column;
        }
        return shared;
    });
}

// SQLite creates sqlite_sequence with the first AUTOINCREMENT table, so a file may lack it. No
// such table, no row for this one and a failed query all give the same empty answer.
std::optional<qint64> Counter(OBDataBase& database, const QString& table)
{
    return Trail("TableRebuild.Counter", [&]() -> std::optional<qint64> {
        if (!database.TableExists(QStringLiteral("sqlite_sequence")))
            return std::nullopt;
        auto rows = database.DBSelect(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"),
                                      {table});
        if (!rows || rows->RecordCount() == 0)
            return std::nullopt;
        return rows->IdxField(0).toLongLong();
    });
}

// The counter never goes down: with 40 stored, a call with 25 leaves 40. That keeps the ids of
// deleted rows from being handed out again.
bool RaiseCounter(OBDataBase& database, const QString& table, qint64 atLeast)
{
    return Trail("TableRebuild.RaiseCounter", [&] {
        // sqlite_sequence has no unique key on the name, so an INSERT beside an existing row would
        // leave two counters; the INSERT is for a table without one.
        if (Counter(database, table))
            return database.Execute(
                QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ? COLLATE NOCASE"),
                {atLeast, table});
        // An AUTOINCREMENT table that has never had a row has no counter yet.
        return database.Execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                                {table, atLeast});
    });
}

// The rows travel twice: into the work table, then, once the old table is dropped and made anew
// under its own name, back again. It stops at the first statement that fails and undoes nothing
// itself. The expressions map a column name to SQL text that is put into the SELECT unquoted, so
// it must come from the program and not from the file's data.
bool Rebuild(OBDataBase& database, const QString& table, const QString& columnSpec, const QString& workTable,
             const QMap<QString, QString>& expressions)
{
    return Trail("TableRebuild.Rebuild", [&] {
        bool failed = false;
        // An empty leftover is dropped. One with rows may be the only copy of them, so it stays,
        // and the CREATE TABLE below fails on the taken name before the old table is touched.
        if (!holdsRows(database, workTable, failed)) {
            if (failed)
                return false;
            if (!database.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QuotedName(workTable))))
                return false;
        }
        // Worked out while the old table still exists, and used for both CREATE statements.
        const std::optional<QString> spec = withKeptColumns(database, table, columnSpec);
        if (!spec)
            return false;
        if (!database.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuotedName(workTable), *spec)))
            return false;

        const QStringList oldColumns = database.ColumnNames(table);
        QStringList targets;
        QStringList sources;
        // A column with neither an expression nor an old counterpart is left out of the INSERT, so
        // it takes its default or NULL.
        for (const QString& column : database.ColumnNames(workTable)) {
            // The keys are compared one by one because a QMap lookup would heed letter case.
            const auto expression = std::find_if(expressions.keyBegin(), expressions.keyEnd(), [&](const QString& key) {
                return key.compare(column, Qt::CaseInsensitive) == 0;
            });
            // An expression wins over an old column of the same name, so a caller can convert
            // existing values too.
            if (expression != expressions.keyEnd()) {
                targets << QuotedName(column);
                sources << expressions.value(*expression);
            } else if (oldColumns.contains(column, Qt::CaseInsensitive)) {
                targets << QuotedName(column);
                sources << QuotedName(column);
            }
        }
        if (!targets.isEmpty()) {
            const QString copy = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                     .arg(QuotedName(workTable), targets.join(QLatin1Char(',')),
                                          sources.join(QLatin1Char(',')), QuotedName(table));
            if (!database.Execute(copy))
                return false;
        }
        // Dropping the table drops its counter with it.
        const std::optional<qint64> counter = Counter(database, table);
        // From this drop until the copy back is done, the rows are in the work table alone; that
        // is the state RecoverWorkTable mends.
        if (!database.Execute(QStringLiteral("DROP TABLE %1").arg(QuotedName(table))))
            return false;
        if (!database.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuotedName(table), *spec)))
            return false;
        // Copying by position works because both tables were made from the same list.
        if (!database.Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(QuotedName(table), QuotedName(workTable))))
            return false;
        // The copy back sets the counter only as high as the highest id present. If that is 90 and
        // the old counter stood at 120, this brings it back to 120, and the next row gets 121.
        if (counter && containsWord(columnSpec, QStringLiteral("AUTOINCREMENT"))
            && !RaiseCounter(database, table, *counter))
            return false;
        return database.Execute(QStringLiteral("DROP TABLE %1").arg(QuotedName(workTable)));
    });
}

// None means there are no rows to take back or no candidate they belong to; Both means the two
// tables are left untouched for the caller to settle. The work table does not say whose rows it
// holds, so the owner is the first candidate whose leading declared column it has.
Leftover RecoverWorkTable(OBDataBase& database, const QString& workTable, const QStringList& tables, QString* table)
{
    return Trail("TableRebuild.RecoverWorkTable", [&] {
        bool failed = false;
        if (!holdsRows(database, workTable, failed))
            return failed ? Leftover::Failed : Leftover::None;

        const QStringList workColumns = database.ColumnNames(workTable);
        QString owner;
        for (const QString& candidate : tables) {
            // Taking a slice instead of the first element copes with a candidate that has no
            // declared columns.
            const QStringList key = SpecColumns(DBOps::GetTableSpecs(candidate)).mid(0, 1);
            if (!key.isEmpty() && workColumns.contains(key.first(), Qt::CaseInsensitive)) {
                owner = candidate;
                break;
            }
        }
        // Set before the outcomes below, so the caller can name the table for Both and Failed as
        // well; it is empty when no candidate matched.
        if (table)
            *table = owner;
        if (owner.isEmpty())
            return Leftover::None;

        // The rebuild stopped between dropping the table and making it anew.
        if (!database.TableExists(owner)) {
            // The rename carries the work table's counter over.
            return database.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuotedName(workTable), QuotedName(owner)))
                       ? Leftover::Restored
                       : Leftover::Failed;
        }
        // With rows on both sides nothing here tells which copy is the right one, so neither is
        // changed.
        if (holdsRows(database, owner, failed))
            return Leftover::Both;
        if (failed)
            return Leftover::Failed;

        QStringList columns;
        // The same list names the target and the source columns, so values match by name even if
        // the two tables order them differently.
        for (const QString& column : SharedColumns(database, workTable, owner))
            columns << QuotedName(column);
        // Without a common column nothing can be copied, and dropping the work table would lose
        // its rows.
        if (columns.isEmpty())
            return Leftover::Both;
        const QString list = columns.join(QLatin1Char(','));
        if (!database.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                  .arg(QuotedName(owner), list, QuotedName(workTable))))
            return Leftover::Failed;
        // The rows just inserted give an AUTOINCREMENT owner a counter, so an owner without one
        // does not use it and must not be given one.
        if (const std::optional<qint64> counter = Counter(database, workTable);
            counter && Counter(database, owner) && !RaiseCounter(database, owner, *counter))
            return Leftover::Failed;
        // Comes last, so a failure in any step before it leaves the rows in the work table.
        return database.Execute(QStringLiteral("DROP TABLE %1").arg(QuotedName(workTable))) ? Leftover::Restored
                                                                                          : Leftover::Failed;
    });
}

// Columns the table has beyond the declared ones are not reported; a rebuild keeps them.
QStringList MissingColumns(OBDataBase& database, const QString& table, const QString& columnSpec)
{
    return Trail("TableRebuild.MissingColumns", [&] {
        const QStringList present = database.ColumnNames(table);
        QStringList missing;
        for (const QString& column : SpecColumns(columnSpec)) {
            if (!present.contains(column, Qt::CaseInsensitive))
                missing << column;
        }
        return missing;
    });
}

// One column that needs a rebuild sends all the missing ones through a single Rebuild, which makes
// them together; the work table is used only then.
bool CompleteTable(OBDataBase& database, const QString& table, const QString& columnSpec, const QString& workTable)
{
    return Trail("TableRebuild.CompleteTable", [&] {
        const QStringList missing = MissingColumns(database, table, columnSpec);
        QList<std::pair<QString, QString>> added;
        bool rebuild = false;
        for (const auto& [name, declaration] : SpecDeclarations(columnSpec)) {
            if (!missing.contains(name, Qt::CaseInsensitive))
                continue;
            added.append({name, declaration});
            rebuild = rebuild || needsRebuild(declaration);
        }
        if (added.isEmpty())
            return true;
        if (rebuild) {
            QMap<QString, QString> expressions;
            for (const auto& [name, declaration] : added) {
                // Old rows have no value for the new column, and one that is NOT NULL without a
                // default would make the copy fail at the first row.
                if (containsWord(declaration, QStringLiteral("NOT NULL")))
                    expressions.insert(name, zeroOf(declaration));
            }
            return Rebuild(database, table, columnSpec, workTable, expressions);
        }
        // Columns are appended at the table's end, so their position can differ from the declared
        // order. If one fails, those already added are no longer missing on the next run, unless
        // the caller rolled them back.
        for (const auto& [name, declaration] : added) {
            if (!database.Execute(
                    QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(QuotedName(table), QuotedName(name), declaration)))
                return false;
        }
        return true;
    });
}

// A table that is absent is made only if it is also in the required list; otherwise it stays
// absent. The first failure ends the run, with the later tables not looked at.
bool CompleteTables(OBDataBase& database, const QStringList& required, const QStringList& tables,
                    const QString& workTable)
{
    return Trail("TableRebuild.CompleteTables", [&] {
        for (const QString& table : tables) {
            const QString spec = DBOps::GetTableSpecs(table);
            if (spec.isEmpty())
                continue;
            if (!database.TableExists(table)) {
                if (required.contains(table, Qt::CaseInsensitive)
                    && !database.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(QuotedName(table), spec)))
                    return false;
                // A table just made from the full list has nothing left to complete.
                continue;
            }
            // The same work table name serves each table in turn, which works because a successful
            // Rebuild drops it at its end.
            if (!CompleteTable(database, table, spec, workTable))
                return false;
        }
        return true;
    });
}

} // namespace TableRebuild
