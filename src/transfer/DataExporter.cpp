#include "transfer/DataExporter.h"

#include "core/AppConstants.h"
#include "core/ClassExtensions.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/LEDESRoleAnswers.h"
#include "data/RecordSet.h"
#include "transfer/LEDESCodeList.h"
#include "transfer/LEDESExporter.h"
#include "transfer/LEDESInfoWin.h"

namespace {

DataExporter::InfoOpener& infoOpener()
{
    static DataExporter::InfoOpener opener;
    return opener;
}

// A code counts as missing when it is NULL or holds nothing but blanks.
QString missing(const char* column)
{
    const QString name = QString::fromLatin1(column);
    return QStringLiteral("(%1 IS NULL OR TRIM(%1) = '')").arg(name);
}

} // namespace

void DataExporter::SetInfoOpener(InfoOpener opener) { infoOpener() = std::move(opener); }

std::optional<InvoiceInfo> DataExporter::OpenInfo(int page, DataExporter& exporter, RecordSet* missingRows)
{
    if (infoOpener())
        return infoOpener()(page, exporter, missingRows);
    return LEDESInfoWin::init(page, exporter, missingRows);
}

namespace {

// One check: the records the query finds lack a code. Nothing found lets
// the export go on; otherwise the user is told and types the codes in on
// the window's page. A query that cannot run stops the export: an export
// that could not look must not write entries without their codes.
// A list's check of the listings its exportable entries use starts with a
// look at the list alone: when no listing lacks its code, the entries need
// no look at all.
bool runCheck(DataExporter& exporter, OBDataBase* db, const char* label, const QString& sql, const QString& message,
              int page, const QString& anyLacking = QString())
{
    if (!db)
        return false;
    if (!anyLacking.isEmpty()) {
        std::unique_ptr<RecordSet> lacking = QMDQuery::selectRows(db, label, anyLacking);
        if (!lacking) {
            Globals::MyAlert(QStringLiteral("There was a problem reading the database. Nothing was exported."), true);
            return false;
        }
        if (lacking->AtEnd())
            return true;
    }
    std::unique_ptr<RecordSet> rows = QMDQuery::selectRows(db, label, sql);
    if (!rows) {
        Globals::MyAlert(QStringLiteral("There was a problem reading the database. Nothing was exported."), true);
        return false;
    }
    if (rows->RecordCount() == 0)
        return true;
    Globals::MyAlert(AppConstants::kApplicationName() + message, true);
    return DataExporter::OpenInfo(page, exporter, rows.get()).has_value();
}

} // namespace

bool DataExporter::FindMissingClientCodes(OBDataBase* db)
{
    return Trail("DataExporter.FindMissingClientCodes", [&] {
        return runCheck(*this, db, "DataExporter.FindMissingClientCodes",
                        QStringLiteral("SELECT cl_Name, cl_ID, cl_Code FROM ClientTable WHERE ") + missing("cl_Code"),
                        QStringLiteral(" needs you to enter some missing client codes required for the ") +
                            TargetWord() + QStringLiteral(" export before proceeding."),
                        kClientPage);
    });
}

bool DataExporter::FindMissingJobNums(OBDataBase* db)
{
    return Trail("DataExporter.FindMissingJobNums", [&] {
        const QString what = IsLEDES() ? QStringLiteral("matter IDs")
                             : TargetWord() == QLatin1String("MYOB") ? QStringLiteral("job numbers")
                                                                     : QString();
        return runCheck(*this, db, "DataExporter.FindMissingJobNums",
                        QStringLiteral("SELECT pr_Name, pr_ID, pr_JobNum FROM ProjectTable WHERE ") +
                            missing("pr_JobNum"),
                        QStringLiteral(" needs you to enter some missing ") + what +
                            QStringLiteral(" required for the ") + TargetWord() +
                            QStringLiteral(" export before proceeding."),
                        kProjectPage);
    });
}

bool DataExporter::FindMissingCategoryCodes(OBDataBase* db)
{
    return Trail("DataExporter.FindMissingCategoryCodes", [&] {
        return runCheck(*this, db, "DataExporter.FindMissingCategoryCodes",
                        QStringLiteral("SELECT bc_ID, bc_Name, bc_ExtrnRef FROM BillCatTable WHERE bc_ID IN "
                                       "(SELECT DISTINCT de_Category FROM DataEntryTable WHERE %1) AND ")
                                .arg(ExportableEntries()) +
                            missing("bc_ExtrnRef"),
                        QStringLiteral(" needs you to supply billing category codes for the ") + TargetWord() +
                            QStringLiteral(" report."),
                        kCategoryPage,
                        QStringLiteral("SELECT 1 FROM BillCatTable WHERE ") + missing("bc_ExtrnRef") +
                            QStringLiteral(" LIMIT 1"));
    });
}

bool DataExporter::FindMissingEmployeeCodes(OBDataBase* db)
{
    return Trail("DataExporter.FindMissingEmployeeCodes", [&] {
        QString sql = QStringLiteral("SELECT us_ID, us_Name, us_ExtrnRef");
        // The classification a file of the form writes: an answer kept for
        // the form where the stored code needed one, else the stored code.
        const QString role = IsLEDES() ? LEDESRoleAnswers::RoleExpression(db, LEDESExporter::ClassificationForm(), {})
                                       : QString();
        if (IsLEDES())
            sql += QStringLiteral(", us_LEDESRole, %1 AS %2").arg(role, QLatin1String(LEDESCodeList::kRoleForForm));
        QString lacking = QStringLiteral("(") + missing("us_ExtrnRef");
        if (IsLEDES()) {
            lacking += QStringLiteral(" OR %1 IS NULL OR TRIM(%1) = ''").arg(role);
            // The program's own codes, never a user's text.
            QStringList writable;
            for (const QString& code : WritableClassifications())
                writable << ClassExtensions::SQLify(code);
            if (!writable.isEmpty())
                lacking += QStringLiteral(" OR UPPER(TRIM(%1)) NOT IN (%2)").arg(role, writable.join(QLatin1Char(',')));
        }
        lacking += QLatin1Char(')');
        sql += QStringLiteral(" FROM UserTable WHERE us_ID IN (SELECT DISTINCT de_Timekeeper FROM DataEntryTable "
                              "WHERE %1) AND ")
                   .arg(ExportableEntries()) +
               lacking;
        return runCheck(*this, db, "DataExporter.FindMissingEmployeeCodes", sql,
                        QStringLiteral(" needs you to supply information about employees for the ") + TargetWord() +
                            QStringLiteral(" report."),
                        kEmployeePage, QStringLiteral("SELECT 1 FROM UserTable WHERE ") + lacking +
                            QStringLiteral(" LIMIT 1"));
    });
}

bool DataExporter::CheckCodes(OBDataBase* db)
{
    return Trail("DataExporter.CheckCodes", [&] {
        return FindMissingClientCodes(db) && FindMissingJobNums(db) && FindMissingCategoryCodes(db) &&
               FindMissingEmployeeCodes(db);
    });
}
