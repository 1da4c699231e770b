#include "Engine/Platform/SystemPreferences.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform {

bool SystemPreferences::ReducedMotion() {
#ifdef __EMSCRIPTEN__
    // Kept as written: the formatter would split JavaScript's operators apart.
    // clang-format off
    return EM_ASM_INT({
        return (typeof matchMedia == 'function' &&
                matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
    }) != 0;
    // clang-format on
#else
    return false;
#endif
}

}  // namespace Engine::Platform
