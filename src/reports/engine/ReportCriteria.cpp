/*
 * Builds the WHERE part of report queries from a list of conditions, keeping values out of the
 * text. Conditions enter through insert, which files them in the group list or the other list;
 * rendering walks the first list and then the second. keptText gathers the values and looks for a
 * text already rendered for conditions of the same shape, and joinedText renders it when there is
 * none. Joined pairs the two, and AndClause, WhereClause and Statement build on Joined. The order
 * of the "?" marks and of the values must stay the same throughout.
 */
#include "reports/engine/ReportCriteria.h"

#include "core/KeptLast.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {

struct ColumnInfo {
    ReportColumn column;
    const char* name;
    bool inDailyLog;
};

// Rows are found by their column, not by position, so their order is free except for the first,
// which info falls back on. A column with false in the last field is dropped from daily-log text
// and values.
constexpr std::array<ColumnInfo, 12> kColumns{{
    {ReportColumn::ID, "ID", true},
    {ReportColumn::InitialID, "InitialID", true},
    {ReportColumn::JobID, "JobID", true},
    {ReportColumn::Client, "Client", true},
    {ReportColumn::Category, "Category", true},
    {ReportColumn::Timekeeper, "Timekeeper", true},
    {ReportColumn::EntryDate, "EntryDate", true},
    {ReportColumn::HasMark, "HasMark", true},
    {ReportColumn::Type, "Type", true},
    {ReportColumn::ApplyToRetainer, "ApplyToRetainer", true},
    {ReportColumn::InvoiceDate, "InvoiceDate", false},
    {ReportColumn::InvoiceNumber, "InvoiceNumber", false},
}};

const ColumnInfo& info(ReportColumn column)
{
    for (const auto& entry : kColumns) {
        if (entry.column == column)
            return entry;
    }
    // Reached only for a column without a row in the table, which is then treated as ID.
    return kColumns.front();
}

QVariantList idValues(const QList<int>& ids)
{
    QVariantList values;
    values.reserve(ids.size());
    for (const int id : ids)
        values.append(id);
    return values;
}

} // namespace

QString ReportCriteria::Prefix() const
{
    return IsDailyLog() ? QStringLiteral("dle_") : QStringLiteral("de_");
}

QString ReportCriteria::ColumnName(ReportColumn column) const
{
    return Prefix() + BareName(column);
}

QString ReportCriteria::BareName(ReportColumn column)
{
    return QString::fromLatin1(info(column).name);
}

// At most one prefix is cut, whichever table it belongs to: " DE_jobid " gives JobID, while
// "de_dle_ID" leaves "dle_ID" and finds nothing.
std::optional<ReportColumn> ReportCriteria::FindColumn(const QString& name)
{
    QString bare = name.trimmed();
    for (const QLatin1StringView prefix : {QLatin1StringView("dle_"), QLatin1StringView("de_")}) {
        if (bare.startsWith(prefix, Qt::CaseInsensitive)) {
            bare = bare.mid(prefix.size());
            break;
        }
    }
    for (const auto& entry : kColumns) {
        if (bare.compare(QLatin1StringView(entry.name), Qt::CaseInsensitive) == 0)
            return entry.column;
    }
    return std::nullopt;
}

bool ReportCriteria::InDailyLog(ReportColumn column)
{
    return info(column).inDailyLog;
}

// With In the value has to hold a list, since toList gives an empty list for a plain number. With
// the other operators the value becomes the single entry of the list.
ReportCriteria& ReportCriteria::Add(ReportColumn column, ReportOperator op, const QVariant& value)
{
    return insert({column, op, op == ReportOperator::In ? value.toList() : QVariantList{value}, false});
}

ReportCriteria& ReportCriteria::Add(ReportColumn column, ReportOperator op, EntryType type)
{
    return Add(column, op, QVariant(StoredNumber(type)));
}

ReportCriteria& ReportCriteria::AddIn(ReportColumn column, const QList<int>& ids)
{
    return insert({column, ReportOperator::In, idValues(ids), false});
}

ReportCriteria& ReportCriteria::AddGroupCondition(ReportColumn column, ReportOperator op, const QVariant& value)
{
    return insert({column, op, op == ReportOperator::In ? value.toList() : QVariantList{value}, true});
}

ReportCriteria& ReportCriteria::AddGroupIn(ReportColumn column, const QList<int>& ids)
{
    return insert({column, ReportOperator::In, idValues(ids), true});
}

// Files the condition by its group flag alone, so the flag decides its place in the text. An
// append detaches the list it changes, and criteria copied earlier keep theirs.
ReportCriteria& ReportCriteria::insert(ReportCondition condition)
{
    if (!condition.group) {
        m_others.append(std::move(condition));
        return *this;
    }
    m_group.append(std::move(condition));
    // Every group of a report keeps its own: no room beyond them.
    m_group.squeeze();
    return *this;
}

int ReportCriteria::Remove(ReportColumn column)
{
    const auto onColumn = [column](const ReportCondition& condition) { return condition.column == column; };
    return static_cast<int>(m_group.removeIf(onColumn) + m_others.removeIf(onColumn));
}

void ReportCriteria::RemoveGroupConditions()
{
    // Other criteria that share this list keep their conditions, as QList is implicitly shared.
    m_group.clear();
}

// The old operator is lost along with the old value: "JobID <> 5" becomes "JobID = 7" for project
// 7. Nothing is added when no condition matches.
void ReportCriteria::ReplaceJobID(int jobID)
{
    for (QList<ReportCondition>* conditions : {&m_group, &m_others}) {
        // Only a list that holds such a condition is changed, and so made
        // its own.
        const auto onJob = [](const ReportCondition& condition) {
            return condition.column == ReportColumn::JobID && condition.op != ReportOperator::In;
        };
        if (std::none_of(conditions->cbegin(), conditions->cend(), onJob))
            continue;
        // Walking the list through a non-const reference detaches it, which is why the test above
        // uses const iterators.
        for (ReportCondition& condition : *conditions) {
            if (onJob(condition)) {
                condition.op = ReportOperator::Equal;
                condition.values = {jobID};
            }
        }
    }
}

ReportStatement ReportCriteria::Joined(const QList<ReportColumn>& unindexed) const
{
    // The values are the conditions' own, in their order.
    QVariantList values;
    QString sql = keptText(unindexed, &values);
    return {std::move(sql), std::move(values)};
}

QString ReportCriteria::JoinedText(const QList<ReportColumn>& unindexed) const
{
    return keptText(unindexed, nullptr);
}

// The shape must hold everything joinedText depends on besides the values. For time entries, JobID
// = 5 and Type IN (1, 2) give the shape 0, 0, 2, 0, 8, 4, 2, the values 5, 1, 2 and the text
// "de_JobID = ? AND de_Type IN (?, ?)".
QString ReportCriteria::keptText(const QList<ReportColumn>& unindexed, QVariantList* values) const
{
    // The text follows from the conditions' columns, operators and list
    // sizes alone: a report's groups, and each stretch of their rows, ask
    // for the same text of other values over and over, and the last few
    // texts are kept.
    QList<int> shape;
    shape.reserve(2 + unindexed.size() + 3 * (m_group.size() + m_others.size()));
    shape << static_cast<int>(m_entries) << static_cast<int>(unindexed.size());
    for (const ReportColumn column : unindexed)
        shape << static_cast<int>(column);
    // The values are gathered before the lookup, so a kept text still comes with this call's own
    // values. The conditions skipped here must be those joinedText skips, or the values would no
    // longer line up with the marks.
    forEach([&](const ReportCondition& condition) {
        if (IsDailyLog() && !InDailyLog(condition.column))
            return;
        shape << static_cast<int>(condition.column) << static_cast<int>(condition.op);
        if (condition.op == ReportOperator::In) {
            shape << static_cast<int>(condition.values.size());
            if (values)
                *values += condition.values;
        } else if (values) {
            // value(0) yields an invalid QVariant for an empty list, so the mark still has its one
            // value.
            values->append(condition.values.value(0));
        }
    });
    struct Known {
        QList<int> shape;
        QString sql;
    };
    // One store per thread, so no lock is needed.
    thread_local KeptLast<Known, 8> known;
    if (const Known* kept = known.Find([&](const Known& each) { return each.shape == shape; }))
        return kept->sql;
    QString sql = joinedText(unindexed);
    known.Keep(Known{std::move(shape), sql});
    return sql;
}

// Renders each condition to one part and joins the parts with AND. Every operator but In writes
// exactly one "?", matching the one value keptText takes for it.
QString ReportCriteria::joinedText(const QList<ReportColumn>& unindexed) const
{
    QStringList parts;
    forEach([&](const ReportCondition& condition) {
        if (IsDailyLog() && !InDailyLog(condition.column))
            return;
        // A flag never written is NULL and counts as 0 (not marked, not
        // applied to a retainer), in every query alike.
        const bool flag = condition.column == ReportColumn::HasMark || condition.column == ReportColumn::ApplyToRetainer;
        const QString name =
            flag ? QStringLiteral("COALESCE(%1, 0)").arg(ColumnName(condition.column)) : ColumnName(condition.column);
        switch (condition.op) {
        case ReportOperator::Equal:
            // The "+" goes only before a bare column; a flag is already wrapped in COALESCE.
            parts.append((!flag && unindexed.contains(condition.column) ? QStringLiteral("+") : QString()) + name
                         + QStringLiteral(" = ?"));
            break;
        case ReportOperator::NotEqual:
            parts.append(name + QStringLiteral(" <> ?"));
            break;
        case ReportOperator::AtLeast:
            parts.append(name + QStringLiteral(" >= ?"));
            break;
        case ReportOperator::AtMost:
            parts.append(name + QStringLiteral(" <= ?"));
            break;
        case ReportOperator::In: {
            QStringList marks(condition.values.size(), QStringLiteral("?"));
            // An empty list holds no entry: the engine reads "IN ()" as false.
            parts.append(name + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
            break;
        }
        case ReportOperator::IsNullOrEqual:
            // The parentheses are needed because AND binds tighter than OR: without them, a row
            // with an equal value would pass whatever the other conditions say.
            parts.append(QStringLiteral("(") + name + QStringLiteral(" IS NULL OR ") + name + QStringLiteral(" = ?)"));
            break;
        }
    });
    return parts.join(QStringLiteral(" AND "));
}

// The prefix counts in the comparison: "dle_JobID" finds nothing in criteria over time entries.
// Group conditions are looked at first.
std::optional<ReportColumn> ReportCriteria::EqualColumn(const QString& name) const
{
    for (const QList<ReportCondition>* conditions : {&m_group, &m_others}) {
        for (const auto& condition : *conditions) {
            // Flags are passed over because COALESCE(column, 0) = 0 also selects rows holding
            // NULL, so the column need not hold the condition's value.
            const bool flag =
                condition.column == ReportColumn::HasMark || condition.column == ReportColumn::ApplyToRetainer;
            if (condition.op == ReportOperator::Equal && !flag && (!IsDailyLog() || InDailyLog(condition.column))
                && ColumnName(condition.column).compare(name, Qt::CaseInsensitive) == 0)
                return condition.column;
        }
    }
    return std::nullopt;
}

ReportStatement ReportCriteria::AndClause() const
{
    ReportStatement clause = Joined();
    // The test is on the text, not on IsEmpty: daily-log criteria with only an InvoiceDate
    // condition are not empty, yet render nothing, and a lone AND would break the statement.
    if (!clause.sql.isEmpty())
        clause.sql.prepend(QStringLiteral(" AND "));
    return clause;
}

ReportStatement ReportCriteria::WhereClause() const
{
    ReportStatement clause = Joined();
    if (!clause.sql.isEmpty())
        clause.sql.prepend(QStringLiteral(" WHERE "));
    return clause;
}

// The clause brings its own leading space, but after is joined on directly and must start with
// one, as in " ORDER BY ...". Only the conditions' values are returned, so a "?" in before or
// after has none here.
ReportStatement ReportCriteria::Statement(const QString& before, const QString& after) const
{
    ReportStatement statement = WhereClause();
    statement.sql = before + statement.sql + after;
    return statement;
}
