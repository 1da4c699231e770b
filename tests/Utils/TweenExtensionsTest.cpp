/*
 * Follows jump tweens through simulated time and compares positions at chosen moments with
 * hand-worked arcs, then checks the float comparison separately. The fixture creates one object
 * and counts the time stepped so far, so a test starts its tween first and then names absolute
 * moments in rising order. Most marks sit at a peak, a landing or halfway between them, where the
 * easing shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "Core/HeadlessScene.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Utils/TweenExtensions.h"

namespace Tolvar::Tests {
namespace {

using Base::TweenExtensions;

class TweenExtensionsTest : public HeadlessScene {
  protected:
    static constexpr float Dt = 0.01f;

    void SetUp() override {
        HeadlessScene::SetUp();
        object = Engine::CreateGameObject("Coin");
    }
    // Steps to `seconds` after the tween began (counted in frames of Dt).
    void StepTo(float seconds) {
        // Summing 0.01 drifts slightly, so half a frame of slack prevents an extra step. The
        // argument is a total, not an increment: StepTo(0.25f) then StepTo(0.5f) takes 25 frames
        // each.
        while (elapsed + Dt / 2 < seconds) {
            app->Step(Dt);
            elapsed += Dt;
        }
    }
    Engine::Vec3 Position() const { return object->transform().Position(); }

    Engine::GameObject* object = nullptr;
    float elapsed = 0;
};

TEST_F(TweenExtensionsTest, JumpRisesAboveTheHigherEndAndLandsWhileMovingAcross) {
    int completed = 0;
    TweenExtensions::Jump(object->transform(), {4, 2, 0}, 1.0f, 0.2f, 1).OnComplete([&] {
        ++completed;
    });
    StepTo(0.25f);
    // One frame moves x by 0.04, so the tolerance allows about one frame of lag.
    EXPECT_NEAR(Position().x, 1.0f, 0.06f);
    // The peak is 2 + 0.2 = 2.2; out-quad gives 0.75 * 2.2 = 1.65 here, a linear rise only 1.1.
    EXPECT_GT(Position().y, 1.4f);  // out-quad: well past half way after half the rise time
    StepTo(0.5f);
    EXPECT_NEAR(Position().y, 2.2f, 0.03f);
    EXPECT_NEAR(Position().x, 2.0f, 0.06f);
    StepTo(0.75f);
    // In-quad has lost a quarter of the 0.2 drop, giving 2.15; a linear fall would be at 2.1.
    EXPECT_GT(Position().y, 2.1f);  // in-quad: still near the top after half the fall time
    StepTo(1.05f);
    EXPECT_FLOAT_EQ(Position().x, 4.0f);
    EXPECT_FLOAT_EQ(Position().y, 2.0f);
    EXPECT_FLOAT_EQ(Position().z, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenExtensionsTest, JumpXMeasuresTheArcFromTheLowerEnd) {
    float highest = -1;
    TweenExtensions::JumpX(object->transform(), {4, 2, 0}, 1.0f, 0.2f, 1);
    StepTo(0.5f);
    // The arc tops out at 0 + 0.2 here, below the end height of 2, so the second half climbs
    // instead of falling.
    EXPECT_NEAR(Position().y, 0.2f, 0.03f);
    while (elapsed < 1.05f) {
        // Advances a single frame per pass, so an overshoot between the marks cannot slip by.
        StepTo(elapsed + Dt);
        highest = std::max(highest, Position().y);
    }
    EXPECT_FLOAT_EQ(Position().y, 2.0f);
    EXPECT_LE(highest, 2.0f + 1e-5f);
}

TEST_F(TweenExtensionsTest, TwoJumpsHopOneAfterTheOther) {
    TweenExtensions::Jump(object->transform(), {0, 2, 0}, 1.0f, 0.2f, 2);
    // Each hop takes 0.5 s and gains 1 in height: up to 1.2, down to 1.0, up to 2.2, down to 2.0.
    const struct {
        float at, y;
    } marks[] = {{0.25f, 1.2f}, {0.5f, 1.0f}, {0.75f, 2.2f}, {1.0f, 2.0f}};
    for (const auto& mark : marks) {
        StepTo(mark.at);
        EXPECT_NEAR(Position().y, mark.y, 0.03f) << "at " << mark.at;
        EXPECT_FLOAT_EQ(Position().x, 0.0f);
    }
}

TEST_F(TweenExtensionsTest, DepthMovesOnlyWhenItDiffers) {
    object->transform().SetPosition({1, 1, 3});
    TweenExtensions::Jump(object->transform(), {1, 1, -1}, 0.5f, 1.0f, 1);
    StepTo(0.25f);
    // Depth runs evenly from 3 to -1, so halfway is 1; a frame moves it by 0.08, hence the wider
    // tolerance.
    EXPECT_NEAR(Position().z, 1.0f, 0.1f);
    EXPECT_NEAR(Position().y, 2.0f, 0.03f);
    StepTo(0.55f);
    EXPECT_FLOAT_EQ(Position().z, -1.0f);
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
}

TEST_F(TweenExtensionsTest, LocalJumpWorksInTheParentsSpace) {
    Engine::GameObject* parent = Engine::CreateGameObject("Parent");
    parent->transform().SetPosition({10, 10, 0});
    object->SetParent(parent, false);
    object->transform().SetLocalPosition({0, 0, 0});
    TweenExtensions::LocalJump(object->transform(), {2, 1, 0.5f}, 1.0f, 0.5f, 1);
    StepTo(0.5f);
    EXPECT_NEAR(object->transform().LocalPosition().y, 1.5f, 0.03f);
    StepTo(1.05f);
    EXPECT_FLOAT_EQ(object->transform().LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(object->transform().LocalPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(object->transform().LocalPosition().z, 0.5f);
    // The parent sits at x = 10, so local 2 is world 12; a jump done in world space would miss
    // this.
    EXPECT_FLOAT_EQ(Position().x, 12.0f);
}

TEST(TweenExtensionsDiffer, RelativeToleranceWithATinyFloor) {
    EXPECT_FALSE(TweenExtensions::Differ(0.0f, 0.0f));
    EXPECT_FALSE(TweenExtensions::Differ(1000000.0f, 1000000.5f));
    EXPECT_TRUE(TweenExtensions::Differ(1.0f, 1.001f));
    // Against zero the relative difference is large however small the other value is, so only an
    // absolute floor can make the smallest denormal count as equal while 1e-30 still differs.
    EXPECT_TRUE(TweenExtensions::Differ(0.0f, 1e-30f));
    EXPECT_FALSE(TweenExtensions::Differ(0.0f, std::numeric_limits<float>::denorm_min()));
}

}  // namespace
}  // namespace Tolvar::Tests
