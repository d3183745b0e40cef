#pragma once

#include "data/EntryType.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportRow.h"
#include "reports/engine/ReportSubTotals.h"
#include "core/ReportType.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DataEntry;
class OBDataBase;
class RecordSet;
class ReportControl;
class ReportGroupSums;
class ReportRowSource;
class ReportSubTotals;

// One data group of a report: the rows of one project, client, timekeeper,
// billing category, date or sub-sort value, the group's header values, the
// row keys its grid shows, their display patterns, its subtotal
// accumulators and the flags that tell the grid, the text export and the
// invoice how to treat it.
//
// Rows are ReportRow values keyed by the result-column names of the report
// queries: one key per grid column (ColumnOrderNames) with its display text,
// then "Type", "ID", "ExportID", "ATR" and, in invoice groups, "Ignore".
class ReportData {
public:
    // A group of the report (null for a group on its own). It has no rows,
    // no column names and no display patterns until InitializeValues.
    explicit ReportData(ReportControl* report = nullptr);
    virtual ~ReportData();

    // Lets go of groups: where they are many, on the thread kept for that
    // (LetGoBehind), which then hands the memory they held back to the
    // system (a firm's report of a group for each day of each project lets
    // go of hundreds of thousands, which would hold the window's thread up
    // as it closes). A group whose totals are still summed behind the page
    // (PendingSums) goes here, on the thread that started its pass. Each
    // holder of many groups lets them go so, whichever holds them last.
    static void LetGo(QList<std::shared_ptr<ReportData>>&& groups);
    // So many groups let go here go on that thread, and their memory goes
    // back from there.
    [[nodiscard]] static bool LetsGoBehind(qsizetype groups);
    // For tests: the fewest groups let go on their own thread (0: the
    // program's own).
    static void SetLetGoBehindForTests(qsizetype fewest);
    ReportData(const ReportData&) = delete;
    ReportData& operator=(const ReportData&) = delete;

    // What the rows of a result tell of their group besides their cells.
    struct RowFacts {
        double typeSum = 0;
        int typedRows = 0;
        bool allExpenses = true;
        QString dateStr;
        int payments = 0;
        int adjustments = 0;
    };

    // What the groups of one value read together keep of the rows they
    // build, for the next group's rows: the row keys of the layout's
    // columns, the texts of the amounts, hours and types met so far, the
    // rows' shapes and the texts that name the last project met. Made by
    // the caller for those groups alone, while the preferences, the layout
    // and the report's lists stay as they are; a group that builds its rows
    // another way starts the texts over.
    class RowTexts {
    public:
        RowTexts();
        ~RowTexts();
        RowTexts(const RowTexts&) = delete;
        RowTexts& operator=(const RowTexts&) = delete;

    private:
        friend class ReportData;
        struct Kept;
        struct Keys;
        struct Names;
        std::unique_ptr<Kept> m_kept;
        std::unique_ptr<Keys> m_keys;
        std::unique_ptr<Names> m_names;
    };

    // --- Filling from a query result ---------------------------------------
    // Sets the group's header values from the current record, its column
    // layout, display patterns and column order, and builds one row per
    // record from there to the end; then looks the client up and gives a
    // group of a project a new accumulator. reportType is not used.
    // secondColumn is the sub-sort column the group was selected by (empty
    // for a top-level group).
    // With texts, its rows take the texts those of the groups before it
    // made, and keep theirs for the next.
    void InitializeValues(RecordSet& records, const std::shared_ptr<const ReportLayout>& layout, ReportType reportType,
                          const QString& secondColumn, bool exportRun, RowTexts* texts = nullptr);
    // The same with the header values read from the current record of
    // header (a result of the report's own columns) and the rows built
    // from records, which may hold fewer columns.
    void InitializeValues(const RecordSet& header, RecordSet& records, const std::shared_ptr<const ReportLayout>& layout,
                          const QString& secondColumn, bool exportRun, RowTexts* texts = nullptr);
    // The same for a group without rows whose rows were built from records
    // by builder (BuildFirstRows, perhaps on another thread): it takes them
    // as its own, its header values read from the current record. False
    // when the group would not build its rows as the builder did:
    // InitializeValues then initialises it from the records as ever.
    bool InitializeBuilt(const RecordSet& records, const std::pair<ReportRows, RowFacts>& built,
                         const ReportData& builder, const std::shared_ptr<const ReportLayout>& layout,
                         const QString& secondColumn, bool exportRun);
    // Appends one row per record of a further part of the result the group
    // was initialised from (the same columns, in the result's order), built
    // and counted as if that part had come with the first. Each record's
    // values go as its row is made, unless the records are kept whole for
    // the caller to let go.
    enum class Records { LetGoAsRead, Kept };
    void AppendRows(RecordSet& records, Records read = Records::LetGoAsRead);
    // The same in two steps, for parts of the result built side by side
    // once the group has its first rows and their last date: the rows of
    // one part, built apart from the others on any thread (each record's
    // values going as its row is made) with facts of their own, which read
    // nothing the joining changes; and those rows joined to the group's,
    // part after part in the result's order, their facts added.
    [[nodiscard]] ReportRows RowsApart(RecordSet& records, RowFacts& facts) const;
    void JoinRows(ReportRows&& rows, const RowFacts& facts);

    // Rebuilds a group of a reopened invoice from its saved lines (their
    // texts kept as saved) and its saved subtotal rows (null: none): the
    // first row restores the group's accumulator (made when the group has
    // none), the second and third the secondary and tertiary ones; any
    // further row is not read. The invoice is the group's own report.
    // earlierLines (null: none) are the lines of the invoice whose balance
    // is carried forward: when they have a row and the group names no
    // project, the group takes the project and client details of that row's
    // job from the current lists.
    void MakeExistingInvoiceData(ReportControl* invoice, RecordSet& lines,
                                 const std::shared_ptr<const ReportLayout>& layout, RecordSet* totals,
                                 RecordSet* earlierLines = nullptr);

    // --- Filling from loaded entries ---------------------------------------
    // Appends one row per entry that has a billing category (null entries
    // are passed over), with the cells of the grid columns of layout (the
    // group's own layout when it has one) as the rows of a report query show
    // them; nothing without layout.
    void BuildDateDataFromEntries(const std::vector<std::unique_ptr<DataEntry>>& entries,
                                  const std::shared_ptr<const ReportLayout>& layout);
    // The cell text of a report field of the entry; empty for a field
    // without a row key.
    [[nodiscard]] QString GetEntryField(const DataEntry& entry, FieldId field) const;
    // A money pattern written with the locale's own separators: "-", the
    // thousands separator, "#", the decimal symbol and "00", and the symbol
    // (escaped; empty: the preferences' symbol) before the pattern, or
    // after it when symbolAfter is not 0.
    [[nodiscard]] static QString CurrFormatStr(bool showSymbol, const QString& symbol, bool thousands, bool decimals,
                                               int symbolAfter);

    // --- Rows ----------------------------------------------------------------
    // The group's own rows: callers append, remove, sort and edit in place.
    [[nodiscard]] ReportRows& DataArr() { return m_dataArr; }
    [[nodiscard]] const ReportRows& DataArr() const { return m_dataArr; }
    // The rows become the given ones; the earlier rows are let go.
    void SetData(ReportRows rows);
    // Appends one row without keys.
    void AddEmptyData();
    // The first row; null when the group has none.
    [[nodiscard]] ReportRow* FirstDataEntry();
    // Moves the rows from index first (from 0) to the end, in order, into
    // target, whose earlier rows are let go; nothing when first is beyond
    // the last row.
    void MoveData(int first, ReportData& target);
    // A new group of the same report with this group's header values, group
    // value, conditions, column table and column order; no rows, no
    // accumulators, fresh flags.
    [[nodiscard]] std::shared_ptr<ReportData> Copy() const;

    // How many rows carry the entry type ("Type"), the streamed rest among
    // them once the group's sums are in (TakeSums).
    [[nodiscard]] int CountRowsOfType(EntryType type) const;
    // The group holds time rows (type 0) and expense rows (type 1) both.
    [[nodiscard]] bool IsMixed() const;

    // --- Rows past the held ones -------------------------------------------------
    // A group of very many rows holds only its first ones (DataArr); the rest
    // are read in order from this source while the report renders. Null: the
    // group holds every row.
    std::shared_ptr<const ReportRowSource> RestRows;
    // Every row of the group, the held ones and the rest.
    [[nodiscard]] qsizetype RowCount() const;
    // The rows of a result built as this group builds its own, cell for
    // cell; the group itself is left as it is.
    [[nodiscard]] ReportRows BuildRowsOf(RecordSet& records) const;
    // A group that builds rows as this one does (its keys, patterns and
    // typed-line rules) and holds nothing else: what a streamed rest builds
    // its rows with, away from the report.
    [[nodiscard]] std::shared_ptr<const ReportData> RowBuilder() const;
    // A builder whose rows hold the cells of keys alone (with the entry type
    // and the retainer mark every row holds), each as this group builds it,
    // for reading only the columns they show: null when one of them is not
    // its column's value as stored (an amount, a number in a pattern, hours,
    // a rate or a date) or not a key of these rows.
    [[nodiscard]] std::shared_ptr<const ReportData> PlainBuilderOf(const QStringList& keys) const;
    // The columns of the group's query such a builder builds its rows from;
    // empty for any other.
    [[nodiscard]] const QStringList& PlainColumns() const { return m_plainColumns; }

    // --- Subtotals -------------------------------------------------------------
    // The pass that sums a long group's entries behind its first page; null
    // once its figures are in, or when they were summed with the group.
    // Until then the group's subtotals hold nothing of it, and neither do
    // its expense-only flag, type average, payment and adjustment counts or
    // its rest's counts by type.
    std::shared_ptr<ReportGroupSums> PendingSums;
    [[nodiscard]] bool SumsPending() const { return PendingSums != nullptr; }
    // Where the group's subtotals are the time or the expense subtotal its
    // entries alone make up: the kind whose sums, of the pass behind the
    // page, they take once in.
    std::optional<EntryType> SubtotalKindBehind;
    // Puts a pass over every entry of the group in place: its sums become
    // the group's subtotals, and for a group that streams its rest, what
    // the rows tell of the group counts the rest too. The pending pass, if
    // any, is let go.
    void TakeSums(const ReportSubTotals& sums, const QHash<int, qsizetype>& rowsByType);

    // The group's subtotal accumulator; null clears it.
    void Subtotals(std::shared_ptr<ReportSubTotals> totals);
    [[nodiscard]] const std::shared_ptr<ReportSubTotals>& Subtotals() const { return m_subtotals; }

    // --- Body field texts ------------------------------------------------------
    // Names the group on the page by the report type (MainBodyFldStr); a
    // reopened invoice's group keeps a saved body field.
    void CreateBodyFldStr();
    // Body field, its label and (while empty) the subtotal name from the
    // column that tells the group apart (group or sub-sort column).
    void AddSubSortBodyFld(const QString& column);

    // --- Columns and cells -----------------------------------------------------
    // The row keys of the grid's columns, in grid order.
    [[nodiscard]] const QStringList& ColumnOrderNames() const { return m_columnOrderNameArr; }
    // The display pattern of a row key; empty when it has none.
    [[nodiscard]] QString CellFormat(const QString& key) const;
    // The row key of a project totals line's project as stored, which its
    // export writes in place of the Category cell the page shows; a line
    // whose names read as the page's has none.
    [[nodiscard]] static QString StoredCategoryKey() { return QStringLiteral("StoredCategory"); }
    // The row key of a project totals line's timekeepers (every timekeeper
    // of the project's entries, as stored), which its export writes in its
    // Timekeeper column; the page shows no such column.
    [[nodiscard]] static QString ProjectTimekeepersKey() { return QStringLiteral("ProjectTimekeepers"); }
    // The row key of what a row's cell under the key ends with that tells
    // it from others reading alike, which a cell cut to its column keeps
    // whole; a row without it has none.
    [[nodiscard]] static QString KeptEndKey(const QString& key) { return key + QStringLiteral("KeptEnd"); }
    // The row key of a report field id; empty for an id that has none.
    [[nodiscard]] static QString RowKeyForFieldID(FieldId field);
    // The Hours cell of a typed line other than time: the expense, "I" and
    // retainer marks or the quantity.
    [[nodiscard]] virtual QString SetExpenseCells(const QString& text, int entryType) const;
    // The Rate cell of a typed line other than time: "NR" where no rate
    // applies.
    [[nodiscard]] virtual QString SetRateCells(int entryType, double hours, const QString& text) const;
    // The 1-based column of the first summed grid column; -1 when there is
    // none or no column table.
    [[nodiscard]] virtual int GetFirstSumCol() const;

    // --- Header values -----------------------------------------------------
    QString Address;
    int AdjustmentCount = 0;
    // The rows hold finished texts (a saved invoice): no formatting.
    bool AlreadyFormatted = false;
    // The heading group of a sub-sorted value: body field only.
    bool BodyFldOnly = false;
    QString category;
    QString client;
    QString ClientCode;
    // The report's layout, shared with the report: its grid columns are
    // the group's columns.
    std::shared_ptr<const ReportLayout> GridLayout;
    QString company;
    QString Contact;
    QString custom;
    // The group's date as a short date.
    QString dateStr;
    QString DescriptLabel;
    double estimate = 0;
    // Built for a text export.
    bool Export = false;
    // Position in the report's groups, from 1.
    int gridNum = 0;
    bool inited = false;
    // While one lives, the groups a thread initialises leave their client's
    // details (which the data file's own connection reads) for
    // ReadClientDetails: a thread of a gathering's own reads over a
    // connection of its own.
    class ClientDetailsLater {
    public:
        ClientDetailsLater();
        ~ClientDetailsLater();
        ClientDetailsLater(const ClientDetailsLater&) = delete;
        ClientDetailsLater& operator=(const ClientDetailsLater&) = delete;
    };
    // The client details a report's groups looked up, by the client's
    // name, each client looked up once while the client list stays as it
    // was: a report of many projects has a client's details for each.
    class ClientDetailsKept {
    public:
        ClientDetailsKept() = default;
        ClientDetailsKept(const ClientDetailsKept&) = delete;
        ClientDetailsKept& operator=(const ClientDetailsKept&) = delete;
        struct Details {
            bool found = false;
            QString code;
            QString contact;
            QString company;
            QString address;
        };
        // While one lives, the client details this thread looks up are
        // those kept. The kept ones are forgotten first where the client
        // list has changed since they were looked up, on this connection
        // or another.
        class Use {
        public:
            explicit Use(ClientDetailsKept& kept);
            ~Use();
            Use(const Use&) = delete;
            Use& operator=(const Use&) = delete;

        private:
            ClientDetailsKept* m_before;
        };

    private:
        friend class ReportData;
        QHash<QString, Details> m_kept;
        // The client looked up last and its details, which stay where they
        // are in m_kept until a lookup of another client inserts one.
        QString m_lastClient;
        const Details* m_last = nullptr;
        // The data file and its client list's stamps the details were
        // looked up under.
        const OBDataBase* m_file = nullptr;
        std::pair<quint64, qint64> m_stamp{};
    };
    // The client's details from its list, where they were left for later.
    void ReadClientDetails();
    bool InvoiceAddition = false;
    // Every row is an expense.
    bool isExpenseType = false;
    bool IsInvoiceData = false;
    bool isRetainerData = false;
    bool isTotalOnly = false;
    int JobID = 0;
    // The value of the report's group column this group belongs to (its
    // project, timekeeper, day or category): the groups of one value share
    // their time and expense subtotals. Unset for a group built apart from a
    // report's load loop, which goes by its JobID.
    std::optional<int> GroupValue;
    // The conditions that selected this group's rows (its group value, any
    // sub-sort value and the report's options): its subtotals are summed
    // over exactly these.
    ReportCriteria Criteria;
    // Its subtotals are already summed over Criteria: the pass that counted
    // its rows added them up too.
    bool SubtotalsLoaded = false;
    // The sums of the entries where selected, kept from the pass that
    // summed the group where the report takes time and expense subtotals:
    // they stand for the group's own while its Criteria are still where.
    // Held apart: a report of many groups keeps them in few.
    struct KeptKindSums {
        ReportCriteria where;
        ReportKindSums sums;
    };
    std::shared_ptr<const KeptKindSums> KindSumsKept;
    // The kept sums of the type's entries under the group's Criteria; none
    // when none were kept or the conditions have changed since.
    [[nodiscard]] const ReportSubTotals* KeptKindSumsOf(EntryType type) const
    {
        return KindSumsKept && KindSumsKept->where == Criteria ? KindSumsKept->sums.Of(type) : nullptr;
    }
    // Whether any of the entries Criteria selects carries each of the three
    // taxes, where the rows were summed as they were read; unset otherwise.
    std::optional<std::array<bool, 3>> TaxesCarried;
    QString jobNum;
    QString LabelForBodyFld;
    QString MainBodyFldStr;
    bool PageBreaksAfterSubtotals = false;
    int PaymentCount = 0;
    QString PONum;
    QString project;
    QString ProjectDescription;
    // The report the group belongs to; not owned (the report outlives the
    // groups of its runs).
    ReportControl* RptCtl = nullptr;
    std::shared_ptr<ReportSubTotals> SecondarySubtotals;
    bool SuppressBodyField = false;
    // A sub-sort's group: the sub-sort column ("de_Timekeeper",
    // "de_Category", ...) whose one value all its rows share, so a row that
    // lacks that column's cell (the heading names the value) still has it.
    // Empty for every other group.
    QString SubSortColumn;
    std::shared_ptr<ReportSubTotals> TertiarySubtotals;
    QString TotalLabelStr;
    // The body field and the subtotal name with the names as stored, for a
    // report's export; empty where they read as the page's.
    QString StoredBodyFldStr;
    QString StoredTotalLabelStr;
    // What MainBodyFldStr ends with that tells the group from others whose
    // names read alike up to a cut: the code after a name, or the matter
    // (with its code and numbers) after its client's name; empty for none.
    QString MainBodyFldKeptEnd;
    // The mean of the row types 0 and above; 0 when no row has one.
    double TypeAverage = 0;
    QString TypeStr;
    QString UserName;

    // The client's, project's and timekeeper's names as the page shows
    // them: with the code that tells one apart when another of its list
    // reads alike (ReportControl::Twins), else as stored. A page about one
    // client (an invoice, a client report) names its client as stored, and
    // an invoice its projects too: the Job/PO setting shows their numbers.
    [[nodiscard]] QString ShownClient() const;
    [[nodiscard]] QString ShownProject() const;
    [[nodiscard]] QString ShownUser() const;

    // The rows of the records from the current one to the end as a group
    // without rows builds them, with what they tell of it: what a group
    // read away from the report takes (InitializeBuilt).
    [[nodiscard]] std::pair<ReportRows, RowFacts> BuildFirstRows(RecordSet& records) const;
    // Of the current record of records, the columns a group's header reads
    // and its entry type: all InitializeBuilt reads of the record, and all
    // a group read away from the report keeps of it besides its rows.
    [[nodiscard]] static RecordSet HeaderRecord(const RecordSet& records);
    // Whether this group builds its rows as the builder does: its keys,
    // patterns and typed-line rules.
    [[nodiscard]] bool BuildsAs(const ReportData& builder) const;

protected:
    // One row per record, from the current one to the end.
    void BuildData(RecordSet& records, RowTexts* texts = nullptr);

    // The rows of the records from the current one to the end; with texts,
    // those of the groups built before are taken and added to.
    [[nodiscard]] ReportRows BuildRows(RecordSet& records, RowFacts& facts, RowTexts* texts = nullptr,
                                       Records read = Records::LetGoAsRead) const;
    // The facts of rows built become the group's, added to those of its
    // rows built before.
    void keepFacts(const RowFacts& facts);

    QStringList m_columnOrderNameArr;
    ReportRows m_dataArr;

private:
    // The display patterns and, from the column table, the column order.
    void BuildReportDataDict(RowTexts* texts = nullptr);
    // The header values from the current record: the rows' own where
    // records hold the column, else header's.
    void readHeader(const RecordSet& header, const RecordSet& records);
    // What follows the rows: the body field text, the client's details from
    // its list, the accumulator of a project's group and the total's label.
    void finishInitializing(const QString& secondColumn, RowTexts* texts = nullptr);
    // The body field by the report type, the texts that name the project
    // taken from texts (null: none) where they name the same.
    void createBodyFldStr(RowTexts* texts);
    // The client's code, contact, company and address from its list.
    void readClientDetails();
    // They are still to be read.
    bool m_clientDetailsLater = false;
    // A group that builds rows of these keys as this one builds its own and
    // holds nothing else.
    [[nodiscard]] std::shared_ptr<ReportData> builderOf(const QStringList& keys) const;
    [[nodiscard]] std::shared_ptr<const ReportData> plainBuilderOf(const QStringList& keys) const;
    // The Hours cell: decimal or hours and minutes, or the typed line's mark.
    [[nodiscard]] QString FormatHours(const QString& text, int entryType, const QString& pattern) const;
    // Whether the text that names the group's project names the client in
    // front of it.
    [[nodiscard]] bool JobReportClientFirst() const;
    // A name of the project, the names in it as stored or as shown, with
    // the job and PO numbers the report shows about it.
    [[nodiscard]] QString withNumbers(const QString& base) const;
    // The texts that name the group's project, the client's name in front
    // or not: shown, and stored (for a report's export), the names in each
    // looked up once; and what the shown one ends with after the first name
    // in it (the client's, else the project's): the code, the matter and the
    // numbers that tell it apart, empty for none. All empty without a report.
    struct ProjectNames {
        QString shown;
        QString stored;
        QString keptEnd;
    };
    [[nodiscard]] ProjectNames projectNames(bool clientFirst) const;
    [[nodiscard]] ProjectNames projectNames(bool clientFirst, RowTexts* texts) const;

    // The query result had no "Type" column: no typed-line rules.
    bool m_noTypeAvail = false;
    // What TypeAverage is the mean of, kept for rows appended later.
    double m_typeSum = 0;
    int m_typedRows = 0;
    std::shared_ptr<ReportSubTotals> m_subtotals;
    // Row key to display pattern.
    ReportRow m_reportDataDict;
    QStringList m_plainColumns;
};
