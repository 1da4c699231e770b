#!/usr/bin/env bash
# Builds Lumora for the browser into build-web/ (the page is build-web/index.html) and serves it
# on 127.0.0.1. Everything comes from Debian's packages: emscripten, and the libraries built
# from Debian's source packages (cached outside the checkout, keyed by their versions).
#   bash scripts/web.sh [--port N] [--no-serve] [--test]
#     --port N     serve on 127.0.0.1:N (8080 by default)
#     --no-serve   only build
#     --test       build, then play it in headless Chromium (tests/web); does not serve
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

port=8080
serve=1
run_tests=0
while (($#)); do
    case $1 in
        --port)
            [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "web.sh: --port needs a number" >&2; exit 2; }
            port=$2
            shift 2
            ;;
        --no-serve) serve=0; shift ;;
        --test) run_tests=1; serve=0; shift ;;
        -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
    esac
done

cores=$(nproc)
jobs=${LUMORA_JOBS:-$((cores < 4 ? cores : 4))}

# 1. Tools from Debian.
if ((run_tests)); then bash scripts/deps.sh --web --browser; else bash scripts/deps.sh --web; fi
# emscripten's own scripts find their node modules in Debian's folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# 2. The libraries, built once per set of source versions.
cache=${LUMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumora-web}
mkdir -p "$cache"
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)
versions=$(bash scripts/web/apt-source.sh "$cache/apt" versions "${sources[@]}")
key=$({ echo "$versions"; emcc --version | head -n 1; sha256sum scripts/web/build-libs.sh; } |
    sha256sum | cut -c1-16)
prefix="$cache/libs-$key"
if [[ ! -f $prefix/.complete ]]; then
    echo "web.sh: building the libraries for the browser (once for these versions):"
    echo "$versions" | sed 's/^/  /'
    src="$cache/src-$key"
    rm -rf "$src"
    bash scripts/web/apt-source.sh "$cache/apt" fetch "$src" "${sources[@]}"
    bash scripts/web/build-libs.sh "$src" "$prefix" "$jobs"
    rm -rf "$src"
    touch "$prefix/.complete"
    echo "web.sh: libraries ready after ${SECONDS} s"
fi

# 3. The game.
if [[ ! -f build-web/CMakeCache.txt ]]; then
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DLUMORA_WEB_PREFIX="$prefix" -DLUMORA_TESTS=OFF -DLUMORA_BENCH=OFF >/dev/null
else
    cmake -S . -B build-web -DLUMORA_WEB_PREFIX="$prefix" >/dev/null
fi
cmake --build build-web -j "$jobs"
echo "web.sh: game built after ${SECONDS} s"

# 4. The browser test, or the server.
if ((run_tests)); then
    bash tests/web/run.sh
elif ((serve)); then
    echo "web.sh: Lumora is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec node tests/web/serve.mjs "$root/build-web" "$port"
fi
