#include "import/ImportDictionaries.h"

#include "app/App.h"
#include "core/Trail.h"
#include "data/CategoryCache.h"
#include "data/CategoryListing.h"
#include "data/OBDataBase.h"
#include "data/UserListing.h"

void ImportDictionaries::NameIndex::Clear()
{
    m_exact.clear();
    m_folded.clear();
}

void ImportDictionaries::NameIndex::Add(const QString& name, int id)
{
    m_exact.insert(name, id);
    const QString folded = name.toCaseFolded();
    if (!m_folded.contains(folded))
        m_folded.insert(folded, id);
}

int ImportDictionaries::NameIndex::Find(const QString& name) const
{
    const auto exact = m_exact.constFind(name);
    if (exact != m_exact.constEnd())
        return exact.value();
    return m_folded.value(name.toCaseFolded(), 0);
}

bool ImportDictionaries::Load(OBDataBase* db)
{
    return Trail("ImportDictionaries.Load", [&] {
        m_clients.Clear();
        m_projects.Clear();
        m_categories.Clear();
        m_users.Clear();
        m_categoryListings.clear();
        if (!db)
            return false;
        // Ordered by id, so that of two names folding alike the older row wins.
        bool ok = db->ForEachRow(QStringLiteral("SELECT cl_ID, cl_Name FROM ClientTable WHERE cl_Name <> '' ORDER BY cl_ID"),
                                 {}, [&](const QueryRow& row) {
                                     m_clients.Add(row.Text(1), static_cast<int>(row.Int(0)));
                                     return true;
                                 });
        ok = ok
             && db->ForEachRow(QStringLiteral("SELECT pr_ID, cl_Name, pr_Name FROM ProjectTable "
                                              "JOIN ClientTable ON cl_ID = pr_Client "
                                              "WHERE pr_Name <> '' AND cl_Name <> '' ORDER BY pr_ID"),
                               {}, [&](const QueryRow& row) {
                                   m_projects.Add(row.Text(1) + QLatin1Char('\t') + row.Text(2),
                                                  static_cast<int>(row.Int(0)));
                                   return true;
                               });
        QList<int> categoryIDs;
        ok = ok
             && db->ForEachRow(QStringLiteral("SELECT bc_ID, bc_Name FROM BillCatTable "
                                              "WHERE bc_Name <> '' AND bc_ID <> ? AND bc_Type <> ? ORDER BY bc_ID"),
                               {CategoryListing::kStandardRateID, CategoryListing::kTypeInvoice},
                               [&](const QueryRow& row) {
                                   const int id = static_cast<int>(row.Int(0));
                                   m_categories.Add(row.Text(1), id);
                                   categoryIDs << id;
                                   return true;
                               });
        for (int id : categoryIDs) {
            if (auto listing = CategoryCache::Find(id))
                m_categoryListings.insert(id, std::move(listing));
        }
        if (db->TableExists(QStringLiteral("UserTable"))) {
            ok = ok
                 && db->ForEachRow(QStringLiteral("SELECT us_ID, us_Name FROM UserTable WHERE us_Name <> '' ORDER BY us_ID"),
                                   {}, [&](const QueryRow& row) {
                                       m_users.Add(row.Text(1), static_cast<int>(row.Int(0)));
                                       return true;
                                   });
        }
        return ok;
    });
}

std::shared_ptr<CategoryListing> ImportDictionaries::Category(const QString& name) const
{
    const int id = m_categories.Find(name);
    return id == 0 ? nullptr : m_categoryListings.value(id);
}

int ImportDictionaries::Timekeeper(const QString& name) const
{
    if (App* app = App::Current()) {
        if (const auto user = app->UserDictFind(name))
            return user->GetID();
    }
    return m_users.Find(name);
}

bool ImportDictionaries::HasTimekeeper(const QString& name) const
{
    if (App* app = App::Current()) {
        if (app->UserDictFind(name))
            return true;
    }
    return m_users.Find(name) != 0;
}
