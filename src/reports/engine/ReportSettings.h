#pragma once

#include "reports/engine/ReportLayout.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

class ReportControl;

// A snapshot of a report's layout values, taken when the report is shown
// and when its layout is saved as a template; the report window puts the
// layout back from it when the user discards layout edits.
//
// Each member is one key of the snapshot, named as the key. The layout is a
// copy taken at the snapshot, so edits made in place afterwards (a value
// set, a row added or deleted) do not reach it, and one snapshot can be put
// back any number of times. Left out: the options, page setup,
// background, template, first-page choices, page-count and print-date
// styles, the title's alignment, fill and frame, and the report type.
class ReportSettings {
public:
    // The report's current layout values.
    [[nodiscard]] static std::unique_ptr<ReportSettings> Take(const ReportControl& report);

    // Puts the values back into the report; the layout as a fresh copy of
    // the snapshot's, through the report's layout setter, and the four logo
    // numbers as 0 when the snapshot has none.
    void ApplyTo(ReportControl& report) const;

    QString TextFont;
    int FontSize = 0;
    ReportLayout Layout;
    QString ReportTitle;
    int TitleLeft = 0;
    int TitleTop = 0;
    int TitleWidth = 0;
    int TitleHeight = 0;
    int TitleSize = 0;
    QString TitleFont;
    int TitleLineSpacing = 0;
    bool TitleBold = false;
    bool TitleItalic = false;
    bool TitleUnderline = false;
    QColor TitleTextColor;
    // Empty when the report had no logo; the four numbers are then absent.
    QString LogoFile;
    std::optional<int> LogoLeft;
    std::optional<int> LogoTop;
    std::optional<int> LogoScale;
    std::optional<int> LogoLayer;
    int BodyLabelLeft = 0;
    int ColumnTextLeading = 0;
    QString FieldFont;
    int FieldSize = 0;
    int FooterHeight = 0;
    int HeaderHeight = 0;
    bool ShowLabels = false;
    bool ShowHeaderLine = false;
    int HeaderLineWidth = 0;
    QColor HeaderLineColor;
    int FirstGroupOffset = 0;
    int InterProjectOffset = 0;
    bool IncludeColumnLabels = false;
    QColor ColumnLabelTextColor;

    bool operator==(const ReportSettings&) const = default;
};
