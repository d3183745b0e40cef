#pragma once

#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportRow.h"

#include <QString>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OBDataBase;
class RecordSet;
class ReportData;
class ReportRowSource;

// One rendering's reader of a group's streamed rest. On its first read it
// opens a read-only connection of its own to the data file, on the thread
// that reads. Each read is one short statement that goes on after the
// order's keys of the last row read, so the data file's read lock lasts
// only for that stretch (the window's saves go on between stretches), no
// row is skipped or read twice across stretches, and memory stays bounded
// however long the rest. Reads go forward; one further back starts over.
// A cursor serves one thread at a time.
class ReportRowCursor {
public:
    // A read-only connection that the cursors of one rendering share, one
    // after the other on its thread: a rendering of many streamed groups
    // opens the data file once, not once a group.
    // Where its renderer asks (sharesReads), their statements of a short
    // while (SharedReadWindow) read within one read transaction, so a
    // rendering of many short groups takes the read lock once for several
    // of them, not once a statement. The read ends at the first read or
    // page turned after that while, and with the renderer's pass.
    struct Connection {
        std::shared_ptr<OBDataBase> db;
        bool sharesReads = false;
        // Whether the rendering reads the same rows again and again (the
        // rows' heights of wrapped cells measured, stretch after stretch, for
        // where each page begins): its connection then keeps many of a big
        // file's pages, and SQLite's default otherwise.
        bool readsAgain = true;
        // Since when the shared read is open; none when it is not.
        std::optional<std::chrono::steady_clock::time_point> readSince;

        Connection();
        ~Connection();
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        // Opens the shared read, unless one is open.
        void BeginRead();
        // Ends the shared read, if one is open.
        void EndRead();
        // Ends it once it has been open for SharedReadWindow.
        void EndLongRead();

        // The rests the renderer goes on to read one after another, in its
        // order (a count, which shares its reads): the rests of a run of
        // short groups read alike are then read in one statement as the
        // first of them is reached, and the next runs beside it, each
        // handed to its group's cursor when that reads it. None: each rest
        // is read on its own.
        void ReadInTurn(std::vector<std::shared_ptr<const ReportRowSource>> rests);
        struct InTurn;
        std::unique_ptr<InTurn> inTurn;
    };

    // About the longest a shared read stays open, a stretch's reading (a
    // save waits no longer for the read lock than for a stretch), and the
    // while set in its place (tests).
    [[nodiscard]] static std::chrono::steady_clock::duration SharedReadWindow();
    static void SetSharedReadWindow(std::chrono::steady_clock::duration window);

    // With shared, the cursor reads through the rendering's connection
    // (opened by the first cursor that reads) instead of one of its own.
    explicit ReportRowCursor(std::shared_ptr<const ReportRowSource> source,
                             std::shared_ptr<Connection> shared = nullptr);
    ~ReportRowCursor();
    ReportRowCursor(const ReportRowCursor&) = delete;
    ReportRowCursor& operator=(const ReportRowCursor&) = delete;

    // Up to count rows of the rest from index first (0: the first row not
    // held), in order, built as the group built its own. False (and no
    // rows) when the data file could not be read.
    // With plain (a builder ReportData::PlainBuilderOf made of the rows'
    // builder), the rows hold only its cells, read from its columns alone;
    // a query the cursor reads by position reads them whole all the same.
    bool Read(qsizetype first, qsizetype count, ReportRows& rows,
              const std::shared_ptr<const ReportData>& plain = nullptr);
    // Where a read stands in the rest: the rows read so far and the order's
    // keys of the last of them.
    struct Position {
        qsizetype next = 0;
        QVariantList after;
    };
    // Where the last Read began its rows (after any it skipped over).
    [[nodiscard]] const Position& LastReadStart() const { return m_lastReadStart; }
    // The next read goes on from a place an earlier cursor of the same rows
    // found (LastReadStart), without reading the rows before it again.
    void GoTo(const Position& position);
    [[nodiscard]] bool Failed() const { return m_failed; }
    // The rests read so far with other groups' in one statement (tests).
    [[nodiscard]] static qsizetype RestsReadInTurn();
    // The runs of rests read so far beside a cursor's own, each on a
    // connection of its own (tests).
    [[nodiscard]] static qsizetype RunsReadBeside();
    // The reads so far that asked for rows before the cursor's place and so
    // started over from the rest's first row (tests).
    [[nodiscard]] static qsizetype ReadsStartedOver();
    // About the most rows a run of rests reads in one statement, and the
    // number set in its place (tests).
    [[nodiscard]] static qsizetype RunRows();
    static void SetRunRows(qsizetype rows);
    // Asked now and then while a stretch is read; true ends the reading, and
    // the read fails without a word in the SQL error log.
    void SetInterrupt(std::function<bool()> interrupt) { m_interrupt = std::move(interrupt); }

private:
    bool open();
    // What a stretch's statement reads: the next count rows; the keys alone
    // of the count-th row from here; or those of the row count rows before
    // the rest's last (0: the last).
    enum class Take { Rows, KeysOfLast, KeysFromEnd };
    // columns: the result's columns a stretch of rows reads; all for none.
    [[nodiscard]] ReportStatement stretchStatement(qsizetype count, Take take, const QStringList& columns) const;
    // The statement's rows, read within the rendering's shared read where
    // it keeps one, and stopped by the interrupt; null when they could not
    // be read (the caller tells why).
    std::unique_ptr<RecordSet> select(const ReportStatement& statement);
    std::unique_ptr<RecordSet> readStretch(qsizetype count, Take take = Take::Rows,
                                           const QStringList& columns = QStringList());
    // Goes on to the rest's row first without reading the rows before it;
    // short of it when the rest ends first. False when the data file could
    // not be read.
    bool skipTo(qsizetype first);
    // The rows read (columns) built as Read builds them: by plain, or as
    // the source's group builds its own.
    static ReportRows buildRows(RecordSet& records, const ReportRowSource& source, const ReportData* plain);
    // The rest's first stretch of up to count rows, as readStretch reads
    // it and Read builds it (a row a record), when its connection read and
    // built it with the rests after it; none when it did not, or could not.
    std::optional<ReportRows> readInTurn(qsizetype count, const QStringList& columns,
                                         const std::shared_ptr<const ReportData>& plain);
    // Reads the run of rests from the one at place on, in one statement,
    // with the runs after it begun beside it, each on a connection of its
    // own, each rest's rows built there for its cursor to take; the rests
    // it could not read so, and those after a run that failed, are read
    // alone.
    void readRun(Connection::InTurn& turn, qsizetype place, qsizetype count, const QStringList& columns,
                 const std::shared_ptr<const ReportData>& plain);
    // Begins reading the runs planned next beside the count, each on a
    // connection of its own.
    void beginBeside(Connection::InTurn& turn, qsizetype count, const QStringList& columns,
                     const std::shared_ptr<const ReportData>& plain) const;
    // Takes the runs read beside up to the one of the rest at place,
    // waiting for those still being read; the next runs are begun once the
    // last is taken.
    void takeBeside(Connection::InTurn& turn, qsizetype place, qsizetype count, const QStringList& columns,
                    const std::shared_ptr<const ReportData>& plain) const;
    // Each rest of a run read, as readStretch would have read its first
    // count rows and Read built them, for its cursor to take; those whose
    // rows changed since are left to read alone.
    struct Handed;
    static std::vector<Handed> handRun(const QList<const ReportRowSource*>& run, RecordSet& records, qsizetype count,
                                       const QStringList& columns, const std::shared_ptr<const ReportData>& plain);
    // Keeps the rests of a run read for their cursors to take.
    static void handOver(Connection::InTurn& turn, std::vector<Handed> handed);
    // A read-only connection to the data file for reading stretches, that
    // keeps up to cacheKB of its pages; null when it could not be opened.
    static std::shared_ptr<OBDataBase> openReadOnly(const QString& file, int cacheKB);
    static int progress(void* cursor);

    std::shared_ptr<const ReportRowSource> m_source;
    std::shared_ptr<Connection> m_shared;
    std::shared_ptr<OBDataBase> m_db;
    // Rows of the rest read so far, and the order's keys of the last one.
    qsizetype m_next = 0;
    QVariantList m_after;
    Position m_lastReadStart;
    bool m_failed = false;
    std::function<bool()> m_interrupt;
};
