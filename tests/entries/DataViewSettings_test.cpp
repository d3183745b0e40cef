/*
 * Checks that default-constructed settings restrict nothing: all entries, grouped by client, with
 * null dates and an empty subset.
 */
#include "entries/DataViewSettings.h"

#include <gtest/gtest.h>

TEST(DataViewSettings, StartsWithAllEntriesByClientWithoutRangeOrSubset)
{
    const DataViewSettings settings;
    EXPECT_EQ(settings.include, DataViewSettings::AllEntries);
    EXPECT_EQ(settings.group, DataViewSettings::ByClient);
    EXPECT_TRUE(settings.first.isNull());
    EXPECT_TRUE(settings.last.isNull());
    EXPECT_TRUE(settings.subset.isEmpty());
}
