#pragma once
// Draws a frame of every loaded scene (world through the main camera, then canvases) and can
// write what it drew to a PNG file. Implemented on top of the platform's render backends.

#include <string>

#include "Engine/Math.h"

namespace Engine {

class IFrameRenderer {
public:
    virtual ~IFrameRenderer() = default;
    virtual Int2 OutputSize() const = 0;
    virtual void RenderFrame() = 0;
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // The colour of one pixel of the last frame (top-left origin).
    virtual Color ReadPixel(int x, int y) = 0;
};

// The window or event source of the platform: pumps input into Input::Inject.
class IPlatformEvents {
public:
    virtual ~IPlatformEvents() = default;
    // Returns false when the user asked to quit (window closed).
    virtual bool Pump() = 0;
    // Size of the drawable area in pixels (changes when the window is resized).
    virtual Int2 ScreenSize() const = 0;
};

}  // namespace Engine
