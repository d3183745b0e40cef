// The data viewer's hours with a billing increment that the stored hours do
// not fall on: each entry row shows the hours it holds and bills, and each
// subtotal is the sum of the rows listed above it, as the list shows them,
// in either hours display and every grouping.
#include "entries/DataViewModel.h"

#include "DataViewTestFile.h"

#include "data/CurrencyFormat.h"

#include "support/ShownAmounts.h"

#include <QStringList>

namespace {

class DataViewHoursTest : public DataViewTestFile {
protected:
    DataViewHoursTest()
    {
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 15;
        // Beta: 2:00 and 3:18.
        AddViewEntry({7, Beta, consulting, ann, QDate(2024, 2, 28), 3.3, 330, 0});
        // Alpha: a fifth of an hour, billed as such.
        AddViewEntry({8, Alpha, consulting, ann, QDate(2024, 2, 2), 0.2, 24, 0, {}, false, false, false, 120});
        // Hours that show rounded to the minute (0.33 is 19.8 minutes) or to
        // the hundredth (0.335), as an import may store them.
        for (const int id : {9, 10, 11})
            AddViewEntry({id, Alpha, consulting, bob, QDate(2024, 2, 3), 0.33, 33, 0});
        for (const int id : {12, 13})
            AddViewEntry({id, Alpha, consulting, bob, QDate(2024, 2, 4), 0.335, 33.5, 0});
    }

    void Show(int group)
    {
        DataViewRows rows;
        ASSERT_TRUE(rows.Load(*db, View(DataViewSettings::AllEntries, group), false));
        model.SetRows(std::move(rows));
    }

    [[nodiscard]] QVariant At(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }

    [[nodiscard]] int RowOf(qint64 entryID) const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (At(row, 0, DataViewModel::EntryIDRole).toLongLong() == entryID)
                return row;
        }
        return -1;
    }

    // The subtotal row after the entry's row.
    [[nodiscard]] int SubtotalAfter(qint64 entryID) const
    {
        for (int row = RowOf(entryID); row >= 0 && row < model.rowCount(); ++row) {
            if (At(row, 0, DataViewModel::RowKindRole).toInt() == int(DataViewRows::Kind::Subtotal))
                return row;
        }
        return -1;
    }

    DataViewModel model;
};

// A shown hours text in its smallest unit: minutes of "h:mm", hundredths
// of "h.hh"; nothing for any other text.
std::optional<qint64> shownUnits(const QString& text, bool clock)
{
    const QString digits = QString(text).remove(QLatin1Char('-'));
    const QStringList parts = digits.split(QLatin1Char(clock ? ':' : '.'));
    bool wholeOK = false;
    bool partOK = false;
    if (parts.size() != 2 || parts[1].size() != 2)
        return std::nullopt;
    const qint64 whole = parts[0].toLongLong(&wholeOK);
    const qint64 part = parts[1].toLongLong(&partOK);
    if (!wholeOK || !partOK)
        return std::nullopt;
    const qint64 units = whole * (clock ? 60 : 100) + part;
    return text.startsWith(QLatin1Char('-')) ? -units : units;
}

} // namespace

TEST_F(DataViewHoursTest, AnEntryShowsTheHoursItBills)
{
    Show(DataViewSettings::ByProject);
    const int fifth = RowOf(8);
    ASSERT_GE(fifth, 0);
    EXPECT_EQ(At(fifth, DataViewModel::ChargesColumn).toString(), QStringLiteral("24.00"));
    EXPECT_EQ(At(fifth, DataViewModel::HoursColumn).toString(), QStringLiteral("0.20"));
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 1;
    EXPECT_EQ(At(fifth, DataViewModel::HoursColumn).toString(), QStringLiteral("0:12"));
    EXPECT_EQ(At(RowOf(7), DataViewModel::HoursColumn).toString(), QStringLiteral("3:18"));
    EXPECT_EQ(At(SubtotalAfter(7), DataViewModel::HoursColumn).toString(), QStringLiteral("5:18"));
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 0;
    EXPECT_EQ(At(SubtotalAfter(7), DataViewModel::HoursColumn).toString(), QStringLiteral("5.30"));
}

TEST_F(DataViewHoursTest, EverySubtotalIsTheSumOfTheRowsShownAboveIt)
{
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 1;
    Show(DataViewSettings::ByProject);
    // Alpha: 1:30, 0:12, three of 0:20 and two of 0:20.
    EXPECT_EQ(At(SubtotalAfter(13), DataViewModel::HoursColumn).toString(), QStringLiteral("3:22"));
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 0;
    // 1.50, 0.20, three of 0.33 and two of 0.34.
    EXPECT_EQ(At(SubtotalAfter(13), DataViewModel::HoursColumn).toString(), QStringLiteral("3.37"));

    for (const int group : {DataViewSettings::ByClient, DataViewSettings::ByProject, DataViewSettings::ByCategory,
                            DataViewSettings::ByTimekeeper, DataViewSettings::ByDate}) {
        Show(group);
        for (const bool clock : {false, true}) {
            Prefs::BytePrefs(Prefs::kHoursDisplay) = clock ? 1 : 0;
            // The retainer rule of client and project groups leaves some
            // charges out on purpose; the other groups add every row.
            const bool chargesAddUp = group != DataViewSettings::ByClient && group != DataViewSettings::ByProject;
            qint64 hours = 0;
            qint64 charges = 0;
            int subtotals = 0;
            for (int row = 0; row < model.rowCount(); ++row) {
                SCOPED_TRACE(testing::Message() << "group " << group << (clock ? ", h:mm" : ", decimal") << ", row "
                                                << row);
                const auto kind = DataViewRows::Kind(At(row, 0, DataViewModel::RowKindRole).toInt());
                const QString hoursText = At(row, DataViewModel::HoursColumn).toString();
                const QString chargesText = At(row, DataViewModel::ChargesColumn).toString();
                if (kind == DataViewRows::Kind::Entry) {
                    if (At(row, 0, DataViewModel::EntryTypeRole).toInt() == 0) {
                        const std::optional<qint64> units = shownUnits(hoursText, clock);
                        ASSERT_TRUE(units.has_value()) << hoursText.toStdString();
                        hours += *units;
                    }
                    charges += CentsOf(chargesText);
                } else if (kind == DataViewRows::Kind::Subtotal) {
                    ++subtotals;
                    EXPECT_EQ(shownUnits(hoursText, clock), hours) << hoursText.toStdString();
                    if (chargesAddUp) {
                        EXPECT_EQ(CentsOf(chargesText), charges) << chargesText.toStdString();
                    }
                    hours = charges = 0;
                }
            }
            EXPECT_GT(subtotals, 1) << group;
        }
    }
}
