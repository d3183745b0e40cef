#include "data/ListTwins.h"

#include "core/Trail.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

ListTwins ListTwins::Read(OBDataBase* db, ListKind kind)
{
    return Trail("ListTwins.Read", [&] {
        ListTwins twins;
        if (!db)
            return twins;
        // The list's items as id, name and code; table and column names are
        // the program's own.
        const auto items = [](ListKind list) {
            const QString p = ListKinds::Prefix(list);
            return QStringLiteral("SELECT %1ID AS id, %1Name AS name, %3 AS code FROM %2")
                .arg(p, ListKinds::Table(list), ListKinds::CodeColumn(list));
        };
        QString list = items(kind);
        if (kind == ListKind::Projects || kind == ListKind::ArchivedProjects)
            list = items(ListKind::Projects) + QStringLiteral(" UNION ALL ") + items(ListKind::ArchivedProjects);
        // The names that read alike, by the collation of the one rule.
        const QString sql = QStringLiteral("WITH n AS (%1) SELECT id, name, code FROM n WHERE name <> '' AND name "
                                           "COLLATE QMNOCASE IN (SELECT name COLLATE QMNOCASE FROM n GROUP BY name "
                                           "COLLATE QMNOCASE HAVING COUNT(*) > 1) ORDER BY id")
                                .arg(list);
        const auto rs = QMDQuery::selectRows(db, "ListTwins.Read", sql);
        if (!rs)
            return twins;
        QList<ListNames::Shown> listings;
        listings.reserve(rs->Rows().size());
        for (const QVariantList& fields : rs->Rows())
            listings.append({fields.at(1).toString(), fields.at(2).toString(), fields.at(0).toInt()});
        const QStringList shown = ListNames::Distinguished(listings);
        for (qsizetype i = 0; i < listings.size(); ++i) {
            // The collation and the rule agree; a name the rule holds to be
            // alone stays as it is.
            if (shown.at(i) == listings.at(i).name)
                continue;
            twins.m_byID.insert(static_cast<int>(listings.at(i).id), {listings.at(i).name, shown.at(i)});
            twins.m_byName.insert(listings.at(i).name, shown.at(i));
        }
        return twins;
    });
}

QString ListTwins::Shown(const QString& name, int id) const
{
    if (id > 0) {
        const auto found = m_byID.constFind(id);
        // A name the place gives that is not the item's own (an invoice's
        // saved name of a renamed item) stays as given.
        if (found != m_byID.cend() && ListNames::Same(name, found->first))
            return found->second;
        return name;
    }
    return m_byName.value(name, name);
}
