#include "reports/engine/ReportRowCursor.h"

#include "core/FailureLogs.h"
#include "core/ParallelRuns.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportRowSource.h"

#include <sqlite3.h>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Where a select's columns end.
constexpr QLatin1StringView kFrom(" FROM ");

// The ORDER BY terms (each a column and a direction, or a column alone)
// in the order's reverse.
QString reversed(const QString& order)
{
    QStringList terms;
    for (const ReportRowSource::OrderKey& key : ReportRowSource::OrderKeys(order).value_or(QList<ReportRowSource::OrderKey>{}))
        terms << key.column + (key.descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    return terms.join(QStringLiteral(", "));
}

QString keyAlias(qsizetype index)
{
    return QStringLiteral("qm_key%1").arg(index);
}

// A run of rests read in one statement reads about so many rows (their
// held rows among them), of at most so many groups: few, so that a count
// goes on with the first run while the next ones are read beside it.
std::atomic<qsizetype> gInTurnRows = 250;
constexpr qsizetype kInTurnGroups = 200;
// Runs read side by side at most, one a connection. Each of the others
// reads its runs' pages once: it keeps few of them.
constexpr int kInTurnLanes = 8;
// The runs begun beside a count at once, for each lane: short runs, so
// that the count goes on with the first while the next are read.
constexpr size_t kRunsALane = 4;
// What each lane keeps of the pages it reads: its index's upper pages. Up
// to seven lanes of a firm's wrapped notes each filled a quarter of a MB
// with rows' pages it never reads again.
constexpr int kLaneCacheKB = 64;
// The pages the cursor's own connection keeps: SQLite's default, and at most
// (in a big file) this many KiB.
constexpr qint64 kCursorCacheKB = 2000;
constexpr qint64 kMostCursorCacheKB = 16000;

std::atomic<qsizetype> gReadInTurn = 0;
std::atomic<qsizetype> gRunsBeside = 0;
std::atomic<qsizetype> gStartedOver = 0;

std::atomic<std::chrono::steady_clock::duration::rep> gSharedReadWindow =
    std::chrono::steady_clock::duration(std::chrono::milliseconds(4)).count();

} // namespace

std::chrono::steady_clock::duration ReportRowCursor::SharedReadWindow()
{
    return std::chrono::steady_clock::duration(gSharedReadWindow.load());
}

void ReportRowCursor::SetSharedReadWindow(std::chrono::steady_clock::duration window)
{
    gSharedReadWindow = window.count();
}

// The rests a count reads in turn, and those of them read already with
// others, each until its cursor takes it.
struct ReportRowCursor::Connection::InTurn {
    std::vector<std::shared_ptr<const ReportRowSource>> rests;
    QHash<const ReportRowSource*, qsizetype> at;
    // The rests before this one were read, or are read alone.
    qsizetype next = 0;
    struct Rest {
        // What a stretch of it reads: these columns (all for none), its
        // rows built by plain (none: as its group builds its own).
        QStringList columns;
        std::shared_ptr<const ReportData> plain;
        ReportRows rows;
        // The order's keys of its last row.
        QVariantList after;
    };
    std::unordered_map<const ReportRowSource*, Rest> read;
    // A run's statement could not be read: the rest go on alone.
    bool failed = false;
    // The connections the runs read beside the cursor's own go through,
    // those not reading now; a run takes one, or opens one where none is
    // free.
    std::mutex laneLock;
    std::vector<std::shared_ptr<OBDataBase>> lanes;
    // The runs still read beside the count, each taken as the count
    // reaches its rests; they go before the connections they read through.
    struct Beside;
    std::unique_ptr<Beside> beside;
};

// A rest of a run read, for its cursor to take.
struct ReportRowCursor::Handed {
    const ReportRowSource* rest = nullptr;
    Connection::InTurn::Rest taken;
};

// Runs read on the lanes while the count goes on, and the first not yet
// taken.
struct ReportRowCursor::Connection::InTurn::Beside {
    // The place of a run's first rest, its rests and statement, and what
    // reading it gave (none: it could not be read).
    struct Run {
        qsizetype from = 0;
        QList<const ReportRowSource*> rests;
        ReportStatement statement;
        std::optional<std::vector<Handed>> handed;
    };
    std::vector<Run> runs;
    size_t taken = 0;
    // Last, so that it goes first: the reads, waited for as they go.
    std::unique_ptr<ParallelRuns::Begun> reads;
};

ReportRowCursor::Connection::Connection() = default;

ReportRowCursor::Connection::~Connection()
{
    EndRead();
}

void ReportRowCursor::Connection::ReadInTurn(std::vector<std::shared_ptr<const ReportRowSource>> rests)
{
    inTurn.reset();
    if (rests.empty())
        return;
    inTurn = std::make_unique<InTurn>();
    for (qsizetype i = 0; i < qsizetype(rests.size()); ++i)
        inTurn->at.insert(rests[size_t(i)].get(), i);
    inTurn->rests = std::move(rests);
}

qsizetype ReportRowCursor::RestsReadInTurn()
{
    return gReadInTurn.load();
}

qsizetype ReportRowCursor::RunsReadBeside()
{
    return gRunsBeside.load();
}

qsizetype ReportRowCursor::ReadsStartedOver()
{
    return gStartedOver.load();
}

qsizetype ReportRowCursor::RunRows()
{
    return gInTurnRows.load();
}

void ReportRowCursor::SetRunRows(qsizetype rows)
{
    gInTurnRows = rows;
}

void ReportRowCursor::Connection::BeginRead()
{
    if (!sharesReads || readSince || !db)
        return;
    if (db->Execute(QStringLiteral("BEGIN")))
        readSince = std::chrono::steady_clock::now();
}

void ReportRowCursor::Connection::EndRead()
{
    if (!readSince)
        return;
    readSince.reset();
    if (db)
        db->Execute(QStringLiteral("COMMIT"));
}

void ReportRowCursor::Connection::EndLongRead()
{
    if (readSince && std::chrono::steady_clock::now() - *readSince >= SharedReadWindow())
        EndRead();
}

ReportRowCursor::ReportRowCursor(std::shared_ptr<const ReportRowSource> source, std::shared_ptr<Connection> shared)
    : m_source(std::move(source)), m_shared(std::move(shared))
{
    if (m_source)
        m_after = m_source->Start();
}

ReportRowCursor::~ReportRowCursor() = default;

bool ReportRowCursor::open()
{
    return Trail("ReportRowCursor.open", [&]() -> bool {
        if (m_shared && m_shared->db && m_shared->db->FilePath() == m_source->DataFile()) {
            m_db = m_shared->db;
            return true;
        }
        // The rows are read a stretch at a time, their pages kept as a
        // connection keeps them by default. Where the rendering reads its
        // rows again and again, the next stretch (of this group, or of the
        // next, whose entries were often made on the same days) reads many
        // of the same pages again: in a big file, whose rows of a day lie on
        // more pages, an eighth of the file is kept, up to 16 MB.
        const qint64 fileKB = QFileInfo(m_source->DataFile()).size() / 1024;
        const bool readsAgain = !m_shared || m_shared->readsAgain;
        const qint64 cacheKB =
            readsAgain ? std::clamp<qint64>(fileKB / 8, kCursorCacheKB, kMostCursorCacheKB) : kCursorCacheKB;
        std::shared_ptr<OBDataBase> db = openReadOnly(m_source->DataFile(), int(cacheKB));
        if (!db)
            return false;
        m_db = std::move(db);
        if (m_shared)
            m_shared->db = m_db;
        return true;
    });
}

int ReportRowCursor::progress(void* cursor)
{
    const auto* self = static_cast<const ReportRowCursor*>(cursor);
    return self->m_interrupt && self->m_interrupt() ? 1 : 0;
}

ReportStatement ReportRowCursor::stretchStatement(qsizetype count, Take take, const QStringList& columns) const
{
    const QList<ReportRowSource::OrderKey>& keys = m_source->Keys();
    ReportStatement stretch;
    std::optional<QString> alone;
    if (keys.isEmpty() || m_after.isEmpty()) {
        // Without the held rows' last keys the first stretch starts after
        // the held rows by count; a query of another shape is read by
        // position all along.
        stretch.sql = m_source->Sql() + QStringLiteral(" LIMIT ? OFFSET ?");
        stretch.values = m_source->Values();
        stretch.values << static_cast<qlonglong>(count) << static_cast<qlonglong>(m_source->Held() + m_next);
    } else {
        // Each stretch goes on after the keys of the last row read, in a
        // statement of its own: no read lock lasts from one stretch to the
        // next, and a save in between moves no row across the seam. The
        // first key's bound comes first, so that the engine starts its
        // index there.
        // Some columns alone are read from the entries' table alone where
        // they are its own (the engine then looks up nothing joined to it).
        if (take == Take::Rows && !columns.isEmpty())
            alone = m_source->SelectOf(columns);
        const QString select = alone ? *alone : m_source->Select();
        const QVariant first = m_after.at(0);
        QString bound;
        if (!keys.at(0).descending && !first.isNull()) {
            bound = keys.at(0).column + QStringLiteral(" >= ? AND ");
            stretch.values << first;
        }
        stretch.values << m_source->Values();
        QStringList past;
        QString same;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const ReportRowSource::OrderKey& key = keys.at(k);
            const QVariant& value = m_after.at(k);
            QString after;
            if (value.isNull()) {
                // Nulls sort first: after a null come the values, or in a
                // descending key nothing.
                after = key.descending ? QStringLiteral("0") : key.column + QStringLiteral(" IS NOT NULL");
            } else {
                after = key.descending ? QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(key.column)
                                       : key.column + QStringLiteral(" > ?");
            }
            QVariantList own;
            for (qsizetype j = 0; j < k; ++j)
                own << m_after.at(j);
            if (!value.isNull())
                own << value;
            past << QStringLiteral("(") + same + after + QStringLiteral(")");
            stretch.values << own;
            same += key.column + QStringLiteral(" IS ? AND ");
        }
        const bool seek = !bound.isEmpty() && m_source->SeeksByFirstKey(m_db.get());
        const QString& order = seek ? m_source->SeekOrder() : m_source->Order();
        stretch.sql = select + QStringLiteral(" WHERE ") + bound + QStringLiteral("(")
                      + (seek ? m_source->SeekConditions() : m_source->Conditions()) + QStringLiteral(") AND (")
                      + past.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY ")
                      + (take == Take::KeysFromEnd ? reversed(order) : order);
        // Rows passed over give their keys alone, from the last of them.
        stretch.sql += take == Take::Rows ? QStringLiteral(" LIMIT ?") : QStringLiteral(" LIMIT 1 OFFSET ?");
        stretch.values << static_cast<qlonglong>(take == Take::KeysOfLast ? count - 1 : count);
    }
    // The keys of each row come first, under names of their own; rows
    // passed over give nothing else.
    if (!keys.isEmpty()) {
        QStringList named;
        for (qsizetype k = 0; k < keys.size(); ++k)
            named << keys.at(k).column + QStringLiteral(" AS ") + keyAlias(k);
        const QString select = QStringLiteral("SELECT ") + named.join(QStringLiteral(", "));
        if (take != Take::Rows)
            stretch.sql = select + stretch.sql.mid(m_source->Select().indexOf(kFrom, 0, Qt::CaseInsensitive));
        else
            stretch.sql = select + QStringLiteral(", ") + stretch.sql.mid(QStringLiteral("SELECT ").size());
        // Other columns alone are taken from the stretch as it reads whole:
        // the engine then works out none of the others, nor looks up what
        // only they show.
        if (take == Take::Rows && !columns.isEmpty() && !alone) {
            QStringList taken;
            for (qsizetype k = 0; k < keys.size(); ++k)
                taken << keyAlias(k);
            for (const QString& column : columns)
                taken << QStringLiteral("[%1] AS [%1]").arg(column);
            stretch.sql = QStringLiteral("SELECT ") + taken.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
                          + stretch.sql + QStringLiteral(")");
        }
    }
    return stretch;
}

std::unique_ptr<RecordSet> ReportRowCursor::select(const ReportStatement& statement)
{
    if (m_interrupt)
        sqlite3_progress_handler(m_db->GetEngineDB(), 1000, &ReportRowCursor::progress, this);
    // Within the rendering's shared read, where it keeps one.
    Connection* shared = m_shared && m_shared->db == m_db ? m_shared.get() : nullptr;
    if (shared)
        shared->BeginRead();
    std::unique_ptr<RecordSet> records = m_db->DBSelect(statement.sql, statement.values);
    sqlite3_progress_handler(m_db->GetEngineDB(), 0, nullptr, nullptr);
    if (shared) {
        if (records)
            shared->EndLongRead();
        else
            shared->EndRead();
    }
    return records;
}

std::unique_ptr<RecordSet> ReportRowCursor::readStretch(qsizetype count, Take take, const QStringList& columns)
{
    return Trail("ReportRowCursor.readStretch", [&]() -> std::unique_ptr<RecordSet> {
        std::unique_ptr<RecordSet> records = select(stretchStatement(count, take, columns));
        if (!records) {
            if (!(m_interrupt && m_interrupt()))
                Globals::SQLError(QStringLiteral("ReportRowCursor.Read"), m_db.get());
            return nullptr;
        }
        const qsizetype width = m_source->Keys().size();
        if (width == 0)
            return records;
        // The keys of the last row are where the next stretch starts; the
        // rows go on without them.
        QStringList names = records->Columns().mid(width);
        std::vector<QVariantList> rows = records->TakeRows();
        if (!rows.empty())
            m_after = rows.back().mid(0, width);
        for (QVariantList& row : rows)
            row.remove(0, std::min(width, row.size()));
        return std::make_unique<RecordSet>(std::move(names), std::move(rows));
    });
}

ReportRows ReportRowCursor::buildRows(RecordSet& records, const ReportRowSource& source, const ReportData* plain)
{
    // Cells shown as stored need no figures worked out.
    if (plain)
        return plain->BuildRowsOf(records);
    const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(std::move(records), false);
    return source.Builder().BuildRowsOf(*shown);
}

std::optional<ReportRows> ReportRowCursor::readInTurn(qsizetype count, const QStringList& columns,
                                                      const std::shared_ptr<const ReportData>& plain)
{
    Connection::InTurn* turn =
        m_shared && m_shared->db == m_db && m_shared->sharesReads ? m_shared->inTurn.get() : nullptr;
    if (!turn || m_next != 0 || m_source->Start().isEmpty() || m_after != m_source->Start())
        return std::nullopt;
    auto found = turn->read.find(m_source.get());
    if (found == turn->read.end()) {
        const auto place = turn->at.constFind(m_source.get());
        if (turn->failed || place == turn->at.cend())
            return std::nullopt;
        // A rest planned already was read beside, or is being read.
        if (*place < turn->next)
            takeBeside(*turn, *place, count, columns, plain);
        else
            readRun(*turn, *place, count, columns, plain);
        found = turn->read.find(m_source.get());
        if (found == turn->read.end())
            return std::nullopt;
    }
    Connection::InTurn::Rest rest = std::move(found->second);
    turn->read.erase(found);
    // Taken as read only where this read builds its rows as they were
    // built (its own plain builder, made apart, builds alike).
    if (rest.columns != columns || !rest.plain != !plain
        || (plain && rest.plain != plain && !plain->BuildsAs(*rest.plain)))
        return std::nullopt;
    m_after = std::move(rest.after);
    ++gReadInTurn;
    return std::move(rest.rows);
}

namespace {

// The rests of one statement of a run, and the place after the last rest
// looked at.
struct PlannedRun {
    QList<const ReportRowSource*> rests;
    qsizetype next = 0;
};

// The rest at place and the short ones read alike after it, while they are
// about a stretch of shared reads; the others are read alone.
PlannedRun planRun(const std::vector<std::shared_ptr<const ReportRowSource>>& rests, qsizetype place,
                   qsizetype count)
{
    const ReportRowSource& first = *rests[size_t(place)];
    const auto fits = [&](const ReportRowSource& rest) {
        return rest.Count() > 0 && rest.Count() <= count && first.ReadsAlike(rest);
    };
    PlannedRun run;
    qsizetype rows = 0;
    qsizetype next = place;
    for (; next < qsizetype(rests.size()) && run.rests.size() < kInTurnGroups; ++next) {
        const ReportRowSource& rest = *rests[size_t(next)];
        if (!fits(rest)) {
            if (run.rests.isEmpty())
                break;
            continue;
        }
        const qsizetype more = rest.Held() + rest.Count();
        if (!run.rests.isEmpty() && rows + more > gInTurnRows.load())
            break;
        run.rests << &rest;
        rows += more;
    }
    run.next = std::max(next, place + 1);
    return run;
}

} // namespace

std::shared_ptr<OBDataBase> ReportRowCursor::openReadOnly(const QString& file, int cacheKB)
{
    auto db = std::make_shared<OBDataBase>(file);
    if (!db->Connect(false, false, true))
        return nullptr;
    db->DBExecute(QStringLiteral("PRAGMA cache_size = -%1").arg(cacheKB));
    return db;
}

void ReportRowCursor::readRun(Connection::InTurn& turn, qsizetype place, qsizetype count, const QStringList& columns,
                              const std::shared_ptr<const ReportData>& plain)
{
    // Runs still read beside were passed over: their lanes read anew.
    turn.beside.reset();
    // This run is read through the cursor's own connection and shared
    // read, and so stopped by its interrupt, once the runs after it are
    // begun on the lanes beside it.
    const PlannedRun run = planRun(turn.rests, place, count);
    turn.next = run.next;
    // A rest alone reads as it would anyway.
    if (run.rests.size() < 2)
        return;
    const std::optional<ReportStatement> statement = ReportRowSource::RowsOfGroups(run.rests, columns);
    if (!statement) {
        turn.failed = true;
        return;
    }
    beginBeside(turn, count, columns, plain);
    const std::unique_ptr<RecordSet> read = select(*statement);
    if (!read) {
        // Each rest from here is read alone, which tells what went wrong.
        turn.failed = true;
        turn.beside.reset();
        return;
    }
    handOver(turn, handRun(run.rests, *read, count, columns, plain));
}

void ReportRowCursor::handOver(Connection::InTurn& turn, std::vector<Handed> handed)
{
    for (Handed& rest : handed)
        turn.read.insert_or_assign(rest.rest, std::move(rest.taken));
}

void ReportRowCursor::beginBeside(Connection::InTurn& turn, qsizetype count, const QStringList& columns,
                                  const std::shared_ptr<const ReportData>& plain) const
{
    // A few runs for each processor the machine has beside the count's
    // (up to seven), read side by side, one a lane at a time: each in a
    // statement of its own on a connection of its own, short enough to end
    // soon after a stop. Each run's rows are built where it is read.
    const size_t most = size_t(std::clamp(ParallelRuns::Lanes() - 1, 0, kInTurnLanes - 1)) * kRunsALane;
    auto beside = std::make_unique<Connection::InTurn::Beside>();
    for (qsizetype from = turn.next; beside->runs.size() < most && from < qsizetype(turn.rests.size());) {
        PlannedRun run = planRun(turn.rests, from, count);
        if (run.rests.size() < 2) {
            from = turn.next = run.next;
            continue;
        }
        std::optional<ReportStatement> statement = ReportRowSource::RowsOfGroups(run.rests, columns);
        // Planned again, and read alone, when the count reaches it.
        if (!statement)
            break;
        beside->runs.push_back({from, std::move(run.rests), std::move(*statement), std::nullopt});
        from = turn.next = run.next;
    }
    const size_t runs = beside->runs.size();
    if (runs == 0)
        return;
    gRunsBeside += qsizetype(runs);
    const auto read = [at = &turn, reading = beside.get(), file = m_source->DataFile(), count, columns,
                       plain](int r) {
        std::shared_ptr<OBDataBase> lane;
        {
            const std::lock_guard held(at->laneLock);
            if (!at->lanes.empty()) {
                lane = std::move(at->lanes.back());
                at->lanes.pop_back();
            }
        }
        if (!lane)
            lane = openReadOnly(file, kLaneCacheKB);
        Connection::InTurn::Beside::Run& run = reading->runs[size_t(r)];
        if (const auto records = lane ? lane->DBSelect(run.statement.sql, run.statement.values) : nullptr)
            run.handed = handRun(run.rests, *records, count, columns, plain);
        if (lane) {
            const std::lock_guard held(at->laneLock);
            at->lanes.push_back(std::move(lane));
        }
    };
    beside->reads = std::make_unique<ParallelRuns::Begun>(int(runs), read);
    turn.beside = std::move(beside);
}

void ReportRowCursor::takeBeside(Connection::InTurn& turn, qsizetype place, qsizetype count,
                                 const QStringList& columns, const std::shared_ptr<const ReportData>& plain) const
{
    while (turn.beside && turn.beside->taken < turn.beside->runs.size()
           && turn.beside->runs[turn.beside->taken].from <= place) {
        Connection::InTurn::Beside& reading = *turn.beside;
        const size_t r = reading.taken++;
        reading.reads->Wait(int(r));
        std::optional<std::vector<Handed>>& run = reading.runs[r].handed;
        if (!run) {
            // Each rest from here is read alone, which tells what went
            // wrong.
            turn.failed = true;
            turn.beside.reset();
            return;
        }
        handOver(turn, std::move(*run));
        run.reset();
        // The next runs are read while the count takes these.
        if (reading.taken == reading.runs.size()) {
            turn.beside.reset();
            beginBeside(turn, count, columns, plain);
        }
    }
}

std::vector<ReportRowCursor::Handed> ReportRowCursor::handRun(const QList<const ReportRowSource*>& run,
                                                              RecordSet& records, qsizetype count,
                                                              const QStringList& columns,
                                                              const std::shared_ptr<const ReportData>& plain)
{
    std::vector<Handed> handed;
    const qsizetype keys = run.front()->Keys().size();
    const qsizetype width = 1 + keys;
    QHash<int, std::vector<QVariantList>> byGroup;
    for (QVariantList& row : records.TakeRows()) {
        const int group = row.value(0).toInt();
        byGroup[group].push_back(std::move(row));
    }
    const QStringList names = records.Columns().mid(width);
    for (const ReportRowSource* rest : run) {
        // Taken from (a group twice in the run reads alone the second
        // time).
        std::vector<QVariantList>& all = byGroup[*rest->GroupValue()];
        // The group's held rows come first and end where its rest starts;
        // a group whose rows have changed since reads alone.
        const qsizetype held = rest->Held();
        const qsizetype total = qsizetype(all.size());
        if (held < 1 || total < held || total - held > count || all[size_t(held - 1)].mid(1, keys) != rest->Start())
            continue;
        Connection::InTurn::Rest taken{columns, plain, {}, rest->Start()};
        if (total > held)
            taken.after = all.back().mid(1, keys);
        std::vector<QVariantList> rows;
        rows.reserve(size_t(total - held));
        for (qsizetype r = held; r < total; ++r) {
            QVariantList& row = rows.emplace_back(std::move(all[size_t(r)]));
            row.remove(0, width);
        }
        all.clear();
        // Built as Read builds them (all rests of a run build alike).
        RecordSet part(names, std::move(rows));
        taken.rows = buildRows(part, *rest, plain.get());
        handed.push_back({rest, std::move(taken)});
    }
    return handed;
}

bool ReportRowCursor::skipTo(qsizetype first)
{
    // Read by count, the next stretch starts at its row by itself.
    if (m_source->Keys().isEmpty() || m_after.isEmpty()) {
        m_next = first;
        return true;
    }
    // Keyed, the rows passed over are stepped past in the engine and only
    // the keys of the row before first come back: where the next stretch
    // goes on. Nearer the rest's end than to here, that row is counted back
    // from the end.
    const qsizetype rest = m_source->Count();
    const bool fromEnd = first <= rest && first - m_next > rest - first;
    const auto before =
        fromEnd ? readStretch(rest - first, Take::KeysFromEnd) : readStretch(first - m_next, Take::KeysOfLast);
    if (!before)
        return false;
    // None when the rest ends before first.
    if (before->RecordCount() > 0)
        m_next = first;
    return true;
}

bool ReportRowCursor::Read(qsizetype first, qsizetype count, ReportRows& rows,
                           const std::shared_ptr<const ReportData>& plainBuilder)
{
    return Trail("ReportRowCursor.Read", [&]() -> bool {
        rows.clear();
        if (m_failed || !m_source)
            return false;
        if (!m_db && !open()) {
            m_failed = true;
            return false;
        }
        if (count <= 0 || first < 0)
            return true;
        // The rows are read forward: a read further back starts over.
        if (first < m_next) {
            m_next = 0;
            m_after = m_source->Start();
            ++gStartedOver;
        }
        if (m_next < first) {
            if (!skipTo(first)) {
                m_failed = true;
                return false;
            }
            // The rest ends before first.
            if (m_next < first)
                return true;
        }
        m_lastReadStart = {m_next, m_after};
        // Read by position, a stretch is read whole: its rows' order is the
        // statement's own only so.
        const std::shared_ptr<const ReportData> plain =
            m_source->Keys().isEmpty() || m_after.isEmpty() ? nullptr : plainBuilder;
        const QStringList columns = plain ? plain->PlainColumns() : QStringList();
        if (std::optional<ReportRows> built = readInTurn(count, columns, plain)) {
            m_next += built->size();
            rows = std::move(*built);
            return true;
        }
        const std::unique_ptr<RecordSet> records = readStretch(count, Take::Rows, columns);
        if (!records) {
            m_failed = true;
            return false;
        }
        m_next += records->RecordCount();
        rows = buildRows(*records, *m_source, plain.get());
        return true;
    });
}

void ReportRowCursor::GoTo(const Position& position)
{
    // Keys or none, the place reads on as the cursor that found it read on
    // (by the keys, or by count where there were none).
    if (position.next < 0)
        return;
    m_next = position.next;
    m_after = position.after;
}
