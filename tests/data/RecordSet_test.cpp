/*
 * Checks what a RecordSet built from names and rows in memory answers once its current row is
 * released, and how it finds a column by name. The first test walks a set of two rows; the second
 * makes fourteen sets before it asks one of them, so lookups for different names exist side by
 * side.
 */
#include "data/RecordSet.h"

#include <gtest/gtest.h>

TEST(RecordSet, ARowReleasedStillCountsAndReadsAsEmpty)
{
    RecordSet set({QStringLiteral("n"), QStringLiteral("name")},
                  {{1, QStringLiteral("Acme")}, {2, QStringLiteral("Baker")}});
    // A new set stands on its first row, so this releases Acme's row.
    set.ReleaseCurrent();
    EXPECT_EQ(set.RecordCount(), 2);
    EXPECT_FALSE(set.FieldAt(1).isValid());
    EXPECT_TRUE(set.IsNull(0));
    EXPECT_TRUE(set.Text(1).isEmpty());
    set.MoveNext();
    EXPECT_EQ(set.Text(1), QStringLiteral("Baker"));
    set.MoveNext();
    // Past the last row there is nothing to release.
    set.ReleaseCurrent();
    EXPECT_EQ(set.RecordCount(), 2);
    // Baker's row still has its id, so releasing past the end did not touch the last row.
    EXPECT_EQ(set.Rows().at(1).at(0).toInt(), 2);
}

// Results of the same names share their lookup: results of other names,
// the same names in another order or in other letter cases, made between
// them, each find their own columns.
TEST(RecordSet, EachResultFindsItsOwnColumnsAmongResultsOfOtherNames)
{
    const auto names = [](std::initializer_list<const char*> list) {
        QStringList made;
        for (const char* name : list)
            made << QString::fromLatin1(name);
        return made;
    };
    const QList<QStringList> shapes = {
        names({"EntryID", "Note", "Hours"}),
        names({"Hours", "EntryID", "Note"}),
        names({"entryid", "NOTE"}),
        names({"Note", "Note", "EntryID"}),
        names({"A", "B", "C", "D", "E", "EntryID"}),
        names({}),
        names({"EntryID", "Note", "Hours"}),
    };
    std::vector<RecordSet> sets;
    for (int round = 0; round < 2; ++round) {
        for (const QStringList& shape : shapes)
            sets.emplace_back(shape, std::vector<QVariantList>{});
    }
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // The sets were added round by round: set 9 has shape 9 % 7 = 2.
        const QStringList& shape = shapes.at(static_cast<qsizetype>(i % static_cast<std::size_t>(shapes.size())));
        SCOPED_TRACE(shape.join(QLatin1Char(',')).toStdString());
        for (const char* asked : {"EntryID", "note", "HOURS", "Missing"}) {
            const QString name = QString::fromLatin1(asked);
            qsizetype expected = -1;
            // The first match wins: with Note twice, note is column 0.
            for (qsizetype c = 0; c < shape.size() && expected < 0; ++c) {
                if (shape.at(c).compare(name, Qt::CaseInsensitive) == 0)
                    expected = c;
            }
            EXPECT_EQ(sets.at(i).ColumnIndex(name), expected) << asked;
        }
    }
}
