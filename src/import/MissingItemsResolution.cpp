#include "import/MissingItemsResolution.h"

#include "app/App.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/Transaction.h"
#include "data/UserListing.h"
#include "ui/TermCaptions.h"

#include <algorithm>

namespace {

const QString kCreate = QStringLiteral("Create entry for ");
const QString kChoose = QStringLiteral("Choose existing entry for ");

bool nameLess(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

MissingItemsResolution::MissingItemsResolution(App& app) : m_app(app) {}

QString MissingItemsResolution::TabCaption(int kind)
{
    static const std::array<QString, kKinds> captions{QStringLiteral("Clients"), QStringLiteral("Projects"),
                                                      QStringLiteral("Billing categories"),
                                                      QStringLiteral("Employees")};
    return TermCaptions::WithProjectWord(captions.at(kind));
}

QString MissingItemsResolution::DoneQuestion()
{
    return QStringLiteral("There are still items with missing information to resolve. Failing to complete them will "
                          "affect the data import. Are you sure you want to finish?");
}

void MissingItemsResolution::Load(const MissingItems& items)
{
    Trail("UpdateMissingItemsWin.Init", [&] {
        m_items.clear();
        m_made.clear();
        const auto rowsOf = [](const QStringList& names) {
            QList<Row> rows;
            for (const QString& name : names)
                rows.append({name, false, false, {}, false});
            return rows;
        };
        QList<Row> projects;
        for (const MissingProject& project : items.projects)
            projects.append({project.Name(), false, false, project, false});
        loadList(kClients, rowsOf(items.clients));
        loadList(kProjects, projects);
        QList<Row> categories = rowsOf(items.categories);
        for (Row& row : categories)
            row.expense = items.expenseCategories.contains(row.name, Qt::CaseInsensitive);
        loadList(kCategories, categories);
        loadList(kTimekeepers, rowsOf(items.timekeepers));
    });
}

void MissingItemsResolution::loadList(int kind, QList<Row> names)
{
    Trail("UpdateMissingItemsWin.LoadList", [&] {
        static const std::array<QString, kKinds> empty{
            QStringLiteral("No Client listings to update"), QStringLiteral("No Project listings to update"),
            QStringLiteral("No Category listings to update"), QStringLiteral("No user listings to update")};
        QList<Row>& rows = m_rows.at(kind);
        rows.clear();
        m_hasTab.at(kind) = !names.isEmpty();
        if (names.isEmpty()) {
            rows.append({empty.at(kind), true, true, {}, false});
            return;
        }
        std::stable_sort(names.begin(), names.end(),
                         [](const Row& a, const Row& b) { return nameLess(a.name, b.name); });
        for (const Row& row : std::as_const(names)) {
            if (row.name.isEmpty())
                continue;
            rows.append(row);
            m_items.append(row.name);
        }
    });
}

bool MissingItemsResolution::IsPlaceholderList(int kind) const
{
    const QList<Row>& rows = m_rows.at(kind);
    return !rows.isEmpty() && rows.first().placeholder;
}

QStringList MissingItemsResolution::Actions(int kind, int row) const
{
    const QList<Row>& rows = m_rows.at(kind);
    if (row < 0 || row >= rows.size() || rows.at(row).resolved)
        return {};
    QStringList actions{kCreate + rows.at(row).name};
    if (kind == kTimekeepers || kind == kClients)
        actions << kChoose + rows.at(row).name;
    return actions;
}

bool MissingItemsResolution::Act(int kind, int row, int action)
{
    return Trail("UpdateMissingItemsWin.HandleContextualClick", [&] {
        const QStringList actions = Actions(kind, row);
        if (action < 0 || action >= actions.size())
            return false;
        const Row item = m_rows.at(kind).at(row);
        const QString name = item.name;
        const bool done = action == 0 ? createItem(kind, item) : chooseExisting(kind, name);
        m_items.removeOne(name);
        if (done)
            m_rows.at(kind)[row].resolved = true;
        return done;
    });
}

bool MissingItemsResolution::createItem(int kind, const Row& row)
{
    return Trail("UpdateMissingItemsWin.HandleCreateItem", [&] {
        const QString& name = row.name;
        const auto made = [&](const std::shared_ptr<ListItemInterface>& listing) {
            if (!listing)
                return false;
            if (listing->GetID() > 0)
                m_made.append({kind, listing->GetID(), name});
            return true;
        };
        switch (kind) {
        case kClients: {
            const auto client = m_app.NewItem(ListKind::Clients, ListNames::ClientName(name), QString(), false);
            // A name changed in the editor no longer matches the files: the
            // client takes the files' name for this import.
            if (client && client->GetID() > 0 && !ListNames::Same(client->Name(), ListNames::ClientName(name)))
                m_app.ClientDictStore(name, client->GetID());
            return made(client);
        }
        case kProjects: {
            // The project goes under the client the files named, found as
            // the import finds it (a client chosen for the name, the name,
            // the name as a client's name is stored), then by its id.
            const QString& client = row.project.client;
            QMDFiles* files = QMDFiles::Instance();
            int ownerID = m_app.ClientDictFind(client);
            for (const QString& stored : {client, ListNames::ClientName(client)}) {
                if (ownerID > 0 || !files)
                    break;
                if (const auto owner = files->FindItemByName(ListKind::Clients, stored))
                    ownerID = owner->GetID();
            }
            if (ownerID <= 0) {
                Globals::MyAlert(QStringLiteral("You do not have a client listing for ") + client, true);
                return false;
            }
            return made(m_app.NewItem(ListKind::Projects, row.project.project, client, true, ownerID));
        }
        case kCategories:
            return made(m_app.NewItem(ListKind::Categories, name, QString(), false, 0,
                                      row.expense ? EntryType::Expense : EntryType::Activity));
        case kTimekeepers: {
            const auto user = m_app.NewUser(name);
            if (!user)
                return false;
            // Entries are found by the name in the files, whatever the
            // timekeeper was called in the editor.
            m_app.UserDictStore(name, user);
            shareTimekeeperID(*user);
            if (!user->Temp && user->GetID() > 0)
                m_made.append({kind, user->GetID(), name});
            return true;
        }
        default:
            return false;
        }
    });
}

// A new timekeeper whose employee code another timekeeper of the import
// already has takes that timekeeper's id, so the entries go to one person;
// an empty code never matches.
void MissingItemsResolution::shareTimekeeperID(UserListing& listing) const
{
    if (listing.ExternalReference.isEmpty())
        return;
    std::shared_ptr<UserListing> match;
    for (const auto& other : m_app.UserDictListings()) {
        if (!other || other.get() == &listing || other->GetID() <= 0
            || other->ExternalReference != listing.ExternalReference)
            continue;
        if (!match || other->GetID() < match->GetID())
            match = other;
    }
    if (match)
        listing.AssignID(match->GetID());
}

bool MissingItemsResolution::chooseExisting(int kind, const QString& name)
{
    return Trail("UpdateMissingItemsWin.HandleChooseItem", [&] {
        if (kind == kClients)
            return m_app.ChooseExistingClient(name) != nullptr;
        return m_app.ChooseExistingUser(name) != nullptr;
    });
}

bool MissingItemsResolution::Undo()
{
    return Trail("UpdateMissingItemsWin.Undo", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (m_made.isEmpty() || !db)
            return true;
        // Projects before their clients, the last made first; a listing
        // goes with its billing-rate rows.
        static const std::array<QStringList, kKinds> statements{
            QStringList{QStringLiteral("DELETE FROM BillingRates WHERE brt_clientID = ?"),
                        QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = ?")},
            QStringList{QStringLiteral("DELETE FROM ProjectTable WHERE pr_ID = ?")},
            QStringList{QStringLiteral("DELETE FROM BillingRates WHERE brt_categoryID = ?"),
                        QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID = ?")},
            QStringList{QStringLiteral("DELETE FROM BillingRates WHERE brt_userID = ?"),
                        QStringLiteral("DELETE FROM UserTable WHERE us_ID = ?")}};
        Transaction change(db, "UpdateMissingItemsWin.Undo");
        if (!change.Ready())
            return false;
        for (auto made = m_made.crbegin(); made != m_made.crend(); ++made) {
            for (const QString& sql : statements.at(made->kind)) {
                if (!db->Execute(sql, {made->id}))
                    return false;
            }
        }
        if (!change.Commit())
            return false;
        static const std::array<ListKind, kKinds> lists{ListKind::Clients, ListKind::Projects, ListKind::Categories,
                                                       ListKind::Timekeepers};
        for (const Made& made : std::as_const(m_made)) {
            if (made.kind == kTimekeepers)
                m_app.UserDictRemove(made.name);
        }
        m_made.clear();
        if (QMDFiles* files = QMDFiles::Instance()) {
            for (ListKind kind : lists)
                files->ReloadModel(kind);
        }
        return true;
    });
}
