#include "invoices/Invoice.h"

#include "core/Trail.h"
#include "reports/engine/modReport.h"

namespace modReport {

std::shared_ptr<Invoice> NewInvoice()
{
    return Trail("modReport.NewInvoice", [&] {
        auto invoice = std::make_shared<Invoice>(NewReportID());
        Add(invoice);
        return invoice;
    });
}

} // namespace modReport
