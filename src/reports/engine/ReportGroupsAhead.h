#pragma once

#include "core/BackgroundJob.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportGroupSums.h"

#include <QAnyStringView>
#include <QHash>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class OBDataBase;

// How the groups of many values of one column are read together: each
// value's own entries counted from the column's index, then the short ones
// summed apart in one pass that finds each one's first entry in the report's
// order on the way.
struct ReportGroupsRead {
    // The group column, as the criteria name it, and its column.
    QString value;
    ReportColumn column = ReportColumn::JobID;
    // The report's order and conditions (no group value among them).
    QString sortOrder;
    ReportCriteria criteria;
    // As ReportGroupSums::Pass takes them.
    bool leaveApplied = false;
    bool hoursInMinutes = false;
    bool appliedHoursLeave = false;
    // Each group's time entries and expense entries are summed apart too
    // (ReportKnownGroup::kindSums).
    bool keepKinds = false;
    // A value of more entries of its own than this is left unread.
    qsizetype streamAbove = 0;
    // The report's select clause, which reads each short group's first
    // entry's row whole, all of them in one statement; none when empty.
    QString select;
    // What builds those rows into a group's rows, as the report's groups
    // build theirs (ReportData::RowBuilder): with it each short group's
    // first row is also shown and built as its group would, so the group
    // takes them as they are; none when null.
    std::shared_ptr<const ReportData> builder;

    // The groups of the values, by value: a value without entries is
    // missing, and one whose column's index shows it long is there unread.
    // Nothing when a statement failed; it is logged under label unless that
    // is empty (a thread of its own logs nothing).
    [[nodiscard]] std::optional<QHash<int, ReportKnownGroup>> Read(OBDataBase& db, const QList<int>& values,
                                                                   QAnyStringView label = {}) const;
    // About how many entries each of values values had in what Read found
    // of them (at least 1), to size the next values read.
    [[nodiscard]] static double RowsPerValue(const QHash<int, ReportKnownGroup>& known, qsizetype values);
    // The same of entries found of values values in all.
    [[nodiscard]] static double RowsPerValue(qsizetype entries, qsizetype values);
    // The entries of the groups found.
    [[nodiscard]] static qsizetype EntriesOf(const QHash<int, ReportKnownGroup>& known);
};

// The groups of a run's values read ahead of its gathering, on threads of
// their own over read-only connections of their own to the data file, a
// stretch of values at a time, each stretch in one read transaction. Where
// there are more than a few stretches, up to one thread a processor (two at
// least, four at most) reads them, each taking the next stretch not yet
// taken: the stretches are read side by side in the order the gathering
// asks for them. What they read stands for the data file as it was when they
// started: the gathering takes it only while the data file's entries are
// unchanged since (Stamp), and reads the groups itself otherwise.
class ReportGroupsAhead {
public:
    // Reads the groups of values from index from on; stamp: the entries'
    // change stamp when it starts. rowsPerValue: about how many rows each
    // value's groups have, to size the stretches.
    ReportGroupsAhead(QString dataFile, ReportGroupsRead read, QList<int> values, qsizetype from, quint64 stamp,
                      double rowsPerValue);
    // Reading still going on is stopped at its next row and waited for.
    ~ReportGroupsAhead();
    ReportGroupsAhead(const ReportGroupsAhead&) = delete;
    ReportGroupsAhead& operator=(const ReportGroupsAhead&) = delete;

    [[nodiscard]] quint64 Stamp() const { return m_stamp; }
    // The groups of the count values from index from on, once read (waits
    // while they are being read); nothing when they could not be read, or
    // lie before where the reading started. Those before from are let go.
    [[nodiscard]] std::optional<QHash<int, ReportKnownGroup>> Take(qsizetype from, qsizetype count);

    // The readings whose work has not yet ended.
    [[nodiscard]] static int Running();

private:
    // The values from index from up to end, taken by a reader; read once
    // it has handed them over, missed when it could not.
    struct Stretch {
        qsizetype from = 0;
        qsizetype end = 0;
        enum class State { Reading, Read, Missed } state = State::Reading;
    };
    void run(const std::atomic<bool>& stop);
    // Lets go of the groups on a thread of their own.
    void letGo(std::vector<ReportKnownGroup> spent);

    QString m_dataFile;
    ReportGroupsRead m_read;
    QList<int> m_values;
    qsizetype m_from = 0;
    quint64 m_stamp = 0;

    std::mutex m_gate;
    std::condition_variable m_progress;
    // What was read and not yet taken.
    QHash<int, ReportKnownGroup> m_known;
    qsizetype m_takenUpTo = 0;
    // The stretches taken, in the order of their values, up to where the
    // next begins; the rows per value found so far, to size it.
    std::vector<Stretch> m_stretches;
    qsizetype m_next = 0;
    double m_rowsPerValue = 1;
    // The readers not yet ended.
    int m_readers = 0;
    std::vector<std::unique_ptr<BackgroundJob>> m_jobs;
    // The groups taken, let go on threads of their own: a firm's run lets
    // go of a thousand, each with its first rows, which would hold up the
    // gathering's thread (the window's) for some milliseconds.
    std::vector<std::unique_ptr<BackgroundJob>> m_lettingGo;
};
