#pragma once
// The headless twin of the frame renderer for tests: draws no pixels and keeps what it was
// asked to draw, each frame's draw list with its dirty region, and what it was asked to prewarm.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/IFrameRenderer.h"

namespace Engine::Platform {

class RecordingRenderer : public IFrameRenderer {
  public:
    struct Frame {
        DrawList list;
        DirtyRegion region;
    };
    // The most recent frames kept; older ones are only counted.
    static constexpr std::size_t KeptFrames = 8;

    explicit RecordingRenderer(Int2 size = {540, 960}) : size_(size) {}

    Int2 OutputSize() const override { return size_; }
    void Draw(const DrawList& list, const DirtyRegion& region) override;
    bool ContentLost() const override { return lost_; }
    void Prewarm(const DrawList& list) override;
    // Queued lists are prewarmed (as by Prewarm) in the PrewarmSome call that follows the
    // next SlowPrewarms() ones, which make nothing; each call's seconds are noted.
    void QueuePrewarm(const DrawList& list) override;
    bool PrewarmSome(double seconds) override;
    // Ready, but for the next UnreadyPrepares() times it is asked (counted in PrepareCount).
    bool Prepare(const DrawList& list, const DirtyRegion& region, double seconds) override;
    void AtRest() override { ++atRestCount_; }
    bool SaveScreenshot(const std::string&) override { return false; }
    Color ReadPixel(int, int) override { return Color::Clear(); }

    void SetSlowPrewarms(int calls) { slowPrewarms_ = calls; }
    int SlowPrewarms() const { return slowPrewarms_; }
    std::size_t PrewarmsQueued() const { return queued_.size(); }
    const std::vector<double>& PrewarmSlices() const { return prewarmSlices_; }
    void SetUnreadyPrepares(int times) { unready_ = times; }
    int UnreadyPrepares() const { return unready_; }
    long PrepareCount() const { return prepareCount_; }
    // As a window shown again: the next frame must be drawn whole.
    void LoseContent() { lost_ = true; }
    // Called at each frame drawn (to write a journal, say).
    std::function<void(const DrawList&, const DirtyRegion&)> onDraw;

    long FrameCount() const { return frameCount_; }
    const std::deque<Frame>& Frames() const { return frames_; }
    // The last frame drawn; FrameCount() must be above 0.
    const Frame& Last() const { return frames_.back(); }
    long PrewarmCount() const { return prewarmCount_; }
    long AtRestCount() const { return atRestCount_; }
    const DrawList& Prewarmed() const { return prewarmed_; }

  private:
    Int2 size_;
    bool lost_ = true;
    long frameCount_ = 0;
    std::deque<Frame> frames_;
    long prewarmCount_ = 0;
    long atRestCount_ = 0;
    int unready_ = 0;
    long prepareCount_ = 0;
    DrawList prewarmed_;
    std::vector<DrawList> queued_;
    int slowPrewarms_ = 0;
    std::vector<double> prewarmSlices_;
};

}  // namespace Engine::Platform
