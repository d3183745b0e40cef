#pragma once

#include "reports/dialogs/QuickReportRun.h"
#include "core/ReportType.h"

#include <QDate>
#include <optional>

class ReportControl;

// What the report setup dialog and the QuickReport run share when they make
// a report: the dates proposed by the default-dates preference, and the
// choice of what a report covers by its type (projects, a client's
// projects, billing categories, timekeepers or the one project).
namespace ReportCoverage {

// The dates proposed for a report of the type (nothing: none chosen), on
// the project (0: none, or not a single-project report). A date report proposes today as its From
// date and no To date; the other types follow BytePrefs 57 (0 first and
// last entry dates, 1 the last report's dates, 2 this month, 3 this week).
struct Dates {
    QDate from;
    QDate to;
};
[[nodiscard]] Dates DefaultDates(const QuickReportRun::Services& services, std::optional<ReportType> type,
                                 int projectID, const QDate& today);

enum class Choice {
    Chosen,                // the report covers what was chosen
    NothingChosen,         // a chooser of projects, categories or timekeepers came back empty
    NoClient,              // the client chooser was cancelled
    ClientWithoutProjects, // the chosen client has no projects (the report's project list is empty)
};
// Asks for what the report covers by its RType and sets it on the report:
// types 3, 5 and 9 the projects, 6 and 7 a client (ClientID) and its
// projects, 8 billing categories, 10 timekeepers; any other type covers
// the one project given.
Choice ChooseCoverage(ReportControl& report, const QuickReportRun::Services& services, int projectID);

} // namespace ReportCoverage
