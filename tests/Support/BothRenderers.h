#pragma once
// Two renderers drawing the same frames, for tests that compare the renderer's fast paths with
// its plain ones pixel by pixel.

#include <string>

#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Platform/Renderer2D.h"
#include "Engine/Platform/SdlDisplay.h"

namespace Tolvar::Tests {

// The game's renderer (fast paths) and a second one on the plain paths, each drawing every frame
// with the same list in the same dirty rectangles: what each shows must be the same pixels.
class BothRenderers : public Engine::IFrameRenderer {
  public:
    explicit BothRenderers(Engine::Int2 size)
        : fast(Engine::Platform::SdlDisplay::OpenHeadless(size)),
          plain(Engine::Platform::SdlDisplay::OpenHeadless(size)) {
        plain.SetPlainPaths(true);
    }
    Engine::Int2 OutputSize() const override { return fast.OutputSize(); }
    void Draw(const Engine::DrawList& list, const Engine::DirtyRegion& region) override {
        fast.Draw(list, region);
        plain.Draw(list, region);
    }
    bool ContentLost() const override { return fast.ContentLost() || plain.ContentLost(); }
    bool DrawsSteadyDifferently(const Engine::DrawCommand& command) const override {
        return fast.DrawsSteadyDifferently(command);
    }
    // Pictures are made ahead by the game's renderer only: the plain one makes them as it draws.
    bool Prepare(const Engine::DrawList& list, const Engine::DirtyRegion& region,
                 double seconds) override {
        return fast.Prepare(list, region, seconds);
    }
    void Prewarm(const Engine::DrawList& list) override {
        fast.Prewarm(list);
        plain.Prewarm(list);
    }
    void QueuePrewarm(const Engine::DrawList& list) override {
        fast.QueuePrewarm(list);
        plain.Prewarm(list);
    }
    bool PrewarmSome(double seconds) override { return fast.PrewarmSome(seconds); }
    void FreeUnused() override {
        fast.FreeUnused();
        plain.FreeUnused();
    }
    void AtRest() override {
        fast.AtRest();
        plain.AtRest();
    }
    bool SaveScreenshot(const std::string& path) override { return fast.SaveScreenshot(path); }
    Engine::Color ReadPixel(int x, int y) override { return fast.ReadPixel(x, y); }

    Engine::Platform::Renderer2D fast;
    Engine::Platform::Renderer2D plain;
};

}  // namespace Tolvar::Tests
