#pragma once

#include "data/EntryType.h"
#include "entries/DataViewSettings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class OBDataBase;

// The data viewer's grouped list as plain rows: a header row where a group
// starts, one row per entry, and a subtotal row where a group ends. Built in
// one pass over the query's result, so a list of hundreds of thousands of
// entries costs little more than reading them; texts are formatted only when
// a row is shown.
//
// A subtotal is the sum of the entry rows above it since its group began:
// the same include choice, hidden marks, subset and dates as the list. Its
// hours count time entries only, each as its row shows the hours it holds
// (to the hundredth, or to the minute in hours and minutes), so the
// subtotal reads as the sum of the rows in either display. Where the
// group's client or project has retainer money, its charges leave out the
// entries applied to the retainer (retainer entries themselves stay in).
class DataViewRows {
public:
    enum class Kind : quint8 { Header, Entry, Subtotal };

    enum Flag : quint8 {
        Marked = 1,
        Exported = 2,
        AppliedToRetainer = 4,
        HasExtras = 8, // markup, a tax or a write-off
        LastSubtotal = 16, // the subtotal row of the list's last group
    };

    struct Row {
        qint64 entryID = 0; // entry rows only
        double rate = 0;
        double hours = 0;   // a subtotal row: the group's hours, each to the hundredth
        qint64 minutes = 0; // a subtotal row: the group's hours, each in whole minutes
        double billingRate = 0;
        double total = 0;   // a subtotal row: the group's charges
        qint32 entryDate = 0; // day number
        qint32 projectID = 0;
        EntryType entryType = EntryType::Activity;
        // Indexes into the name table; a header row carries its group's.
        qint32 client = 0;
        qint32 project = 0;
        qint32 category = 0;
        qint32 timekeeper = 0;
        quint32 noteStart = 0;
        quint32 noteLength = 0;
        Kind kind = Kind::Entry;
        quint8 flags = 0;

        [[nodiscard]] bool Has(Flag flag) const { return (flags & flag) != 0; }
    };

    // Rebuilds the rows from the data file for the settings (hideMarked
    // leaves marked entries out). False when a query failed: it is logged
    // to the SQL error log and the rows stay as they were.
    bool Load(OBDataBase& database, const DataViewSettings& settings, bool hideMarked);

    [[nodiscard]] int Count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] const Row& At(int row) const { return m_rows[static_cast<size_t>(row)]; }
    [[nodiscard]] const std::vector<Row>& Rows() const { return m_rows; }
    [[nodiscard]] const QString& Name(qint32 index) const { return m_names[index]; }
    // The entry's note up to its first tab.
    [[nodiscard]] QString Note(const Row& row) const;

    // The group type the rows were built for, and the column of the list
    // that names a group in its header row.
    [[nodiscard]] int Group() const { return m_group; }
    [[nodiscard]] int GroupColumn() const;

    // The number of entry rows that are marked.
    [[nodiscard]] int MarkCount() const { return m_markCount; }
    // The number of marked entries the settings choose that the rows leave
    // out because marked entries are hidden (0 when they are shown).
    [[nodiscard]] int HiddenMarkCount() const { return m_hiddenMarkCount; }
    // Sets an entry row's mark as the data file now holds it.
    void SetMark(int row, bool marked);

    // The ids of the entry rows, in list order; the marked ones only.
    [[nodiscard]] QList<qint64> EntryIDs() const;
    [[nodiscard]] QList<qint64> MarkedEntryIDs() const;

private:
    qint32 nameIndex(const QString& name);

    std::vector<Row> m_rows;
    QStringList m_names;
    QHash<QString, qint32> m_nameIndexes;
    QString m_notes;
    int m_group = DataViewSettings::ByClient;
    int m_markCount = 0;
    int m_hiddenMarkCount = 0;
};
