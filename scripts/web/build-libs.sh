#!/usr/bin/env bash
# Builds, with emscripten, the static libraries the game links in the browser, from Debian's
# own source packages unpacked under SRC: SDL2, FreeType, SDL2_ttf (no HarfBuzz), SDL2_image
# (stb backend: SVG and PNG only), SDL2_mixer (WAV and stb_vorbis OGG) and SQLite (the
# amalgamation, single-threaded). Installs headers and archives into PREFIX.
#   build-libs.sh SRC PREFIX JOBS
#
# SDL2 and its companions ship their emscripten configuration (SDL_config_emscripten.h), so
# their sources are compiled from lists through one generated Ninja file: SDL2's CMake
# configure alone runs hundreds of checks, each a full emcc link (minutes).
set -euo pipefail
src=$1
prefix=$2
jobs=$3
work="$prefix.work"
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include/SDL2" "$prefix/lib" "$work"

sdl="$src/libsdl2"
ttf="$src/libsdl2-ttf"
image="$src/libsdl2-image"
mixer="$src/libsdl2-mixer"
sqlite="$src/sqlite3"

# FreeType: its CMake configure is short. Every optional dependency off.
echo "web libraries: FreeType" >&2
emcmake cmake -S "$src/freetype" -B "$work/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    > "$work/freetype.log" 2>&1 || { tail -n 30 "$work/freetype.log" >&2; exit 1; }

# SQLite: Debian ships the full tree; its own makefile, run natively, writes the amalgamation.
echo "web libraries: SQLite amalgamation" >&2
mkdir -p "$work/sqlite-gen"
(cd "$work/sqlite-gen" && "$sqlite/configure" --disable-tcl > ../sqlite.log 2>&1 &&
    make sqlite3.c >> ../sqlite.log 2>&1) || { tail -n 30 "$work/sqlite.log" >&2; exit 1; }

# Source lists.
sdl_dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten libm loadso/dlopen
    locale locale/emscripten misc misc/emscripten power power/emscripten render
    render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer
    timer/unix video video/emscripten video/yuv2rgb)
sdl_sources=()
for d in "${sdl_dirs[@]}"; do sdl_sources+=("$sdl/src/$d"/*.c); done
image_sources=("$image"/IMG.c "$image"/IMG_png.c "$image"/IMG_stb.c "$image"/IMG_svg.c)
# IMG.c refers to every format's entry points; the others compile to stubs without LOAD_*.
for f in "$image"/IMG_*.c; do
    case $f in *IMG_png.c|*IMG_stb.c|*IMG_svg.c|*IMG_WIC.c) ;; *) image_sources+=("$f") ;; esac
done
mixer_sources=("$mixer"/src/*.c "$mixer"/src/codecs/load_aiff.c "$mixer"/src/codecs/load_voc.c
    "$mixer"/src/codecs/music_wav.c "$mixer"/src/codecs/music_ogg_stb.c "$mixer"/src/codecs/mp3utils.c)

ninja_file="$work/build.ninja"
{
    echo "rule cc"
    echo "  command = emcc -O2 -DNDEBUG \$flags -c \$in -o \$out"
    echo "  description = \$out"
    echo "rule ar"
    echo "  command = rm -f \$out && emar rcs \$out \$in"
    echo "  description = \$out"
    # lib NAME "FLAGS" SOURCES...
    lib() {
        local name=$1 flags=$2
        shift 2
        local objects=() i=0
        for f in "$@"; do
            i=$((i + 1))
            local o="$name/$i-$(basename "${f%.c}").o"
            objects+=("$o")
            echo "build $o: cc $f"
            echo "  flags = $flags"
        done
        echo "build $prefix/lib/lib$name.a: ar ${objects[*]}"
    }
    sdl_inc="-I$sdl/include -idirafter $sdl/src/video/khronos"
    lib SDL2 "$sdl_inc" "${sdl_sources[@]}"
    lib SDL2_ttf "$sdl_inc -I$prefix/include/freetype2 -I$work/freetype/include" "$ttf/SDL_ttf.c"
    lib SDL2_image "$sdl_inc -DLOAD_PNG -DLOAD_SVG -DUSE_STBIMAGE" "${image_sources[@]}"
    lib SDL2_mixer "$sdl_inc -I$mixer/include -I$mixer/src -I$mixer/src/codecs -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB" \
        "${mixer_sources[@]}"
    lib sqlite3 "-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE" \
        "$work/sqlite-gen/sqlite3.c"
} > "$ninja_file"

echo "web libraries: compiling (FreeType, SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, SQLite)" >&2
cmake --build "$work/freetype" -j "$jobs" >> "$work/freetype.log" 2>&1 &&
    cmake --install "$work/freetype" >> "$work/freetype.log" 2>&1 ||
    { tail -n 30 "$work/freetype.log" >&2; exit 1; }
ninja -C "$work" -j "$jobs" > "$work/ninja.log" 2>&1 || { grep -B2 -A12 'error' "$work/ninja.log" | head -n 60 >&2; exit 1; }

cp "$sdl"/include/*.h "$prefix/include/SDL2/"
cp "$ttf/SDL_ttf.h" "$image/SDL_image.h" "$mixer/include/SDL_mixer.h" "$prefix/include/SDL2/"
cp "$work/sqlite-gen/sqlite3.h" "$prefix/include/"
rm -rf "$work"
