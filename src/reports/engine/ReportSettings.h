#pragma once

// A snapshot of a report's layout values, taken when the report is shown
// and when its layout is saved as a template.
class ReportSettings {
public:
    ReportSettings() = default;
};
