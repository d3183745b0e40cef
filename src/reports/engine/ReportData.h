#pragma once

#include "core/MDArray.h"

#include <QString>
#include <memory>

class RecordSet;
class ReportControl;
class ReportSubTotals;

// One data group of a report: its header values, rows and subtotals.
class ReportData {
public:
    // A group of the report (which may be null for a group on its own).
    explicit ReportData(ReportControl* report = nullptr);
    virtual ~ReportData();

    // Sets the group's header values from the first record and builds its
    // rows from every record, by the result-column names of the report
    // queries.
    void InitializeValues(RecordSet& records, const std::shared_ptr<MDArray>& columnSpecs, int reportType,
                          const QString& secondColumn, bool exportRun);

    // The group's subtotal accumulator (replacing any earlier one).
    void Subtotals(std::shared_ptr<ReportSubTotals> totals);
    [[nodiscard]] std::shared_ptr<ReportSubTotals> Subtotals() const { return m_subtotals; }

    // The report the group belongs to; null once the report has gone.
    ReportControl* RptCtl = nullptr;

private:
    std::shared_ptr<ReportSubTotals> m_subtotals;
};
