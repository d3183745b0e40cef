#include "transfer/MYOBPassword.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "platform/BlowfishOFB.h"
#include "platform/SecretStore.h"

namespace MYOBPassword {

QString SecretName() { return QStringLiteral("AccountEdge company file password"); }

QString DefaultKeyText() { return QStringLiteral("Quiet maple lanes bloom gently at dusk, ok"); }

bool MoveStoredPassword()
{
    return Trail("MYOBPassword.MoveStoredPassword", [&] {
        QString& stored = Prefs::StringPrefs(Prefs::kAccountEdgePassword);
        if (stored.isEmpty())
            return true;
        const QString keyText = Prefs::StringPrefs(Prefs::kPasswordStoreKey);
        const QByteArray key = (keyText.isEmpty() ? DefaultKeyText() : keyText).toUtf8();
        const std::optional<QByteArray> plain = BlowfishOFB::Apply(key, QByteArray::fromBase64(stored.toLatin1()));
        // A key that cannot be one leaves nothing to read: the user types
        // the password again.
        if (plain && !SecretStore::Write(SecretName(), QString::fromUtf8(*plain)))
            return false;
        stored.clear();
        return true;
    });
}

std::optional<QString> Read()
{
    return Trail("MYOBPassword.Read", [&]() -> std::optional<QString> {
        if (!MoveStoredPassword())
            return std::nullopt;
        return SecretStore::Read(SecretName());
    });
}

bool Write(const QString& password)
{
    return Trail("MYOBPassword.Write", [&] {
        if (!SecretStore::Write(SecretName(), password))
            return false;
        // A value still waiting in the preferences is older than this one.
        Prefs::StringPrefs(Prefs::kAccountEdgePassword).clear();
        return true;
    });
}

QString UserName()
{
    const QString& name = Prefs::StringPrefs(Prefs::kAccountEdgeUserName);
    return name.isEmpty() ? QStringLiteral("Administrator") : name;
}

} // namespace MYOBPassword
