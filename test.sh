#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test headless, with HOME and the
# XDG folders in a temporary folder. While the tests run, every source file
# is also compiled on its own (scripts/check-each-file.sh), so an include a
# unity batch lends a file fails here too.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# The compiler cache stays the invoking user's for every build, the one
# after HOME is redirected too.
if [ -z "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null; then
  CCACHE_DIR="$(ccache -k cache_dir)"
  export CCACHE_DIR
fi
# The check of each file on its own runs beside the build and the tests, at
# the lowest priority: it takes the processor the link steps and the tests
# leave idle (they wait on windows and timers much of their time) and gives
# it back when they need it. Its output goes to a log shown on failure.
EACH_LOG="$(mktemp)"
TMP_HOME=""
each=""
# On the way out the check stops too (in a process group of its own, so its
# compiles go with it), and the temporary files go. Only the group is new,
# not the session: a session of its own would have the scheduler share the
# processor between the two evenly, whatever their priorities.
trap '[ -n "$each" ] && kill -- -"$each" 2>/dev/null; rm -rf "$EACH_LOG" ${TMP_HOME:+"$TMP_HOME"}' EXIT
set -m
nice -n 19 ./scripts/check-each-file.sh build-each >"$EACH_LOG" 2>&1 &
each=$!
set +m
# The benchmarks are built too, so they keep compiling, but not run. A
# warning fails the build: the tree stays free of them.
# The compiler cache stays in the invoking user's cache folder (ccache's own
# default, or CCACHE_DIR when set): the build runs before HOME is redirected.
# The sanitized builds use clang, which compiles the instrumented tests in
# about half GCC's time. A plain build (./run.sh, a user's cmake) uses the
# system compiler, and the suite passes there too.
# Their debugging information is the line tables a sanitizer's report names
# its places by, which makes the build a good part shorter.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=ON >/dev/null
cmake --build build-test

# HOME, the XDG folders and TMPDIR of the tests are made in a temporary
# folder (in memory where it can be: scripts/test-home.sh).
TMP_HOME="$(mktemp -d)"
export QT_QPA_PLATFORM=offscreen
# Qt's own allocations are released at exit in ways LeakSanitizer reports as leaks.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
./scripts/test-home.sh "$TMP_HOME" ctest --test-dir build-test --output-on-failure -j"$(nproc)" || status=$?
# The tests of the work behind the windows once more under ThreadSanitizer,
# in a build of only the program that holds them (labelled "threads").
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_SANITIZE=THREAD \
  -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan --target threads_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ./scripts/test-home.sh "$TMP_HOME" ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" -L threads || status=$?
if ! wait "$each"; then
  cat "$EACH_LOG"
  echo "A source file does not compile on its own (scripts/check-each-file.sh)." >&2
  status=1
fi
each=""
exit "$status"
