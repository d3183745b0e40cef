#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPageLayout.h"

#include <memory>

class ReportControl;

// A snapshot of a report's layout, taken when the report is shown and when
// its layout is saved as a template; the report is put back from it when
// the user discards layout edits.
//
// Both halves are copies taken at the snapshot, so edits made in place
// afterwards (a value set, a row added or deleted) do not reach them, and
// one snapshot can be put back any number of times. A report without a logo
// keeps no logo place in its snapshot (the four numbers are 0). Putting it
// back leaves out the title's alignment, fill and frame, the left margin,
// the page setup, the background, the first-page choices and the
// page-count and print-date styles: those keep the report's present values.
class ReportSettings {
public:
    // The report's current layout.
    [[nodiscard]] static std::unique_ptr<ReportSettings> Take(const ReportControl& report);

    // Puts the snapshot back into the report, the layout as a fresh copy of
    // the snapshot's through the report's layout setter.
    void ApplyTo(ReportControl& report) const;

    ReportPageLayout Page;
    ReportLayout Layout;

    bool operator==(const ReportSettings&) const = default;
};
