/*
 * Keeps tests inside temporary folders at two levels: environment variables for the whole process,
 * and the folders held by Locations for the life of one TempFolders. Install has to run before
 * anything reads the variables it sets.
 */
#include "support/TempFolders.h"

#include "core/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace TestEnvironment {

void Install()
{
    // Never deleted, so the folder is not removed while the process still has its paths in the
    // environment; later calls return early.
    static QTemporaryDir* home = nullptr;
    if (home)
        return;
    home = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/qm-test-home-XXXXXX"));
    const QString root = home->path();
    const char* names[][2] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_RUNTIME_DIR", "/runtime"},
    };
    for (const auto& [name, sub] : names) {
        const QString path = root + QString::fromUtf8(sub);
        QDir().mkpath(path);
        qputenv(name, path.toUtf8());
    }
    // The XDG convention wants the runtime folder open to its owner alone.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace TestEnvironment

// Only the name's pointer is kept, so the string must outlive the object. m_wasSet tells an unset
// variable from an empty one, as qgetenv gives an empty array for both.
ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : m_name(name), m_old(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_wasSet)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

TempFolders::TempFolders()
{
    QDir().mkpath(DataFolder());
    QDir().mkpath(PreferencesFolder());
    Locations::SetDataFolderForTesting(DataFolder());
    Locations::SetPreferencesFolderForTesting(PreferencesFolder());
}

// Runs before m_dir is destroyed. It sets empty values rather than earlier ones, so an inner
// object's end also clears an outer one's folders.
TempFolders::~TempFolders()
{
    Locations::SetDataFolderForTesting({});
    Locations::SetPreferencesFolderForTesting({});
}

QString TempFolders::DataFolder() const { return m_dir.path() + QStringLiteral("/data"); }
QString TempFolders::PreferencesFolder() const { return m_dir.path() + QStringLiteral("/config"); }
QString TempFolders::DataFile(const QString& name) const { return DataFolder() + QLatin1Char('/') + name; }
QString TempFolders::PreferencesFile(const QString& name) const { return PreferencesFolder() + QLatin1Char('/') + name; }

QByteArray TempFolders::ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempFolders::WriteAll(const QString& path, const QByteArray& bytes)
{
    // A failure here shows up when the open below fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}
