#pragma once

#include "data/EntryType.h"
#include "data/RecordSet.h"

#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

// The amounts and hours a report shows for its entries, worked out from
// the entries' stored columns, never from sums or roundings in the SQL:
// each money column is the stored amount rounded to the cent by
// Utilities::QMRound, the markup the entry's own (the rounded net times
// the rounded percentage, rounded once, as the entry editor figures it),
// and a time entry's hours are its stored hours as the report prints them
// (hundredths of an hour, or whole minutes under hours-and-minutes display).
//
// Every sum a report shows (a summary row, a subtotal, a total) adds these
// shown figures, so it equals the sum of the rows it lists to the cent and
// to the minute.
//
// The entry query names its result columns Net (the stored charges),
// MarkupPct, Tax1 to Tax3, Writeoff, EntryTotal, Hours, Type, Rate and
// Timekeeper; the shown rows add a Markup column after them.
class ReportEntryAmounts {
public:
    // One entry's figures as a report shows them; a money column stored as
    // NULL stays unset (the report prints "--").
    struct Figures {
        std::optional<double> net;
        std::optional<double> markup;
        std::optional<double> tax1;
        std::optional<double> tax2;
        std::optional<double> tax3;
        std::optional<double> writeoff;
        std::optional<double> total;
        // The Hours column: a time entry's hours as shown, another entry's
        // quantity to the hundredth.
        double hours = 0;
        EntryType type = EntryType::Activity;
    };

    // Where a result holds the columns the figures are read from; -1 for
    // a column it lacks. Found once per result.
    // hoursInMinutes: time entries' hours are shown to the whole minute;
    // without it, as the preferences say now.
    struct Columns {
        explicit Columns(const ResultRow& result);
        Columns(const ResultRow& result, bool hoursInMinutes);
        int net, percent, tax1, tax2, tax3, writeoff, total, hours, type;
        bool hoursInMinutes = false;
    };

    // The figures of the row's entry.
    [[nodiscard]] static Figures Of(const ResultRow& row, const Columns& columns);

    // The markup of an entry: none unless the percentage is above 0, else
    // the rounded net times the rounded percentage, rounded to the cent.
    [[nodiscard]] static double Markup(double net, double percent);

    // A time entry's stored hours as the report prints them: to the
    // hundredth, or under hours-and-minutes display to the whole minute.
    [[nodiscard]] static double ShownHours(double hours);
    [[nodiscard]] static double ShownHours(double hours, bool hoursInMinutes);
    // Whether the preferences show hours as hours and minutes.
    [[nodiscard]] static bool HoursInMinutes();

    // The rows of an entry query as the report shows them, one per entry;
    // with summarize, one per billing category (de_Category), in the order
    // of each category's first entry, whose other columns it keeps: its
    // amounts and hours the sums of its entries' shown figures (unset when
    // every entry's is), its timekeeper and rate unset when its entries
    // have more than one. With splitApplied, a category's entries applied
    // to a retainer (the ATR column) make a row of their own, so a row the
    // money sums leave out is never added into one they count.
    [[nodiscard]] static std::unique_ptr<RecordSet> Shown(const RecordSet& entries, bool summarize,
                                                          bool splitApplied = false);
    // The same from a result no longer needed, whose rows it takes over.
    [[nodiscard]] static std::unique_ptr<RecordSet> Shown(RecordSet&& entries, bool summarize,
                                                          bool splitApplied = false);

    // Shown for the rows of many results of one statement's columns (the
    // groups of one value read together), its columns found once for all of
    // them: every result made holds the same list of column names.
    class ShownRows {
    public:
        ShownRows(const QStringList& columns, bool summarize, bool splitApplied);
        // The rows, taken over, as Shown shows a result of them.
        [[nodiscard]] std::unique_ptr<RecordSet> Of(std::vector<QVariantList>&& stored) const;

    private:
        QStringList m_names;
        ColumnIndexes m_shownIndexes;
        ColumnIndexes m_indexes;
        Columns m_at;
        int m_markup = -1;
        int m_category = -1;
        int m_keeper = -1;
        int m_rate = -1;
        int m_applied = -1;
        bool m_summarize = false;
    };
};
