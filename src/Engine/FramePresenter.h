#pragma once
// Presents frames that cost only what changed. Each frame it builds the draw list, compares it
// with the last one shown (by command identity: what appeared, vanished, changed its look or
// its place in the order) and has the backend draw again only the rectangles those commands
// covered, before and after. A frame in which nothing changed is not drawn at all. The whole
// screen is drawn when the backend lost what it showed, the size or background changed, most of
// the screen changed, or always, with the switch for tests.

#include <cstdint>
#include <unordered_map>

#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/DrawListBuilder.h"

namespace Engine {

class GameObject;
class IFrameRenderer;

class FramePresenter {
  public:
    // A command whose look has held this many frames counts as steady (DrawCommand::steady).
    static constexpr int SteadyFrames = 3;
    // While a look settles the presenter asks for frames on this beat: the beat of animations
    // such as the beams' texture, so that it adds no wake-up of its own while they run.
    static constexpr double SettleBeat = 1.0 / 30;

    // Builds this frame's list for a screen of `screen` pixels and has `renderer` draw what
    // changed; returns whether anything was drawn. Asks for another frame (on SettleBeat) while
    // a command that has stopped changing is not steady yet, so it gets its steady look without
    // waiting for something else to happen.
    bool Present(IFrameRenderer& renderer, Int2 screen);
    // Hands `renderer` what the subtree of `root` will draw (DrawListBuilder::BuildSubtree):
    // made at once, or, with a prepare budget (the real-time loop), queued to be made between
    // frames (PrewarmSome).
    void Prewarm(IFrameRenderer& renderer, Int2 screen, GameObject& root);
    // Makes what is queued for about `seconds`; true while some is left.
    bool PrewarmSome(IFrameRenderer& renderer, double seconds);
    bool PrewarmPending() const { return prewarmQueued_; }

    // On: every frame is drawn in full, changed or not (the reference a dirty-region frame must
    // equal, and the behaviour before there were dirty regions).
    void SetAlwaysRedraw(bool always) { always_ = always; }
    bool AlwaysRedraw() const { return always_; }
    // Above 0: a frame that would spend longer than this making pictures (a scene change, a
    // popup appearing) is not drawn; the screen keeps the last frame while the pictures are made
    // this long a frame, and the first frame with all of them ready draws what changed since.
    // What is drawn is the same; it is shown a few frames later. Off for the first frame.
    void SetPrepareBudget(double seconds) { prepareBudget_ = seconds; }
    // Frames not drawn so far for pictures not yet made.
    long FramesHeld() const { return framesHeld_; }
    // The next frame is drawn in full.
    void Invalidate() { shown_ = false; }

    // The list of the last frame built, and what of it was drawn (empty: nothing).
    const DrawList& LastList() const { return last_; }
    const DirtyRegion& LastRegion() const { return region_; }
    long FramesDrawn() const { return framesDrawn_; }

  private:
    // Fills in the comparison fields of `current_` and the region that changed since `last_`.
    void Compare(const IFrameRenderer& renderer);

    DrawListBuilder builder_;
    DrawList current_;
    DrawList last_;  // the latest frame: what the screen shows once shown_
    DirtyRegion region_;
    std::unordered_map<std::uint64_t, std::uint32_t> lastIndex_;
    std::vector<bool> matched_;
    bool shown_ = false;  // last_ is on screen
    bool always_ = false;
    bool settling_ = false;
    long framesDrawn_ = 0;
    double prepareBudget_ = 0;
    DirtyRegion held_;  // changed in frames not drawn yet
    long framesHeld_ = 0;
    bool prewarmQueued_ = false;
};

}  // namespace Engine
