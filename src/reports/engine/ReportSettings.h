#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPageLayout.h"

#include <memory>

class ReportControl;

// A report's layout as one value: the page (fonts, sections, labels, title,
// logo, margins, background, page count, print date and page setup) and the
// grid. Both halves are copies, so edits made in place afterwards (a value
// set, a row added or deleted) do not reach them, and one value can be put
// back any number of times.
//
// Two uses: the whole layout, as the report window's undo steps and edits
// hold it (Of, ApplyTo); and the snapshot taken when the report is shown
// and when its layout is saved as a template, from which the report is put
// back when the user discards layout edits (Snapshot, RestoreSnapshot).
class ReportSettings {
public:
    // Every value of the report's layout as it is now.
    [[nodiscard]] static ReportSettings Of(const ReportControl& report);
    // Puts every value back into the report (the layout as a fresh copy).
    void ApplyTo(ReportControl& report) const;

    // The snapshot of the report's current layout. A report without a logo
    // keeps no logo place in it (the four numbers are 0).
    [[nodiscard]] static std::unique_ptr<ReportSettings> Snapshot(const ReportControl& report);
    // Puts the snapshot back into the report, the layout as a fresh copy of
    // the snapshot's through the report's layout setter. It leaves out the
    // title's alignment, fill and frame, the left margin, the page setup,
    // the background, the first-page choices and the page-count and
    // print-date styles: those keep the report's present values.
    void RestoreSnapshot(ReportControl& report) const;

    ReportPageLayout Page;
    ReportLayout Layout;

    bool operator==(const ReportSettings&) const = default;
};
