#pragma once
// Where frames go: a backend that draws the engine's draw list (and knows no components), and
// the window or event source of the platform.

#include <string>

#include "Engine/Math.h"

namespace Engine {

class DirtyRegion;
class DrawList;
struct DrawCommand;

class IFrameRenderer {
  public:
    virtual ~IFrameRenderer() = default;
    virtual Int2 OutputSize() const = 0;
    // Draws `list` inside `region` (all of it when the region is full) and shows the frame;
    // outside the region the screen keeps what earlier frames drew there.
    virtual void Draw(const DrawList& list, const DirtyRegion& region) = 0;
    // True when what was on screen has been lost (a new size or surface, a window shown again):
    // the next frame must be drawn in full.
    virtual bool ContentLost() const { return false; }
    // Whether the command comes out differently once steady (DrawCommand::steady), so that it
    // must be drawn again when it becomes so.
    virtual bool DrawsSteadyDifferently(const DrawCommand& command) const {
        (void)command;
        return true;
    }
    // Makes ready, ahead of their first frame, what drawing `list` will need (sprites
    // rasterised at their sizes, texts rendered), so that those frames cost no more than later
    // ones. Nothing is drawn.
    virtual void Prewarm(const DrawList& list) { (void)list; }
    // As Prewarm, but what `list` needs is made later, a little at a time (PrewarmSome), so
    // that the frame that asks for it stays short.
    virtual void QueuePrewarm(const DrawList& list) { Prewarm(list); }
    // Makes what QueuePrewarm left for about `seconds` at most (what is begun is finished, large
    // pictures go on on threads meanwhile); true when nothing is left.
    virtual bool PrewarmSome(double seconds) {
        (void)seconds;
        return true;
    }
    // Makes ready what the next Draw of `list` inside `region` will need, for about `seconds`
    // at most (what is begun is finished); true when all of it is ready, so that drawing it
    // rasterises nothing. A scene change can so be prepared over several frames instead of one
    // long one. (A backend may also answer false when making the last of it took long: the
    // frame is then drawn in the next one, so that making pictures and drawing do not add up in
    // one frame.)
    virtual bool Prepare(const DrawList& list, const DirtyRegion& region, double seconds) {
        (void)list;
        (void)region;
        (void)seconds;
        return true;
    }
    // Frees what the next frame drawn does not draw (pictures, texts), except what was made
    // ahead for frames to come: what a scene change leaves behind.
    virtual void FreeUnused() {}
    // Told when a frame had nothing to draw and nothing left settling: frames may stop here for
    // long, so what is kept only for frames in a row can go.
    virtual void AtRest() {}
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // The colour of one pixel of the last frame (top-left origin).
    virtual Color ReadPixel(int x, int y) = 0;
};

// The window or event source of the platform: pumps input into Input::Inject.
class IPlatformEvents {
  public:
    virtual ~IPlatformEvents() = default;
    // Waits up to `waitSeconds` (0: not at all; infinity: until something comes) for events,
    // then takes every event that has arrived. Returns false when the user asked to quit
    // (window closed).
    virtual bool Pump(double waitSeconds) = 0;
    // Size of the drawable area in pixels (changes when the window is resized).
    virtual Int2 ScreenSize() const = 0;
};

}  // namespace Engine
