#pragma once
// The least skeletal animation the game needs: a skin chosen by name (a look, e.g. one per
// colour) and named animations on track 0, drawn procedurally from sprites.

#include <map>
#include <string>

#include "Engine/Math.h"
#include "Engine/Renderer.h"
#include "Engine/Sprite.h"

namespace Engine {

class SkeletonAnimation : public Renderer {
  public:
    struct Skin {
        Sprite sprite;
        Color tint = Color::White();
        Sprite overlay;  // drawn over the sprite, optional
        Color overlayTint = Color::White();
    };
    std::map<std::string, Skin> skins;
    Vec2 size{1, 1};

    // Unknown names keep the current skin. Returns whether the skin exists.
    bool SetSkin(const std::string& name);
    const std::string& SkinName() const { return skin_; }
    // Known procedural animations: "idle" (gentle pulse), "rotate" (spin), "tick" (shake),
    // anything else holds the setup pose.
    void SetAnimation(int track, const std::string& name, bool loop);
    const std::string& AnimationName() const { return animation_; }
    bool AnimationLoops() const { return loop_; }
    void SetToSetupPose();
    float AnimationTime() const { return time_; }

    // The procedural pose of the current animation at its current time, applied on top of the
    // object's transform when drawn: an offset in world units, a turn in degrees
    // (counter-clockwise) and a scale.
    struct Pose {
        Vec2 offset;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    Pose CurrentPose() const;
    // Length of one cycle of a known animation in seconds (0 for the setup pose).
    static float AnimationDuration(const std::string& name);
    // The skin drawn: the chosen one; with none chosen yet "default", else the first; null
    // when there are no skins.
    const Skin* ChosenSkin() const;

    void AddDrawCommands(DrawListBuilder& list) const override;

  protected:
    void Update() override;

  private:
    std::string skin_;
    std::string animation_;
    bool loop_ = false;
    float time_ = 0;
};

}  // namespace Engine
