#pragma once

#include <QString>
#include <optional>

// Where the program keeps a password it must remember: in the desktop
// keyring (the Secret Service or KWallet, through QtKeychain) when one runs
// on the session bus, else in a file of its own that only its owner may
// read or write (mode 0600). A secret never goes into the preferences file.
// Secrets are named; the name is not secret.
class SecretStore {
public:
    enum class Kind {
        Automatic, // the keyring when one runs, else the file
        Keyring,
        File,
    };

    // Chooses the store for the rest of the run (Automatic: decided at the
    // first use). Tests and machines without a keyring choose File.
    static void Use(Kind kind);
    // The store in use: Keyring or File.
    [[nodiscard]] static Kind InUse();

    // The folder of the file store; the program's data folder unless set.
    static void SetFileFolder(const QString& folder);
    // The file store's file.
    [[nodiscard]] static QString FilePath();

    // The secret of that name: empty when none is kept, nothing when the
    // store could not be read.
    [[nodiscard]] static std::optional<QString> Read(const QString& name);
    // Keeps the secret under the name, replacing the one kept; an empty
    // secret is kept as empty. False when the store refused it.
    [[nodiscard]] static bool Write(const QString& name, const QString& secret);
    // Forgets the secret; true also when none was kept.
    [[nodiscard]] static bool Remove(const QString& name);
};
