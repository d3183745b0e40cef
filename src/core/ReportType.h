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
    // The type's row in the report setup's type pop-up (-1: not offered)
    // and the row's label, "%1" standing for the user's term for a project.
    int popupRow;
    const char* popupLabel;
    // The user's term that labels a group's caption in the grid.
    Prefs::StringPref captionTerm;
};

inline constexpr Prefs::BytePref kNoTemplateRow{-1};
inline constexpr Prefs::StringPref kNoTitle{-1};

inline constexpr std::array<ReportTypeTraits, 12> kReportTypeTraits{{
    // type, multiProject, multiGroups, summarizes, exportable, pageBreaks,
    //     groupBy, layout, templateRow, title, popupRow, popupLabel, captionTerm
    {ReportType::Date, false, false, false, false, false,
     ReportGroupBy::EntryDate, ReportLayoutFamily::Date, Prefs::kDateReportTemplate, Prefs::kDateReportTitle,
     0, "Date Report", Prefs::kProjectTerm},
    {ReportType::DateRange, true, true, false, false, true,
     ReportGroupBy::EntryDate, ReportLayoutFamily::Date, Prefs::kDateRangeReportTemplate, Prefs::kDateRangeReportTitle,
     1, "Date Range Report", Prefs::kDateTerm},
    {ReportType::Project, false, false, false, true, false,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::kProjectReportTemplate, Prefs::kProjectReportTitle,
     2, "%1 Report", Prefs::kProjectTerm},
    {ReportType::MultiProject, true, true, false, true, true,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::kMultiProjectReportTemplate, Prefs::kMultiProjectReportTitle,
     3, "Multi-%1 Report", Prefs::kProjectTerm},
    {ReportType::Summary, false, false, true, true, false,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::kProjectSummaryTemplate, Prefs::kProjectSummaryTitle,
     4, "Summary", Prefs::kProjectTerm},
    {ReportType::MultiSummary, true, true, true, true, true,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::kMultiProjectSummaryTemplate,
     Prefs::kMultiProjectSummaryTitle,
     5, "Multi-summary", Prefs::kProjectTerm},
    {ReportType::Client, true, true, false, true, true,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::kClientReportTemplate, Prefs::kClientReportTitle,
     6, "Client Report", Prefs::kProjectTerm},
    {ReportType::ClientSummary, true, true, true, true, true,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::kClientSummaryTemplate, Prefs::kClientSummaryTitle,
     7, "Client Summary", Prefs::kProjectTerm},
    {ReportType::Category, true, true, false, false, false,
     ReportGroupBy::Category, ReportLayoutFamily::Category, Prefs::kCategoryReportTemplate, Prefs::kCategoryReportTitle,
     8, "Billing Category Report", Prefs::kCategoryTerm},
    {ReportType::ProjectTotals, true, false, true, true, false,
     ReportGroupBy::Project, ReportLayoutFamily::Project, Prefs::kProjectTotalReportTemplate, Prefs::kProjectTotalReportTitle,
     9, "%1 Total Report", Prefs::kProjectTerm},
    {ReportType::Timekeeper, false, true, false, true, true,
     ReportGroupBy::Timekeeper, ReportLayoutFamily::Timekeeper, Prefs::kTimekeeperReportTemplate,
     Prefs::kTimekeeperReportTitle,
     10, "Timekeeper Report", Prefs::kEmployeeTerm},
    {ReportType::DailyLog, false, false, false, false, false,
     ReportGroupBy::DailyLogDate, ReportLayoutFamily::Date, kNoTemplateRow, kNoTitle,
     -1, "", Prefs::kProjectTerm},
}};

// The row of a report type. A switch with no default, so a new type
// without its row is a compiler warning (which fails the build).
constexpr const ReportTypeTraits& Traits(ReportType type)
{
    switch (type) {
    case ReportType::Date:
        return kReportTypeTraits[0];
    case ReportType::DateRange:
        return kReportTypeTraits[1];
    case ReportType::Project:
        return kReportTypeTraits[2];
    case ReportType::MultiProject:
        return kReportTypeTraits[3];
    case ReportType::Summary:
        return kReportTypeTraits[4];
    case ReportType::MultiSummary:
        return kReportTypeTraits[5];
    case ReportType::Client:
        return kReportTypeTraits[6];
    case ReportType::ClientSummary:
        return kReportTypeTraits[7];
    case ReportType::Category:
        return kReportTypeTraits[8];
    case ReportType::ProjectTotals:
        return kReportTypeTraits[9];
    case ReportType::Timekeeper:
        return kReportTypeTraits[10];
    case ReportType::DailyLog:
        return kReportTypeTraits[11];
    }
    // A value outside the enumeration (a cast from a stored number that was
    // never checked) takes the first row.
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

// The rows of the report setup's type pop-up.
inline constexpr int kReportTypePopupRows = 11;

// The types the report setup offers, in the order of its type pop-up.
constexpr std::array<ReportType, kReportTypePopupRows> ReportTypesInPopupOrder()
{
    std::array<ReportType, kReportTypePopupRows> types{};
    for (const ReportTypeTraits& row : kReportTypeTraits) {
        if (row.popupRow >= 0 && row.popupRow < kReportTypePopupRows)
            types[static_cast<std::size_t>(row.popupRow)] = row.type;
    }
    return types;
}

namespace ReportTypeChecks {
constexpr bool EachRowOnce()
{
    for (std::size_t i = 0; i < kReportTypeTraits.size(); ++i) {
        if (&Traits(kReportTypeTraits[i].type) != &kReportTypeTraits[i])
            return false;
    }
    return true;
}
static_assert(EachRowOnce(), "each report type has exactly one row, at its place in the table");
constexpr bool EachPopupRowOnce()
{
    for (int popupRow = 0; popupRow < kReportTypePopupRows; ++popupRow) {
        int types = 0;
        for (const ReportTypeTraits& row : kReportTypeTraits)
            types += row.popupRow == popupRow ? 1 : 0;
        if (types != 1)
            return false;
    }
    for (const ReportTypeTraits& row : kReportTypeTraits) {
        if (row.popupRow >= kReportTypePopupRows || (row.popupRow < 0) != (row.templateRow.index < 0))
            return false;
    }
    return true;
}
static_assert(EachPopupRowOnce(), "each row of the type pop-up has one type, and only the offered types have rows");
static_assert(!ReportTypeFromStored(11) && !ReportTypeFromStored(-1), "unknown numbers are refused");
static_assert(ReportTypeFromStored(501) == ReportType::DailyLog);
} // namespace ReportTypeChecks
