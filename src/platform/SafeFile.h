#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace SafeFile {

// Replaces the file with the bytes in one step: they go to a temporary file
// that takes the file's place only once every byte is written, so a failure
// leaves the old file as it was. Permissions, when given, are set on the
// temporary file before the first byte goes in. False when anything failed.
[[nodiscard]] bool SaveWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions = {});

} // namespace SafeFile
