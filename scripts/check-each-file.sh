#!/usr/bin/env bash
# Checks that every source file compiles on its own, outside the batches of
# the unity build: each one is compiled for syntax and meaning only (no
# object code), with the flags of its own target. A missing include that a
# batch hides fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
# The build folder (build-each unless given); QM_CHECK_JOBS caps the parallel
# compiles (ninja's own count otherwise). The compiler is clang: its
# precompiled headers keep the templates they instantiate, so a file's own
# check costs a fraction of a second. Its warnings are left to the build.
dir="${1:-build-each}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=OFF -DQM_UNITY_BUILD=OFF \
  -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-w \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/syntax-only.sh" -DCMAKE_CXX_LINKER_LAUNCHER="$PWD/scripts/syntax-only.sh" >/dev/null
# Only the objects are asked for: a test program is listed by running it,
# which an empty file cannot be. The generated sources (moc, resources), and
# the libraries and programs some objects wait for (empty files here), come
# first as the objects ask for them.
# The generated moc files are left out: they stand apart from the batches in
# every build already.
mapfile -t objects < <(ninja -C "$dir" -t targets all | sed -n 's/^\(.*\.cpp\.o\): .*/\1/p' |
  grep -v '_autogen/mocs_compilation\.cpp\.o$')
# The system headers every file would otherwise read again on its own (Qt,
# the standard library, GoogleTest) come precompiled: the launcher makes one
# precompiled header of them per set of compile flags. A file that uses a
# name of one of those headers without including it is not caught here
# (they are all there already); one that leans on a project header, or on a
# helper of another source, is.
export QM_CHECK_PCH_DIR="$PWD/$dir/system-pch"
mkdir -p "$QM_CHECK_PCH_DIR"
grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]+>' src tests bench fuzz |
  sed -E 's/.*<([^>]+)>.*/\1/' | grep -E '^([a-z_]+|Q[A-Za-z0-9]*|Qt[A-Za-z]+/.+|gtest/.+|gmock/.+)$' |
  sort -u > "$QM_CHECK_PCH_DIR/system-headers.new"
# The precompiled headers are made again when the list changes.
if ! cmp -s "$QM_CHECK_PCH_DIR/system-headers.new" "$QM_CHECK_PCH_DIR/system-headers"; then
  find "$QM_CHECK_PCH_DIR" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
  mv "$QM_CHECK_PCH_DIR/system-headers.new" "$QM_CHECK_PCH_DIR/system-headers"
else
  rm "$QM_CHECK_PCH_DIR/system-headers.new"
fi
# They are made again, too, when the compiler or a header they hold has
# changed since, or went (a system update): clang refuses a precompiled
# header whose headers differ from the ones it was made from. Each keeps the
# time and size of each (system.h.stamps); the launcher still makes one again
# when the compiler says so.
for pch in "$QM_CHECK_PCH_DIR"/*/; do
  [ -d "$pch" ] || continue
  stamps="$pch/system.h.stamps"
  if [ ! -e "$stamps" ] ||
    ! cut -d' ' -f3- "$stamps" | xargs -r -d '\n' stat -L -c '%Y %s %n' 2>/dev/null | cmp -s - "$stamps"; then
    rm -rf "$pch"
  fi
done
ninja -C "$dir" ${QM_CHECK_JOBS:+-j"$QM_CHECK_JOBS"} "${objects[@]}"
