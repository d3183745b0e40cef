#pragma once

#include "reports/engine/ReportControl.h"

// The printable list of invoices with their balances.
class InvoiceReport : public ReportControl {
public:
    explicit InvoiceReport(double reportID);

    [[nodiscard]] bool IsInvoiceReport() const override { return true; }
};
