#pragma once

#include <QByteArray>
#include <QString>

// The stored form of a project's launcher (the document, application or
// folder opened for the project). New values are the file's absolute path as
// plain text. Files written on the Mac hold Base64 text of a saved file
// reference instead; those are read back as far as their bytes name a path.
namespace ProjectLauncher {

// The text to store for the launcher path; empty for no launcher.
[[nodiscard]] QString StoredForm(const QString& path);

// The absolute path that a stored value names; empty when the value is
// empty or names no path this system can read. A relative path is taken
// against the application's own folder. The file need not exist: callers
// test that before they show or open it.
[[nodiscard]] QString Resolve(const QString& stored);

// The path held in the bytes of a saved file reference: UTF-8 path text, a
// bookmark ("book") or an alias record; empty when none is found.
[[nodiscard]] QString PathFromReference(const QByteArray& bytes);

} // namespace ProjectLauncher
