#pragma once

#include <QString>
#include <optional>

// The password and user name AccountEdge opens the company file with. The
// password lives in the secret store (SecretStore), never in the
// preferences file; a password that an earlier version kept enciphered in
// the preferences moves there the first time it is read.
namespace MYOBPassword {

// The name of the password in the secret store.
[[nodiscard]] QString SecretName();
// The key text earlier versions enciphered the password with; the setting
// kPasswordStoreKey holds another one when it is not empty.
[[nodiscard]] QString DefaultKeyText();

// Moves a password kept in the preferences (kAccountEdgePassword: the
// Base64 text of its enciphered bytes) into the secret store, then empties
// the preference; nothing to move is success. False, with the preference
// left as it was, when the store refused it.
bool MoveStoredPassword();

// The password; empty when none was given, nothing when the secret store
// could not be read.
[[nodiscard]] std::optional<QString> Read();
// Keeps the password (an empty one too); false when the store refused it.
[[nodiscard]] bool Write(const QString& password);

// The user name: the setting, "Administrator" while it is empty.
[[nodiscard]] QString UserName();

} // namespace MYOBPassword
