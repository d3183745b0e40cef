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
    if (!names->exact.isEmpty()) {
        if (const int exact = names->exact.value({inGroup, name}, 0))
            return exact;
    }
    return names->folded.value({inGroup, name}, 0);
}

void ListNameIndex::Add(ListKind kind, const QString& name, int id, int clientID)
{
    if (id <= 0)
        return;
    Names& names = m_names[kind];
    keep(names, group(kind, clientID), name, id);
}

void ListNameIndex::Reserve(ListKind kind, qsizetype more)
{
    Names& names = m_names[kind];
    names.folded.reserve(names.folded.size() + more);
}

void ListNameIndex::keep(Names& names, int inGroup, const QString& name, int id)
{
    // The oldest of a name comes first and stays.
    const ListImporter::Key key{inGroup, name};
    int& oldest = names.folded[key];
    if (oldest == 0) {
        oldest = id;
        return;
    }
    const auto stored = names.folded.constFind(key);
    if (stored.key().text == name)
        return;
    // Another spelling of a stored name: the spellings are kept apart too.
    if (!names.exact.contains({inGroup, stored.key().text}))
        names.exact.insert({inGroup, stored.key().text}, stored.value());
    if (!names.exact.contains({inGroup, name}))
        names.exact.insert({inGroup, name}, id);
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
