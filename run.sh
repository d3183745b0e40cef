#!/usr/bin/env bash
# Installs what is missing, builds a Release and starts Quillmark Manager.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DQM_BUILD_TESTS=OFF >/dev/null
cmake --build build-release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display is available (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Start it under a desktop session, or with a virtual one: xvfb-run -a ./build-release/src/app/quillmark-manager" >&2
  exit 1
fi
exec ./build-release/src/app/quillmark-manager "$@"
