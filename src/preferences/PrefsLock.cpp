#include "preferences/PrefsLock.h"

#include <QList>

int PrefsLock::Length(const QString& password) { return static_cast<int>(password.toUcs4().size()); }

QString PrefsLock::Effective(const QString& typed, const QString& stored) { return typed.isEmpty() ? stored : typed; }

bool PrefsLock::Acceptable(bool lockOn, const QString& typed, const QString& stored)
{
    return !lockOn || Length(Effective(typed, stored)) >= kMinimumLength;
}

QString PrefsLock::ToStore(bool lockOn, const QString& typed, const QString& stored)
{
    return lockOn ? Effective(typed, stored) : QString();
}

QString PrefsLock::ShortPasswordMessage()
{
    return QStringLiteral("Please enter at least an 8-character-long \"Quillmark Preferences\" password.");
}

bool PrefsLock::LeaveCheckDue(qint64 nowMs)
{
    if (m_lastCheck && nowMs - *m_lastCheck < kWarningPauseMs)
        return false;
    m_lastCheck = nowMs;
    return true;
}
