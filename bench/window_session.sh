# Sourced by the benchmarks that play lumora in a real window under Xvfb (window_frames.sh,
# idle_cpu.sh), after they set `builds` (build folders) and `screen` (WxH, Xvfb's screen):
# checks that each build has its lumora and that Xvfb and xdotool are there, makes $work (removed
# at exit, when the game in $game_pid and Xvfb are stopped by their ids), starts Xvfb on a
# display it picks itself and exports it as DISPLAY. Sound goes to SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise.

for build in "${builds[@]}"; do
    [[ -x $build/lumora ]] || { echo "no $build/lumora: build the 'lumora' target first" >&2; exit 2; }
done
for tool in Xvfb xdotool; do
    command -v $tool > /dev/null || { echo "needs $tool (bash scripts/deps.sh --window-tools)" >&2; exit 2; }
done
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
# Xvfb picks a free display and tells it.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" > /dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
