#include "FuzzSupport.h"

#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/Prompter.h"
#include "data/CategoryCache.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir* root = nullptr;
OBDataBase* dataFile = nullptr;
// The largest row id of each table of the data file as DataFile made it.
QHash<QString, qint64> baseline;

void point(const char* name, const QString& path)
{
    QDir().mkpath(path);
    qputenv(name, path.toUtf8());
}

void fill(OBDataBase* db)
{
    db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_BillRate) VALUES (1, 'Acme', 90)"));
    db->Execute(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive) "
                               "VALUES (7, 1, 'J-7', 'Audit', 0)"));
    db->Execute(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Type, bc_Rate) "
                               "VALUES ('Consulting', 'Consulting', 0, 120)"));
    db->Execute(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Type, bc_Rate, bc_NoRate) "
                               "VALUES ('Travel', 'Travel', 1, 0, 1)"));
    db->Execute(QStringLiteral("INSERT INTO UserTable (us_Name, us_FirstName, us_LastName) "
                               "VALUES ('Zoe Oneil', 'Zoe', 'Oneil')"));
    CategoryCache::Invalidate();
}

// The tables of the file with their largest row id.
QHash<QString, qint64> tableTops(OBDataBase* db)
{
    QStringList tables;
    db->ForEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite_%'"),
                   {}, [&](const QueryRow& row) {
                       tables << row.Value(0).toString();
                       return true;
                   });
    QHash<QString, qint64> tops;
    for (const QString& table : tables) {
        qint64 top = 0;
        // The names come from the file's own schema, not from any input.
        db->ForEachRow(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM \"%1\"").arg(table), {},
                       [&](const QueryRow& row) {
                           top = row.Value(0).toLongLong();
                           return false;
                       });
        tops.insert(table, top);
    }
    return tops;
}

} // namespace

namespace FuzzSupport {

void Setup()
{
    static QApplication* app = nullptr;
    if (app)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    root = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/qm-fuzz-XXXXXX"));
    const QString home = root->path() + QStringLiteral("/home");
    point("HOME", home);
    point("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    point("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    point("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    point("XDG_RUNTIME_DIR", home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    Locations::SetDataFolderForTesting(Folder(QStringLiteral("data")));
    Locations::SetPreferencesFolderForTesting(Folder(QStringLiteral("config")));
    // Every question gets the answer a user who cancels gives; nothing waits.
    Globals::SetPrompter(nullptr);
    Prefs::ResetArrays();
    Prefs::StringPrefs(68) = QStringLiteral("Invoice");
    // The temporary folder goes with the process, however it ends.
    std::atexit([] { delete root; });
}

QString DataFolder() { return Folder(QStringLiteral("data")); }

QString Folder(const QString& name)
{
    const QString path = root->path() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

QString WriteInput(const QString& folder, const QString& name, const uint8_t* data, size_t size)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

OBDataBase* DataFile()
{
    if (dataFile)
        return dataFile;
    const QString path = DataFolder() + QStringLiteral("/Quillmark Manager Data.qm7m");
    if (!DBOps::NewDataFile(path))
        std::abort();
    DBOps::SetDataDB(nullptr);
    if (!DBOps::OpenDataFile(path))
        std::abort();
    dataFile = DBOps::DataDB();
    // The queries object the list code finds through QMDFiles::Instance.
    static QMDFiles* files = new QMDFiles();
    (void)files;
    // Nothing here outlives the process: waiting for the disk at every
    // commit would only slow each input down.
    dataFile->DBExecute(QStringLiteral("PRAGMA synchronous = OFF"));
    fill(dataFile);
    baseline = tableTops(dataFile);
    // The files close before the process ends. Exit runs its handlers and
    // the destructors of static objects in the reverse order of their
    // making: registered only now, once the objects that hold the files
    // (and what closing them uses) are made, this runs before any of them
    // is destroyed.
    DBOps::CloseInvoiceBase();
    std::atexit([] {
        DBOps::CloseInvoiceBase();
        DBOps::SetDataDB(nullptr);
        dataFile = nullptr;
    });
    return dataFile;
}

void ResetDataFile()
{
    if (!dataFile)
        return;
    if (dataFile->InTransaction())
        dataFile->Rollback();
    const QHash<QString, qint64> now = tableTops(dataFile);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const qint64 top = baseline.value(it.key(), 0);
        if (it.value() > top)
            dataFile->Execute(QStringLiteral("DELETE FROM \"%1\" WHERE rowid > ?").arg(it.key()), {top});
    }
    CategoryCache::Invalidate();
}

} // namespace FuzzSupport
