#pragma once

// One data group of a report: its header values, rows and subtotals.
class ReportData {
public:
    ReportData() = default;
};
