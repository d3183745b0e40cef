#include "entries/DataViewColumns.h"

#include "data/EntryType.h"
#include "entries/DataViewRows.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace DataViewColumns {

namespace {

constexpr int kFlagWidth = 20;

} // namespace

bool Shares(int column)
{
    switch (column) {
    case DataViewModel::ClientColumn:
    case DataViewModel::ProjectColumn:
    case DataViewModel::CategoryColumn:
    case DataViewModel::NoteColumn:
    case DataViewModel::TimekeeperColumn:
        return true;
    default:
        return false;
    }
}

Widths Standard()
{
    Widths widths{};
    widths[DataViewModel::MarkColumn] = kFlagWidth;
    widths[DataViewModel::DateColumn] = 60;
    widths[DataViewModel::ClientColumn] = 65;
    widths[DataViewModel::ProjectColumn] = 100;
    widths[DataViewModel::CategoryColumn] = 65;
    widths[DataViewModel::NoteColumn] = 70;
    widths[DataViewModel::TimekeeperColumn] = 60;
    widths[DataViewModel::RateColumn] = 50;
    widths[DataViewModel::HoursColumn] = 50;
    widths[DataViewModel::ChargesColumn] = 50;
    widths[DataViewModel::ExtrasColumn] = kFlagWidth;
    widths[DataViewModel::ExportedColumn] = kFlagWidth;
    return widths;
}

namespace {

// The rows whose texts can be the widest of their columns, in list order:
// every header and subtotal row (one each per group), one entry row of
// each date, and for each kind of entry the rows of the largest and the
// smallest rate, quantity and total (a minus sign widens a negative
// amount). The texts of a long list are then made for a few rows only.
QList<int> widestCandidates(const DataViewRows& rows)
{
    std::vector<bool> chosen(size_t(rows.Count()), false);
    QHash<qint32, int> byDate;
    using Extremes = std::array<int, 6>; // largest and smallest rate, quantity, total
    QHash<qint64, Extremes> byKind;
    const auto value = [&](int at, int which) {
        const DataViewRows::Row& row = rows.At(at);
        return which == 0 ? row.rate : which == 1 ? row.hours : row.total;
    };
    for (int index = 0; index < rows.Count(); ++index) {
        const DataViewRows::Row& row = rows.At(index);
        if (row.kind != DataViewRows::Kind::Entry) {
            chosen[size_t(index)] = true;
            continue;
        }
        if (!byDate.contains(row.entryDate)) {
            byDate.insert(row.entryDate, index);
            chosen[size_t(index)] = true;
        }
        // The quantity's text follows the entry type, and an expense's
        // whether it has a rate.
        const qint64 key = qint64(StoredNumber(row.entryType)) * 2 + (row.billingRate == 0 ? 1 : 0);
        auto found = byKind.find(key);
        if (found == byKind.end())
            found = byKind.insert(key, Extremes{index, index, index, index, index, index});
        Extremes& extremes = *found;
        for (int which = 0; which < 3; ++which) {
            if (value(index, which) > value(extremes[size_t(2 * which)], which))
                extremes[size_t(2 * which)] = index;
            if (value(index, which) < value(extremes[size_t(2 * which + 1)], which))
                extremes[size_t(2 * which + 1)] = index;
        }
    }
    for (const Extremes& extremes : std::as_const(byKind)) {
        for (const int index : extremes)
            chosen[size_t(index)] = true;
    }
    QList<int> candidates;
    for (int index = 0; index < rows.Count(); ++index) {
        if (chosen[size_t(index)])
            candidates.append(index);
    }
    return candidates;
}

} // namespace

Widths Needs(const DataViewModel& model, const Measure& cell, const std::function<int(const QString&)>& heading)
{
    Widths needs{};
    // The longest text of each column, plain and bold: the amounts, dates
    // and flags are drawn in digits and short words, so the longest is the
    // widest.
    std::array<QString, DataViewModel::ColumnCount> plain;
    std::array<QString, DataViewModel::ColumnCount> bold;
    const DataViewRows& rows = model.Rows();
    for (const int row : widestCandidates(rows)) {
        const DataViewRows::Kind kind = rows.At(row).kind;
        for (int column = 0; column < DataViewModel::ColumnCount; ++column) {
            // Names may be cut; their subtotal texts may not.
            if (Shares(column) && kind != DataViewRows::Kind::Subtotal)
                continue;
            const QString text = model.data(model.index(row, column), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // As the model draws them: subtotal rows, and a header row's group name.
            const bool isBold = kind == DataViewRows::Kind::Subtotal ||
                                (kind == DataViewRows::Kind::Header && column == rows.GroupColumn());
            QString& longest = isBold ? bold[size_t(column)] : plain[size_t(column)];
            if (text.size() > longest.size())
                longest = text;
        }
    }
    for (int column = 0; column < DataViewModel::ColumnCount; ++column) {
        const QString title = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        int need = title.trimmed().isEmpty() ? 0 : heading(title);
        if (!plain[size_t(column)].isEmpty())
            need = std::max(need, cell(plain[size_t(column)], false));
        if (!bold[size_t(column)].isEmpty())
            need = std::max(need, cell(bold[size_t(column)], true));
        if (column == DataViewModel::MarkColumn || column == DataViewModel::ExtrasColumn ||
            column == DataViewModel::ExportedColumn)
            need = std::max(need, kFlagWidth);
        needs[size_t(column)] = need;
    }
    return needs;
}

Widths Fit(int available, const Widths& wanted, const Widths& needs)
{
    Widths widths{};
    int room = available;
    for (int column = 0; column < DataViewModel::ColumnCount; ++column) {
        if (Shares(column))
            continue;
        widths[size_t(column)] = std::max(wanted[size_t(column)], needs[size_t(column)]);
        room -= widths[size_t(column)];
    }
    // The name columns in proportion to their wanted widths; one that would
    // fall below its need keeps its need and the others share the rest.
    std::array<bool, DataViewModel::ColumnCount> floored{};
    const Widths standard = Standard();
    auto weight = [&](int column) {
        const int want = wanted[size_t(column)];
        return double(want > 0 ? want : standard[size_t(column)]);
    };
    for (bool changed = true; changed;) {
        changed = false;
        int left = room;
        double total = 0;
        for (int column = 0; column < DataViewModel::ColumnCount; ++column) {
            if (!Shares(column))
                continue;
            if (floored[size_t(column)])
                left -= needs[size_t(column)];
            else
                total += weight(column);
        }
        int given = 0;
        int last = -1;
        for (int column = 0; column < DataViewModel::ColumnCount; ++column) {
            if (!Shares(column))
                continue;
            if (floored[size_t(column)]) {
                widths[size_t(column)] = needs[size_t(column)];
                continue;
            }
            const int share = total > 0 ? int(std::floor(std::max(left, 0) * weight(column) / total)) : 0;
            if (share < needs[size_t(column)]) {
                floored[size_t(column)] = true;
                changed = true;
                break;
            }
            widths[size_t(column)] = share;
            given += share;
            last = column;
        }
        // The pixels lost to rounding go to the last column that shares.
        if (!changed && last >= 0 && left > given)
            widths[size_t(last)] += left - given;
    }
    return widths;
}

} // namespace DataViewColumns
