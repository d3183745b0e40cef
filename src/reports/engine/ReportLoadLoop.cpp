// The load loop: the data groups of a report run, value by value, with
// their subtotals, retainer groups, sub-sort groups and grand totals.

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/Globals.h"
#include "core/ParallelRuns.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/SmallCacheScope.h"
#include "data/Transaction.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/ReportGroupsAhead.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportRowSource.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>
#include <sqlite3.h>

using ReportConstants::ExpenseFirstSetting;
using ReportConstants::SameName;
using ReportConstants::SameText;
using ReportConstants::TimeFirstSetting;

namespace {

// Runs of more group values than this show the status text.
constexpr int kQuietValues = 51;

// The cache a stretch behind the first pages reads with: a project's
// entries lie apart in the file, a page each, and its statements read them
// in turn (its count, its first rows, its sums), so a firm's project of a
// thousand entries or so is read from the file once, not once a statement.
constexpr int kGatherCacheKiB = 8000;
// The rows of a sub-sorted value read at a time.
constexpr qsizetype kSubSortBatch = 500;
// The sub-sorted values each run reads at a time ahead of their gathering
// (a run a processor).
constexpr qsizetype kSubSortsAheadPerLane = 4;

// The group's accumulator, made when it has none: every group with rows
// has a subtotal, so its rows count in the totals.
ReportSubTotals& Accumulator(ReportData& group)
{
    if (!group.Subtotals())
        group.Subtotals(std::make_shared<ReportSubTotals>());
    return *group.Subtotals();
}

// The sum of the groups' accumulators (those without one add nothing), as
// the accumulators added in turn sum them.
std::shared_ptr<ReportSubTotals> SumOf(const ReportGroups& groups)
{
    auto total = std::make_shared<ReportSubTotals>();
    for (const auto& group : groups) {
        if (group && group->Subtotals())
            total->AddSums(*group->Subtotals());
    }
    return total;
}

// The project's line of the totals report is its first row, which takes
// the project's sums later: a timekeeper or rate that not all its rows share
// is left empty, never shown as the first row's.
void KeepOneProjectLine(ReportRows& rows)
{
    if (rows.isEmpty())
        return;
    ReportRow& line = rows.first();
    for (const QString& key : {QStringLiteral("Timekeeper"), QStringLiteral("Rate")}) {
        if (!line.HasKey(key))
            continue;
        const QString first = line.Text(key);
        const bool shared = std::all_of(rows.cbegin(), rows.cend(),
                                        [&](const ReportRow& row) { return row.Text(key) == first; });
        if (!shared)
            line.Set(key, QString());
    }
    // The line stands for the whole project, not for its first entry: it is
    // never marked as paid from a retainer.
    if (line.HasKey(QStringLiteral("ATR")))
        line.Set(QStringLiteral("ATR"), QStringLiteral("0"));
    rows.resize(1);
}

// The entries of the sub-sort values: those listed, or with none listed,
// every entry with a value (a comparison with NULL is never true).
void AddSubSortValues(ReportCriteria& where, ReportColumn column, const std::optional<QList<int>>& values, bool group)
{
    if (values && group)
        where.AddGroupIn(column, *values);
    else if (values)
        where.AddIn(column, *values);
    else if (group)
        where.AddGroupCondition(column, ReportOperator::AtLeast, std::numeric_limits<qlonglong>::min());
    else
        where.Add(column, ReportOperator::AtLeast, std::numeric_limits<qlonglong>::min());
}

} // namespace

// One run of the load loop: its group values, what every value is gathered
// with, and how far it has come.
struct ReportControl::GatherRun {
    QList<int> values;
    QString groupColumn;
    QString subSortColumn;
    QString sortOrder;
    ReportCriteria criteria;
    ReportCriteria shownCriteria;
    QList<int> subSortIds;
    // Every sub-sort value of a project's entries has its group: the
    // values are not listed first.
    bool everySubSortValue = false;
    bool subSortLayout = false;
    bool pageBreaks = false;
    bool byProject = false;
    bool mayStream = false;
    // The sub-sort groups may stream their rows past the first ones.
    bool subSortStreams = false;
    // Each value's time and expenses are groups of their own, which stream.
    bool splitsByKind = false;
    // Each value's groups take time and expense subtotals once gathered.
    bool timeExpenseSubtotals = false;
    // The first stretch, which page 1 waits for, may end within a
    // sub-sorted value of very many entries (a big matter): its first
    // sub-sort values' groups, and the rest behind the page.
    bool partsFirst = false;
    // The value at next whose first sub-sort values' groups were gathered:
    // its heading, its groups so far (for its total), the last of its
    // sub-sort values read and the names its total takes.
    struct ValuePart {
        std::shared_ptr<ReportData> heading;
        ReportGroups groups;
        int after = 0;
        QString clientText;
        QString projectText;
    };
    std::optional<ValuePart> part;
    // The rows the run's groups hold so far: past the page's, a plain group
    // holds its first row and streams the rest (unless the columns are
    // still to be fitted to every row's texts).
    qsizetype heldRows = 0;
    // The next value to gather.
    qsizetype next = 0;
    // A value gave no group.
    bool emptyValue = false;
    // The groups of many values read together, each value's group under
    // the conditions: a plain group's, or where a value's time and its
    // expenses are groups of their own, those of each kind (the kind shown
    // first, then the other), which its groups are gathered under.
    struct Together {
        ReportCriteria criteria;
        // The groups of the values from next up to aheadEnd, read together
        // within the stretch being gathered (a value missing has no
        // entries); none outside a stretch, so nothing read in one stands in
        // another.
        QHash<int, ReportKnownGroup> ahead;
        // The groups of the values the window gathers behind its first
        // pages, read ahead of the gathering on threads of their own.
        std::unique_ptr<ReportGroupsAhead> groupsAhead;
    };
    std::vector<Together> together;
    qsizetype aheadEnd = 0;
    // The run's groups can be read together (ReadKnownGroups).
    bool readsAhead = false;
    // The rows a value's groups had, about, in the last values read.
    double rowsPerValue = 1;
    // The sub-sorted values read side by side ahead of their gathering
    // (ReadSubSortsAhead), by index, while the entries' change stamp is
    // still subSortStamp: each value's first entry (none: it has no entries)
    // and its groups, which hold held rows.
    struct SubSortRead {
        std::optional<int> first;
        // Its heading, read from that entry (none: it is read when taken).
        std::shared_ptr<ReportData> heading;
        ReportGroups groups;
        qsizetype held = 0;
    };
    QHash<qsizetype, SubSortRead> subSortAhead;
    std::pair<quint64, qint64> subSortStamp;
    // The runs that read them, each over a read-only connection of its own
    // with its choice of read; none read ahead once one could not connect.
    struct SubSortLane {
        std::unique_ptr<OBDataBase> db;
        bool heldMost = false;
        QHash<int, SubSortMade> made;
    };
    std::vector<SubSortLane> subSortLanes;
    bool subSortReadsAhead = true;
    // The values read so far end before this index.
    qsizetype subSortAheadEnd = 0;
    // The clients' details its groups looked up, each client once.
    ReportData::ClientDetailsKept clientsKept;
    // The values after those read, being read on the lanes while the
    // window's thread gathers the values before them; taken in
    // (SettleSubSortsAhead) before the stretch ends. Last: going, it waits
    // for the lanes, which read over subSortLanes.
    std::unique_ptr<SubSortsBegun> subSortBegun;
};

// Values read on the lanes from from on, while the entries' change stamp is
// still stamp.
struct ReportControl::SubSortsBegun {
    qsizetype from = 0;
    std::pair<quint64, qint64> stamp;
    int lanes = 0;
    std::vector<std::optional<GatherRun::SubSortRead>> read;
    // The first value no lane has taken yet: a lane takes the next as it
    // ends one, so a lane held by a costly value leaves the rest to the
    // others.
    std::atomic<qsizetype> taken = 0;
    // What a lane does. The lane after the runs' is the window's thread's,
    // which reads the values still left once it waits for them.
    std::function<void(int lane)> readLane;
    // Last: going, it waits for its runs, which fill read.
    std::unique_ptr<ParallelRuns::Begun> runs;
};

namespace {

// The sub-sorted values behind a window's first pages are read ahead.
std::atomic<bool> gReadsSubSortsAhead = true;

// What the data file's entries are as its own connection reads them.
std::pair<quint64, qint64> EntriesStamp(OBDataBase& db)
{
    return db.TableStamp("DataEntryTable");
}

// A window's first pages: the run gathers groups of about this many rows
// before it shows them, and the rest a stretch of about as many at a time.
std::atomic<qsizetype> gFirstGatherRows = 2000;

// The rows a run's first groups hold whole: more than the page laid out for
// editing shows at the smallest type. A plain group after them holds its
// first row, and its rest is read as the report renders, so a report of
// many groups holds a row a group, not every row of its first pages.
std::atomic<qsizetype> gWholeGroupRows = 250;

// The rows gathered into the groups, streamed ones among them: what reading
// them took, however few of them the groups hold.
qsizetype GatheredRowsOf(const ReportGroups& groups)
{
    qsizetype rows = 0;
    for (const auto& group : groups) {
        if (group)
            rows += group->RowCount();
    }
    return rows;
}

// The most groups a stretch of the run gathers, whatever their rows: each
// group is read and summed on its own, so a run of many small groups (a
// day's subtotal of each project's entries) ends its stretch by them.
constexpr qsizetype kStretchGroups = 200;
// The first stretch, gathered before page 1 shows, ends sooner: some tens
// of groups fill the first pages, and each of a firm's short groups is read
// on its own.
constexpr qsizetype kFirstStretchGroups = 50;
// In a report of more entries than a stretch, the first one gathers about
// the rows of two pages at the report's usual type: a firm's report shows
// page 1 once its first projects are in, not its first tens. A page 1 that
// holds every group gathered while more are to come has room for more: the
// window gathers them before it shows it. A shorter report is gathered
// whole before its first pages.
std::atomic<qsizetype> gFirstStretchRows = 100;

// Whether a stretch that gathered the groups has gathered enough: about
// rows of rows, or its most groups.
bool StretchFull(const ReportGroups& groups, qsizetype rows, qsizetype most = kStretchGroups)
{
    return groups.size() >= most || GatheredRowsOf(groups) >= rows;
}

// Whether the first stretch has gathered enough: a stretch's rows or the
// first stretch's most groups, or, in a run of more entries than a stretch,
// the rows that fill page 1.
bool FirstStretchFull(const ReportGroups& groups, bool longRun)
{
    const qsizetype rows = GatheredRowsOf(groups);
    return groups.size() >= kFirstStretchGroups || rows >= ReportControl::FirstGatherRows()
           || (longRun && rows >= gFirstStretchRows.load());
}

} // namespace

qsizetype ReportControl::FirstStretchRows()
{
    return gFirstStretchRows.load();
}

void ReportControl::SetFirstStretchRows(qsizetype rows)
{
    gFirstStretchRows = std::max<qsizetype>(1, rows);
}

qsizetype ReportControl::FirstGatherRows()
{
    return gFirstGatherRows.load();
}

void ReportControl::SetFirstGatherRows(qsizetype rows)
{
    gFirstGatherRows = std::max<qsizetype>(1, rows);
}

qsizetype ReportControl::WholeGroupRows()
{
    return gWholeGroupRows.load();
}

void ReportControl::SetReadsSubSortsAhead(bool ahead)
{
    gReadsSubSortsAhead = ahead;
}

void ReportControl::SetWholeGroupRows(qsizetype rows)
{
    gWholeGroupRows = std::max<qsizetype>(1, rows);
}

ReportGroups ReportControl::LoadLoop(const QList<int>& groupValues, const QString& groupColumn,
                                     const QString& subSortColumn, const QString& sortOrder,
                                     const ReportCriteria& criteria)
{
    return Trail("ReportControl.LoadLoop", [&]() -> ReportGroups {
        MatchedNothing = false;
        m_gatherRest.reset();
        m_subSortHeldMost = false;
        m_subSortMade.clear();
        // The window may turn its event loop meanwhile (a status window put
        // on screen): nothing of the run replaced is settled then.
        m_gathering = true;
        const auto gathered = qScopeGuard([&] { m_gathering = false; });
        auto run = std::make_shared<GatherRun>();
        run->values = groupValues;
        run->groupColumn = groupColumn;
        run->subSortColumn = subSortColumn;
        run->sortOrder = sortOrder;
        run->criteria = criteria;
        // The daily log has no sub-sort groups: its entries are not in the
        // tables the sub-sort values come from.
        // A sub-sort the program does not know shows the plain layout.
        const bool mergeExport = m_exportRun && Prefs::BoolPrefs(Prefs::kReportMergeExport);
        // A summary's rows are already one per billing category: a category
        // sub-sort gives it no sub-groups of one row each.
        const bool summaryByCategory = Summarize && SameName(subSortColumn, "de_Category");
        run->subSortLayout = SubtotalOnSubsort && !mergeExport && !m_dlQuery && !summaryByCategory
                             && IsSubSortColumn(subSortColumn);
        if (run->subSortLayout) {
            // Without a pick of the user's, the values a project's groups
            // are of are those its entries have: found as its groups are
            // gathered, not by a pass over every entry of the report first.
            run->everySubSortValue = subSetIDs.isEmpty() && SameName(groupColumn, "de_JobID");
            if (!run->everySubSortValue)
                SubtotalSetup(run->subSortIds, subSortColumn, groupValues, groupColumn, criteria);
        }
        // The user's pick of categories still chooses the rows.
        run->shownCriteria = criteria;
        if (summaryByCategory && SubtotalOnSubsort && !subSetIDs.isEmpty())
            run->shownCriteria.AddIn(ReportColumn::Category, subSetIDs);
        run->pageBreaks = PageBreaksAfterSubtotals && Traits(RType).pageBreaks;
        if (groupValues.size() > kQuietValues)
            ReportStatus(QStringLiteral("Gathering report data"));
        run->byProject = SameName(groupColumn, "de_JobID");
        // A plain group may stream its rows past the first ones; a group
        // whose rows are sorted, split, summed up, exported or billed here
        // holds them all.
        const bool shownAsRead = !m_dlQuery && !Summarize && !m_exportRun && !IsInvoice()
                                 && RType != ReportType::ProjectTotals && !ShowTimeExpenseSubtotals;
        run->mayStream = !run->subSortLayout && shownAsRead;
        // A sub-sorted value's groups stream as plain groups do.
        run->subSortStreams = run->subSortLayout && shownAsRead;
        // So do the groups of a value's time and of its expenses, each
        // gathered on its own.
        run->splitsByKind = !run->subSortLayout && !m_dlQuery && !Summarize && !m_exportRun && !IsInvoice()
                            && RType != ReportType::ProjectTotals && ShowTimeExpenseSubtotals
                            && (SameText(SubSortCol, TimeFirstSetting()) || SameText(SubSortCol, ExpenseFirstSetting()));
        // Plain groups are read together, and so are those of a value's time
        // and of its expenses, the groups of each kind apart.
        run->readsAhead = (run->mayStream || run->splitsByKind) && !run->subSortLayout;
        if (run->splitsByKind) {
            // The value's entries of the kind shown first (and any of
            // neither kind, a retainer's among them), then those of the
            // other kind.
            const EntryType second =
                SameText(SubSortCol, TimeFirstSetting()) ? EntryType::Expense : EntryType::Activity;
            for (const ReportOperator kind : {ReportOperator::NotEqual, ReportOperator::Equal}) {
                GatherRun::Together& part = run->together.emplace_back();
                part.criteria = run->shownCriteria;
                part.criteria.Add(ReportColumn::Type, kind, second);
            }
        } else if (run->readsAhead) {
            run->together.emplace_back().criteria = run->shownCriteria;
        }
        // The totals report's one group of project lines has no time and
        // expense rows to subtotal.
        run->timeExpenseSubtotals = ShowTimeExpenseSubtotals && RType != ReportType::ProjectTotals;
        // A window shows its first pages once they are gathered: the groups
        // after them are gathered behind the page, as groups that need
        // nothing of the whole run once gathered (plain ones, those
        // subtotalled by their sub-sort values, or into time and expenses,
        // each value's groups on their own).
        const bool restBehind = m_sumsBehind && !m_dlQuery && !Summarize && !m_exportRun && !IsInvoice()
                                && RType != ReportType::ProjectTotals
                                && (run->mayStream || run->subSortLayout || run->timeExpenseSubtotals);

        ReportGroups result;
        // A window's first groups are many short statements: read in one
        // transaction, the data file is locked and checked once, not once
        // each.
        std::optional<Transaction> firstRead;
        if (restBehind)
            firstRead.emplace(DBOps::DataDB(), QString(), Transaction::Mode::Read);
        const ReportData::ClientDetailsKept::Use clientsKept(run->clientsKept);
        const bool longRun = restBehind && groupValues.size() > 1 && !WithinAStretch(groupValues, groupColumn);
        // A value's sub-sorted groups whose time and expenses are subtotalled
        // once they are all in are gathered whole.
        run->partsFirst = restBehind && run->subSortLayout && run->subSortStreams && !run->timeExpenseSubtotals;
        while (run->next < groupValues.size()) {
            GatherValue(*run, result);
            // Counted with the rows the groups stream: a firm's short groups
            // past the first rows hold one row each. A value gathered in part
            // is gathered on behind the page.
            if (restBehind && (run->part || (run->next < groupValues.size() && FirstStretchFull(result, longRun)))) {
                run->partsFirst = false;
                run->rowsPerValue = std::max(1.0, static_cast<double>(GatheredRowsOf(result))
                                                      / static_cast<double>(std::max<qsizetype>(1, run->next)));
                if (run->timeExpenseSubtotals)
                    LoadTimeExpenseSubtotalData(result);
                if (firstRead)
                    firstRead->Finish();
                for (qsizetype k = 0; k < result.size(); ++k)
                    result.at(k)->gridNum = static_cast<int>(k + 1);
                ReadRestAhead(*run, result);
                m_gatherRest = std::move(run);
                bail(false);
                return result;
            }
        }
        if (firstRead)
            firstRead->Finish();

        if (IsInvoice()) {
            SetInvoiceBalance(GetReportTotal(ReportSubTotals::kTotalID));
            if (IncludesRetainerActivity()) {
                GetRetainerActivityTotal();
                GetRetainerTotal();
            }
        }
        if (!result.isEmpty() && RType == ReportType::ProjectTotals)
            ConsolidateDataForTotalsReport(result);
        if (result.isEmpty() && !IsBalanceForward()) {
            if (IsInvoice())
                m_invoiceData.clear();
            MatchedNothing = true;
            // An export gathered afresh for a report on show leaves its
            // window as it is.
            bail(!(m_exportRun && m_rWin != 0));
            m_foundNoEntries = true;
            if (!autoreport)
                Globals::MyAlert(QStringLiteral("There were no entries that met your criteria."), true);
            return {};
        }
        if (run->timeExpenseSubtotals)
            LoadTimeExpenseSubtotalData(result);
        for (qsizetype k = 0; k < result.size(); ++k)
            result.at(k)->gridNum = static_cast<int>(k + 1);
        if (run->emptyValue && !result.isEmpty())
            result.last()->PageBreaksAfterSubtotals = false;
        if (IsInvoice())
            m_invoiceData = result;
        bail(false);
        return result;
    });
}

void ReportControl::GatherMore(qsizetype rows)
{
    Trail("ReportControl.GatherMore", [&] {
        if (!m_gatherRest)
            return;
        const std::shared_ptr<GatherRun> run = m_gatherRest;
        // The rest is gathered as the first groups were: a long group among
        // it is summed behind the page too.
        m_sumsBehind = true;
        const auto gathered = qScopeGuard([&] { m_sumsBehind = false; });
        const SmallCacheScope reads(DBOps::DataDB(), kGatherCacheKiB);
        ReportGroups more;
        const auto forget = qScopeGuard([&] {
            for (GatherRun::Together& each : run->together)
                each.ahead.clear();
            run->aheadEnd = 0;
        });
        try {
            // The stretch's many short statements read in one transaction:
            // the data file is locked and checked once, not once each.
            Transaction read(DBOps::DataDB(), {}, Transaction::Mode::Read);
            const ReportData::ClientDetailsKept::Use clientsKept(run->clientsKept);
            // The values being read behind the stretch are read within it,
            // however it ends.
            const auto settled = qScopeGuard([&] { SettleSubSortsAhead(*run); });
            // While the values after them are read behind it, a stretch
            // takes every value already read ahead: taking one costs little.
            while (run->next < run->values.size()
                   && (rows <= 0 || !StretchFull(more, rows)
                       || (run->subSortBegun && run->subSortAhead.contains(run->next)))) {
                // The plain groups the stretch is about to gather are read
                // together: their counts, sums and first entries.
                if (run->readsAhead && run->next >= run->aheadEnd) {
                    qsizetype count = kStretchGroups - more.size();
                    if (rows > 0)
                        count = std::min<qsizetype>(
                            count, static_cast<qsizetype>(std::ceil(
                                       static_cast<double>(std::max<qsizetype>(1, rows - GatheredRowsOf(more)))
                                       / run->rowsPerValue)));
                    ReadAhead(*run, std::max<qsizetype>(1, count));
                }
                // Past the run's first rows a sub-sorted value's groups hold
                // what they hold whatever came before them: the next values'
                // are read side by side.
                if (run->subSortLayout && run->subSortReadsAhead && gReadsSubSortsAhead && !run->part
                    && (!run->subSortStreams || run->heldRows >= std::min(WholeGroupRows(), FirstGatherRows())))
                    ReadSubSortsAhead(*run);
                GatherValue(*run, more);
            }
            SettleSubSortsAhead(*run);
            read.Finish();
        } catch (const ReportQueryFailure&) {
            // Nothing more of a run whose query failed is gathered.
            m_gatherRest.reset();
            throw;
        }
        // Whole values only, so each value's time and expense subtotals; a
        // long group's, summed behind the page, as its pass sums them.
        if (run->timeExpenseSubtotals)
            LoadTimeExpenseSubtotalData(more, true);
        for (const auto& group : std::as_const(more)) {
            group->gridNum = static_cast<int>(m_shownGroups.size() + 1);
            m_shownGroups.append(group);
        }
        if (run->next < run->values.size())
            return;
        m_gatherRest.reset();
        if (run->emptyValue && !m_shownGroups.isEmpty())
            m_shownGroups.last()->PageBreaksAfterSubtotals = false;
    });
}

void ReportControl::ReadRestAhead(GatherRun& run, const ReportGroups& gathered)
{
    OBDataBase* db = DBOps::DataDB();
    if (!run.readsAhead || !db)
        return;
    // The groups after them build their rows alike (each checks it as it
    // takes its rows).
    const auto plain = std::find_if(gathered.crbegin(), gathered.crend(), [](const auto& group) {
        return group && !group->DataArr().isEmpty() && !group->BodyFldOnly;
    });
    for (GatherRun::Together& each : run.together) {
        std::optional<ReportGroupsRead> read = GroupsRead(run.groupColumn, run.sortOrder, each.criteria);
        if (!read)
            return;
        if (plain != gathered.crend())
            read->builder = (*plain)->RowBuilder();
        each.groupsAhead = std::make_unique<ReportGroupsAhead>(db->FilePath(), std::move(*read), run.values, run.next,
                                                               db->ChangeStamp("DataEntryTable"), run.rowsPerValue);
    }
}

void ReportControl::ReadAhead(GatherRun& run, qsizetype count)
{
    if (!run.readsAhead)
        return;
    const QList<int> values = run.values.mid(run.next, count);
    qsizetype entries = 0;
    for (GatherRun::Together& each : run.together) {
        // What was read ahead stands while the entries are as they were
        // then.
        std::optional<QHash<int, ReportKnownGroup>> known;
        if (each.groupsAhead) {
            OBDataBase* db = DBOps::DataDB();
            if (db && db->ChangeStamp("DataEntryTable") == each.groupsAhead->Stamp())
                known = each.groupsAhead->Take(run.next, values.size());
            if (!known)
                each.groupsAhead.reset();
        }
        if (!known)
            known = ReadKnownGroups(values, run.groupColumn, run.sortOrder, each.criteria);
        if (!known) {
            for (GatherRun::Together& read : run.together)
                read.ahead.clear();
            run.readsAhead = false;
            return;
        }
        entries += ReportGroupsRead::EntriesOf(*known);
        each.ahead = std::move(*known);
    }
    run.rowsPerValue = ReportGroupsRead::RowsPerValue(entries, values.size());
    run.aheadEnd = run.next + values.size();
}

const ReportKnownGroup* ReportControl::KnownGroup(const GatherRun& run, qsizetype part, qsizetype i)
{
    if (i >= run.aheadEnd || part >= static_cast<qsizetype>(run.together.size()))
        return nullptr;
    // A value read ahead without entries has none.
    static const ReportKnownGroup noEntries;
    const QHash<int, ReportKnownGroup>& ahead = run.together.at(static_cast<size_t>(part)).ahead;
    const auto read = ahead.constFind(run.values.at(i));
    if (read == ahead.cend())
        return &noEntries;
    return read->unread ? nullptr : &read.value();
}

void ReportControl::ReadSubSortsAhead(GatherRun& run)
{
    OBDataBase* db = DBOps::DataDB();
    const std::optional<ReportColumn> group = GroupValueColumn(run.groupColumn);
    if (!db || !group) {
        SettleSubSortsAhead(run);
        run.subSortReadsAhead = false;
        return;
    }
    // What was read stands while the entries are as they were then.
    const std::pair<quint64, qint64> stamp = EntriesStamp(*db);
    if (stamp != run.subSortStamp) {
        SettleSubSortsAhead(run);
        run.subSortAhead.clear();
        run.subSortAheadEnd = 0;
        run.subSortStamp = stamp;
    }
    // The next value is among those read, or those being read, or is read
    // now, the lanes with this thread.
    if (!run.subSortAhead.contains(run.next))
        SettleSubSortsAhead(run);
    if (!run.subSortAhead.contains(run.next) && !ReadSubSortValues(run, run.next, *group, false))
        return;
    // The values after those read are read on the lanes while this thread
    // gathers the ones before them.
    if (!run.subSortBegun && run.subSortAheadEnd > run.next && run.subSortAheadEnd < run.values.size())
        ReadSubSortValues(run, run.subSortAheadEnd, *group, true);
}

bool ReportControl::ReadSubSortValues(GatherRun& run, qsizetype from, ReportColumn group, bool behind)
{
    const QString place = QStringLiteral("ReportControl.ReadSubSortsAhead");
    OBDataBase* db = DBOps::DataDB();
    const int lanes = ParallelRuns::Lanes();
    if (!db || lanes < 2) {
        run.subSortReadsAhead = false;
        return false;
    }
    while (static_cast<int>(run.subSortLanes.size()) < lanes) {
        auto reader = std::make_unique<OBDataBase>(db->FilePath());
        if (!reader->Connect(false, false, true)) {
            run.subSortReadsAhead = false;
            return false;
        }
        // A lane kept out by another program's lock does not wait for it:
        // its values are gathered here instead.
        sqlite3_busy_timeout(reader->GetEngineDB(), 0);
        run.subSortLanes.push_back({std::move(reader), false, {}});
    }
    const qsizetype count = std::min<qsizetype>(kSubSortsAheadPerLane * lanes, run.values.size() - from);
    if (count < 2)
        return false;
    // Asked here, over the data file's own connection, once for them all.
    const bool leaveApplied = LeavesAppliedOut(place);
    std::optional<QList<int>> subSortValues =
        run.everySubSortValue ? std::nullopt : std::optional<QList<int>>(run.subSortIds);
    // Past the run's first rows each value's groups hold what they would
    // whatever the values before them held.
    const qsizetype heldBefore = run.heldRows;
    // Behind the gathering one lane fewer: this thread gathers meanwhile.
    const int runs = behind ? lanes - 1 : lanes;
    auto batch = std::make_unique<SubSortsBegun>();
    batch->from = from;
    batch->stamp = run.subSortStamp;
    batch->lanes = runs;
    batch->read.resize(static_cast<size_t>(count));
    // The lanes read of the run only what the gathering leaves as it is
    // meanwhile: its values, columns, order and conditions. Each lane
    // reads over its own connection.
    std::vector<std::optional<GatherRun::SubSortRead>>* read = &batch->read;
    std::atomic<qsizetype>* taken = &batch->taken;
    const GatherRun* shared = &run;
    GatherRun::SubSortLane* own = run.subSortLanes.data();
    auto readLane = [this, read, taken, shared, own, from, count, group, leaveApplied,
                     subSortValues = std::move(subSortValues), heldBefore](int lane) {
        // A lane that comes once every value is taken has none to read.
        if (taken->load(std::memory_order_relaxed) >= count)
            return;
        GatherRun::SubSortLane& mine = own[lane];
        SubSortReading reading{mine.db.get(), leaveApplied, &mine.heldMost, &mine.made};
        const ReportData::ClientDetailsLater clientsLater;
        // The lane's statements read the file as it is now: the data file's
        // own connection holds it so for the stretch being gathered.
        Transaction stretch(mine.db.get(), {}, Transaction::Mode::Read);
        for (qsizetype k = taken->fetch_add(1, std::memory_order_relaxed); k < count;
             k = taken->fetch_add(1, std::memory_order_relaxed)) {
            try {
                const int v = shared->values.at(from + k);
                GatherRun::SubSortRead value;
                value.first = FirstValueEntry(*mine.db, v, group, shared->sortOrder, shared->criteria);
                if (value.first) {
                    auto heading = std::make_shared<ReportData>(this);
                    if (shared->byProject)
                        heading->JobID = v;
                    if (ReadValueHeading(*mine.db, v, group, *value.first, shared->sortOrder, shared->criteria,
                                         leaveApplied, *heading)) {
                        // A heading shows its header values alone: the row
                        // and the sums it was made with go here, on the
                        // thread that made them, not on the gathering's.
                        heading->Subtotals(nullptr);
                        heading->SetData({});
                        value.heading = std::move(heading);
                    }
                    qsizetype held = heldBefore;
                    value.groups = LoadSubSortData(v, subSortValues, shared->groupColumn, shared->subSortColumn,
                                                   shared->sortOrder, shared->criteria, shared->subSortStreams, &held,
                                                   &reading);
                    value.held = held - heldBefore;
                }
                (*read)[static_cast<size_t>(k)] = std::move(value);
            } catch (...) {
                // The value is gathered over the data file's own connection,
                // which tells what failed.
            }
        }
        stretch.Finish();
    };
    batch->readLane = std::move(readLane);
    if (behind) {
        // The lane left out is this thread's, for the values left when it
        // comes to wait for them.
        batch->runs = std::make_unique<ParallelRuns::Begun>(runs, batch->readLane);
        run.subSortBegun = std::move(batch);
        return true;
    }
    ParallelRuns::Run(runs, batch->readLane);
    TakeSubSortValues(run, *batch);
    return true;
}

void ReportControl::TakeSubSortValues(GatherRun& run, SubSortsBegun& batch)
{
    for (size_t k = 0; k < batch.read.size(); ++k) {
        if (std::optional<GatherRun::SubSortRead>& value = batch.read[k])
            run.subSortAhead.insert(batch.from + qsizetype(k), std::move(*value));
    }
    run.subSortAheadEnd = std::max(run.subSortAheadEnd, batch.from + qsizetype(batch.read.size()));
}

void ReportControl::SettleSubSortsAhead(GatherRun& run)
{
    const std::unique_ptr<SubSortsBegun> batch = std::move(run.subSortBegun);
    if (!batch)
        return;
    // The values no lane has come to yet are read here meanwhile, over this
    // thread's own lane (the one after the runs'), while the entries are as
    // they were read.
    OBDataBase* db = DBOps::DataDB();
    if (db && std::uncaught_exceptions() == 0 && batch->stamp == run.subSortStamp
        && EntriesStamp(*db) == batch->stamp) {
        try {
            batch->readLane(batch->lanes);
        } catch (...) {
            // The values it did not read are gathered here as they come.
        }
    }
    for (int lane = 0; lane < batch->lanes; ++lane) {
        try {
            batch->runs->Wait(lane);
        } catch (...) {
            // A lane that failed leaves its values to be gathered here.
        }
    }
    // Values read before the entries changed stand for nothing.
    if (batch->stamp == run.subSortStamp)
        TakeSubSortValues(run, *batch);
}

qsizetype ReportControl::ShortHeld(const GatherRun& run) const
{
    // The run's first rows are held whole, the group they end in holding
    // those it has room for; a group after them holds its first row, which
    // its header and its place in the run are read from. Columns fitted to
    // every row's texts hold every row.
    const qsizetype wholeRows = std::min(WholeGroupRows(), FirstGatherRows());
    return m_fitDefaultWidths ? 0 : std::max<qsizetype>(1, wholeRows - run.heldRows);
}

void ReportControl::TakeValueGroup(const GatherRun& run, qsizetype i, const std::shared_ptr<ReportData>& g)
{
    // A summary lists its categories in name order, split into time and
    // expenses or not.
    if (Summarize)
        SortDictArrayByCategory(g->DataArr());
    if (RType == ReportType::ProjectTotals) {
        KeepOneProjectLine(g->DataArr());
        g->isTotalOnly = true;
    }
    if (i < run.values.size() - 1)
        g->PageBreaksAfterSubtotals = run.pageBreaks;
    // A summary invoice bills the entries behind the rows it shows.
    if (Summarize)
        GetSummaryInvoiceIDs(g->Criteria);
    if (!g->SubtotalsLoaded)
        LoadSetSubtotals(g->Criteria, &Accumulator(*g));
}

bool ReportControl::GatherKinds(GatherRun& run, int v, ReportGroups& valueGroups,
                                std::shared_ptr<ReportSubTotals>& valueTotal)
{
    // The value's entries of each kind (GatherRun::together), the kind
    // shown first first: each a group of its own that streams its rows as a
    // plain group does, where one group of both kinds held whole would be
    // split in two once gathered.
    const qsizetype i = run.next - 1;
    bool found = false;
    for (qsizetype k = 0; k < static_cast<qsizetype>(run.together.size()); ++k) {
        auto part = std::make_shared<ReportData>(this);
        if (run.byProject)
            part->JobID = v;
        if (!GetReportGridSet(v, run.groupColumn, run.sortOrder, *part, {}, kNoSubSortValue,
                              run.together.at(static_cast<size_t>(k)).criteria, true, ShortHeld(run), true,
                              KnownGroup(run, k, i))
            || part->DataArr().isEmpty())
            continue;
        found = true;
        run.heldRows += part->DataArr().size();
        part->AddSubSortBodyFld(run.groupColumn);
        if (!isMulti)
            part->MainBodyFldStr.clear();
        if (v < 0)
            continue;
        TakeValueGroup(run, i, part);
        // The page break after subtotals follows the value's first group,
        // as it did when the second was split from it.
        if (!valueGroups.isEmpty())
            part->PageBreaksAfterSubtotals = false;
        valueGroups.append(part);
    }
    if (valueGroups.isEmpty())
        return found;
    // The value's retainer rows, those of its first group's conditions.
    ReportCriteria where = run.shownCriteria;
    if (const std::optional<ReportColumn> column = GroupValueColumn(run.groupColumn))
        where.AddGroupCondition(*column, ReportOperator::Equal, v);
    SeparateRetainers(valueGroups, {}, where);
    valueTotal = SumOf(valueGroups);
    return true;
}

void ReportControl::GatherValue(GatherRun& run, ReportGroups& result)
{
    const QString& groupColumn = run.groupColumn;
    const QString& subSortColumn = run.subSortColumn;
    const QString& sortOrder = run.sortOrder;
    const ReportCriteria& criteria = run.criteria;
    const bool subSortLayout = run.subSortLayout;
    const bool pageBreaks = run.pageBreaks;
    const bool byProject = run.byProject;
    const qsizetype last = run.values.size() - 1;
    const qsizetype i = run.next++;
    const int v = run.values.at(i);
    auto g = std::make_shared<ReportData>(this);
    if (byProject)
        g->JobID = v;
    // The value's groups, and the total they add to the report.
    ReportGroups valueGroups;
    std::shared_ptr<ReportSubTotals> valueTotal;
    // The rest of a value whose first groups were gathered.
    std::optional<GatherRun::ValuePart> continued = std::exchange(run.part, std::nullopt);
    if (continued)
        run.subSortAhead.remove(i);
    // A sub-sorted value read ahead (ReadSubSortsAhead) is taken as read.
    std::optional<GatherRun::SubSortRead> ahead;
    if (subSortLayout && !run.subSortAhead.isEmpty()) {
        OBDataBase* db = DBOps::DataDB();
        if (!db || EntriesStamp(*db) != run.subSortStamp) {
            run.subSortAhead.clear();
        } else if (const auto read = run.subSortAhead.find(i); read != run.subSortAhead.end()) {
            ahead = std::move(read.value());
            run.subSortAhead.erase(read);
        }
    }

    if (!subSortLayout) {
        bool found = false;
        if (m_dlQuery) {
            const ReportGroupLoad load = BuildDailyLogReportQuery(*g);
            if (load.failed)
                throw ReportQueryFailure(QStringLiteral("ReportControl.BuildDailyLogReportQuery"));
            found = load.rows > 0;
            if (found) {
                // Its subtotals sum exactly the entries it lists.
                QList<int> ids;
                for (const ReportRow& row : std::as_const(g->DataArr()))
                    ids.append(row.Text(QStringLiteral("ID")).toInt());
                g->Criteria = ReportCriteria(ReportCriteria::Entries::DailyLog);
                g->Criteria.AddGroupIn(ReportColumn::ID, ids);
            }
        } else if (run.splitsByKind) {
            found = GatherKinds(run, v, valueGroups, valueTotal);
        } else {
            found = GetReportGridSet(v, groupColumn, sortOrder, *g, {}, kNoSubSortValue, run.shownCriteria,
                                     run.mayStream, ShortHeld(run), true, KnownGroup(run, 0, i));
            run.heldRows += g->DataArr().size();
        }
        if (run.splitsByKind) {
            if (!found)
                run.emptyValue = true;
        } else if (!found || g->DataArr().isEmpty()) {
            run.emptyValue = true;
        } else {
            g->AddSubSortBodyFld(groupColumn);
            if (!isMulti)
                g->MainBodyFldStr.clear();
        }
        if (!run.splitsByKind && found && !g->DataArr().isEmpty() && v >= 0) {
            TakeValueGroup(run, i, g);
            valueGroups.append(g);
            // A project's line of the totals report sums all its
            // entries, retainers among them, whatever its first row.
            if (RType != ReportType::ProjectTotals)
                SeparateRetainers(valueGroups, {}, g->Criteria);
            valueTotal = SumOf(valueGroups);
        }
    } else if (continued || (ahead && ahead->heading)
               || ValueHeading(v, groupColumn, sortOrder, *g, criteria, ahead ? &ahead->first : nullptr)) {
        // The value's groups so far, its heading first, which its total
        // adds up; valueGroups are those gathered now.
        ReportGroups all;
        QString clientText;
        QString projectText;
        if (continued) {
            g = continued->heading;
            all = std::move(continued->groups);
            clientText = continued->clientText;
            projectText = continued->projectText;
        } else {
            // The heading: the value's header values and body field only.
            if (ahead && ahead->heading) {
                g = std::move(ahead->heading);
                g->ReadClientDetails();
            }
            g->BodyFldOnly = true;
            g->Subtotals(nullptr);
            g->SetData({});
            valueGroups.append(g);
            all.append(g);
        }
        const ReportCriteria valueWhere = g->Criteria;

        // The sub-sort values of the value's groups: none listed for every
        // value.
        const std::optional<QList<int>> subSortValues =
            run.everySubSortValue ? std::nullopt : std::optional<QList<int>>(run.subSortIds);
        ReportGroups subs;
        SubSortPart part;
        if (ahead) {
            subs = std::move(ahead->groups);
            run.heldRows += ahead->held;
            for (const auto& s : std::as_const(subs))
                s->ReadClientDetails();
        } else {
            // Page 1 waits for the first sub-sort values' groups of a value
            // of many entries, not for every one's.
            if (continued) {
                part.after = continued->after;
            } else if (run.partsFirst) {
                // Columns fitted to the report's first rows are fitted to
                // as many as ever.
                part.firstEntries =
                    m_fitDefaultWidths ? std::max(FirstGatherRows(), kFitRowsLooked) : FirstGatherRows();
            }
            subs = LoadSubSortData(v, subSortValues, groupColumn, subSortColumn, sortOrder, criteria,
                                   run.subSortStreams, &run.heldRows, nullptr,
                                   continued || run.partsFirst ? &part : nullptr);
            // Only the run's first value is gathered so.
            run.partsFirst = false;
        }
        for (qsizetype j = 0; j < subs.size(); ++j) {
            const auto& s = subs.at(j);
            if (clientText.isEmpty())
                clientText = s->client;
            if (projectText.isEmpty())
                projectText = s->project;
            s->ProjectDescription.clear();
            if (!s->DataArr().isEmpty()) {
                valueGroups.append(s);
                all.append(s);
                if (j < subs.size() - 1 || part.upTo)
                    s->PageBreaksAfterSubtotals = pageBreaks;
            }
        }
        if (part.upTo) {
            // The value's other groups and its total follow behind the page.
            run.part = GatherRun::ValuePart{g, std::move(all), *part.upTo, clientText, projectText};
            --run.next;
            for (const auto& group : std::as_const(valueGroups))
                group->GroupValue = v;
            result.append(valueGroups);
            return;
        }
        if (all.size() == 1) {
            // No sub-sort value of the list has entries shown: the
            // value shows nothing, not a heading over a zero total.
            valueGroups.clear();
        } else {
            if (byProject && IncludeRetainers && RType != ReportType::ProjectTotals) {
                // The retainer rows shown are those of the listed
                // sub-sort values.
                ReportCriteria shown = valueWhere;
                if (const auto column = ReportCriteria::FindColumn(subSortColumn))
                    AddSubSortValues(shown, *column, subSortValues, true);
                // The rest of a value gathered in parts has none.
                if (!continued) {
                    SeparateRetainers(valueGroups, subSortColumn, shown);
                    all = valueGroups;
                }
                valueGroups.last()->PageBreaksAfterSubtotals = false;
            }
            // The value's total covers exactly the rows of its groups.
            valueTotal = SumOf(all);
            auto c = g->Copy();
            c->JobID = v;
            c->ProjectDescription.clear();
            c->MainBodyFldStr.clear();
            c->LabelForBodyFld.clear();
            c->isExpenseType = false;
            c->SuppressBodyField = true;
            c->Subtotals(valueTotal);
            if (SameName(groupColumn, "de_EntryDate"))
                c->dateStr = Utilities::FullYearDateText(Utilities::DateFromInteger(v));
            if (byProject) {
                c->client = clientText;
                c->project = projectText;
            }
            c->AddSubSortBodyFld(groupColumn);
            if (i < last)
                c->PageBreaksAfterSubtotals = pageBreaks;
            valueTotal->SetName(c->TotalLabelStr);
            valueTotal->SetStoredName(c->StoredTotalLabelStr);
            valueGroups.append(c);
        }
    }

    for (const auto& group : std::as_const(valueGroups))
        group->GroupValue = v;

    double invoiceAmount = 0;
    if (valueTotal) {
        ReportTotals = ReportTotals + valueTotal;
        invoiceAmount = valueTotal->GetTotal(ReportSubTotals::kTotalID);
    }
    result.append(valueGroups);
    if (IsInvoice())
        SetInvoiceTotal(v, -invoiceAmount);
}

bool ReportControl::SumsPending() const
{
    return m_gatherRest || std::any_of(m_shownGroups.cbegin(), m_shownGroups.cend(),
                       [](const auto& group) { return group && group->SumsPending(); });
}

bool ReportControl::SumsReady() const
{
    return !m_gathering && !m_gatherRest && std::all_of(m_shownGroups.cbegin(), m_shownGroups.cend(), [](const auto& group) {
        return !group || !group->SumsPending() || group->PendingSums->Ready();
    });
}

void ReportControl::SettleSums()
{
    Trail("ReportControl.SettleSums", [&] {
        if (!SumsPending())
            return;
        GatherMore(0);
        const QString place = QStringLiteral("ReportControl.SettleSums");
        bool summedBehind = false;
        for (const auto& group : std::as_const(m_shownGroups)) {
            if (!group || !group->SumsPending())
                continue;
            summedBehind = true;
            const std::shared_ptr<ReportGroupSums> pass = group->PendingSums;
            // A group whose subtotals are its kind's takes the pass's sums
            // of that kind (none where it read no entry).
            const std::optional<EntryType> kind = group->SubtotalKindBehind;
            if (const std::optional<ReportGroupSums::Result>& result = pass->Wait()) {
                const ReportSubTotals* kindSums = kind && result->kindSums ? result->kindSums->Of(*kind) : nullptr;
                group->TakeSums(kind ? (kindSums ? *kindSums : ReportSubTotals()) : result->sums, result->rowsByType);
                continue;
            }
            // The pass could not read the file on its own connection: the
            // report's reads it, and logs why when it cannot either.
            ReportSubTotals sums;
            QHash<int, qsizetype> rowsByType;
            LoadSums(group->Criteria, sums, place, &rowsByType);
            if (kind) {
                ReportCriteria ofKind = group->Criteria;
                ofKind.Add(ReportColumn::Type, ReportOperator::Equal, *kind);
                sums = ReportSubTotals();
                LoadSums(ofKind, sums, place);
            }
            group->TakeSums(sums, rowsByType);
        }
        // Without a group summed behind, the grand totals are those the
        // values added up as they were gathered: a sub-sorted value's
        // closing group repeats the sum of its groups, and time and expense
        // subtotals stand in for the groups' own.
        if (!summedBehind)
            return;
        // The grand totals as the run sums them: each group value's groups
        // (one after another in the run) added up, value by value.
        auto totals = std::make_shared<ReportSubTotals>();
        for (qsizetype first = 0; first < m_shownGroups.size();) {
            qsizetype end = first + 1;
            const auto& head = m_shownGroups.at(first);
            while (end < m_shownGroups.size() && head && m_shownGroups.at(end)
                   && m_shownGroups.at(end)->GroupValue == head->GroupValue)
                ++end;
            totals = totals + SumOf(m_shownGroups.mid(first, end - first));
            first = end;
        }
        ReportTotals = totals;
    });
}

std::optional<int> ReportControl::FirstValueEntry(OBDataBase& db, int groupValue, ReportColumn group,
                                                const QString& sortOrder, const ReportCriteria& criteria,
                                                bool countFirst) const
{
    return Trail("ReportControl.FirstValueEntry", [&]() -> std::optional<int> {
        const QString place = QStringLiteral("ReportControl.ValueHeading");
        ReportCriteria valueWhere = criteria;
        valueWhere.AddGroupCondition(group, ReportOperator::Equal, groupValue);
        const ReportStatement first = FirstValueStatement(db, valueWhere, group, groupValue, sortOrder, countFirst);
        std::optional<int> entry;
        const bool read = QMDQuery::forEachRow(&db, place, first.sql, first.values, [&](const QueryRow& row) {
            entry = static_cast<int>(row.Int(0));
            return false;
        });
        if (!read)
            throw ReportQueryFailure(place);
        return entry;
    });
}

bool ReportControl::ValueHeading(int groupValue, const QString& groupColumn, const QString& sortOrder,
                                 ReportData& heading, const ReportCriteria& criteria, const std::optional<int>* first)
{
    return Trail("ReportControl.ValueHeading", [&]() -> bool {
        const QString place = QStringLiteral("ReportControl.ValueHeading");
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            throw ReportQueryFailure(place);
        const std::optional<ReportColumn> group = GroupValueColumn(groupColumn);
        if (!group)
            return false;
        // The value's first entry in the report's order, found without the
        // joins its row takes; the heading reads that row alone.
        const std::optional<int> entry =
            first ? *first : FirstValueEntry(*db, groupValue, *group, sortOrder, criteria, true);
        if (!entry)
            return false;
        if (!IsInvoice())
            return ReadValueHeading(*db, groupValue, *group, *entry, sortOrder, criteria,
                                    Summarize && LeavesAppliedOut(), heading);
        // An invoice's rows read their columns apart.
        ReportCriteria valueWhere = criteria;
        valueWhere.AddGroupCondition(*group, ReportOperator::Equal, groupValue);
        ReportCriteria firstRow = criteria;
        firstRow.AddIn(ReportColumn::ID, {*entry});
        if (!GetReportGridSet(groupValue, groupColumn, sortOrder, heading, {}, kNoSubSortValue, firstRow)
            || heading.DataArr().isEmpty())
            return false;
        heading.Criteria = std::move(valueWhere);
        return true;
    });
}

bool ReportControl::ReadValueHeading(OBDataBase& db, int groupValue, ReportColumn group, int entry,
                                     const QString& sortOrder, const ReportCriteria& criteria, bool leaveApplied,
                                     ReportData& heading) const
{
    return Trail("ReportControl.ReadValueHeading", [&]() -> bool {
        const QString place = QStringLiteral("ReportControl.ValueHeading");
        ReportCriteria valueWhere = criteria;
        valueWhere.AddGroupCondition(group, ReportOperator::Equal, groupValue);
        // The entry's row alone, read as the value's groups read theirs.
        ReportCriteria firstRow = valueWhere;
        firstRow.AddIn(ReportColumn::ID, {entry});
        const ReportStatement statement = firstRow.Statement(
            BuildReportSelectClause(), sortOrder.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + sortOrder);
        std::unique_ptr<RecordSet> records = QMDQuery::selectRows(&db, place, statement.sql, statement.values);
        if (!records)
            throw ReportQueryFailure(place);
        if (records->RecordCount() == 0)
            return false;
        const bool splitApplied = Summarize && RType != ReportType::ProjectTotals && leaveApplied;
        const std::unique_ptr<RecordSet> shown =
            ReportEntryAmounts::Shown(std::move(*records), Summarize, splitApplied);
        heading.InitializeValues(*shown, m_layout, RType, {}, m_exportRun);
        if (heading.DataArr().isEmpty())
            return false;
        heading.Criteria = std::move(valueWhere);
        return true;
    });
}

ReportGroups ReportControl::LoadSubSortData(int groupValue, const std::optional<QList<int>>& subSortIds,
                                            const QString& groupColumn,
                                            const QString& subSortColumn, const QString& sortOrder,
                                            const ReportCriteria& criteria, bool mayStream, qsizetype* heldRows,
                                            const SubSortReading* reading, SubSortPart* part)
{
    return Trail("ReportControl.LoadSubSortData", [&]() -> ReportGroups {
        const QString place = QStringLiteral("ReportControl.LoadSubSortData");
        const auto column = ReportCriteria::FindColumn(subSortColumn);
        const std::optional<ReportColumn> group = GroupValueColumn(groupColumn);
        if ((subSortIds && subSortIds->isEmpty()) || !column || !group || !ReportCriteria::FindColumn(groupColumn))
            return {};
        OBDataBase* db = reading ? reading->db : DBOps::DataDB();
        if (!db)
            throw ReportQueryFailure(place);
        bool& heldMost = reading ? *reading->heldMost : m_subSortHeldMost;
        QHash<int, SubSortMade>& madeBefore = reading && reading->made ? *reading->made : m_subSortMade;

        // The value's entries of the listed sub-sort values, in the range,
        // under the report's conditions: each sub-sort value's group holds
        // those of its value.
        ReportCriteria where = criteria;
        where.AddGroupCondition(*group, ReportOperator::Equal, groupValue);
        AddSubSortValues(where, *column, subSortIds, false);
        if (FirstDate > 0 && LastDate > 0) {
            where.Add(ReportColumn::EntryDate, ReportOperator::AtLeast, FirstDate);
            where.Add(ReportColumn::EntryDate, ReportOperator::AtMost, LastDate);
        }
        if (part && part->after)
            where.Add(*column, ReportOperator::AtLeast, qlonglong(*part->after) + 1);
        const QString name = where.ColumnName(*column);
        const QString ordered =
            QStringLiteral(" ORDER BY ") + name + (sortOrder.isEmpty() ? QString() : QStringLiteral(", ") + sortOrder);
        // A sub-sorted group streams its rows past its first ones as a plain
        // group does, where the report's order is of the entries' own
        // columns (the rest goes on after the keys of its last held row).
        const std::optional<QList<ReportRowSource::OrderKey>> order = ReportRowSource::OrderKeys(sortOrder);
        const bool streams = mayStream && heldRows && !sortOrder.isEmpty() && order && !order->isEmpty();
        // A value of many entries gives its first sub-sort values' groups
        // first: those up to the value of its entry so many entries in,
        // where later values follow.
        std::optional<FirstValues> firstValues;
        // A value with retainer rows, which go to a group of their own after
        // its heading, is gathered whole.
        if (part && part->firstEntries > 0 && streams
            && (!IncludeRetainers || HoldsRetainerEntries(where, place) == std::optional<bool>(false))) {
            firstValues = FirstValuesOf(db, where, *group, *column, part->firstEntries, place);
            if (firstValues) {
                part->upTo = firstValues->upTo;
                where.Add(*column, ReportOperator::AtMost, qlonglong(firstValues->upTo));
            }
        }

        // Each sub-sort value's subtotals, summed as LoadSums sums one group
        // (each value's apart), its entries in its order, and the rows its
        // group holds.
        struct SubValue {
            int value = 0;
            ReportGroupSums::Result summed;
            QList<int> entries;
            qsizetype total = 0;
            qsizetype held = 0;
        };
        const bool leaveApplied =
            !where.IsDailyLog() && (reading ? reading->leaveApplied : LeavesAppliedOut(place));

        // The rows each group holds: the run's first rows whole, the group
        // they end in holding those it has room for; a group after them its
        // first row (a long one the rows of its page 1), the rest streamed.
        // A group with a retainer row is held whole. Columns fitted to the
        // report's texts are fitted to its first rows, all of them held.
        const qsizetype wholeRows =
            m_fitDefaultWidths ? kFitRowsLooked : std::min(WholeGroupRows(), FirstGatherRows());
        // The most rows a group holds that has no retainer row.
        const qsizetype mostHeld = std::max({ReportRowSource::StreamAbove(), ReportRowSource::HeldRows(),
                                             m_fitDefaultWidths ? kFitRowsLooked : qsizetype(0)});
        qsizetype heldSoFar = heldRows ? *heldRows : 0;
        const qsizetype heldBefore = heldSoFar;
        qsizetype valueRowsRead = 0;
        const auto hold = [&](SubValue& value) {
            value.held = value.total;
            const bool retainers =
                IncludeRetainers && value.summed.rowsByType.value(StoredNumber(EntryType::Retainer)) > 0;
            if (streams && !retainers) {
                const qsizetype shortHeld = std::max<qsizetype>(1, wholeRows - heldSoFar);
                if (value.total > ReportRowSource::StreamAbove())
                    value.held = std::min(value.total, m_fitDefaultWidths
                                                           ? std::max(ReportRowSource::HeldRows(), shortHeld)
                                                           : ReportRowSource::HeldRows());
                else if (value.total > shortHeld)
                    value.held = shortHeld;
            }
            heldSoFar += value.held;
            valueRowsRead += value.total;
        };

        const QString select = BuildReportSelectClause();
        static const QString kSelect = QStringLiteral("SELECT ");
        if (!select.startsWith(kSelect, Qt::CaseInsensitive))
            throw ReportQueryFailure(place);
        // Each row of the held rows' statement has its value and keys first
        // (left out of the rows it is built into).
        QStringList lead{name + QStringLiteral(" AS qm_subsort"),
                         where.ColumnName(ReportColumn::ID) + QStringLiteral(" AS qm_entry")};
        const qsizetype keyCount = streams ? order->size() : 0;
        for (qsizetype k = 0; k < keyCount; ++k)
            lead << order->at(k).column + QStringLiteral(" AS qm_key%1").arg(k);
        const qsizetype leading = lead.size();
        const QString rowsSelect =
            kSelect + lead.join(QStringLiteral(", ")) + QStringLiteral(", ") + select.mid(kSelect.size());

        const bool splitApplied = Summarize && RType != ReportType::ProjectTotals && LeavesAppliedOut();
        ReportGroups result;
        QStringList columns;
        // The value's groups are of one statement's rows: their shown
        // figures are worked out with the columns found once, and each
        // group's rows take the texts of amounts and hours the groups
        // before it made.
        std::optional<ReportEntryAmounts::ShownRows> shownRows;
        ReportData::RowTexts rowTexts;
        // The conditions of the value's groups but their sub-sort value's. A
        // streamed group is told from the value's others by its sub-sort
        // value alone, so the rests of one value's groups are read together.
        ReportCriteria valueCriteria = criteria;
        if (streams)
            valueCriteria.Add(*group, ReportOperator::Equal, groupValue);
        else
            valueCriteria.AddGroupCondition(*group, ReportOperator::Equal, groupValue);
        // A sub-sort value's group of its held rows (read in its order), the
        // rest, if any, streamed after the last of them.
        const auto makeGroup = [&](const SubValue& value, std::vector<QVariantList>&& valueRows, int lastEntry,
                                   const ReportRowSource::KeyValues& lastKeys) {
            const int u = value.value;
            auto s = std::make_shared<ReportData>(this);
            if (!shownRows)
                shownRows.emplace(columns, Summarize, splitApplied);
            const std::unique_ptr<RecordSet> shown = shownRows->Of(std::move(valueRows));
            s->InitializeValues(*shown, m_layout, RType, subSortColumn, m_exportRun, &rowTexts);
            ReportCriteria own = valueCriteria;
            own.AddGroupCondition(*column, ReportOperator::Equal, u);
            // The groups of the sub-sort value under the group column's
            // other values share the condition they have of their own.
            SubSortMade& made = madeBefore[u];
            if (made.conditions.GroupConditions() == own.GroupConditions())
                own.ShareGroupConditions(made.conditions);
            else
                made.conditions = own;
            const qsizetype total = value.total;
            if (s->DataArr().size() < total) {
                auto source = std::make_shared<ReportRowSource>(db->FilePath(), select, own, sortOrder,
                                                                s->DataArr().size(), total - s->DataArr().size(),
                                                                QHash<int, qsizetype>{}, s->RowBuilder());
                if (!source->ReadStart(db, lastEntry, &lastKeys))
                    throw ReportQueryFailure(place);
                s->RestRows = std::move(source);
            }
            s->Criteria = std::move(own);
            s->AddSubSortBodyFld(subSortColumn);
            s->SubSortColumn = subSortColumn;
            if (Summarize) {
                SortDictArrayByCategory(s->DataArr());
                GetSummaryInvoiceIDs(s->Criteria);
            }
            s->TakeSums(value.summed.sums, value.summed.rowsByType);
            // And the name of their subtotal.
            if (made.totalLabel == s->TotalLabelStr)
                s->TotalLabelStr = made.totalLabel;
            else
                made.totalLabel = s->TotalLabelStr;
            ReportSubTotals& totals = *s->Subtotals();
            totals.SetName(s->TotalLabelStr);
            totals.SetStoredName(s->StoredTotalLabelStr);
            result.append(s);
        };
        const auto keysOf = [&](const QVariantList& row) {
            ReportRowSource::KeyValues keys;
            for (qsizetype k = 0; k < keyCount; ++k)
                keys.append({order->at(k).column, row.at(2 + k)});
            return keys;
        };

        // Where the groups hold (nearly) all the value's rows, its rows are
        // read once, with the report's select clause, and each sub-sort
        // value summed from those same rows (their amounts, hours, type and
        // retainer mark are among its columns); else the entries are summed
        // in a pass of their own, and only the held rows read whole.
        if (!streams || heldMost) {
            // A group's rows kept as they are read: all of them, but where
            // the group may stream, no more than it can hold (a group
            // holding a retainer row is held whole).
            const qsizetype kept = streams && !IncludeRetainers ? mostHeld : std::numeric_limits<qsizetype>::max();
            std::optional<ReportGroupSums::Pass> pass;
            std::optional<SubValue> current;
            std::vector<QVariantList> valueRows;
            const auto endValue = [&] {
                if (!current)
                    return;
                SubValue& value = *current;
                value.summed = pass->Take();
                value.total = value.summed.Entries();
                hold(value);
                if (static_cast<qsizetype>(valueRows.size()) > value.held)
                    valueRows.resize(static_cast<size_t>(value.held));
                if (valueRows.empty()) {
                    current.reset();
                    return;
                }
                const int lastEntry = valueRows.back().at(1).toInt();
                const ReportRowSource::KeyValues lastKeys = keysOf(valueRows.back());
                for (QVariantList& row : valueRows)
                    row.remove(0, leading);
                makeGroup(value, std::move(valueRows), lastEntry, lastKeys);
                valueRows.clear();
                current.reset();
            };
            const ReportStatement statement = where.Statement(rowsSelect, ordered);
            const bool read = QMDQuery::selectInBatches(db, place, statement.sql, statement.values, kSubSortBatch,
                                                        [&](RecordSet& batch) {
                if (columns.isEmpty())
                    columns = batch.Columns().mid(leading);
                const std::vector<QVariantList>& rows = batch.Rows();
                for (size_t r = 0; !batch.AtEnd(); batch.MoveNext(), ++r) {
                    const QVariant& value = rows[r].at(0);
                    // An entry without a sub-sort value is in no group.
                    if (!value.isValid() || value.isNull())
                        continue;
                    const int u = value.toInt();
                    if (!current || current->value != u) {
                        endValue();
                        current.emplace();
                        current->value = u;
                        if (!pass)
                            pass.emplace(leaveApplied, ReportEntryAmounts::HoursInMinutes(), IsInvoice());
                    }
                    pass->Add(batch);
                    if (static_cast<qsizetype>(valueRows.size()) < kept) {
                        // The row handed over, not copied: the batch lets go of it.
                        valueRows.push_back(rows[r]);
                        batch.ReleaseCurrent();
                    }
                }
                return true;
            });
            if (!read)
                throw ReportQueryFailure(place);
            endValue();
        } else {
            // Every sub-sort value's subtotals in one pass over the value's
            // entries in the groups' order, and its entries in its order on
            // the way.
            std::vector<SubValue> values;
            {
                // One pass, its columns found in the first row, sums each
                // value in turn.
                std::optional<ReportGroupSums::Pass> pass;
                const auto finishValue = [&] {
                    if (pass && !values.empty())
                        values.back().summed = pass->Take();
                };
                const QStringList entry{where.ColumnName(ReportColumn::ID) + QStringLiteral(" AS qm_entry")};
                ReportStatement statement = ReportGroupSums::Statement(where, leaveApplied, name, entry);
                statement.sql += ordered;
                // A value's first days of most of the file's entries are
                // found in date order.
                if (firstValues && firstValues->byDate) {
                    if (const std::optional<QString> seeking = ReportRowSource::DateSeekingQuery(
                            ReportGroupSums::Select(where, leaveApplied, name, entry), where,
                            where.ColumnName(*group) + QStringLiteral(", ")
                                + ordered.mid(QStringLiteral(" ORDER BY ").size())))
                        statement.sql = *seeking;
                }
                // The rest of a value read in parts sorts most of its entries
                // behind the page: in no more room than the first stretch's.
                std::optional<SmallCacheScope> sortRoom;
                if (part && part->after && !reading)
                    sortRoom.emplace(db);
                int entryAt = -1;
                // Of each value, its entries as far as its group may hold
                // them (a group holding a retainer row is held whole).
                const qsizetype listed = IncludeRetainers ? std::numeric_limits<qsizetype>::max() : mostHeld;
                const bool read = QMDQuery::forEachRow(db, place, statement.sql, statement.values,
                                                       [&](const QueryRow& row) {
                    if (row.IsNull(0))
                        return true;
                    const int u = static_cast<int>(row.Int(0));
                    if (values.empty() || values.back().value != u) {
                        finishValue();
                        values.push_back({u, {}, {}, 0, 0});
                        if (!pass)
                            pass.emplace(leaveApplied, ReportEntryAmounts::HoursInMinutes(), IsInvoice());
                    }
                    pass->Add(row);
                    if (entryAt < 0)
                        entryAt = row.ColumnIndex(QStringLiteral("qm_entry"));
                    SubValue& current = values.back();
                    ++current.total;
                    if (current.entries.size() < listed)
                        current.entries.append(static_cast<int>(row.Int(entryAt)));
                    return true;
                });
                if (!read)
                    throw ReportQueryFailure(place);
                finishValue();
            }

            bool allWhole = true;
            QList<int> heldIDs;
            for (SubValue& value : values) {
                hold(value);
                allWhole = allWhole && value.held == value.total;
                heldIDs += value.entries.mid(0, value.held);
            }

            // The held rows, every sub-sort value's in one statement in the
            // groups' order; a value's group is made once its last row is
            // read, so no more than one value's rows are held as they were
            // read. The held entries are named where there are few enough
            // to bind.
            constexpr qsizetype kNamedHeld = 5000;
            ReportCriteria heldWhere = where;
            if (!allWhole && heldIDs.size() <= kNamedHeld)
                heldWhere.AddIn(ReportColumn::ID, heldIDs);
            const QSet<int> held = allWhole ? QSet<int>() : QSet<int>(heldIDs.cbegin(), heldIDs.cend());
            const ReportStatement rowsStatement = heldWhere.Statement(rowsSelect, ordered);
            auto next = values.begin();
            std::vector<QVariantList> valueRows;
            int lastEntry = 0;
            ReportRowSource::KeyValues lastKeys;
            const auto finish = [&] {
                if (next == values.end() || valueRows.empty())
                    return;
                const SubValue& value = *next;
                ++next;
                makeGroup(value, std::move(valueRows), lastEntry, lastKeys);
                valueRows.clear();
            };
            const bool read = QMDQuery::selectInBatches(db, place, rowsStatement.sql, rowsStatement.values,
                                                        kSubSortBatch, [&](RecordSet& batch) {
                if (columns.isEmpty())
                    columns = batch.Columns().mid(leading);
                for (QVariantList& row : batch.TakeRows()) {
                    const QVariant value = row.value(0);
                    // An entry without a sub-sort value is in no group.
                    if (!value.isValid() || value.isNull())
                        continue;
                    const int entry = row.value(1).toInt();
                    if (!allWhole && !held.contains(entry))
                        continue;
                    const int u = value.toInt();
                    // The values come in the order of the pass that summed them.
                    while (next != values.end() && next->value < u) {
                        if (!valueRows.empty())
                            finish();
                        else
                            ++next;
                    }
                    if (next == values.end() || next->value != u)
                        continue;
                    lastEntry = entry;
                    lastKeys = keysOf(row);
                    row.remove(0, leading);
                    valueRows.push_back(std::move(row));
                }
                return true;
            });
            if (!read)
                throw ReportQueryFailure(place);
            finish();
        }
        if (heldRows)
            *heldRows = heldSoFar;
        // Whether the next value's groups are likely to hold most of its
        // rows: the one read of its rows then does the work of two.
        if (streams && valueRowsRead > 0)
            heldMost = 2 * (heldSoFar - heldBefore) >= valueRowsRead;
        return result;
    });
}

void ReportControl::SortDictArrayByCategory(ReportRows& rows)
{
    Trail("ReportControl.SortDictArrayByCategory", [&] {
        std::stable_sort(rows.begin(), rows.end(), [](const ReportRow& a, const ReportRow& b) {
            return a.Text(QStringLiteral("Category")).compare(b.Text(QStringLiteral("Category")), Qt::CaseInsensitive)
                   < 0;
        });
    });
}
