// How the data viewer's columns share the list's width, worked out without
// a window: the texts measured by their length.
#include "entries/DataViewColumns.h"

#include "DataViewTestFile.h"
#include "entries/DataViewRows.h"

#include <numeric>

namespace {

using Widths = DataViewColumns::Widths;
using M = DataViewModel;

int sum(const Widths& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

// Needs of the columns: mark, date, client, project, category, note,
// timekeeper, rate, hours, charges, extras, exported.
constexpr Widths kNeeds{20, 50, 30, 30, 30, 40, 30, 55, 40, 70, 35, 20};

} // namespace

TEST(DataViewColumns, NameColumnsShareTheRoomInProportionAndNothingIsCut)
{
    const Widths standard = DataViewColumns::Standard();
    struct Case {
        const char* what;
        int available;
        bool fits;
    };
    for (const Case& c : {Case{"wide", 1000, true}, Case{"just enough", 560, true}, Case{"too narrow", 400, false}}) {
        SCOPED_TRACE(c.what);
        const Widths widths = DataViewColumns::Fit(c.available, standard, kNeeds);
        for (int column = 0; column < M::ColumnCount; ++column) {
            EXPECT_GE(widths[size_t(column)], kNeeds[size_t(column)]) << column;
            if (!DataViewColumns::Shares(column)) {
                EXPECT_EQ(widths[size_t(column)], std::max(standard[size_t(column)], kNeeds[size_t(column)])) << column;
            }
        }
        if (!c.fits) {
            EXPECT_GT(sum(widths), c.available);
            continue;
        }
        EXPECT_EQ(sum(widths), c.available);
        // Every name column is scaled alike: none takes the room alone.
        const double scale = double(widths[M::ProjectColumn]) / standard[M::ProjectColumn];
        for (int column : {M::ClientColumn, M::CategoryColumn, M::NoteColumn, M::TimekeeperColumn})
            EXPECT_NEAR(double(widths[size_t(column)]) / standard[size_t(column)], scale, 0.05) << column;
    }

    // A date or amount narrower than its text widens to it; a name column
    // too narrow for its heading keeps the heading's width, the others share
    // the rest.
    Widths wanted = standard;
    wanted[M::ChargesColumn] = 10;
    wanted[M::NoteColumn] = 1;
    const Widths widths = DataViewColumns::Fit(700, wanted, kNeeds);
    EXPECT_EQ(widths[M::ChargesColumn], 70);
    EXPECT_EQ(widths[M::NoteColumn], 40);
    EXPECT_EQ(sum(widths), 700);
}

namespace {
class DataViewColumnsTest : public DataViewTestFile {};
} // namespace

TEST_F(DataViewColumnsTest, NeedsCoverDatesAmountsHeadingsAndSubtotalsButNotNames)
{
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Name = 'Baker, Holloway and Partners International' WHERE cl_ID = ?"),
         {baker});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_EntryTotal = 1234567.89 WHERE de_ID = 5"));
    // A negative amount is a sign longer than a positive one of its size.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_EntryTotal = -9876.54, de_BillingRate = -80 WHERE de_ID = 6"));
    DataViewRows rows;
    ASSERT_TRUE(rows.Load(*db, View(DataViewSettings::AllEntries, DataViewSettings::ByClient), false));
    DataViewModel model;
    model.SetRows(std::move(rows));
    const auto cell = [](const QString& text, bool bold) { return int(text.size()) * 10 + (bold ? 5 : 0); };
    const auto heading = [](const QString& text) { return int(text.size()) * 10; };
    const Widths needs = DataViewColumns::Needs(model, cell, heading);

    for (int column = 0; column < M::ColumnCount; ++column) {
        SCOPED_TRACE(column);
        EXPECT_GE(needs[size_t(column)], heading(model.headerData(column, Qt::Horizontal).toString().trimmed()));
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto kind = model.Rows().At(row).kind;
            if (DataViewColumns::Shares(column) && kind != DataViewRows::Kind::Subtotal)
                continue;
            const QModelIndex index = model.index(row, column);
            EXPECT_GE(needs[size_t(column)],
                      cell(model.data(index).toString(), model.data(index, Qt::FontRole).value<QFont>().bold()))
                << row;
        }
    }
    // The subtotal label between groups stands in the rate column, in bold.
    EXPECT_GE(needs[M::RateColumn], cell(QStringLiteral("Subtotal"), true));
    // A long client name may be cut; its heading may not.
    EXPECT_EQ(needs[M::ClientColumn], heading(QStringLiteral("Client")));
    // The flags' heading is a word.
    EXPECT_FALSE(model.headerData(M::ExtrasColumn, Qt::Horizontal).toString().trimmed().isEmpty());
}
