#include "platform/SafeFile.h"

#include <QSaveFile>

namespace SafeFile {

bool SaveWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (permissions && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return false;
    }
    // The bytes may still sit in the file's buffer: a failure to write them
    // out shows in flush(), which commit() would not report.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace SafeFile
