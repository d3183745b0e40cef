#include "core/BitMap.h"

#include <gtest/gtest.h>

TEST(BitMap, BitTestWidensWithSign)
{
    struct Case {
        qint32 value;
        int bit;
        bool set;
    };
    const Case cases[] = {
        {32, 5, true}, {32, 4, false}, {-1, 40, true}, {-1, 63, true}, {1, 0, true},
        {0x40000000, 30, true}, {0x40000000, 40, false}, {7, 64, false}, {7, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BitMap::BitTest(c.value, c.bit), c.set) << c.value << " bit " << c.bit;
}

TEST(BitMap, SetThenClearRestores)
{
    quint64 value = 0b10011;
    BitMap::BitSet(value, 5);
    EXPECT_EQ(value, quint64(0b110011));
    BitMap::BitOff(value, 5);
    EXPECT_EQ(value, quint64(0b10011));
    BitMap::BitOff(value, 3); // not set: nothing changes
    EXPECT_EQ(value, quint64(0b10011));

    quint64 high = 0;
    BitMap::BitSet(high, 63);
    EXPECT_EQ(high, quint64(1) << 63);
    BitMap::BitSet(high, 64); // no such bit
    BitMap::BitOff(high, 64);
    EXPECT_EQ(high, quint64(1) << 63);
}
