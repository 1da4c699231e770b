/*
 * Hands each SDL object back to the library that made it, as the deleters of the owning handles.
 * The bodies live here so that the header gets by with forward declarations. The handles are
 * unique_ptrs, which call a deleter for non-null pointers alone, so none of them tests for null.
 */
#include "Engine/Platform/SdlHandle.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace Engine::Platform {

void SdlHandle::DestroyWindow::operator()(SDL_Window* window) const noexcept {
    SDL_DestroyWindow(window);
}

void SdlHandle::DestroyRenderer::operator()(SDL_Renderer* renderer) const noexcept {
    SDL_DestroyRenderer(renderer);
}

void SdlHandle::DestroyTexture::operator()(SDL_Texture* texture) const noexcept {
    SDL_DestroyTexture(texture);
}

void SdlHandle::FreeSurface::operator()(SDL_Surface* surface) const noexcept {
    SDL_FreeSurface(surface);
}

void SdlHandle::CloseRW::operator()(SDL_RWops* rw) const noexcept {
    // The result of closing is dropped, as a deleter has no way to report it.
    SDL_RWclose(rw);
}

void SdlHandle::CloseFont::operator()(TTF_Font* font) const noexcept {
    TTF_CloseFont(font);
}

void SdlHandle::FreeChunk::operator()(Mix_Chunk* chunk) const noexcept {
    Mix_FreeChunk(chunk);
}

void SdlHandle::FreeMusic::operator()(Mix_Music* music) const noexcept {
    Mix_FreeMusic(music);
}

void SdlHandle::CloseHaptic::operator()(SDL_Haptic* haptic) const noexcept {
    SDL_HapticClose(haptic);
}

}  // namespace Engine::Platform
