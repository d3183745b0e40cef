// The application object's data file, invoice file, stored locations and
// backups: thin entry points over DBOps, InvoiceFiles, StoredLocations and
// FileBackup.
#include "app/App.h"

#include "app/InvoiceFiles.h"
#include "app/StoredLocations.h"
#include "core/FileBackup.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/QMDFiles.h"

#include <QFileInfo>

QString App::DBFileName() { return QStringLiteral("Quillmark Manager Data.qm7m"); }

QString App::GetDBFile()
{
    return Trail("App.GetDBFile", [] { return Locations::DataFile(DBFileName()); });
}

bool App::CreateDB()
{
    return Trail("App:CreateDB", [&] {
        const QString file = GetDBFile();
        if (file.isEmpty())
            return false;
        m_gFiles = std::make_unique<QMDFiles>();
        if (!DBOps::NewDataFile(file))
            return false;
        if (DBOps::OpenDataFile(file))
            return true;
        Globals::MyAlert(QStringLiteral("There was a problem creating the ") + kApplicationName() +
                             QStringLiteral(" data file."),
                         true);
        return false;
    });
}

bool App::OpenDBFile()
{
    return Trail("App.OpenDBFile", [&] {
        const QString file = GetDBFile();
        if (!QFileInfo::exists(file))
            return CreateDB();
        m_gFiles = std::make_unique<QMDFiles>();
        return DBOps::OpenDataFile(file);
    });
}

void App::SetFileAlias(const QString& file, Prefs::StringPref index) { StoredLocations::SetFileAlias(file, index); }

QString App::GetFileAlias(Prefs::StringPref index) { return StoredLocations::GetFileAlias(index); }

QString App::GetFileByStringPrefIndex(Prefs::StringPref index)
{
    return Trail("App.GetFileByStringPrefIndex", [&] { return StoredLocations::GetFileAlias(index); });
}

bool App::FolderItemAvailable(const QString& saveInfo) { return StoredLocations::FolderItemAvailable(saveInfo); }

QString App::SourceFolder()
{
    return Trail("App.SourceFolder", [] {
        const QString folder = StoredLocations::GetFileAlias(Prefs::kMergeImportFolder);
        return QFileInfo(folder).isDir() ? folder : QString();
    });
}

InvoiceFiles& App::Invoices()
{
    if (!m_invoiceFiles) {
        m_invoiceFiles = std::make_unique<InvoiceFiles>([this] { return m_gFiles != nullptr; },
                                                        [this] { UpdateQuickInvoiceMenu(); });
    }
    return *m_invoiceFiles;
}

void App::CheckInvoiceFile() { Invoices().CheckInvoiceFile(); }

bool App::NewInvoiceFile() { return Invoices().NewInvoiceFile(); }

bool App::OpenInvoiceFile() { return Invoices().OpenInvoiceFile(); }

bool App::HandleOpenInvoiceFile(const QString& file) { return Invoices().HandleOpenInvoiceFile(file); }

void App::CloseInvoiceFile(bool forget) { Invoices().CloseInvoiceFile(forget); }

bool App::BackupFiles()
{
    return Trail("App.BackupFiles", [] { return FileBackup::BackupFiles(DBOps::gDataFile(), DBOps::gInvoiceFile()); });
}

bool App::DoFileBackup(const QString& file, Prefs::BytePref counter, const QString& message)
{
    return Trail("App.DoFileBackup", [&] { return FileBackup::DoFileBackup(file, counter, message); });
}

QString App::GetDuplicateFile(const QString& file, const QString& suffix)
{
    return Trail("App.GetDuplicateFile", [&] { return FileBackup::GetDuplicateFile(file, suffix); });
}

void App::MakeBackupFailure(const QString& where, const QString& file) { FileBackup::MakeBackupFailure(where, file); }
