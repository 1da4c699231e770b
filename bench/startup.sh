#!/usr/bin/env bash
# Start-up times of lumora: from launch to the first frame on screen and to the first playable
# board, a few runs each headless and in a real window under Xvfb. Each run starts on a fresh
# data folder (a first open). Two figures per milestone: the game's own (--timings, from main)
# and the time from the launch of the process until the line appears (adds loading the program).
# The gameplay scene takes over when the loading screen's waits are over (2.5 s on a first
# open); its board becomes playable after the construction's own fixed wait of 1 s.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
set -euo pipefail

build=${1:-build}
runs=${2:-5}
lumora=$build/lumora
[[ -x $lumora ]] || { echo "no $lumora: build the 'lumora' target first" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One run: prints "first board launch_to_first launch_to_board scene launch_to_scene" (ms).
one_run() {
    local data=$work/data-$RANDOM$RANDOM
    local start first board scene ext_first= ext_board= ext_scene=
    start=$(now_ms)
    while IFS= read -r line; do
        case $line in
            "lumora: first frame after "*)
                ext_first=$(( $(now_ms) - start ))
                first=${line#lumora: first frame after }; first=${first% ms} ;;
            "lumora: gameplay scene active after "*)
                ext_scene=$(( $(now_ms) - start ))
                scene=${line#lumora: gameplay scene active after }; scene=${scene% ms} ;;
            "lumora: playable board after "*)
                ext_board=$(( $(now_ms) - start ))
                board=${line#lumora: playable board after }; board=${board% ms} ;;
        esac
    done < <("$lumora" "$@" --timings --data-dir "$data" 2>/dev/null)
    echo "${first:-?} ${board:-?} ${ext_first:-?} ${ext_board:-?} ${scene:-?} ${ext_scene:-?}"
}

median() { sort -n | awk '{a[NR]=$1} END {if (NR) print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2); else print "?"}'; }

report() {
    local label=$1; shift
    local file=$work/$label.txt
    : > "$file"
    for ((i = 1; i <= runs; ++i)); do one_run "$@" >> "$file"; done
    echo "$label ($runs runs; ms; game's own / from launch):"
    awk '{printf "  run %d: first frame %s / %s, gameplay scene %s / %s, playable board %s / %s\n",
          NR, $1, $3, $5, $6, $2, $4}' "$file"
    printf "  median: first frame %s / %s, gameplay scene %s / %s, playable board %s / %s\n" \
        "$(cut -d' ' -f1 "$file" | median)" "$(cut -d' ' -f3 "$file" | median)" \
        "$(cut -d' ' -f5 "$file" | median)" "$(cut -d' ' -f6 "$file" | median)" \
        "$(cut -d' ' -f2 "$file" | median)" "$(cut -d' ' -f4 "$file" | median)"
}

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Headless frames are stepped as fast as they can be drawn (1/60 s of game time each), so the
# loading screen's waits pass quicker than in real time.
SDL_VIDEODRIVER=dummy report "headless 540x960" --headless --frames 400

if command -v Xvfb > /dev/null; then
    display=:$(( 90 + RANDOM % 100 ))
    Xvfb "$display" -screen 0 1080x1920x24 > /dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
    DISPLAY=$display report "window 540x960 under Xvfb" --quit-after 5
else
    echo "window: skipped (no Xvfb)"
fi
