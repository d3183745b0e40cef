#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail

PACKAGES=(qt6-base-dev libqt6opengl6-dev qt6-svg-dev qt6-pdf-dev qt6-charts-dev
  libsqlite3-dev sqlite3 libgtest-dev libgmock-dev libbenchmark-dev libhunspell-dev hunspell-en-us nettle-dev
  pkg-config cmake ninja-build g++ clang ccache xvfb xauth poppler-utils qpdf libxml2-utils imagemagick fonts-dejavu-core openssl
  libqpdf-dev qtkeychain-qt6-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
