#pragma once

#include <QString>

// Where the password of the lock on the companion program's preferences is
// kept between runs. The preferences file holds only a salted one-way
// record of it (PasswordHash); the password itself, which the "Default
// Configuration" file must carry for the companion to compare, lives in the
// secret store. In memory the setting holds the password as typed.
class LockPasswordKeeper {
public:
    // The name of the password in the secret store.
    [[nodiscard]] static QString SecretName();

    // What a read of the preferences file leaves in the setting.
    struct Settled {
        QString password;     // the password, or empty
        bool rewrite = false; // the file still holds it in clear: write it again now
        bool lost = false;    // the file holds a record the secret store could not answer
    };
    // Settles the setting's text as read from a file: a record is answered
    // by the secret store when the kept password matches it; an older
    // file's clear password is taken as it is (nothing with the lock off),
    // and the file is to be written again at once.
    [[nodiscard]] static Settled Settle(const QString& fromFile, bool lockOn);

    // The text the preferences file is to hold for the password, after it
    // has been kept in the secret store (and forgotten there when there is
    // none). While a record read at the start is still unanswered, the
    // same record is written again, so a keyring that was only closed for
    // this run loses nothing. `refused` tells that the store refused the
    // password: the file then holds a record nothing can answer next time.
    [[nodiscard]] static QString FileValue(const QString& password, bool lockOn, bool* refused = nullptr);

    // Whether the lock is on with a record the secret store could not
    // answer in this run: the password is not known.
    [[nodiscard]] static bool Unresolved(bool lockOn);

    // Forgets what this run learnt (tests start over as a new run would).
    static void Reset();
};
