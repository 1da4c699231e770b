#!/usr/bin/env bash
# Peak memory (maximum resident set size) of lumora: headless with the software renderer, 600
# frames through the loading screen onto the board, at the default size and a tall phone size;
# then in a real window under Xvfb for 8 s of real time, with the renderer the game picks there
# by itself and with SDL's software renderer asked for. Goal: at most 60 MB for a 1080x1920
# window with the renderer the game picks.
#
#   bench/memory.sh [BUILD_DIR]      (default: build)
set -euo pipefail

build=${1:-build}
lumora=$build/lumora
[[ -x $lumora ]] || { echo "no $lumora: build the 'lumora' target first" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (/usr/bin/time)" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

peak() {
    local label=$1; shift
    local log=$work/time-$RANDOM.txt
    /usr/bin/time -v "$lumora" "$@" --data-dir "$work/data-$RANDOM" > /dev/null 2> "$log" || true
    local kb
    kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$log")
    awk -v l="$label" -v kb="$kb" 'BEGIN {printf "%-34s %7.1f MB\n", l, kb / 1024}'
}

SDL_VIDEODRIVER=dummy peak "headless 540x960, 600 frames" --headless --frames 600
SDL_VIDEODRIVER=dummy peak "headless 1080x1920, 600 frames" --headless --frames 600 \
    --window 1080x1920

if command -v Xvfb > /dev/null; then
    # Xvfb picks a free display and tells it.
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 1080x1920x24 > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
    display=:$(cat "$work/display")
    DISPLAY=$display peak "window 540x960 under Xvfb, 8 s" --quit-after 8
    DISPLAY=$display peak "window 1080x1920 under Xvfb, 8 s" --quit-after 8 --window 1080x1920
    DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_RENDER_DRIVER=software \
        peak "window, SDL software renderer, 8 s" --quit-after 8
else
    echo "window: skipped (no Xvfb)"
fi
