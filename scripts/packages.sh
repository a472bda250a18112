#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need. On a machine
# that has them all, it calls no package tool at all.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
  qt6-image-formats-plugins qt6-translations-l10n libsqlcipher-dev libsodium-dev fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
