/*
 * Checks the program's path, then starts it detached, so it can outlive this process and its exit
 * code is not seen.
 */
#include "platform/DocumentLauncher.h"

#include <QFileInfo>
#include <QProcess>

bool DocumentLauncher::Launch(const QString& program, const QString& document)
{
    if (program.isEmpty() || document.isEmpty())
        return false;
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), {document});
}
