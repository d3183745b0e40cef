#include "app/InvoiceNumbers.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"

#include <limits>
#include <optional>

namespace {

// Whether a row of the query exists: true or false, nothing when the query
// failed (logged under the label).
std::optional<bool> anyRow(OBDataBase* db, const QString& sql, int number, const QString& label)
{
    const auto rows = QMDQuery::selectRows(db, label, sql, {number});
    if (!rows)
        return std::nullopt;
    return rows->RecordCount() > 0;
}

// Whether a deleted invoice had the number: false while the file has no
// table of them, nothing when the query failed (logged).
std::optional<bool> deletedNumber(OBDataBase* db, int number, const QString& label)
{
    const QString table = QString::fromLatin1(InvoiceNumbers::kUsedNumberTable);
    if (!db->TableExists(table))
        return false;
    return anyRow(db, QStringLiteral("SELECT inu_Number FROM %1 WHERE inu_Number = ? LIMIT 1").arg(table), number,
                  label);
}

// The used-number table's query part, empty while the file has no table.
QString usedNumbersPart(OBDataBase* db, const QString& part)
{
    return db->TableExists(QString::fromLatin1(InvoiceNumbers::kUsedNumberTable)) ? part : QString();
}

} // namespace

namespace InvoiceNumbers {

int GetNextInvoiceNum()
{
    return Trail("InvoiceNumbers.GetNextInvoiceNum", [&] {
        OBDataBase* db = DBOps::InvoiceDB();
        if (!db)
            return -1;
        // A saved invoice keeps its number even when its lines are gone.
        // So is a deleted invoice's number.
        const QString used = usedNumbersPart(
            db, QStringLiteral(" UNION ALL SELECT MAX(inu_Number) FROM %1").arg(QString::fromLatin1(kUsedNumberTable)));
        const auto rows =
            QMDQuery::selectRows(db, "App.GetNextInvoiceNum",
                                 QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(ind_InvoiceNum) AS n FROM "
                                                "InvoiceDataTable UNION ALL SELECT MAX(in_Number) FROM "
                                                "InvoiceTable%1)")
                                     .arg(used));
        if (!rows)
            return -1;
        if (rows->AtEnd() || rows->IsNull(0))
            return kFirstInvoiceNumber;
        const qint64 highest = rows->Int(0);
        if (highest <= 0)
            return kFirstInvoiceNumber;
        // No whole number is left above the highest one.
        if (highest >= std::numeric_limits<int>::max())
            return -1;
        return static_cast<int>(highest + 1);
    });
}

bool IsUniqueInvoiceNumber(int number)
{
    return Trail("InvoiceNumbers.IsUniqueInvoiceNumber", [&] {
        if (!DBOps::DataDB())
            return false;
        OBDataBase* db = DBOps::InvoiceDB();
        if (!db)
            return true;
        const QString label = QStringLiteral("App.IsUniqueInvoiceNumber");
        const auto used = anyRow(db, QStringLiteral("SELECT in_ID FROM InvoiceTable WHERE in_Number = ? LIMIT 1"),
                                 number, label);
        if (!used.has_value() || *used)
            return false;
        const auto deleted = deletedNumber(db, number, label);
        return deleted.has_value() && !*deleted;
    });
}

bool DupInvoiceNumberCheck(int number)
{
    return Trail("InvoiceNumbers.DupInvoiceNumberCheck", [&] {
        OBDataBase* db = DBOps::InvoiceDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("Can't access the invoice database."), true);
            return false;
        }
        const QString label = QStringLiteral("App.DupInvoiceNumberCheck");
        const auto onLines = anyRow(
            db, QStringLiteral("SELECT ind_ID FROM InvoiceDataTable WHERE ind_InvoiceNum = ? LIMIT 1"), number, label);
        const QString savedSql = QStringLiteral("SELECT in_ID FROM InvoiceTable WHERE in_Number = ? LIMIT 1");
        const auto onInvoice = onLines == false ? anyRow(db, savedSql, number, label) : std::optional<bool>(false);
        const auto onDeleted =
            onInvoice == false ? deletedNumber(db, number, label) : std::optional<bool>(false);
        // A number that could not be checked is not handed on as free.
        if (!onLines || !onInvoice || !onDeleted) {
            Globals::MyAlert(QStringLiteral("The invoice number could not be checked in your invoice database. "
                                            "Please try again."),
                             true);
            return false;
        }
        if (*onLines) {
            Globals::MyAlert(QStringLiteral("You have entries in your invoice database with the invoice number ") +
                                 QString::number(number) + QStringLiteral(". Please enter a different invoice number."),
                             true);
            return false;
        }
        if (*onInvoice) {
            Globals::MyAlert(QStringLiteral("You have an invoice in your invoice database with the invoice number ") +
                                 QString::number(number) + QStringLiteral(". Please enter a different invoice number."),
                             true);
            return false;
        }
        if (*onDeleted) {
            Globals::MyAlert(QStringLiteral("A deleted invoice had the invoice number ") + QString::number(number) +
                                 QStringLiteral(". Please enter a different invoice number."),
                             true);
            return false;
        }
        return true;
    });
}

} // namespace InvoiceNumbers
