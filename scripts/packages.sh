#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need.
set -euo pipefail
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
PACKAGES=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6charts6-dev libqt6opengl6-dev libgl-dev
  qt6-image-formats-plugins libsqlcipher-dev libsodium-dev fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
