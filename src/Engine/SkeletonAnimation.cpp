/*
 * Plays simple procedural animations and draws the chosen skin as a sprite with an optional
 * overlay. SetAnimation stores a name and rewinds the time, Update advances it, and CurrentPose
 * derives the pose from name and time without storing it, so AddDrawCommands works it out afresh
 * on each call. A name without a duration is accepted and gives the neutral pose.
 */
#include "Engine/SkeletonAnimation.h"

#include <cmath>
#include <utility>

#include "Engine/DrawListBuilder.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

namespace Engine {

namespace {
constexpr float Pi = 3.14159265358979f;
constexpr float IdleCycle = 1.2f;    // one breath of the pulse
constexpr float RotateCycle = 1.0f;  // one full clockwise turn
constexpr float TickCycle = 0.4f;    // one shake, dying out
}  // namespace

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (skins.find(name) == skins.end()) return false;
    skin_ = name;
    return true;
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) return;  // only track 0 is drawn
    animation_ = name;
    loop_ = loop;
    time_ = 0;
}

void SkeletonAnimation::SetToSetupPose() {
    // Rewinding is enough, because at time 0 the known animations give no turn and a scale of 1.
    // The animation's name and loop flag are kept.
    time_ = 0;
}

float SkeletonAnimation::AnimationDuration(const std::string& name) {
    if (name == "idle") return IdleCycle;
    if (name == "rotate") return RotateCycle;
    if (name == "tick") return TickCycle;
    return 0;
}

void SkeletonAnimation::Update() {
    float duration = AnimationDuration(animation_);
    if (duration <= 0) return;
    // Once a single run is held at its full duration, this stops asking for frames.
    if (loop_ || time_ < duration) Time::RequestFrame();
    time_ += Time::DeltaTime();
    if (loop_) {
        // Keeping the remainder holds the loop in step: "idle" at 1.15 s plus a 0.1 s frame
        // continues at 0.05 s, not at 0.
        time_ = std::fmod(time_, duration);
    } else if (time_ > duration) {
        time_ = duration;  // a finished animation holds its last pose
    }
}

SkeletonAnimation::Pose SkeletonAnimation::CurrentPose() const {
    Pose pose;
    float duration = AnimationDuration(animation_);
    if (duration <= 0) return pose;
    float phase = time_ / duration;
    if (animation_ == "idle") {
        float pulse = 1.0f + 0.04f * std::sin(2 * Pi * phase);
        pose.scale = {pulse, pulse};
    } else if (animation_ == "rotate") {
        // Negative is clockwise. A single run ends at -360 degrees, which looks the same as its
        // start.
        pose.rotation = -360.0f * phase;
    } else if (animation_ == "tick") {
        // Two swings that fade out: at 0.05 s the phase is 0.125, the sine 1 and the turn 10 *
        // 0.875 = 8.75 degrees. At phase 1 the factor is 0, so the held last pose is upright.
        pose.rotation = 10.0f * std::sin(2 * Pi * 2 * phase) * (1.0f - phase);
    }
    return pose;
}

const SkeletonAnimation::Skin* SkeletonAnimation::ChosenSkin() const {
    auto found = skins.find(skin_);
    // The fallback applies only while no skin was chosen. If the chosen skin is later removed from
    // the map, the result is null and nothing is drawn.
    if (found == skins.end() && skin_.empty()) {
        found = skins.find("default");
        if (found == skins.end()) found = skins.begin();
    }
    return found == skins.end() ? nullptr : &found->second;
}

void SkeletonAnimation::AddDrawCommands(DrawListBuilder& list) const {
    const Skin* skin = ChosenSkin();
    if (skin == nullptr) return;
    const DrawListBuilder::View& view = list.WorldView();
    const Transform& t = transform();
    const Pose pose = CurrentPose();
    const Vec3 scale = t.LossyScale();
    const Vec2 pixels{std::abs(size.x * scale.x * pose.scale.x) * view.pixelsPerUnit,
                      std::abs(size.y * scale.y * pose.scale.y) * view.pixelsPerUnit};
    if (pixels.x < 0.25f || pixels.y < 0.25f) return;
    const Vec2 centre = view.ToScreen(t.Position() + Vec3(pose.offset.x, pose.offset.y, 0));
    // Turns count counter-clockwise with y up, but screen y grows downwards, hence the sign.
    const float degrees = -(t.RotationZ() + pose.rotation);
    int part = 0;
    for (const auto& [sprite, tint] :
         {std::pair{&skin->sprite, skin->tint}, std::pair{&skin->overlay, skin->overlayTint}}) {
        // Counted before the skip, so the overlay is part 2 even when the base sprite is not
        // drawn.
        ++part;
        if (!sprite->IsValid() || tint.a <= 0) continue;
        DrawCommand& c = list.Add(*this, DrawKind::Skeleton, part);
        c.name = sprite->Name();
        c.color = tint;
        c.centre = centre;
        c.size = pixels;
        // Leaves out the object's scale and the pose, so it stays the same while the animation
        // pulses.
        c.restSize = {std::abs(size.x) * view.pixelsPerUnit, std::abs(size.y) * view.pixelsPerUnit};
        c.degrees = degrees;
        c.flipX = scale.x < 0;
        c.flipY = scale.y < 0;
        c.bounds = DrawListBuilder::TurnedBounds(centre, pixels, degrees);
    }
}

}  // namespace Engine
