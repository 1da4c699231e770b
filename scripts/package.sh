#!/usr/bin/env bash
# Builds the Debian package of the desktop game, lumora_<version>_<arch>.deb, in the checkout's
# top folder: the game built in Release (build-package/), laid out by `cmake --install`'s rules
# under /usr, its menu entry and metainfo checked by Debian's validators, its library
# dependencies found by dpkg-shlibdeps. Install it with `apt install ./lumora_*.deb`, remove it
# with `apt remove lumora` (a player's progress in ~/.local/share/lumora stays).
#   bash scripts/package.sh [--build-dir DIR]
#     --build-dir DIR   package that configured build folder instead (CI packages the build it
#                       has just tested, build/)
#   LUMORA_JOBS sets the number of parallel build jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-package
own_build=1
while (($#)); do
    case $1 in
        --build-dir)
            [[ -n ${2:-} ]] || { echo "package.sh: --build-dir needs a folder" >&2; exit 2; }
            build=$2
            own_build=0
            shift 2
            ;;
        -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
        *) echo "package.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
    esac
done

bash scripts/deps.sh --package
if ((own_build)); then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_TESTS=OFF \
        -DLUMORA_BENCH=OFF >/dev/null
elif [[ ! -f $build/CPackConfig.cmake ]]; then
    echo "package.sh: $build is no configured build folder (no CPackConfig.cmake)" >&2
    exit 2
fi
cmake --build "$build" -j "${LUMORA_JOBS:-$(nproc)}" --target lumora lumora_sounds lumora_icons

# The staged tree, as the package will hold it, checked before it is packed.
stage=$build/package/stage
rm -rf "$stage"
DESTDIR=$PWD/$stage cmake --install "$build" --prefix /usr >/dev/null
desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml >/dev/null
rm -rf "$stage"

rm -f "$build"/package/lumora_*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
deb=$(ls "$build"/package/lumora_*.deb)
rm -f lumora_*.deb
mv "$deb" .
deb=$(basename "$deb")
echo "package.sh: $deb ($(du -k "$deb" | cut -f1) KiB), depends on: $(dpkg-deb -f "$deb" Depends)"
echo "package.sh: install it with: apt install ./$deb"
