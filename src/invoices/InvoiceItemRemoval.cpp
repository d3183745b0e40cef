// Taking a payment or adjustment line off an invoice again: from the invoice
// file, the invoice's groups and its list, and its amount (kept as a number
// since the line was added) from the totals and the balance.

#include "invoices/Invoice.h"

#include "app/FileTeller.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"
#include "reports/engine/ReportData.h"

namespace {

// The row id of the group's line; nothing for a group without rows.
std::optional<int> invoiceRemovalLineID(const std::shared_ptr<ReportData>& group)
{
    if (!group)
        return std::nullopt;
    const ReportRow* first = group->FirstDataEntry();
    if (!first || !first->HasKey(QStringLiteral("ID")))
        return std::nullopt;
    return first->Value(QStringLiteral("ID")).toInt();
}

} // namespace

bool Invoice::RemovePayment(int id)
{
    return Trail("Invoice.RemovePayment", [&] { return RemoveItem(id, Payments); });
}

bool Invoice::RemoveAdjustment(int id)
{
    return Trail("Invoice.RemoveAdjustment", [&] { return RemoveItem(id, Adjustments); });
}

bool Invoice::RemoveItem(int id, QList<InvoiceItem>& items)
{
    return Trail("Invoice.RemoveItem", [&] {
        static const char* const label = "Invoice.RemoveItem";
        OBDataBase* db = GetInvoiceDB();
        if (!db || FileTeller::RefuseInvoiceChange())
            return false;
        qsizetype item = -1;
        for (qsizetype i = 0; i < items.size() && item < 0; ++i) {
            if (invoiceRemovalLineID(items.at(i).Data) == id)
                item = i;
        }
        qsizetype groupIndex = -1;
        for (qsizetype i = 0; i < m_invoiceData.size() && groupIndex < 0; ++i) {
            if (invoiceRemovalLineID(m_invoiceData.at(i)) == id)
                groupIndex = i;
        }
        if (item < 0 || groupIndex < 0)
            return false;
        const std::shared_ptr<ReportData> group = m_invoiceData.at(groupIndex);

        // The line and its subtotal rows go together: a subtotal left behind
        // would come back as a group of its own when the invoice is reopened.
        {
            Transaction change(db, label);
            if (!change.Ready())
                return false;
            if (!QMDQuery::execute(db, label, QStringLiteral("DELETE FROM InvoiceDataTable WHERE ind_ID = ?"), {id}))
                return change.Fail();
            if (!QMDQuery::execute(db, label,
                                   QStringLiteral("DELETE FROM InvoiceTotalsTable WHERE int_InvoiceNumber = ? "
                                                  "AND int_JobID = ? AND int_GridNum = ?"),
                                   {InvoiceNum, group->JobID, group->gridNum}))
                return change.Fail();
            if (!change.Finish())
                return false;
        }
        const double amount = items.at(item).Amount;
        m_invoiceData.removeAt(groupIndex);
        items.removeAt(item);
        moveTotalsByAddedLine(-amount);
        return true;
    });
}
