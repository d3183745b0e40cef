#pragma once

#include <QtGlobal>

// Single bits of a 64-bit value, numbered from 0 (the least significant).
// Bit numbers outside 0 to 63 address no bit: setting and clearing them
// change nothing and testing them gives false.
namespace BitMap {

// value := value OR 2^bit.
void BitSet(quint64& value, int bit);
// value := value AND NOT 2^bit.
void BitOff(quint64& value, quint64 bit);
// True when bit is set in value widened with its sign to 64 bits, so every
// bit from 32 to 63 of a negative value is set.
[[nodiscard]] bool BitTest(qint32 value, int bit);

} // namespace BitMap
