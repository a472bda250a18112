#!/usr/bin/env bash
# Installs what is missing, builds, makes a new database where none is, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
bash scripts/build.sh
[ -f build/data/yoga.qzd ] || build/yoga-newdb build/data/yoga.qzd
exec build/yoga-desk
