/*
 * Exercises a report row as an ordered list of keys and values that is looked up by position or by
 * name. The first three tests cover rows that own their values: key order, copying and equality.
 * The others cover rows built on a common shape, made by Share, ShareAlike or Pool, which holds
 * some values on behalf of many rows. Throughout, such a row must read like one that owns its
 * values, and changing one copy must leave its siblings and the shape untouched.
 */
#include "reports/engine/ReportRow.h"

#include <gtest/gtest.h>

// Keys stay in the order they were first set, and that order also gives their positions: Date is
// 0, Tax3 is 1, Hours is 2 and Ignore is 3.
TEST(ReportRowTest, KeysKeepTheirOrderAndLookupsIgnoreCase)
{
    ReportRow row;
    row.Set(QStringLiteral("Date"), QStringLiteral("1/2/06"));
    row.Set(QStringLiteral("Tax3"), QStringLiteral("1.00"));
    row.Set(QStringLiteral("Hours"), QStringLiteral("2.50"));
    row.Set(QStringLiteral("Ignore"), 0);

    EXPECT_EQ(row.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Tax3"), QStringLiteral("Hours"), QStringLiteral("Ignore")}));
    EXPECT_EQ(row.Text(QStringLiteral("TAx3")), QStringLiteral("1.00"));
    EXPECT_EQ(row.IndexOf(QStringLiteral("hours")), 2);
    EXPECT_EQ(row.Value(QStringLiteral("ignore")), QVariant(0));
    // A missing key is not an error: Text gives an empty string, and Value gives the default
    // passed by the caller.
    EXPECT_FALSE(row.HasKey(QStringLiteral("Net")));
    EXPECT_TRUE(row.Text(QStringLiteral("Net")).isEmpty());
    EXPECT_EQ(row.Value(QStringLiteral("Net"), QStringLiteral("--")).toString(), QStringLiteral("--"));

    // A value set again under another spelling keeps the key's place and
    // first spelling.
    row.Set(QStringLiteral("DATE"), QStringLiteral("3/4/06"));
    EXPECT_EQ(row.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Tax3"), QStringLiteral("Hours"), QStringLiteral("Ignore")}));
    EXPECT_EQ(row.ValueAt(0).toString(), QStringLiteral("3/4/06"));

    EXPECT_TRUE(row.Remove(QStringLiteral("tax3")));
    // The second removal reports false because the key has already gone.
    EXPECT_FALSE(row.Remove(QStringLiteral("tax3")));
    EXPECT_EQ(row.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Hours"), QStringLiteral("Ignore")}));
    // Removing Tax3 moves Hours from position 2 to 1, so a lookup by name must follow the shift
    // and not return the value of a neighbour.
    EXPECT_EQ(row.Text(QStringLiteral("Hours")), QStringLiteral("2.50"));
}

// A row made from a key list alone has every position in place but holds invalid values until they
// are set. Copies start out equal to it and then go their own way, in their values as well as
// their keys.
TEST(ReportRowTest, RowsMadeFromOneKeyListChangeApart)
{
    const QStringList keys{QStringLiteral("Date"), QStringLiteral("Net"), QStringLiteral("Type")};
    const ReportRow blank(keys);
    EXPECT_EQ(blank.Count(), 3);
    EXPECT_FALSE(blank.ValueAt(1).isValid());

    ReportRow first = blank;
    ReportRow second = blank;
    // Each copy is changed in a different way: one loses a key, which moves Net from position 1 to
    // 0, and the other gains ATR at the end. If the copies still used one key list, either change
    // would show in the other row or in blank.
    first.SetValueAt(1, QStringLiteral("10.00"));
    second.SetValueAt(1, QStringLiteral("20.00"));
    second.Set(QStringLiteral("ATR"), QStringLiteral("1"));
    first.Remove(QStringLiteral("Date"));

    EXPECT_EQ(first.Keys(), (QStringList{QStringLiteral("Net"), QStringLiteral("Type")}));
    EXPECT_EQ(first.Text(QStringLiteral("net")), QStringLiteral("10.00"));
    EXPECT_EQ(second.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Net"), QStringLiteral("Type"), QStringLiteral("ATR")}));
    EXPECT_EQ(second.Text(QStringLiteral("NET")), QStringLiteral("20.00"));
    EXPECT_EQ(blank.Keys(), keys);
    EXPECT_FALSE(blank.ValueAt(1).isValid());
}

TEST(ReportRowTest, EqualityComparesKeysWithoutCaseAndValuesInOrder)
{
    ReportRow a;
    a.Set(QStringLiteral("Net"), QStringLiteral("1.00"));
    a.Set(QStringLiteral("Type"), QStringLiteral("0"));
    ReportRow b;
    b.Set(QStringLiteral("NET"), QStringLiteral("1.00"));
    b.Set(QStringLiteral("type"), QStringLiteral("0"));
    EXPECT_EQ(a, b);

    // The same pairs in another order make a different row, since position is part of a row's
    // content.
    ReportRow reordered;
    reordered.Set(QStringLiteral("Type"), QStringLiteral("0"));
    reordered.Set(QStringLiteral("Net"), QStringLiteral("1.00"));
    EXPECT_FALSE(a == reordered);
    // Net finds the existing NET, so this replaces the value and adds no key. The rows then differ
    // by 1.01 against 1.00 and nothing else.
    b.Set(QStringLiteral("Net"), QStringLiteral("1.01"));
    EXPECT_FALSE(a == b);
}

// Share fixes values by position: here Type at 1 holds the text 0 and ATR at 3 holds a null
// string. The row then supplies Note and ID itself.
TEST(ReportRowTest, SharedCellsReadAsOwnOnesAndChangeApart)
{
    const QStringList keys{QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("ATR")};
    const ReportRow::SharedCells cells = ReportRow::Share(keys, {{1, QStringLiteral("0")}, {3, QString()}});
    ReportRow shared(cells);
    shared.SetValueAt(0, QStringLiteral("Drafted"));
    // Sets a shared position to the value it already has, which must leave the row equal to one
    // that owns all its cells.
    shared.SetValueAt(1, QStringLiteral("0"));
    shared.SetValueAt(2, 7LL);
    // An empty text is not the shared null one.
    ReportRow emptied = shared;
    emptied.SetValueAt(3, QStringLiteral(""));
    ReportRow other = shared;
    // Differs from the shared value, so this copy has to hold its own Type while its Note and ID
    // stay readable.
    other.SetValueAt(1, QStringLiteral("1"));
    ReportRow added = shared;
    added.Set(QStringLiteral("Ignore"), 0);
    ReportRow removed = shared;
    // Takes out a shared key from the middle, so ID moves from position 2 to 1 and ATR from 3 to
    // 2. Both are read again below, one an own value and the other a shared one.
    EXPECT_TRUE(removed.Remove(QStringLiteral("type")));

    ReportRow plain(keys);
    plain.SetValueAt(0, QStringLiteral("Drafted"));
    plain.SetValueAt(1, QStringLiteral("0"));
    plain.SetValueAt(2, 7LL);
    // Set explicitly, because a position left alone holds an invalid value and not a null string.
    plain.SetValueAt(3, QString());
    EXPECT_EQ(shared, plain);
    EXPECT_EQ(shared.Count(), 4);
    EXPECT_EQ(shared.Text(QStringLiteral("note")), QStringLiteral("Drafted"));
    EXPECT_EQ(shared.Value(QStringLiteral("ID")), QVariant(7LL));
    EXPECT_EQ(shared.Text(QStringLiteral("Type")), QStringLiteral("0"));
    EXPECT_TRUE(shared.ValueAt(3).toString().isNull());

    EXPECT_FALSE(emptied.ValueAt(3).toString().isNull());
    // The type is checked too: the cell must still hold a string, not merely something that
    // converts to one.
    EXPECT_EQ(emptied.ValueAt(3).metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(other.Text(QStringLiteral("Type")), QStringLiteral("1"));
    EXPECT_EQ(other.Text(QStringLiteral("Note")), QStringLiteral("Drafted"));
    EXPECT_EQ(other.Value(QStringLiteral("ID")), QVariant(7LL));
    EXPECT_FALSE(other == shared);
    EXPECT_EQ(added.Keys().size(), 5);
    EXPECT_EQ(added.Text(QStringLiteral("type")), QStringLiteral("0"));
    EXPECT_EQ(added.Value(QStringLiteral("Ignore")), QVariant(0));
    EXPECT_EQ(removed.Keys(), (QStringList{QStringLiteral("Note"), QStringLiteral("ID"), QStringLiteral("ATR")}));
    EXPECT_EQ(removed.Value(QStringLiteral("ID")), QVariant(7LL));
    EXPECT_TRUE(removed.Value(QStringLiteral("ATR")).toString().isNull());
    // The first row is as it was.
    EXPECT_EQ(shared, plain);
}

// ShareAlike returns the same shape when keys, shared positions and values all match, even if the
// key lists were built separately. The test compares addresses, since equal content alone would
// not prove that the shape is reused.
TEST(ReportRowTest, RowsMadeAlikeShareOneShapeAndOnlyTheSameValuesShareIt)
{
    const QStringList keys{QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("ATR")};
    // Each group of a gathering builds its own key list.
    const QStringList sameKeys{QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("ATR")};
    const ReportRow::SharedCells time = ReportRow::ShareAlike(keys, {{1, QStringLiteral("0")}, {2, QStringLiteral("0")}});
    const ReportRow::SharedCells again =
        ReportRow::ShareAlike(sameKeys, {{1, QStringLiteral("0")}, {2, QStringLiteral("0")}});
    const ReportRow::SharedCells expense =
        ReportRow::ShareAlike(keys, {{1, QStringLiteral("1")}, {2, QStringLiteral("0")}});
    // A null text is not the empty one, nor a key shared the same as one owned.
    const ReportRow::SharedCells nullMark = ReportRow::ShareAlike(keys, {{1, QStringLiteral("0")}, {2, QString()}});
    // Leaves ATR for each row to supply, which makes it another shape although Type has the same
    // value.
    const ReportRow::SharedCells fewer = ReportRow::ShareAlike(keys, {{1, QStringLiteral("0")}});
    const ReportRow::SharedCells otherKeys =
        ReportRow::ShareAlike({QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("ID")},
                              {{1, QStringLiteral("0")}, {2, QStringLiteral("0")}});
    EXPECT_EQ(time.data(), again.data());
    for (const auto& apart : {expense, nullMark, fewer, otherKeys})
        EXPECT_NE(apart.data(), time.data());

    // Rows of a shape shared this way still change apart.
    ReportRow first(time);
    ReportRow second(again);
    first.SetValueAt(0, QStringLiteral("Drafted"));
    second.SetValueAt(0, QStringLiteral("Filed"));
    second.SetValueAt(1, QStringLiteral("1"));
    EXPECT_EQ(first.Text(QStringLiteral("Note")), QStringLiteral("Drafted"));
    EXPECT_EQ(first.Text(QStringLiteral("Type")), QStringLiteral("0"));
    EXPECT_EQ(second.Text(QStringLiteral("Type")), QStringLiteral("1"));
    // A new row from the same shape still reads 0, so setting Type to 1 on the second row did not
    // write through to the shape.
    EXPECT_EQ(ReportRow(again).Text(QStringLiteral("Type")), QStringLiteral("0"));
}

// Pool takes a list of positions whose texts are kept in common lists. Rows are filled first,
// Settle is called once on the shape, and only then are the rows compared with plain ones and
// changed again.
TEST(ReportRowTest, PooledCellsReadAsOwnOnesAndChangeApart)
{
    // Fourteen keys: the pooled numbers of a row take two of its values.
    QStringList keys;
    for (int k = 0; k < 14; ++k)
        keys << QStringLiteral("K%1").arg(k);
    QList<int> pooledKeys;
    for (int k = 1; k < 14; ++k)
        pooledKeys << k;
    // Key 13 is shared as well as listed: it stays shared.
    const ReportRow::SharedCells shape = ReportRow::Pool(keys, {{13, QStringLiteral("0")}}, pooledKeys);
    // Key 0 gets a different text in every row and is not pooled. The others cycle through V0, V1
    // and V2, so values repeat between rows: key 12 is V0 in row 0, V1 in row 1 and V0 again in
    // row 3.
    const auto texts = [](int row, int key) {
        return key == 0 ? QStringLiteral("Note %1").arg(row) : QStringLiteral("V%1").arg((row + key) % 3);
    };
    ReportRows rows;
    for (int r = 0; r < 5; ++r) {
        ReportRow row(shape);
        // Stops before key 13, whose value comes from the shape.
        for (int k = 0; k < 13; ++k)
            row.SetValueAt(k, texts(r, k));
        rows.append(row);
    }
    // Nothing is set on this row, so its pooled keys must read as invalid while key 13 still gives
    // the shared 0.
    ReportRow unset(shape);
    ReportRow nullText(shape);
    nullText.SetValueAt(1, QString());
    nullText.SetValueAt(2, QStringLiteral(""));
    // Comes after every row has been filled, so the checks below read rows whose shape was settled
    // while they were in use.
    ReportRow::Settle(*shape);

    for (int r = 0; r < 5; ++r) {
        ReportRow plain(keys);
        for (int k = 0; k < 13; ++k)
            plain.SetValueAt(k, texts(r, k));
        plain.SetValueAt(13, QStringLiteral("0"));
        EXPECT_EQ(rows.at(r), plain) << r;
        EXPECT_EQ(rows.at(r).Text(QStringLiteral("k12")), texts(r, 12)) << r;
    }
    EXPECT_FALSE(unset.ValueAt(5).isValid());
    EXPECT_EQ(unset.Text(QStringLiteral("K13")), QStringLiteral("0"));
    // A null text is not the empty one.
    EXPECT_TRUE(nullText.ValueAt(1).toString().isNull());
    // An invalid value also converts to a null string, so the type check is what tells a stored
    // null text from a key that was not set, such as K3 in this row.
    EXPECT_EQ(nullText.ValueAt(1).metaType(), QMetaType::fromType<QString>());
    EXPECT_FALSE(nullText.ValueAt(2).toString().isNull());
    EXPECT_FALSE(nullText.ValueAt(3).isValid());

    // Set again once settled: a value of the list, one not in it, a number,
    // a new key and a key gone; each copy changes alone.
    ReportRow listed = rows.at(0);
    // V1 replaces V0 here. Row 1 already brought V1 in for this key, which makes it the case of a
    // value that is in the list.
    listed.SetValueAt(12, texts(1, 12));
    ReportRow unlisted = rows.at(0);
    unlisted.SetValueAt(4, QStringLiteral("Other"));
    ReportRow number = rows.at(0);
    // A number in a pooled position must come back as a number and not as its text.
    number.SetValueAt(7, 7LL);
    ReportRow added = rows.at(0);
    added.Set(QStringLiteral("Extra"), QStringLiteral("x"));
    ReportRow removed = rows.at(0);
    EXPECT_TRUE(removed.Remove(QStringLiteral("K5")));

    EXPECT_EQ(listed.Text(QStringLiteral("K12")), texts(1, 12));
    // The key beside the changed one must keep V2, as the pooled numbers of several keys sit
    // together in one value of the row.
    EXPECT_EQ(listed.Text(QStringLiteral("K11")), texts(0, 11));
    EXPECT_EQ(unlisted.Text(QStringLiteral("K4")), QStringLiteral("Other"));
    EXPECT_EQ(unlisted.Text(QStringLiteral("K3")), texts(0, 3));
    EXPECT_EQ(number.Value(QStringLiteral("K7")), QVariant(7LL));
    EXPECT_EQ(added.Count(), 15);
    EXPECT_EQ(added.Text(QStringLiteral("K12")), texts(0, 12));
    EXPECT_EQ(removed.Count(), 13);
    // K6 has moved from position 6 to 5, yet it must still give its own text, V0.
    EXPECT_EQ(removed.Text(QStringLiteral("K6")), texts(0, 6));
    EXPECT_EQ(removed.Text(QStringLiteral("K13")), QStringLiteral("0"));
    // After five copies were changed, the row they came from must still give its first texts for
    // every key that was set on it.
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(rows.at(0).Text(QStringLiteral("K%1").arg(k)), texts(0, k)) << k;
    EXPECT_EQ(rows.at(1).Text(QStringLiteral("K12")), texts(1, 12));
}
