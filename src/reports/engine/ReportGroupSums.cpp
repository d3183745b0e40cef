#include "reports/engine/ReportGroupSums.h"

#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportConstants.h"

#include <QStringList>
#include <chrono>
#include <utility>

namespace {

std::atomic<bool> gHold = false;
std::atomic<int> gRunning = 0;
std::atomic<qsizetype> gStretchRows = 0;

// The entries a stretch reads: a few milliseconds of reading, so that a save
// waits no longer than that for the read lock to go.
constexpr qsizetype kStretchRows = 4000;
// How often a stretch kept from the read lock is tried again.
constexpr int kLockedTries = 5;

QString tableOf(const ReportCriteria& where)
{
    return where.IsDailyLog() ? QStringLiteral("DLEntriesTable") : QStringLiteral("DataEntryTable");
}

QStringList sumColumns(const QString& p, bool leaveApplied)
{
    QStringList columns{
        p + QStringLiteral("Charges AS Net"),        p + QStringLiteral("MarkupAmt AS MarkupPct"),
        p + QStringLiteral("Tax1 AS Tax1"),          p + QStringLiteral("Tax2 AS Tax2"),
        p + QStringLiteral("Tax3 AS Tax3"),          p + QStringLiteral("EntryTotal AS EntryTotal"),
        p + QStringLiteral("WriteOffAmount AS Writeoff"), p + QStringLiteral("Hours AS Hours"),
        p + QStringLiteral("Type AS Type"),
    };
    if (leaveApplied)
        columns << QStringLiteral("COALESCE(%1ApplyToRetainer, 0) AS ATR").arg(p);
    return columns;
}

// Whether the engine would sort the group's entries to read a stretch in
// the order of their ids: then every stretch would sort the whole group
// again, and the table is better read by its ids alone.
bool stretchSorts(OBDataBase& db, const ReportCriteria& where, bool leaveApplied)
{
    const ReportStatement stretch = ReportGroupSums::StretchStatement(where, leaveApplied, false, 0, 1);
    bool sorts = false;
    db.ForEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + stretch.sql, stretch.values, [&](const QueryRow& row) {
        const int detail = row.ColumnIndex(QStringLiteral("detail"));
        if (detail >= 0 && row.Text(detail).contains(QStringLiteral("TEMP B-TREE"), Qt::CaseInsensitive))
            sorts = true;
        return !sorts;
    });
    return sorts;
}

} // namespace

ReportStatement ReportGroupSums::Statement(const ReportCriteria& where, bool leaveApplied, const QString& groupColumn,
                                           const QStringList& more)
{
    return where.Statement(Select(where, leaveApplied, groupColumn, more));
}

QString ReportGroupSums::Select(const ReportCriteria& where, bool leaveApplied, const QString& groupColumn,
                                const QStringList& more)
{
    QStringList columns = sumColumns(where.Prefix(), leaveApplied);
    if (!groupColumn.isEmpty())
        columns.prepend(groupColumn + QStringLiteral(" AS GroupValue"));
    columns += more;
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tableOf(where);
}

ReportStatement ReportGroupSums::StretchStatement(const ReportCriteria& where, bool leaveApplied, bool notIndexed,
                                                  qint64 after, qsizetype rows)
{
    const QString id = where.Prefix() + QStringLiteral("ID");
    QStringList columns = sumColumns(where.Prefix(), leaveApplied);
    columns.prepend(id + QStringLiteral(" AS EntryID"));
    ReportStatement statement = where.WhereClause();
    statement.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                    + tableOf(where) + (notIndexed ? QStringLiteral(" NOT INDEXED") : QString()) + statement.sql
                    + (statement.sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + id
                    + QStringLiteral(" > ? ORDER BY ") + id + QStringLiteral(" LIMIT ?");
    statement.values << after << static_cast<qlonglong>(rows);
    return statement;
}

qsizetype ReportGroupSums::StretchRows()
{
    const qsizetype rows = gStretchRows.load();
    return rows > 0 ? rows : kStretchRows;
}

void ReportGroupSums::SetStretchRowsForTests(qsizetype rows)
{
    gStretchRows = rows;
}

void ReportGroupSums::Pass::Add(const ResultRow& row)
{
    if (!m_at) {
        m_at.emplace(row, m_hoursInMinutes);
        m_applied = m_leaveApplied ? row.ColumnIndex(QStringLiteral("ATR")) : -1;
    }
    const ReportEntryAmounts::Figures f = ReportEntryAmounts::Of(row, *m_at);
    ++m_result.rowsByType[StoredNumber(f.type)];
    ++m_result.entries;
    ReportSubTotals& sums = m_result.sums;
    // A row paid from a retainer leaves the money sums; a report still
    // counts its hours (the work was done), an invoice leaves them too.
    const bool applied = m_applied >= 0 && row.Int(m_applied) != 0;
    std::array<bool, 3>& carried = m_result.taxesCarried;
    carried[0] = carried[0] || f.tax1.value_or(0) != 0;
    carried[1] = carried[1] || f.tax2.value_or(0) != 0;
    carried[2] = carried[2] || f.tax3.value_or(0) != 0;
    const auto add = [&](ReportSubTotals& to) {
        if (f.type == EntryType::Activity && !(applied && m_appliedHoursLeave))
            to.AddTotal(f.hours, ReportSubTotals::kHoursID);
        if (applied)
            return;
        to.AddTotal(f.net.value_or(0), ReportSubTotals::kNetID);
        to.AddTotal(f.markup.value_or(0), ReportSubTotals::kMarkupID);
        to.AddTotal(f.tax1.value_or(0), ReportSubTotals::kTax1ID);
        to.AddTotal(f.tax2.value_or(0), ReportSubTotals::kTax2ID);
        to.AddTotal(f.tax3.value_or(0), ReportSubTotals::kTax3ID);
        to.AddTotal(f.total.value_or(0), ReportSubTotals::kTotalID);
        to.AddTotal(f.writeoff.value_or(0), ReportSubTotals::kWriteoffID);
    };
    add(sums);
    if (m_keepKinds) {
        if (!m_result.kindSums)
            m_result.kindSums.emplace();
        if (ReportSubTotals* kind = m_result.kindSums->Of(f.type))
            add(*kind);
    }
}

QString ReportGroupSums::RetainersQuery()
{
    return QStringLiteral("SELECT SUM(de_Charges) AS Retainers FROM DataEntryTable WHERE de_Type = ?");
}

ReportGroupSums::ReportGroupSums(QString dataFile, ReportCriteria where, bool askRetainers, bool keepKinds)
    : m_dataFile(std::move(dataFile)), m_where(std::move(where)), m_askRetainers(askRetainers),
      m_keepKinds(keepKinds), m_hoursInMinutes(ReportEntryAmounts::HoursInMinutes())
{
    ++gRunning;
    m_job = std::make_unique<BackgroundJob>(QStringLiteral("Report totals"),
                                            [this](const std::atomic<bool>& stop) { run(stop); });
    m_job->Start();
}

ReportGroupSums::~ReportGroupSums()
{
    Stop();
    m_job->Wait();
}

void ReportGroupSums::Stop()
{
    {
        const std::lock_guard lock(m_gate);
        m_job->Stop();
    }
    m_opened.notify_all();
}

void ReportGroupSums::run(const std::atomic<bool>& stop)
{
    {
        // A hold lifted meanwhile is seen within moments.
        std::unique_lock lock(m_gate);
        while (gHold.load() && !m_waited && !stop.load())
            m_opened.wait_for(lock, std::chrono::milliseconds(10));
    }
    std::optional<Result> result;
    // Nothing may leave the thread: a pass that fails in any way ends
    // without a result, and the caller sums on its own connection.
    try {
        if (!stop.load()) {
            OBDataBase db(m_dataFile);
            bool connected = db.Connect(false, false, true);
            bool leaveApplied = !m_where.IsDailyLog();
            if (connected && m_askRetainers && leaveApplied) {
                connected = db.ForEachRow(RetainersQuery(), {StoredNumber(EntryType::Retainer)}, [&](const QueryRow& row) {
                    leaveApplied = row.Double(0) > 0;
                    return false;
                });
            } else {
                leaveApplied = leaveApplied && m_askRetainers;
            }
            Pass pass(leaveApplied, m_hoursInMinutes);
            if (m_keepKinds)
                pass.KeepKinds();
            if (connected && !stop.load() && sumStretches(db, leaveApplied, stop, pass) && !stop.load())
                result = pass.Take();
        }
    } catch (...) {
        result.reset();
    }
    m_result = std::move(result);
    --gRunning;
}

bool ReportGroupSums::sumStretches(OBDataBase& db, bool leaveApplied, const std::atomic<bool>& stop, Pass& pass)
{
    // The rows are read once, in the order of their ids, and not kept: the
    // pages each stretch finds its first row through are all the cache
    // keeps to any use, not SQLite's own 2 MB of the rows read.
    db.DBExecute(QStringLiteral("PRAGMA cache_size = -256"));
    const bool notIndexed = stretchSorts(db, m_where, leaveApplied);
    const qsizetype rows = StretchRows();
    // Entry ids start at 1.
    qint64 after = 0;
    int locked = 0;
    for (;;) {
        const ReportStatement stretch = StretchStatement(m_where, leaveApplied, notIndexed, after, rows);
        qsizetype read = 0;
        const bool ok = db.ForEachRow(stretch.sql, stretch.values, [&](const QueryRow& row) {
            if (stop.load(std::memory_order_relaxed))
                return false;
            after = row.Int(0);
            pass.Add(row);
            ++read;
            return true;
        });
        if (stop.load())
            return false;
        // Saves that follow each other closely may keep a stretch from its
        // lock past the wait; one that read nothing is tried again.
        if (!ok && read == 0 && OBDataBase::IsLockCode(db.ErrorCode()) && ++locked < kLockedTries)
            continue;
        if (!ok)
            return false;
        locked = 0;
        if (read < rows)
            return true;
    }
}

const std::optional<ReportGroupSums::Result>& ReportGroupSums::Wait()
{
    {
        const std::lock_guard lock(m_gate);
        m_waited = true;
    }
    m_opened.notify_all();
    m_job->Wait();
    return m_result;
}

void ReportGroupSums::HoldForTests(bool hold)
{
    gHold = hold;
}

int ReportGroupSums::Running()
{
    return gRunning.load();
}
