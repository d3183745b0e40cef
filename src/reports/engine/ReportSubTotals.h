#pragma once

// The accumulator of a group's or a report's hours, net, markup, taxes,
// write-off and total by field id.
class ReportSubTotals {
public:
    ReportSubTotals() = default;
};
