#pragma once

#include "reports/engine/ReportSettings.h"

#include <QColor>
#include <QString>

class ReportControl;

// Everything of a report's layout that its window can change, as one value:
// the layout values the report's own snapshot keeps (tables, title, fonts,
// logo, sections, labels) and besides them the title's alignment, fill and
// frame, the left margin, the background, the page-count and print-date
// choices and the page setup. Copies share nothing with the report, so a
// state taken once can be put back any number of times.
class LayoutState {
public:
    [[nodiscard]] static LayoutState Take(const ReportControl& report);
    // Puts every value back into the report (the layout as a fresh copy).
    void ApplyTo(ReportControl& report) const;

    ReportSettings Values;
    int TitleAlign = 0;
    bool TitleBackFill = false;
    QColor TitleFillColor;
    int TitleLineWidth = 0;
    QColor TitleLineColor;
    int LeftMargin = 0;
    QString BackgroundFile;
    bool BackgroundOnFirstPageOnly = false;
    int PageCountType = 0;
    int PrintDateType = 0;
    QString PageSetupString;
    bool HeaderOnFirstPageOnly = false;

    bool operator==(const LayoutState&) const = default;
};
