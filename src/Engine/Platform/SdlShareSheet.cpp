/*
 * Puts shared text on SDL's clipboard and reads text back from it, calling done once on each path,
 * before the method returns.
 */
#include "Engine/Platform/SdlShareSheet.h"

#include <SDL.h>

#include <cstring>

#include "Engine/Log.h"
#include "Engine/ShareSheet.h"

namespace Engine::Platform {

void SdlShareSheet::Offer(const std::string& text, const std::string& link,
                          std::function<void(ShareResult)> done) {
    const std::string joined = ShareSheet::ClipboardTextFor(text, link);
    // SDL's clipboard belongs to its video subsystem, so this is checked before the clipboard is
    // touched.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Warning("the clipboard took nothing: no video");
        done(ShareResult::Failed);
        return;
    }
    if (SDL_SetClipboardText(joined.c_str()) != 0) {
        Log::Warning(std::string("the clipboard took nothing: ") + SDL_GetError());
        done(ShareResult::Failed);
        return;
    }
    done(ShareResult::Copied);
}

void SdlShareSheet::ReadClipboard(std::function<void(std::optional<std::string>)> done) {
    // An empty clipboard and missing video give the same answer, no value.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) {
        done(std::nullopt);
        return;
    }
    char* raw = SDL_GetClipboardText();
    if (raw == nullptr) {
        done(std::nullopt);
        return;
    }
    // One byte past the limit is enough to tell that it is past it.
    std::string text(raw, strnlen(raw, ShareSheet::MaxClipboardBytes + 1));
    // SDL allocated the buffer, so SDL_free must release it, and only after the copy above.
    SDL_free(raw);
    done(std::move(text));
}

}  // namespace Engine::Platform
