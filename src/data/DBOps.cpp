#include "data/DBOps.h"

#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/Locations.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "core/Globals.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

#include <QDir>

namespace {

quint64& dataGeneration()
{
    static quint64 generation = 0;
    return generation;
}

std::unique_ptr<OBDataBase>& dataDatabase()
{
    static std::unique_ptr<OBDataBase> database;
    return database;
}

std::unique_ptr<OBDataBase>& invoiceDatabase()
{
    static std::unique_ptr<OBDataBase> database;
    return database;
}

std::shared_ptr<CategoryListing>& standardCategory()
{
    static std::shared_ptr<CategoryListing> category;
    return category;
}

// A table name as an SQL identifier, so no name can change the statement.
QString quotedIdentifier(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

namespace DBOps {

OBDataBase* DataDB()
{
    return dataDatabase().get();
}

void ClearDataWriteFault()
{
    if (OBDataBase* data = DataDB())
        data->ClearWriteFault();
}

QString DataWriteFailureText(const QString& first, const QString& kept)
{
    const OBDataBase* data = DataDB();
    if (!data) {
        // Nothing to name a cause of: the user is told what to do instead.
        const QString app = AppConstants::kApplicationName();
        QString text = first.isEmpty() ? QString() : first + QLatin1Char(' ');
        text += QStringLiteral("No data file is open, so nothing could be saved.");
        if (!kept.isEmpty())
            text += QLatin1Char(' ') + kept;
        return text + QStringLiteral(" Quit %1 and start it again, so that it opens its data file \"%2\"; then try "
                                     "again.")
                          .arg(app, QDir::toNativeSeparators(Locations::DataFile(AppConstants::kDataFileName())));
    }
    return WriteFailure::Text(first, {{QStringLiteral("data file"), data->FilePath()}}, data->FailureCause(), kept);
}

void TellDataWriteFailure(const QString& first, const QString& kept)
{
    Globals::MyAlert(DataWriteFailureText(first, kept), true);
}

quint64 DataDBGeneration()
{
    return dataGeneration();
}

void SetDataDB(std::unique_ptr<OBDataBase> database)
{
    dataDatabase() = std::move(database);
    ++dataGeneration();
    // Registered here rather than at load time: a static library may leave
    // out a unit whose only use is a registration.
    Globals::SetMainDatabaseProvider([]() -> const SqlErrorSource* { return DataDB(); });
}

OBDataBase* InvoiceDB()
{
    return invoiceDatabase().get();
}

void SetInvoiceDB(std::unique_ptr<OBDataBase> database)
{
    invoiceDatabase() = std::move(database);
}

QString gDataFile()
{
    return Trail("DBOps.gDataFile", [&] { return DataDB() ? DataDB()->file() : QString(); });
}

QString gInvoiceFile()
{
    return Trail("DBOps.gInvoiceFile", [&] { return InvoiceDB() ? InvoiceDB()->file() : QString(); });
}

void CloseInvoiceBase()
{
    Trail("DBOps.CloseInvoiceBase", [&] {
        if (OBDataBase* database = InvoiceDB())
            database->Close();
        invoiceDatabase().reset();
    });
}

int LastID(OBDataBase* database)
{
    return Trail("DBOps.LastID", [&] {
        if (!database)
            return -1;
        if (!database->GetEngineDB())
            return 0;
        // The connection's last insert, whichever table it went into.
        return static_cast<int>(database->LastInsertRowID());
    });
}

bool IsUniqueName(const QString& name, ListKind kind)
{
    return Trail("DBOps.IsUniqueName", [&] {
        OBDataBase* database = DataDB();
        if (!database)
            return false;
        const QString table = ListKinds::Table(kind);
        const QString prefix = ListKinds::Prefix(kind);
        // The program's own collation: "émile" is "Émile", as everywhere else.
        const QString column = prefix + QStringLiteral("Name");
        auto rows = QMDQuery::selectRows(
            database, "DBOps.IsUniqueName",
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? COLLATE QMNOCASE").arg(column, table), {name});
        // A failed query tells nothing, and "unique" would let a duplicate in.
        if (!rows)
            return false;
        return rows->RecordCount() == 0;
    });
}

int TableCount(const QString& table)
{
    return Trail("DBOps.TableCount", [&] {
        OBDataBase* database = DataDB();
        if (!database)
            return -2;
        auto rows = database->DBSelect(QStringLiteral("SELECT COUNT(*) FROM ") + quotedIdentifier(table));
        // A table that does not exist has no rows to count.
        if (!rows)
            return 0;
        if (rows->FieldCount() < 1 || rows->AtEnd())
            return 0;
        return rows->IdxField(0).toInt();
    });
}

std::shared_ptr<CategoryListing> StandardRateCategory()
{
    return standardCategory();
}

void SetStandardRateCategory(std::shared_ptr<CategoryListing> category)
{
    standardCategory() = std::move(category);
}

} // namespace DBOps
