/*
 * Each call stores a copy of its list and updates the counters, while preset countdowns make
 * PrewarmSome and Prepare report unfinished work.
 */
#include "Engine/Platform/RecordingRenderer.h"

namespace Engine::Platform {

void RecordingRenderer::Draw(const DrawList& list, const DirtyRegion& region) {
    ++frameCount_;
    size_ = list.size;
    lost_ = false;
    frames_.push_back({list, region});
    while (frames_.size() > KeptFrames) frames_.pop_front();
    // Called last, so the callback already finds this frame in Last() and FrameCount().
    if (onDraw) onDraw(list, region);
}

void RecordingRenderer::Prewarm(const DrawList& list) {
    ++prewarmCount_;
    prewarmed_ = list;
}

void RecordingRenderer::QueuePrewarm(const DrawList& list) {
    queued_.push_back(list);
}

bool RecordingRenderer::PrewarmSome(double seconds) {
    prewarmSlices_.push_back(seconds);
    if (queued_.empty()) return true;
    // With two slow calls set and a list queued, the third call makes everything; an empty queue
    // uses none up.
    if (slowPrewarms_ > 0) {
        --slowPrewarms_;
        return false;
    }
    for (const DrawList& list : queued_) Prewarm(list);
    queued_.clear();
    return true;
}

bool RecordingRenderer::Prepare(const DrawList&, const DirtyRegion&, double) {
    ++prepareCount_;
    if (unready_ == 0) return true;
    --unready_;
    return false;
}

}  // namespace Engine::Platform
