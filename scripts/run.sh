#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [[ -x build/ui/quorvatelmix ]]; then
  exec build/ui/quorvatelmix
fi
echo "Built the core; the windows are not part of this build yet."
