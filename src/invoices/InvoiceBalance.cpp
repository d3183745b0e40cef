// The balance an invoice keeps in its InvoiceTable row, in step with the
// lines added to it or taken off it after it was saved.

#include "invoices/Invoice.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/QMDQuery.h"
#include "reports/engine/ReportSubTotals.h"

bool Invoice::UpdateBalanceField(double balance)
{
    return Trail("Invoice.UpdateBalanceField", [&] {
        // The row under this number belongs to this invoice only once it
        // was saved; before that it may be another invoice's.
        if (!isExisting && !m_saved)
            return true;
        OBDataBase* db = GetInvoiceDB();
        if (!db)
            return false;
        return QMDQuery::execute(db, "Invoice.UpdateBalanceField",
                                 QStringLiteral("UPDATE InvoiceTable SET in_TotalCharges = ?, in_Balance = ? "
                                                "WHERE in_Number = ?"),
                                 {StoredTotalCharges(), balance, InvoiceNum});
    });
}

double Invoice::ChargesBeforePayments() const
{
    double charges = GetReportTotal(ReportSubTotals::kTotalID) - m_carriedAway;
    for (const QList<InvoiceItem>* items : {&Payments, &Adjustments}) {
        for (const InvoiceItem& item : *items)
            charges -= item.Amount;
    }
    return Utilities::QMRound(charges);
}

double Invoice::StoredTotalCharges() const
{
    // A row saved before the charges were kept apart holds the total after
    // payments; it keeps that meaning for as long as it exists.
    if (isExisting && InvoiceVersion() < InvoiceRowVersion::kChargesBeforePayments)
        return GetReportTotal(ReportSubTotals::kTotalID);
    return ChargesBeforePayments();
}
