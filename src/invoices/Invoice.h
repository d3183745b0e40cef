#pragma once

#include "reports/engine/ReportControl.h"

#include <memory>

// The invoice document: a report of entries billed to a client.
class Invoice : public ReportControl {
public:
    explicit Invoice(double reportID) : ReportControl(reportID) {}

    [[nodiscard]] bool IsInvoice() const override { return true; }
    [[nodiscard]] InvoiceLayoutOptions* InvoiceOptions() override { return &m_options; }

    // The amount due.
    [[nodiscard]] double Balance() const { return m_balance; }
    void Balance(double value) { m_balance = value; }

    [[nodiscard]] int GetInvoiceNum() const override { return InvoiceNum; }
    [[nodiscard]] int GetInvoiceDateNum() const override { return InvoiceDateNum; }
    [[nodiscard]] double GetInvoiceBalance() const override { return Balance(); }

    int InvoiceNum = 0;
    // The invoice date as a day number.
    int InvoiceDateNum = 0;

private:
    InvoiceLayoutOptions m_options;
    double m_balance = 0;
};

namespace modReport {
// A new, empty invoice with a new report id, filed in the registry of open
// reports.
std::shared_ptr<Invoice> NewInvoice();
} // namespace modReport
