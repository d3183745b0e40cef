#pragma once

#include "core/PrefsIndex.h"

#include <array>

// The preferences the report setup dialog keeps, beside those named in
// core/PrefsIndex.h that it shares (the last report type and dates, the
// default-dates rule, the archived-projects and client-name boxes, the
// page breaks after subtotals, the report titles 37 to 40).
namespace Prefs {

// The dialog's left and top edges on the screen; 0 until first placed.
constexpr ShortPref kReportSetupLeft{113};
constexpr ShortPref kReportSetupTop{114};

// The eight entry criteria, in the order time, expense, marked, unmarked,
// invoice, invoiced entry, retainer fee, charged to retainer.
constexpr BoolPref kReportCriterionFirst{54};
constexpr BoolPref ReportCriterion(int index) { return {kReportCriterionFirst.index + index}; }
// "Subtotal" and "Subtotal time and expenses".
constexpr BoolPref kReportSubtotals{24};
constexpr BoolPref kReportTimeExpenseSubtotals{127};
// "Header on first page only".
constexpr BoolPref kReportHeaderFirstPageOnly{125};
// A report's default background on its first page only.
constexpr BoolPref kReportBackgroundFirstPageOnly{132};

// How a date report searches its dates: 0 posted dates, 1 all dates.
constexpr BytePref kReportDateSearch{1};
// The position of the sub-sort chosen last, in the list it was chosen in.
constexpr BytePref kReportSubSortRow{8};
// The chosen layout template of report type t is kReportTemplateFirst + t
// (types 0 to 10).
constexpr BytePref kReportTemplateFirst{17};
constexpr BytePref ReportTemplateRow(int type) { return {kReportTemplateFirst.index + type}; }
// Descriptions: 0 none, 1 with labels, 2 without labels.
constexpr BytePref kReportDescriptions{40};
// Job and PO numbers: 0 none to 4 PO/job; their place: 0 after, 1 before
// the project name.
constexpr BytePref kReportJobPODisplay{54};
constexpr BytePref kReportJobPOPosition{88};
// The output: 0 view on screen, 1 export to disk.
constexpr BytePref kReportOutput{55};

// The default titles of the report types without a name in PrefsIndex.h.
constexpr StringPref kDateReportTitle{35};
constexpr StringPref kDateRangeReportTitle{36};
constexpr StringPref kClientReportTitle{41};
constexpr StringPref kClientSummaryTitle{65};
constexpr StringPref kCategoryReportTitle{56};
constexpr StringPref kProjectTotalReportTitle{95};
constexpr StringPref kTimekeeperReportTitle{97};

inline constexpr std::array kReportSetupShortPrefs{kReportSetupLeft, kReportSetupTop};
inline constexpr std::array kReportSetupBoolPrefs{
    ReportCriterion(0), ReportCriterion(1), ReportCriterion(2), ReportCriterion(3), ReportCriterion(4),
    ReportCriterion(5), ReportCriterion(6), ReportCriterion(7), kReportSubtotals, kReportTimeExpenseSubtotals,
    kReportHeaderFirstPageOnly, kReportBackgroundFirstPageOnly};
inline constexpr std::array kReportSetupBytePrefs{
    kReportDateSearch,      kReportSubSortRow,      ReportTemplateRow(0), ReportTemplateRow(1),
    ReportTemplateRow(2),   ReportTemplateRow(3),   ReportTemplateRow(4), ReportTemplateRow(5),
    ReportTemplateRow(6),   ReportTemplateRow(7),   ReportTemplateRow(8), ReportTemplateRow(9),
    ReportTemplateRow(10),  kReportDescriptions,    kReportJobPODisplay,  kReportJobPOPosition,
    kReportOutput};
inline constexpr std::array kReportSetupStringPrefs{kDateReportTitle,    kDateRangeReportTitle,
                                                    kClientReportTitle,  kClientSummaryTitle,
                                                    kCategoryReportTitle, kProjectTotalReportTitle,
                                                    kTimekeeperReportTitle};

} // namespace Prefs
