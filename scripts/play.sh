#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game, which
# runs in the folder this was started from (so a relative --screenshot or --data-dir lands
# there). A window needs a display; --headless needs none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
    cd "$root"
    bash scripts/deps.sh
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target lumora lumora_sounds
)
exec "$root/build/lumora" "$@"
