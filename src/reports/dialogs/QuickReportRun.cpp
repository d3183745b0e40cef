#include "reports/dialogs/QuickReportRun.h"

#include "reports/dialogs/ReportCoverage.h"

#include "app/App.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/EntrySelections.h"
#include "data/ListNames.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/modReport.h"
#include "ui/DateFieldAids.h"

#include <algorithm>

namespace {

const QString& quickReportUnreadableText()
{
    static const QString text = QStringLiteral("There is a problem reading the settings for this QuickReport");
    return text;
}

QList<std::pair<QString, int>> quickReportProjectRows(bool withArchived)
{
    QList<std::pair<QString, int>> rows;
    auto set = QMDFiles::GetProjRecordSet(QString(), true, withArchived, QString());
    if (!set)
        return rows;
    QList<ListNames::Shown> shown;
    for (; !set->AtEnd(); set->MoveNext()) {
        const int id = set->Field(QStringLiteral("pr_ID")).toInt();
        shown.append({set->Field(QStringLiteral("cl_Name")).toString() + u':' +
                          set->Field(QStringLiteral("pr_Name")).toString(),
                      set->Field(QStringLiteral("pr_JobNum")).toString(), id});
        rows.append({QString(), id});
    }
    // Two projects whose names read alike each show their job number.
    const QStringList texts = ListNames::Distinguished(shown);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].first = texts.at(i);
    return rows;
}

} // namespace

QuickReportRun::Services QuickReportRun::Services::Defaults()
{
    Services s;
    s.Today = [] { return QDate::currentDate(); };
    s.FirstProjectDate = [](int id) {
        App* app = App::Current();
        return app && app->gFiles() ? app->gFiles()->FirstProjectDate(id) : -1;
    };
    s.LastProjectDate = [](int id) {
        App* app = App::Current();
        return app && app->gFiles() ? app->gFiles()->LastProjectDate(id) : -1;
    };
    s.Projects = quickReportProjectRows;
    s.ReportJobIDs = [] { return App::Current() ? App::Current()->GetReportJobIDs() : QList<int>{}; };
    s.ChooseClient = [] { return App::Current() ? App::Current()->ChooseClientReportClient() : -1; };
    s.JobIDsForClient = [](int client) { return EntrySelections::ProjectIDsOfClient(client); };
    s.BillingCategories = [] { return App::Current() ? App::Current()->GetReportBillingCategories() : QList<int>{}; };
    s.Timekeepers = [] { return App::Current() ? App::Current()->GetReportTimekeepers() : QList<int>{}; };
    s.FMCheck = [](ReportType type) { return App::Current() ? App::Current()->FMCheck(type) : true; };
    s.TemplateFolder = [] { return Globals::GetReportTemplateFolder(); };
    return s;
}

QuickReportRun::QuickReportRun(Services services)
    : m_services(std::move(services))
{
}

QuickReportRun::~QuickReportRun()
{
    if (m_filed)
        modReport::RemoveReportDictEntry(m_rptID);
}

bool QuickReportRun::Start(const QString& settingsFile)
{
    return Trail("QuickReportDlg.init", [&] {
        QuickReportSettings::LoadError why = QuickReportSettings::LoadError::None;
        const auto settings = QuickReportSettings::Load(settingsFile, &why);
        if (!settings) {
            Globals::MyAlert(quickReportUnreadableText(), why == QuickReportSettings::LoadError::Missing);
            return false;
        }
        m_settings = *settings;
        m_type = ReportTypeFromStored(m_settings.Type);
        m_savedExportFormat = Prefs::BytePrefs(Prefs::kReportExportFormat);
        auto report = modReport::NewReportControl();
        m_rptID = report->ReportID;
        m_filed = true;
        m_settings.ApplyTo(*report);
        return true;
    });
}

bool QuickReportRun::NeedsProject() const
{
    return m_type && CoversOneProject(*m_type);
}

QList<std::pair<QString, int>> QuickReportRun::ProjectRows() const
{
    return Trail("QuickReportDlg.InitProjects", [&] {
        auto rows = m_services.Projects ? m_services.Projects(m_settings.IncludeArchives())
                                        : QList<std::pair<QString, int>>{};
        if (m_settings.IncludeArchives())
            std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                return ListNames::Compare(a.first, b.first) < 0;
            });
        return rows;
    });
}

QuickReportRun::Dates QuickReportRun::ProposedDates(int projectID) const
{
    return Trail("QuickReportDlg.InitDateFlds", [&] {
        const auto dates =
            ReportCoverage::DefaultDates(m_services, m_type, NeedsProject() ? projectID : 0, Today());
        return Dates{dates.from, dates.to};
    });
}

bool QuickReportRun::OkEnabled(const QString& fromText, const QString& toText, bool projectChosen) const
{
    if (fromText.isEmpty())
        return false;
    if (NeedsToDate() && toText.isEmpty())
        return false;
    return !NeedsProject() || projectChosen;
}

std::optional<QString> QuickReportRun::Stepped(const QString& text, int days, const QDate& today)
{
    return Trail("QuickReportDlg.IncrementDate", [&] { return DateFieldAids::Stepped(text, days, today); });
}

void QuickReportRun::restoreDefaults() { Prefs::BytePrefs(Prefs::kReportExportFormat) = m_savedExportFormat; }

void QuickReportRun::endWithoutReport()
{
    restoreDefaults();
    if (m_filed) {
        m_filed = false;
        modReport::RemoveReportDictEntry(m_rptID);
    }
}

void QuickReportRun::Cancel() { endWithoutReport(); }

QuickReportRun::Outcome QuickReportRun::MakeReport(const QString& fromText, const QString& toText, int projectID)
{
    return Trail("QuickReportDlg.MakeReport", [&] {
        auto report = m_filed ? modReport::Find(m_rptID) : nullptr;
        if (!report) {
            m_filed = false;
            restoreDefaults();
            return Outcome::Ended;
        }
        const auto layout = QuickReportSettings::LayoutTemplate(
            m_services.TemplateFolder ? m_services.TemplateFolder() : QString(), m_settings.Layout);
        report->TemplateFile.clear();
        if (layout.kind == QuickReportSettings::LayoutKind::Missing) {
            if (!Globals::MyConfirm(QStringLiteral("Warning"),
                                    QStringLiteral("The layout for this QuickReport setting is not available. Would "
                                                   "you like to proceed with a default layout?"),
                                    false)) {
                endWithoutReport();
                return Outcome::Ended;
            }
        } else if (layout.kind == QuickReportSettings::LayoutKind::Found) {
            report->TemplateFile = layout.path;
        }
        const ReportType t = report->RType;
        bool tabAccepted = false;
        if (!GroupsByEntryDate(t) && !CoversOneProject(t) && m_settings.Output && m_settings.CanExport
            && Prefs::BytePrefs(Prefs::kReportExportFormat) == 1) {
            if (!m_services.FMCheck(t)) {
                endWithoutReport();
                return Outcome::Ended;
            }
            tabAccepted = true;
        }
        QDate from;
        if (!Utilities::validDate(fromText, from, 0)) {
            Globals::MyAlert(QString::fromLatin1(t == ReportType::Date
                                                     ? "Can't understand the report date you entered. "
                                                     : "Can't understand the start date you entered. ")
                                 + QStringLiteral("Please enter a valid date based on your computer's date settings."),
                             true);
            return Outcome::DateRefused;
        }
        report->FirstDate = Utilities::DateInteger(from);
        if (t != ReportType::Date) {
            QDate to;
            if (!Utilities::validDate(toText, to, 0)) {
                Globals::MyAlert(QStringLiteral("Can't understand the \"To\" date you entered. Please enter a valid "
                                                "date based on your computer's date settings."),
                                 true);
                return Outcome::DateRefused;
            }
            report->LastDate = Utilities::DateInteger(to);
        }
        switch (ReportCoverage::ChooseCoverage(*report, m_services, NeedsProject() ? projectID : 0)) {
        case ReportCoverage::Choice::NothingChosen:
        case ReportCoverage::Choice::NoClient:
            endWithoutReport();
            return Outcome::Ended;
        case ReportCoverage::Choice::Chosen:
        case ReportCoverage::Choice::ClientWithoutProjects:
            break;
        }
        if (tabAccepted)
            Prefs::BytePrefs(Prefs::kReportExportFormat) = 0;
        const bool doExport = m_settings.Output && m_settings.CanExport;
        // From here the report, and its window, own the definition.
        m_filed = false;
        try {
            report->MakeReport(doExport, !doExport);
        } catch (...) {
            restoreDefaults();
            throw;
        }
        restoreDefaults();
        return Outcome::Made;
    });
}
