#!/usr/bin/env bash
# CI's walk through the Debian package on this machine: packages the tested build (build/),
# installs it with apt, starts the installed game headless from a folder of its own with a
# player's home, compares its screenshot with the build's own, checks the installed menu entry
# and metainfo, removes the package and proves that every file it brought is gone and the
# player's progress is still there. Needs root (or sudo) and no lumora package installed before.
#   bash scripts/package-check.sh [BUILD_DIR]      (build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
if dpkg-query -W -f='${Status}' lumora 2>/dev/null | grep -q "install ok installed"; then
    echo "package-check.sh: a lumora package is installed already; this check would replace" \
        "and then remove it (apt remove lumora first)" >&2
    exit 1
fi

bash scripts/package.sh --build-dir "$build"
deb=$(ls "$root"/lumora_*.deb)
work=$(mktemp -d)
removed=0
cleanup() {
    # A failure half way must not leave the package on the machine.
    if ((!removed)) && dpkg-query -W lumora >/dev/null 2>&1; then
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq lumora >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "$deb" >/dev/null
dpkg -L lumora >"$work/files"
installed=$(command -v lumora)
[[ $installed == /usr/bin/lumora ]] || { echo "package-check.sh: lumora is at '$installed'" >&2; exit 1; }
desktop-file-validate /usr/share/applications/dev.lumora.Lumora.desktop
appstreamcli validate --no-net /usr/share/metainfo/dev.lumora.Lumora.metainfo.xml >/dev/null

# The installed game, started by name from a folder that holds nothing of the game's, with the
# progress where a player's goes (~/.local/share/lumora). It must draw what the tested build
# draws (whose screenshot test checks the board and its beam).
mkdir -p "$work/elsewhere" "$work/home"
shot_args=(--headless --frames 300 --seed 1)
(cd "$work/elsewhere" && env -u XDG_DATA_HOME -u LUMORA_DATA_DIR -u LUMORA_ASSETS HOME="$work/home" \
    lumora "${shot_args[@]}" --screenshot installed.png >/dev/null)
"$root/$build/lumora" "${shot_args[@]}" --screenshot "$work/built.png" \
    --data-dir "$work/built-data" >/dev/null
cmp "$work/elsewhere/installed.png" "$work/built.png" ||
    { echo "package-check.sh: the installed game draws another picture than the build" >&2; exit 1; }
progress=$work/home/.local/share/lumora/prefs.sqlite3
[[ -f $progress ]] || { echo "package-check.sh: the game kept no progress in $progress" >&2; exit 1; }
before=$(sha256sum "$progress")

DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq lumora >/dev/null
removed=1
left=()
while read -r path; do
    # Folders the package shares with the system (/usr, /usr/share/icons/...) stay.
    [[ -d $path ]] && continue
    [[ -e $path || -L $path ]] && left+=("$path")
done <"$work/files"
while read -r path; do left+=("$path"); done < <(find /usr /etc /opt /var/lib/dpkg/info \
    \( -iname '*lumora*' -o -iname 'dev.lumora.*' \) 2>/dev/null)
if ((${#left[@]})); then
    printf 'package-check.sh: left behind after removal: %s\n' "${left[@]}" >&2
    exit 1
fi
[[ $(sha256sum "$progress") == "$before" ]] ||
    { echo "package-check.sh: the removal changed the player's progress" >&2; exit 1; }
echo "package-check.sh: installed $(wc -l <"$work/files") paths, played from another folder," \
    "removed without a trace; the player's progress kept"
