#pragma once

#include "reports/engine/ReportControl.h"

#include <QList>
#include <QMap>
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

    [[nodiscard]] bool IsExistingInvoice() const override { return isExisting; }
    [[nodiscard]] bool IsBalanceForward() const override { return IsBalanceForwardInvoice; }
    [[nodiscard]] bool IncludesRetainerActivity() const override { return IncludeRetainerActivity; }
    void SetInvoiceBalance(double value) override { Balance(value); }
    void SetInvoiceTotal(int jobID, double amount) override { InvoiceTotals.insert(jobID, amount); }
    // Gathers the invoice's groups; the list of summary entry ids is rebuilt
    // from those groups alone.
    ReportGroups GenerateReport() override;
    // Appends the ids of the entries that where selects to SummaryEntryIDs.
    void GetSummaryInvoiceIDs(const ReportCriteria& where) override;
    // The invoice's retainer activity total and retainer balance.
    [[nodiscard]] double GetRetainerActivity() const { return RetainerActivityTotal; }
    [[nodiscard]] double GetRetainerBalance() const { return RetainerBalance; }

    int InvoiceNum = 0;
    // The invoice date as a day number.
    int InvoiceDateNum = 0;
    // Reopened from the invoice file.
    bool isExisting = false;
    // Shows the retainer activity: a run works out the activity total and
    // the retainer balance.
    bool IncludeRetainerActivity = false;
    // A balance-forward invoice, which may have no data groups.
    bool IsBalanceForwardInvoice = false;
    // Each project's invoiced amount (its total, negated) by project id; a
    // run sets one entry per project.
    QMap<int, double> InvoiceTotals;
    // The entries behind the summed rows of a summary invoice.
    QList<int> SummaryEntryIDs;

private:
    InvoiceLayoutOptions m_options;
    double m_balance = 0;
};

namespace modReport {
// A new, empty invoice with a new report id, filed in the registry of open
// reports.
std::shared_ptr<Invoice> NewInvoice();
} // namespace modReport
