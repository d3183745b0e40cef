#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPageLayout.h"

class ReportControl;

// Everything of a report's layout that its window can change, as one value:
// the page (fonts, sections, labels, title, logo, margins, background, page
// count, print date and page setup) and the grid. Copies share nothing with
// the report, so a state taken once can be put back any number of times.
class LayoutState {
public:
    [[nodiscard]] static LayoutState Take(const ReportControl& report);
    // Puts every value back into the report (the layout as a fresh copy).
    void ApplyTo(ReportControl& report) const;

    ReportPageLayout Page;
    ReportLayout Layout;

    bool operator==(const LayoutState&) const = default;
};
