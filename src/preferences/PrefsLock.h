#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The rules of the lock on the companion program's preferences. The stored
// password is never shown back: the field starts empty, an empty field
// keeps the stored password and a typed text replaces it.
class PrefsLock {
public:
    // The shortest password the lock takes, in characters.
    static constexpr int kMinimumLength = 8;
    // Leaving the field warns at most once in this time.
    static constexpr qint64 kWarningPauseMs = 3000;

    // Characters as a reader counts them (not bytes, not UTF-16 units).
    [[nodiscard]] static int Length(const QString& password);

    // The password the lock would keep: the typed text, or the stored one
    // when nothing is typed.
    [[nodiscard]] static QString Effective(const QString& typed, const QString& stored);

    // Whether the settings may be kept: the lock is off, or the password it
    // would keep is long enough.
    [[nodiscard]] static bool Acceptable(bool lockOn, const QString& typed, const QString& stored);

    // What the password setting holds once the window closes: nothing with
    // the lock off, else the password the lock keeps.
    [[nodiscard]] static QString ToStore(bool lockOn, const QString& typed, const QString& stored);

    // The alert for a password that is too short.
    [[nodiscard]] static QString ShortPasswordMessage();

    // Whether leaving the field at nowMs should check the password: the
    // first time, and then once the pause since the last check has passed.
    // A check that is due notes nowMs as its time.
    [[nodiscard]] bool LeaveCheckDue(qint64 nowMs);

private:
    std::optional<qint64> m_lastCheck;
};
