/*
 * Keeps the choices for a new report and turns them into a finished run. Start files a fresh
 * ReportControl with modReport; this object holds its ID and looks it up for each use, with
 * m_filed telling whether the entry is still its own to remove. The choosing methods write into
 * that definition, while the static methods work out which controls, sorts and captions a report
 * type offers. MakeReport checks the input, fills in the rest and runs the report, after which the
 * entry belongs to the report. Cancel, the destructor or a new Start removes an entry that was not
 * handed over.
 */
#include "reports/dialogs/ReportSetup.h"

#include "core/QuickSettingsFile.h"

#include "app/App.h"
#include "app/FileDeleteDlg.h"
#include "app/QuickFiles.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SavedNames.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "reports/dialogs/ReportCoverage.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportTemplateFile.h"
#include "reports/engine/modReport.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString& reportSetupDateHelp()
{
    static const QString text = QStringLiteral("Please enter a valid date based on your computer's date settings.");
    return text;
}

// Sort choices travel as their displayed text, so these two strings must match the ones in
// SubsortRows exactly.
bool reportSetupIsOrderSort(const QString& text)
{
    return text == QLatin1String("Show Expense entries first") || text == QLatin1String("Show Time entries first");
}

} // namespace

ReportSetup::Services ReportSetup::Services::Defaults()
{
    Services s;
    // Assigns through the base class, so the inherited services get their defaults in one step and
    // the members added here are set below.
    static_cast<QuickReportRun::Services&>(s) = QuickReportRun::Services::Defaults();
    s.QuickReportsFolder = [] { return Globals::GetQuickReportsFolder(); };
    s.ReportClients = [] { return App::Current() ? App::Current()->GetReportClients() : QList<int>{}; };
    s.DeleteTemplates = [](const QStringList& files) -> QObject* {
        return FileDeleteDlg::ShowNew(QuickFiles::Kind::Template, QuickFiles::Folder(QuickFiles::Kind::Template),
                                      QuickFiles::TemplateNames(files));
    };
    return s;
}

ReportSetup::ReportSetup(Services services)
    : m_services(std::move(services))
{
}

ReportSetup::~ReportSetup() { endWithoutReport(); }

void ReportSetup::Start()
{
    Trail("ReportSetupDlg.initControl", [&] {
        // An entry from an earlier Start is removed first, so repeated calls don't pile up
        // definitions. If no new one can be made, m_filed stays false and Report() gives null.
        endWithoutReport();
        auto report = modReport::NewReportControl();
        if (!report)
            return;
        m_rptID = report->ReportID;
        m_filed = true;
        // The updates were collected for the previous definition and must not reach the new one.
        m_layoutUpdates.clear();
    });
}

// Can be null even while m_filed is true, if the entry has gone from modReport, so callers test
// the result each time.
std::shared_ptr<ReportControl> ReportSetup::Report() const { return m_filed ? modReport::Find(m_rptID) : nullptr; }

QDate ReportSetup::Today() const { return m_services.Today ? m_services.Today() : QDate::currentDate(); }

QStringList ReportSetup::TypeRows()
{
    const QString project = Globals::ProjStr(1);
    QStringList rows;
    // A label without %1 passes through replace unchanged, so plain and project labels need no
    // separate handling.
    for (const ReportType type : kTypes)
        rows << QString::fromLatin1(Traits(type).popupLabel).replace(QStringLiteral("%1"), project);
    return rows;
}

std::optional<ReportType> ReportSetup::TypeOfRow(int row)
{
    // A row of -1, as a list without a selection gives, means no type.
    if (row < 0 || row >= kTypeCount)
        return std::nullopt;
    return kTypes[static_cast<std::size_t>(row)];
}

int ReportSetup::RowOfType(ReportType type)
{
    const auto it = std::find(kTypes.begin(), kTypes.end(), type);
    return it == kTypes.end() ? -1 : static_cast<int>(it - kTypes.begin());
}

QString ReportSetup::TypeTitle(ReportType type)
{
    return Trail("ReportSetupDlg.GetReportTypeTitle", [&]() -> QString {
        const Prefs::StringPref pref = Traits(type).title;
        // A negative index marks a type without a stored title, which must not be used to look up
        // a preference. SaveTypeTitle keeps the same rule.
        if (pref.index < 0)
            return {};
        const QString& stored = Prefs::StringPrefs(pref);
        return stored.isEmpty() ? Prefs::GetDefaultString(pref.index) : stored;
    });
}

void ReportSetup::SaveTypeTitle(ReportType type, const QString& title)
{
    const Prefs::StringPref pref = Traits(type).title;
    // An empty title is not stored, so clearing the field keeps the title remembered before.
    if (pref.index >= 0 && !title.isEmpty())
        Prefs::StringPrefs(pref) = title;
}

void ReportSetup::ChooseType(ReportType type)
{
    // The type is kept here as well as on the report, so the choice holds even when no definition
    // is filed.
    m_type = type;
    if (auto report = Report())
        report->RType = type;
    Prefs::BytePrefs(Prefs::kLastReportType) = StoredNumber(type);
}

ReportSetup::Controls ReportSetup::ControlsFor(std::optional<ReportType> kind, bool toScreen)
{
    // Comparing an empty optional with a type gives false, so with no type chosen all these tests
    // fail without a separate check.
    const bool detail = kind == ReportType::MultiProject || kind == ReportType::MultiSummary
                        || kind == ReportType::Client || kind == ReportType::ClientSummary;
    Controls c;
    c.singleDate = kind == ReportType::Date;
    c.projectList = kind && CoversOneProject(*kind);
    c.output = kind && Traits(*kind).exportable;
    c.descriptions = detail && toScreen;
    c.jobPO = detail;
    // For a Project report the label's setting is left as Controls initialises it, so that case
    // differs from a plain hidden label.
    if (kind != ReportType::Project)
        c.jobPOLabelShown = detail;
    c.includeClient = (kind == ReportType::Client || kind == ReportType::ClientSummary
                       || kind == ReportType::ProjectTotals)
                      && toScreen;
    // No type chosen yet offers the date search too.
    c.dateSearch = !kind || GroupsByEntryDate(*kind);
    return c;
}

// An empty result means the type has no subsort: SubtotalsFor then turns the subsort off and
// SubsortRow gives -1. The row order matters, because the remembered choice is a row number.
QStringList ReportSetup::SubsortRows(std::optional<ReportType> kind)
{
    const QStringList order{QStringLiteral("-"), QStringLiteral("Show Expense entries first"),
                            QStringLiteral("Show Time entries first")};
    const QString category = QStringLiteral("Billing Category");
    const QString date = QStringLiteral("Date");
    if (!kind)
        return {};
    switch (*kind) {
    case ReportType::Project:
    case ReportType::MultiProject:
    case ReportType::Client:
    case ReportType::ClientSummary:
        return QStringList{category, date, QStringLiteral("Timekeeper")} + order;
    case ReportType::Summary:
    case ReportType::MultiSummary:
        // Drops the "-" row, since here no other sorts stand above it to be divided off.
        return order.mid(1);
    case ReportType::Timekeeper:
        return QStringList{QStringLiteral("Client"), Globals::ProjStr(1), category, date} + order;
    case ReportType::Date:
    case ReportType::DateRange:
    case ReportType::Category:
    case ReportType::ProjectTotals:
    case ReportType::DailyLog:
        return {};
    }
    return {};
}

int ReportSetup::SubsortRow(const QStringList& rows, int remembered)
{
    if (rows.isEmpty())
        return -1;
    // The remembered row may come from a type with more rows. With the six rows of a Project
    // report, 9 becomes 5 and -2 becomes 0, while 3 is the "-" divider and gives 0. The empty list
    // is handled first because clamp needs an upper bound not below the lower one.
    const int row = std::clamp(remembered, 0, static_cast<int>(rows.size()) - 1);
    return rows.at(row) == QLatin1String("-") ? 0 : row;
}

QStringList ReportSetup::SubsetCaptions()
{
    QStringList captions;
    for (int row = 0; row < kTypeCount; ++row) {
        const std::optional<ReportType> type = TypeOfRow(row);
        // Captions are not made unique: a sort offered by several types adds its caption once for
        // each of them.
        for (const QString& sort : SubsortRows(type)) {
            const Subtotals subtotals = SubtotalsFor(type, sort, true, false);
            if (subtotals.subsetCaption && !subtotals.subsetCaption->isEmpty())
                captions.append(*subtotals.subsetCaption);
        }
    }
    return captions;
}

ReportSetup::Subtotals ReportSetup::SubtotalsFor(std::optional<ReportType> kind, const QString& sortText,
                                                 bool subtotalChecked, bool timeExpenseChecked)
{
    // subsetCaption has three states: unset when the type has no subsort, empty when the sort
    // offers no subset button, and otherwise the button's text.
    Subtotals s;
    s.subsort = !SubsortRows(kind).isEmpty();
    if (s.subsort) {
        const bool order = reportSetupIsOrderSort(sortText);
        s.subtotal = !order;
        s.timeExpense = order;
        s.subsetButton = !order && sortText != QLatin1String("Date");
        if (s.subsetButton) {
            QString items = sortText;
            // Forms the plural: "Billing Category" has its y replaced to give "Billing Categorie",
            // and the added s makes "Choose Billing Categories". "Client" has no y and becomes
            // "Choose Clients".
            const qsizetype y = items.indexOf(u'y');
            if (y >= 0)
                items.replace(y, 1, QStringLiteral("ie"));
            s.subsetCaption = QStringLiteral("Choose ") + items + u's';
        } else {
            s.subsetCaption = QString();
        }
    }
    // For a report on one project, page breaks depend on a subtotal being checked, as there is
    // otherwise nothing to break after. Other types take the answer from their traits.
    if (kind && CoversOneProject(*kind))
        s.pageBreak = subtotalChecked || timeExpenseChecked;
    else
        s.pageBreak = kind && Traits(*kind).pageBreaks;
    return s;
}

void ReportSetup::ChooseSubset(const QString& sortText)
{
    Trail("ReportSetupDlg.HandleSubselection", [&] {
        auto report = Report();
        if (!report) {
            Globals::MyAlert(QStringLiteral("There is a problem setting up the report data."), true);
            return;
        }
        // A chooser that was not supplied counts as one that returned nothing.
        const auto chosen = [](const std::function<QList<int>()>& chooser) {
            return chooser ? chooser() : QList<int>{};
        };
        QList<int> ids;
        if (sortText == QLatin1String("Client"))
            ids = chosen(m_services.ReportClients);
        else if (sortText == Globals::ProjStr(1))
            ids = chosen(m_services.ReportJobIDs);
        else if (sortText == QLatin1String("Billing Category"))
            ids = chosen(m_services.BillingCategories);
        else if (sortText == QLatin1String("Timekeeper"))
            ids = chosen(m_services.Timekeepers);
        // Assigned whatever the chooser gave, so an empty answer also replaces an earlier subset.
        report->subSetIDs = ids;
    });
}

// The IDs mean something only for the sort they were chosen under. Kept after a change, client IDs
// could be read as timekeeper IDs.
void ReportSetup::SubsortChanged()
{
    if (auto report = Report())
        report->subSetIDs.clear();
}

namespace {
// One value shared by all ReportSetup objects until the program ends, so a newly opened setup can
// start from the project used last. It starts at 0, no project.
int& lastProject()
{
    static int project = 0;
    return project;
}
} // namespace

int ReportSetup::LastProject() { return lastProject(); }

void ReportSetup::KeepProject(int projectID) { lastProject() = projectID; }

ReportSetup::Dates ReportSetup::ProposedDates(int projectID) const
{
    return Trail("ReportSetupDlg.InitDateFlds", [&] {
        // The project counts just for types that cover a single one. With project 12 still
        // selected and a Client report chosen, 0 is passed, so the hidden choice can't affect the
        // dates.
        const int project = m_type && CoversOneProject(*m_type) ? projectID : 0;
        const auto dates = ReportCoverage::DefaultDates(m_services, m_type, project, Today());
        return Dates{dates.from, dates.to};
    });
}

bool ReportSetup::OkEnabled(const QString& fromText, const QString& toText, bool toShown)
{
    // Tests only that the fields are filled; whether the texts are dates is decided in MakeReport.
    return !fromText.isEmpty() && (!toShown || !toText.isEmpty());
}

QList<std::pair<QString, int>> ReportSetup::ProjectRows() const
{
    return Trail("ReportSetupDlg.InitProjects", [&] {
        return m_services.Projects ? m_services.Projects(false) : QList<std::pair<QString, int>>{};
    });
}

void ReportSetup::SetHeaderFirstPageOnly(bool on)
{
    if (auto report = Report()) {
        report->Page.HeaderOnFirstPageOnly = on;
        // The setting is also noted by name, because MakeReport hands these notes to the report as
        // its LayoutUpdates. Only settings changed since Start are in the map, and a second change
        // replaces the first.
        m_layoutUpdates.insert(QStringLiteral("headerfirstonly"), on);
    }
}

void ReportSetup::SetBackgroundFirstPageOnly(bool on)
{
    if (auto report = Report()) {
        report->Page.BackgroundOnFirstPageOnly = on;
        m_layoutUpdates.insert(QStringLiteral("backgroundfirstonly"), on);
    }
}

void ReportSetup::ReadTemplates()
{
    Trail("ReportSetupDlg.InitReportTemplateArrays", [&] {
        const QString folder = m_services.TemplateFolder ? m_services.TemplateFolder() : QString();
        // Without a usable folder the lists read before stay in place.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        const QList<ReportTemplateFile::FolderEntry> entries = ReportTemplateFile::ScanFolder(folder);
        for (std::size_t type = 0; type < m_templates.size(); ++type) {
            // m_templates is indexed by the type's stored number, not by its popup row. Numbers
            // that stand for no type are skipped, and TemplateFiles must look up by the same
            // number.
            if (const auto kind = ReportTypeFromStored(static_cast<int>(type)))
                m_templates[type] = ReportTemplateFile::OfType(entries, *kind);
        }
    });
}

QStringList ReportSetup::TemplateFiles(ReportType type) const
{
    const int stored = StoredNumber(type);
    return stored >= 0 && stored < static_cast<int>(m_templates.size()) ? m_templates[static_cast<std::size_t>(stored)]
                                                                         : QStringList{};
}

QString ReportSetup::TemplateName(const QString& file) { return ReportTemplateFile::DisplayName(file); }

// Entries count from 1, with 0 for no template, so entry 1 is the first file.
int ReportSetup::RememberedTemplate(ReportType type) const
{
    const Prefs::BytePref row = Traits(type).templateRow;
    if (row.index < 0)
        return 0;
    int& remembered = Prefs::BytePrefs(row);
    // With two files left, a remembered 3 gives 2 >= 2 and is reset. As remembered is a reference
    // into the preferences, the stored value is reset too, not just the result.
    if (remembered - 1 >= TemplateFiles(type).size())
        remembered = 0;
    return std::max(remembered, 0);
}

ReportSetup::TemplateChoice ReportSetup::ChooseTemplate(ReportType type, int entry)
{
    return Trail("ReportSetupDlg.ChooseTemplate", [&] {
        TemplateChoice choice;
        auto report = Report();
        if (!report)
            return choice;
        // The choice is remembered before the file is read, and negative entries are stored as 0.
        if (const Prefs::BytePref row = Traits(type).templateRow; row.index >= 0)
            Prefs::BytePrefs(row) = std::max(entry, 0);
        const QStringList files = TemplateFiles(type);
        // Entry 0 or one past the end means no template, so the report's file is cleared and
        // choice.read stays at its initial value.
        if (entry < 1 || entry > files.size()) {
            report->TemplateFile.clear();
            return choice;
        }
        const QString file = files.at(entry - 1);
        const auto document = ReportTemplateFile::Load(file);
        if (!document)
            return choice;
        const auto& root = document->root;
        report->TemplateFile = file;
        choice.read = true;
        choice.title = root.Attribute(QStringLiteral("reporttitle"));
        // A template without its own title falls back to the title kept for the type.
        if (choice.title.isEmpty())
            choice.title = TypeTitle(type);
        // Just the text "1" turns the setting on; any other value counts as off.
        choice.headerFirstPageOnly = root.Attribute(QStringLiteral("headeronfirstpageonly")) == QLatin1String("1");
        choice.backgroundFirstPageOnly =
            root.Attribute(QStringLiteral("backgroundonfirstpageonly")) == QLatin1String("1");
        const QString reference = root.Attribute(QStringLiteral("backgroundfile"));
        if (!reference.isEmpty()) {
            // Only a regular file of bounded size is taken as a background.
            const QString background =
                ReportTemplateFile::ResolveReference(ReportTemplateFile::DecodeReference(reference));
            if (!background.isEmpty() && ReportTemplateFile::IsAcceptableFile(background))
                choice.backgroundFile = background;
        }
        return choice;
    });
}

QObject* ReportSetup::DeleteTemplates(ReportType type)
{
    return Trail("ReportSetupDlg.DeleteTemplate", [&]() -> QObject* {
        return m_services.DeleteTemplates ? m_services.DeleteTemplates(TemplateFiles(type)) : nullptr;
    });
}

// The flag is cleared along with the entry, so a second call does nothing: Cancel followed by the
// destructor removes it once.
void ReportSetup::endWithoutReport()
{
    if (m_filed) {
        m_filed = false;
        modReport::RemoveReportDictEntry(m_rptID);
    }
}

void ReportSetup::Cancel() { endWithoutReport(); }

void ReportSetup::refile(const ReportControl& spent)
{
    // Copies what was written straight into the old definition by the dialog's methods. Dates,
    // title and check boxes are left out because the next MakeReport fills them from its Choices,
    // and m_layoutUpdates is still held here. If no definition can be made, m_filed stays false
    // and the next MakeReport returns Ended.
    Trail("ReportSetupDlg.initControl", [&] {
        auto report = modReport::NewReportControl();
        if (!report)
            return;
        report->RType = spent.RType;
        report->TemplateFile = spent.TemplateFile;
        report->subSetIDs = spent.subSetIDs;
        report->Page.HeaderOnFirstPageOnly = spent.Page.HeaderOnFirstPageOnly;
        report->Page.BackgroundOnFirstPageOnly = spent.Page.BackgroundOnFirstPageOnly;
        m_rptID = report->ReportID;
        m_filed = true;
    });
}

// Refused means the dialog should stay open for another try, Ended that setup is over without a
// report, and Made that the report was run. The checks come first, so titles and other preferences
// are not changed by input that is turned down.
ReportSetup::Outcome ReportSetup::MakeReport(const Choices& c)
{
    return Trail("ReportSetupDlg.MakeReport", [&] {
        // Copied, not referenced, because the preference may be changed for the run and has to be
        // put back afterwards. The early returns come before that change and need no restoring.
        const int savedFormat = Prefs::BytePrefs(Prefs::kReportExportFormat);
        const std::optional<ReportType> t = m_type;
        // Only an output choice the type offers can export.
        const bool doExport = c.outputEnabled && c.output == 1;
        bool tabAccepted = false;
        if (t && !GroupsByEntryDate(*t) && !CoversOneProject(*t) && doExport && savedFormat == 1) {
            // Asked just for an export in format 1 of a type that neither groups by entry date nor
            // covers one project. A missing check counts as agreement; a refusal ends the setup.
            // After agreement the format is set to 0 for this run.
            if (!(m_services.FMCheck ? m_services.FMCheck(*t) : true)) {
                endWithoutReport();
                return Outcome::Ended;
            }
            tabAccepted = true;
        }
        auto report = Report();
        if (!report) {
            // The entry is already gone from modReport, so clearing the flag is enough.
            m_filed = false;
            return Outcome::Ended;
        }
        QDate from;
        if (!Utilities::validDate(c.fromText, from, 0)) {
            Globals::MyAlert(QString::fromLatin1(t == ReportType::Date
                                                     ? "Can't understand the report date you entered. "
                                                     : "Can't understand the start date you entered. ")
                                 + reportSetupDateHelp(),
                             true);
            return Outcome::Refused;
        }
        report->FirstDate = Utilities::DateInteger(from);
        // A Date report has a single date and no type means no second one is expected; in both
        // cases LastDate is left alone.
        if (t && *t != ReportType::Date) {
            QDate to;
            if (!Utilities::validDate(c.toText, to, 0)) {
                Globals::MyAlert(QStringLiteral("Can't understand the \"To\" date you entered. ") +
                                     reportSetupDateHelp(),
                                 true);
                return Outcome::Refused;
            }
            report->LastDate = Utilities::DateInteger(to);
            // Equal dates pass, which gives a report on one day.
            if (report->LastDate < report->FirstDate) {
                Globals::MyAlert(QStringLiteral("You entered a beginning date that's later than the end date. "
                                                "Please try again with appropriate dates."),
                                 true);
                return Outcome::Refused;
            }
        }
        // NoClient keeps the definition filed so the user can choose again. The other two failures
        // remove it, since setup ends there.
        switch (ReportCoverage::ChooseCoverage(*report, m_services, c.projectID)) {
        case ReportCoverage::Choice::NothingChosen:
            endWithoutReport();
            return Outcome::Ended;
        case ReportCoverage::Choice::NoClient:
            return Outcome::Refused;
        case ReportCoverage::Choice::ClientWithoutProjects:
            Globals::MyAlert(QStringLiteral("There are no projects to show for this client."), true);
            endWithoutReport();
            return Outcome::Ended;
        case ReportCoverage::Choice::Chosen:
            break;
        }
        report->Title(c.title);
        if (m_type)
            SaveTypeTitle(*m_type, c.title);
        if (tabAccepted)
            Prefs::BytePrefs(Prefs::kReportExportFormat) = 0;
        // "-" is a divider, not a sort, so the type's first sort is used: "Billing Category" for a
        // Project report. value(0) gives an empty string when the type has no sorts.
        if (c.subsortEnabled)
            report->SubSortCol = c.subsortText == QLatin1String("-") ? SubsortRows(m_type).value(0) : c.subsortText;
        // A disabled box can still be checked, so both states are needed here and for the
        // subtotals below.
        report->PageBreaksAfterSubtotals = c.pageBreakEnabled && c.pageBreakChecked;
        report->LayoutUpdates = m_layoutUpdates;
        // The order is the link to c.checks: checks[0] sets IncludeTime and checks[7] sets
        // IncludeAppliedToRetainer. A new check needs its flag at the same position, and checks
        // must not be longer than this array.
        bool* flags[] = {&report->IncludeTime,      &report->IncludeExpenses,        &report->IncludeMarked,
                         &report->IncludeUnmarked,  &report->IncludeInvoices,        &report->IncludeInvoicedEntries,
                         &report->IncludeRetainers, &report->IncludeAppliedToRetainer};
        for (std::size_t i = 0; i < c.checks.size(); ++i)
            *flags[i] = c.checks[i];
        report->SubtotalOnSubsort = c.subtotalEnabled && c.subtotalChecked;
        report->ShowTimeExpenseSubtotals = c.timeExpenseEnabled && c.timeExpenseChecked;
        // Hidden controls don't overwrite the value the report already has.
        if (c.descriptionsShown)
            report->DescriptionsSetting = c.descriptions;
        report->JobPODisplaySetting = c.jobPO;
        report->POJobPositionSetting = c.jobPOPosition;
        if (c.includeClientShown)
            report->DisplayClientInProjectNames = c.includeClient;
        // From here the report, and its window, own the definition.
        m_filed = false;
        try {
            // Exactly one of the two arguments is true. The local shared pointer keeps the report
            // alive through the run and for the test after it.
            report->MakeReport(doExport, !doExport);
        } catch (...) {
            // The format change was meant for this run alone, so it is undone before the error
            // goes on to the caller.
            Prefs::BytePrefs(Prefs::kReportExportFormat) = savedFormat;
            throw;
        }
        // Only a run to the screen is tested for entries; an export goes on as made.
        if (!doExport && report->FoundNoEntries()) {
            // The run found nothing and said so: the dialog comes back with
            // its choices, on a fresh definition holding what the dialog
            // chose into the old one.
            Prefs::BytePrefs(Prefs::kReportExportFormat) = savedFormat;
            refile(*report);
            return Outcome::Refused;
        }
        // The dates are remembered once a report has been made, so refused attempts don't replace
        // them. A Date report leaves the remembered end date as it was.
        Prefs::DoublePrefs(Prefs::kQuickReportLastFirstDate) = report->FirstDate;
        if (t && *t != ReportType::Date)
            Prefs::DoublePrefs(Prefs::kQuickReportLastLastDate) = report->LastDate;
        Prefs::BytePrefs(Prefs::kReportExportFormat) = savedFormat;
        return Outcome::Made;
    });
}

QuickReportSettings ReportSetup::Settings(const Choices& c) const
{
    QuickReportSettings s;
    // -1 records that no type was chosen.
    s.Type = m_type ? StoredNumber(*m_type) : -1;
    // Writes one character per check in their order, so on, on, off begins with "110". Changing
    // the order of the checks would change the meaning of saved settings.
    for (bool on : c.checks)
        s.Checks += on ? u'1' : u'0';
    s.Title = c.title;
    s.SortBy = c.subsortText;
    s.Layout = c.layout;
    s.Output = c.output == 1;
    // A replay exports only where the type offers the output choice.
    s.CanExport = c.outputEnabled;
    s.Descriptions = c.descriptions;
    s.ShowJobPO = c.jobPO;
    s.JobNumPosition = c.jobPOPosition;
    s.IncludeClient = c.includeClient;
    s.PageBreaks = c.pageBreakChecked;
    // This setting is read from the filed definition, where SetHeaderFirstPageOnly put it; without
    // one the default stays.
    if (auto report = Report())
        s.HeaderOnFirstPageOnly = report->Page.HeaderOnFirstPageOnly;
    s.BackgroundFirstPageOnly = c.backgroundFirstPageOnly;
    // A subtotal choice that isn't available is not recorded and keeps its default.
    if (c.subtotalEnabled)
        s.SubsortSubtotal = c.subtotalChecked;
    if (c.timeExpenseEnabled)
        s.TimeExpenseSubtotal = c.timeExpenseChecked;
    return s;
}

QString ReportSetup::SettingsFile(const QString& folder, const QString& name)
{
    // The name must stay a single entry inside the folder, so separators, colons and null
    // characters are refused, and the leading dot test also catches "..". For example "../x" gives
    // an empty path, which SaveSettings reports as an unusable name.
    if (name.startsWith(u'.') || name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)) ||
        name.contains(u':'))
        return {};
    return QuickSettingsFile::FileInFolder(folder, name);
}

ReportSetup::SaveOutcome ReportSetup::SaveSettings(const Choices& c)
{
    return Trail("ReportSetupDlg.SaveQuickReportSettings", [&] {
        const QString folder = m_services.QuickReportsFolder ? m_services.QuickReportsFolder() : QString();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            Globals::MyAlert(QStringLiteral("There is a problem saving the QuickReports settings file."), true);
            return SaveOutcome::Failed;
        }
        // The field keeps what is typed: a character a file name cannot hold
        // is told, and Cancel there brings the name back to be edited.
        QString typed = QStringLiteral("Untitled QuickReport");
        QString name;
        for (;;) {
            // The previous answer is offered again as the starting text, so after a declined name
            // the user edits it instead of typing it anew. An empty answer cancels the save.
            typed = Globals::Ask(QStringLiteral("Name for this QuickReport"), typed, false, QString(), 32);
            if (typed.isEmpty())
                return SaveOutcome::Cancelled;
            name = SavedNames::FileName(typed);
            // An empty file name leaves the loop without the question, and the path check below
            // deals with it.
            if (name.isEmpty() || SavedNames::AgreeToFileName(typed, name, QStringLiteral("QuickReport")))
                break;
        }
        const QString file = SettingsFile(folder, name);
        if (file.isEmpty()) {
            Globals::MyAlert(QStringLiteral("\"%1\" cannot be the name of a QuickReport settings file. Please choose "
                                            "another name.")
                                 .arg(typed),
                             true);
            return SaveOutcome::Failed;
        }
        // Asked about the finished path, so a name altered to fit a file name is compared in the
        // form it will be saved in. Declining gives Kept, which callers can tell from Cancelled.
        if (QFileInfo::exists(file) &&
            !Globals::MyConfirm(QStringLiteral("Overwrite?"),
                                QStringLiteral("You already have a QuickReport setting named \"%1\".\n\nWould you "
                                               "like to overwrite the existing settings with these settings?")
                                    .arg(name))) {
            return SaveOutcome::Kept;
        }
        // SaveFailure returns the message to show, and an empty one means the file was written.
        if (const QString told = Settings(c).SaveFailure(file); !told.isEmpty()) {
            Globals::MyAlert(told, true);
            return SaveOutcome::Failed;
        }
        return SaveOutcome::Saved;
    });
}
