// New list items from anywhere: the editor for a new item of a list, the
// save, the item's stored id and the refreshed lists; new timekeepers for
// the merge import, automatic job numbers and the standard hourly rate.
#include "app/App.h"

#include "app/DuplicateChecks.h"
#include "app/ListDialogs.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"
#include "data/MarkupItem.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/QMDQuery.h"
#include "data/UserListing.h"

#include <QSet>
#include <QWidget>

namespace {

void rebuildPopupList(ListKind kind)
{
    if (QMDFiles* files = QMDFiles::Instance())
        (void)files->GetListArray(kind, true);
}

// A job number as the projects store it: a whole number without a fraction.
QString jobNumberText(double n) { return QString::number(n, 'f', 0); }

// The job numbers in use, compared as the duplicate check compares them:
// every project's, active or archived, or only those of the client.
QSet<QString> jobNumbersInUse(std::optional<int> clientID)
{
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        throw NilObjectException(QStringLiteral("No data file is open."));
    struct Scope {
        QString table;
        QString prefix;
    };
    std::vector<Scope> scopes{{QStringLiteral("ProjectTable"), QStringLiteral("pr_")}};
    if (db->TableExists(QStringLiteral("ArchiveTable")))
        scopes.push_back({QStringLiteral("ArchiveTable"), QStringLiteral("ar_")});
    QSet<QString> used;
    for (const Scope& scope : scopes) {
        QString sql =
            QStringLiteral("SELECT %1JobNum FROM %2 WHERE %1JobNum IS NOT NULL").arg(scope.prefix, scope.table);
        QVariantList values;
        if (clientID) {
            sql += QStringLiteral(" AND %1Client = ?").arg(scope.prefix);
            values << *clientID;
        }
        const bool read = QMDQuery::forEachRow(db, "App.NextJobNumber", sql, values, [&](const QueryRow& row) {
            used.insert(row.Text(0).trimmed().toCaseFolded());
            return true;
        });
        if (!read) {
            throw NilObjectException(QStringLiteral("The job numbers in use could not be read."));
        }
    }
    return used;
}

} // namespace

std::shared_ptr<ListItemInterface> App::NewItem(ListKind kind, const QString& name, const QString& clientName,
                                                bool fromImport, int clientID, EntryType categoryType)
{
    return Trail("App.NewItem", [&]() -> std::shared_ptr<ListItemInterface> {
        // Archived projects and glossary items have no editor of their own.
        if (kind == ListKind::ArchivedProjects || kind == ListKind::Glossary) {
            Globals::MyAlert(QStringLiteral("There was a problem saving this item."), true);
            rebuildPopupList(kind);
            return nullptr;
        }
        QMDFiles* files = QMDFiles::Instance();
        if (!m_listDialogs || !files)
            return nullptr;

        std::shared_ptr<ListItemInterface> item;
        QString lookupName;
        bool saved = false;
        DBOps::ClearDataWriteFault();
        switch (kind) {
        case ListKind::Clients: {
            auto client = m_listDialogs->EditClient(nullptr, name, 0);
            if (!client)
                return nullptr;
            saved = client->Save();
            item = client;
            break;
        }
        case ListKind::Projects: {
            auto owner = clientID > 0
                             ? std::dynamic_pointer_cast<ClientListing>(files->FindItemByID(ListKind::Clients, clientID))
                         : clientName.isEmpty()
                             ? ChooseClient(QString())
                             : std::dynamic_pointer_cast<ClientListing>(
                                   files->FindItemByName(ListKind::Clients, clientName));
            if (!owner)
                return nullptr;
            auto project = m_listDialogs->EditProject(nullptr, owner->GetID(), name, fromImport);
            if (!project)
                return nullptr;
            saved = project->Save();
            // A new project carries the id its save gave it; a joined
            // "Client:Project" name is no key (either name may hold ":").
            if (project->GetID() <= 0)
                lookupName = owner->Name() + QLatin1Char(':') + project->Name();
            item = project;
            break;
        }
        case ListKind::Categories: {
            auto category = m_listDialogs->EditCategory(nullptr, name, categoryType);
            if (!category)
                return nullptr;
            saved = category->Save();
            item = category;
            break;
        }
        case ListKind::Markups: {
            auto markup = m_listDialogs->EditMarkup(nullptr, QString());
            if (!markup)
                return nullptr;
            saved = markup->Save();
            item = markup;
            break;
        }
        default: {
            // Timekeepers. The timekeeper editor stores the timekeeper itself and tells a
            // failed save.
            auto user = AddUser(name, false);
            if (!user)
                return nullptr;
            saved = true;
            item = user;
            break;
        }
        }

        if (!saved) {
            DBOps::TellDataWriteFailure(QStringLiteral("There was a problem saving this item."),
                                        QStringLiteral("Nothing was saved."));
            rebuildPopupList(kind);
            return nullptr;
        }
        if (kind != ListKind::Projects || !lookupName.isEmpty()) {
            if (lookupName.isEmpty())
                lookupName = item->Name();
            if (const auto stored = files->FindItemByName(kind, lookupName))
                item->AssignID(stored->GetID());
        }
        emit RefreshListRequested(kind);
        rebuildPopupList(kind);
        return item;
    });
}

std::shared_ptr<UserListing> App::NewUser(const QString& name)
{
    return Trail("App.NewUser", [&]() -> std::shared_ptr<UserListing> {
        auto user = AddUser(name, true);
        if (!user)
            return nullptr;
        if (QMDFiles* files = QMDFiles::Instance()) {
            if (const auto stored = files->FindItemByName(ListKind::Timekeepers, user->Name()))
                user->AssignID(stored->GetID());
        }
        emit RefreshListRequested(ListKind::Timekeepers);
        rebuildPopupList(ListKind::Timekeepers);
        return user;
    });
}

double App::NextJobNumber(int clientID)
{
    return Trail("App.NextJobNumber", [&] {
        std::optional<int> scope;
        if (clientID > 0 && Prefs::BoolPrefs(Prefs::kJobNumbersPerClient))
            scope = clientID;
        const QSet<QString> used = jobNumbersInUse(scope);
        double n = Prefs::DoublePrefs(Prefs::kLastJobNumber) + 1;
        while (used.contains(jobNumberText(n)))
            ++n;
        Prefs::DoublePrefs(Prefs::kLastJobNumber) = n;
        return n;
    });
}

// The main window's Import Data keeps its newest import window here.
void App::SetImportWin(QWidget* window) { m_importWin = window; }
