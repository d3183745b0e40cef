/*
 * Sets, clears and tests single bits with a 64-bit mask, first refusing bit numbers for which the
 * shift would be undefined.
 */
#include "core/BitMap.h"

namespace BitMap {

void BitSet(quint64& value, int bit)
{
    if (bit < 0 || bit > 63)
        return;
    value |= quint64(1) << bit;
}

void BitOff(quint64& value, quint64 bit)
{
    if (bit > 63)
        return;
    value &= ~(quint64(1) << bit);
}

bool BitTest(qint32 value, int bit)
{
    if (bit < 0 || bit > 63)
        return false;
    // Sign extension turns -1 into 64 ones, so its bit 40 tests true.
    const auto widened = quint64(qint64(value));
    return (widened & (quint64(1) << bit)) != 0;
}

} // namespace BitMap
