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
        names.table.Clear();
        const bool read = QMDQuery::forEachRow(m_db, "ListNameIndex.Load", sql, {}, [&](const QueryRow& row) {
            names.table.Add(projects ? static_cast<int>(row.Int(1)) : 0, row.Text(2), static_cast<int>(row.Int(0)));
            return true;
        });
        names.loaded = read;
        return read;
    });
}

int ListNameIndex::Find(ListKind kind, const QString& name, int clientID) const
{
    const ListNameTable::Match match = Match(kind, name, clientID);
    return match.Ambiguous() ? kAmbiguous : match.id;
}

ListNameTable::Match ListNameIndex::Match(ListKind kind, const QString& name, int clientID) const
{
    const auto names = m_names.constFind(kind);
    if (names == m_names.cend())
        return {};
    return names->table.Find(group(kind, clientID), name);
}

void ListNameIndex::Add(ListKind kind, const QString& name, int id, int clientID)
{
    if (id <= 0)
        return;
    m_names[kind].table.Add(group(kind, clientID), name, id, true);
}

void ListNameIndex::Reserve(ListKind kind, qsizetype more)
{
    m_names[kind].table.Reserve(more);
}

bool ListNameIndex::LoadJobNumbers(bool perClient)
{
    return Trail("ListNameIndex.LoadJobNumbers", [&] {
        if (m_jobNumbersLoaded && m_perClient == perClient)
            return true;
        m_perClient = perClient;
        m_jobNumbers.clear();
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

bool ListNameIndex::JobNumberTaken(const QString& jobNumber, int clientID) const
{
    return m_jobNumbers.contains({m_perClient && clientID > 0 ? clientID : 0, jobNumber.trimmed()});
}

void ListNameIndex::AddJobNumber(const QString& jobNumber, int clientID)
{
    const QString number = jobNumber.trimmed();
    m_jobNumbers.insert({0, number});
    if (m_perClient && clientID > 0)
        m_jobNumbers.insert({clientID, number});
}
