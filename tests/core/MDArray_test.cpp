/*
 * Checks a table of texts addressed by row and column: writing, finding, summing, sorting,
 * deleting, inserting, resizing, copying and dumping. The counts name the last row and column, and
 * row 0 and column 0 exist besides, so a table of 3 rows and 2 columns holds 4 times 3 cells. The
 * cells lie in one flat storage, with (r, c) at r * (columns + 1) + c, and several expectations
 * follow from that sum. TableOf builds tables whose markers show where a row came from, Column
 * reads a column back as a list, and FailureKindOf turns a thrown failure into a text to compare.
 */
#include "core/MDArray.h"

#include "core/ErrorException.h"
#include "core/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// A table whose column 1 holds the given texts in rows 1 on, and whose
// column 0 and column 2 hold markers naming the original row.
std::unique_ptr<MDArray> TableOf(const QStringList& column1)
{
    // Two columns beside column 0 leave room for the searched text and one marker on either side
    // of it. Row 0 stays empty, for tests that put a heading there.
    auto table = std::make_unique<MDArray>(int(column1.size()), 2);
    for (int r = 1; r <= column1.size(); ++r) {
        table->Cell(r, 0, QStringLiteral("z%1").arg(r));
        table->Cell(r, 1, column1[r - 1]);
        table->Cell(r, 2, QStringLiteral("m%1").arg(r));
    }
    // Filling the cells sets the flag. Clearing it here lets a later check of GetModified speak
    // for the tested call alone.
    table->SetModified(false);
    return table;
}

// Reads rows 1 to RowCount, so row 0 is left out and has to be checked separately. A table without
// data rows gives an empty list.
QStringList Column(const MDArray& table, int column)
{
    QStringList texts;
    for (int r = 1; r <= table.RowCount(); ++r)
        texts.append(table.Cell(r, column));
    return texts;
}

// Runs the body and gives the type of the ErrorException it throws, or "no failure" when it
// returns. An exception of another kind is not caught here and fails the test itself.
template <typename F>
QString FailureKindOf(F&& body)
{
    try {
        body();
    } catch (const ErrorException& e) {
        return e.ErrorType();
    }
    return QStringLiteral("no failure");
}

} // namespace

TEST(MDArray, NewTableIsEmpty)
{
    MDArray table;
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 0);
    // Reading is lenient where a cell does not exist: an empty text, or 0 as a number, and no
    // failure.
    EXPECT_EQ(table.Cell(0, 0), QString());
    EXPECT_EQ(table.Cell(1, 1), QString());
    EXPECT_EQ(table.GetVal(1, 1), 0.0);
    EXPECT_FALSE(table.GetModified());
}

TEST(MDArray, SizedTableAndFlatLayout)
{
    MDArray table(3, 2);
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ColumnCount(), 2);
    EXPECT_FALSE(table.GetModified());

    // A column past the last lands in the next row's column 0.
    table.Cell(2, 3, QStringLiteral("spill"));
    // With 3 cells to a row, (2, 3) is position 2 * 3 + 3 = 9, which is also 3 * 3 + 0, the place
    // of (3, 0). Only writing spills over like this: reading (2, 3) gives an empty text.
    EXPECT_EQ(table.Cell(3, 0), QStringLiteral("spill"));
    EXPECT_EQ(table.Cell(2, 3), QString());
    EXPECT_TRUE(table.GetModified());

    // Past the storage nothing is written and the flag stays as it was.
    table.SetModified(false);
    // Position 3 * 3 + 3 = 12 is one past the 12 cells, numbered 0 to 11.
    table.Cell(3, 3, QStringLiteral("lost"));
    EXPECT_FALSE(table.GetModified());
    EXPECT_EQ(table.ToString().count(QStringLiteral("lost")), 0);

    // A negative position is a failure, never a write outside the storage.
    EXPECT_EQ(FailureKindOf([&] { table.Cell(0, -1, QStringLiteral("x")); }),
              QStringLiteral("OutOfBoundsException"));
    // GetVal fails on a negative row, while reading the same place as text gives an empty one.
    EXPECT_EQ(FailureKindOf([&] { (void)table.GetVal(-1, 0); }), QStringLiteral("OutOfBoundsException"));
    EXPECT_EQ(table.Cell(-1, 0), QString());
}

TEST(MDArray, AddRowPlacesTextInColumnOne)
{
    MDArray narrow;
    // A table without columns has only column 0 in its new row, so the text meant for column 1 has
    // no cell. The row is still added and the flag still set.
    narrow.AddRow(QStringLiteral("dropped"));
    EXPECT_EQ(narrow.RowCount(), 1);
    EXPECT_EQ(narrow.Cell(1, 0), QString());
    EXPECT_EQ(narrow.ToString().count(QStringLiteral("dropped")), 0);
    EXPECT_TRUE(narrow.GetModified());

    MDArray table(0, 2);
    table.AddRow(QStringLiteral("first"));
    table.AddRow(QStringLiteral("second"));
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Cell(2, 1), QStringLiteral("second"));
    EXPECT_EQ(table.Cell(2, 2), QString());
}

TEST(MDArray, ItemFindAndColumnFind)
{
    MDArray empty(0, 2);
    empty.Cell(0, 1, QStringLiteral("x"));
    EXPECT_EQ(empty.ItemFind(QStringLiteral("x"), 1), 0); // row 0 is not searched

    // Two rows differ only in case, which shows that the search ignores case and that the third
    // argument is the row to start from: from row 2 on, the match is row 3 and not row 1.
    auto table = TableOf({QStringLiteral("Apple"), QStringLiteral("pear"), QStringLiteral("apple")});
    EXPECT_EQ(table->ItemFind(QStringLiteral("apple"), 1), 1);
    EXPECT_EQ(table->ItemFind(QStringLiteral("APPLE"), 1, 2), 3);
    EXPECT_EQ(table->ItemFind(QStringLiteral("plum"), 1), 0);
    // The whole text of a cell must match, so the beginning of "Apple" is not enough.
    EXPECT_EQ(table->ItemFind(QStringLiteral("app"), 1), 0);
    EXPECT_EQ(table->ItemFind(QString(), 1), 0);

    // ColumnFind takes a row and gives a column. It reports a miss as -1, where ItemFind uses 0.
    EXPECT_EQ(table->ColumnFind(QStringLiteral("m2"), 2), 2);
    EXPECT_EQ(table->ColumnFind(QStringLiteral("z2"), 2), -1); // column 0 is never examined
    EXPECT_EQ(table->ColumnFind(QStringLiteral("none"), 2), -1);
}

TEST(MDArray, EmptinessChecks)
{
    auto table = TableOf({QStringLiteral("a"), QString(), QStringLiteral("c")});
    EXPECT_TRUE(table->HasEmpties(1, 1));
    // The only gap is in row 2, so a check that starts at row 3 does not meet it.
    EXPECT_FALSE(table->HasEmpties(3, 1));
    EXPECT_TRUE(table->ColumnHasEmpties(1, 1));
    // The first argument is the row to start from and the second the column. Column 2 holds a
    // marker in each data row and has no gap.
    EXPECT_FALSE(table->ColumnHasEmpties(1, 2));
    EXPECT_FALSE(table->ColumnHasEmpties(3, 1));
}

TEST(MDArray, NumbersAreReadFromTheLeadingPlainNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number: the second point in
    // "1.2.3" leaves 1.2, and the comma in "1,234.5" leaves 1. Without any leading digits the
    // value is 0.
    const Case cases[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"-3.5", -3.5}, {"1.2.3", 1.2},
        {".5", 0.5},   {"-", 0}, {"7.", 7},   {"1,234.5", 1}, {"-0.25x", -0.25},
    };
    MDArray table(1, 1);
    for (const Case& c : cases) {
        table.Cell(1, 1, QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(table.GetVal(1, 1), c.value) << c.text;
    }
    EXPECT_EQ(table.GetVal(2, 1), 0.0);
    EXPECT_EQ(table.GetVal(1, 2), 0.0);
}

TEST(MDArray, SumsAreExactForMoney)
{
    MDArray tenths(10, 1);
    for (int r = 1; r <= 10; ++r)
        tenths.Cell(r, 1, QStringLiteral("0.1"));
    // 0.1 has no exact binary form, so ten of them added up as doubles may miss 1.0 by a last
    // digit. Hence the small tolerance.
    EXPECT_NEAR(tenths.NumberSum(1), 1.0, 1e-12);

    MDArray large(1, 1);
    large.Cell(1, 1, QStringLiteral("1234567.89"));
    EXPECT_DOUBLE_EQ(large.NumberSum(1), 1234567.89);
    EXPECT_EQ(large.NumberSum(2), 0.0);

    // The sum reads cells by their leading number too: 12 + 0 + 3 = 15.
    auto mixed = TableOf({QStringLiteral("12abc"), QString(), QStringLiteral("3")});
    EXPECT_DOUBLE_EQ(mixed->NumberSum(1), 15.0);
}

TEST(MDArray, ColumnMaxIsTheColumnTotal)
{
    auto table = TableOf({QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("3")});
    // 2 + 5 + 3 = 10, whereas the largest single value is 5. Callers get the total from this
    // method.
    EXPECT_DOUBLE_EQ(table->ColumnMax(1), 10.0);
    EXPECT_EQ(MDArray().ColumnMax(1), 0.0);
    EXPECT_EQ(MDArray(0, 2).ColumnMax(1), 0.0);
}

TEST(MDArray, SortByColumnAscendingAndDescending)
{
    auto ascending = TableOf({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
    ascending->Cell(0, 1, QStringLiteral("heading"));
    // The second argument asks for descending order. Rows b, a, c become a, b, c, so the markers
    // must read 2, 1, 3 in both outer columns, while the heading in row 0 takes no part.
    ascending->SortByColN(1, false);
    EXPECT_EQ(Column(*ascending, 1), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(Column(*ascending, 2), QStringList({QStringLiteral("m2"), QStringLiteral("m1"), QStringLiteral("m3")})); // whole rows move
    EXPECT_EQ(Column(*ascending, 0), QStringList({QStringLiteral("z2"), QStringLiteral("z1"), QStringLiteral("z3")}));
    EXPECT_EQ(ascending->Cell(0, 1), QStringLiteral("heading"));
    EXPECT_TRUE(ascending->GetModified());

    auto descending = TableOf({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
    descending->Cell(0, 1, QStringLiteral("heading"));
    descending->SortByColN(1, true);
    EXPECT_EQ(Column(*descending, 1), QStringList({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(Column(*descending, 2), QStringList({QStringLiteral("m3"), QStringLiteral("m1"), QStringLiteral("m2")}));
    EXPECT_EQ(descending->Cell(0, 1), QStringLiteral("heading"));
}

TEST(MDArray, SortOrdersNumbersAsTextsWithoutCase)
{
    struct Case {
        QStringList input;
        QStringList sorted;
    };
    // Compared as texts, "100" comes before "9" because "1" is less than "9". An empty text comes
    // first, "Alpha" comes before "alpha2" as its beginning, and the last case holds "a" twice to
    // show that duplicates survive.
    const Case cases[] = {
        {{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")}, {QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("9")}},
        {{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("alpha2"), QStringLiteral("")}, {QStringLiteral(""), QStringLiteral("Alpha"), QStringLiteral("alpha2"), QStringLiteral("beta")}},
        {{QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("f"), QStringLiteral("a")}, {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")}},
    };
    for (const Case& c : cases) {
        auto table = TableOf(c.input);
        table->SortByColN(1, false);
        EXPECT_EQ(Column(*table, 1), c.sorted);
        // Sorts the already ascending table again, so the descending order is also tried on input
        // that is exactly the wrong way round.
        table->SortByColN(1, true);
        QStringList reversed(c.sorted.rbegin(), c.sorted.rend());
        EXPECT_EQ(Column(*table, 1), reversed);
    }
}

TEST(MDArray, SortOfOneRowChangesNothing)
{
    auto table = TableOf({QStringLiteral("only")});
    table->SortByColN(1, true);
    EXPECT_EQ(table->Cell(1, 1), QStringLiteral("only"));
    // With a single row there is nothing to move, and the flag that TableOf cleared stays clear.
    EXPECT_FALSE(table->GetModified());
}

TEST(MDArray, DeleteRow)
{
    auto one = TableOf({QStringLiteral("a")});
    one->DeleteRow(1);
    EXPECT_EQ(one->RowCount(), 0);
    EXPECT_EQ(one->ItemFind(QStringLiteral("a"), 1), 0);
    EXPECT_TRUE(one->GetModified());

    auto three = TableOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    three->DeleteRow(2);
    EXPECT_EQ(Column(*three, 1), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    // Column 0 moves up with its row here, unlike in InsertRow.
    EXPECT_EQ(Column(*three, 0), QStringList({QStringLiteral("z1"), QStringLiteral("z3")}));
    three->DeleteRow(9); // above the last row: the last row goes
    EXPECT_EQ(Column(*three, 1), QStringList({QStringLiteral("a")}));

    // Deleting from a table without data rows leaves -1, and AddRow brings
    // it back; going below that is refused quietly.
    MDArray empty(0, 2);
    empty.DeleteRow(1);
    EXPECT_EQ(empty.RowCount(), -1);
    empty.DeleteRow(1);
    EXPECT_EQ(empty.RowCount(), -1);
    EXPECT_EQ(empty.Cell(0, 0), QString());
    empty.AddRow();
    EXPECT_EQ(empty.RowCount(), 0);
    empty.AddRow(QStringLiteral("back"));
    EXPECT_EQ(empty.Cell(1, 1), QStringLiteral("back"));
}

TEST(MDArray, DeleteColumn)
{
    MDArray table(2, 3);
    // Each cell is filled with its own row and column digits, row 0 and column 0 included, so a
    // text read later tells where it stood before: "12" came from row 1, column 2.
    for (int r = 0; r <= 2; ++r)
        for (int c = 0; c <= 3; ++c)
            table.Cell(r, c, QStringLiteral("%1%2").arg(r).arg(c));

    MDArray beyond(2, 3);
    beyond.Cell(1, 3, QStringLiteral("gone"));
    // A column number past the last removes the last column, just as DeleteRow does with rows.
    beyond.DeleteColumn(5);
    EXPECT_EQ(beyond.ColumnCount(), 2);
    EXPECT_EQ(beyond.ItemFind(QStringLiteral("gone"), 3), 0);

    table.DeleteColumn(1);
    EXPECT_EQ(table.ColumnCount(), 2);
    // Columns 2 and 3 move one place left in the data rows, so (1, 1) now reads "12" and (2, 2)
    // reads "23". Column 0 keeps its place.
    EXPECT_EQ(table.Cell(1, 1), QStringLiteral("12"));
    EXPECT_EQ(table.Cell(2, 2), QStringLiteral("23"));
    EXPECT_EQ(table.Cell(1, 0), QStringLiteral("10"));
    // Row 0 is not shifted: only its last column goes.
    EXPECT_EQ(table.Cell(0, 1), QStringLiteral("01"));
    EXPECT_EQ(table.Cell(0, 2), QStringLiteral("02"));
}

TEST(MDArray, InsertRowKeepsColumnZero)
{
    auto table = TableOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    table->InsertRow(2, QStringLiteral("new"));
    EXPECT_EQ(table->RowCount(), 4);
    EXPECT_EQ(Column(*table, 1), QStringList({QStringLiteral("a"), QStringLiteral("new"), QStringLiteral("b"), QStringLiteral("c")}));
    // The inserted row gets only the text for column 1, so its column 2 is empty and the markers
    // below move down.
    EXPECT_EQ(Column(*table, 2), QStringList({QStringLiteral("m1"), QStringLiteral(""), QStringLiteral("m2"), QStringLiteral("m3")}));
    // Column 0 is not shifted: the new row 2 stands beside "z2", "b" now stands beside "z3", and
    // the added last row has an empty column 0. Code that keeps row labels there must move them
    // itself.
    EXPECT_EQ(Column(*table, 0), QStringList({QStringLiteral("z1"), QStringLiteral("z2"), QStringLiteral("z3"), QStringLiteral("")}));
    EXPECT_TRUE(table->GetModified());
}

TEST(MDArray, ResetKeepsCellsInsideBothLayouts)
{
    MDArray table(2, 2);
    table.Cell(1, 1, QStringLiteral("a"));
    table.Cell(2, 2, QStringLiteral("b"));
    // The row width grows from 3 to 6 cells, so (2, 2) moves from position 8 to 14. The cells have
    // to be carried over by row and column, not by position.
    table.Reset(4, 5);
    EXPECT_EQ(table.Cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(table.Cell(2, 2), QStringLiteral("b"));
    EXPECT_EQ(table.Cell(4, 5), QString());
    table.Reset(1, 1);
    EXPECT_EQ(table.Cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.ItemFind(QStringLiteral("b"), 2), 0);

    // Without data rows only the storage is resized: row 0's texts keep
    // their flat positions.
    MDArray header;
    header.Init(3);
    header.Cell(0, 2, QStringLiteral("two"));
    header.Cell(0, 3, QStringLiteral("three"));
    // Rows are now 2 cells wide, so positions 2 and 3, once (0, 2) and (0, 3), read as (1, 0) and
    // (1, 1).
    header.Reset(1, 1);
    EXPECT_EQ(header.Cell(1, 0), QStringLiteral("two"));
    EXPECT_EQ(header.Cell(1, 1), QStringLiteral("three"));
}

TEST(MDArray, ClearAllKeepsTheFirstCell)
{
    MDArray table(3, 3);
    table.Cell(0, 0, QStringLiteral("origin"));
    table.Cell(2, 2, QStringLiteral("x"));
    table.ClearAll();
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_EQ(table.Cell(0, 0), QStringLiteral("origin"));
    EXPECT_TRUE(table.GetModified());
}

TEST(MDArray, CloneCopiesEveryCellUnmodified)
{
    auto table = TableOf({QStringLiteral("a"), QStringLiteral("b")});
    table->Cell(0, 0, QStringLiteral("corner"));
    table->SetModified(true);
    std::unique_ptr<MDArray> copy = table->Clone();
    // The dump covers row 0 and column 0 as well, so the corner text is compared too. The set flag
    // of the original is not carried over to the copy.
    EXPECT_EQ(copy->ToString(), table->ToString());
    EXPECT_FALSE(copy->GetModified());
    copy->Cell(1, 1, QStringLiteral("changed"));
    EXPECT_EQ(table->Cell(1, 1), QStringLiteral("a"));
}

TEST(MDArray, CloneKeepsItsCellsWhenTheOriginalMovesThem)
{
    auto table = TableOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    std::unique_ptr<MDArray> copy = table->Clone();
    const QString before = copy->ToString();
    // Both deletions move texts within the original. If the copy shared its cells, they would show
    // up in its dump.
    table->DeleteRow(1);
    table->DeleteColumn(1);
    EXPECT_EQ(copy->ToString(), before);
}

TEST(MDArray, RowsAndColumnsThroughLists)
{
    MDArray table(2, 2);
    // Row 3 is one past the last, so the table grows by a row. The fourth text has no column to go
    // to.
    table.SetRow(3, {QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("extra")});
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(3, 2), QStringLiteral("r2"));

    // The size of the list decides how much GetRow reads: two entries take columns 0 and 1.
    QStringList row(2);
    table.GetRow(3, row);
    EXPECT_EQ(row, QStringList({QStringLiteral("r0"), QStringLiteral("r1")}));

    QStringList column(1);
    // Row 4 does not exist in column terms either: GetColumn refuses column 4 and leaves the list
    // alone, but for a valid column it resizes the list to one entry for each row from 0 on.
    EXPECT_FALSE(table.GetColumn(4, column));
    EXPECT_EQ(column.size(), 1);
    EXPECT_TRUE(table.GetColumn(1, column));
    EXPECT_EQ(column, QStringList({QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("r1")}));

    table.SetColumn({QStringLiteral("h"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 2);
    EXPECT_EQ(table.Cell(2, 2), QStringLiteral("2"));
    // The list needs an entry for each of rows 0 to 3. With two entries, rows 0 and 1 are written
    // before the failure, so a caller that catches it is left with a partly changed column.
    EXPECT_EQ(FailureKindOf([&] { table.SetColumn({QStringLiteral("H"), QStringLiteral("one")}, 1); }),
              QStringLiteral("OutOfBoundsException"));
    EXPECT_EQ(table.Cell(1, 1), QStringLiteral("one")); // written before the list ran out

    // A short list is accepted here, and the remaining rows get an empty cell. The wider rows move
    // the flat positions, so (3, 2) is read again to show that it kept its text.
    table.AppendColumn({QStringLiteral("c0"), QStringLiteral("c1")});
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.Cell(0, 3), QStringLiteral("c0"));
    EXPECT_EQ(table.Cell(1, 3), QStringLiteral("c1"));
    EXPECT_EQ(table.Cell(2, 3), QString());
    EXPECT_EQ(table.Cell(3, 2), QStringLiteral("3"));

    MDArray tall(9, 1);
    for (int r = 1; r <= 9; ++r)
        tall.Cell(r, 1, QString::number(r));
    QStringList partial(4, QStringLiteral("untouched"));
    // Entry 0 of the list is left as it was, and entries 1 to 3 take rows 5 to 7. The size of the
    // list ends the reading, although the table goes on to row 9.
    EXPECT_TRUE(tall.GetPartialColumn(1, 5, partial));
    EXPECT_EQ(partial, QStringList({QStringLiteral("untouched"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    EXPECT_FALSE(tall.GetPartialColumn(2, 5, partial));
}

TEST(MDArray, AppendRowWithoutModifying)
{
    MDArray table(1, 1);
    table.AppendRow({QStringLiteral("0"), QStringLiteral("x")});
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Cell(2, 1), QStringLiteral("x"));
    // AddRow sets the flag, but AppendRow leaves it clear.
    EXPECT_FALSE(table.GetModified());

    // A row of the wrong length breaks the layout; reading past the storage
    // is then a failure, not a read outside it.
    table.AppendRow({QStringLiteral("short")});
    // Rows 0 to 2 fill positions 0 to 5 and the short row adds only position 6, while (3, 1) is
    // position 3 * 2 + 1 = 7.
    EXPECT_EQ(FailureKindOf([&] { (void)table.Cell(3, 1); }), QStringLiteral("OutOfBoundsException"));
}

TEST(MDArray, ToStringDump)
{
    MDArray table(1, 1);
    table.Cell(1, 1, QStringLiteral("a"));
    // A tab follows each label and each cell, even the last, and row 0 and column 0 are printed
    // too. The empty column 0 is why two tabs stand before "a".
    EXPECT_EQ(table.ToString(), QStringLiteral("\tC 0\tC 1\t\n"
                                               "R0\t\t\t\n"
                                               "R1\t\ta\t\n"));
}

TEST(MDArray, BooleansAsNumbers)
{
    MDArray table;
    EXPECT_EQ(table.BoolToNum(true), 1);
    EXPECT_EQ(table.BoolToNum(false), 0);
}
