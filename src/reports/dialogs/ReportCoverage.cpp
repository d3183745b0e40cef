#include "reports/dialogs/ReportCoverage.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "reports/engine/ReportControl.h"
#include "ui/DateRanges.h"

namespace ReportCoverage {

Dates DefaultDates(const QuickReportRun::Services& services, std::optional<ReportType> type, int projectID,
                   const QDate& today)
{
    Dates dates{today, today};
    if (type == ReportType::Date)
        return Dates{today, QDate()};
    switch (Prefs::BytePrefs(Prefs::kQuickReportDatesRule)) {
    case 0: {
        const int first = services.FirstProjectDate ? services.FirstProjectDate(projectID) : -1;
        if (first > 0)
            dates.from = Utilities::DateFromInteger(first);
        if (projectID > 0) {
            const int last = services.LastProjectDate ? services.LastProjectDate(projectID) : -1;
            if (last > 0)
                dates.to = Utilities::DateFromInteger(last);
        }
        break;
    }
    case 1: {
        const double first = Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate);
        const double last = Prefs::DoublePrefs(Prefs::kQuickReportLastLastDate);
        if (first > 0)
            dates.from = Utilities::DateFromInteger(static_cast<qint32>(first));
        if (last > 0)
            dates.to = Utilities::DateFromInteger(static_cast<qint32>(last));
        break;
    }
    case 2: {
        const auto month = DateRanges::CurrentMonth(today);
        dates = {month.start, month.end};
        break;
    }
    case 3: {
        // The latest day, today included, on the week's first weekday.
        const auto week = DateRanges::CurrentWeek(today, Prefs::BytePrefs(Prefs::kQuickReportWeekStart));
        dates = {week.start, week.end};
        break;
    }
    default:
        break;
    }
    return dates;
}

Choice ChooseCoverage(ReportControl& report, const QuickReportRun::Services& services, int projectID)
{
    const auto chosen = [](const std::function<QList<int>()>& chooser) {
        return chooser ? chooser() : QList<int>{};
    };
    switch (report.RType) {
    case ReportType::MultiProject:
    case ReportType::MultiSummary:
    case ReportType::ProjectTotals: {
        const QList<int> ids = chosen(services.ReportJobIDs);
        if (ids.isEmpty())
            return Choice::NothingChosen;
        report.SetJobID(ids);
        break;
    }
    case ReportType::Client:
    case ReportType::ClientSummary: {
        const int client = services.ChooseClient ? services.ChooseClient() : -1;
        if (client == -1)
            return Choice::NoClient;
        report.ClientID = client;
        const QList<int> ids = services.JobIDsForClient ? services.JobIDsForClient(client) : QList<int>{};
        report.SetJobID(ids);
        if (ids.isEmpty())
            return Choice::ClientWithoutProjects;
        break;
    }
    case ReportType::Category: {
        const QList<int> ids = chosen(services.BillingCategories);
        if (ids.isEmpty())
            return Choice::NothingChosen;
        report.Categories = ids;
        break;
    }
    case ReportType::Timekeeper: {
        const QList<int> ids = chosen(services.Timekeepers);
        if (ids.isEmpty())
            return Choice::NothingChosen;
        report.Employees = ids;
        break;
    }
    case ReportType::Date:
    case ReportType::DateRange:
    case ReportType::Project:
    case ReportType::Summary:
    case ReportType::DailyLog:
        report.SetJobID(projectID);
        break;
    }
    return Choice::Chosen;
}

} // namespace ReportCoverage
