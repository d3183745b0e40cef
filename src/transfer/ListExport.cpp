/*
 * Writes the lists of the open data file out as text files, by two routes that share
 * ListFileWriter. The export for timekeepers goes from the options dialog to ExportLists, which
 * gathers the ticked lists, lets ExportCheck stop the run, then builds and saves one file after
 * another. The list manager's route asks for a path, saves a single list and speaks up only on
 * failure. Both look for an open data file first and save through SafeFile::SaveWhole. The options
 * live in Prefs and are read when needed, so a run keeps nothing here for the next one.
 */
#include "transfer/ListExport.h"

#include "app/App.h"
#include "app/StoredLocations.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "core/UtilitiesFiles.h"
#include "core/StringUtils.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/ListItemInterface.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "platform/SafeFile.h"
#include "transfer/ListFileWriter.h"
#include "transfer/TransferDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

// A list the export writes; its name is the file's first word.
struct ExportedList {
    // The setting that ticks this list; ExportLists reads it to decide whether the list takes
    // part.
    Prefs::BoolPref chosen;
    ListKind kind;
    const char* word; // the word in the checks' messages
};

// The order here is the order of the files written, of the warnings about empty lists and of the
// names in the summary. A list added here gets the empty-list warning by itself, but a test for
// missing information has to be written in ExportCheck.
const ExportedList kLists[] = {
    {Prefs::kListExportClients, ListKind::Clients, "Client"},
    {Prefs::kListExportProjects, ListKind::Projects, "Project"},
    {Prefs::kListExportCategories, ListKind::Categories, "Billing category"},
    {Prefs::kListExportMarkups, ListKind::Markups, "Markup"},
};

const QString kLineEnd = QStringLiteral("\n");

// A timekeepers' file is UTF-8 as it stands: a byte-order mark would stand
// before the lock line, which the timekeepers' program looks for at the
// file's very start.
QByteArray fileBytes(const QString& text) { return text.toUtf8(); }

// Without a data file there is nothing to export; told, and no file is
// touched.
bool haveDataFile()
{
    if (DBOps::DataDB())
        return true;
    Globals::MyAlert(QStringLiteral("There is no data file open. Nothing was exported."), true);
    return false;
}

// The listings named in a message: the first ten, then how many more.
QString namesOf(const QStringList& names)
{
    constexpr int kNamed = 10;
    QString text = names.mid(0, kNamed).join(QStringLiteral(", "));
    // With 12 names the first ten are joined and " and 2 more" follows; with exactly ten nothing
    // is added.
    if (names.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(names.size() - kNamed);
    return text;
}

// What the check asks of the listings the export writes: the user sees each
// of them in the list manager and can fill in what is missing there.
QString missingText(const QStringList& names, const char* what)
{
    const int n = static_cast<int>(names.size());
    // No names must give no text at all, since ExportCheck refuses the export as soon as its text
    // is not empty.
    if (n == 0)
        return {};
    const QString kind = QString::fromLatin1(what);
    // The kind is joined on with +, because arg() here would use up the %1 that has to reach
    // Counted.
    return StringUtils::Counted(n, QStringLiteral("There is %1 ") + kind + QStringLiteral(" listing"),
                                QStringLiteral("There are %1 ") + kind + QStringLiteral(" listings")) +
           QStringLiteral(" with missing information: ") + namesOf(names) + QStringLiteral(".\n\n");
}

} // namespace

ListExport::ListExport(TransferDialogs& dialogs, QMDFiles& files) : m_dialogs(dialogs), m_files(files) {}

QString ListExport::LockLine()
{
    // Three characters of code 7 stand on each side of the word, ten characters in all.
    const QString bells(3, QChar(7));
    return bells + QStringLiteral("lock") + bells;
}

QString ListExport::SafeLine(const QString& line)
{
    // Splitting at the tabs first keeps them as column separators while each field is treated
    // alone. Empty fields survive the split, so a line with two tabs in a row still has its empty
    // column after the join.
    QStringList fields = line.split(QLatin1Char('\t'));
    for (QString& field : fields)
        field = ListLine::Field(field);
    return fields.join(QLatin1Char('\t'));
}

void ListExport::HandleExportListsTask()
{
    Trail("MainWindow.HandleExportListsTask", [&] {
        // Only the yes or no comes back from the dialog; ExportLists reads the lists, the folder
        // and the other options from the stored settings.
        if (m_dialogs.ListExportOptions())
            ExportLists();
    });
}

// Works in two stages: empty lists are gathered into one question that the user may accept, then
// missing information is gathered into one alert that ends the export. A refused question returns
// at once, before any listing is read.
bool ListExport::ExportCheck(const QStringList& tables)
{
    return Trail("MainWindow.ExportCheck", [&] {
        QString text;
        for (const ExportedList& list : kLists) {
            const QString table = ListKinds::Table(list.kind);
            if (tables.contains(table) && DBOps::TableCount(table) < 1)
                text += QStringLiteral("There are no ") + QString::fromLatin1(list.word) +
                        QStringLiteral(" listings in the database to export.\nAre you sure you want to proceed?\n\n");
        }
        if (!text.isEmpty() && !Globals::MyConfirm(text, false, QString(), false))
            return false;
        // The same string now gathers the missing information. Left as it was, an accepted
        // question about an empty list would still end the export at the last test.
        text.clear();
        // ExportLists has already looked for a data file, but this method can be called by itself,
        // so it makes its own test before reading listings.
        OBDataBase* db = DBOps::DataDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("There is a problem accessing the database."), true);
            return false;
        }
        const ListFileWriter writer(m_files);
        // ListText reads the same setting, so a hidden listing without a code holds up the export
        // only when it would be written.
        const bool withHidden = Prefs::BoolPrefs(Prefs::kListExportHidden);
        // Only the listings the export writes count, by their names: never
        // the hidden standard-rate row, which no one can give a code.
        const auto missing = [&](ListKind kind, const std::function<bool(const ListItemInterface&)>& lacks) {
            QStringList names;
            for (const auto& item : writer.Items(kind, ListFileWriter::Form::Timekeepers, withHidden)) {
                if (lacks(*item))
                    names << item->Name();
            }
            return names;
        };
        if (tables.contains(QStringLiteral("ClientTable")) && Prefs::BoolPrefs(Prefs::kPromptForUserField))
            text = missingText(missing(ListKind::Clients,
                                       [](const ListItemInterface& item) {
                                           // A listing of another type gives a null pointer here
                                           // and counts as complete.
                                           const auto* client = dynamic_cast<const ClientListing*>(&item);
                                           return client && client->Code.isEmpty();
                                       }),
                               "client");
        const int format = Prefs::ShortPrefs(Prefs::kTimeExportFormat);
        // Only these two formats ask for the external reference. The result is added to the text,
        // so clients and categories with gaps are told in one alert.
        if (tables.contains(QStringLiteral("BillCatTable")) && (format == 1 || format == 3))
            text += missingText(missing(ListKind::Categories,
                                        [](const ListItemInterface& item) {
                                            const auto* category = dynamic_cast<const CategoryListing*>(&item);
                                            return category && category->ExternalRef.isEmpty();
                                        }),
                                "billing category");
        if (!text.isEmpty()) {
            Globals::MyAlert(text + QStringLiteral("Please correct this in the List Manager before proceeding."), true);
            return false;
        }
        return true;
    });
}

// Each list is saved by itself: when one save fails, the name is noted and the next list is still
// tried. A missing folder ends the whole run instead, without a summary, and files saved before
// that stay.
void ListExport::ExportLists()
{
    Trail("MainWindow.ExportLists", [&] {
        if (!haveDataFile())
            return;
        QStringList tables;
        // These point into kLists, which lasts as long as the program, so they stay valid through
        // the saves.
        QList<const ExportedList*> chosen;
        for (const ExportedList& list : kLists) {
            if (Prefs::BoolPrefs(list.chosen)) {
                tables << ListKinds::Table(list.kind);
                chosen << &list;
            }
        }
        if (!ExportCheck(tables))
            return;
        QString summary;
        QString failed;
        for (const ExportedList* list : std::as_const(chosen)) {
            const QString kind = ListKinds::Name(list->kind);
            const QString text = ListText(list->kind);
            // An empty text is passed over and named in neither part of the summary. With the lock
            // on, the text holds at least the lock line, so a list without listings still gets its
            // file.
            if (text.isEmpty())
                continue;
            // Looked up again for each list, so a folder that goes away during the run is noticed
            // before the next save.
            const QString folder = StoredLocations::GetFileAlias(Prefs::kExportFolder);
            if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
                Globals::MyAlert(QStringLiteral("There is a problem finding the folder designated for list files."),
                                 true);
                return;
            }
            const QString path = QDir(folder).filePath(kind + QStringLiteral(" Export.txt"));
            if (SafeFile::SaveWhole(path, fileBytes(text)))
                summary += kind + kLineEnd;
            else
                failed += kind + kLineEnd;
        }
        QString text = QStringLiteral("Done exporting lists. Lists successfully saved: \n\n") + summary;
        if (!failed.isEmpty())
            text += QStringLiteral("\nLists that could not be saved: \n\n") + failed;
        Globals::MyAlert(text, !failed.isEmpty());
    });
}

QString ListExport::ListText(ListKind kind) const
{
    return Trail("ListExport.ListText", [&] {
        // Both settings are read here and not passed in, so the text follows the preferences as
        // they stand at the call.
        const QString lock = Prefs::BoolPrefs(Prefs::kListExportLock) ? LockLine() + kLineEnd : QString();
        return lock + ListFileWriter(m_files).Text(kind, ListFileWriter::Form::Timekeepers,
                                                   Prefs::BoolPrefs(Prefs::kListExportHidden));
    });
}

QString ListExport::ExportText(ListKind kind) const
{
    return Trail("ListExport.ExportText", [&] {
        // The fixed true takes hidden listings in whatever kListExportHidden says; this route
        // reads neither that setting nor the lock.
        return ListFileWriter(m_files).Text(kind, ListFileWriter::Form::ListExport, true);
    });
}

void ListExport::ExportList(ListKind kind)
{
    Trail("ListManager.ExportList", [&] {
        if (!haveDataFile())
            return;
        // The path is asked for before the text is built, so a cancelled dialog costs no reading
        // of the list.
        const QString path =
            Utilities::GetSaveFile(QStringLiteral("Text"), QStringLiteral("Export data to..."),
                                   ListKinds::Name(kind) + QStringLiteral(" Export"), QStringLiteral("txt"));
        if (path.isEmpty())
            return;
        SafeFile::SaveError error;
        // The bytes come from ListExportBytes because fileBytes would leave out the byte-order
        // mark that this form carries.
        if (!SafeFile::SaveWhole(path, ListFileWriter::ListExportBytes(ExportText(kind)), error))
            WriteFailure::Tell({{QStringLiteral("list file"), path}}, WriteFailure::CauseOfFile(error.error, error.text),
                               QStringLiteral("Nothing was saved, and a file already there was left as it was."));
    });
}
