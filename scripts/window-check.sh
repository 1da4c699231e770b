#!/usr/bin/env bash
# Plays the first-time path in a real window under Xvfb the way a person would: starts the game,
# follows the first level's tutorial (its two guided blocks, then the last one alone), wins,
# closes the game hard and starts it again to see that it resumes on the next level, then goes
# home, opens the level list and picks the first level again. Leaves screenshots to look at.
# Stops only the processes it started, by their ids; Xvfb picks a free display itself.
# Needs: bash scripts/deps.sh --window-tools
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --window-tools
cmake --preset dev >/dev/null
cmake --build --preset dev --target lumora lumora_sounds >/dev/null

out=${1:-/tmp/lumora-window-check}
rm -rf "$out" && mkdir -p "$out"
export LUMORA_DATA_DIR="$out/data"

xvfb=""
game=""
stop() {
    [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT

# Xvfb writes the number of the display it took to the descriptor once it is ready.
Xvfb -displayfd 3 -screen 0 1080x1920x24 3>"$out/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [[ -s "$out/display" ]] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
    sleep 0.1
done
[[ -s "$out/display" ]] || { echo "Xvfb chose no display"; exit 1; }
export DISPLAY=":$(head -n 1 "$out/display")"

start_game() {
    "$PWD/build/lumora" >>"$out/game.log" 2>&1 &
    game=$!
    wid=""
    for _ in $(seq 50); do
        wid=$(xdotool search --pid "$game" --name Lumora 2>/dev/null | head -n 1 || true)
        [[ -n "$wid" ]] && break
        sleep 0.2
    done
    [[ -n "$wid" ]] || { echo "no window appeared"; cat "$out/game.log"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    sleep 5  # loading screen, then the board grows in and the tutorial's first step shows
}
# A click at (x, y) of the 540 x 960 window, then time for what it starts.
click() {
    xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1
    sleep "${3:-1}"
}
# Cell (row, column) of a 6 x 6 board in the 540 x 960 window.
click_cell() {
    click $((70 + 67 * $2 + 33)) $((273 + 67 * (5 - $1) + 33)) "${3:-1.5}"
}
shot() { import -window root "$out/$1.png"; }

start_game
shot 1-tutorial-first-step
click_cell 2 2                  # not the block under the hand: nothing happens
click_cell 4 2                  # the hand's block
shot 2-tutorial-second-step
click_cell 2 2
shot 3-tutorial-closing-text
click_cell 2 1 3                # the player's own last tap wins
shot 4-won

kill -9 "$game"                 # closed hard, with the win popup open
wait "$game" 2>/dev/null || true
game=""
start_game
shot 5-restarted

click 57 57 2                   # home
shot 6-home
click 270 675 2                 # the level list
shot 7-level-list
click 97 275 4                  # entry 01: the first level again
shot 8-first-level-again

kill "$game"
wait "$game" 2>/dev/null || true
game=""
echo "screenshots in $out; look at them: 1 shows the hand on the first block with 'Tap to rotate',"
echo "2 the hand on the second block, 3 the closing text, 4 the win popup, 5 the game resumed on"
echo "Level 2, 6 the home screen, 7 the level list with 01 done and 02 in progress, 8 Level 1."
