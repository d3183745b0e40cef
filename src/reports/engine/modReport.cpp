/*
 * Keeps the open reports in one static registry that the functions here share without a lock.
 * Creation draws an id, builds the report and files it through Add; lookups hand out shared
 * pointers, so a report can outlive its entry. Removal asks the installed closer first and keeps
 * the entry if it refuses.
 */
#include "reports/engine/modReport.h"

#include "core/Trail.h"
#include "reports/engine/ReportControl.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace {

struct Registry {
    std::map<int, std::shared_ptr<ReportControl>> reports;
    // The last id handed out or filed; the next one is above it.
    int lastID = 0;
    modReport::WindowCloser closer;
    // Reports whose windows are being closed right now.
    QSet<int> closing;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

namespace modReport {

int NewReportID()
{
    Registry& registry = TheRegistry();
    registry.lastID += 1;
    return registry.lastID;
}

std::shared_ptr<ReportControl> NewReportControl()
{
    return Trail("modReport.NewReportControl", [&] {
        auto report = std::make_shared<ReportControl>(NewReportID());
        Add(report);
        return report;
    });
}

void Add(std::shared_ptr<ReportControl> report)
{
    Trail("modReport.Add", [&] {
        if (!report)
            return;
        Registry& registry = TheRegistry();
        // With lastID at 12, filing id 40 makes the next new id 41; filing id 5 leaves it 13.
        registry.lastID = std::max(registry.lastID, report->ReportID);
        registry.reports[report->ReportID] = std::move(report);
    });
}

std::shared_ptr<ReportControl> Find(int reportID)
{
    Registry& registry = TheRegistry();
    const auto it = registry.reports.find(reportID);
    return it == registry.reports.end() ? nullptr : it->second;
}

void RemoveReportDictEntry(int reportID)
{
    Trail("modReport.RemoveReportDictEntry", [&] {
        Registry& registry = TheRegistry();
        // Kept alive while its window closes, whoever else lets it go.
        const std::shared_ptr<ReportControl> report = Find(reportID);
        // A closer that calls back here for the same id stops at this check instead of recursing.
        if (!report || registry.closing.contains(reportID))
            return;
        if (registry.closer) {
            registry.closing.insert(reportID);
            // The destructor clears the mark on a refused close or an exception too; a leftover
            // mark would block later removals.
            struct Done {
                Registry& registry;
                int id;
                ~Done() { registry.closing.remove(id); }
            } done{registry, reportID};
            if (!registry.closer(*report))
                return;
        }
        registry.reports.erase(reportID);
    });
}

int Count()
{
    return static_cast<int>(TheRegistry().reports.size());
}

QList<std::shared_ptr<ReportControl>> Reports()
{
    QList<std::shared_ptr<ReportControl>> reports;
    // The list is a copy, so a caller may remove reports while walking it.
    for (const auto& entry : TheRegistry().reports)
        reports.append(entry.second);
    return reports;
}

void SetWindowCloser(WindowCloser closer)
{
    TheRegistry().closer = std::move(closer);
}

} // namespace modReport
