#include "reports/engine/ReportGroupsAhead.h"

#include "core/ParallelRuns.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "platform/FreedMemory.h"
#include "reports/engine/ReportRowSource.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

namespace {

std::atomic<int> gAheadRunning = 0;

// The rows a stretch of values read ahead holds, about: a few milliseconds
// of reading, so that a save waits no longer than that for the read lock.
constexpr double kAheadStretchRows = 4000;
// The most values a stretch reads, whatever their rows: a quarter of what a
// gathering's stretch gathers, so that the readers side by side hand over
// its first values soon. Stretches of as many values each read with the
// statements their reader read the stretch before with.
constexpr qsizetype kAheadStretchValues = 50;
// The stretches of values left above which they are read on several
// threads.
constexpr qsizetype kAheadSplitStretches = 4;
// The most threads the values are read on, each taking the next stretch.
constexpr qsizetype kAheadParts = 4;

// The values a stretch of rowsPerValue rows each takes, of left values.
qsizetype stretchValues(double rowsPerValue, qsizetype left)
{
    return std::clamp<qsizetype>(static_cast<qsizetype>(std::ceil(kAheadStretchRows / rowsPerValue)), 1,
                                 std::min(kAheadStretchValues, std::max<qsizetype>(1, left)));
}

// A row's keys of the report's order, as the engine compares them: a null
// before any number, numbers by their values. Text or bytes in a key: the
// row is not compared here (ok false).
struct OrderPlace {
    struct Key {
        bool null = true;
        bool whole = false;
        qint64 i = 0;
        double d = 0;
    };
    QVarLengthArray<Key, 4> keys;
    qint64 entry = 0;

    // The keys from their columns of the row, first at column first.
    bool Read(const QueryRow& row, int first, qsizetype count)
    {
        keys.resize(count);
        for (qsizetype k = 0; k < count; ++k) {
            const QVariant value = row.Value(first + static_cast<int>(k));
            Key& key = keys[k];
            key.null = !value.isValid();
            key.whole = value.typeId() == QMetaType::LongLong;
            if (key.whole)
                key.i = value.toLongLong();
            else if (value.typeId() == QMetaType::Double)
                key.d = value.toDouble();
            else if (!key.null)
                return false;
        }
        return true;
    }
    // A key as the engine gives it.
    [[nodiscard]] QVariant Value(qsizetype k) const
    {
        const Key& key = keys.at(k);
        if (key.null)
            return {};
        return key.whole ? QVariant(static_cast<qlonglong>(key.i)) : QVariant(key.d);
    }
    static int Compare(const Key& a, const Key& b)
    {
        if (a.null || b.null)
            return a.null == b.null ? 0 : (a.null ? -1 : 1);
        if (a.whole && b.whole)
            return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
        const double x = a.whole ? static_cast<double>(a.i) : a.d;
        const double y = b.whole ? static_cast<double>(b.i) : b.d;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Whether this place comes before the other in the order.
    bool Before(const OrderPlace& other, const QList<ReportRowSource::OrderKey>& order) const
    {
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const int c = Compare(keys.at(k), other.keys.at(k));
            if (c != 0)
                return order.at(k).descending ? c > 0 : c < 0;
        }
        return false;
    }
};

} // namespace

std::optional<QHash<int, ReportKnownGroup>> ReportGroupsRead::Read(OBDataBase& db, const QList<int>& values,
                                                                   QAnyStringView label) const
{
    return Trail("ReportGroupsRead.Read", [&]() -> std::optional<QHash<int, ReportKnownGroup>> {
        const auto forEach = [&](const ReportStatement& statement, const std::function<bool(const QueryRow&)>& each) {
            return label.isEmpty() ? db.ForEachRow(statement.sql, statement.values, each)
                                   : QMDQuery::forEachRow(&db, label, statement.sql, statement.values, each);
        };
        // A value with more entries of its own than a short group has is
        // left to be read on its own, its sums behind the page: its entries
        // are counted from the column's index, without reading a row.
        QHash<int, ReportKnownGroup> known;
        known.reserve(values.size());
        QList<int> shortValues;
        {
            ReportCriteria own(ReportCriteria::Entries::Time);
            own.AddGroupIn(column, values);
            const ReportStatement counting = own.Statement(
                QStringLiteral("SELECT ") + value + QStringLiteral(" AS GroupValue, COUNT(*) AS Rows FROM DataEntryTable"),
                QStringLiteral(" GROUP BY ") + value);
            const bool counted = forEach(counting, [&](const QueryRow& row) {
                if (row.Int(1) > streamAbove)
                    known[static_cast<int>(row.Int(0))].unread = true;
                else
                    shortValues.append(static_cast<int>(row.Int(0)));
                return true;
            });
            if (!counted)
                return std::nullopt;
        }
        if (shortValues.isEmpty())
            return known;
        ReportCriteria where = criteria;
        where.AddGroupIn(column, shortValues);

        // Each group's entries summed apart, as LoadSums sums one group; its
        // first entry in the report's order found on the way, when the
        // order's keys are the entries' own columns.
        const std::optional<QList<ReportRowSource::OrderKey>> order = ReportRowSource::OrderKeys(sortOrder);
        bool placed = order && !order->isEmpty();
        QStringList more;
        if (placed) {
            static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            more << where.ColumnName(ReportColumn::ID) + QStringLiteral(" AS qm_entry");
            for (qsizetype k = 0; k < order->size(); ++k) {
                placed = placed && plainName.match(order->at(k).column).hasMatch();
                more << order->at(k).column + QStringLiteral(" AS qm_order%1").arg(k);
            }
        }
        if (!placed)
            more.clear();
        std::unordered_map<int, ReportGroupSums::Pass> passes;
        std::unordered_map<int, OrderPlace> firsts;
        const ReportStatement sumsStatement = ReportGroupSums::Statement(where, leaveApplied, value, more);
        int entryAt = -1;
        OrderPlace here;
        const bool summed = forEach(sumsStatement, [&](const QueryRow& row) {
            const int group = static_cast<int>(row.Int(0));
            const auto summing = passes.try_emplace(group, leaveApplied, hoursInMinutes, appliedHoursLeave);
            if (summing.second && keepKinds)
                summing.first->second.KeepKinds();
            summing.first->second.Add(row);
            if (!placed)
                return true;
            if (entryAt < 0)
                entryAt = row.ColumnIndex(QStringLiteral("qm_entry"));
            if (!here.Read(row, entryAt + 1, order->size())) {
                placed = false;
                return true;
            }
            here.entry = row.Int(entryAt);
            const auto [first, made] = firsts.try_emplace(group, here);
            if (!made && here.Before(first->second, *order))
                first->second = here;
            return true;
        });
        if (!summed)
            return std::nullopt;
        for (auto& [each, pass] : passes)
            known[each].Take(pass.Take());
        // The first entries' rows whole, each under its group, in one
        // statement over them all.
        const auto withFirstRows = [&]() -> std::optional<QHash<int, ReportKnownGroup>> {
            if (select.isEmpty())
                return known;
            QHash<int, int> groupOf;
            QList<int> ids;
            for (auto group = known.cbegin(); group != known.cend(); ++group) {
                if (group->firstEntry > 0 && !group->unread) {
                    groupOf.insert(group->firstEntry, group.key());
                    ids << group->firstEntry;
                }
            }
            if (ids.isEmpty())
                return known;
            ReportCriteria byID(criteria.EntryTable());
            byID.AddGroupIn(ReportColumn::ID, ids);
            const ReportStatement rowsStatement = byID.Statement(select);
            const std::unique_ptr<RecordSet> rows = label.isEmpty()
                                                        ? db.DBSelect(rowsStatement.sql, rowsStatement.values)
                                                        : QMDQuery::selectRows(&db, label, rowsStatement.sql,
                                                                               rowsStatement.values);
            const int idColumn = rows ? rows->ColumnIndex(QStringLiteral("EntryID")) : -1;
            if (idColumn < 0)
                return std::nullopt;
            for (const QVariantList& row : rows->Rows()) {
                const auto group = groupOf.constFind(row.value(idColumn).toInt());
                if (group == groupOf.cend())
                    continue;
                ReportKnownGroup& held = known[group.value()];
                held.firstRowSelect = select;
                if (!builder) {
                    held.firstRow = std::make_shared<const RecordSet>(rows->Columns(), std::vector<QVariantList>{row});
                    continue;
                }
                // As a group read alone shows its row and builds it: its
                // header read before building takes the row's values.
                const std::unique_ptr<RecordSet> shown =
                    ReportEntryAmounts::Shown(RecordSet(rows->Columns(), std::vector<QVariantList>{row}), false);
                RecordSet header = ReportData::HeaderRecord(*shown);
                std::pair<ReportRows, ReportData::RowFacts> built = builder->BuildFirstRows(*shown);
                held.firstBuilt = std::make_shared<const ReportKnownGroup::Built>(
                    ReportKnownGroup::Built{std::move(header), std::move(built), builder});
            }
            return known;
        };
        if (placed) {
            for (const auto& [each, first] : firsts) {
                ReportKnownGroup& group = known[each];
                group.firstEntry = static_cast<int>(first.entry);
                group.firstKeys.reserve(order->size());
                for (qsizetype k = 0; k < order->size(); ++k)
                    group.firstKeys.append({order->at(k).column, first.Value(k)});
            }
            return withFirstRows();
        }

        // Else each group's first entry in the report's order, each found as
        // a group's own statement finds it, in one statement over them all.
        const ReportStatement conditions = criteria.Joined();
        ReportStatement firstStatement;
        QStringList rows;
        for (const int each : std::as_const(shortValues)) {
            rows << QStringLiteral("(?)");
            firstStatement.values << each;
        }
        firstStatement.sql = QStringLiteral("WITH Groups(GroupValue) AS (VALUES ") + rows.join(QStringLiteral(", "))
                             + QStringLiteral(") SELECT GroupValue, (SELECT ") + where.ColumnName(ReportColumn::ID)
                             + QStringLiteral(" FROM DataEntryTable WHERE ") + value + QStringLiteral(" = GroupValue")
                             + (conditions.sql.isEmpty() ? QString() : QStringLiteral(" AND (") + conditions.sql + QStringLiteral(")"))
                             + QStringLiteral(" ORDER BY ") + sortOrder + QStringLiteral(" LIMIT 1) AS EntryID FROM Groups");
        firstStatement.values += conditions.values;
        const bool found = forEach(firstStatement, [&](const QueryRow& row) {
            if (const auto group = known.find(static_cast<int>(row.Int(0))); group != known.end())
                group->firstEntry = static_cast<int>(row.Int(1));
            return true;
        });
        if (!found)
            return std::nullopt;
        return withFirstRows();
    });
}

double ReportGroupsRead::RowsPerValue(const QHash<int, ReportKnownGroup>& known, qsizetype values)
{
    return RowsPerValue(EntriesOf(known), values);
}

double ReportGroupsRead::RowsPerValue(qsizetype entries, qsizetype values)
{
    return std::max(1.0, static_cast<double>(entries) / static_cast<double>(std::max<qsizetype>(1, values)));
}

qsizetype ReportGroupsRead::EntriesOf(const QHash<int, ReportKnownGroup>& known)
{
    qsizetype found = 0;
    for (const ReportKnownGroup& group : known)
        found += group.Entries();
    return found;
}

ReportGroupsAhead::ReportGroupsAhead(QString dataFile, ReportGroupsRead read, QList<int> values, qsizetype from,
                                     quint64 stamp, double rowsPerValue)
    : m_dataFile(std::move(dataFile)), m_read(std::move(read)), m_values(std::move(values)), m_from(from),
      m_stamp(stamp), m_takenUpTo(from), m_next(from), m_rowsPerValue(std::max(1.0, rowsPerValue))
{
    // Where there are more than a few stretches to read, several readers
    // take them in turn: the gathering then finds the stretches it comes to
    // read side by side, whichever reader took each.
    const qsizetype left = std::max<qsizetype>(0, m_values.size() - from);
    const qsizetype stretch = stretchValues(m_rowsPerValue, left);
    // Two threads at least, as many as there are processors, at most four.
    const qsizetype most = std::max<qsizetype>(2, std::min<qsizetype>(kAheadParts, ParallelRuns::Lanes()));
    const qsizetype readers = left > kAheadSplitStretches * stretch ? std::clamp<qsizetype>(left / stretch, 2, most) : 1;
    m_readers = static_cast<int>(readers);
    for (qsizetype each = 0; each < readers; ++each) {
        m_jobs.push_back(std::make_unique<BackgroundJob>(
            QStringLiteral("Report groups"), [this](const std::atomic<bool>& stop) { run(stop); }));
        ++gAheadRunning;
    }
    for (const std::unique_ptr<BackgroundJob>& job : m_jobs)
        job->Start();
}

ReportGroupsAhead::~ReportGroupsAhead()
{
    for (const std::unique_ptr<BackgroundJob>& job : m_jobs)
        job->Stop();
    for (const std::unique_ptr<BackgroundJob>& job : m_jobs)
        job->Wait();
}

int ReportGroupsAhead::Running()
{
    return gAheadRunning.load();
}

void ReportGroupsAhead::run(const std::atomic<bool>& stop)
{
    // The stretch this reader took and has not handed over, if any.
    std::optional<size_t> taken;
    // Nothing may leave the thread: reading that fails in any way ends, and
    // the gathering reads the groups left itself.
    try {
        OBDataBase db(m_dataFile);
        if (db.Connect(false, false, true)) {
            // The rows read are not kept, and each stretch's rows lie all over
            // the file: a small cache keeps the index's pages and few others.
            // SQLite's own (2 MB) kept as much again in each reader of a big
            // file and spared it little.
            db.DBExecute(QStringLiteral("PRAGMA cache_size = -512"));
            while (!stop.load()) {
                QList<int> values;
                {
                    const std::lock_guard lock(m_gate);
                    if (m_next >= m_values.size())
                        break;
                    const qsizetype count = stretchValues(m_rowsPerValue, m_values.size() - m_next);
                    taken = m_stretches.size();
                    m_stretches.push_back({m_next, m_next + count});
                    values = m_values.mid(m_next, count);
                    m_next += count;
                }
                // The stretch's statements read one state of the file.
                db.DBExecute(QStringLiteral("BEGIN"));
                std::optional<QHash<int, ReportKnownGroup>> known = m_read.Read(db, values);
                db.DBExecute(QStringLiteral("COMMIT"));
                if (!known || stop.load())
                    break;
                const double rowsPerValue = ReportGroupsRead::RowsPerValue(*known, values.size());
                {
                    const std::lock_guard lock(m_gate);
                    m_known.insert(*known);
                    m_stretches[*taken].state = Stretch::State::Read;
                    m_rowsPerValue = rowsPerValue;
                }
                taken.reset();
                m_progress.notify_all();
            }
        }
    } catch (...) {
    }
    bool last = false;
    {
        const std::lock_guard lock(m_gate);
        if (taken)
            m_stretches[*taken].state = Stretch::State::Missed;
        last = --m_readers == 0;
    }
    m_progress.notify_all();
    // The readers' connections and the rows they read are gone: what they
    // took is handed back rather than kept by their threads' pools while
    // the window goes on to its pages. Once, by the last: each hand-back
    // holds up the window's allocations for a moment.
    if (last)
        FreedMemory::GiveBack();
    --gAheadRunning;
}

std::optional<QHash<int, ReportKnownGroup>> ReportGroupsAhead::Take(qsizetype from, qsizetype count)
{
    const qsizetype end = std::min<qsizetype>(from + count, m_values.size());
    if (from < m_from)
        return std::nullopt;
    std::unique_lock lock(m_gate);
    // Every stretch the values lie in has been read, or one of them was
    // missed, or no reader is left to take the ones not yet taken.
    enum class Held { Read, Waiting, Missed };
    const auto held = [&] {
        Held state = Held::Read;
        // The stretches go in the order of their values.
        auto stretch = std::partition_point(m_stretches.cbegin(), m_stretches.cend(),
                                            [&](const Stretch& each) { return each.end <= from; });
        for (; stretch != m_stretches.cend() && stretch->from < end; ++stretch) {
            if (stretch->state == Stretch::State::Missed)
                return Held::Missed;
            if (stretch->state == Stretch::State::Reading)
                state = Held::Waiting;
        }
        if (m_next < end)
            return m_readers > 0 ? Held::Waiting : Held::Missed;
        return state;
    };
    Held state = Held::Waiting;
    m_progress.wait(lock, [&] { return (state = held()) != Held::Waiting; });
    if (state == Held::Missed)
        return std::nullopt;
    // The gathering goes on from where a stretch of it ended: the values
    // before from are never asked for again.
    std::vector<ReportKnownGroup> spent;
    for (; m_takenUpTo < from; ++m_takenUpTo)
        if (const auto group = m_known.find(m_values.at(m_takenUpTo)); group != m_known.end())
            spent.push_back(m_known.take(group.key()));
    QHash<int, ReportKnownGroup> known;
    for (qsizetype i = from; i < end; ++i) {
        if (const auto group = m_known.constFind(m_values.at(i)); group != m_known.cend())
            known.insert(group.key(), group.value());
    }
    lock.unlock();
    letGo(std::move(spent));
    return known;
}

void ReportGroupsAhead::letGo(std::vector<ReportKnownGroup> spent)
{
    std::erase_if(m_lettingGo, [](const std::unique_ptr<BackgroundJob>& job) {
        if (!job->Ended())
            return false;
        job->Wait();
        return true;
    });
    if (spent.empty())
        return;
    auto job = std::make_unique<BackgroundJob>(
        QStringLiteral("Report groups let go"),
        [held = std::make_shared<std::vector<ReportKnownGroup>>(std::move(spent))](const std::atomic<bool>&) {
            held->clear();
        });
    job->Start();
    m_lettingGo.push_back(std::move(job));
}
