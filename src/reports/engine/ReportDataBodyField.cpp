// The texts that name a data group on the page: its body field, the body
// field's label and the name of its subtotal line.

#include "core/HoursAndMoney.h"
#include "reports/engine/ReportConstants.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "data/ListKind.h"
#include "data/ListTwins.h"

using ReportConstants::SameName;
using ReportConstants::Label;

namespace {

// Job and PO numbers shown: 1 job, 2 PO, 3 job then PO, 4 PO then job.
bool ShowsNumbers(int setting) { return setting >= 1 && setting <= 4; }
bool JobNumberFirst(int setting) { return setting == 1 || setting == 3; }

// What a name shown as shown ends with after the stored name: the code that
// tells it apart; empty when it shows as stored.
QString AfterName(const QString& shown, const QString& name)
{
    return shown.size() > name.size() && shown.startsWith(name) ? shown.mid(name.size()) : QString();
}

// Whether the report is about one client, whose name it shows as stored.
bool OneClientPage(const ReportControl& report)
{
    return report.IsInvoice() || report.RType == ReportType::Client || report.RType == ReportType::ClientSummary;
}

} // namespace

QString ReportData::ShownClient() const
{
    if (!RptCtl || OneClientPage(*RptCtl))
        return client;
    return RptCtl->Twins(ListKind::Clients).Shown(client);
}

QString ReportData::ShownProject() const
{
    if (!RptCtl || RptCtl->IsInvoice())
        return project;
    return RptCtl->Twins(ListKind::Projects).Shown(project, JobID);
}

QString ReportData::ShownUser() const
{
    return RptCtl ? RptCtl->Twins(ListKind::Timekeepers).Shown(UserName) : UserName;
}

bool ReportData::JobReportClientFirst() const
{
    const bool invoice = RptCtl->IsInvoice();
    const ReportType type = RptCtl->RType;
    return (!invoice && type != ReportType::Client)
           || (type == ReportType::Client && Prefs::BoolPrefs(Prefs::kIncludeClientInProjectNames))
           || (invoice && RptCtl->DisplayClientInProjectNames);
}

QString ReportData::withNumbers(const QString& base) const
{
    const int setting = RptCtl->JobPODisplaySetting;
    if (!ShowsNumbers(setting))
        return base;

    // Every number carries its label and four spaces after it; in front of
    // the project the first number goes bare and the project takes its label.
    const QString gap = QStringLiteral("    ");
    const QString job = Label(Prefs::kJobNumberTerm) + QStringLiteral(": ") + jobNum + gap;
    const QString po = Label(Prefs::kPONumberTerm) + QStringLiteral(": ") + PONum + gap;
    const QString projectPart = Label(Prefs::kProjectTerm) + QStringLiteral(": ") + base;
    if (RptCtl->POJobPositionSetting == 0) {
        switch (setting) {
        case 1:
            return base + gap + job;
        case 2:
            return base + gap + po;
        case 3:
            return base + gap + job + po;
        default:
            return base + gap + po + job;
        }
    }
    switch (setting) {
    case 1:
        return jobNum + gap + projectPart;
    case 2:
        return PONum + gap + projectPart;
    case 3:
        return jobNum + gap + po + projectPart;
    default:
        return PONum + gap + job + projectPart;
    }
}

ReportData::ProjectNames ReportData::projectNames(bool clientFirst) const
{
    ProjectNames names;
    if (!RptCtl)
        return names;
    const bool withClient = clientFirst && !client.isEmpty();
    const QString shownProject = ShownProject();
    const QString shownClient = withClient ? ShownClient() : QString();
    const QString base = withClient ? shownClient + QLatin1Char(':') + shownProject : shownProject;
    names.shown = withNumbers(base);
    names.stored = withNumbers(withClient ? client + QLatin1Char(':') + project : project);
    // The numbers go after the names, or before them with the names last.
    const qsizetype start = ShowsNumbers(RptCtl->JobPODisplaySetting) && RptCtl->POJobPositionSetting != 0
                                ? names.shown.size() - base.size()
                                : 0;
    if (start < 0 || QStringView(names.shown).mid(start, base.size()) != base)
        return names;
    const QString& name = withClient ? client : project;
    const QString& shownName = withClient ? shownClient : shownProject;
    if (name.isEmpty())
        return names;
    const qsizetype nameEnd = start + (shownName.startsWith(name) ? name.size() : shownName.size());
    if (nameEnd < names.shown.size())
        names.keptEnd = names.shown.mid(nameEnd);
    return names;
}

void ReportData::CreateBodyFldStr() { createBodyFldStr(nullptr); }

void ReportData::createBodyFldStr(RowTexts* texts)
{
    if (!RptCtl)
        return;
    // A reopened invoice shows the body field it was saved with.
    if (RptCtl->IsExistingInvoice() && !MainBodyFldStr.isEmpty())
        return;
    MainBodyFldKeptEnd.clear();
    switch (RptCtl->RType) {
    case ReportType::Project:
    case ReportType::MultiProject:
    case ReportType::Summary:
    case ReportType::MultiSummary:
    case ReportType::Client:
    case ReportType::ClientSummary:
    {
        const ProjectNames names = projectNames(JobReportClientFirst(), texts);
        MainBodyFldStr = names.shown;
        MainBodyFldKeptEnd = names.keptEnd;
        break;
    }
    case ReportType::DateRange:
        MainBodyFldStr = dateStr;
        break;
    case ReportType::Timekeeper:
        MainBodyFldStr = ShownUser();
        MainBodyFldKeptEnd = AfterName(MainBodyFldStr, UserName);
        break;
    case ReportType::Category:
        MainBodyFldStr = category;
        break;
    case ReportType::Date:
    case ReportType::ProjectTotals:
    case ReportType::DailyLog:
        MainBodyFldStr.clear();
        break;
    }
}

void ReportData::AddSubSortBodyFld(const QString& column)
{
    const int display = RptCtl ? RptCtl->JobPODisplaySetting : 0;
    const int position = RptCtl ? RptCtl->POJobPositionSetting : 0;
    QString body;
    QString storedBody;
    QString keptEnd;
    QString label;
    if (SameName(column, "de_Client")) {
        body = ShownClient();
        storedBody = client;
        keptEnd = AfterName(body, client);
        label = Label(Prefs::kClientTerm);
    } else if (SameName(column, "de_JobID")) {
        ProjectNames names = projectNames(RptCtl && JobReportClientFirst());
        body = std::move(names.shown);
        storedBody = std::move(names.stored);
        keptEnd = std::move(names.keptEnd);
        if (display == 0 || position == 0)
            label = Label(Prefs::kProjectTerm);
        else
            label = JobNumberFirst(display) ? Label(Prefs::kJobNumberTerm) : Label(Prefs::kPONumberTerm);
    } else if (SameName(column, "de_Category")) {
        body = category;
        label = Label(Prefs::kCategoryTerm);
    } else if (SameName(column, "de_Timekeeper")) {
        body = ShownUser();
        storedBody = UserName;
        keptEnd = AfterName(body, UserName);
        label = Label(Prefs::kEmployeeTerm);
    } else if (SameName(column, "de_EntryDate")) {
        body = dateStr;
        label = Label(Prefs::kDateTerm);
    }
    MainBodyFldStr = body;
    MainBodyFldKeptEnd = keptEnd;
    StoredBodyFldStr = storedBody == body ? QString() : storedBody;
    LabelForBodyFld = label;

    // A subtotal name set earlier (by a sub-sort) stays as it is.
    if (!TotalLabelStr.isEmpty())
        return;
    if (SameName(column, "de_JobID")) {
        const bool invoice = RptCtl && RptCtl->IsInvoice();
        const bool projectWord = invoice ? Prefs::BoolPrefs(Prefs::kInvoiceSubtotalProjectWord)
                                         : Prefs::BoolPrefs(Prefs::kReportSubtotalProjectWord);
        // A client summary names its one client in the header of every
        // page; each project's line names the project, as a client report's
        // does, so that a long client name never hides which one it is.
        const bool clientReport = RptCtl && !invoice && RptCtl->RType == ReportType::ClientSummary;
        const ProjectNames names = clientReport ? projectNames(Prefs::BoolPrefs(Prefs::kIncludeClientInProjectNames))
                                                : ProjectNames{body, storedBody, {}};
        TotalLabelStr = projectWord ? Globals::ProjStr(1) : names.shown;
        StoredTotalLabelStr = projectWord ? Globals::ProjStr(1) : names.stored;
    } else if (SameName(column, "de_EntryDate") || SameName(column, "de_Timekeeper") || SameName(column, "de_Client")
               || SameName(column, "de_Category")) {
        TotalLabelStr = body;
        StoredTotalLabelStr = storedBody.isEmpty() ? body : storedBody;
    } else {
        const ReportType type = RptCtl ? RptCtl->RType : ReportType::Date;
        TotalLabelStr = type == ReportType::ProjectTotals ? MainBodyFldStr
                        : type == ReportType::Timekeeper  ? ShownUser()
                                                          : ShownProject();
        StoredTotalLabelStr = type == ReportType::ProjectTotals ? (storedBody.isEmpty() ? body : storedBody)
                              : type == ReportType::Timekeeper  ? UserName
                                                                : project;
    }
    const QString subtotalWord = QLatin1Char(' ') + Label(Prefs::kSubtotalTerm);
    StoredTotalLabelStr = StoredTotalLabelStr == TotalLabelStr ? QString() : StoredTotalLabelStr + subtotalWord;
    TotalLabelStr += subtotalWord;
}
