/*
 * Advances tweens by frame time and runs their callbacks. Step adds the time to each tween's
 * elapsed time and hands what lies past the delay to Goto, which sets a plain tween to that moment
 * or plays a sequence's parts to it, nested sequences included. Nested tweens are driven by their
 * sequence, so Step skips them and drops them from its list. Tweens that are over leave the list
 * at the end of Step, after the parts of sequences among them have been retired.
 */
#include "Engine/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/Log.h"

namespace Engine {

namespace {

using detail::SequencePart;
using detail::TweenState;

// A throwing callback is logged and goes no further, so the other tweens of the step still
// advance.
void RunCallback(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween callback threw: ") + e.what());
    } catch (...) {
        Log::Error("A tween callback threw");
    }
}

int LoopCount(const TweenState& t) {
    return t.loops == 0 ? 1 : t.loops;
}

// Which cycle `time` falls in and how far through it (0..1); the last cycle of a finite tween
// holds its end.
void CyclePosition(const TweenState& t, double cycleLength, double time, int& cycle,
                   double& progress) {
    const int loops = LoopCount(t);
    if (cycleLength <= 0) {
        // Without a length the last cycle counts as played at once: 3 loops give cycle 2; an
        // endless tween stays in cycle 0.
        cycle = loops < 0 ? 0 : loops - 1;
        progress = 1;
        return;
    }
    if (loops >= 0 && time >= cycleLength * loops) {
        cycle = loops - 1;
        progress = 1;
        return;
    }
    // With a cycle length of 2 and 5 loops, time 5 is cycle 2 at progress 0.5, while time 4 is
    // cycle 1 at progress 1.
    double cycles = std::floor(time / cycleLength);
    // Exactly on a boundary the cycle just played shows its end.
    if (cycles > 0 && time == cycles * cycleLength) cycles -= 1;
    cycle = static_cast<int>(cycles);
    progress = (time - cycles * cycleLength) / cycleLength;
}

void GotoTweener(TweenState& t, double time) {
    if (!t.started) {
        t.started = true;
        // Runs once, at the first evaluation, so start values are those found after the delay.
        if (t.capture) t.capture();
    }
    int cycle = 0;
    double progress = 0;
    CyclePosition(t, t.duration, time, cycle, progress);
    const bool backwards = t.loopType == LoopType::Yoyo && cycle % 2 == 1;
    // The turn comes before the ease, so the way back retraces the way out: progress 0.25 of an
    // odd yoyo cycle is eased as 0.75.
    const float p = static_cast<float>(backwards ? 1 - progress : progress);
    const float e = EaseValue(t.ease, p);
    if (t.apply) t.apply(e, t.loopType == LoopType::Incremental ? cycle : 0);
}

void GotoSequence(TweenState& s, double time);

// Plays one part to `local` seconds after the part's start.
void EvaluatePart(SequencePart& part, double local, bool forward) {
    if (!part.tween) {
        // A part without a tween is a point in time with an optional callback. It fires only when
        // played forwards, and done keeps it from firing again until a new cycle clears the flag.
        if (forward && !part.done && local >= 0) {
            part.done = true;
            RunCallback(part.callback);
        }
        return;
    }
    TweenState& n = *part.tween;
    const double clamped = std::clamp(local, 0.0, part.length);
    // Nothing changes for a part already at this position, but a tween that has not started still
    // goes on once its delay has passed.
    if (clamped == part.last && (n.started || local < n.delay)) return;
    if (n.killed || !n.TargetsAlive()) {
        part.last = clamped;
        return;
    }
    if (!n.started && (!forward || local < n.delay)) return;  // not reached yet
    const double inner = std::max(0.0, clamped - n.delay);
    if (n.isSequence) {
        GotoSequence(n, inner);
    } else {
        GotoTweener(n, inner);
    }
    part.last = clamped;
    // Tests the unclamped time, so a step that jumps far past the part still completes it. The
    // targets are checked again because applying the value may have destroyed them.
    if (forward && !part.done && local >= part.length) {
        part.done = true;
        if (n.TargetsAlive()) RunCallback(n.onComplete);
    }
}

void Evaluate(TweenState& s, double at) {
    const bool forward = at >= s.lastTime;
    if (forward) {
        for (std::size_t i = 0; i < s.parts.size(); ++i) {
            SequencePart& part = s.parts[i];
            EvaluatePart(part, at - part.start, true);
        }
    } else {
        // Going back runs last part first, so where several parts animate the same value the
        // earliest one has the final say.
        for (std::size_t i = s.parts.size(); i-- > 0;) {
            SequencePart& part = s.parts[i];
            EvaluatePart(part, at - part.start, false);
        }
    }
    s.lastTime = at;
}

// Back to the start values for another Restart cycle (last part first, so the first part's
// start values win).
void Rewind(TweenState& s) {
    for (std::size_t i = s.parts.size(); i-- > 0;) {
        SequencePart& part = s.parts[i];
        part.done = false;
        // Lies below any clamped position, so the part is evaluated again even at 0.
        part.last = -1;
        if (!part.tween || !part.tween->started || !part.tween->TargetsAlive()) continue;
        TweenState& n = *part.tween;
        if (n.isSequence) {
            Rewind(n);
        } else {
            // started stays true, so this works from the values captured first and does not
            // capture again.
            GotoTweener(n, 0);
        }
    }
    s.cycle = 0;
    s.lastTime = -1;
}

void PlayCycle(TweenState& s, int cycle, double progress) {
    const bool backwards = s.loopType == LoopType::Yoyo && cycle % 2 == 1;
    const float p = static_cast<float>(backwards ? 1 - progress : progress);
    // The sequence's ease bends its timeline before the parts see it. With a duration of 4 and a
    // linear ease, progress 0.25 of an odd yoyo cycle plays the parts at 3.
    Evaluate(s, static_cast<double>(s.duration) * EaseValue(s.ease, p));
}

void GotoSequence(TweenState& s, double time) {
    s.started = true;
    if (s.duration <= 0) {
        Evaluate(s, 0);
        return;
    }
    int target = 0;
    double progress = 0;
    CyclePosition(s, s.duration, time, target, progress);
    if (target < s.cycle) s.cycle = target;  // played backwards inside a yoyo
    // A long step may pass several cycles. Each is played to its end so that its callbacks run:
    // from cycle 0 to 2, cycles 0 and 1 are finished before cycle 2 is placed.
    while (s.cycle < target) {
        const int finished = s.cycle;
        PlayCycle(s, finished, 1);
        if (s.loopType == LoopType::Yoyo) {
            // No rewind for a yoyo, since the next cycle begins where this one ended; only the
            // callbacks are armed again.
            for (auto& part : s.parts) part.done = false;
        } else {
            Rewind(s);
        }
        s.cycle = finished + 1;
    }
    PlayCycle(s, s.cycle, progress);
}

}  // namespace

void TweenManager::Add(std::shared_ptr<detail::TweenState> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenManager::Register(const std::shared_ptr<detail::TweenState>& tween) {
    EngineState* s = EngineCore::State();
    if (s == nullptr) return;
    // Step compares this with its own frame number to hold a new tween back until the next frame.
    tween->createdFrame = s->frameCount;
    s->tweens.Add(tween);
}

void TweenManager::Goto(detail::TweenState& tween, double time) {
    if (tween.isSequence) {
        GotoSequence(tween, time);
    } else {
        GotoTweener(tween, time);
    }
}

void TweenManager::Complete(detail::TweenState& t) {
    if (t.killed || t.completed) return;
    if (!t.TargetsAlive()) {
        t.killed = true;
        return;
    }
    if (t.loops < 0) {
        // Forever: finish the cycle under way.
        const double played = std::max(0.0, t.elapsed - t.delay);
        const int done = t.duration > 0 ? static_cast<int>(std::floor(played / t.duration)) : 0;
        // With delay 1, duration 2 and elapsed 6, 5 s were played and 2 cycles are done, so loops
        // becomes 3 and the tween gets a finite end.
        t.loops = done + 1;
    }
    Goto(t, t.TotalLength());
    // A setter or a part's callback may have killed the tween on the way; its completion callback
    // is then left out.
    if (t.killed) return;
    // Set before the callback, so a Kill from inside it returns at once.
    t.completed = true;
    if (t.TargetsAlive()) RunCallback(t.onComplete);
}

// Parts share the end of their sequence: completed if it completed, unless already killed, and
// killed otherwise. A nested sequence is marked first, because the recursion reads its flags for
// its own parts.
void TweenManager::RetireParts(detail::TweenState& sequence) {
    for (SequencePart& part : sequence.parts) {
        if (!part.tween) continue;
        TweenState& n = *part.tween;
        if (sequence.completed && !n.killed) {
            n.completed = true;
        } else {
            n.killed = true;
        }
        if (n.isSequence) RetireParts(n);
    }
}

double TweenManager::SecondsUntilDue(long frame) const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& state : tweens_) {
        const TweenState& t = *state;
        if (t.killed || t.completed || t.nested || !t.TargetsAlive()) continue;
        // A tween still in its delay reports the rest: delay 0.5 with 0.2 elapsed gives 0.3.
        if (t.createdFrame >= frame || t.elapsed >= t.delay) return 0;
        due = std::min(due, t.delay - t.elapsed);
    }
    return due;
}

void TweenManager::Step(float deltaTime, long frame) {
    // Callbacks may register tweens, which appends to tweens_; the copy keeps the loop valid and
    // the states alive.
    const std::vector<std::shared_ptr<detail::TweenState>> snapshot = tweens_;
    for (const auto& state : snapshot) {
        TweenState& t = *state;
        if (t.killed || t.completed || t.nested) continue;
        if (!t.TargetsAlive()) {
            t.killed = true;  // its object is gone: no callback, no trace
            continue;
        }
        if (t.createdFrame >= frame) continue;  // made this frame: starts with the next one
        t.elapsed += deltaTime;
        if (t.elapsed < t.delay) continue;
        // Time past the delay is not lost: delay 0.5 with 0.52 elapsed starts at 0.02.
        const double time = t.elapsed - t.delay;
        Goto(t, time);
        if (t.killed || t.completed) continue;
        if (t.loops >= 0 && time >= t.TotalLength()) {
            t.completed = true;
            if (t.TargetsAlive()) RunCallback(t.onComplete);
        }
    }
    auto over = [](const std::shared_ptr<detail::TweenState>& t) {
        return t->killed || t->completed || t->nested;
    };
    for (const auto& t : tweens_) {
        // Nested sequences are left to the one that holds them. This runs before the erase, which
        // may drop the last reference to a sequence.
        if (t->isSequence && !t->nested && over(t)) RetireParts(*t);
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), over), tweens_.end());
}

}  // namespace Engine
