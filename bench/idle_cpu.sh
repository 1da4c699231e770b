#!/usr/bin/env bash
# CPU use of lumora while it waits, in a real window under Xvfb, with the renderer the game picks
# there by itself (SDL's software renderer), music off: user + system time of the process over
# SECONDS from /proc, as a share of one core, and how often it woke meanwhile. Four waits:
#   level 1080x1920   the first level waiting for its last tap, its lesson followed (its beams
#                     animate, 30 texture frames a second), goal at most 1 %
#   level 540x960     the same in the default window, goal at most 0.6 %
#   popup 1080x1920   the win popup over the dimmed board at rest, goal 0.05 %
#   home 1080x1920    home at rest (left from the level by its home button), goal 0.05 %
# and, as the reference of a desktop game at rest, sgt-net (Debian's sgt-puzzles) when installed.
# Wake-ups: the loop's own count (--timings) and, for any program, the context switches a
# second of all its threads (the mixing thread of an open sound device among them). And the
# memory it holds at the end of the wait, its proportional set size (Pss of smaps_rollup).
#
# Several builds are measured side by side: each run of each wait alternates between them, and
# the medians of RUNS runs are printed.
#
#   bench/idle_cpu.sh [BUILD_DIR[,BUILD_DIR...]] [SECONDS] [RUNS]   (defaults: build, 10, 3)
set -euo pipefail

IFS=, read -r -a builds <<< "${1:-build}"
seconds=${2:-10}
runs=${3:-3}
screen=1080x1920
source "$(dirname "$0")/window_session.sh"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Every thread's switches, voluntary (a wait) and not.
switches() { cat /proc/"$1"/task/*/status 2> /dev/null | awk '/ctxt_switches/ {s += $2} END {print s + 0}'; }

# Clicks cell (row, column) of the first level's 6 x 6 board, wherever the window is.
click_cell() {
    local wid
    wid=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    local x=$(( X + WIDTH * (70 + 67 * $2 + 33) / 540 ))
    local y=$(( Y + HEIGHT * (273 + 67 * (5 - $1) + 33) / 960 ))
    xdotool mousemove "$x" "$y" click 1
    sleep 1
}

# A click at (x, y) of the game's 1080 x 1920 canvas.
click_at() {
    local wid
    wid=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove $(( X + WIDTH * $1 / 1080 )) $(( Y + HEIGHT * $2 / 1920 )) click 1
    sleep 1
}

# Music off, as a player at rest with no sound: the settings button (top right), the music
# switch (second row), the settings button again to close.
music_off() {
    click_at 965 115
    click_at 675 897
    click_at 965 115
}

# One measurement: prints "cpu_percent wakeups_per_s switches_per_s" (wake-ups "-" when the
# build does not count them).
measure() {
    local build=$1 size=$2 wait=$3
    local log=$work/out-$RANDOM.txt
    "$build/lumora" --window "$size" --timings --data-dir "$work/data-$RANDOM" \
        --quit-after $(( seconds + 40 )) > "$log" 2> /dev/null &
    game_pid=$!
    for _ in $(seq 200); do
        grep -q "playable board" "$log" && break
        sleep 0.1
    done
    sleep 1.5
    music_off
    [[ -n ${SHOTS:-} ]] && import -window root "$SHOTS/music-off-$wait-$size.png" 2> /dev/null
    # The first level's lesson: its hand points at the first two of the fewest taps in turn.
    # Then the level waits for the last one.
    click_cell 4 2
    click_cell 2 2
    if [[ $wait == popup ]]; then
        # The win, then the popup's progress, reward and count.
        click_cell 2 1
        sleep 7
    elif [[ $wait == home ]]; then
        # The home button, top left.
        click_at 115 115
        sleep 3
    fi
    local reports_before cpu0 cpu1 sw0 sw1
    reports_before=$(grep -c "lumora: loop in" "$log" || true)
    cpu0=$(cpu_ticks "$game_pid")
    sw0=$(switches "$game_pid")
    sleep "$seconds"
    cpu1=$(cpu_ticks "$game_pid")
    sw1=$(switches "$game_pid")
    local pss
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$game_pid/smaps_rollup" 2> /dev/null || echo 0)
    # Wake-ups from the loop's 5-second reports that began after the measurement did (the
    # wait goes on after it).
    sleep 5.5
    local wakeups
    wakeups=$({ grep "lumora: loop in" "$log" || true; } | tail -n +$(( reports_before + 2 )) |
              awk '{s += $4; w += $7} END {if (s > 0) printf "%.1f", w / s; else print "-"}')
    kill "$game_pid" 2> /dev/null || true
    wait "$game_pid" 2> /dev/null || true
    game_pid=
    awk -v t=$(( cpu1 - cpu0 )) -v hz="$ticks" -v s="$seconds" -v w="$wakeups" \
        -v v=$(( sw1 - sw0 )) -v m="$pss" \
        'BEGIN {printf "%.2f %s %.1f %.1f\n", 100 * t / hz / s, w, v / s, m / 1024}'
}

median() { sort -g | awk '{a[NR]=$1} END {if (NR) print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2); else print "-"}'; }

# The reference: sgt-net at rest in its own window.
reference() {
    local net=
    for candidate in sgt-net /usr/games/sgt-net; do
        command -v "$candidate" > /dev/null && { net=$candidate; break; }
    done
    [[ -n $net ]] || return 0
    local results=()
    for ((run = 1; run <= runs; ++run)); do
        "$net" > /dev/null 2>&1 &
        game_pid=$!
        sleep 2
        local cpu0 cpu1 sw0 sw1
        cpu0=$(cpu_ticks "$game_pid")
        sw0=$(switches "$game_pid")
        sleep "$seconds"
        cpu1=$(cpu_ticks "$game_pid")
        sw1=$(switches "$game_pid")
        kill "$game_pid" 2> /dev/null || true
        wait "$game_pid" 2> /dev/null || true
        game_pid=
        results+=("$(awk -v t=$(( cpu1 - cpu0 )) -v hz="$ticks" -v s="$seconds" -v v=$(( sw1 - sw0 )) \
            'BEGIN {printf "%.2f %.1f", 100 * t / hz / s, v / s}')")
    done
    printf "%-6s %-10s %-28s cpu %6s %% of one core, loop wake-ups     - /s, switches %6s /s (medians of %d)\n" \
        "rest" "window" "$net" "$(printf "%s\n" "${results[@]}" | cut -d' ' -f1 | median)" \
        "$(printf "%s\n" "${results[@]}" | cut -d' ' -f2 | median)" "$runs"
}
reference

for wait in "home 1080x1920" "level 1080x1920" "level 540x960" "popup 1080x1920"; do
    read -r kind size <<< "$wait"
    for build in "${builds[@]}"; do : > "$work/$kind-$size-${build//\//_}"; done
    for ((run = 1; run <= runs; ++run)); do
        for build in "${builds[@]}"; do
            measure "$build" "$size" "$kind" >> "$work/$kind-$size-${build//\//_}"
        done
    done
    for build in "${builds[@]}"; do
        file=$work/$kind-$size-${build//\//_}
        printf "%-6s %-10s %-28s cpu %6s %% of one core, loop wake-ups %5s /s, switches %6s /s, PSS %5s MB (medians of %d)\n" \
            "$kind" "$size" "$build" "$(cut -d' ' -f1 "$file" | median)" \
            "$(cut -d' ' -f2 "$file" | grep -v -- - | median)" "$(cut -d' ' -f3 "$file" | median)" \
            "$(cut -d' ' -f4 "$file" | median)" "$runs"
    done
done
