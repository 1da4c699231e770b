#!/usr/bin/env bash
# Formats every tracked C++ file with the repository's .clang-format (clang-format 14, from
# Debian). With --check it changes nothing, lists the files that are not formatted and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --format-tools
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [[ "${1:-}" == "--check" ]]; then
    if ! report=$(clang-format-14 --style=file --dry-run --Werror "${files[@]}" 2>&1); then
        echo "not formatted (run: bash scripts/format.sh):"
        grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
        exit 1
    fi
    echo "all ${#files[@]} C++ files are formatted"
elif [[ $# -eq 0 ]]; then
    clang-format-14 --style=file -i "${files[@]}"
else
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
fi
