#pragma once

#include <QHash>
#include <QString>

// Moving files to the user's Trash (the freedesktop.org Trash: the home
// Trash in $XDG_DATA_HOME/Trash, or a volume's own .Trash/$uid or
// .Trash-$uid for a file on another volume). QFile::moveToTrash retries
// without end when the Trash cannot take a file (an "info" folder that is
// a plain file or not writable), so every move is checked here first and
// a Trash that cannot take the file is told at once.
namespace Trash {

// The Trash folder the file would go to, made (with its "files" and "info"
// folders) when missing; empty when none can be had.
[[nodiscard]] QString FolderFor(const QString& path);

// Whether the file can go to the Trash now: its Trash folder, "files" and
// "info" are folders (not links to elsewhere, not plain files) in which this
// user can make a file.
[[nodiscard]] bool CanTake(const QString& path);

// Moves the file to the Trash; false, without waiting, when the Trash
// cannot take it (the file then stays where it is).
bool MoveToTrash(const QString& path);

// The same for one of a batch of files: the Trash folder of each folder the
// files are in is found once, in trashOfFolder (by the folder's absolute
// path), and still checked able to take each file before it goes.
bool MoveToTrash(const QString& path, QHash<QString, QString>& trashOfFolder);

} // namespace Trash
