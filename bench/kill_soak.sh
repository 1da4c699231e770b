#!/usr/bin/env bash
# Kill soak: plays the catalogue headless on a real store and kills the game with SIGKILL at
# random moments, ROUNDS times (default 1000), checking the store after every kill (see
# bench/kill_soak.cpp). Prints the count of rounds that lost anything (the goal is 0), where the
# kills landed and what the store holds at the end.
#
#   bench/kill_soak.sh [ROUNDS|--quick] [BUILD_DIR]      (defaults: 1000, build)
#
# --quick is CI's short soak: 30 rounds, six kills aimed at each phase, under a minute on 2 cores.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-1000}
[[ $rounds == --quick ]] && rounds=30
build=${2:-build}
cmake --build "$build" --target kill_soak >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build"/bench/kill_soak --rounds "$rounds" --data-dir "$work/data" --seed "${LUMORA_SOAK_SEED:-1}"
