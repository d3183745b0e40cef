#pragma once

#include "data/EntryType.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPageLayout.h"
#include "reports/engine/ReportRow.h"
#include "reports/engine/ReportSubTotals.h"
#include "core/ReportType.h"
#include "data/ListKind.h"
#include "core/DistinctCut.h"
#include "data/ListTwins.h"
#include "platform/FreedMemory.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <utility>

class ReportData;
class RecordSet;
class OBDataBase;
struct ReportKnownGroup;
struct ReportGroupsRead;
using ReportGroups = QList<std::shared_ptr<ReportData>>;
class ReportSettings;
class ProjectListing;
class QTemporaryDir;
namespace ReportTemplateFile {
struct Document;
}

// The layout options only an invoice carries; a report that is no invoice
// has none (see ReportControl::InvoiceOptions).
struct InvoiceLayoutOptions {
    // Where the amount due (field 51) shows: 0 header, 1 footer, 2 not shown.
    int AmountDueLocation = 0;
    bool OmitInvoiceDate = false;
    bool OmitInvoiceNumber = false;
    bool OmitProjectTotals = false;
    // The layout version a reopened invoice was saved with; below 3 its rows
    // keep the older row gap.
    int InvoiceVersion = 0;
    // The caption label the invoice's groups were shown with; the grids
    // write it and a reopened invoice shows it again.
    QString ProjLabelText{};
    // The saved group descriptions of a reopened invoice, one per group in
    // grid order, separated by Chr(5).
    QString DescriptionLabelStr{};
};

// What loading a data group's rows gave: a failed statement (already in the
// SQL error log; the run ends with a message rather than show an empty or
// short report), or the number of rows loaded.
struct ReportGroupLoad {
    bool failed = false;
    int rows = 0;
};

// One report: its type, the options chosen in the setup dialogs, its layout
// (page and text values, title box, logo, background, page setup and the
// grid columns, fields and drawn items of its ReportLayout) and the settings
// snapshot. Invoices and the printable invoice list are kinds of it.
//
// The layout is shared: Layout() hands out the report's own value, not a
// copy, so the report window edits it in place; the data groups of a run
// hold the same value (SharedLayout).
// A report of many groups gives the memory they held back to the system as
// it goes (FreedMemory::GiveBackOnGo): the pools would otherwise keep it
// for the next report, and the program would stay that much larger.
class ReportControl : private FreedMemory::GiveBackOnGo {
public:
    // A report with an empty layout and no layout values. The registry of
    // open reports (modReport) gives each its id.
    explicit ReportControl(int reportID);
    virtual ~ReportControl();
    // A share of the hand-back of the memory the report holds with its
    // groups, for whoever holds them too (its window); none for a report of
    // few groups, whose memory the pools may as well keep, nor for one whose
    // groups go on a thread of their own (ReportData::LetGo), which hands
    // it back there.
    [[nodiscard]] std::shared_ptr<const FreedMemory::HandBack> MemoryHandBack();
    ReportControl(const ReportControl&) = delete;
    ReportControl& operator=(const ReportControl&) = delete;

    // --- Kind --------------------------------------------------------------
    // True for an invoice (and kinds of it).
    [[nodiscard]] virtual bool IsInvoice() const { return false; }
    // True for the printable list of invoices.
    [[nodiscard]] virtual bool IsInvoiceReport() const { return false; }
    // The invoice's layout options; null for a report that is no invoice.
    [[nodiscard]] virtual InvoiceLayoutOptions* InvoiceOptions() { return nullptr; }
    [[nodiscard]] const InvoiceLayoutOptions* InvoiceOptions() const
    {
        return const_cast<ReportControl*>(this)->InvoiceOptions();
    }

    // --- Layout accessors: the report's own layout, never a copy ---------
    [[nodiscard]] QString GetColumnsAllowed() const;
    [[nodiscard]] QString GetFieldsAllowed() const;
    [[nodiscard]] ReportLayout& Layout() { return *m_layout; }
    [[nodiscard]] const ReportLayout& Layout() const { return *m_layout; }
    // The layout as the data groups of a run hold it.
    [[nodiscard]] std::shared_ptr<const ReportLayout> SharedLayout() const { return m_layout; }
    // Replaces the layout with a new value; groups holding the old one keep
    // it.
    void SetLayout(ReportLayout layout);
    [[nodiscard]] int GetHeaderHeight() const;
    void SetHeaderHeight(int height);
    [[nodiscard]] int GetFooterHeight() const;
    void SetFooterHeight(int height);
    [[nodiscard]] QString Title() const;
    void Title(const QString& value);

    // --- Field tests by field id -------------------------------------------
    [[nodiscard]] virtual bool GetRightAligned(FieldId field) const;
    [[nodiscard]] virtual bool GetShowTotals(FieldId field) const;

    // One report-level attribute of the report's template file, read afresh;
    // empty when there is no readable template or no such attribute.
    [[nodiscard]] QString GetTemplateValue(const QString& name) const;

    // Brings an invoice's number, date, amount-due and due-date fields in
    // line with its options; nothing for other reports.
    void AddInvoiceFields();

    // --- Settings snapshot ---------------------------------------------------
    // Takes a new snapshot of the layout (a copy of the layout value).
    void SaveSettings();
    // The snapshot; null until SaveSettings has run.
    [[nodiscard]] const ReportSettings* Settings() const { return m_savedState.get(); }
    // Puts the layout back from the snapshot; false (nothing changed) when
    // there is none.
    bool RestoreSettings();

    // --- Template file -----------------------------------------------------
    // Writes the layout as a template file (".xml" added to a name without
    // it) without touching the old file unless the whole new one is written;
    // the snapshot is taken only after a successful write. False when nothing
    // was written. savedPath, when given, receives the file written. A
    // template larger than the reader reads (kMaxTemplateBytes) is not
    // written: the old file stays and the user is told so here, and told,
    // when given, is set. A write that fails (a full disk) is told here too,
    // naming the file and why, and sets told.
    bool SaveReportTemplate(const QString& file, QString* savedPath = nullptr, bool* told = nullptr);
    // The template file's bytes as SaveReportTemplate writes them.
    [[nodiscard]] QByteArray ReportTemplateBytes() const;
    // Reads TemplateFile into the layout; false (report unchanged) when it is
    // missing or no XML document with a root element.
    virtual bool ReadReportTemplateFile();
    // Takes a template document read from a file into the layout, as
    // ReadReportTemplateFile takes the file's.
    void ApplyTemplateDocument(const ReportTemplateFile::Document& document);

    // --- Layout by type ----------------------------------------------------
    // Settles the allowed lists and, unless a template is read, the type's
    // default layout; the allowed-column list.
    virtual QStringList SetupLayout();

    // --- Queries -------------------------------------------------------------
    // The SELECT part with its joins (no WHERE).
    [[nodiscard]] QString BuildReportSelectClause() const;
    // The SELECT part (no WHERE) of a group's rows where its header values
    // are read apart, from the first row of BuildReportSelectClause: the
    // report's own clause, unless a report reads fewer columns.
    [[nodiscard]] virtual QString BuildRowsSelectClause() const { return BuildReportSelectClause(); }
    // The result-column list of the select clause: one row per entry with
    // its stored columns, which ReportEntryAmounts turns into the figures
    // the report shows.
    [[nodiscard]] QString BuildDataColumnQuery() const;
    // The option conditions of the report.
    [[nodiscard]] ReportCriteria BuildQueryWhereClause(bool retainerActivity) const;
    // The same conditions with every single-project condition pointed at jobID.
    [[nodiscard]] static ReportCriteria ReplaceJobIDInWhereClause(const ReportCriteria& where, int jobID);
    // Loads the daily-log entries into data. Failed when no data file is
    // open or the statement failed (logged); otherwise the number of rows
    // loaded, 0 leaving data untouched.
    ReportGroupLoad BuildDailyLogReportQuery(ReportData& data) const;

    // The report's private folder for its rendered files (the preview PDF),
    // made on first use, readable by this account only and removed with the
    // report; empty when none can be made.
    [[nodiscard]] QString PreviewFolder() const;

    // --- Identity and run state --------------------------------------------
    int ReportID = 0;
    ReportType RType = ReportType::Date;
    bool isMulti = false;
    bool isPrintJob = false;
    bool Summarize = false;
    [[nodiscard]] int RWin() const { return m_rWin; }
    [[nodiscard]] bool IsInited() const { return m_inited; }
    void SetInited(bool value) { m_inited = value; }
    [[nodiscard]] bool IsPreview() const { return m_isPreview; }
    [[nodiscard]] bool IsExport() const { return m_exportRun; }
    void SetExport(bool value) { m_exportRun = value; }
    [[nodiscard]] bool GetDLQuery() const { return m_dlQuery; }
    void SetDLQuery(bool value) { m_dlQuery = value; }
    // Set by a run the user did not start (a quick report run at once): an
    // empty result closes quietly, without the alert.
    bool autoreport = false;
    // Whether the last gathering matched no entry at all (and said so
    // unless autoreport is set), as against a gathering that failed.
    bool MatchedNothing = false;
    // The project ids of the report.
    [[nodiscard]] const QList<int>& JobIDs() const { return m_jobID; }
    void SetJobID(const QList<int>& ids) { m_jobID = ids; }
    void SetJobID(int id) { m_jobID = {id}; }

    // --- Options -----------------------------------------------------------
    int FirstDate = 0;
    int LastDate = 0;
    int ClientID = 0;
    QList<int> Employees;
    QList<int> subSetIDs;
    QList<int> Categories;
    bool IncludeTime = false;
    bool IncludeExpenses = false;
    bool IncludeMarked = false;
    bool IncludeUnmarked = false;
    bool IncludeInvoicedEntries = false;
    bool IncludeInvoices = false;
    bool IncludeRetainers = false;
    bool IncludeAppliedToRetainer = false;
    QString SubSortCol;
    bool SubtotalOnSubsort = false;
    bool ShowTimeExpenseSubtotals = false;
    bool PageBreaksAfterSubtotals = false;
    bool DisplayClientInProjectNames = false;
    int DescriptionsSetting = 0;
    int JobPODisplaySetting = 0;
    int POJobPositionSetting = 0;
    // Choices of the setup dialogs that win over a template's values.
    QVariantMap LayoutUpdates;

    // --- Page and text layout, title box and logo --------------------------
    // Everything of the page beside the grid (Layout()), as one value.
    ReportPageLayout Page;
    // Absolute path of the layout template; empty: the default layout.
    QString TemplateFile;

    // --- Report run ----------------------------------------------------------
    // Runs a newly set-up report: an export run (any type but the date
    // reports, not previewed) hands the report to the installed presenter's export;
    // any other run completes the title font and size from the preferences,
    // gathers the groups, opens a new window for them through the presenter
    // (shown when preview is set, printed at once otherwise) and takes the
    // settings snapshot.
    virtual void MakeReport(bool exportRun, bool preview);
    // Gathers the data again and rebuilds the report in its own window. An
    // invoice lists each project of its groups once and gathers anew.
    virtual void RefreshReport(bool preview);
    // Gathers the report's data groups, in page order, with fresh grand
    // totals in ReportTotals. Empty when no data file is open, nothing is
    // selected or nothing matched (after the "no entries" alert unless
    // autoreport is set). A failed query raises ReportQueryFailure.
    virtual ReportGroups GenerateReport();
    // The clients, projects or timekeepers whose names read like another's
    // of their list, as the last run read them (none for another list):
    // header fields, headings and totals lines show them told apart.
    [[nodiscard]] const ListTwins& Twins(ListKind kind) const;
    // Every name the file's list behind a grid column holds (every
    // timekeeper, client, project or billing category, whatever the run
    // shows), for cutting each name of the column so it reads as no other
    // on any page; none for a column of another kind. Read once a run, as
    // the run starts: grids laid out side by side ask on threads of their
    // own.
    [[nodiscard]] std::shared_ptr<const DistinctCut::Names> ColumnNames(const QString& rowKey) const;
    // Every name a group's heading or subtotal line can name: every
    // timekeeper, client, project (alone and after its client's name, as
    // "client:project") and billing category of the file. Read once a run,
    // as ColumnNames.
    [[nodiscard]] std::shared_ptr<const DistinctCut::Names> GroupNames() const;
    // Closes off a run: with closeWindow, closes the report's window and
    // takes the report out of the registry of open reports; always closes
    // the status window.
    virtual void bail(bool closeWindow);
    // The groups of the last run shown or handed to the presenter; empty
    // after a run that found nothing or failed.
    [[nodiscard]] const ReportGroups& ShownGroups() const { return m_shownGroups; }
    // True after a run whose query worked and found no entry that met the
    // criteria (the user was told so).
    [[nodiscard]] bool FoundNoEntries() const { return m_foundNoEntries; }
    // A run shown in a window sums its long groups behind their first page.
    // Pending: a shown group's sums are still to come, so its subtotals and
    // the grand totals are not yet what the report shows; ready: they have
    // all been figured and wait to be settled (never while a run is being
    // gathered anew: what would be settled is the run it replaces).
    [[nodiscard]] bool SumsPending() const;
    [[nodiscard]] bool SumsReady() const;
    // Waits for the sums still to come and puts them in place: each group's
    // subtotals and counts, and the grand totals summed again as the run
    // sums them. A sum its own connection could not read is read on the
    // report's; one that fails there raises ReportQueryFailure.
    void SettleSums();
    // A run shown in a window shows its first pages once the groups that
    // fill them are gathered; the plain groups after them are gathered
    // behind the page. Pending: groups are still to be gathered (the sums
    // are pending too, and settling them gathers the rest first).
    [[nodiscard]] bool GatheringPending() const { return m_gatherRest != nullptr; }
    // Gathers the next groups of the run, about rows of them (all that are
    // left when rows is 0), onto the shown groups; at the end the run is
    // closed off as the load loop closes it. A failed query raises
    // ReportQueryFailure and gathers nothing more.
    void GatherMore(qsizetype rows);
    // About how many rows a window's first pages are gathered with, and
    // how many each stretch behind them gathers (a stretch of many small
    // groups ends sooner, by their number).
    [[nodiscard]] static qsizetype FirstGatherRows();
    static void SetFirstGatherRows(qsizetype rows);
    // The rows a run's first groups hold whole (no more than FirstGatherRows
    // either): a plain group after them holds its first row and streams the
    // rest.
    [[nodiscard]] static qsizetype WholeGroupRows();
    static void SetWholeGroupRows(qsizetype rows);
    // The first rows of a report whose columns are fitted to its texts (a
    // layout made by default) that the widths are found from: the run's
    // first groups hold so many whole.
    static constexpr qsizetype kFitRowsLooked = 5000;
    // Whether the sub-sorted values gathered behind a window's first pages
    // are read side by side ahead of their gathering (ReadSubSortsAhead);
    // else each over the data file's own connection in turn.
    static void SetReadsSubSortsAhead(bool ahead);
    // The rows a window's first stretch of a long run of groups gathers
    // before page 1 shows (its first groups, however few, until they hold
    // as many).
    [[nodiscard]] static qsizetype FirstStretchRows();
    static void SetFirstStretchRows(qsizetype rows);
    // The days of a date-range report, FirstDate to LastDate, in order;
    // empty when FirstDate is after LastDate.
    [[nodiscard]] QList<int> GetDateRangeReportArray() const;

    // --- Invoice hooks (an invoice overrides them) -----------------------------
    // A balance-forward invoice, which goes on without groups.
    [[nodiscard]] virtual bool IsBalanceForward() const { return false; }
    // The invoice shows retainer activity: its run works out the retainer
    // activity total and balance.
    [[nodiscard]] virtual bool IncludesRetainerActivity() const { return false; }
    // Sets the invoice's balance; nothing for a report.
    virtual void SetInvoiceBalance(double) {}
    // Sets the invoiced amount (negated) of a project; nothing for a report.
    virtual void SetInvoiceTotal(int, double) {}
    // Records the entries behind the summed rows of a summary invoice's
    // group; nothing for a report.
    virtual void GetSummaryInvoiceIDs(const ReportCriteria&) {}
    // Rebuilds the invoice's export text before a refresh; nothing for a
    // report.
    virtual void SaveInvoiceExportData() {}
    // The invoice's data groups.
    [[nodiscard]] const ReportGroups& GetInvoiceData() const { return m_invoiceData; }
    void SetInvoiceData(ReportGroups groups) { m_invoiceData = std::move(groups); }

    // --- Data gathering ----------------------------------------------------
    // The report's grand totals: a new, empty accumulator at the start of
    // every run, grown group by group with the + operator.
    std::shared_ptr<ReportSubTotals> ReportTotals = std::make_shared<ReportSubTotals>();
    // The grand total of a field id (ReportSubTotals::GetTotal); the balance
    // of the printable invoice list is the sum of its invoices' totals.
    [[nodiscard]] double GetReportTotal(FieldId field) const;
    // The grand total of hours.
    [[nodiscard]] double GetTotalHours() const;
    // True for an invoice reopened from the invoice file, whose groups keep
    // their saved body fields.
    [[nodiscard]] virtual bool IsExistingInvoice() const { return false; }

    // Subtotal set-up and queries. A query that fails is logged and raises
    // ReportQueryFailure, which ends the run with a message: a total is
    // never shown from a failed query.
    // Whether a report can subtotal by the column: a project, client,
    // billing category, timekeeper or date column.
    [[nodiscard]] static bool IsSubSortColumn(const QString& column);
    // Fills subSortIds with the sub-sort values of the groups shown.
    void SubtotalSetup(QList<int>& subSortIds, const QString& subSortColumn, const QList<int>& groupValues,
                       const QString& groupColumn, const ReportCriteria& criteria);
    // Fills totals with the sums over exactly the entries where selects
    // (daily-log criteria read the daily-log table); nothing for null totals.
    void LoadSetSubtotals(const ReportCriteria& where, ReportSubTotals* totals);
    virtual void RecordSetToTotals(RecordSet& records, ReportSubTotals& totals);
    // The sums over the entries where selects, into totals (replacing its
    // amounts): each entry's figures as its row shows them
    // (ReportEntryAmounts) added up, money as the subtotal lines count it,
    // hours of time entries as stored. place names the caller in the SQL error log
    // and in the ReportQueryFailure a failed statement raises. With
    // rowsByType, the same pass counts the entries by entry type into it,
    // every entry once (those left out of the money sums too); with kinds,
    // it sums the time entries and the expense entries apart into it too.
    void LoadSums(const ReportCriteria& where, ReportSubTotals& totals, const QString& place,
                  QHash<int, qsizetype>* rowsByType = nullptr, ReportKindSums* kinds = nullptr);
    // The one rule for entries applied to a retainer: while the report shows
    // retainers and the data file holds retainers above 0, such an entry is
    // paid from its retainer: the text export marks every row that lists
    // it, the money sums (subtotals, totals, summary rows apart) leave its
    // money out and count its hours. Otherwise it is an entry like any
    // other. Raises ReportQueryFailure when the file cannot say.
    [[nodiscard]] bool LeavesAppliedOut() const;
    // The same, a failed statement logged and raised under place.
    [[nodiscard]] bool LeavesAppliedOut(const QString& place) const;
    // The group lists an entry paid from its retainer under that rule: a
    // row it holds, or, past them, one of the rows it streams (asked of the
    // data file by its conditions). Raises ReportQueryFailure when the file
    // cannot say.
    [[nodiscard]] bool ListsRowsPaidFromRetainer(const ReportData& group) const;
    // Whether any entry where selects is a retainer entry, looked up among
    // the data file's retainer entries without reading the others; nothing
    // when the file holds too many to look up so. Raises ReportQueryFailure
    // (under place) when the file cannot say.
    [[nodiscard]] std::optional<bool> HoldsRetainerEntries(const ReportCriteria& where, const QString& place) const;

    // Time and expense subtotals over each group value's own groups and
    // conditions; groups may gain groups. passesBehind: a long group's pass
    // behind the page is waited for, its kinds summed apart there, rather
    // than its kinds summed here (behind a window's first page only, where
    // the pass has begun already).
    void LoadTimeExpenseSubtotalData(ReportGroups& groups, bool passesBehind = false);
    // Places the time and expense subtotals on the groups of one group
    // value (consecutive groups of one GroupValue); a single group holding both kinds
    // is split in two, the new group following it.
    void LoadTimeExpenseLoop(ReportGroups& run, bool passesBehind = false);
    // The sums of one kind (0 time, 1 expense) over the entries the groups
    // show.
    [[nodiscard]] std::shared_ptr<ReportSubTotals> MakeTimeExpenseSubtotal(EntryType type, const ReportGroups& groups,
                                                                          bool passesBehind = false);

    // Retainers. Moves the retainer rows out of the groups of one group
    // value (the first group gives the retainer group its header) and puts
    // them back as the report's options say, in their own group or on top;
    // where selects the value's entries.
    void SeparateRetainers(ReportGroups& valueGroups, const QString& subSortColumn, const ReportCriteria& where);
    // The sums of the retainer entries where selects, into totals.
    void LoadRetainersTotal(const ReportCriteria& where, ReportSubTotals* totals);
    // An invoice's retainer activity and balance over its projects.
    void GetRetainerActivityTotal();
    void GetRetainerTotal();

    // Header and footer field values from a group (null: none).
    virtual void LoadFieldValues(const ReportData* group);
    [[nodiscard]] virtual QString GetSpecialFooterFieldText(FieldId field) const;
    // The invoice due-date message for an invoice dated date (invalid:
    // today's).
    [[nodiscard]] static QString InvoiceDueDateMessage(const QDate& date, bool sample);
    // The invoice's number, date (a day number) and balance that its
    // header and footer fields show; 0 for a report that is no invoice.
    [[nodiscard]] virtual int GetInvoiceNum() const { return 0; }
    [[nodiscard]] virtual int GetInvoiceDateNum() const { return 0; }
    [[nodiscard]] virtual double GetInvoiceBalance() const { return 0; }
    // A detail of the client of the project (active or archived), found by
    // ids: "name", "code", "contact" or "address" (letter case ignored);
    // empty for any other item or when there is no such client.
    [[nodiscard]] QString GetClientInfo(int jobID, const QString& item) const;
    // An hours text (its leading number) as the hours display preference
    // shows hours.
    [[nodiscard]] static QString FormatHours(const QString& hours);
    // Folds the groups of the project totals report into one.
    void ConsolidateDataForTotalsReport(ReportGroups& groups);

    // --- Text export (ReportExport, ReportExportFile) ------------------------
    // The report's data as export text; empty when there is no data group
    // or the report type has none to export. An invoice writes the groups it
    // holds, labelled by its own columns; any other report gathers its
    // groups afresh with the export's columns. Either way the report is left
    // as it was: its layout, grand totals, Summarize, isMulti, m_inited and
    // export flag.
    [[nodiscard]] virtual QString BuildExportData();
    // The groups an export writes: an invoice's own (none gathered), or, for
    // the exportable report types, the groups gathered now; empty otherwise.
    ReportGroups ExportXLReport();
    // Writes the export into a text file (ReportExportFile::ExportReport);
    // the file written, or empty when none was.
    virtual QString ExportReport(const QString& fileName, const QString& text);

protected:
    // A sub-sort value at or below this one means "no sub-sort condition".
    static constexpr int kNoSubSortValue = -1001;

    // Gathers the data and gives it to a new window (rebuild false) or to
    // the report's own window.
    void ShowReport(bool rebuild);
    // Prepares the load loop's arguments from the group column, the
    // sub-sort choice and the selected ids, and runs it.
    ReportGroups LoadReportData(const QString& groupColumn, const QString& subSort, const QList<int>& ids);
    // Turns the group values into the ordered data groups of the run.
    ReportGroups LoadLoop(const QList<int>& groupValues, const QString& groupColumn, const QString& subSortColumn,
                          const QString& sortOrder, const ReportCriteria& criteria);
    // One run of the load loop, and the gathering of its next value's
    // groups onto result (with the value's total added to the report's).
    struct GatherRun;
    void GatherValue(GatherRun& run, ReportGroups& result);
    // The rows the run's next plain group holds before it streams the rest.
    [[nodiscard]] qsizetype ShortHeld(const GatherRun& run) const;
    // What a plain group of the run's value i takes once gathered: its
    // order, its page break and its subtotals.
    void TakeValueGroup(const GatherRun& run, qsizetype i, const std::shared_ptr<ReportData>& g);
    // The value's groups of its time and of its expenses, the kind the
    // report shows first first, onto valueGroups with their total; false
    // when the value has no entries shown.
    bool GatherKinds(GatherRun& run, int v, ReportGroups& valueGroups, std::shared_ptr<ReportSubTotals>& valueTotal);
    // Reads the groups of the run's next count values together, for the
    // stretch being gathered (none where the run's groups cannot be read so).
    void ReadAhead(GatherRun& run, qsizetype count);
    // What was read together of the groups of the run's value i, under the
    // conditions of its part (GatherRun::together); none where its group
    // is read on its own.
    [[nodiscard]] static const ReportKnownGroup* KnownGroup(const GatherRun& run, qsizetype part, qsizetype i);
    // Starts reading the groups of the run's values left for behind its
    // first pages, on a thread of their own, for ReadAhead to take: each
    // group's first row built there as the last of the gathered groups
    // builds its rows.
    void ReadRestAhead(GatherRun& run, const ReportGroups& gathered);
    // Loads one group: the entries of the group value (and, above
    // kNoSubSortValue, of the sub-sort value) under the criteria, in the
    // sort order. True when rows were found: the group is filled and its
    // Criteria are the conditions that selected them. A failed query raises
    // ReportQueryFailure. With mayStream, a group of very many rows holds its
    // first ones and streams the rest (ReportData::RestRows), unless it has
    // retainer rows to move; with shortHeld as well, a shorter group of more
    // rows holds its first shortHeld rows only and streams the rest, so a run
    // past its first pages holds a row per group, not every row it gathers.
    // With sumRows, an invoice that reads its rows itself sums them as it
    // reads them (its subtotals then loaded, as LoadSetSubtotals would sum
    // them). With known (a group that may stream), what ReadKnownGroups found
    // of the group value stands for its count, its sums and its first entry.
    bool GetReportGridSet(int groupValue, const QString& groupColumn, const QString& sortOrder, ReportData& group,
                          const QString& subSortColumn, int subSortValue, const ReportCriteria& criteria,
                          bool mayStream = false, qsizetype shortHeld = 0, bool sumRows = false,
                          const ReportKnownGroup* known = nullptr);
    // The column a group's value is of: the entry date for date and
    // daily-log reports; nothing for a group column the criteria do not know.
    [[nodiscard]] std::optional<ReportColumn> GroupValueColumn(const QString& groupColumn) const;
    // Whether the group values' entries are surely no more than a stretch
    // gathers (FirstGatherRows), counted no further and whatever else the
    // report asks of them.
    [[nodiscard]] bool WithinAStretch(const QList<int>& values, const QString& groupColumn) const;
    // The sums, counts by type and first entries of the groups of many
    // group values under the criteria, by value, read in a few statements
    // over all of them (ReportGroupsRead): a value without entries is
    // missing, and one whose column's index shows it long is there unread.
    // Nothing for the daily log, or a group column the criteria do not know
    // or no index leads with. A failed query raises ReportQueryFailure.
    std::optional<QHash<int, ReportKnownGroup>> ReadKnownGroups(const QList<int>& values, const QString& groupColumn,
                                                                const QString& sortOrder,
                                                                const ReportCriteria& criteria);
    // How ReadKnownGroups reads them; nothing where it cannot.
    [[nodiscard]] std::optional<ReportGroupsRead> GroupsRead(const QString& groupColumn, const QString& sortOrder,
                                                             const ReportCriteria& criteria) const;
    // The heading group of a sub-sorted value: its header values, read from
    // its first entry in the report's order; false when the value has no
    // entries under the conditions. first: that entry, found already (none:
    // the value has no entries).
    bool ValueHeading(int groupValue, const QString& groupColumn, const QString& sortOrder, ReportData& heading,
                      const ReportCriteria& criteria, const std::optional<int>* first = nullptr);
    // The heading of a report that is no invoice, its first entry entry,
    // read over db (which a lane reading sub-sorted values ahead has of its
    // own); leaveApplied: whether the entries paid from a retainer leave the
    // sums, as LeavesAppliedOut tells. A failed query raises
    // ReportQueryFailure.
    bool ReadValueHeading(OBDataBase& db, int groupValue, ReportColumn group, int entry, const QString& sortOrder,
                          const ReportCriteria& criteria, bool leaveApplied, ReportData& heading) const;
    // The value's first entry in the report's order under the conditions,
    // found over db without the joins its row takes; none when it has no
    // entries there. A failed query raises ReportQueryFailure.
    // With countFirst, a value that is most of the file (its own column's
    // index counts that far) finds it from the entry date's index, in
    // place of sorting its entries.
    [[nodiscard]] std::optional<int> FirstValueEntry(OBDataBase& db, int groupValue, ReportColumn group,
                                                     const QString& sortOrder, const ReportCriteria& criteria,
                                                     bool countFirst = false) const;
    // A value's first sub-sort values, its groups being of the values of
    // column: the value of its entry so many entries in, in the column's
    // order, where entries of later values follow; nothing for a value of no
    // more entries, or none later. byDate: the groups are of the entries'
    // days, and its entries are found from the entry date's index, which
    // passes fewer entries of other values on the way than the value has to
    // sort.
    struct FirstValues {
        int upTo = 0;
        bool byDate = false;
    };
    [[nodiscard]] std::optional<FirstValues> FirstValuesOf(OBDataBase* db, const ReportCriteria& where,
                                                           ReportColumn group, ReportColumn column, qsizetype entries,
                                                           const QString& place) const;
    // FirstValueEntry's statement over valueWhere, the value's conditions.
    [[nodiscard]] ReportStatement FirstValueStatement(OBDataBase& db, const ReportCriteria& valueWhere, ReportColumn group,
                                                      int groupValue, const QString& sortOrder, bool countFirst) const;
    // Where LoadSubSortData reads a value's groups other than over the data
    // file's own connection: a read-only connection of its own, whether the
    // entries paid from a retainer leave the sums (as LeavesAppliedOut
    // tells), and the choice of read it keeps from one value to the next
    // (m_subSortHeldMost's, for this connection's values), and what it has
    // made of the groups of each sub-sort value (m_subSortMade's, for them).
    struct SubSortMade;
    struct SubSortReading {
        OBDataBase* db = nullptr;
        bool leaveApplied = false;
        bool* heldMost = nullptr;
        QHash<int, SubSortMade>* made = nullptr;
    };
    // Reads the groups of the run's next sub-sorted values side by side,
    // over connections of their own, each lane taking the next value as it
    // ends one, for GatherValue to take: each value's first entry and its
    // groups, as LoadSubSortData gathers them past the run's first rows.
    // The values after them are read on the lanes while GatherValue takes
    // these; SettleSubSortsAhead takes them in before the stretch ends.
    // Meanwhile the lanes read only what GatherValue leaves as it is: the
    // run's values, columns, order and conditions.
    void ReadSubSortsAhead(GatherRun& run);
    // Reads the values from from on, waiting for them or behind the
    // gathering; false where none are read.
    bool ReadSubSortValues(GatherRun& run, qsizetype from, ReportColumn group, bool behind);
    // Values being read behind the gathering, and what they are read into.
    struct SubSortsBegun;
    // The values read behind the gathering, waited for and taken in: those
    // no lane has come to yet are read meanwhile on this thread, over a
    // lane of its own.
    void SettleSubSortsAhead(GatherRun& run);
    static void TakeSubSortValues(GatherRun& run, SubSortsBegun& batch);
    // One subtotalled group per sub-sort value of subSortIds that has rows
    // within the group value, in ascending order of the value: their
    // subtotals summed in one pass and their rows read in one statement.
    // mayStream: a group past the run's first rows holds its first ones and
    // streams the rest, as a plain group does; heldRows counts the rows the
    // run's groups hold (none: every row is held).
    // subSortIds: none for every value the group value's entries have.
    // part: only the groups of the sub-sort values after part->after (none:
    // from the first); and with part->firstEntries, where the groups stream,
    // of a value with entries of later sub-sort values than its entry of that
    // place in their order, only the groups of its values up to that
    // entry's, part->upTo.
    struct SubSortPart {
        std::optional<int> after;
        qsizetype firstEntries = 0;
        std::optional<int> upTo;
    };
    ReportGroups LoadSubSortData(int groupValue, const std::optional<QList<int>>& subSortIds, const QString& groupColumn,
                                 const QString& subSortColumn, const QString& sortOrder, const ReportCriteria& criteria,
                                 bool mayStream = false, qsizetype* heldRows = nullptr,
                                 const SubSortReading* reading = nullptr, SubSortPart* part = nullptr);
    // Rows in the order of their category text (letter case ignored); rows
    // of one category, and rows without one (first), keep their order.
    static void SortDictArrayByCategory(ReportRows& rows);
    // Shows the text in the status window.
    static void ReportStatus(const QString& text);

    // Replaces the layout with a new, empty one.
    void InitializeArrays();

    // Page setup and default background.
    void HandlePrintSetupString();
    void LoadDefaultBackgroundFile();

    // Default layouts by kind.
    void BuildDefaultDateReportSpecs();
    void BuildDefaultProjReportSpecs();
    void BuildDefaultCatReportSpecs();
    void BuildDefaultEmployeeReportSpecs();
    // A default layout's text columns made as wide as the longest texts of
    // the gathered rows need, as far as the page has room: each column
    // keeps at least its default width, and room short for all is shared
    // among them. Date, number and wrapped columns keep their widths. Done
    // once, for the layout just built.
    void FitDefaultColumnWidths(const ReportGroups& groups);

    // Layout by type.
    void MakeDateReportColumnAndFieldStrings();
    void MakeCategoryReportColumnAndFieldStrings();
    void MakeProjectReportColumnAndFieldStrings(QStringList& list);
    void MakeEmployeeReportColumnAndFieldStrings(QStringList& list);

    int m_rWin = 0;
    bool m_inited = false;
    // The layout was just built by default: its text columns are fitted to
    // the first rows gathered.
    bool m_fitDefaultWidths = false;
    // Whether the last sub-sorted value gathered held at least half its
    // rows in its groups: the next one's rows are then read once, with their
    // sums, in place of a pass of sums and a read of the rows held. A run's
    // first value takes the pass: one long project read whole before page 1
    // would take twice as long.
    bool m_subSortHeldMost = false;
    // What the sub-sorted groups gathered in this run hold alike, by
    // sub-sort value: the groups of one value (a firm's day subtotals, the
    // day's, project after project) share their own condition and the name
    // of their subtotal, each held once.
    struct SubSortMade {
        ReportCriteria conditions;
        QString totalLabel;
    };
    QHash<int, SubSortMade> m_subSortMade;
    bool m_isPreview = false;
    bool m_exportRun = false;
    double m_retainerActivityTotal = 0;
    double m_retainerBalance = 0;
    // The projects hold a retainer: a deposit by the last day, or rows
    // charged to one.
    bool m_retainerHeld = false;
    QList<std::shared_ptr<ReportData>> m_invoiceData;
    std::shared_ptr<ProjectListing> m_projListing;
    QList<int> m_jobID;
    QString m_columnsAllowed;
    QString m_fieldsAllowed;
    std::shared_ptr<ReportLayout> m_layout;

private:
    mutable std::unique_ptr<QTemporaryDir> m_previewDir;
    ListTwins m_clientTwins;
    ListTwins m_projectTwins;
    ListTwins m_timekeeperTwins;
    // ColumnNames' lists, by row key in lower case, and GroupNames', as read
    // in this run: a few, in a list, as every column of every grid looks
    // its key up among them.
    QList<std::pair<QString, std::shared_ptr<const DistinctCut::Names>>> m_columnNames;
    ReportGroups m_shownGroups;
    bool m_foundNoEntries = false;
    // The run being gathered is shown in a window, which shows its first
    // page before its long groups' totals.
    bool m_sumsBehind = false;
    // The rest of a run whose first pages were shown before it was all
    // gathered.
    std::shared_ptr<GatherRun> m_gatherRest;
    // A load loop is gathering a run.
    bool m_gathering = false;
    bool m_dlQuery = false;
    std::unique_ptr<ReportSettings> m_savedState;
};
