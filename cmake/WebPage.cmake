# The browser build's page in the build folder: lumora.js and lumora.wasm, the game's files
# packed into lumora.data (mounted at /assets), index.html with its script, the web app
# manifest, icons and a service worker that keeps every file for playing offline.

set(WEB_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(WEB_STAGE ${CMAKE_BINARY_DIR}/stage)
set(WEB_STAGE_STAMP ${CMAKE_BINARY_DIR}/stage.stamp)

# Build-time helpers run on this machine, not in the browser.
find_program(LUMORA_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(LUMORA_OGGENC oggenc REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(LUMORA_RSVG rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(LUMORA_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where the DejaVu fonts are")

# Sounds: the synthesiser's WAV files, encoded to Vorbis (a tenth of the bytes).
file(GLOB SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/sound-gen/*.cpp)
set(HOST_SOUNDGEN ${CMAKE_BINARY_DIR}/host/lumora-soundgen)
add_custom_command(
    OUTPUT ${HOST_SOUNDGEN}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${LUMORA_HOST_CXX} -std=c++20 -O2 -o ${HOST_SOUNDGEN} ${SOUNDGEN_SOURCES}
    DEPENDS ${SOUNDGEN_SOURCES}
    COMMENT "Building the sound synthesiser for this machine")
set(WEB_SOUNDS_STAMP ${CMAKE_BINARY_DIR}/sounds.stamp)
add_custom_command(
    OUTPUT ${WEB_SOUNDS_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/wav
    COMMAND ${HOST_SOUNDGEN} ${CMAKE_BINARY_DIR}/wav
    COMMAND ${CMAKE_COMMAND} -DWAV_DIR=${CMAKE_BINARY_DIR}/wav -DOGG_DIR=${WEB_STAGE}/sounds
            -DOGGENC=${LUMORA_OGGENC} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EncodeSounds.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${WEB_SOUNDS_STAMP}
    DEPENDS ${HOST_SOUNDGEN} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EncodeSounds.cmake
    COMMENT "Synthesising the sounds and encoding them to Vorbis")

# The rest of the game's files, and the two font faces the text uses.
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
# The catalogue, and beside it the pack names and fewest taps the stars read when it has them.
set(WEB_LEVEL_FILES ${CMAKE_CURRENT_SOURCE_DIR}/assets/lumora_levels.txt)
foreach(beside lumora_packs.txt lumora_ratings.txt)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/assets/${beside})
        list(APPEND WEB_LEVEL_FILES ${CMAKE_CURRENT_SOURCE_DIR}/assets/${beside})
    endif()
endforeach()
add_custom_command(
    OUTPUT ${WEB_STAGE_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_STAGE}/sprites ${WEB_STAGE}/config ${WEB_STAGE}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites
            ${WEB_STAGE}/sprites
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/assets/config
            ${WEB_STAGE}/config
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB_LEVEL_FILES} ${WEB_STAGE}/
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_STAGE}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${LUMORA_FONT_DIR}/DejaVuSans.ttf
            ${LUMORA_FONT_DIR}/DejaVuSans-Bold.ttf ${WEB_STAGE}/fonts/
    COMMAND ${CMAKE_COMMAND} -E touch ${WEB_STAGE_STAMP}
    DEPENDS ${WEB_ASSET_FILES} ${WEB_SOUNDS_STAMP}
    COMMENT "Gathering the game's files for the page")
add_custom_target(lumora_web_assets DEPENDS ${WEB_STAGE_STAMP})

# SDL2 built from source calls these JavaScript helpers without declaring them. A file keeps
# CMake away from their "$".
set(WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# emcc's JavaScript optimiser needs acorn, which Debian keeps in its own node folder.
set(LUMORA_NODE_PATH /usr/share/nodejs CACHE PATH "Node modules of emscripten's tools")

set(WEB_PRE_JS ${CMAKE_CURRENT_SOURCE_DIR}/src/Engine/Platform/WebStorage.js)
add_dependencies(lumora lumora_web_assets)
set_target_properties(lumora PROPERTIES
    SUFFIX ".js"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${LUMORA_NODE_PATH}"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${WEB_STAGE_STAMP};${WEB_PRE_JS};${WEB_LIBRARY_FUNCS}")
target_link_options(lumora PRIVATE
    "SHELL:--preload-file ${WEB_STAGE}@/assets"
    "SHELL:--pre-js ${WEB_PRE_JS}"
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_lumora_probe,_lumora_cell,_lumora_widget,_lumora_daily
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_LIBRARY_FUNCS}")

# The page itself, its icons and the service worker (named after a hash of everything it
# keeps, so a new build replaces the old files in players' caches).
set(WEB_PAGE_FILES index.html page.js manifest.webmanifest)
set(WEB_PAGE_OUTPUTS)
foreach(file ${WEB_PAGE_FILES})
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SOURCE}/${file} ${CMAKE_BINARY_DIR}/${file}
        DEPENDS ${WEB_SOURCE}/${file})
    list(APPEND WEB_PAGE_OUTPUTS ${CMAKE_BINARY_DIR}/${file})
endforeach()
foreach(size 192 512)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/icon-${size}.png
        COMMAND ${LUMORA_RSVG} -w ${size} -h ${size} -o ${CMAKE_BINARY_DIR}/icon-${size}.png
                ${WEB_SOURCE}/icon.svg
        DEPENDS ${WEB_SOURCE}/icon.svg)
    list(APPEND WEB_PAGE_OUTPUTS ${CMAKE_BINARY_DIR}/icon-${size}.png)
endforeach()
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${WEB_SOURCE}/sw.js.in
            -DOUT=${CMAKE_BINARY_DIR}/sw.js -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
    DEPENDS lumora ${WEB_PAGE_OUTPUTS} ${WEB_SOURCE}/sw.js.in
            ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
    COMMENT "Writing the service worker")
add_custom_target(lumora_web ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js ${WEB_PAGE_OUTPUTS})

# The site to publish, in a folder of its own (scripts/web.sh names build-web/): the page's
# files and the hosts' settings from web/host, and nothing of the build.
set(LUMORA_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the published site is written")
file(GLOB WEB_HOST_FILES CONFIGURE_DEPENDS ${WEB_SOURCE}/host/* ${WEB_SOURCE}/host/.[a-z]*)
# Written on every build (a few megabytes), so the folder is the page as built even when
# something else wrote into it meanwhile.
add_custom_target(lumora_site ALL
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${CMAKE_BINARY_DIR} -DHOST_DIR=${WEB_SOURCE}/host
            -DSITE_DIR=${LUMORA_WEB_SITE_DIR} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WebSite.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/sw.js ${WEB_HOST_FILES} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WebSite.cmake
    COMMENT "Writing the site to ${LUMORA_WEB_SITE_DIR}")
add_dependencies(lumora_site lumora_web)
