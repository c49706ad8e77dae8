#!/usr/bin/env bash
# Installs what is missing, builds the program, the tests and the benchmark, and runs every
# test. Window tests draw offscreen. Extra arguments go to cmake's configure step (CI adds
# -DQV_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
bash scripts/build.sh -DBUILD_TESTING=ON -DQV_BUILD_BENCH=ON "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
