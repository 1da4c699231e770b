/*
 * Builds a draw list each frame, works out which rectangles differ from the previous list and
 * passes only those to the renderer. Present relies on Compare for the differences and may put
 * drawing off while pictures are prepared. The lists are swapped on every path, so last_ is the
 * newest list built even when it was not drawn, and held_ carries the changes still owed to the
 * screen.
 */
#include "Engine/FramePresenter.h"

#include <utility>

#include "Engine/IFrameRenderer.h"
#include "Engine/Time.h"

namespace Engine {

bool FramePresenter::Present(IFrameRenderer& renderer, Int2 screen) {
    builder_.Build(current_, screen);
    const bool sameScreen = shown_ && last_.size == current_.size &&
                            last_.background == current_.background && !renderer.ContentLost();
    Compare(renderer);
    // Compare measures against the newest list, not the screen, so changes from frames put off
    // earlier are added back here; otherwise they could stay undrawn.
    for (const IntRect& rect : held_.Rects()) region_.Add(rect);
    if (!sameScreen || always_ || held_.IsFull()) region_.SetFull(current_.Screen());
    region_.Simplify(current_.Screen());
    if (prepareBudget_ > 0 && shown_ && !renderer.ContentLost() && !region_.IsEmpty() &&
        !renderer.Prepare(current_, region_, prepareBudget_)) {
        // Not drawn yet: the screen keeps the last frame, the next one comes at once.
        held_ = region_;
        ++framesHeld_;
        std::swap(current_, last_);
        Time::RequestFrameAt(Time::GameTime());
        return false;
    }
    held_.Clear();
    if (settling_) Time::RequestFrameAt(Time::GameTime() + SettleBeat, SettleBeat);
    // Even when nothing is drawn the new list stands for the screen: it looks the same, and it
    // carries on counting how long each command has held still.
    std::swap(current_, last_);
    if (region_.IsEmpty()) {
        if (!settling_) renderer.AtRest();
        return false;
    }
    renderer.Draw(last_, region_);
    ++framesDrawn_;
    shown_ = true;
    return true;
}

void FramePresenter::Prewarm(IFrameRenderer& renderer, Int2 screen, GameObject& root) {
    DrawList list;
    builder_.BuildSubtree(list, screen, root);
    // Marked steady up front, so that what gets prepared is the look these commands settle into.
    for (DrawCommand& command : list.commands) command.steady = true;
    if (prepareBudget_ <= 0) {
        renderer.Prewarm(list);
        return;
    }
    renderer.QueuePrewarm(list);
    prewarmQueued_ = true;
}

bool FramePresenter::PrewarmSome(IFrameRenderer& renderer, double seconds) {
    // The renderer answers true when nothing is left, the opposite of what the flag means.
    if (prewarmQueued_) prewarmQueued_ = !renderer.PrewarmSome(seconds);
    return prewarmQueued_;
}

void FramePresenter::Compare(const IFrameRenderer& renderer) {
    region_.Clear();
    settling_ = false;
    lastIndex_.clear();
    const bool compare = shown_;
    if (compare) {
        for (std::uint32_t i = 0; i < last_.commands.size(); ++i)
            lastIndex_.emplace(last_.commands[i].id, i);
    }
    matched_.assign(last_.commands.size(), false);
    // The highest place in the last frame's order met so far: a command found at a lower place
    // has moved past another one.
    std::uint32_t highest = 0;
    bool any = false;
    for (DrawCommand& command : current_.commands) {
        auto found = compare ? lastIndex_.find(command.id) : lastIndex_.end();
        // A second command with an id already matched counts as new.
        if (found == lastIndex_.end() || matched_[found->second]) {
            command.unchangedFrames = 0;
            command.steady = false;
            region_.Add(command.bounds);
            continue;
        }
        const std::uint32_t index = found->second;
        matched_[index] = true;
        const DrawCommand& before = last_.commands[index];
        command.unchangedFrames = before.look == command.look ? before.unchangedFrames + 1 : 0;
        // If a look changes in frame 10, frames 11 and 12 count 1 and 2 and keep settling_ set;
        // frame 13 counts 3 and is steady.
        command.steady = command.unchangedFrames >= SteadyFrames;
        if (command.unchangedFrames > 0 && !command.steady) settling_ = true;
        // With A B C before and C A B now, C raises highest to 2, so A (0) and B (1) count as
        // reordered. Redrawing those two also covers where they overlap C.
        const bool reordered = any && index < highest;
        if (!any || index > highest) highest = index;
        any = true;
        const bool newlySteady =
            before.steady != command.steady && renderer.DrawsSteadyDifferently(command);
        if (before.look != command.look || newlySteady || reordered) {
            region_.Add(before.bounds);
            region_.Add(command.bounds);
        }
    }
    // What no current command matched has vanished, so its old place is redrawn.
    for (std::uint32_t i = 0; i < matched_.size(); ++i) {
        if (!matched_[i]) region_.Add(last_.commands[i].bounds);
    }
}

}  // namespace Engine
