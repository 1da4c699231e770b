#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build (cmake --preset fuzz) for a fixed number of
# runs, starting from its seed corpus tests/fuzz/corpus/<target>/; the inputs it finds go to a
# scratch folder, not into the repository. A crash stops the script with the input saved under
# build-fuzz/crashes/: make it a regular test. The counts were measured to take about a minute
# each on two cores; the time guard ends a slower machine's run early, which is no failure.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(CatalogueFuzz:200000 UserDataFuzz:500000 GameConfigFuzz:1500000 UnlockProgressFuzz:1000000
    StarFilesFuzz:300000 LevelCodeFuzz:1000000 DailyDateFuzz:5000000)
guard=${LUMORA_FUZZ_MAX_SECONDS:-120}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/crashes
for entry in "${targets[@]}"; do
    target=${entry%%:*}
    runs=${entry##*:}
    mkdir -p "$scratch/$target"
    started=$SECONDS
    if ! build-fuzz/fuzz/"$target" -runs="$runs" -max_total_time="$guard" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/crashes/"$target"- "$scratch/$target" \
        tests/fuzz/corpus/"$target" >"$scratch/$target.log" 2>&1; then
        tail -n 60 "$scratch/$target.log"
        echo "fuzz: $target failed; the input is in build-fuzz/crashes/"
        exit 1
    fi
    done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$target.log" | grep -o '[0-9]*$')
    echo "fuzz: $target: ${done_runs:-?} runs in $((SECONDS - started)) s, no crash"
done
