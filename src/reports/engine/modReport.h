#pragma once

#include <QList>
#include <functional>
#include <memory>

class ReportControl;

// The registry of open reports: every report (or invoice) from its creation
// until its window closes, by report id. Windows find their report again
// through the id. Main thread only.
namespace modReport {

// A new report id. Ids come from a counter, so they rise strictly with each
// call and two reports never share one, however quickly they are made.
[[nodiscard]] int NewReportID();

// A new, empty report with a new id, filed in the registry.
std::shared_ptr<ReportControl> NewReportControl();

// Files the report under its id, replacing a report filed under the same id.
// Later ids are drawn above it. A null report is passed over.
void Add(std::shared_ptr<ReportControl> report);

// The report filed under the id; null when there is none.
[[nodiscard]] std::shared_ptr<ReportControl> Find(int reportID);

// Closes the report's window through the window closer, then drops the id
// from the registry. The report itself goes when its last holder lets it
// go. An id that is not filed is passed over; a call made while the
// report's window is closing (the window's own close asks for the removal)
// does not close it again. A window the user kept open keeps its report
// filed: it goes on showing, printing and closing as before.
void RemoveReportDictEntry(int reportID);

// The number of open reports.
[[nodiscard]] int Count();

// The open reports, in the order of their ids.
[[nodiscard]] QList<std::shared_ptr<ReportControl>> Reports();

// Closes the window that shows the report, when there is one; false when
// the window stayed open (its user cancelled the close). Installed by the
// window layer; with none installed, reports have no windows to close.
using WindowCloser = std::function<bool(ReportControl& report)>;
void SetWindowCloser(WindowCloser closer);

} // namespace modReport
