#pragma once
// Internal: the state behind a Tween handle: a single value tween or a sequence of parts.

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Ease.h"
#include "Engine/Tween.h"

namespace Engine::detail {

struct TweenState;

struct SequencePart {
    double start = 0;                   // seconds into the sequence
    double length = 0;                  // delay plus every loop of the nested tween
    std::shared_ptr<TweenState> tween;  // null for a callback
    std::function<void()> callback;
    double last = -1;   // local time last applied; -1: not reached in this cycle
    bool done = false;  // completion (or the callback) ran in this cycle
};

struct TweenState {
    bool isSequence = false;
    // Every object the tween reads or writes; one gone and the tween dies silently.
    std::vector<std::weak_ptr<bool>> targets;

    float duration = 0;  // one cycle; a sequence: the sum of its parts
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;

    bool killed = false;
    bool completed = false;
    bool nested = false;   // owned by a sequence, stepped by it
    bool started = false;  // start values taken
    long createdFrame = 0;
    double elapsed = 0;  // since it was first stepped, delay included (top level only)

    // Value tweens.
    std::function<void()> capture;  // takes the start value
    // Sets the value at eased progress `e` of cycle `cycle` (Incremental shifts by cycles).
    std::function<void(float e, int cycle)> apply;

    // Sequences.
    std::vector<SequencePart> parts;
    double lastInsert = 0;  // where Join puts the next part
    int cycle = 0;          // cycle being played
    double lastTime = -1;   // sequence time of the last step in this cycle

    bool TargetsAlive() const {
        for (const auto& t : targets) {
            auto token = t.lock();
            if (!token || !*token) return false;
        }
        return true;
    }
    bool IsActive() const { return !killed && !completed && TargetsAlive(); }
    // Seconds of every loop; infinite loops count as one when nested.
    double TotalLength() const {
        return loops < 0 ? duration : static_cast<double>(duration) * loops;
    }
};

}  // namespace Engine::detail
