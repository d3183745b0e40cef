#include "data/ListTwins.h"

#include "core/Trail.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <mutex>

namespace {

// The twins last read of each list, with the change stamps its tables had
// then: a list is read again only once it may have changed (stamps are never
// reused, so they tell one open file from another too).
struct KeptTwins {
    QList<quint64> stamps;
    ListTwins twins;
};
std::mutex gKeptMutex;
QHash<int, KeptTwins> gKept;

// The tables the list's twins are read from.
QList<ListKind> TablesOf(ListKind kind)
{
    if (kind == ListKind::Projects || kind == ListKind::ArchivedProjects)
        return {ListKind::Projects, ListKind::ArchivedProjects};
    return {kind};
}

} // namespace

ListTwins ListTwins::Read(OBDataBase* db, ListKind kind)
{
    if (!db)
        return {};
    QList<quint64> stamps;
    for (const ListKind table : TablesOf(kind))
        stamps << db->ChangeStamp(ListKinds::Table(table).toLatin1().constData());
    {
        const std::lock_guard lock(gKeptMutex);
        const auto kept = gKept.constFind(static_cast<int>(kind));
        if (kept != gKept.cend() && kept->stamps == stamps)
            return kept->twins;
    }
    std::optional<ListTwins> read = readNow(db, kind);
    if (!read)
        return {};
    const std::lock_guard lock(gKeptMutex);
    gKept.insert(static_cast<int>(kind), {stamps, *read});
    return *read;
}

std::optional<ListTwins> ListTwins::readNow(OBDataBase* db, ListKind kind)
{
    return Trail("ListTwins.Read", [&]() -> std::optional<ListTwins> {
        ListTwins twins;
        // The list's items as id, name, code and group (a project's client;
        // 0 for the other lists); table and column names are the program's
        // own.
        const bool projects = kind == ListKind::Projects || kind == ListKind::ArchivedProjects;
        const auto items = [&](ListKind list) {
            const QString p = ListKinds::Prefix(list);
            return QStringLiteral("SELECT %1ID AS id, %1Name AS name, %3 AS code, %4 AS grp FROM %2")
                .arg(p, ListKinds::Table(list), ListKinds::CodeColumn(list),
                     projects ? p + QStringLiteral("Client") : QStringLiteral("0"));
        };
        QStringList lists;
        for (const ListKind table : TablesOf(kind))
            lists << items(table);
        const QString list = lists.join(QStringLiteral(" UNION ALL "));
        // The names that read alike within their group, by the collation of
        // the one rule.
        const QString sql = QStringLiteral("WITH n AS (%1) SELECT id, name, code, grp FROM n WHERE name <> '' AND "
                                           "(grp, name COLLATE QMNOCASE) IN (SELECT grp, name COLLATE QMNOCASE FROM "
                                           "n GROUP BY grp, name COLLATE QMNOCASE HAVING COUNT(*) > 1) ORDER BY id")
                                .arg(list);
        const auto rs = QMDQuery::selectRows(db, "ListTwins.Read", sql);
        if (!rs)
            return std::nullopt;
        // By group, the listings to tell apart.
        QHash<qint64, QList<ListNames::Shown>> byGroup;
        for (const QVariantList& fields : rs->Rows())
            byGroup[fields.at(3).toLongLong()].append(
                {fields.at(1).toString(), fields.at(2).toString(), fields.at(0).toInt()});
        for (const QList<ListNames::Shown>& listings : std::as_const(byGroup)) {
            const QStringList shown = ListNames::Distinguished(listings, true);
            for (qsizetype i = 0; i < listings.size(); ++i) {
                // The collation and the rule agree; a name the rule holds to
                // be alone, or one without a code, stays as it is.
                if (shown.at(i) == listings.at(i).name)
                    continue;
                twins.m_byID.insert(static_cast<int>(listings.at(i).id), {listings.at(i).name, shown.at(i)});
                twins.m_byName.insert(listings.at(i).name, shown.at(i));
            }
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
