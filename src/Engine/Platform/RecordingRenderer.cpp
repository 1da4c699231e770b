/*
 * Keeps copies of the latest frames and the last prewarm list.
 */
#include "Engine/Platform/RecordingRenderer.h"

namespace Engine::Platform {

void RecordingRenderer::Draw(const DrawList& list, const DirtyRegion& region) {
    ++frameCount_;
    size_ = list.size;
    lost_ = false;
    frames_.push_back({list, region});
    while (frames_.size() > KeptFrames) frames_.pop_front();
    // Called last, so the callback already finds this frame in Last().
    if (onDraw) onDraw(list, region);
}

void RecordingRenderer::Prewarm(const DrawList& list) {
    ++prewarmCount_;
    prewarmed_ = list;
}

}  // namespace Engine::Platform
