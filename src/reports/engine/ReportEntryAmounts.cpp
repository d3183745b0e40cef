/*
 * Turns the stored rows of an entry query into the rows a report shows, either one per entry or
 * one per billing category. Column positions are looked up by name first, then a row's figures are
 * read through a thin view over its value list, rounded, and written back into the row's own list.
 * Summary rows are built by adding those already rounded figures, not the stored ones. Stored rows
 * are consumed along the way: their values move into the result, so a row's figures have to be
 * read before its list is taken.
 */
#include "reports/engine/ReportEntryAmounts.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/EntryMoney.h"
#include "data/EntryType.h"
#include "data/RecordSet.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <vector>

using Utilities::QMRound;

namespace {


// One stored row of a result, read as the result's own rows are.
class StoredRow : public ResultRow {
public:
    // Holds references to both arguments and copies neither, so the indexes and the value list
    // must outlive this view, and the list must not be moved from while it is still being read.
    StoredRow(const ColumnIndexes& columns, const QVariantList& values) : m_columns(columns), m_values(values) {}
    [[nodiscard]] int ColumnIndex(const QString& name) const override { return m_columns.Find(name); }
    [[nodiscard]] bool IsNull(int column) const override
    {
        const QVariant* value = at(column);
        // A column the result lacks (-1), one past the row's end and a stored null all read as
        // null here; the number readers below give 0 for them.
        return !value || !value->isValid() || value->isNull();
    }
    [[nodiscard]] qint64 Int(int column) const override
    {
        const QVariant* value = at(column);
        return value ? value->toLongLong() : 0;
    }
    [[nodiscard]] double Double(int column) const override
    {
        const QVariant* value = at(column);
        return value ? value->toDouble() : 0;
    }
    [[nodiscard]] QString Text(int column) const override
    {
        return IsNull(column) ? QString() : at(column)->toString();
    }
    [[nodiscard]] QVariant Value(int column) const override
    {
        const QVariant* value = at(column);
        return value ? *value : QVariant();
    }

private:
    // The stored value, read in place; null past the row's end.
    [[nodiscard]] const QVariant* at(int column) const
    {
        return column >= 0 && column < m_values.size() ? &m_values.at(column) : nullptr;
    }

    const ColumnIndexes& m_columns;
    const QVariantList& m_values;
};

// Keeps "no amount" apart from an amount of zero: a missing column or a null gives an unset value,
// while a stored 0 gives 0.
std::optional<double> money(const ResultRow& row, int column)
{
    if (column < 0 || row.IsNull(column))
        return std::nullopt;
    return QMRound(row.Double(column));
}

// A sum of shown amounts: unset while every amount added was.
void addMoney(std::optional<double>& sum, const std::optional<double>& amount)
{
    // Rounding after each addition keeps binary drift out of the sum: 0.1 + 0.2 is brought back to
    // 0.3 before the next amount is added. An unset amount leaves the sum as it was, so unset, 5,
    // unset adds up to 5.
    if (amount)
        sum = QMRound(sum.value_or(0) + *amount);
}

QVariant valueOf(const std::optional<double>& amount) { return amount ? QVariant(*amount) : QVariant(); }

void put(QVariantList& values, int column, QVariant&& value)
{
    // Columns the result lacks arrive as -1 and are dropped here, so callers can write every
    // figure without checking first.
    if (column >= 0 && column < values.size())
        values[column] = std::move(value);
}

// The figures into the row's columns.
void putFigures(QVariantList& values, const ReportEntryAmounts::Columns& at, int markupColumn,
                const ReportEntryAmounts::Figures& f)
{
    put(values, at.net, valueOf(f.net));
    put(values, markupColumn, valueOf(f.markup));
    put(values, at.tax1, valueOf(f.tax1));
    put(values, at.tax2, valueOf(f.tax2));
    put(values, at.tax3, valueOf(f.tax3));
    put(values, at.writeoff, valueOf(f.writeoff));
    put(values, at.total, valueOf(f.total));
    // Hours have no unset state: a null in the Hours column is written back as 0, unlike a null
    // amount, which stays null.
    put(values, at.hours, QVariant(f.hours));
}

} // namespace

ReportEntryAmounts::Columns::Columns(const ResultRow& result) : Columns(result, HoursInMinutes()) {}

ReportEntryAmounts::Columns::Columns(const ResultRow& result, bool inMinutes)
    : net(result.ColumnIndex(QStringLiteral("Net"))), percent(result.ColumnIndex(QStringLiteral("MarkupPct"))),
      tax1(result.ColumnIndex(QStringLiteral("Tax1"))), tax2(result.ColumnIndex(QStringLiteral("Tax2"))),
      tax3(result.ColumnIndex(QStringLiteral("Tax3"))), writeoff(result.ColumnIndex(QStringLiteral("Writeoff"))),
      total(result.ColumnIndex(QStringLiteral("EntryTotal"))), hours(result.ColumnIndex(QStringLiteral("Hours"))),
      type(result.ColumnIndex(QStringLiteral("Type"))), hoursInMinutes(inMinutes)
{
}

double ReportEntryAmounts::Markup(double net, double percent) { return EntryMoney::Markup(net, percent); }

bool ReportEntryAmounts::HoursInMinutes() { return Prefs::BytePrefs(Prefs::kHoursDisplay) == 1; }

// Reads the preference on every call. Code that goes through many rows passes the flag kept in
// Columns instead, which also holds one display form for the whole result.
double ReportEntryAmounts::ShownHours(double hours) { return ShownHours(hours, HoursInMinutes()); }

double ReportEntryAmounts::ShownHours(double hours, bool hoursInMinutes)
{
    // Infinity and NaN become 0, so one bad value can't spoil a sum it is added to.
    if (!std::isfinite(hours))
        return 0;
    if (!hoursInMinutes)
        return QMRound(hours);
    // Thousandths of a minute first, as the hours-and-minutes text takes
    // them, so a value stored a hair below a half minute carries the same.
    const double minutes = std::round(std::round(std::abs(hours) * 60.0 * 1000.0) / 1000.0);
    // The rounding works on the absolute value and the sign is put back here, so -0.525 and 0.525
    // hours both go to 32 minutes, about 0.5333 hours. 31.4999996 minutes first becomes 31.5 and
    // then 32 as well.
    return std::copysign(minutes / 60.0, hours);
}

ReportEntryAmounts::Figures ReportEntryAmounts::Of(const ResultRow& row, const Columns& at)
{
    Figures f;
    // The type is settled before the hours, whose rounding depends on it. Without a Type column
    // the row counts as a time entry.
    f.type = at.type >= 0 ? EntryTypeFromStored(static_cast<int>(row.Int(at.type))) : EntryType::Activity;
    f.net = money(row, at.net);
    if (at.percent >= 0) {
        const double percent = row.Double(at.percent);
        // A null percentage reads as 0, so the markup is 0 even when the net is unset. With a
        // percentage above 0 and no net, the markup stays unset, as it does when the result has no
        // MarkupPct column.
        if (percent <= 0)
            f.markup = 0.0;
        else if (f.net)
            f.markup = Markup(*f.net, percent);
    }
    f.tax1 = money(row, at.tax1);
    f.tax2 = money(row, at.tax2);
    f.tax3 = money(row, at.tax3);
    f.writeoff = money(row, at.writeoff);
    f.total = money(row, at.total);
    if (at.hours >= 0) {
        const double hours = row.Double(at.hours);
        // Quantities of other entries are not time, so the minutes display must not touch them: a
        // quantity of 2.51 stays 2.51.
        f.hours = f.type == EntryType::Activity ? ShownHours(hours, at.hoursInMinutes) : QMRound(hours);
    }
    return f;
}

std::unique_ptr<RecordSet> ReportEntryAmounts::Shown(const RecordSet& entries, bool summarize, bool splitApplied)
{
    // The caller keeps its own result, so the rows are copied and the copy is used up by the other
    // overload.
    RecordSet copy(entries.Columns(), entries.Rows());
    return Shown(std::move(copy), summarize, splitApplied);
}

std::unique_ptr<RecordSet> ReportEntryAmounts::Shown(RecordSet&& entries, bool summarize, bool splitApplied)
{
    return Trail("ReportEntryAmounts.Shown", [&] {
        const ShownRows shown(entries.Columns(), summarize, splitApplied);
        return shown.Of(entries.TakeRows());
    });
}

ReportEntryAmounts::ShownRows::ShownRows(const QStringList& columns, bool summarize, bool splitApplied)
    : m_names(columns), m_indexes(columns), m_at(RecordSet(columns, {})),
      m_markup(m_indexes.Find(QStringLiteral("Markup"))), m_category(m_indexes.Find(QStringLiteral("de_Category"))),
      m_keeper(m_indexes.Find(QStringLiteral("Timekeeper"))), m_rate(m_indexes.Find(QStringLiteral("Rate"))),
      m_applied(splitApplied ? m_indexes.Find(QStringLiteral("ATR")) : -1), m_summarize(summarize)
{
    // The shown rows have the entries' columns, with Markup after them
    // where they lack it.
    if (m_markup < 0) {
        // The index is taken before the name is appended: with 12 columns, 0 to 11, Markup lands
        // at 12.
        m_markup = static_cast<int>(m_names.size());
        m_names << QStringLiteral("Markup");
    }
    // Built after the names are complete. m_indexes still describes the stored rows and is used to
    // read them.
    m_shownIndexes = ColumnIndexes(m_names);
}

std::unique_ptr<RecordSet> ReportEntryAmounts::ShownRows::Of(std::vector<QVariantList>&& entryRows) const
{
    return Trail("ReportEntryAmounts.ShownRows.Of", [&] {
        const QStringList& names = m_names;
        const ColumnIndexes& entries = m_indexes;
        const Columns& at = m_at;
        const int markupColumn = m_markup;
        const int category = m_category;
        const int keeper = m_keeper;
        const int rate = m_rate;
        const int applied = m_applied;
        const bool summarize = m_summarize;
        struct Group {
            QVariantList values;
            Figures sums;
            bool severalKeepers = false;
            bool severalRates = false;
        };
        std::vector<QVariantList> stored = std::move(entryRows);
        std::vector<Group> groups;
        // There is at most one group per entry.
        groups.reserve(stored.size());
        // A row kept as shown: its own values, with room for every column.
        const auto taken = [&](QVariantList& values) {
            if (values.size() >= names.size())
                return std::move(values);
            // The values move into a list of the shown row's size: the
            // stored row's list goes at once, and no row keeps room for
            // columns it never takes (a list grown in place doubles).
            QVariantList kept;
            kept.reserve(names.size());
            for (QVariant& value : values)
                kept.append(std::move(value));
            values = QVariantList();
            // Padding to full width lets Markup be written, and keeps the keeper and rate lookups
            // of later entries within the list.
            while (kept.size() < names.size())
                kept.append(QVariant());
            return kept;
        };
        QHash<QString, size_t> groupOfCategory;
        for (QVariantList& values : stored) {
            const StoredRow row(entries, values);
            // Must come before taken(), which may empty the list this row reads from.
            const Figures f = ReportEntryAmounts::Of(row, at);
            if (!summarize || category < 0) {
                QVariantList kept = taken(values);
                putFigures(kept, at, markupColumn, f);
                groups.push_back({std::move(kept), f});
                continue;
            }
            // A null category gets a key of its own, apart from category 0. With the split on,
            // category 7 can give two rows, keyed "7" and "7 applied".
            QString key = row.IsNull(category) ? QString() : QString::number(row.Int(category));
            if (applied >= 0 && row.Int(applied) != 0)
                key += QStringLiteral(" applied");
            const auto found = groupOfCategory.constFind(key);
            if (found == groupOfCategory.cend()) {
                // The size before the push is the new group's position, so the insert has to come
                // first.
                groupOfCategory.insert(key, groups.size());
                groups.push_back({taken(values), f});
                continue;
            }
            Group& group = groups[*found];
            Figures& sums = group.sums;
            addMoney(sums.net, f.net);
            addMoney(sums.markup, f.markup);
            addMoney(sums.tax1, f.tax1);
            addMoney(sums.tax2, f.tax2);
            addMoney(sums.tax3, f.tax3);
            addMoney(sums.writeoff, f.writeoff);
            addMoney(sums.total, f.total);
            // Added without rounding, since minutes are not whole hundredths: three entries of 20
            // minutes make 1 hour, while 0.33 three times would make 0.99.
            sums.hours += f.hours;
            // Compares with the first entry's value, which the group still holds; that is why the
            // cell is cleared after the loop and not here.
            if (keeper >= 0 && row.Value(keeper) != group.values.at(keeper))
                group.severalKeepers = true;
            if (rate >= 0 && row.Value(rate) != group.values.at(rate))
                group.severalRates = true;
        }
        // The entries' own rows go before the shown ones are made.
        std::vector<QVariantList>().swap(stored);

        std::vector<QVariantList> rows;
        rows.reserve(groups.size());
        for (Group& group : groups) {
            if (summarize && category >= 0) {
                // Until now a summary row still holds its first entry's stored amounts; the sums
                // replace them here. Rows shown one per entry got their figures in the loop above.
                putFigures(group.values, at, markupColumn, group.sums);
                // A row that adds several timekeepers' or rates' entries
                // names none of them.
                if (group.severalKeepers)
                    put(group.values, keeper, QVariant());
                if (group.severalRates)
                    put(group.values, rate, QVariant());
            }
            rows.push_back(std::move(group.values));
        }
        return std::make_unique<RecordSet>(names, m_shownIndexes, std::move(rows));
    });
}
