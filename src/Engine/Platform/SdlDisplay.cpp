#include "Engine/Platform/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define LUMORA_DESKTOP_LINUX 1
#endif

#include "Engine/Platform/PlatformError.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
// Whether the page can have a WebGL context (a browser may have it switched off or blocked).
EM_JS(int, lumora_webgl_available, (), {
    try {
        var canvas = document.createElement('canvas');
        return canvas.getContext('webgl') || canvas.getContext('experimental-webgl') ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on
#endif

namespace Engine::Platform {

namespace {

bool EnvironmentSays(const char* name, std::initializer_list<const char*> values) {
    const char* value = SDL_getenv(name);
    if (value == nullptr) return false;
    for (const char* wanted : values) {
        if (std::strcmp(value, wanted) == 0) return true;
    }
    return false;
}

#if LUMORA_DESKTOP_LINUX
// Whether the X server offers direct rendering (DRI3 or DRI2). Without it Mesa draws OpenGL on
// the CPU. Asked through libX11 loaded for the moment (SDL loads it the same way), so the build
// needs no X11 of its own; nullopt when it cannot be asked.
std::optional<bool> XServerRendersDirectly() {
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr) return std::nullopt;
    using Open = void* (*)(const char*);
    using Query = int (*)(void*, const char*, int*, int*, int*);
    using Close = int (*)(void*);
    auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
    auto query = reinterpret_cast<Query>(dlsym(x11, "XQueryExtension"));
    auto close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
    std::optional<bool> direct;
    if (open != nullptr && query != nullptr && close != nullptr) {
        if (void* display = open(nullptr)) {
            int opcode = 0, event = 0, error = 0;
            direct = query(display, "DRI3", &opcode, &event, &error) != 0 ||
                     query(display, "DRI2", &opcode, &event, &error) != 0;
            close(display);
        }
    }
    dlclose(x11);
    return direct;
}

bool HasGpuRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}
#endif

// Whether OpenGL would run on the CPU here, told before a window opens: asked for in the
// environment, no GPU device, or an X server without direct rendering (as Xvfb). Finding out by
// opening an OpenGL window would load the driver (some 65 MB) and open a second window.
bool OpenGlWouldRunOnTheCpu(const std::string& videoDriver) {
    if (EnvironmentSays("SDL_RENDER_DRIVER", {"software"}) ||
        EnvironmentSays("LIBGL_ALWAYS_SOFTWARE", {"1", "true", "yes"}) ||
        EnvironmentSays("GALLIUM_DRIVER", {"llvmpipe", "softpipe", "swr"}))
        return true;
#if LUMORA_DESKTOP_LINUX
    if (videoDriver != "x11" && videoDriver != "wayland") return false;
    if (!HasGpuRenderNode()) return true;
    if (videoDriver == "x11") {
        const std::optional<bool> direct = XServerRendersDirectly();
        if (direct && !*direct) return true;
    }
#elif defined(__EMSCRIPTEN__)
    // Without WebGL SDL draws in software on the canvas.
    (void)videoDriver;
    if (lumora_webgl_available() == 0) return true;
#else
    (void)videoDriver;
#endif
    return false;
}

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

bool SdlDisplay::DesktopMayBeThere(const char* x11Display, const char* waylandDisplay,
                                   const char* runtimeDir, const char* requestedDriver) {
    const auto given = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (given(x11Display) || given(waylandDisplay) || given(requestedDriver)) return true;
    if (!given(runtimeDir)) return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(runtimeDir) / "wayland-0", ec);
}

std::shared_ptr<SdlDisplay> SdlDisplay::OpenWindow(Int2 size, const std::string& title,
                                                   bool vsync) {
#if LUMORA_DESKTOP_LINUX
    if (!DesktopMayBeThere(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"),
                           SDL_getenv("XDG_RUNTIME_DIR"), SDL_getenv("SDL_VIDEODRIVER"))) {
        throw PlatformError(
            "cannot open a window: no display found (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set); with no display, run with --headless");
    }
#endif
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
    // The renderer is chosen before the window opens, so that one window opens, made for it:
    // an OpenGL window for the GPU, a plain one for SDL's software renderer (which then never
    // loads an OpenGL driver).
    const bool software = OpenGlWouldRunOnTheCpu(driver);
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas in CSS pixels; with WebGL its drawing buffer takes the device's
    // pixels. SDL's software framebuffer has the window's size in CSS pixels and is shown one to
    // one, so without WebGL the canvas keeps that size (the browser scales it to the screen).
    if (!software) windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
#else
    if (!software) windowFlags |= SDL_WINDOW_OPENGL;
#endif
    display->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, std::max(1, size.x),
                                            std::max(1, size.y), windowFlags));
    if (display->window_ == nullptr) {
        throw PlatformError(std::string("cannot open a window (") + SDL_GetError() +
                            "); with no display, run with --headless");
    }
    // A software renderer draws into the window's own framebuffer, not into yet another
    // texture of some other renderer (which under Xvfb is OpenGL on the CPU again).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        display->renderer_.reset(SDL_CreateRenderer(display->Window(), -1, flags));
    }
    if (display->renderer_ == nullptr) {
        display->renderer_.reset(SDL_CreateRenderer(display->Window(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (display->renderer_ == nullptr) {
        throw PlatformError(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(display->Renderer(), &info);
    if (IsCpuRasteriser(info)) {
        // OpenGL drawn by the CPU after all (a CPU driver the checks above did not see) costs
        // far more CPU than our software renderer drawing only what changed: draw in software
        // into the window's own framebuffer instead (not through another OpenGL texture).
        display->renderer_.reset();  // a window has one renderer at a time
        display->renderer_.reset(SDL_CreateRenderer(display->Window(), -1, SDL_RENDERER_SOFTWARE));
        if (display->renderer_ == nullptr) {
            throw PlatformError(std::string("cannot draw in the window: ") + SDL_GetError());
        }
        SDL_GetRendererInfo(display->Renderer(), &info);
    }
    display->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(display->Renderer(), SDL_BLENDMODE_BLEND);
    return display;
}

std::shared_ptr<SdlDisplay> SdlDisplay::OpenHeadless(Int2 size) {
    std::shared_ptr<SdlDisplay> display(new SdlDisplay());
    display->MakeHeadlessRenderer(size);
    return display;
}

void SdlDisplay::MakeHeadlessRenderer(Int2 size) {
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (surface_ == nullptr)
        throw PlatformError(std::string("cannot make a frame surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (renderer_ == nullptr)
        throw PlatformError(std::string("cannot make a software renderer: ") + SDL_GetError());
    software_ = true;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

SdlDisplay::~SdlDisplay() {
    // Everything SDL made goes before its video is shut down.
    renderer_.reset();
    surface_.reset();
    window_.reset();
    if (videoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Int2 SdlDisplay::OutputSize() const {
    if (surface_ != nullptr) return {surface_->w, surface_->h};
    int w = 0;
    int h = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {w, h};
}

bool SdlDisplay::ResizeHeadless(Int2 size) {
    if (!IsHeadless() || size.x <= 0 || size.y <= 0) return false;
    if (size == OutputSize()) return false;
    MakeHeadlessRenderer(size);
    return true;
}

}  // namespace Engine::Platform
