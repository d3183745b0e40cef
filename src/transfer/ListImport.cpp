/*
 * Imports lists from other programs' files, either one file through the import window or all the
 * chosen lists in one run from a saved folder or file. In that run AutoImportLists turns the
 * preferences into flags for the source's own method, which returns outcomes under the same
 * indexes; countOutcome and DoneText make the closing message from them. Text and AccountEdge
 * lists come one file each, looked for in the folder and then asked for, while one QuickBooks file
 * holds them all. The counters, m_summary and importResult carry results between these steps, so
 * they are cleared around a run.
 */
#include "transfer/ListImport.h"

#include "app/App.h"
#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "core/UtilitiesFiles.h"
#include "core/StringUtils.h"
#include "data/QMDFiles.h"
#include "transfer/ImportWin.h"
#include "transfer/ListFieldMatch.h"
#include "transfer/ListImporter.h"
#include "transfer/MYOBListImporter.h"
#include "transfer/QBImporter.h"
#include "transfer/TransferDialogs.h"
#include "ui/OpenWindows.h"

#include <QDir>
#include <optional>
#include <algorithm>
#include <QFileInfo>

namespace {

// The source preference stores these numbers, so they have to keep their values.
enum Source { kTextSource = 0, kQuickBooksSource = 1, kAccountEdgeSource = 2 };

// The text source's lists from 1, each list's file found by its name.
const QList<ListKind> kTextLists = {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Markups,
                                    ListKind::Timekeepers};
// Counted from 0, unlike the text and AccountEdge lists: the flags built for QuickBooks have no
// filler in front, and the order here has to match theirs.
const QList<ListKind> kQBLists = {ListKind::Clients, ListKind::Projects, ListKind::Categories,
                                  ListKind::Timekeepers};
// The empty first entry makes index 1 the customers, in step with the flags. Each name serves as
// the file name to look for, the wording of the prompt and the key myobListKind resolves.
const QStringList kMYOBNames = {QString(), QStringLiteral("Customers"), QStringLiteral("Jobs"),
                                QStringLiteral("Activities"), QStringLiteral("Employees")};

bool flag(const QList<bool>& flags, int i) { return flags.value(i, false); }

// Reads the list again for every window and pop-up that offers it (the
// projects too after clients, since they show their client's name), and
// shows it again in an open list manager.
void showList(ListKind kind)
{
    if (QMDFiles* files = QMDFiles::Instance()) {
        files->ReloadModel(kind);
        if (kind == ListKind::Clients)
            files->ReloadModel(ListKind::Projects);
    }
    App* app = App::Current();
    if (app && Globals::HasListManager())
        Q_EMIT app->RefreshListRequested(kind);
}

// The list an AccountEdge list file holds, by the file's list name; none
// for another name.
std::optional<ListKind> myobListKind(const QString& name)
{
    const QStringList names = {QStringLiteral("Customers"), QStringLiteral("Jobs"), QStringLiteral("Activities"),
                               QStringLiteral("Employees")};
    // Paired with the names by index: Jobs are projects here, and Activities are categories.
    const ListKind kinds[] = {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Timekeepers};
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return kinds[i];
    }
    return std::nullopt;
}

} // namespace

ListImport::ListImport(TransferDialogs& dialogs) : m_dialogs(dialogs) {}

void ListImport::StartListImport()
{
    Trail("MainWindow.StartListImport", [&] {
        // The loop ends without a message when the options return false. A run that found no
        // source warns and shows the options again; a run that took place ends here even when
        // every list failed, and its message says so.
        while (m_dialogs.ListImportOptions()) {
            if (AutoImportLists()) {
                QString message = DoneText(m_imported, m_failed, m_skipped, m_summary);
                m_summary.clear();
                // Holds the counts gathered by the text and AccountEdge handlers; clearing them
                // keeps them out of the next run's message.
                if (!importResult.isEmpty()) {
                    message += QStringLiteral("\n\n") + importResult;
                    importResult.clear();
                }
                Globals::MyAlert(message, true);
                return;
            }
            Globals::MyAlert(
                QStringLiteral("There was a problem finding the folder designated for importing lists from."), true);
        }
    });
}

// The list to show again is taken from what the window returns, not from kind, because another
// target can be picked there. ListOf gives none for the glossary or for no target, and then
// nothing is reloaded.
void ListImport::ImportListFile(ListKind kind)
{
    Trail("ListManager.ImportList", [&] {
        const QString file = Utilities::GetOpenFile(QString(), QStringLiteral("Choose the file to import"));
        if (file.isEmpty())
            return;
        // The window tells what its import came to.
        if (const auto list = ListFieldMatch::ListOf(ImportWin::Init(ListKinds::Name(kind), file)))
            showList(*list);
    });
}

bool ListImport::AutoImportLists()
{
    return Trail("App.AutoImportLists", [&] {
        const QString saved = Prefs::StringPrefs(Prefs::kListImportSource);
        // Returning false here, before the counters are touched, is what sends StartListImport
        // back to its options.
        if (saved.isEmpty() || !StoredLocations::FolderItemAvailable(saved))
            return false;
        const QString location = StoredLocations::GetFileAlias(Prefs::kListImportSource);
        const int source = Prefs::BytePrefs(Prefs::kListImportSourceKind);
        const bool clients = Prefs::BoolPrefs(Prefs::kListImportClients);
        const bool projects = Prefs::BoolPrefs(Prefs::kListImportProjects);
        const bool categories = Prefs::BoolPrefs(Prefs::kListImportCategories);
        const bool markups = Prefs::BoolPrefs(Prefs::kListImportMarkups);
        // The source methods add to m_skipped as they go, so it has to start from zero on each
        // run.
        m_imported = m_failed = m_skipped = 0;
        m_summary.clear();
        QList<bool> flags;
        QList<bool> outcome;
        switch (source) {
        case kTextSource:
            // The leading false fills index 0, because the text lists count from 1; without it the
            // projects choice would govern the clients list.
            flags = {false, clients, projects, categories, markups, Prefs::BoolPrefs(Prefs::kListImportTimekeepers)};
            outcome = ImportTextLists(location, flags);
            break;
        case kQuickBooksSource:
            flags = {clients, projects, categories, Prefs::BoolPrefs(Prefs::kListImportTimekeepers)};
            outcome = ImportQBLists(flags);
            break;
        case kAccountEdgeSource:
            flags = {false, clients, projects, categories, Prefs::BoolPrefs(Prefs::kListImportTimekeepers)};
            outcome = ImportMYOBLists(location, flags);
            break;
        default:
            break;
        }
        countOutcome(flags, outcome);
        // Each source method returns a list of full length even when nothing came in, so an empty
        // outcome means the source number matched no case.
        return !outcome.isEmpty();
    });
}

void ListImport::countOutcome(const QList<bool>& flags, const QList<bool>& outcome)
{
    int chosen = 0;
    m_imported = 0;
    for (int i = 0; i < flags.size(); ++i) {
        if (!flags.at(i))
            continue;
        ++chosen;
        if (outcome.value(i, false))
            ++m_imported;
    }
    // A chosen list ends as imported, skipped or failed, and the cap keeps the failed count from
    // going below zero. With five chosen, three imported and one prompt cancelled, one is left as
    // failed.
    m_skipped = std::min(m_skipped, chosen - m_imported);
    m_failed = chosen - m_imported - m_skipped;
}

QString ListImport::DoneText(int imported, int failed, int skipped, const QString& summary)
{
    // A summary, which the QuickBooks import sets, replaces the general opening; the failed and
    // skipped counts are added to either. With nothing imported and two failures the text opens
    // with "No lists were imported." and then gives the 2.
    QString text = !summary.isEmpty() ? summary
                   : imported > 0     ? QStringLiteral("Done importing lists.")
                                      : QStringLiteral("No lists were imported.");
    if (failed > 0)
        text += QStringLiteral("\n\nLists that could not be read and were not imported: %1.").arg(failed);
    if (skipped > 0)
        text += QStringLiteral("\n\nLists skipped because no list file was chosen for them: %1.")
                    .arg(skipped);
    return text;
}

QList<bool> ListImport::ImportTextLists(const QString& folder, const QList<bool>& flags)
{
    return Trail("App.ImportTextLists", [&] {
        // Flags and outcome count the lists from 1.
        QList<bool> outcome(kTextLists.size() + 1, false);
        // First pass, without asking for files: each chosen list takes the matching file in the
        // folder. A missing folder leaves every outcome false, and the second pass asks for all
        // the chosen lists.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            for (int i = 1; i <= kTextLists.size(); ++i) {
                const ListKind kind = kTextLists.at(i - 1);
                if (flag(flags, i))
                    outcome[i] = HandleAutoTextListImport(FindImportFile(folder, ListKinds::Name(kind)), kind);
            }
        }
        for (int i = 1; i <= kTextLists.size(); ++i) {
            const ListKind kind = kTextLists.at(i - 1);
            // Second pass: a list whose file was missing or could not be imported is asked for
            // once. An empty answer counts as skipped; a chosen file that fails stays false and is
            // counted as failed.
            if (flag(flags, i) && !outcome.at(i)) {
                Globals::CloseStatus();
                const QString file = PromptForImportFile(ListKinds::Name(kind));
                if (file.isEmpty())
                    ++m_skipped;
                else
                    outcome[i] = HandleAutoTextListImport(file, kind);
            }
        }
        return outcome;
    });
}

QList<bool> ListImport::ImportMYOBLists(const QString& folder, const QList<bool>& flags)
{
    return Trail("App.ImportMYOBLists", [&] {
        QList<bool> outcome(kMYOBNames.size(), false);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            for (int i = 1; i < kMYOBNames.size(); ++i) {
                if (flag(flags, i))
                    outcome[i] = HandleMYOBListImport(FindImportFile(folder, kMYOBNames.at(i)), kMYOBNames.at(i));
            }
        }
        Globals::CloseStatus();
        for (int i = 1; i < kMYOBNames.size(); ++i) {
            if (flag(flags, i) && !outcome.at(i)) {
                Globals::CloseStatus();
                const QString file = PromptForImportFile(kMYOBNames.at(i));
                if (file.isEmpty())
                    ++m_skipped;
                else
                    outcome[i] = HandleMYOBListImport(file, kMYOBNames.at(i));
            }
        }
        return outcome;
    });
}

QList<bool> ListImport::ImportQBLists(const QList<bool>& flags)
{
    return Trail("App.ImportQBLists", [&] {
        QList<bool> outcome(kQBLists.size(), false);
        QString file;
        const QString saved = Prefs::StringPrefs(Prefs::kListImportSource);
        if (!saved.isEmpty() && StoredLocations::FolderItemAvailable(saved))
            file = StoredLocations::GetFileAlias(Prefs::kListImportSource);
        if (file.isEmpty()) {
            Globals::CloseStatus();
            file = Utilities::CurrentFileChooser().OpenFile(AppFileTypes::NameFilters(QStringLiteral("QuickBooks IIF")),
                                                            QStringLiteral("Find Quickbooks list file"));
            Globals::ShowStatus(QStringLiteral("Auto-importing lists."));
            if (file.isEmpty()) {
                Globals::CloseStatus();
                // Without a file no list can be tried, so all those chosen count as skipped: with
                // three chosen, countOutcome arrives at 0 imported, 3 skipped and 0 failed.
                m_skipped += static_cast<int>(std::count(flags.begin(), flags.end(), true));
                return outcome;
            }
        }
        // A path that does not exist leaves every outcome false without a skip, so the chosen
        // lists are counted as failed.
        if (!QFileInfo::exists(file))
            return outcome;
        // One importer serves every list, since the file holds them all; its LoadProblem and
        // summary then cover the whole run.
        QBImporter importer(file);
        std::optional<ListKind> lastList;
        for (int i = 0; i < kQBLists.size(); ++i) {
            if (flag(flags, i)) {
                outcome[i] = importer.Import(kQBLists.at(i));
                lastList = kQBLists.at(i);
            }
            if (lastList)
                showList(*lastList);
        }
        // A file that cannot be read is told once, whatever lists were asked.
        if (!importer.LoadProblem.isEmpty()) {
            Globals::MyAlert(importer.LoadProblem, true);
            // Leaving before the summary is taken keeps m_summary empty, so DoneText falls back to
            // its general wording and the counts.
            return outcome;
        }
        // The closing alert tells it, once.
        m_summary = importer.SummaryText();
        return outcome;
    });
}

QString ListImport::PromptForImportFile(const QString& name)
{
    return Trail("App.PromptForImportFile", [&] {
        return Utilities::CurrentFileChooser().OpenFile(AppFileTypes::NameFilters(QStringLiteral("Text")),
                                                        QStringLiteral("Locate the ") + name +
                                                            QStringLiteral(" list file to import"));
    });
}

QString ListImport::FindImportFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // Sorted by name without regard to case, so when several entries match, the first in that
    // order is the one taken.
    const QFileInfoList items =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The space keeps longer words apart: for Customers, "Customers May.txt" matches and
    // "CustomersOld.txt" does not.
    const QString prefix = name + QLatin1Char(' ');
    for (const QFileInfo& item : items) {
        // The base name drops only the last extension, so "Customers.txt" matches as "Customers"
        // while "Customers.May.txt" becomes "Customers.May" and does not.
        for (const QString& shown : {item.fileName(), item.completeBaseName()}) {
            if (shown.compare(name, Qt::CaseInsensitive) == 0 ||
                shown.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
                return item.absoluteFilePath();
        }
    }
    return {};
}

bool ListImport::HandleAutoTextListImport(const QString& file, ListKind kind)
{
    return Trail("App.HandleAutoTextListImport", [&] {
        if (file.isEmpty() || !QFileInfo::exists(file))
            return false;
        ListImporter importer(file, false);
        const ListImporter::LoadStatus status = importer.LoadFile();
        // Too large a file is told; the caller then asks for another.
        if (status == ListImporter::LoadStatus::TooLarge)
            Globals::MyAlert(importer.LoadProblem, true);
        // Other load failures pass without a message here; the list is then asked for, or counted
        // as failed if this file came from the prompt.
        if (status != ListImporter::LoadStatus::Loaded)
            return false;
        // A file that is no list of the kind is told at once, as a file too
        // large is.
        if (!importer.ImportList(kind, Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates))) {
            Globals::MyAlert(importer.ImportResult, true);
            return false;
        }
        // Appended, not assigned: each list of the run adds its own result, and StartListImport
        // shows them together.
        if (!importer.ImportResult.isEmpty())
            importResult += importer.ImportResult + QStringLiteral("\n\n");
        showList(kind);
        return true;
    });
}

bool ListImport::HandleMYOBListImport(const QString& file, const QString& name)
{
    return Trail("App.HandleMYOBListImport", [&] {
        if (file.isEmpty())
            return false;
        MYOBListImporter importer(file);
        const std::optional<ListKind> kind = myobListKind(name);
        // A name that stands for no list gives no kind, and the test in front keeps Import from
        // being called with it.
        const bool result = kind && importer.Import(*kind);
        // Too large a file is told; the caller then asks for another.
        if (importer.TooLarge)
            Globals::MyAlert(importer.LoadProblem, true);
        if (result)
            importResult += importer.CountsText() + QStringLiteral("\n\n");
        // What follows depends on the importer's counters, not on the result, so rows left out are
        // reported even when the rest of the list came in. Each name looks at its own counter
        // alone.
        if (name.compare(QLatin1String("Customers"), Qt::CaseInsensitive) == 0 && importer.ClientSkipCount > 0)
            Globals::MyAlert(StringUtils::Counted(
                importer.ClientSkipCount,
                QStringLiteral("It was not possible to import %1 client listing because its card has no name or no "
                               "client code (read from the card's \"Card ID\" column)."),
                QStringLiteral("It was not possible to import %1 client listings because their cards have no name "
                               "or no client code (read from the card's \"Card ID\" column).")));
        else if (name.compare(QLatin1String("Jobs"), Qt::CaseInsensitive) == 0 && importer.ClientMissCount > 0)
            Globals::MyAlert(StringUtils::Counted(
                importer.ClientMissCount,
                QStringLiteral("It was not possible to import %1 project listing because of a missing client."),
                QStringLiteral("It was not possible to import %1 project listings because of missing clients.")));
        else if (name.compare(QLatin1String("Employees"), Qt::CaseInsensitive) == 0 && importer.UserSaveFailure > 0) {
            const QString first =
                StringUtils::Counted(importer.UserSaveFailure, QStringLiteral("There was a problem updating %1 employee listing."),
                                     QStringLiteral("There was a problem updating %1 employee listings."));
            // A data file that refused them all (its disk full) is named,
            // with why; so is one that refused some of them alone.
            if (!importer.SaveCause.isEmpty())
                WriteFailure::Tell(first, {{QStringLiteral("data file"), importer.DataFile}}, importer.SaveCause,
                                   QStringLiteral("None of the employee listings in the file was saved."));
            else
                WriteFailure::Tell(first, {{QStringLiteral("data file"), importer.DataFile}}, importer.RowCause,
                                   QStringLiteral("The other employee listings in the file were saved."));
        }
        // Any other list the data file refused is told the same way.
        if (!importer.SaveCause.isEmpty() &&
            !(name.compare(QLatin1String("Employees"), Qt::CaseInsensitive) == 0 && importer.UserSaveFailure > 0))
            WriteFailure::Tell({{QStringLiteral("data file"), importer.DataFile}}, importer.SaveCause,
                               QStringLiteral("None of the listings in the file \"%1\" was saved.")
                                   .arg(QDir::toNativeSeparators(file)));
        // Reloads without looking at the result, unlike the text import, so listings stored before
        // a failure also show.
        if (kind)
            showList(*kind);
        return result;
    });
}
