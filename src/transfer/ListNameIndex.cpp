#include "transfer/ListNameIndex.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

bool ListNameIndex::Load(ListKind kind)
{
    return Trail("ListNameIndex.Load", [&] {
        Names& names = m_names[kind];
        if (names.loaded)
            return true;
        const QString prefix = ListKinds::Prefix(kind);
        const bool projects = kind == ListKind::Projects;
        // The standard and invoice categories (ids 0 and below) are no
        // import's to find.
        const QString sql = QStringLiteral("SELECT %1ID, %2, %1Name FROM %3 WHERE %1ID > 0 ORDER BY %1ID")
                                .arg(prefix, projects ? QStringLiteral("pr_Client") : QStringLiteral("0"),
                                     ListKinds::Table(kind));
        names.folded.clear();
        names.exact.clear();
        const bool read = QMDQuery::forEachRow(m_db, "ListNameIndex.Load", sql, {}, [&](const QueryRow& row) {
            const int id = static_cast<int>(row.Int(0));
            const int client = static_cast<int>(row.Int(1));
            const QString name = row.Text(2);
            keep(names, client, name, id);
            return true;
        });
        names.loaded = read;
        return read;
    });
}

int ListNameIndex::Find(ListKind kind, const QString& name, int clientID) const
{
    const auto names = m_names.constFind(kind);
    if (names == m_names.cend())
        return 0;
    const int inGroup = group(kind, clientID);
    if (const int exact = names->exact.value({inGroup, name}, 0))
        return exact;
    return names->folded.value({inGroup, name}, 0);
}

void ListNameIndex::Add(ListKind kind, const QString& name, int id, int clientID)
{
    if (id <= 0)
        return;
    Names& names = m_names[kind];
    keep(names, group(kind, clientID), name, id);
}

void ListNameIndex::keep(Names& names, int inGroup, const QString& name, int id)
{
    // The oldest of a name comes first and stays.
    if (!names.folded.contains({inGroup, name}))
        names.folded.insert({inGroup, name}, id);
    if (!names.exact.contains({inGroup, name}))
        names.exact.insert({inGroup, name}, id);
}

bool ListNameIndex::LoadJobNumbers()
{
    return Trail("ListNameIndex.LoadJobNumbers", [&] {
        if (m_jobNumbersLoaded)
            return true;
        m_jobNumbers.clear();
        m_clientJobNumbers.clear();
        QStringList prefixes = {QStringLiteral("pr_")};
        QStringList tables = {QStringLiteral("ProjectTable")};
        if (m_db && m_db->TableExists(QStringLiteral("ArchiveTable"))) {
            prefixes << QStringLiteral("ar_");
            tables << QStringLiteral("ArchiveTable");
        }
        for (int i = 0; i < tables.size(); ++i) {
            const QString sql = QStringLiteral("SELECT %1Client, %1JobNum FROM %2 WHERE %1JobNum IS NOT NULL")
                                    .arg(prefixes.at(i), tables.at(i));
            const bool read =
                QMDQuery::forEachRow(m_db, "ListNameIndex.LoadJobNumbers", sql, {}, [&](const QueryRow& row) {
                    AddJobNumber(row.Text(1), static_cast<int>(row.Int(0)));
                    return true;
                });
            if (!read)
                return false;
        }
        m_jobNumbersLoaded = true;
        return true;
    });
}

bool ListNameIndex::JobNumberTaken(const QString& jobNumber, std::optional<int> clientID) const
{
    const QString number = jobNumber.trimmed();
    return clientID ? m_clientJobNumbers.contains({*clientID, number}) : m_jobNumbers.contains({0, number});
}

void ListNameIndex::AddJobNumber(const QString& jobNumber, int clientID)
{
    const QString number = jobNumber.trimmed();
    m_jobNumbers.insert({0, number});
    m_clientJobNumbers.insert({clientID, number});
}
