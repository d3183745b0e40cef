#include "transfer/ListExport.h"

#include "app/App.h"
#include "app/ExcludedCategories.h"
#include "app/StoredLocations.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesFiles.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/ListItemInterface.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/QMDQuery.h"
#include "platform/SafeFile.h"
#include "transfer/TransferDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A list the export writes; its name is the file's first word.
struct ExportedList {
    Prefs::BoolPref chosen;
    ListKind kind;
    const char* word; // the word in the checks' messages
};

const ExportedList kLists[] = {
    {Prefs::kListExportClients, ListKind::Clients, "Client"},
    {Prefs::kListExportProjects, ListKind::Projects, "Project"},
    {Prefs::kListExportCategories, ListKind::Categories, "Billing category"},
    {Prefs::kListExportMarkups, ListKind::Markups, "Markup"},
};

const QString kLineEnd = QStringLiteral("\n");

// The file's bytes: UTF-8 behind its byte-order mark, so that the import
// tells it from the Windows Latin 1 files other programs write.
QByteArray fileBytes(const QString& text) { return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8(); }

// Without a data file there is nothing to export; told, and no file is
// touched.
bool haveDataFile()
{
    if (DBOps::DataDB())
        return true;
    Globals::MyAlert(QStringLiteral("There is no data file open. Nothing was exported."), true);
    return false;
}

// The count of the query's first column; -1 when it could not be read.
int countOf(OBDataBase& db, const QString& sql)
{
    const auto rows = QMDQuery::selectRows(&db, "MainWindow.ExportCheck", sql);
    if (!rows || rows->AtEnd())
        return -1;
    return rows->IdxField(0).toInt();
}

QString isOrAre(int n) { return n == 1 ? QStringLiteral("is ") : QStringLiteral("are "); }

bool containsInvoice(const QString& text) { return text.contains(QLatin1String("invoice"), Qt::CaseInsensitive); }

} // namespace

ListExport::ListExport(TransferDialogs& dialogs, QMDFiles& files) : m_dialogs(dialogs), m_files(files) {}

QString ListExport::LockLine()
{
    const QString bells(3, QChar(7));
    return bells + QStringLiteral("lock") + bells;
}

QString ListExport::SafeLine(const QString& line)
{
    QStringList fields = line.split(QLatin1Char('\t'));
    for (QString& field : fields)
        field = ListLine::Field(field);
    return fields.join(QLatin1Char('\t'));
}

void ListExport::HandleExportListsTask()
{
    Trail("MainWindow.HandleExportListsTask", [&] {
        if (m_dialogs.ListExportOptions())
            ExportLists();
    });
}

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
        text.clear();
        OBDataBase* db = DBOps::DataDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("There is a problem accessing the database."), true);
            return false;
        }
        if (tables.contains(QStringLiteral("ClientTable")) && Prefs::BoolPrefs(Prefs::kPromptForUserField)) {
            const int n = countOf(*db, QStringLiteral("SELECT COUNT(cl_ID) FROM ClientTable WHERE cl_Code = ''"));
            if (n > 0)
                text = QStringLiteral("There ") + isOrAre(n) + QString::number(n) +
                       QStringLiteral(" client listings with missing information.\n\n");
        }
        const int format = Prefs::ShortPrefs(Prefs::kTimeExportFormat);
        if (tables.contains(QStringLiteral("BillCatTable")) && (format == 1 || format == 3)) {
            const int n = countOf(*db, QStringLiteral("SELECT COUNT(bc_ID) FROM BillCatTable WHERE bc_ExtrnRef = ''"));
            if (n > 0)
                text += QStringLiteral("There ") + isOrAre(n) + QString::number(n) +
                        QStringLiteral(" billing category listings with missing information.\n\n");
        }
        if (!text.isEmpty()) {
            Globals::MyAlert(text + QStringLiteral("Please correct this in the List Manager before proceeding."), true);
            return false;
        }
        return true;
    });
}

void ListExport::ExportLists()
{
    Trail("MainWindow.ExportLists", [&] {
        if (!haveDataFile())
            return;
        QStringList tables;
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
            if (text.isEmpty())
                continue;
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
        const QStringList excluded = ExcludedCategories::Read(true).value_or(QStringList());
        const bool withHidden = Prefs::BoolPrefs(Prefs::kListExportHidden);
        QString text = Prefs::BoolPrefs(Prefs::kListExportLock) ? LockLine() + kLineEnd : QString();
        for (const auto& item : m_files.GetAllItemsOfSpecifiedType(kind, withHidden)) {
            if (!item || (!withHidden && item->GetExluded()))
                continue;
            QString line;
            if (const auto* project = dynamic_cast<const ProjectListing*>(item.get())) {
                line = project->FlattenData(true);
            } else if (const auto* category = dynamic_cast<const CategoryListing*>(item.get())) {
                const bool left = excluded.contains(category->Name(), Qt::CaseInsensitive) ||
                                  containsInvoice(category->ReportAlias) || containsInvoice(category->Name());
                if (left)
                    continue;
                line = category->FlattenData();
            } else {
                line = item->FlattenData();
            }
            text += SafeLine(line) + kLineEnd;
        }
        return text;
    });
}

void ListExport::ExportList(ListKind kind)
{
    Trail("ListManager.ExportList", [&] {
        if (!haveDataFile())
            return;
        const QString path =
            Utilities::GetSaveFile(QStringLiteral("Text"), QStringLiteral("Export data to..."),
                                   ListKinds::Name(kind) + QStringLiteral(" Export"), QStringLiteral("txt"));
        if (path.isEmpty())
            return;
        if (!SafeFile::SaveWhole(path, fileBytes(ListText(kind))))
            Globals::MyAlert(QStringLiteral("There was a problem saving the list file."), true);
    });
}
