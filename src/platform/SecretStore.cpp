#include "platform/SecretStore.h"

#include "platform/SafeFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

#include <qt6keychain/keychain.h>

namespace {

const QString kKeyringService = QStringLiteral("Quillmark Manager");
const QString kSecretsFileName = QStringLiteral("Quillmark Manager Secrets");
// A secrets file holds a few short lines; anything far larger is not ours.
constexpr qint64 kMaxSecretsFileBytes = 1024 * 1024;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

SecretStore::Kind& chosenKind()
{
    static SecretStore::Kind kind = SecretStore::Kind::Automatic;
    return kind;
}

QString& fileFolder()
{
    static QString folder;
    return folder;
}

// Whether a keyring answers on the session bus now; without one QtKeychain
// can only fail.
bool keyringRuns()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    for (const char* service : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"}) {
        const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(QString::fromLatin1(service));
        if (registered.isValid() && registered.value())
            return true;
    }
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(QStringLiteral("org.freedesktop.secrets"));
}

// Runs the job to its end; the keyring answers through the event loop.
void runJob(QKeychain::Job& job)
{
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.setAutoDelete(false);
    job.start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// --- The file store ---------------------------------------------------------
// One line per secret: the name and the secret's UTF-8 bytes, each in
// Base64, separated by a tab, so no name or secret can break a line.

using SecretMap = QMap<QString, QString>;

std::optional<SecretMap> readSecretsFile()
{
    const QString path = SecretStore::FilePath();
    const SafeFile::BoundedRead read = SafeFile::ReadBounded(path, kMaxSecretsFileBytes);
    if (read.status == SafeFile::ReadStatus::Missing)
        return SecretMap{};
    if (!read.Ok())
        return std::nullopt;
    // A copy restored from a backup may have come back readable by others.
    QFile file(path);
    if ((file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        file.setPermissions(kOwnerOnly);
    SecretMap secrets;
    for (const QByteArray& line : read.bytes.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        const QString name = QString::fromUtf8(QByteArray::fromBase64(line.left(tab)));
        secrets.insert(name, QString::fromUtf8(QByteArray::fromBase64(line.mid(tab + 1))));
    }
    return secrets;
}

bool writeSecretsFile(const SecretMap& secrets)
{
    const QString path = SecretStore::FilePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QByteArray bytes;
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it)
        bytes += it.key().toUtf8().toBase64() + '\t' + it.value().toUtf8().toBase64() + '\n';
    return SafeFile::SaveWhole(path, bytes, kOwnerOnly);
}

} // namespace

void SecretStore::Use(Kind kind) { chosenKind() = kind; }

SecretStore::Kind SecretStore::InUse()
{
    if (chosenKind() == Kind::Automatic)
        chosenKind() = keyringRuns() ? Kind::Keyring : Kind::File;
    return chosenKind();
}

void SecretStore::SetFileFolder(const QString& folder) { fileFolder() = folder; }

QString SecretStore::FilePath()
{
    const QString folder = fileFolder().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : fileFolder();
    return folder + QLatin1Char('/') + kSecretsFileName;
}

std::optional<QString> SecretStore::Read(const QString& name)
{
    if (InUse() == Kind::File) {
        const std::optional<SecretMap> secrets = readSecretsFile();
        if (!secrets)
            return std::nullopt;
        return secrets->value(name);
    }
    QKeychain::ReadPasswordJob job(kKeyringService);
    job.setKey(name);
    runJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        return QString();
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool SecretStore::Write(const QString& name, const QString& secret)
{
    if (InUse() == Kind::File) {
        std::optional<SecretMap> secrets = readSecretsFile();
        if (!secrets)
            return false;
        secrets->insert(name, secret);
        return writeSecretsFile(*secrets);
    }
    QKeychain::WritePasswordJob job(kKeyringService);
    job.setKey(name);
    job.setTextData(secret);
    runJob(job);
    return job.error() == QKeychain::NoError;
}

bool SecretStore::Remove(const QString& name)
{
    if (InUse() == Kind::File) {
        std::optional<SecretMap> secrets = readSecretsFile();
        if (!secrets)
            return false;
        if (secrets->remove(name) == 0)
            return true;
        return writeSecretsFile(*secrets);
    }
    QKeychain::DeletePasswordJob job(kKeyringService);
    job.setKey(name);
    runJob(job);
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}
