#!/usr/bin/env bash
# Installs what is missing, builds the program alone, and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DBUILD_TESTING=OFF -DQV_BUILD_BENCH=OFF
exec build/ui/quorvatelmix
