#!/usr/bin/env bash
# Plays the first level in a real window under Xvfb the way a person would: starts the game,
# clicks the two blocks of the first level's solution, then closes it hard and starts it again to
# see that it resumes on the next level. Needs: bash scripts/deps.sh --window-tools
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --window-tools
cmake --preset dev >/dev/null
cmake --build --preset dev --target lumora lumora_sounds >/dev/null

out=${1:-/tmp/lumora-window-check}
rm -rf "$out" && mkdir -p "$out"
export LUMORA_DATA_DIR="$out/data"
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1080x1920x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; pkill -f "$PWD/build/lumora" 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

start_game() {
    "$PWD/build/lumora" >"$out/game.log" 2>&1 &
    for _ in $(seq 50); do
        wid=$(xdotool search --name Lumora 2>/dev/null | head -n 1 || true)
        [[ -n "$wid" ]] && break
        sleep 0.2
    done
    [[ -n "$wid" ]] || { echo "no window appeared"; cat "$out/game.log"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    sleep 5  # loading screen, then the board grows in
}
# Cell (row, column) of the first level's 6 x 6 board in the 540 x 960 window.
click_cell() {
    local x=$((X + 70 + 67 * $2 + 33)) y=$((Y + 273 + 67 * (5 - $1) + 33))
    xdotool mousemove "$x" "$y" click 1
    sleep 1
}

start_game
import -window root "$out/1-start.png"
click_cell 4 2
import -window root "$out/2-after-first-click.png"
click_cell 2 2
sleep 3
import -window root "$out/3-won.png"
pkill -9 -f "$PWD/build/lumora"
sleep 1
start_game
import -window root "$out/4-restarted.png"
echo "screenshots in $out; look at them: 2 shows the first block turned, 3 the win popup,"
echo "4 the game resumed on Level 2."
