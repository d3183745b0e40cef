#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test headless, with HOME and the
# XDG folders in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# The benchmarks are built too, so they keep compiling, but not run.
# The compiler cache stays in the invoking user's cache folder (ccache's own
# default, or CCACHE_DIR when set): the build runs before HOME is redirected.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=ON >/dev/null
cmake --build build-test

TMP_HOME="$(mktemp -d)"
trap 'rm -rf "$TMP_HOME"' EXIT
mkdir -p "$TMP_HOME"/{.config,.local/share,.cache,runtime}
chmod 700 "$TMP_HOME/runtime"
export HOME="$TMP_HOME" XDG_CONFIG_HOME="$TMP_HOME/.config" XDG_DATA_HOME="$TMP_HOME/.local/share" \
  XDG_CACHE_HOME="$TMP_HOME/.cache" XDG_RUNTIME_DIR="$TMP_HOME/runtime" QT_QPA_PLATFORM=offscreen
# Qt's own allocations are released at exit in ways LeakSanitizer reports as leaks.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
