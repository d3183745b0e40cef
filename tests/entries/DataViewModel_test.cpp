/*
 * Loads sample entries from a test database into a DataViewRows, moves them into a DataViewModel
 * and reads the result back by row, column and role, as a Qt view would. The fixture's constructor
 * does this once, grouped by project, so the tests that use that list can address cells by fixed
 * row numbers. A test that adds entries has to load and set the rows again before it sees them,
 * and then finds rows by entry id, because the new entries shift the numbers.
 */
#include "entries/DataViewModel.h"

#include "DataViewTestFile.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QLocale>

namespace {

class DataViewModelTest : public DataViewTestFile {
protected:
    // Runs after the base constructor has stored the six entries, so the load finds them all.
    // EXPECT_TRUE is used because GoogleTest's ASSERT macros return from the function, which a
    // constructor does not allow.
    DataViewModelTest()
    {
        DataViewRows rows;
        EXPECT_TRUE(rows.Load(*db, View(DataViewSettings::AllEntries, DataViewSettings::ByProject), false));
        model.SetRows(std::move(rows));
    }

    [[nodiscard]] QVariant At(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }

    DataViewModel model;
};

// Rows by project: 0 Alpha header, 1 entry 1, 2 entry 2, 3 subtotal,
// 4 Beta header, 5 entry 3, 6 subtotal, 7 Gamma header, 8 entry 5,
// 9 entry 6, 10 entry 4, 11 the last subtotal.
TEST_F(DataViewModelTest, ShowsEachKindOfRowInItsColumns)
{
    // Six entries plus a header and a subtotal for each of three projects make twelve. The check
    // is fatal because the cells below are addressed by fixed row.
    ASSERT_EQ(model.rowCount(), 12);
    struct Cell {
        int row;
        int column;
        QString text;
    };
    const QString jan31 = Utilities::ShortDateText(QDate(2024, 1, 31));
    // Row 1 shows the note only up to its tab: "Draft\tsecret" becomes "Draft". Expense and
    // retainer rows show a letter instead of hours and add none to the subtotal, so row 3 has 1.50
    // hours despite the 10 stored on entry 2, while its charges are 150 + 5 = 155. Row 11 is 500 +
    // 100 = 600: the 50 of entry 4, applied to the retainer, is left out.
    const Cell cells[] = {
        {0, DataViewModel::ClientColumn, QStringLiteral("Acme")},   {0, DataViewModel::ProjectColumn, QStringLiteral("Alpha")},
        {0, DataViewModel::DateColumn, QStringLiteral("")},         {0, DataViewModel::ChargesColumn, QStringLiteral("")},
        {1, DataViewModel::DateColumn, jan31},      {1, DataViewModel::NoteColumn, QStringLiteral("Draft")},
        {1, DataViewModel::TimekeeperColumn, QStringLiteral("Ann")}, {1, DataViewModel::RateColumn, QStringLiteral("100.00")},
        {1, DataViewModel::HoursColumn, QStringLiteral("1.50")},    {1, DataViewModel::ChargesColumn, QStringLiteral("150.00")},
        {1, DataViewModel::ExtrasColumn, QStringLiteral("-")},      {2, DataViewModel::HoursColumn, QStringLiteral("E")},
        {2, DataViewModel::CategoryColumn, QStringLiteral("Copies")},
        {3, DataViewModel::RateColumn, QStringLiteral("Subtotal")}, {3, DataViewModel::NoteColumn, QStringLiteral("")},
        {3, DataViewModel::HoursColumn, QStringLiteral("1.50")},    {3, DataViewModel::ChargesColumn, QStringLiteral("155.00")},
        {8, DataViewModel::HoursColumn, QStringLiteral("R")},       {11, DataViewModel::NoteColumn, QStringLiteral("")},
        {11, DataViewModel::RateColumn, QStringLiteral("Subtotal")}, {11, DataViewModel::ChargesColumn, QStringLiteral("600.00")},
    };
    for (const Cell& cell : cells)
        EXPECT_EQ(At(cell.row, cell.column).toString(), cell.text) << cell.row << "," << cell.column;
    EXPECT_EQ(model.headerData(DataViewModel::RateColumn, Qt::Horizontal).toString(), QStringLiteral("Rate"));
    EXPECT_EQ(model.headerData(DataViewModel::HoursColumn, Qt::Horizontal).toString(), QStringLiteral("Hours"));
}

// Each entry row shows the rate its charges come from (the stored one, not
// its category's rate of today), and entries without a category row are
// listed like any other.
TEST_F(DataViewModelTest, RowsShowTheirOwnRateAndEntriesWithoutACategoryRow)
{
    // The last argument is the entry's own rate. Consulting stands at 100 in the category table,
    // so 80.00 can only come from the entry, and 2 hours at 80 give the 160 charged.
    AddViewEntry({7, Alpha, consulting, ann, QDate(2024, 2, 5), 2, 160, 0, QStringLiteral("Old rate"), false, false,
                  false, 80});
    // Neither -1234 here nor 999 below is the id of a category the fixture added. A query that
    // demanded a matching category row would drop both entries.
    AddViewEntry({8, Alpha, -1234, ann, QDate(2024, 2, 6), 1, 45, 0, QStringLiteral("No category"), false, false,
                  false, 45});
    AddViewEntry({9, Beta, 999, bob, QDate(2024, 2, 7), 1, 60, 0, QStringLiteral("Category gone"), false, false,
                  false, 60});
    DataViewRows rows;
    ASSERT_TRUE(rows.Load(*db, View(DataViewSettings::AllEntries, DataViewSettings::ByProject), false));
    model.SetRows(std::move(rows));

    QHash<qint64, int> rowOf;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Header and subtotal rows answer 0 for the entry id, so the condition keeps only entry
        // rows.
        if (const qint64 id = At(row, 0, DataViewModel::EntryIDRole).toLongLong())
            rowOf.insert(id, row);
    }
    // The fixture's six entries and the three added here.
    EXPECT_EQ(rowOf.size(), 9) << "every entry is listed";
    const struct {
        qint64 id;
        const char* rate;
        const char* charges;
    } cases[] = {{1, "100.00", "150.00"}, {7, "80.00", "160.00"}, {8, "45.00", "45.00"}, {9, "60.00", "60.00"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(rowOf.contains(c.id)) << c.id;
        EXPECT_EQ(At(rowOf.value(c.id), DataViewModel::RateColumn).toString(), QLatin1String(c.rate)) << c.id;
        EXPECT_EQ(At(rowOf.value(c.id), DataViewModel::ChargesColumn).toString(), QLatin1String(c.charges)) << c.id;
    }
    EXPECT_EQ(At(rowOf.value(8), DataViewModel::CategoryColumn).toString(), QString());
}

TEST_F(DataViewModelTest, MarksKindsAndLooksOfRows)
{
    // Boxes on entry rows only: the mark, and the exported flag.
    EXPECT_EQ(At(1, DataViewModel::MarkColumn, Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(At(5, DataViewModel::MarkColumn, Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(At(2, DataViewModel::ExportedColumn, Qt::CheckStateRole), QVariant(Qt::Checked));
    // An invalid variant means that a view draws no box at all; Qt::Unchecked would still draw an
    // empty one.
    EXPECT_FALSE(At(0, DataViewModel::MarkColumn, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(At(3, DataViewModel::ExportedColumn, Qt::CheckStateRole).isValid());

    EXPECT_EQ(At(5, 0, DataViewModel::EntryIDRole).toLongLong(), 3);
    EXPECT_EQ(At(4, 0, DataViewModel::EntryIDRole).toLongLong(), 0);
    EXPECT_EQ(At(6, 0, DataViewModel::RowKindRole).toInt(), int(DataViewRows::Kind::Subtotal));
    EXPECT_EQ(At(10, 0, DataViewModel::ProjectIDRole).toInt(), int(Gamma));
    // A subtotal cannot be selected, but a group's header can.
    EXPECT_FALSE(model.flags(model.index(6, 1)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(model.flags(model.index(4, 1)) & Qt::ItemIsSelectable);

    // value<QFont>() gives a default-constructed font when the model returns nothing for the role,
    // so the lambda works for plain cells too.
    auto font = [&](int row, int column) { return At(row, column, Qt::FontRole).value<QFont>(); };
    EXPECT_TRUE(font(0, DataViewModel::ProjectColumn).bold()); // the group's name
    EXPECT_FALSE(font(0, DataViewModel::ClientColumn).bold());
    EXPECT_TRUE(font(3, DataViewModel::DateColumn).bold());
    EXPECT_TRUE(font(10, DataViewModel::NoteColumn).italic()); // applied to the retainer
    EXPECT_FALSE(font(9, DataViewModel::NoteColumn).italic());
    EXPECT_EQ(At(0, 5, Qt::BackgroundRole).value<QBrush>().color(), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(At(3, 5, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    // Row 8 is the retainer entry, which has a text colour of its own; row 9 is an ordinary time
    // entry and stays black.
    EXPECT_EQ(At(8, 5, Qt::ForegroundRole).value<QBrush>().color(), QColor(0x6F, 0x18, 0xAB));
    EXPECT_EQ(At(9, 5, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
}

} // namespace
