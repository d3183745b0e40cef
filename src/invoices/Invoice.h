#pragma once

#include "reports/engine/ReportControl.h"

#include <memory>

// The invoice document: a report of entries billed to a client.
class Invoice : public ReportControl {
public:
    explicit Invoice(double reportID) : ReportControl(reportID) {}

    [[nodiscard]] bool IsInvoice() const override { return true; }
    [[nodiscard]] InvoiceLayoutOptions* InvoiceOptions() override { return &m_options; }

private:
    InvoiceLayoutOptions m_options;
};

namespace modReport {
// A new, empty invoice with a new report id, filed in the registry of open
// reports.
std::shared_ptr<Invoice> NewInvoice();
} // namespace modReport
