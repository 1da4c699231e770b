#!/usr/bin/env bash
# Compares two folders of screenshots pixel by pixel (ImageMagick's compare -metric AE): prints
# each picture's count of differing pixels, and fails when any differs or is missing.
# Usage: scripts/compare-screenshots.sh BEFORE_DIR AFTER_DIR
set -u
before=$1
after=$2
status=0
for old in "$before"/*.png; do
    name=$(basename "$old")
    new="$after/$name"
    if [[ ! -f $new ]]; then
        echo "$name: missing"
        status=1
        continue
    fi
    differing=$(compare -metric AE "$old" "$new" null: 2>&1)
    echo "$name: $differing"
    [[ $differing == 0 ]] || status=1
done
exit $status
