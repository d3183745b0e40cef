#pragma once

#include "core/PrefsIndex.h"

#include <array>
#include <optional>

// The kinds of report. The values are the numbers the templates, the
// settings and the invoice files store; they never change.
enum class ReportType {
    Date = 0,
    DateRange = 1,
    Project = 2,
    MultiProject = 3,
    Summary = 4,
    MultiSummary = 5,
    Client = 6,
    ClientSummary = 7,
    Category = 8,
    ProjectTotals = 9,
    Timekeeper = 10,
    DailyLog = 501,
};

// What a report groups its entries by.
enum class ReportGroupBy { EntryDate, Project, Category, Timekeeper, DailyLogDate };

// Which default layout a report type starts from.
enum class ReportLayoutFamily { Date, Project, Category, Timekeeper };

// Everything that sets one report type apart from the others.
struct ReportTypeTraits {
    ReportType type;
    // The header covers more than one project (known before the layout).
    bool multiProject;
    // Its groups span several projects once the groups are gathered; the
    // other types keep what the header rule said.
    bool multiGroups;
    // One line per group instead of the entries.
    bool summarizes;
    // Its data groups can be exported (to the spreadsheet or a text file).
    bool exportable;
    // A page break may follow each subtotal.
    bool pageBreaks;
    ReportGroupBy groupBy;
    ReportLayoutFamily layout;
    // The report setup's choice of template and the title; a type the
    // setup does not offer has neither (index -1).
    Prefs::BytePref templateRow;
    Prefs::StringPref title;
};

inline constexpr Prefs::BytePref kNoTemplateRow{-1};
inline constexpr Prefs::StringPref kNoTitle{-1};

inline constexpr std::array<ReportTypeTraits, 12> kReportTypeTraits{{
    // type, multiProject, multiGroups, summarizes, exportable, pageBreaks,
    //     groupBy, layout, templateRow, title
    {ReportType::Date, false, false, false, false, false,
     ReportGroupBy::EntryDate, ReportLayoutFamily::Date, Prefs::ReportTemplateRow(0), Prefs::kDateReportTitle},
    {ReportType::DateRange, true, true, false, false, true,
     ReportGroupBy::EntryDate, ReportLayoutFamily::Date, Prefs::ReportTemplateRow(1), Prefs::kDateRangeReportTitle},
    {ReportType::Project, false, false, false, true, false,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::ReportTemplateRow(2), Prefs::kProjectReportTitle},
    {ReportType::MultiProject, true, true, false, true, true,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::ReportTemplateRow(3), Prefs::kMultiProjectReportTitle},
    {ReportType::Summary, false, false, true, true, false,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::ReportTemplateRow(4), Prefs::kProjectSummaryTitle},
    {ReportType::MultiSummary, true, true, true, true, true,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::ReportTemplateRow(5),
     Prefs::kMultiProjectSummaryTitle},
    {ReportType::Client, true, true, false, true, true,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::ReportTemplateRow(6), Prefs::kClientReportTitle},
    {ReportType::ClientSummary, true, true, true, true, true,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::ReportTemplateRow(7), Prefs::kClientSummaryTitle},
    {ReportType::Category, true, true, false, false, false,
     ReportGroupBy::Category, ReportLayoutFamily::Category, Prefs::ReportTemplateRow(8), Prefs::kCategoryReportTitle},
    {ReportType::ProjectTotals, true, false, true, true, false,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::ReportTemplateRow(9), Prefs::kProjectTotalReportTitle},
    {ReportType::Timekeeper, false, true, false, false, true,
     ReportGroupBy::Timekeeper, ReportLayoutFamily::Timekeeper, Prefs::ReportTemplateRow(10),
     Prefs::kTimekeeperReportTitle},
    {ReportType::DailyLog, false, false, false, false, false,
     ReportGroupBy::DailyLogDate, ReportLayoutFamily::Date, kNoTemplateRow, kNoTitle},
}};

// The row of a report type.
constexpr const ReportTypeTraits& Traits(ReportType type)
{
    for (const ReportTypeTraits& row : kReportTypeTraits) {
        if (row.type == type)
            return row;
    }
    // Every enumerator has its row; the checks below hold the table to it.
    return kReportTypeTraits.front();
}

// The number a report type is stored as.
constexpr int StoredNumber(ReportType type) { return static_cast<int>(type); }

// The report type of a stored number; nothing for a number that names no type.
constexpr std::optional<ReportType> ReportTypeFromStored(int stored)
{
    for (const ReportTypeTraits& row : kReportTypeTraits) {
        if (StoredNumber(row.type) == stored)
            return row.type;
    }
    return std::nullopt;
}

// The types grouped by project.
constexpr bool GroupsByProject(ReportType type) { return Traits(type).groupBy == ReportGroupBy::Project; }

// The reports of one project, which ask for it.
constexpr bool CoversOneProject(ReportType type) { return GroupsByProject(type) && !Traits(type).multiProject; }

// The date reports (one date, or a date range), which are never exported.
constexpr bool GroupsByEntryDate(ReportType type) { return Traits(type).groupBy == ReportGroupBy::EntryDate; }

namespace ReportTypeChecks {
constexpr bool EachRowOnce()
{
    for (std::size_t i = 0; i < kReportTypeTraits.size(); ++i) {
        if (&Traits(kReportTypeTraits[i].type) != &kReportTypeTraits[i])
            return false;
    }
    return true;
}
static_assert(EachRowOnce(), "each report type has exactly one row");
static_assert(!ReportTypeFromStored(11) && !ReportTypeFromStored(-1), "unknown numbers are refused");
static_assert(ReportTypeFromStored(501) == ReportType::DailyLog);
} // namespace ReportTypeChecks
