/*
 * Passes calls from C++ to the page's `lumoraStorage` object through small JavaScript functions.
 * Where the page has not set that object up, storage reads as not persistent, the problem text is
 * empty and a flush does nothing.
 */
#include "Engine/Platform/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(int, lumora_storage_persistent, (), {
    return Module.lumoraStorage && Module.lumoraStorage.persistent ? 1 : 0;
});

EM_JS(char*, lumora_storage_problem, (), {
    var problem = (Module.lumoraStorage && Module.lumoraStorage.problem) || "";
    var size = lengthBytesUTF8(problem) + 1;
    var text = _malloc(size);
    stringToUTF8(problem, text, size);
    return text;
});

EM_JS(void, lumora_storage_flush, (), {
    if (Module.lumoraStorage) Module.lumoraStorage.flush();
});
// clang-format on

}  // namespace

namespace Engine::Platform {

bool WebStorage::IsPersistent() {
    return lumora_storage_persistent() != 0;
}

std::string WebStorage::Problem() {
    char* text = lumora_storage_problem();
    std::string problem = text != nullptr ? text : "";
    // The JavaScript side allocated this text with _malloc, so it is released here, after the
    // string has taken its copy.
    std::free(text);
    return problem;
}

void WebStorage::Flush() {
    lumora_storage_flush();
}

}  // namespace Engine::Platform
