#pragma once

#include <QByteArray>
#include <QDateTime>

// Whether a process another copy named (by its id, in a lock file) still
// runs on this computer. Process ids are those of a process-id namespace:
// one named from another namespace (a sandboxed copy) says nothing here, so
// a lock file carries the namespace its id belongs to.
namespace ProcessProbe {

enum class State {
    Running, // that process runs, and it started before the time given
    Ended,   // no process has that id, or the one that has started later
    Unknown  // it cannot be told here
};

// This process's process-id namespace ("pid:[4026531836]"); empty where the
// system does not say.
[[nodiscard]] QByteArray PidNamespace();

// The state of process pid of namespace space, named at `since` (when the
// copy wrote its lock file): Unknown for another namespace, an empty one,
// or a time not known.
[[nodiscard]] State StateOf(qint64 pid, const QByteArray& space, const QDateTime& since);

} // namespace ProcessProbe
