#!/usr/bin/env bash
# Checks that every source file compiles on its own, outside the batches of
# the unity build: each one is compiled for syntax and meaning only (no
# object code), with the flags of its own target. A missing include that a
# batch hides fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
# The build folder (build-each unless given); QM_CHECK_JOBS caps the parallel
# compiles (ninja's own count otherwise).
dir="${1:-build-each}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=OFF -DQM_UNITY_BUILD=OFF \
  -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/syntax-only.sh" -DCMAKE_CXX_LINKER_LAUNCHER="$PWD/scripts/syntax-only.sh" >/dev/null
# Only the objects are asked for: a test program is listed by running it,
# which an empty file cannot be. The generated sources (moc, resources), and
# the libraries and programs some objects wait for (empty files here), come
# first as the objects ask for them.
mapfile -t objects < <(ninja -C "$dir" -t targets all | sed -n 's/^\(.*\.cpp\.o\): .*/\1/p')
ninja -C "$dir" ${QM_CHECK_JOBS:+-j"$QM_CHECK_JOBS"} "${objects[@]}"
