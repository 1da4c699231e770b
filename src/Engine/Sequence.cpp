/*
 * Builds a timeline out of tweens, pauses and callbacks. A sequence is itself a TweenState,
 * registered with the TweenManager and wrapped in a Tween, so loops, ease, delay, completion and
 * Kill go through the ordinary Tween calls. Its duration doubles as the write position: the Append
 * calls place things at the current end, while Join goes back to lastInsert. Tweens must be added
 * before they start, since Adopt refuses them afterwards.
 */
#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Tween.h"
#include "Engine/TweenManager.h"
#include "Engine/TweenState.h"

namespace Engine {

namespace {

// Takes a tween out of the manager's hands and into a sequence; false when it cannot go in.
bool Adopt(const std::shared_ptr<detail::TweenState>& sequence,
           const std::shared_ptr<detail::TweenState>& part) {
    // Refused without a warning. Letting a sequence join itself would make its state contain
    // itself.
    if (!sequence || !part || part == sequence) return false;
    if (part->nested || part->started || part->killed || part->completed) {
        Log::Warning("Sequence: a tween that already runs (or ran) cannot join a sequence");
        return false;
    }
    part->nested = true;
    return true;
}

// A part's delay belongs to its slot: a delay of 0.5 and a total length of 2 take up 2.5 seconds,
// and the next appended tween starts after that.
double PartLength(const detail::TweenState& part) {
    return part.delay + part.TotalLength();
}

}  // namespace

Sequence Sequence::Create(GameObject& owner) {
    auto state = std::make_shared<detail::TweenState>();
    state->isSequence = true;
    state->ease = Ease::Linear;  // a sequence's own timeline runs straight unless told otherwise
    state->targets.push_back(owner.AliveToken());
    TweenManager::Register(state);
    Sequence sequence;
    sequence.tween_ = Tween(state);
    return sequence;
}

Sequence& Sequence::Append(Tween tween) {
    const auto& s = tween_.State();
    if (!Adopt(s, tween.State())) return *this;
    detail::SequencePart part;
    part.start = s->duration;
    part.length = PartLength(*tween.State());
    part.tween = tween.State();
    s->lastInsert = part.start;
    s->duration = static_cast<float>(part.start + part.length);
    s->parts.push_back(std::move(part));
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    const auto& s = tween_.State();
    if (!Adopt(s, tween.State())) return *this;
    detail::SequencePart part;
    part.start = s->lastInsert;
    part.length = PartLength(*tween.State());
    part.tween = tween.State();
    // A joined part lengthens the sequence only when it outlasts it. After appends of 2 and 1
    // seconds lastInsert is 2 and the duration 3: joining 3 seconds ends at 5 and raises the
    // duration to 5, joining 0.5 leaves it at 3.
    s->duration = std::max(s->duration, static_cast<float>(part.start + part.length));
    s->parts.push_back(std::move(part));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastInsert stays where it was, so a Join after a pause still starts together with the last
    // appended tween. A negative pause counts as zero.
    if (const auto& s = tween_.State()) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto& s = tween_.State()) {
        detail::SequencePart part;
        // The duration is not advanced, so a tween appended next starts at the same moment as the
        // callback.
        part.start = s->duration;
        part.callback = std::move(callback);
        s->parts.push_back(std::move(part));
    }
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    tween_.OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    tween_.SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    tween_.SetEase(ease);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    tween_.SetDelay(seconds);
    return *this;
}

void Sequence::Kill(bool complete) {
    tween_.Kill(complete);
}

}  // namespace Engine
