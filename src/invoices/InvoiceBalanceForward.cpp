// Closing the balance an invoice carries forward on the earlier invoice it
// came from: that invoice gets a line cancelling its balance, and its
// charges and balance become 0.

#include "invoices/Invoice.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"
#include "invoices/InvoiceStoredText.h"

#include <algorithm>

bool Invoice::UpdateBalanceFromInvoice(OBDataBase& database, const QString& schema)
{
    return Trail("Invoice.UpdateBalanceFromInvoice", [&] {
        static const char* const label = "Invoice.UpdateBalanceFromInvoice";
        Transaction change(&database, label);
        if (!change.Ready())
            return false;
        const auto lowest = QMDQuery::selectRows(
            &database, label,
            QStringLiteral("SELECT MIN(ind_GridNum), MIN(ind_JobID) FROM %1.InvoiceDataTable WHERE ind_InvoiceNum = ?")
                .arg(schema),
            {BalanceFromInvoiceNum});
        if (!lowest || lowest->AtEnd())
            return change.Fail();
        // A grid number of its own, below every one the earlier invoice uses.
        int gridNum = -1;
        if (!lowest->IdxField(0).isNull())
            gridNum = static_cast<int>(lowest->Int(0)) - 1;
        if (gridNum >= 0)
            gridNum = -1;
        // A job id of its own too, below every added line's: a line sharing
        // another's job id is read back as that line's group and not shown.
        int jobID = -1;
        if (!lowest->IdxField(1).isNull())
            jobID = std::min(0, static_cast<int>(lowest->Int(1))) - 1;
        const QString note = Prefs::StringPrefs(Prefs::kInvoiceNumberLabel) + QLatin1Char(' ') +
                             QString::number(InvoiceNum);
        if (!QMDQuery::execute(&database, label,
                               QStringLiteral("INSERT INTO %1.InvoiceDataTable(ind_EntryID, ind_GridNum, "
                                              "ind_InvoiceNum, ind_JobID, ind_Date, ind_Category, ind_Note, "
                                              "ind_Total, ind_Hours, ind_TypeCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                              "'--', ?)")
                                   .arg(schema),
                               {jobID, gridNum, BalanceFromInvoiceNum, jobID,
                                InvoiceStoredText::Date(Utilities::DateFromInteger(InvoiceDateNum)),
                                Prefs::StringPrefs(Prefs::kPreviousBalanceTerm), note,
                                InvoiceStoredText::Amount(-BalanceForward), StoredNumber(InvoiceTypeCode::kBalanceLine)}))
            return change.Fail();
        if (!QMDQuery::execute(&database, label,
                               QStringLiteral("UPDATE %1.InvoiceTable SET in_Balance = 0, in_TotalCharges = "
                                              "CASE WHEN in_Version >= ? THEN in_TotalCharges ELSE 0 END "
                                              "WHERE in_Number = ?")
                                   .arg(schema),
                               {InvoiceRowVersion::kChargesBeforePayments, BalanceFromInvoiceNum}))
            return change.Fail();
        return change.Finish();
    });
}
