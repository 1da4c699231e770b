#!/usr/bin/env bash
# Builds Lumora for the browser and serves it. Everything comes from Debian's packages:
# emscripten, and the libraries built from Debian's source packages (cached outside the
# checkout, keyed by their versions). build-web/ is the site to publish, as it is, on any static
# host and under any path (relative links only); the build itself is in build-emscripten/.
#   bash scripts/web.sh [--port N] [--no-serve] [--test] [--lan] [--https]
#     --port N     serve on port N (8080 by default)
#     --no-serve   only build (the site is build-web/)
#     --test       build, then play it in headless Chromium (tests/web); does not serve
#     --lan        serve on this machine's network address, not 127.0.0.1, and print the
#                  address with a QR code for a phone on the same network (plain HTTP: it
#                  plays there, but installing and offline play need HTTPS)
#     --https      like --lan, over HTTPS with a certificate made here by openssl (once per
#                  address, kept 30 days), printing how a phone accepts it
#   Variables: LUMORA_WEB_CACHE  where the libraries and the certificate are kept
#                                (~/.cache/lumora-web by default)
#              LUMORA_JOBS       parallel build jobs (the cores, at most 4, by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

port=8080
serve=1
run_tests=0
lan=0
https=0
while (($#)); do
    case $1 in
        --port)
            [[ ${2:-} =~ ^[0-9]{1,5}$ ]] && ((10#$2 <= 65535)) ||
                { echo "web.sh: --port needs a number up to 65535" >&2; exit 2; }
            port=$((10#$2))
            shift 2
            ;;
        --no-serve) serve=0; shift ;;
        --test) run_tests=1; serve=0; shift ;;
        --lan) lan=1; shift ;;
        --https) lan=1; https=1; shift ;;
        -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
        *) echo "web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
    esac
done
if ((lan && !serve)); then
    echo "web.sh: --lan and --https serve the page; they do not go with --no-serve or --test" >&2
    exit 2
fi

cores=$(nproc)
jobs=${LUMORA_JOBS:-$((cores < 4 ? cores : 4))}
cache=${LUMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumora-web}

# The address a phone on the same network reaches: the one this machine sends from on its
# default route, else its first global IPv4 address. Empty when it is on no network.
network_address() {
    local address
    address=$(ip -4 route get 192.0.2.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -n 1)
    [[ -n $address ]] ||
        address=$(ip -4 -o addr show scope global 2>/dev/null | awk '{sub(/\/.*/, "", $4); print $4; exit}')
    echo "$address"
}

# Before anything is built, so that a missing tool, network or port costs no build.
address=127.0.0.1
if ((lan)); then
    # Installed when missing, as every tool here; told in one line when that cannot be done.
    bash scripts/deps.sh --lan >/dev/null 2>&1 || true
    needed=("qrencode qrencode" "ip iproute2")
    ((https)) && needed+=("openssl openssl")
    for entry in "${needed[@]}"; do
        read -r tool package <<<"$entry"
        command -v "$tool" >/dev/null ||
            { echo "web.sh: $tool is missing and could not be installed (apt-get install $package)" >&2; exit 1; }
    done
    address=$(network_address)
    if [[ -z $address ]]; then
        echo "web.sh: this machine has no network address (only 127.0.0.1): join the phone's" \
            "network (Wi-Fi or cable), or serve on 127.0.0.1 without --lan" >&2
        exit 1
    fi
fi
# Something that answers on the port already (the server itself tells the rest once it binds).
if ((serve)) && (exec 3<>"/dev/tcp/$address/$port") 2>/dev/null; then
    echo "web.sh: port $port is in use on $address (another server?); choose another with --port N" >&2
    exit 1
fi

# 1. Tools from Debian.
if ((run_tests)); then bash scripts/deps.sh --web --browser; else bash scripts/deps.sh --web; fi
# emscripten's own scripts find their node modules in Debian's folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# 2. The libraries, built once per set of source versions.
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

# 3. The game, and the site in build-web/.
tree=build-emscripten
if [[ ! -f $tree/CMakeCache.txt ]]; then
    emcmake cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DLUMORA_WEB_PREFIX="$prefix" -DLUMORA_WEB_SITE_DIR="$root/build-web" \
        -DLUMORA_TESTS=OFF -DLUMORA_BENCH=OFF >/dev/null
else
    cmake -S . -B "$tree" -DLUMORA_WEB_PREFIX="$prefix" -DLUMORA_WEB_SITE_DIR="$root/build-web" >/dev/null
fi
cmake --build "$tree" -j "$jobs"
echo "web.sh: game built after ${SECONDS} s; the site to publish is build-web/"

# 4. The browser test, or the server.
if ((run_tests)); then
    bash tests/web/run.sh
    exit 0
fi
((serve)) || exit 0

server_args=("$root/build-web" "$port" --host "$address")
scheme=http
if ((https)); then
    scheme=https
    certs=$(bash scripts/web/certificate.sh "$cache/https" "$address")
    server_args+=(--cert "$certs/server.crt" --key "$certs/server.key"
                  --file "/lumora-ca.crt=$certs/ca.crt")
fi

# The server runs until Ctrl+C; the address is printed only once it listens, and whatever
# ends this script (a failure, Ctrl+C) stops it.
log=$(mktemp)
node tests/web/serve.mjs "${server_args[@]}" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
trap 'exit 130' INT TERM
until grep -q '^serving ' "$log"; do
    if ! kill -0 "$server" 2>/dev/null; then
        wait "$server" || true
        echo "web.sh: $(cat "$log")" >&2
        exit 1
    fi
    sleep 0.1
done
url="$scheme://$address:$port/"
if ((lan)); then
    echo "web.sh: Lumora is at $url on this network; open it on the phone, or scan:"
    qrencode -t UTF8 -m 2 "$url"
    if ((https)); then
        bash scripts/web/certificate.sh --explain "$cache/https" "$address" "$url"
    else
        echo "web.sh: over plain HTTP the game plays but cannot be installed or played offline" \
            "(the page says so); --https serves it so that it can"
    fi
else
    echo "web.sh: Lumora is at $url"
fi
echo "web.sh: Ctrl+C stops the server"
wait "$server"
