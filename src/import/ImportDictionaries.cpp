#include "import/ImportDictionaries.h"

#include "app/App.h"
#include "core/Trail.h"
#include "data/CategoryCache.h"
#include "data/CategoryListing.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/UserListing.h"

int ImportDictionaries::Client(const QString& name) const
{
    if (App* app = App::Current()) {
        if (const int matched = app->ClientDictFind(name))
            return matched;
    }
    const int id = m_clients.Find(name);
    if (id != 0 || !name.contains(QLatin1Char(':')))
        return id;
    return m_clients.Find(ListNames::ClientName(name));
}

int ImportDictionaries::Project(const QString& client, const QString& project) const
{
    const int clientID = Client(client);
    return clientID > 0 ? m_projects.Find(project, clientID) : 0;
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
        // Ordered by id, so that of two rows of one spelling the older wins.
        bool ok = db->ForEachRow(QStringLiteral("SELECT cl_ID, cl_Name FROM ClientTable WHERE cl_Name <> '' ORDER BY cl_ID"),
                                 {}, [&](const QueryRow& row) {
                                     m_clients.Add(row.Text(1), static_cast<int>(row.Int(0)));
                                     return true;
                                 });
        ok = ok
             && db->ForEachRow(QStringLiteral("SELECT pr_ID, pr_Client, pr_Name FROM ProjectTable "
                                              "WHERE pr_Name <> '' ORDER BY pr_ID"),
                               {}, [&](const QueryRow& row) {
                                   m_projects.Add(row.Text(2), static_cast<int>(row.Int(0)),
                                                  static_cast<int>(row.Int(1)));
                                   return true;
                               });
        QList<int> categoryIDs;
        ok = ok
             && db->ForEachRow(QStringLiteral("SELECT bc_ID, bc_Name FROM BillCatTable "
                                              "WHERE bc_Name <> '' AND bc_ID <> ? AND bc_Type <> ? ORDER BY bc_ID"),
                               {CategoryListing::kStandardRateID, StoredNumber(EntryType::Invoice)},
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
