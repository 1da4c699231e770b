#pragma once
// Where frames are drawn: an SDL window with its renderer (the GPU when there is one, SDL's
// software renderer otherwise), or, headless, SDL's software renderer on a surface in memory.
// Shared by the frame renderer and the event pump.

#include <memory>
#include <string>

#include "Engine/Math.h"
#include "Engine/Platform/SdlHandle.h"

namespace Engine::Platform {

class SdlDisplay {
  public:
    // Throws PlatformError when no window can be opened (no display: the message suggests
    // --headless).
    static std::shared_ptr<SdlDisplay> OpenWindow(Int2 size, const std::string& title, bool vsync);
    static std::shared_ptr<SdlDisplay> OpenHeadless(Int2 size);
    // Whether a desktop could be there for SDL to open a window on, from the environment alone:
    // an X display, a Wayland display (named, or the default socket in the runtime folder), or a
    // video driver asked for by name. Asked before SDL starts, because SDL's Wayland probe prints
    // a line of its own to stderr when the runtime folder is unset, ahead of the game's message.
    static bool DesktopMayBeThere(const char* x11Display, const char* waylandDisplay,
                                  const char* runtimeDir, const char* requestedDriver);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    SDL_Renderer* Renderer() const { return renderer_.get(); }
    SDL_Window* Window() const { return window_.get(); }
    SDL_Surface* Surface() const { return surface_.get(); }
    bool IsHeadless() const { return window_ == nullptr; }
    bool IsSoftware() const { return software_; }
    // Drawable size in pixels.
    Int2 OutputSize() const;
    // Headless only: a new surface of that size. The renderer is made again, so every texture
    // of the old one must be destroyed before; returns true when the size changed.
    bool ResizeHeadless(Int2 size);
    // The window was resized, shown again or uncovered: what it showed may be gone, and the
    // next frame is drawn in full.
    void MarkContentLost() { contentLost_ = true; }
    bool ContentLost() const { return contentLost_; }
    void ClearContentLost() { contentLost_ = false; }

  private:
    SdlDisplay() = default;
    void MakeHeadlessRenderer(Int2 size);

    // In the order they are made: the renderer draws into the window or the surface.
    SdlHandle::Window window_;
    SdlHandle::Surface surface_;
    SdlHandle::Renderer renderer_;
    bool software_ = false;
    bool videoSubsystem_ = false;
    bool contentLost_ = false;
};

}  // namespace Engine::Platform
