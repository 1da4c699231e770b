#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and the machine lacks.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config clang-14 libclang-rt-14-dev lld
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libsqlite3-dev nlohmann-json3-dev libfontconfig-dev fonts-dejavu-core librsvg2-bin
    libgtest-dev libgmock-dev libbenchmark-dev
)
# --window-tools: Xvfb and friends; --web: the browser build (emscripten, the tools that build its
# libraries from Debian's sources, a Vorbis encoder); --browser: Chromium and npm for its test;
# --format-tools: the formatter that scripts/format.sh runs; --package: what scripts/package.sh
# needs to make and check the Debian package; --lan: the terminal's QR code, the network address
# and the certificate of scripts/web.sh --lan and --https.
for option in "$@"; do
    case $option in
        --window-tools) packages+=(xvfb xdotool imagemagick) ;;
        --format-tools) packages+=(clang-format-14) ;;
        --package) packages+=(dpkg-dev file appstream desktop-file-utils) ;;
        --lan) packages+=(qrencode openssl iproute2 curl) ;;  # curl: tests/web/lan-check.sh
        --web)
            packages+=(emscripten make tcl dpkg-dev vorbis-tools librsvg2-bin)
            # A node of another vendor serves as Debian's.
            command -v node >/dev/null || packages+=(nodejs)
            ;;
        --browser)
            packages+=(chromium python3)
            command -v npm >/dev/null || packages+=(npm)
            ;;
        *) echo "deps.sh: unknown option '$option'" >&2; exit 2 ;;
    esac
done
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
