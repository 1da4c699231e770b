#!/usr/bin/env bash
# CPU use of lumora while a level waits for a tap: a real window under Xvfb, the board up and
# nothing pressed; user + system time of the process over 10 s, as a share of one core.
# Goal: under 10 %. Run twice: with the renderer SDL picks (OpenGL on Mesa's llvmpipe under
# Xvfb, which draws on the CPU too) and with SDL's software renderer.
#
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]      (defaults: build, 10)
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
lumora=$build/lumora
[[ -x $lumora ]] || { echo "no $lumora: build the 'lumora' target first" >&2; exit 2; }
command -v Xvfb > /dev/null || { echo "needs Xvfb" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1080x1920x24 > /dev/null 2>&1 &
xvfb_pid=$!
sleep 1
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
    local label=$1; shift
    local log=$work/out-$RANDOM.txt
    env DISPLAY="$display" "$@" "$lumora" --timings --data-dir "$work/data-$RANDOM" \
        --quit-after $(( seconds + 30 )) > "$log" 2> /dev/null &
    game_pid=$!
    # Until the board is playable, then a little longer for its beams and the HUD to settle.
    for _ in $(seq 100); do
        grep -q "playable board" "$log" && break
        sleep 0.1
    done
    sleep 1
    local before after
    before=$(cpu_ticks "$game_pid")
    sleep "$seconds"
    after=$(cpu_ticks "$game_pid")
    kill "$game_pid" 2> /dev/null || true
    wait "$game_pid" 2> /dev/null || true
    game_pid=
    awk -v l="$label" -v t=$(( after - before )) -v hz="$ticks" -v s="$seconds" \
        'BEGIN {printf "%-40s %5.1f %% of one core\n", l, 100 * t / hz / s}'
}

measure "window, renderer SDL picks"
measure "window, SDL software renderer" SDL_RENDER_DRIVER=software
