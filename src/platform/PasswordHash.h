#pragma once

#include <QString>

// A salted, slow one-way form of a password (PBKDF2 with HMAC-SHA-256), in
// one line of printable text that holds everything needed to check a
// password against it:
//     pbkdf2-sha256$<iterations>$<salt in Base64>$<derived key in Base64>
// Each record gets a fresh random salt, so the same password never gives
// the same record twice.
namespace PasswordHash {

// The iterations of a new record.
inline constexpr unsigned kIterations = 210000;

// A new record of the password (an empty password too).
[[nodiscard]] QString Make(const QString& password);

// Whether the text has the form of a record (it says nothing of the
// password). Anything else, a password typed by hand among them, is not.
[[nodiscard]] bool IsRecord(const QString& text);

// Whether the password is the one the record was made of; false for a
// text that is not a well-formed record, or one whose cost is beyond what
// this program makes.
[[nodiscard]] bool Matches(const QString& password, const QString& record);

} // namespace PasswordHash
