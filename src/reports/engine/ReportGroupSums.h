#pragma once

#include "core/BackgroundJob.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/ReportSubTotals.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <memory>

class OBDataBase;
class ResultRow;

// The sums of a group's entries as its rows show them, and its entries by
// type: one pass over every entry the group's conditions select. A long
// group's pass runs on a thread of its own (a BackgroundJob), over a
// read-only connection of its own to the data file, in short stretches,
// while the window shows the group's first page; the window takes the result
// once the job's Done arrives, and anything that needs the whole report
// waits for it.
class ReportGroupSums {
public:
    // What the pass gives.
    struct Result {
        ReportSubTotals sums;
        // Every entry once, by entry type (those left out of the money sums
        // too).
        QHash<int, qsizetype> rowsByType;
        // Whether any entry, paid from a retainer or not, carries each of
        // the three taxes (to the cent).
        std::array<bool, 3> taxesCarried{};
        // Every entry the pass met (rowsByType's counts added up, kept as
        // they are counted: a firm's gathering asks it of each group often).
        qsizetype entries = 0;
        // The time entries' sums and the expense entries' sums apart, as
        // the pass sums them, where it was asked to keep them (KeepKinds)
        // and met an entry.
        std::optional<ReportKindSums> kindSums;
        [[nodiscard]] qsizetype Entries() const { return entries; }
        [[nodiscard]] static qsizetype EntriesOf(const QHash<int, qsizetype>& rowsByType)
        {
            qsizetype rows = 0;
            for (const qsizetype each : rowsByType)
                rows += each;
            return rows;
        }
    };

    // The statement of the pass over the entries where selects. leaveApplied:
    // the statement tells which entries are paid from a retainer, so that a
    // pass can leave them out of the money sums. With a group column, each
    // row's value of it comes first, as "GroupValue", so one statement sums
    // the entries of many groups, each of them apart. more: columns read
    // besides the sums, after them.
    [[nodiscard]] static ReportStatement Statement(const ReportCriteria& where, bool leaveApplied,
                                                   const QString& groupColumn = {}, const QStringList& more = {});
    // That statement up to its WHERE.
    [[nodiscard]] static QString Select(const ReportCriteria& where, bool leaveApplied, const QString& groupColumn = {},
                                        const QStringList& more = {});

    // Adds up the rows of that statement, one at a time as the engine steps
    // to them: each amount to the cent, the markup the entry's own, the
    // hours of time entries as printed.
    class Pass {
    public:
        // leaveApplied: the entries paid from a retainer leave the money
        // sums (false: a statement's ATR column is not read); their hours
        // still count, unless appliedHoursLeave (an invoice, whose sums
        // count only the rows it bills). hoursInMinutes: how time entries'
        // hours are shown (read once where the pass is made, as a pass may
        // run on a thread of its own).
        explicit Pass(bool leaveApplied = true, bool hoursInMinutes = ReportEntryAmounts::HoursInMinutes(),
                      bool appliedHoursLeave = false)
            : m_leaveApplied(leaveApplied), m_hoursInMinutes(hoursInMinutes), m_appliedHoursLeave(appliedHoursLeave)
        {
        }
        // A row of that statement, or of any result with the columns it
        // names (an invoice's own rows).
        void Add(const ResultRow& row);
        // The pass also sums the time entries and the expense entries
        // apart (Result::kindSums).
        void KeepKinds() { m_keepKinds = true; }
        // The sums so far; the pass then sums the rows added after afresh,
        // with the columns it found in the first.
        [[nodiscard]] Result Take() { return std::exchange(m_result, Result()); }

    private:
        Result m_result;
        std::optional<ReportEntryAmounts::Columns> m_at;
        bool m_leaveApplied = true;
        bool m_hoursInMinutes = false;
        bool m_appliedHoursLeave = false;
        bool m_keepKinds = false;
        int m_applied = -1;
    };

    // The sum of the data file's retainer entries (their type bound); the
    // entries paid from a retainer are left out of the money sums while it
    // is above 0.
    [[nodiscard]] static QString RetainersQuery();

    // The statement of one stretch of the pass: the entries where selects
    // after the entry id bound (its first value), in the order of their ids,
    // at most as many as its last value; each row's id comes first, as
    // "EntryID". notIndexed: the table is read in the order of its ids,
    // without any other index.
    [[nodiscard]] static ReportStatement StretchStatement(const ReportCriteria& where, bool leaveApplied,
                                                          bool notIndexed, qint64 after, qsizetype rows);
    // The entries a stretch reads at most.
    [[nodiscard]] static qsizetype StretchRows();
    // Sets the rows a stretch reads at most (0: the program's own), for tests.
    static void SetStretchRowsForTests(qsizetype rows);

    // Starts the pass on its own thread over the data file: each stretch of
    // the group's entries is a statement of its own, so the data file's read
    // lock never lasts longer than one stretch and a save made meanwhile goes
    // through between two. askRetainers: the pass itself asks the file
    // whether its retainers leave the applied entries out of the sums.
    // keepKinds: it sums the time entries and the expense entries apart too
    // (Result::kindSums).
    ReportGroupSums(QString dataFile, ReportCriteria where, bool askRetainers = false, bool keepKinds = false);
    // A pass still running is stopped at its next row and waited for.
    ~ReportGroupSums();
    ReportGroupSums(const ReportGroupSums&) = delete;
    ReportGroupSums& operator=(const ReportGroupSums&) = delete;

    // The pass has ended, whether it worked or not; never waits.
    [[nodiscard]] bool Ready() const { return m_job->Ended(); }
    // Sends Done on the thread that started the pass once it has ended,
    // unless it was waited for or stopped first.
    [[nodiscard]] BackgroundJob* Job() const { return m_job.get(); }
    // Waits for the pass; its result, or nothing when the data file could
    // not be read there (the caller reads the sums on its own connection,
    // which logs why).
    const std::optional<Result>& Wait();
    [[nodiscard]] const ReportCriteria& Criteria() const { return m_where; }
    // The pass sums the time entries and the expense entries apart too.
    [[nodiscard]] bool KeepsKinds() const { return m_keepKinds; }
    // Ends the pass at its next row, without a result, and does not wait.
    void Stop();

    // While held (for tests), a pass starts reading only once it is waited
    // for or stopped, so the window can be caught before its totals arrive.
    static void HoldForTests(bool hold);
    // The passes whose work has not yet ended.
    [[nodiscard]] static int Running();

private:
    void run(const std::atomic<bool>& stop);
    bool sumStretches(OBDataBase& db, bool leaveApplied, const std::atomic<bool>& stop, Pass& pass);

    QString m_dataFile;
    ReportCriteria m_where;
    bool m_askRetainers = false;
    bool m_keepKinds = false;
    // The preferences are read where the pass is started, not on its thread.
    bool m_hoursInMinutes = false;
    std::optional<Result> m_result;
    std::mutex m_gate;
    std::condition_variable m_opened;
    bool m_waited = false;
    std::unique_ptr<BackgroundJob> m_job;
};

// What a statement over many groups at once found of one of them: the pass
// over its entries, and its first entry in the report's order.
struct ReportKnownGroup {
    // The pass's sums, and its entries by type and in all.
    ReportSubTotals sums;
    ReportRowSource::TypeCounts rowsByType;
    qsizetype entries = 0;
    [[nodiscard]] qsizetype Entries() const { return entries; }
    // Its time entries' sums and its expense entries' apart, where the
    // statement was asked to keep them.
    std::optional<ReportKindSums> kindSums;
    void Take(ReportGroupSums::Result&& pass)
    {
        sums = std::move(pass.sums);
        rowsByType = ReportRowSource::Compact(pass.rowsByType);
        entries = pass.Entries();
        kindSums = std::move(pass.kindSums);
    }
    int firstEntry = 0;
    // The first entry's values of the order's columns, column by column,
    // where the statement read them.
    ReportRowSource::KeyValues firstKeys;
    // The first entry's row as the select named read it, where the groups
    // were read with one and without a builder.
    std::shared_ptr<const RecordSet> firstRow;
    QString firstRowSelect;
    // Of that row as the report shows it, what the group's header reads
    // (ReportData::HeaderRecord), and the rows a group built of it (with
    // what they tell of it) as builder builds them, where the groups were
    // read with a builder. Without the row whole: a firm's thousand groups
    // read ahead of the gathering would hold every column of each.
    struct Built {
        RecordSet shown;
        std::pair<ReportRows, ReportData::RowFacts> rows;
        std::shared_ptr<const ReportData> builder;
    };
    std::shared_ptr<const Built> firstBuilt;
    // A long group is not read with the others: it is read on its own.
    bool unread = false;
};
