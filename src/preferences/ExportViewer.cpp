#include "preferences/ExportViewer.h"

#include <QFileInfo>

namespace ExportViewer {

bool Acceptable(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString RefusalMessage(const QString& path)
{
    return QStringLiteral("\"%1\" is not a program that can be started. Please choose an application.")
        .arg(QFileInfo(path).fileName());
}

QString LaunchCaption(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("Launch application after saving");
    return QStringLiteral("Launch ") + QFileInfo(path).fileName() + QStringLiteral(" after saving");
}

} // namespace ExportViewer
