#include "core/LockPasswordKeeper.h"

#include "core/Trail.h"
#include "platform/PasswordHash.h"
#include "platform/SecretStore.h"

namespace {

struct Known {
    // The password whose record is `record`: no second slow hashing while
    // it stays the same.
    QString password;
    QString record;
    // The password the secret store is known to hold for this run.
    QString kept;
    bool keptKnown = false;
    // A password the store refused in this run: not offered again.
    QString refused;
    // A record read at the start that the store could not answer.
    QString unresolved;
    // The store may hold a password this run has not seen written.
    bool storeMayHold = false;
};

Known& known()
{
    static Known state;
    return state;
}

} // namespace

QString LockPasswordKeeper::SecretName() { return QStringLiteral("Quillmark preferences lock password"); }

LockPasswordKeeper::Settled LockPasswordKeeper::Settle(const QString& fromFile, bool lockOn)
{
    return Trail("LockPasswordKeeper.Settle", [&]() -> Settled {
        Known& state = known();
        state.unresolved.clear();
        const bool record = PasswordHash::IsRecord(fromFile);
        if (record)
            state.storeMayHold = true;
        if (fromFile.isEmpty())
            return {};
        // Written in clear by an older version: out of the file at once,
        // whether or not the lock still wants it.
        if (!record)
            return {lockOn ? fromFile : QString(), true, false};
        if (!lockOn)
            return {};
        const std::optional<QString> secret = SecretStore::Read(SecretName());
        if (secret && !secret->isEmpty() && PasswordHash::Matches(*secret, fromFile)) {
            state.password = *secret;
            state.record = fromFile;
            state.kept = *secret;
            state.keptKnown = true;
            return {*secret, false, false};
        }
        state.unresolved = fromFile;
        return {QString(), false, true};
    });
}

QString LockPasswordKeeper::FileValue(const QString& password, bool lockOn, bool* refused)
{
    return Trail("LockPasswordKeeper.FileValue", [&]() -> QString {
        Known& state = known();
        if (refused)
            *refused = false;
        if (password.isEmpty()) {
            if (lockOn && !state.unresolved.isEmpty())
                return state.unresolved;
            state.unresolved.clear();
            if (state.storeMayHold || (state.keptKnown && !state.kept.isEmpty())) {
                if (SecretStore::Remove(SecretName())) {
                    state.storeMayHold = false;
                    state.kept.clear();
                    state.keptKnown = true;
                }
            }
            return QString();
        }
        state.unresolved.clear();
        if ((!state.keptKnown || state.kept != password) && state.refused != password) {
            if (SecretStore::Write(SecretName(), password)) {
                state.kept = password;
                state.keptKnown = true;
                state.storeMayHold = true;
            } else {
                state.refused = password;
                if (refused)
                    *refused = true;
            }
        }
        if (state.password != password || state.record.isEmpty()) {
            state.password = password;
            state.record = PasswordHash::Make(password);
        }
        return state.record;
    });
}

bool LockPasswordKeeper::Unresolved(bool lockOn) { return lockOn && !known().unresolved.isEmpty(); }

void LockPasswordKeeper::Reset() { known() = Known{}; }
