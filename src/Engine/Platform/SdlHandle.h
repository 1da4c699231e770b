#pragma once
// Owning handles for what SDL2 and its libraries hand out: destroyed, freed or closed when they
// go out of scope, so no early return or thrown error leaks one. A texture must go before the
// renderer that made it: declare it after the renderer, or reset it first.

#include <memory>

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
typedef struct _SDL_Haptic SDL_Haptic;
typedef struct _TTF_Font TTF_Font;

namespace Engine::Platform {

struct SdlHandle {
    struct DestroyWindow {
        void operator()(SDL_Window* window) const noexcept;
    };
    struct DestroyRenderer {
        void operator()(SDL_Renderer* renderer) const noexcept;
    };
    struct DestroyTexture {
        void operator()(SDL_Texture* texture) const noexcept;
    };
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const noexcept;
    };
    struct CloseRW {
        void operator()(SDL_RWops* rw) const noexcept;
    };
    struct CloseFont {
        void operator()(TTF_Font* font) const noexcept;
    };
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const noexcept;
    };
    struct FreeMusic {
        void operator()(Mix_Music* music) const noexcept;
    };
    struct CloseHaptic {
        void operator()(SDL_Haptic* haptic) const noexcept;
    };
    using Window = std::unique_ptr<SDL_Window, DestroyWindow>;
    using Renderer = std::unique_ptr<SDL_Renderer, DestroyRenderer>;
    using Texture = std::unique_ptr<SDL_Texture, DestroyTexture>;
    using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;
    using RW = std::unique_ptr<SDL_RWops, CloseRW>;
    using Font = std::unique_ptr<TTF_Font, CloseFont>;
    using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;
    using Music = std::unique_ptr<Mix_Music, FreeMusic>;
    using Haptic = std::unique_ptr<SDL_Haptic, CloseHaptic>;
};

}  // namespace Engine::Platform
