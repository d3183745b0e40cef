#pragma once

#include "data/EntryType.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The entry columns a report condition can name. The SQL name is the entry
// prefix ("de_" or "dle_") followed by the column's own name.
enum class ReportColumn {
    ID,
    InitialID,
    JobID,
    Client,
    Category,
    Timekeeper,
    EntryDate,
    HasMark,
    Type,
    ApplyToRetainer,
    // Only time entries carry these two; the daily-log table has neither.
    InvoiceDate,
    InvoiceNumber,
};

// How a condition compares its column with its values.
enum class ReportOperator {
    Equal,          // column = ?
    NotEqual,       // column <> ?
    AtLeast,        // column >= ?
    AtMost,         // column <= ?
    In,             // column IN (?, ?, ...)
    IsNullOrEqual,  // (column IS NULL OR column = ?)
};

// One condition: a column, an operator and its values (one value for every
// operator but In, which takes the whole list).
struct ReportCondition {
    ReportColumn column = ReportColumn::ID;
    ReportOperator op = ReportOperator::Equal;
    QVariantList values;
    // Part of the group's own condition, which leads the rendered text.
    bool group = false;

    friend bool operator==(const ReportCondition&, const ReportCondition&) = default;
};

// SQL text with "?" placeholders and the values to bind to them, in order.
struct ReportStatement {
    QString sql;
    QVariantList values;
};

// The conditions of a report query, rendered as SQL with placeholders and
// bound values; no value ever enters the text. Conditions name entry columns
// without a table alias, so the same criteria serve the report's joined
// select and plain sums over the entry table.
//
// Group conditions (the grouping column equal to the group's key, a
// sub-sort column equal to its value) come first, in the order they were
// added, then the other conditions in theirs.
//
// The daily-log table has no invoice columns, and its entries are never
// invoiced: with the daily-log prefix, conditions on InvoiceDate and
// InvoiceNumber are left out of the rendered text. The flags HasMark and
// ApplyToRetainer are compared as COALESCE(column, 0): NULL counts as 0.
class ReportCriteria {
public:
    enum class Entries { Time, DailyLog };

    ReportCriteria() = default;
    explicit ReportCriteria(Entries entries) : m_entries(entries) {}

    // Which entry table the conditions name.
    [[nodiscard]] Entries EntryTable() const { return m_entries; }
    void SetEntryTable(Entries entries) { m_entries = entries; }
    [[nodiscard]] bool IsDailyLog() const { return m_entries == Entries::DailyLog; }
    // "de_" or "dle_".
    [[nodiscard]] QString Prefix() const;
    // The column's SQL name under this criteria's prefix.
    [[nodiscard]] QString ColumnName(ReportColumn column) const;
    // The column's own name, without a prefix ("EntryDate").
    [[nodiscard]] static QString BareName(ReportColumn column);
    // The column of a prefixed or bare name ("de_JobID", "dle_EntryDate",
    // "Category"), letter case ignored; nothing for a name not in the list.
    [[nodiscard]] static std::optional<ReportColumn> FindColumn(const QString& name);
    // Whether the daily-log table has the column.
    [[nodiscard]] static bool InDailyLog(ReportColumn column);

    // Appends a condition with one value.
    ReportCriteria& Add(ReportColumn column, ReportOperator op, const QVariant& value);
    // Appends a condition on the entry type, bound as its stored number.
    ReportCriteria& Add(ReportColumn column, ReportOperator op, EntryType type);
    // Appends "column IN (...)" over the ids.
    ReportCriteria& AddIn(ReportColumn column, const QList<int>& ids);
    // Adds a condition of the group: after the group conditions already
    // there, before every other condition.
    ReportCriteria& AddGroupCondition(ReportColumn column, ReportOperator op, const QVariant& value);
    ReportCriteria& AddGroupIn(ReportColumn column, const QList<int>& ids);

    // Takes other's group conditions in place of its own where they are
    // the same: the two hold one list.
    void ShareGroupConditions(const ReportCriteria& other)
    {
        if (m_group == other.m_group)
            m_group = other.m_group;
    }

    // Removes every condition on the column; the number removed.
    int Remove(ReportColumn column);
    // Removes the group conditions; the others stay.
    void RemoveGroupConditions();
    // Points every single-project condition (any condition on JobID but an
    // IN list) at the project: "JobID = jobID".
    void ReplaceJobID(int jobID);

    // Every condition in order: the group's own first, then the others.
    [[nodiscard]] QList<ReportCondition> Conditions() const { return m_group + m_others; }
    // The group's own conditions, and the others, each in order.
    [[nodiscard]] const QList<ReportCondition>& GroupConditions() const { return m_group; }
    [[nodiscard]] const QList<ReportCondition>& OtherConditions() const { return m_others; }
    [[nodiscard]] bool IsEmpty() const { return m_group.isEmpty() && m_others.isEmpty(); }

    // " AND a AND b": to follow a condition the statement already has;
    // empty when there is no condition.
    [[nodiscard]] ReportStatement AndClause() const;
    // " WHERE a AND b"; empty when there is no condition.
    [[nodiscard]] ReportStatement WhereClause() const;
    // "a AND b" with no WHERE; empty when there is no condition. An equal
    // condition on a column of unindexed is written "+column = ?": the same
    // test, which keeps the engine from reading that column's index.
    [[nodiscard]] ReportStatement Joined(const QList<ReportColumn>& unindexed = {}) const;
    // Joined's text alone, without gathering its values.
    [[nodiscard]] QString JoinedText(const QList<ReportColumn>& unindexed = {}) const;
    // The column of an equal condition whose SQL name is name (letter case
    // ignored): every row the criteria select holds the condition's value
    // there. Nothing when no such condition is there.
    [[nodiscard]] std::optional<ReportColumn> EqualColumn(const QString& name) const;
    // before + the WHERE clause + after: a whole statement.
    [[nodiscard]] ReportStatement Statement(const QString& before, const QString& after = {}) const;

    friend bool operator==(const ReportCriteria&, const ReportCriteria&) = default;

private:
    ReportCriteria& insert(ReportCondition condition);
    // Joined's text, worked out.
    [[nodiscard]] QString joinedText(const QList<ReportColumn>& unindexed) const;
    // Joined's text as last worked out for conditions of the same columns,
    // operators and list sizes; values, where given, gathers the values.
    [[nodiscard]] QString keptText(const QList<ReportColumn>& unindexed, QVariantList* values) const;

    // Calls f with every condition in order.
    template <typename F>
    void forEach(F&& f) const
    {
        for (const ReportCondition& condition : m_group)
            f(condition);
        for (const ReportCondition& condition : m_others)
            f(condition);
    }

    Entries m_entries = Entries::Time;
    // The group's own conditions, and the report's others. Held apart: every
    // group of a report copies the report's criteria and adds its own, and
    // so shares the report's list of the others in place of a copy each.
    QList<ReportCondition> m_group;
    QList<ReportCondition> m_others;
};
