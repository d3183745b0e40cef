#!/usr/bin/env bash
# Runs a command (the tests) with HOME, the XDG folders and TMPDIR in the
# given folder, made afresh.
#
# Where this user may mount in a private namespace of its own (root, as in
# CI), the folder is first made a file system in memory, seen by the command
# alone: the tests write and sync many small data files, and on a disk each
# sync waits. They are real files on a real file system either way, mounted
# apart from "/" as a user's second disk is. Elsewhere the folder stays where
# it is.
#
# usage: scripts/test-home.sh FOLDER COMMAND [ARG...]
set -euo pipefail
home="$1"
shift
if [ -z "${QM_TEST_HOME_MOUNTED:-}" ] && [ "$(id -u)" = 0 ] &&
  unshare --mount --propagation private true 2>/dev/null; then
  exec env QM_TEST_HOME_MOUNTED=1 unshare --mount --propagation private "$0" "$home" "$@"
fi
if [ -n "${QM_TEST_HOME_MOUNTED:-}" ]; then
  unset QM_TEST_HOME_MOUNTED
  # A namespace that may not mount keeps the folder on the disk.
  mount -t tmpfs -o mode=700 qm-test "$home" 2>/dev/null ||
    echo "test-home.sh: no file system in memory could be mounted; the tests' files stay on the disk" >&2
fi
mkdir -p "$home"/{.config,.local/share,.cache,runtime,tmp}
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp"
exec "$@"
