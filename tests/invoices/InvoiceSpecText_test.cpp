/*
 * Checks the text form in which an invoice layout is kept: tables of string cells joined into one
 * string and split again. Two steps are tested, between a layout and its column, field and draw
 * item tables, and between such a table and its text. A sample layout goes through both steps and
 * back, while hand-written texts and tables cover unescaped input, blank or short rows and the
 * size limits. The tests share no state beyond the two mark characters and build their own
 * layouts.
 */
#include "invoices/InvoiceSpecText.h"

#include "reports/engine/ReportLayout.h"

#include <gtest/gtest.h>

using InvoiceSpecText::Table;

namespace {

// Ends a row in the text, the last row included; tabs part the cells within it.
const QChar kRow(0x07);
// Stands for a newline inside a cell when the text is written without escaping.
const QChar kBreak(0x05);

// Builds one column, one field and one draw item, with texts that hold the very characters the
// table text is built from.
ReportLayout sampleLayout()
{
    ReportLayout layout;
    layout.gridLeft = 36;
    GridColumnSpec& column = layout.columns.emplace_back();
    column.id = 7;
    // Left unescaped, this tab would split the name in two and push the width, 60, one cell to the
    // right.
    column.name = QStringLiteral("Date\tof work");
    column.width = 60;
    column.align = 2;
    column.wrap = 1;
    column.subtotal = 0;
    FieldSpec& field = layout.AddField(FieldIdOf(101));
    field.label = QStringLiteral("Note:");
    // Newline, tab, backslash, row mark and break all occur in one cell. The space after each \x
    // escape matters: the compiler takes as many hex digits as follow, so a letter from a to f
    // there would become part of the character.
    field.fieldText = QStringLiteral("Line one\nLine two\twith a tab \\ and \x07 mark \x05 too");
    field.part = QStringLiteral("H");
    field.left = 12;
    field.top = 40;
    field.textColor = LayoutNumber::FromText(QStringLiteral("16711680"));
    field.plainLabel = LayoutNumber::FromText(QStringLiteral("1"));
    DrawItemSpec& line = layout.drawItems.emplace_back();
    line.id = 1001;
    line.left = 10;
    line.top = 5;
    line.width = 300;
    line.height = 1;
    line.section = QStringLiteral("F");
    line.typeName = QStringLiteral("HLineItem");
    return layout;
}

} // namespace

TEST(InvoiceSpecText, WritesRowsWithMarksAndLineBreaks)
{
    // The second row has an empty middle cell, which must show as two tabs in a row, and a newline
    // in its last cell: 1, tab, tab, x, break, y, row mark.
    const Table table{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {QStringLiteral("1"), QStringLiteral(""), QStringLiteral("x\ny")}};
    EXPECT_EQ(InvoiceSpecText::SpecArrayToString(table, false),
              QStringLiteral("a\tb\tc") + kRow + QStringLiteral("1\t\tx") + kBreak + QStringLiteral("y") + kRow);
    EXPECT_TRUE(InvoiceSpecText::SpecArrayToString({}).isEmpty());
    // A null text gives no table at all rather than an empty one, so an empty table does not
    // survive the way there and back, and callers must test the result before using it.
    EXPECT_FALSE(InvoiceSpecText::StringToSpecArray(QString()).has_value());
}

// Every character a user can type in a field comes back in its cell, and the
// cells stay in their columns.
TEST(InvoiceSpecText, EscapedLayoutRoundTripsWhole)
{
    const ReportLayout layout = sampleLayout();
    ReportLayout back;
    // Sends one table through its text and back with the default arguments, which escape. The
    // result is dereferenced unchecked, so the table must have rows and stay within the limits.
    const auto read = [](const Table& table) {
        return *InvoiceSpecText::StringToSpecArray(InvoiceSpecText::SpecArrayToString(table));
    };
    // The three setters fill the same layout, each its own part of it.
    InvoiceSpecText::SetColumnTable(read(InvoiceSpecText::ColumnTable(layout)), back);
    InvoiceSpecText::SetFieldTable(read(InvoiceSpecText::FieldTable(layout)), back);
    InvoiceSpecText::SetDrawItemTable(read(InvoiceSpecText::DrawItemTable(layout)), back);
    // The grid's left edge is no column, yet it comes back through the column table, the only one
    // of the three that could carry it here besides the items' own data.
    EXPECT_EQ(back.gridLeft.Text(), QStringLiteral("36"));
    EXPECT_EQ(back.columns, layout.columns);
    EXPECT_EQ(back.fields, layout.fields);
    EXPECT_EQ(back.drawItems, layout.drawItems);
}

// Invoices saved before cells were escaped: read as written, past empty
// rows, with cells beyond the first row's count dropped.
TEST(InvoiceSpecText, ReadsOlderUnescapedText)
{
    struct Case {
        const char* name;
        QString text;
        Table expected;
    };
    // The first row sets the width of the table: after two cells, "1, 2, 3" loses the 3, and after
    // three cells, a lone "1" gains two empty ones. In "plain rows" the backslash and the t are
    // two ordinary characters, and only the real tab after them parts the cells.
    const QList<Case> cases{
        {"plain rows", QStringLiteral("a\tb") + kRow + QStringLiteral("c\\t\td") + kRow, {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c\\t"), QStringLiteral("d")}}},
        {"line break", QStringLiteral("x") + kBreak + QStringLiteral("y") + kRow, {{QStringLiteral("x\ny")}}},
        {"empty row read past", QStringLiteral("h") + kRow + kRow + QStringLiteral("z") + kRow, {{QStringLiteral("h")}, {QStringLiteral("")}, {QStringLiteral("z")}}},
        {"extra cells dropped", QStringLiteral("a\tb") + kRow + QStringLiteral("1\t2\t3") + kRow, {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("1"), QStringLiteral("2")}}},
        {"short row filled", QStringLiteral("a\tb\tc") + kRow + QStringLiteral("1") + kRow, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {QStringLiteral("1"), QStringLiteral(""), QStringLiteral("")}}},
        {"no final mark", QStringLiteral("a") + kRow + QStringLiteral("b"), {{QStringLiteral("a")}, {QStringLiteral("b")}}},
    };
    for (const Case& c : cases) {
        // False reads the text as unescaped, so a backslash stays in its cell.
        const auto table = InvoiceSpecText::StringToSpecArray(c.text, false);
        ASSERT_TRUE(table.has_value()) << c.name;
        EXPECT_EQ(*table, c.expected) << c.name;
    }
}

// Rows without an id are no items; an older column table keeps the grid's
// left edge the layout had.
TEST(InvoiceSpecText, SettingTablesSkipsEmptyRowsAndKeepsGridLeft)
{
    ReportLayout layout;
    layout.gridLeft = 20;
    // These rows have six cells and none for the grid's left edge, so the 20 set above must stay.
    // Of the three rows only the middle one has an id, and its second and sixth cells are the name
    // and the subtotal.
    InvoiceSpecText::SetColumnTable({{QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}, {QStringLiteral("12"), QStringLiteral("Net"), QStringLiteral("50"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}},
                                    layout);
    EXPECT_EQ(layout.gridLeft.Text(), QStringLiteral("20"));
    ASSERT_EQ(layout.columns.size(), 1);
    EXPECT_EQ(layout.columns.first().name, QStringLiteral("Net"));
    EXPECT_TRUE(layout.columns.first().subtotal.Is(1));

    // A row of 25 empty cells is skipped. The next one stops after its third cell, the left
    // position.
    InvoiceSpecText::SetFieldTable({QStringList(25), QStringList{QStringLiteral("51"), QStringLiteral("Due"), QStringLiteral("400")}}, layout);
    ASSERT_EQ(layout.fields.size(), 1);
    EXPECT_TRUE(layout.fields.first().left.Is(400));
    // A cell the row does not reach leaves the value unset, which differs from a stored 0.
    EXPECT_FALSE(layout.fields.first().plainLabel.has_value());
}

// A text of any size is read in memory bounded by the table it may hold: a
// row wider, or a table longer, than any layout is refused whole.
TEST(InvoiceSpecText, TextsBeyondAnyLayoutAreRefusedWhole)
{
    struct Case {
        const char* name;
        QString text;
        bool refused;
    };
    // As many tabs as the most cells part one cell more than that, so this row is just too wide.
    const QString wideRow = QString(InvoiceSpecText::kMaxCells, u'\t') + kRow;
    QString longTable;
    // Counting from 0 with <= makes one row more than the limit; the loop below, with <, makes
    // exactly the limit.
    for (qsizetype r = 0; r <= InvoiceSpecText::kMaxRows; ++r)
        longTable += QStringLiteral("1") + kRow;
    QString fullTable;
    for (qsizetype r = 0; r < InvoiceSpecText::kMaxRows; ++r)
        fullTable += QStringLiteral("1") + kRow;
    // The 2 MB text shows why the width has a limit: its first row has 2,000,001 cells and 1,000
    // empty rows follow, so filling the short rows to that width would take about two billion
    // cells.
    const Case cases[] = {
        {"a row of the most cells", QString(InvoiceSpecText::kMaxCells - 1, u'\t') + kRow + QStringLiteral("x") + kRow,
         false},
        {"a row of one cell more", wideRow + QStringLiteral("x") + kRow, true},
        {"a column text of 2 MB", QString(2'000'000, u'\t') + kRow + QString(1000, kRow), true},
        {"the most rows", fullTable, false},
        {"one row more", longTable, true},
    };
    for (const Case& c : cases) {
        bool refused = false;
        // The flag tells a refusal from an empty text, since both give no table.
        const auto table = InvoiceSpecText::StringToSpecArray(c.text, true, &refused);
        EXPECT_EQ(refused, c.refused) << c.name;
        EXPECT_EQ(table.has_value(), !c.refused) << c.name;
        if (table) {
            EXPECT_LE(table->size(), InvoiceSpecText::kMaxRows) << c.name;
            for (const QStringList& row : *table)
                ASSERT_LE(row.size(), InvoiceSpecText::kMaxCells) << c.name;
        }
    }
}
