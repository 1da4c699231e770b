#include "Engine/Platform/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "Engine/Platform/PlatformError.h"

namespace Engine::Platform {

namespace {

// True for an OpenGL renderer whose "GPU" is a rasteriser running on the CPU.
bool IsCpuRasteriser(const SDL_RendererInfo& info) {
    const std::string name = info.name != nullptr ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* text = getString(GlRenderer);
    if (text == nullptr) return false;
    const std::string renderer = reinterpret_cast<const char*>(text);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (renderer.find(cpu) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<SdlDisplay> SdlDisplay::OpenWindow(Int2 size, const std::string& title,
                                                   bool vsync) {
    std::shared_ptr<SdlDisplay> display(new SdlDisplay());
    // One physical pointer must arrive once: no touch events made from the mouse or back.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("cannot open a window (") + SDL_GetError() +
                            "); with no display, run with --headless");
    }
    display->videoSubsystem_ = true;
    // Without a display SDL falls back to drivers that show nothing; a window there would be
    // a game nobody sees. They stay usable when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        (requested == nullptr || driver != requested)) {
        throw PlatformError("cannot open a window: no display found (SDL fell back to its '" +
                            driver + "' driver); with no display, run with --headless");
    }
    display->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, size.x), std::max(1, size.y), SDL_WINDOW_RESIZABLE);
    if (display->window_ == nullptr) {
        throw PlatformError(std::string("cannot open a window (") + SDL_GetError() +
                            "); with no display, run with --headless");
    }
    // A software renderer draws into the window's own framebuffer, not into yet another
    // texture of some other renderer (which under Xvfb is OpenGL on the CPU again).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, flags);
    if (display->renderer_ == nullptr) {
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (display->renderer_ == nullptr) {
        throw PlatformError(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(display->renderer_, &info);
    if (IsCpuRasteriser(info)) {
        // OpenGL drawn by the CPU (Mesa's llvmpipe, as under Xvfb) costs far more CPU than our
        // software renderer with its cached layers: draw in software into the window's own
        // framebuffer instead (not through another OpenGL texture).
        SDL_DestroyRenderer(display->renderer_);
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
        if (display->renderer_ == nullptr) {
            throw PlatformError(std::string("cannot draw in the window: ") + SDL_GetError());
        }
        SDL_GetRendererInfo(display->renderer_, &info);
    }
    display->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(display->renderer_, SDL_BLENDMODE_BLEND);
    return display;
}

std::shared_ptr<SdlDisplay> SdlDisplay::OpenHeadless(Int2 size) {
    std::shared_ptr<SdlDisplay> display(new SdlDisplay());
    display->MakeHeadlessRenderer(size);
    return display;
}

void SdlDisplay::MakeHeadlessRenderer(Int2 size) {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr)
        throw PlatformError(std::string("cannot make a frame surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr)
        throw PlatformError(std::string("cannot make a software renderer: ") + SDL_GetError());
    software_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlDisplay::~SdlDisplay() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Int2 SdlDisplay::OutputSize() const {
    if (surface_ != nullptr) return {surface_->w, surface_->h};
    int w = 0;
    int h = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

bool SdlDisplay::ResizeHeadless(Int2 size) {
    if (!IsHeadless() || size.x <= 0 || size.y <= 0) return false;
    if (size == OutputSize()) return false;
    MakeHeadlessRenderer(size);
    return true;
}

}  // namespace Engine::Platform
