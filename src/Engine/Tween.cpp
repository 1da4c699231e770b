/*
 * A handle whose setters write to the shared tween state and return the handle for chaining; on an
 * empty handle they do nothing.
 */
#include "Engine/Tween.h"

#include <algorithm>

#include "Engine/TweenManager.h"
#include "Engine/TweenState.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // 0 means one play, and any negative count becomes -1.
        state_->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state_ || state_->killed || state_->completed) return;
    // Has to come before killed is set, as Complete returns at once for a killed tween.
    // RetireParts then reads the completed flag to decide how the parts end.
    if (complete) TweenManager::Complete(*state_);
    state_->killed = true;
    if (state_->isSequence) TweenManager::RetireParts(*state_);
}

bool Tween::IsActive() const {
    return state_ && state_->IsActive();
}

float Tween::Duration() const {
    return state_ ? state_->duration : 0.0f;
}

}  // namespace Engine
