// The application object's entry points to the list choosers and editors:
// each opens its window through the installed ListDialogs, stores what comes
// back and reads the changed list again, so every pop-up and list shows it.
#include "app/App.h"

#include "app/DuplicateChecks.h"
#include "app/ExcludedCategories.h"
#include "app/ListDialogs.h"
#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/RuntimeException.h"
#include "core/StringArray.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "core/StringUtils.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/ListModel.h"
#include "data/ListNames.h"
#include "data/MarkupItem.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/UserListing.h"

#include <QWidget>

namespace {

const QString kSaveProblem = QStringLiteral("There was a problem saving your changes.");
const QString kNothingSaved = QStringLiteral("Nothing was saved.");

// Stores the listing in the data file; a failed store is told with the
// file, why it failed and that nothing of the change was kept.
template <typename T>
bool storeListing(T& listing)
{
    // Cleared before the save, so that what is told after a failure belongs to this store and not
    // to an earlier write. Callers return at once on false, which keeps them from reading the list
    // again for a change that was not stored.
    DBOps::ClearDataWriteFault();
    if (listing.Save())
        return true;
    DBOps::TellDataWriteFailure(kSaveProblem, kNothingSaved);
    return false;
}

// The record of the list with the id, as the class asked for; null when
// there is none (or no data file).
template <typename T>
std::shared_ptr<T> findItem(ListKind kind, int id)
{
    // The cast gives null for a record of another class too, so a caller cannot tell a missing id
    // from a wrong kind. A record that is found is shared with whoever else holds it.
    QMDFiles* files = QMDFiles::Instance();
    return files ? std::dynamic_pointer_cast<T>(files->FindItemByID(kind, id)) : nullptr;
}

// Reads the list's model again; its cached pop-up list is built anew on
// its next request.
void reloadList(ListKind kind)
{
    // Does nothing while no data files object exists. Callers come here after their write, since a
    // reload before it would show the old rows.
    if (QMDFiles* files = QMDFiles::Instance())
        files->ReloadModel(kind);
}

// Dictionary keys compare as every name does: letter case ignored.
QString userKey(const QString& name) { return name.toCaseFolded(); }

} // namespace

// Shares ownership of the dialogs and may be given null: the methods below test the pointer before
// they use it and answer with an empty result, null, -1 or no action when none is installed.
void App::SetListDialogs(std::shared_ptr<ListDialogs> dialogs) { m_listDialogs = std::move(dialogs); }

// --- Choosers ---------------------------------------------------------------

namespace {

// The common path of the typed choosers. It borrows the dialogs for the call only, and answers
// null alike for no dialogs, no choice and a record of another class, so callers have one case to
// test.
template <typename T>
std::shared_ptr<T> chooseItem(ListDialogs* dialogs, ListKind kind, const QString& selectName,
                              const QString& filter)
{
    if (!dialogs)
        return nullptr;
    // Anything but a record of the expected class counts as no choice.
    return std::dynamic_pointer_cast<T>(dialogs->ChooseListItem(kind, selectName, filter));
}

} // namespace

// The filter stays empty, so the choice is not narrowed by this call; selectName is handed on to
// the chooser.
std::shared_ptr<ClientListing> App::ChooseClient(const QString& selectName)
{
    return Trail("App.ChooseClient", [&] {
        return chooseItem<ClientListing>(m_listDialogs.get(), ListKind::Clients, selectName, {});
    });
}

// The arguments change places on the way: clientName travels as the filter and selectName as the
// name to select. Both are plain strings, so the compiler would not notice a swap.
std::shared_ptr<ProjectListing> App::ChooseProject(const QString& clientName, const QString& selectName)
{
    return Trail("App.ChooseProject", [&] {
        return chooseItem<ProjectListing>(m_listDialogs.get(), ListKind::Projects, selectName, clientName);
    });
}

// Here the filter slot carries the category type.
std::shared_ptr<CategoryListing> App::ChooseCategory(const QString& selectName, const QString& categoryType)
{
    return Trail("App.ChooseCategory", [&] {
        return chooseItem<CategoryListing>(m_listDialogs.get(), ListKind::Categories, selectName,
                                           categoryType);
    });
}

// For timekeepers the filter slot carries the prompt, not a restriction on the list, so an
// implementation of ListDialogs has to read that argument according to the kind.
std::shared_ptr<UserListing> App::ChooseTimekeeper(const QString& prompt, const QString& selectName)
{
    return Trail("App.ChooseTimekeeper", [&] {
        return chooseItem<UserListing>(m_listDialogs.get(), ListKind::Timekeepers, selectName, prompt);
    });
}

// --- Editors ----------------------------------------------------------------

QString App::EditCategoryListing(int id)
{
    // Answers the name as it stands after the edit, which may differ from the one the caller knew.
    // An empty string covers no dialogs, a cancelled editor and a failed store; only the last of
    // these has been told to the user here.
    return Trail("App.EditCategoryListing", [&] {
        if (!m_listDialogs)
            return QString();
        const auto listing = findItem<CategoryListing>(ListKind::Categories, id);
        // An id without a record does not stop the edit: the editor is then opened with null in
        // place of a listing. The clients' and markups' editors below are opened in the same way.
        const auto edited = m_listDialogs->EditCategory(listing.get(), {}, EntryType::Activity);
        if (!edited)
            return QString();
        if (!storeListing(*edited)) {
            return QString();
        }
        reloadList(ListKind::Categories);
        return edited->Name();
    });
}

// Works as the category editor does, with tab handed on to the dialog, but a stored change touches
// three lists instead of one.
QString App::EditClientListing(int id, int tab)
{
    return Trail("App.EditClientListing", [&] {
        if (!m_listDialogs)
            return QString();
        const auto listing = findItem<ClientListing>(ListKind::Clients, id);
        const auto edited = m_listDialogs->EditClient(listing.get(), {}, tab);
        if (!edited)
            return QString();
        if (!storeListing(*edited)) {
            return QString();
        }
        reloadList(ListKind::Clients);
        // Projects are shown with their client's name.
        reloadList(ListKind::Projects);
        // Archived projects are a list kind of their own, so reading the active ones again does
        // not refresh them.
        reloadList(ListKind::ArchivedProjects);
        return edited->Name();
    });
}

QString App::EditMarkupListing(int id)
{
    // Follows the same steps as the category editor: find, edit, store, read again, with an empty
    // answer when any step before the reload ends it.
    return Trail("App.EditMarkupListing", [&] {
        if (!m_listDialogs)
            return QString();
        const auto item = findItem<MarkupItem>(ListKind::Markups, id);
        const auto edited = m_listDialogs->EditMarkup(item.get(), {});
        if (!edited)
            return QString();
        if (!storeListing(*edited)) {
            return QString();
        }
        reloadList(ListKind::Markups);
        return edited->Name();
    });
}

// Unlike the editors above, this one needs an existing record and throws when the id has none. It
// returns nothing, so a caller cannot tell a cancelled edit from a stored one.
void App::EditProjectListing(int id)
{
    Trail("App.EditProjectListing", [&] {
        // Looked up ahead of the dialogs test, so an unknown id throws even when no dialogs are
        // installed. The editor call below also reads the listing's client, which needs a record
        // that is not null.
        const auto listing = findItem<ProjectListing>(ListKind::Projects, id);
        if (!listing)
            throw NilObjectException(QStringLiteral("No project with the id %1").arg(id));
        if (!m_listDialogs)
            return;
        const auto edited = m_listDialogs->EditProject(listing.get(), listing->client, {}, false);
        if (!edited)
            return;
        if (!storeListing(*edited)) {
            return;
        }
        reloadList(ListKind::Projects);
    });
}

// Returns the stored listing, or null when nothing was stored. An id of zero or less means a new
// timekeeper and goes to AddUser; a positive id is edited and stored here.
std::shared_ptr<UserListing> App::EditUserListing(int id)
{
    // The return type is spelled out because the lambda returns both nullptr and a shared pointer,
    // from which the compiler could not deduce one type.
    return Trail("App.EditUserListing", [&]() -> std::shared_ptr<UserListing> {
        if (id <= 0)
            return AddUser({}, false);
        if (!m_listDialogs)
            return nullptr;
        const auto listing = findItem<UserListing>(ListKind::Timekeepers, id);
        auto edited = m_listDialogs->EditUser(listing.get(), false);
        if (!edited)
            return nullptr;
        // Only stored timekeepers are edited here.
        edited->Temp = false;
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return nullptr;
        // The rows are not used for the edit; only a null result matters. It ends the edit with an
        // alert before anything is stored, so the user's changes in the editor are dropped.
        const auto row = QMDQuery::selectRows(db, "App.EditUserListing",
                                              QStringLiteral("SELECT * FROM UserTable WHERE us_ID = ?"), {id});
        if (!row) {
            Globals::MyAlert(QStringLiteral("There was a problem accessing the timekeeper listing."));
            return nullptr;
        }
        if (!storeListing(*edited)) {
            return nullptr;
        }
        reloadList(ListKind::Timekeepers);
        return edited;
    });
}

// Two outcomes are possible once the editor is accepted. With importMode and Temp both set, the
// listing lives only in the import's dictionary; in the other three combinations it is stored in
// the data file. For example, Temp set outside an import is reset to false and the listing saved.
std::shared_ptr<UserListing> App::AddUser(const QString& name, bool importMode)
{
    return Trail("App.AddUser", [&]() -> std::shared_ptr<UserListing> {
        if (!m_listDialogs)
            return nullptr;
        std::unique_ptr<UserListing> proposed;
        // With an empty name the editor receives null, so it opens without a proposed listing.
        // Otherwise the proposal lives until this call ends, and the editor only borrows it.
        if (!name.isEmpty())
            proposed = std::make_unique<UserListing>(DBOps::DataDB(), name, -1);
        auto listing = m_listDialogs->EditUser(proposed.get(), importMode);
        if (!listing)
            return nullptr;
        // Cleared ahead of both branches, so neither a temporary nor a stored timekeeper keeps a
        // role from the editor.
        listing->LEDESRole.clear();
        // This branch returns before the save, the rate update and the reload, so a temporary
        // timekeeper does not reach the data file or the lists. Later lookups by UserDictFind give
        // back this same object.
        if (listing->Temp && importMode) {
            // This import's timekeeper only: found by its name, never stored.
            UserDictStore(listing->Name(), listing);
            Globals::MyAlert(QLatin1Char('"') + listing->Name() + QLatin1Char('"') +
                                 QStringLiteral(" has been added for this data import. Make sure that you add or "
                                                "edit your user list ") +
                                 QStringLiteral("to reflect names in imported, data, or have users change their "
                                                "names in Quillmark's Daily Log to reflect ") +
                                 QStringLiteral("names in your ") + AppConstants::kApplicationName() +
                                 QStringLiteral(" Employees list."),
                             true);
            return listing;
        }
        // A timekeeper stored during an import is not entered in the dictionary here; a caller
        // that wants to find it there by name has to add it.
        listing->Temp = false;
        if (!storeListing(*listing)) {
            return nullptr;
        }
        // Comes after the save, so a failed store leaves the rates alone, and before the reload,
        // so the list is read once the rates have been updated.
        if (QMDFiles* files = QMDFiles::Instance())
            files->UpdateRatesForUser(listing->GetID());
        reloadList(ListKind::Timekeepers);
        return listing;
    });
}

// Deletes by id through a bound value, without asking the user first. An id that matches no row
// deletes nothing, and the list is read again all the same.
void App::DeleteMarkup(int id)
{
    Trail("App.DeleteMarkup", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return;
        QMDQuery::execute(db, "App.DeleteMarkup", QStringLiteral("DELETE FROM MarkupTable WHERE mu_ID = ?"), {id});
        reloadList(ListKind::Markups);
    });
}

// --- Timekeepers of the merge import ------------------------------------------

std::shared_ptr<UserListing> App::UserDictFind(const QString& name) const
{
    // Null when the name is not in the dictionary. Keys are folded on the way in and out, so a
    // listing stored as "Front Desk" is found by "FRONT DESK".
    return m_userDict.value(userKey(name));
}

// A second store under a name that differs only in letter case replaces the first entry. The
// dictionary shares the listing, so a change made through another pointer to it is seen here too.
void App::UserDictStore(const QString& name, std::shared_ptr<UserListing> listing)
{
    m_userDict.insert(userKey(name), std::move(listing));
}

// Only the dictionary entry goes; the listing itself lives on while others hold it, and the data
// file is not touched.
void App::UserDictRemove(const QString& name) { m_userDict.remove(userKey(name)); }

// Zero stands for a name not found, so zero must not be stored as a client's id. Note that
// ChooseClientReportClient uses -1 for the same purpose.
int App::ClientDictFind(const QString& name) const { return m_clientDict.value(ListNames::Folded(name), 0); }

// Client names are folded by ListNames::Folded and not by userKey, so the store and the find have
// to keep to the same function.
void App::ClientDictStore(const QString& name, int clientID) { m_clientDict.insert(ListNames::Folded(name), clientID); }

// Ties an imported client name to a client the user picks. The tie is kept only in the dictionary:
// the client's own name stays as it is, whereas ChooseExistingUser renames the timekeeper it
// finds.
std::shared_ptr<ClientListing> App::ChooseExistingClient(const QString& importedName)
{
    return Trail("App.ChooseExistingClient", [&]() -> std::shared_ptr<ClientListing> {
        if (!m_listDialogs)
            return nullptr;
        // The chooser gets the name as ListNames::ClientName makes it, while the dictionary below
        // is keyed from the name as imported, which is the one ClientDictFind will be asked for
        // when it turns up again.
        auto client = std::dynamic_pointer_cast<ClientListing>(
            m_listDialogs->ChooseListItem(ListKind::Clients, ListNames::ClientName(importedName), QString()));
        // A client without a positive id is refused, which also keeps zero, the sign for "not
        // found", out of the dictionary.
        if (!client || client->GetID() <= 0)
            return nullptr;
        ClientDictStore(importedName, client->GetID());
        return client;
    });
}

// Gives an existing timekeeper the imported name, for good: the new name is stored in the data
// file, then the dictionary and the list follow. Null means that no timekeeper was taken over.
std::shared_ptr<UserListing> App::ChooseExistingUser(const QString& importedName)
{
    return Trail("App.ChooseExistingUser", [&]() -> std::shared_ptr<UserListing> {
        QMDFiles* files = QMDFiles::Instance();
        // The names as the timekeeper pop-ups list them, each with its id,
        // so the one chosen is found by id and never by a name.
        const auto names = files ? files->GetListArray(ListKind::Timekeepers, true) : nullptr;
        ListModel* model = files ? files->Model(ListKind::Timekeepers) : nullptr;
        // Also covers a missing files object, since both pointers are null then; past this test
        // files can be used without another check.
        if (!names || !model || !model->Loaded()) {
            Globals::MyAlert(QStringLiteral("Can't access employee listings."), true);
            return nullptr;
        }
        QStringList shown;
        QList<int> ids;
        // The two lists grow together, so a place in one is the same place in the other. Rows
        // without a display text are left out of both, which is why a row's number in the model
        // cannot be used in their stead.
        for (const ListRow& row : model->Rows()) {
            if (row.display.isEmpty())
                continue;
            shown << row.display;
            ids << row.id;
        }
        const int position = m_listDialogs ? m_listDialogs->ChooseEmployeeName(shown) : 0;
        // Positions count from 1, and 0 or less means no choice. With rows of ids 7, 9 and 12, the
        // second having no text, ids holds 7 and 12; position 2 reads index 1 and finds id 12,
        // while position 3 is refused.
        if (position <= 0 || position > ids.size())
            return nullptr;
        std::shared_ptr<UserListing> user = files->FindUser(ids.at(position - 1));
        if (!user)
            return nullptr;
        // Copied before the rename, because the dictionary entry to remove is filed under the old
        // name.
        const QString oldName = user->Name();
        user->Name(importedName);
        if (!storeListing(*user)) {
            return nullptr;
        }
        // Removed first and stored second. If the names differ only in letter case, as "front
        // desk" and "Front Desk" do, they share one key, and the other order would remove the
        // entry just made.
        UserDictRemove(oldName);
        UserDictStore(importedName, user);
        reloadList(ListKind::Timekeepers);
        return user;
    });
}

// --- Report choosers and the export check -------------------------------------

QList<int> App::GetReportBillingCategories()
{
    // An empty list is also the answer when no dialogs are installed, so it must not be read as
    // proof that the user was asked. The three report choosers below answer in the same way.
    return Trail("App.GetReportBillingCategories", [&] {
        return m_listDialogs
                   ? m_listDialogs->ChooseCategories(QStringLiteral("Choose billing categories to include in report"))
                   : QList<int>();
    });
}

QList<int> App::GetReportClients()
{
    return Trail("App.GetReportClients", [&] {
        return m_listDialogs
                   ? m_listDialogs->ChooseClients(QStringLiteral("Choose clients to include in report"), true)
                   : QList<int>();
    });
}

QList<int> App::GetReportJobIDs()
{
    return Trail("App.GetReportJobIDs", [&] {
        // The preference decides whether archived projects are offered beside the active ones;
        // with it off, only active ones are.
        const ProjectChoice projects =
            Prefs::BoolPrefs(Prefs::kReportArchivedProjects) ? ProjectChoice::Both : ProjectChoice::Active;
        return m_listDialogs ? m_listDialogs->ChooseProjects(
                                   true, QStringLiteral("Choose projects to include in report"), projects, -1)
                             : QList<int>();
    });
}

QList<int> App::GetReportTimekeepers()
{
    return Trail("App.GetReportTimekeepers", [&] {
        return m_listDialogs
                   ? m_listDialogs->ChooseEmployees(QStringLiteral("Choose timekeepers to include in report"))
                   : QList<int>();
    });
}

// Chooses a single client and answers its id, or -1 for no choice, in contrast to the report
// choosers above, which answer lists.
int App::ChooseClientReportClient()
{
    return Trail("App.ChooseClientReportClient", [&] {
        const auto client = chooseItem<ClientListing>(m_listDialogs.get(), ListKind::Clients, {}, {});
        return client ? client->GetID() : -1;
    });
}

// True means that the export may go ahead, either because nothing stands in its way or because the
// user agreed to tab-delimited output. The method does not change the format preference, so
// carrying out that agreement is up to the caller.
bool App::FMCheck(ReportType reportType)
{
    return Trail("App.FMCheck", [&] {
        if (Prefs::BytePrefs(Prefs::kReportExportFormat) == 0)
            return true;
        QString question;
        // The project count is tested first, so a report over several projects gets this one
        // question even when merging is on too. A report over one project is questioned only when
        // merging is on.
        if (!CoversOneProject(reportType)) {
            question = QStringLiteral("You are trying to export a multiple ") + Globals::ProjStr(0) +
                       QStringLiteral(" report in \"FileMaker\u201A\" format which ") + AppConstants::kApplicationName() +
                       QStringLiteral(" does not support. ") +
                       QStringLiteral("Do you want to proceed with exporting this report in tab-delimited format?");
        } else if (Prefs::BoolPrefs(Prefs::kReportMergeExport)) {
            question = QStringLiteral("You are trying to export a report in \"FileMaker\" and \"Merge\" formats, "
                                      "which ") +
                       AppConstants::kApplicationName() + QStringLiteral(" does not support. ") +
                       QStringLiteral("Do you want to proceed with exporting your data as tab-delimited for "
                                      "merging?");
        }
        // Still empty for a report over one project without merging, which therefore goes ahead
        // unasked.
        if (question.isEmpty())
            return true;
        return Globals::MyConfirm(question, false, {}, false);
    });
}

// --- Address-book import --------------------------------------------------------

void App::HandleAddressBookImport()
{
    // Sorts the picked clients into those that can be stored as they are and those the user has to
    // complete, stores the second group first, and gathers the failures of both into one alert at
    // the end.
    Trail("App.HandleAddressBookImport", [&] {
        if (!m_listDialogs)
            return;
        const auto picked = m_listDialogs->ImportFromAddressBook();
        // Ends only when there is no result at all; an empty list runs on to the reload and the
        // signal.
        if (!picked)
            return;
        const bool requireCodes = Prefs::BoolPrefs(Prefs::kRequireClientCodes);
        std::vector<std::shared_ptr<ClientListing>> ready;
        std::vector<std::shared_ptr<ClientListing>> toComplete;
        for (const auto& listing : *picked) {
            if (!listing)
                continue;
            // A name is needed and has to pass the duplicate check. Codes count only when the
            // preference requires them: a client with a new name and no code is ready with the
            // preference off, but goes to the editor with it on.
            const bool complete =
                !listing->Name().isEmpty() &&
                DuplicateChecks::DupeItemCheck(ListKind::Clients, QStringLiteral("Name"), listing.get(), 0) &&
                (!requireCodes || (!listing->Code.isEmpty() && DuplicateChecks::DupeItemCheck(
                                                                   ListKind::Clients, QStringLiteral("Code"),
                                                                   listing.get(), 0)));
            (complete ? ready : toComplete).push_back(listing);
        }
        int failures = 0;
        // Why the first failed save failed, read before a later save that
        // lands can hide it.
        QString cause;
        // Counts every failed save but takes the cause from the first alone: after three failures
        // the alert says three and gives the reason for the first.
        const auto failed = [&] {
            if (failures++ == 0)
                if (const OBDataBase* data = DBOps::DataDB())
                    cause = data->FailureCause();
        };
        // Cleared once for the whole import, so that a cause read later comes from one of these
        // saves.
        DBOps::ClearDataWriteFault();
        if (!toComplete.empty()) {
            // QString's arg fills the lowest-numbered marker left in the text, so the count must
            // be in place of %1 before the application name is put in, or the name would land
            // there.
            Globals::MyAlert(StringUtils::Counted(static_cast<qint64>(toComplete.size()),
                                                  QStringLiteral("There is duplicate information or information "
                                                                 "missing from the client listing imported from "
                                                                 "Address Book.\n\n%2 will walk you through "
                                                                 "completing it."),
                                                  QStringLiteral("There is duplicate information or information "
                                                                 "missing from %1 of the client listings imported "
                                                                 "from Address Book.\n\n%2 will walk you through "
                                                                 "completing them one by one."))
                                 .arg(AppConstants::kApplicationName()),
                             true);
            // Each is stored as its editor closes, so the next one is
            // checked against it; a cancelled one is dropped.
            for (const auto& listing : toComplete) {
                // A cancelled editor gives no listing and is not counted as a failure.
                const auto edited = m_listDialogs->EditClient(listing.get(), listing->Name(), 0);
                if (edited && !edited->Save())
                    failed();
            }
        }
        for (const auto& listing : ready) {
            if (!listing->Save())
                failed();
        }
        // One failed save does not stop the others, so this speaks only for the listings that
        // failed; the rest remain stored.
        if (failures > 0)
            WriteFailure::Tell(QStringLiteral("There was a problem saving ") +
                                   StringUtils::Counted(failures, QStringLiteral("client listing"),
                                                        QStringLiteral("client listings")) +
                                   QStringLiteral(" from Address Book."),
                               {{QStringLiteral("data file"), DBOps::gDataFile()}}, cause,
                               failures == 1 ? QStringLiteral("That listing was not saved.")
                                             : QStringLiteral("Those listings were not saved."));
        // Runs after failures as well, because some of the clients may have been saved. The model
        // is read again before the signal goes out, so its receivers find the new rows.
        reloadList(ListKind::Clients);
        emit RefreshListRequested(ListKind::Clients);
    });
}

// --- Billing category exclusion list ----------------------------------------------

void App::ExcludeBillingCategories(QWidget* listManager)
{
    // The result of the exclusion editor is not looked at here: with a list manager given, its
    // category list is shown and its window brought forward whether or not anything changed. Null
    // for the list manager leaves just the editor.
    Trail("App.ExcludeBillingCategories", [&] {
        if (m_listDialogs)
            m_listDialogs->EditExcludedCategories();
        if (listManager) {
            emit ShowCategoryListRequested(-1);
            listManager->raise();
            listManager->activateWindow();
        }
    });
}
