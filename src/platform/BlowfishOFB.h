#pragma once

#include <QByteArray>
#include <optional>

// Blowfish in 64-bit output-feedback mode from an all-zero initial vector,
// as earlier versions enciphered the AccountEdge password they kept in the
// preferences. It hides nothing from anyone who holds the program (the key
// is built in) and is kept only to read those stored values once, when
// they move into the secret store.
namespace BlowfishOFB {

// The bytes combined with the key's keystream: enciphering and deciphering
// are the same step, and the result is as long as the input. Nothing when
// the key is empty or longer than Blowfish takes (56 bytes).
[[nodiscard]] std::optional<QByteArray> Apply(const QByteArray& key, const QByteArray& bytes);

} // namespace BlowfishOFB
