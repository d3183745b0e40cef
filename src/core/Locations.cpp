#include "core/Locations.h"

#include "core/AppConstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString& dataOverride()
{
    static QString path;
    return path;
}

QString& preferencesOverride()
{
    static QString path;
    return path;
}

QString& resourcesOverride()
{
    static QString path;
    return path;
}

QString ensured(const QString& path)
{
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

} // namespace

namespace Locations {

QString DataFolder()
{
    if (!dataOverride().isEmpty())
        return ensured(dataOverride());
    // AppDataLocation depends on the application's name; set it here so the
    // folder is the same before and after QCoreApplication exists.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return ensured(base + QLatin1Char('/') + AppConstants::kApplicationName());
}

QString PreferencesFolder()
{
    if (!preferencesOverride().isEmpty())
        return ensured(preferencesOverride());
    return ensured(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString ResourcesFolder()
{
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    // Installed beside the binary (<prefix>/bin/../share/quillmark-manager);
    // a build tree falls back to the source tree's resources.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillmark-manager");
    if (QCoreApplication::instance() && QDir(installed).exists())
        return QDir(installed).canonicalPath();
    if (QDir(QStringLiteral(QM_DATA_INSTALL_DIR)).exists())
        return QStringLiteral(QM_DATA_INSTALL_DIR);
    return QStringLiteral(QM_SOURCE_RESOURCES_DIR);
}

QString DataFile(const QString& name)
{
    return DataFolder() + QLatin1Char('/') + name;
}

QString PreferencesFile(const QString& name)
{
    return PreferencesFolder() + QLatin1Char('/') + name;
}

void SetDataFolderForTesting(const QString& path) { dataOverride() = path; }
void SetPreferencesFolderForTesting(const QString& path) { preferencesOverride() = path; }
void SetResourcesFolderForTesting(const QString& path) { resourcesOverride() = path; }

} // namespace Locations
