#!/usr/bin/env bash
# Frame times of lumora in a real window under Xvfb, with the renderer the game picks there by
# itself (SDL's software renderer), phase by phase: the game writes every frame it steps
# (--frame-times: when its wait ended and how long it took up to the end of its present and of
# what ran after), this script plays a round with xdotool and notes when each phase began; each
# frame counts for the phase it began in. Printed per phase: frames, the worst, the 99th
# percentile and how many took over 8.3 ms (a 120 Hz screen's budget); and the first frame's
# milliseconds from the start (--timings) and its own milliseconds, which count for no phase
# (the budget holds from the second frame on; the first must come within 100 ms of the start).
#
# A round is two games on one fresh data folder. The first open: start-up (the loading screen,
# the first level coming up), the first level's lesson (its dimmed board and hand) waiting, its
# taps and beams, the win (fireworks, the popup growing, the coins flying, the popup at rest).
# Started again: the next level's beams waiting, the settings panel opened and closed over
# it, home, home at rest, the level list opening, dragged and closed, PLAY and the level coming
# up. (The clicks are at the places of the
# buttons on the 1080 x 1920 canvas: move them with the buttons. LEVELS and PLAY are clicked where
# they lie both on home with its features' row under LEVELS and on home without one, so that
# builds from before that row can be measured side by side.)
#
# Several builds side by side: each run alternates between them; the medians of RUNS runs
# (of each phase's worst and 99th percentile) are printed.
#
#   bench/window_frames.sh [BUILD_DIR[,BUILD_DIR...]] [SIZE] [RUNS]   (defaults: build, 1080x1920, 3)
#   SHOTS=DIR keeps a screenshot of the window at the start of each phase (first build, first run).
set -euo pipefail

IFS=, read -r -a builds <<< "${1:-build}"
size=${2:-1080x1920}
runs=${3:-3}
screen=$size
source "$(dirname "$0")/window_session.sh"

now() { date +%s.%N; }
started=
shots=
mark() {
    awk -v t="$(now)" -v s="$started" -v p="$1" 'BEGIN {printf "%.4f %s\n", t - s, p}' >> "$marks"
    if [[ -n $shots ]] && command -v import > /dev/null; then
        import -window root "$shots/$(wc -l < "$marks")-$1.png" 2> /dev/null || true
    fi
}
window_geometry() {
    local wid
    wid=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}
# A click at (x, y) of the game's 1080 x 1920 canvas, wherever and however large the window is.
click_at() {
    window_geometry
    xdotool mousemove $(( X + WIDTH * $1 / 1080 )) $(( Y + HEIGHT * $2 / 1920 )) click 1
}
# Cell (row, column) of the first level's 6 x 6 board.
click_cell() {
    click_at $(( (70 + 67 * $2 + 33) * 2 )) $(( (273 + 67 * (5 - $1) + 33) * 2 ))
}

# One game of build $1 from its launch to finish, on data folder $2, its frames appended to $frames and its
# phases to $marks; the first frame's milliseconds from the start and its own go to $firsts.
launch() {
    "$1/lumora" --window "$size" --timings --frame-times "$work/frames-now.txt" --data-dir "$2" \
        --quit-after 60 > "$work/out.txt" 2> /dev/null &
    game_pid=$!
    mark start-up
    for _ in $(seq 300); do
        grep -q "playable board" "$work/out.txt" && break
        sleep 0.05
    done
}
finish() {
    mark end
    kill "$game_pid" 2> /dev/null || true
    wait "$game_pid" 2> /dev/null || true
    game_pid=
    awk '/first frame after/ {print "first-frame", $(NF - 1)}' "$work/out.txt" >> "$firsts"
    awk 'NR == 1 {print "first-frame-took", $2}' "$work/frames-now.txt" >> "$firsts"
    # The frames' moments from this launch on the round's clock, from its second frame on.
    awk -v o="$(awk -v l="$launched" -v s="$started" 'BEGIN {print l - s}')" 'NR > 1 {printf "%.4f %s\n", $1 + o, $2}' \
        "$work/frames-now.txt" >> "$frames"
}

# One round: prints lines "PHASE FRAMES WORST P99 OVER", "first-frame MS" and "first-frame-took MS".
round() {
    local build=$1 data=$work/data-$RANDOM$RANDOM
    frames=$work/frames.txt
    marks=$work/marks.txt
    firsts=$work/firsts.txt
    : > "$marks"
    : > "$frames"
    : > "$firsts"
    started=$(now)
    # A first open: the first level and its lesson, won.
    launched=$(now)
    launch "$build" "$data"
    mark lesson-waiting
    sleep 2
    mark lesson-taps
    click_cell 4 2
    sleep 1.5
    click_cell 2 2
    sleep 1.5
    mark win
    click_cell 2 1
    sleep 8
    finish
    # Again, at the next level: home, the list, PLAY and the board.
    launched=$(now)
    launch "$build" "$data"
    mark beams-waiting
    sleep 2.5
    # The settings panel over the board: its button (top right) opens it, and closes it again.
    mark settings
    click_at 965 115
    sleep 1.5
    click_at 965 115
    sleep 1.5
    mark going-home
    click_at 115 115
    sleep 2.5
    mark home-at-rest
    sleep 2
    mark list-opening
    click_at 540 1290
    sleep 2.5
    mark list-dragging
    window_geometry
    local cx=$(( X + WIDTH / 2 )) cy=$(( Y + HEIGHT / 2 ))
    xdotool mousemove "$cx" "$cy" mousedown 1
    for step in $(seq 40); do
        xdotool mousemove "$cx" $(( cy + (step % 20 < 10 ? step % 10 : 10 - step % 10) * HEIGHT / 60 ))
        sleep 0.03
    done
    xdotool mouseup 1
    sleep 1.5
    mark list-closing
    # Its close button, top right of the panel.
    click_at 904 288
    sleep 2
    mark play
    click_at 540 1010
    sleep 4.5
    finish
    cat "$firsts"
    awk -v marks="$marks" '
        BEGIN { n = 0; while ((getline line < marks) > 0) { split(line, f, " "); at[n] = f[1]; name[n] = f[2]; ++n } }
        {
            p = -1
            for (i = 0; i < n; ++i) if ($1 >= at[i]) p = i
            if (p < 0 || name[p] == "end") next
            ms[name[p], ++count[name[p]]] = $2
        }
        END {
            for (i = 0; i < n; ++i) {
                if (name[i] == "end" || done[name[i]]) continue
                done[name[i]] = 1
                c = count[name[i]] + 0; worst = 0; over = 0
                for (k = 1; k <= c; ++k) { v[k] = ms[name[i], k]; if (v[k] > worst) worst = v[k]; if (v[k] > 8.3) ++over }
                # The 99th percentile, nearest rank.
                for (a = 2; a <= c; ++a) { x = v[a]; for (b = a - 1; b >= 1 && v[b] > x; --b) v[b + 1] = v[b]; v[b + 1] = x }
                r = int(0.99 * c + 0.999999); if (r < 1) r = 1
                printf "%s %d %.2f %.2f %d\n", name[i], c, worst, (c ? v[r] : 0), over
            }
        }' "$frames"
}

median() { sort -g | awk '{a[NR]=$1} END {if (NR) print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2); else print "-"}'; }

for ((run = 1; run <= runs; ++run)); do
    for build in "${builds[@]}"; do
        shots=
        if [[ -n ${SHOTS:-} && $run == 1 && $build == "${builds[0]}" ]]; then
            shots=$SHOTS
            mkdir -p "$shots"
        fi
        round "$build" >> "$work/result-${build//\//_}"
    done
done
printf "%-16s" "phase ($size)"
for build in "${builds[@]}"; do printf " | %-40s" "$build: frames, worst, p99, over 8.3 ms"; done
printf "\n"
for phase in first-frame start-up lesson-waiting lesson-taps win beams-waiting settings \
    going-home home-at-rest list-opening list-dragging list-closing play; do
    printf "%-16s" "$phase"
    for build in "${builds[@]}"; do
        file=$work/result-${build//\//_}
        if [[ $phase == first-frame ]]; then
            printf " | %-40s" "$(awk '$1 == "first-frame" {print $2}' "$file" | median) ms after the start, took $(
                awk '$1 == "first-frame-took" {print $2}' "$file" | median) ms"
        else
            printf " | %5s %8s %8s %5s %-11s" \
                "$(awk -v p=$phase '$1 == p {print $2}' "$file" | median)" \
                "$(awk -v p=$phase '$1 == p {print $3}' "$file" | median)" \
                "$(awk -v p=$phase '$1 == p {print $4}' "$file" | median)" \
                "$(awk -v p=$phase '$1 == p {print $5}' "$file" | median)" ""
        fi
    done
    printf "\n"
done
echo "(medians of $runs runs; the frames of a phase from its start to the next one's)"
