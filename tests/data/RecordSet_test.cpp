#include "data/RecordSet.h"

#include <gtest/gtest.h>

TEST(RecordSet, ARowReleasedStillCountsAndReadsAsEmpty)
{
    RecordSet set({QStringLiteral("n"), QStringLiteral("name")},
                  {{1, QStringLiteral("Acme")}, {2, QStringLiteral("Baker")}});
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
    EXPECT_EQ(set.Rows().at(1).at(0).toInt(), 2);
}
