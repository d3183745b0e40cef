// The later steps of the data file's upgrade ladder: 1.5 to 1.6, 1.7, 1.8,
// then 19 and the whole numbers 20 to 28, and the completion of the file's
// tables after it. Each step runs inside RunUpgradeStep: one transaction that
// ends with the new version, so a step lands whole or not at all (the safety
// copy of the file was made before the first step). A failing statement that
// ends a step is logged by RunUpgradeStep under the step's label; statements
// whose failure a step only notes are logged here.

#include "data/DataDBBase.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/QMDQuery.h"
#include "data/TableRebuild.h"
#include "data/Transaction.h"

#include <QMap>
#include <QStringList>

namespace {

// The invoice category's fixed id.

const QString kEntryTable = QStringLiteral("DataEntryTable");
const QString kEntryWorkTable = QStringLiteral("tempDataEntryTable");

[[nodiscard]] bool hasColumn(OBDataBase& database, const QString& table, const QString& column)
{
    return database.ColumnNames(table).contains(column, Qt::CaseInsensitive);
}

// A statement whose failure only goes into the SQL error log: the step goes
// on. False only when the engine ended the step's transaction with the
// failure (a full disk, an I/O error), after which nothing more may run.
[[nodiscard]] bool runLogged(OBDataBase& database, const QString& sql, const QString& label,
                             const QVariantList& values = {})
{
    return QMDQuery::execute(&database, label, sql, values) || database.InTransaction();
}

} // namespace

bool DataDBBase::UpdateTo1Point6()
{
    return Trail("DataDBBase.UpdateTo1Point6", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point6", 1.6, [&] {
            if (!hasColumn(*this, QStringLiteral("UserTable"), QStringLiteral("us_ExtrnRef"))
                && !runLogged(*this, QStringLiteral("ALTER TABLE UserTable ADD COLUMN us_ExtrnRef Text"),
                              QStringLiteral("DataDBBase.UpdateTo1Point6 User table")))
                return false;
            if (!hasColumn(*this, kEntryTable, QStringLiteral("de_iCalImport"))
                && !runLogged(*this, QStringLiteral("ALTER TABLE DataEntryTable ADD COLUMN de_iCalImport Boolean"),
                              QStringLiteral("DataDBBase.UpdateTo1Point6 DataEntry table")))
                return false;
            return true;
        });
    });
}

bool DataDBBase::UpdateTo1Point7()
{
    return Trail("DataDBBase.UpdateTo1Point7", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point7", 1.7, [&] {
            const auto invoiceCategory = DBSelect(QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"),
                                                  {CategoryListing::kInvoiceCategoryID});
            // Without the invoice category nothing changes here; the step to
            // 1.8 fills the client companies in any case.
            if (!invoiceCategory || invoiceCategory->RecordCount() == 0)
                return true;
            if (!runLogged(*this, QStringLiteral("UPDATE BillCatTable SET bc_Alias = ? WHERE bc_ID = ?"),
                           QStringLiteral("DataDBBase.UpdateTo1Point7 Updating billing category table"),
                           {Prefs::StringPrefs(Prefs::kInvoiceCategoryName), CategoryListing::kInvoiceCategoryID}))
                return false;
            return runLogged(*this, QStringLiteral("UPDATE ClientTable SET cl_Company = cl_Name WHERE cl_Company = ''"),
                             QStringLiteral("DataDBBase.UpdateTo1Point7 Updating client table"));
        });
    });
}

bool DataDBBase::UpdateTo1Point8()
{
    return Trail("DataDBBase.UpdateTo1Point8", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point8", 1.8, [&] {
            return runLogged(*this, QStringLiteral("UPDATE ClientTable SET cl_Company = cl_Name WHERE cl_Company = ''"),
                             QStringLiteral("DataDBBase.UpdateTo1Point8"));
        });
    });
}

bool DataDBBase::UpdateTo1Point9()
{
    return Trail("DataDBBase.UpdateTo1Point9", [&] {
        // Version 19 follows 1.8: the numbering changed to whole numbers.
        return RunUpgradeStep("DataDBBase.UpdateTo1Point9", 19, [&] {
            const QString columnSpec = DBOps::GetTableSpecs(kEntryTable);
            if (columnSpec.isEmpty())
                return false;
            // Rows are copied by column name, so an entry table of any earlier
            // layout keeps every value it has; columns it lacks start empty.
            return TableRebuild::Rebuild(*this, kEntryTable, columnSpec, kEntryWorkTable,
                                         TypeDefaults(kEntryTable));
        });
    });
}

bool DataDBBase::UpdateToV20()
{
    return Trail("DataDBBase.UpdateToV20", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV20", 20, [&] {
            // A file that already holds the task details keeps them.
            if (TableExists(QStringLiteral("TaskTable")))
                return true;
            const QString columnSpec = DBOps::GetTableSpecs(QStringLiteral("TaskTable"));
            return !columnSpec.isEmpty() && Execute(QStringLiteral("CREATE TABLE TaskTable ( %1)").arg(columnSpec));
        });
    });
}

bool DataDBBase::UpdateToV21()
{
    return Trail("DataDBBase.UpdateToV21", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV21", 21, [] { return true; });
    });
}

bool DataDBBase::UpdateToV22()
{
    return Trail("DataDBBase.UpdateToV22", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV22", 22, [&] {
            const QString columnSpec = DBOps::GetTableSpecs(kEntryTable);
            if (columnSpec.isEmpty())
                return false;

            // The column this version added to the entries (the last of the
            // list) starts as the empty text in every existing entry.
            QMap<QString, QString> expressions = TypeDefaults(kEntryTable);
            const QStringList columns = TableRebuild::SpecColumns(columnSpec);
            if (!columns.isEmpty() && !hasColumn(*this, kEntryTable, columns.last()))
                expressions.insert(columns.last(), QStringLiteral("''"));
            if (!TableRebuild::Rebuild(*this, kEntryTable, columnSpec, kEntryWorkTable, expressions))
                return false;

            if (!FlipDLDetailIDs())
                return false;

            if (!hasColumn(*this, QStringLiteral("FileInfoDataTable"), QStringLiteral("fi_BusinessInfo"))
                && !Execute(QStringLiteral("ALTER TABLE FileInfoDataTable ADD COLUMN fi_BusinessInfo Text")))
                return false;
            return true;
        });
    });
}

bool DataDBBase::UpdateToV23()
{
    return Trail("DataDBBase.UpdateToV23", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV23", 23, [&] {
            return Execute(
                QStringLiteral("UPDATE DataEntryTable SET de_Type = 0 WHERE de_Type = '' OR de_Type IS NULL"));
        });
    });
}

bool DataDBBase::UpdateToV24()
{
    return Trail("DataDBBase.UpdateToV24", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV24", 24, [&] {
            if (TableExists(QStringLiteral("BillingRates")))
                return true;
            const QString columnSpec = DBOps::GetTableSpecs(QStringLiteral("BillingRates"));
            return !columnSpec.isEmpty()
                && Execute(QStringLiteral("CREATE TABLE BillingRates ( %1)").arg(columnSpec));
        });
    });
}

bool DataDBBase::UpdateToV25()
{
    return Trail("DataDBBase.UpdateToV25", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV25", 25, [&] {
            if (!hasColumn(*this, kEntryTable, QStringLiteral("de_InitialID"))
                && !Execute(QStringLiteral("ALTER TABLE DataEntryTable ADD COLUMN de_InitialID Integer")))
                return false;
            if (!hasColumn(*this, kEntryTable, QStringLiteral("de_Import"))
                && !Execute(QStringLiteral("ALTER TABLE DataEntryTable ADD COLUMN de_Import Text")))
                return false;
            // An entry's initial id is its id when it was first stored; one
            // already recorded (an entry that was moved or re-imported) is
            // kept, only entries without one take their own id.
            return runLogged(*this,
                             QStringLiteral("UPDATE DataEntryTable SET de_InitialID = de_ID "
                                            "WHERE de_InitialID IS NULL OR de_InitialID = 0"),
                             QStringLiteral("DataDBBase.UpdateToV25"));
        });
    });
}

bool DataDBBase::UpdateToV26()
{
    return Trail("DataDBBase.UpdateToV26", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV26", 26, [] { return true; });
    });
}

bool DataDBBase::UpdateToV27()
{
    return Trail("DataDBBase.UpdateToV27", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV27", 27, [&] {
            if (hasColumn(*this, kEntryTable, QStringLiteral("de_InitialID")))
                return true;
            if (!Execute(QStringLiteral("ALTER TABLE DataEntryTable ADD COLUMN de_InitialID Integer")))
                return false;
            return runLogged(*this, QStringLiteral("UPDATE DataEntryTable SET de_InitialID = de_ID"),
                             QStringLiteral("DataDBBase.UpdateToV27"));
        });
    });
}

bool DataDBBase::UpdateToV28()
{
    return Trail("DataDBBase.UpdateToV28", [&] {
        return RunUpgradeStep("DataDBBase.UpdateToV28", 28, [&] {
            if (!hasColumn(*this, QStringLiteral("MarkupTable"), QStringLiteral("mu_Exclude"))
                && !Execute(QStringLiteral("ALTER TABLE MarkupTable ADD COLUMN mu_Exclude Boolean")))
                return false;
            if (!hasColumn(*this, QStringLiteral("UserTable"), QStringLiteral("us_Exclude"))
                && !Execute(QStringLiteral("ALTER TABLE UserTable ADD COLUMN us_Exclude Boolean")))
                return false;
            return true;
        });
    });
}

bool DataDBBase::CompleteSchema()
{
    return Trail("DataDBBase.CompleteSchema", [&] {
        const QString label = QStringLiteral("DataDBBase.CompleteSchema");
        Transaction change(this, label);
        if (!change.Begun())
            return false;
        // A rebuild here goes through the clients' work table: the entries'
        // one may still hold the copy that the step to 22 kept.
        if (!TableRebuild::CompleteTables(*this, DBOps::SchemaTables(DBOps::SchemaFile::Data),
                                          DBOps::SchemaTables(DBOps::SchemaFile::Data, true),
                                          QStringLiteral("tempTable")))
            return change.Fail();
        return change.Commit();
    });
}
