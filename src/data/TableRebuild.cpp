#include "data/TableRebuild.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"

#include <QStringList>
#include <algorithm>

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

namespace TableRebuild {

QStringList SpecColumns(const QString& columnSpec)
{
    static const QStringList constraints = {QStringLiteral("UNIQUE"), QStringLiteral("PRIMARY"),
                                            QStringLiteral("CHECK"), QStringLiteral("FOREIGN"),
                                            QStringLiteral("CONSTRAINT")};
    QStringList columns;
    for (const QString& part : columnSpec.split(QLatin1Char(','))) {
        const QString name = part.trimmed().section(QLatin1Char(' '), 0, 0);
        if (name.isEmpty() || name.startsWith(QLatin1Char('(')) || name.endsWith(QLatin1Char(')')))
            continue;
        // A constraint may follow its keyword without a blank: "UNIQUE(a, b)".
        const bool isConstraint = std::any_of(constraints.cbegin(), constraints.cend(), [&](const QString& word) {
            return name.compare(word, Qt::CaseInsensitive) == 0
                   || name.startsWith(word + QLatin1Char('('), Qt::CaseInsensitive);
        });
        if (!isConstraint)
            columns << name;
    }
    return columns;
}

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

bool Rebuild(OBDataBase& database, const QString& table, const QString& columnSpec, const QString& workTable,
             const QMap<QString, QString>& expressions)
{
    return Trail("TableRebuild.Rebuild", [&] {
        // A work table left behind by an interrupted run holds nothing we
        // need: the source table is only ever dropped inside the same
        // transaction that copies its rows back.
        if (!database.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(workTable))))
            return false;
        if (!database.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(workTable), columnSpec)))
            return false;

        const QStringList oldColumns = database.ColumnNames(table);
        QStringList targets;
        QStringList sources;
        for (const QString& column : database.ColumnNames(workTable)) {
            const auto expression = std::find_if(expressions.keyBegin(), expressions.keyEnd(), [&](const QString& key) {
                return key.compare(column, Qt::CaseInsensitive) == 0;
            });
            if (expression != expressions.keyEnd()) {
                targets << quoted(column);
                sources << expressions.value(*expression);
            } else if (oldColumns.contains(column, Qt::CaseInsensitive)) {
                targets << quoted(column);
                sources << quoted(column);
            }
        }
        if (!targets.isEmpty()) {
            const QString copy = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                     .arg(quoted(workTable), targets.join(QLatin1Char(',')),
                                          sources.join(QLatin1Char(',')), quoted(table));
            if (!database.Execute(copy))
                return false;
        }
        if (!database.Execute(QStringLiteral("DROP TABLE %1").arg(quoted(table))))
            return false;
        if (!database.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), columnSpec)))
            return false;
        if (!database.Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted(table), quoted(workTable))))
            return false;
        return database.Execute(QStringLiteral("DROP TABLE %1").arg(quoted(workTable)));
    });
}

} // namespace TableRebuild
