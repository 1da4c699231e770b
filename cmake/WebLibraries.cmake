# The libraries of the browser build, installed by scripts/web.sh into LUMORA_WEB_PREFIX (static
# archives built from Debian's sources). They are declared here as plain imported archives:
# static-only installs of SDL2 and its companions export only "-static" targets, and
# SDL2_image's package file asks for libpng even with its stb backend.

set(LUMORA_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the wasm libraries")
if(NOT IS_DIRECTORY "${LUMORA_WEB_PREFIX}/lib")
    message(FATAL_ERROR "LUMORA_WEB_PREFIX='${LUMORA_WEB_PREFIX}' holds no libraries; "
                        "build the browser version with scripts/web.sh")
endif()

function(lumora_web_library target file)
    set(path "${LUMORA_WEB_PREFIX}/lib/${file}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "missing ${path}; run scripts/web.sh again")
    endif()
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${path}")
    if(ARGN)
        set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
    endif()
endfunction()

lumora_web_library(SDL2::SDL2 libSDL2.a)
lumora_web_library(Freetype::Freetype libfreetype.a)
lumora_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a Freetype::Freetype)
lumora_web_library(SDL2_image::SDL2_image libSDL2_image.a)
lumora_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
lumora_web_library(SQLite::SQLite3 libsqlite3.a)

# nlohmann-json is header-only: its Debian headers are reached through a folder that holds
# nothing else, so no host header can shadow emscripten's own.
set(LUMORA_WEB_JSON_INCLUDE "${CMAKE_BINARY_DIR}/json-include")
if(NOT EXISTS "${LUMORA_WEB_JSON_INCLUDE}/nlohmann/json.hpp")
    if(NOT EXISTS /usr/include/nlohmann/json.hpp)
        message(FATAL_ERROR "nlohmann/json.hpp not found: apt-get install nlohmann-json3-dev")
    endif()
    file(MAKE_DIRECTORY "${LUMORA_WEB_JSON_INCLUDE}")
    file(CREATE_LINK /usr/include/nlohmann "${LUMORA_WEB_JSON_INCLUDE}/nlohmann" SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LUMORA_WEB_JSON_INCLUDE}")

# No threads in the page: the game has none of its own.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# emcc keeps its SDL 1 headers on the system include path: SDL2's must be found first, as
# ordinary (non-system) include folders of every target.
include_directories(BEFORE "${LUMORA_WEB_PREFIX}/include/SDL2" "${LUMORA_WEB_PREFIX}/include")

# Exceptions are caught (platform failures, a throwing hook); libc++ 13 offers coroutines only
# as <experimental/coroutine>, which clang 14 marks deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
set(LUMORA_FONT_LIBRARY "")
