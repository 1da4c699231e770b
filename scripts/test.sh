#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs all tests,
# then proves the shipped level catalogue solvable.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev -j "$(nproc)"
if [[ -x build/lumora-levels ]]; then
    ./build/lumora-levels check assets/lumora_levels.txt
fi
