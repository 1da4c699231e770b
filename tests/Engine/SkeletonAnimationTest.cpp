/*
 * Drives a SkeletonAnimation component inside a running App. The fixture registers a scene whose
 * callback adds the component with two skins, loads it by stepping frames, and leaves a pointer to
 * the component for the tests. Each test then sets a skin or an animation, advances time in fixed
 * steps, and reads back the name, the time or the pose. The poses are compared with tolerances
 * where they depend on a sum of small float steps.
 */
#include "Engine/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

using namespace Engine;

namespace {

class SkeletonAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<App>();
        // Gives each fixture its own scene name, Skeleton1, Skeleton2 and so on. The callback
        // captures this fixture, which is gone when the next test runs, so a name must not lead
        // back to an old callback.
        static int counter = 0;
        std::string name = "Skeleton" + std::to_string(++counter);
        SceneManager::Register(name, [this](Scene& scene) {
            skeleton = scene.CreateGameObject("Source")->AddComponent<SkeletonAnimation>();
            skeleton->skins["red"] = {Sprite("source_red"), Color::White(), Sprite(),
                                      Color::White()};
            skeleton->skins["blue"] = {Sprite("source_blue"), Color::White(), Sprite("core"),
                                       Color::White()};
        });
        SceneManager::LoadSceneAsync(name);
        // The load is asynchronous and the callback fills skeleton during these frames. A failed
        // assertion here keeps the test body from running with a null pointer.
        app->StepFrames(2);
        ASSERT_NE(skeleton, nullptr);
    }

    std::unique_ptr<App> app;
    // Borrowed from the scene's object, not owned; null until the scene callback has run.
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, AnUnknownSkinKeepsTheCurrentOne) {
    EXPECT_TRUE(skeleton->SetSkin("red"));
    EXPECT_EQ(skeleton->SkinName(), "red");
    EXPECT_FALSE(skeleton->SetSkin("green"));
    EXPECT_EQ(skeleton->SkinName(), "red");
    EXPECT_TRUE(skeleton->SetSkin("blue"));
    EXPECT_EQ(skeleton->SkinName(), "blue");
}

TEST_F(SkeletonAnimationTest, RotateTurnsClockwiseOnceASecond) {
    skeleton->SetAnimation(0, "rotate", true);
    EXPECT_EQ(skeleton->AnimationName(), "rotate");
    EXPECT_TRUE(skeleton->AnimationLoops());
    app->StepFrames(25, 0.01f);
    // 25 frames of 0.01 s are a quarter of a turn at 360 degrees a second, and clockwise is
    // negative.
    EXPECT_NEAR(skeleton->CurrentPose().rotation, -90.0f, 0.5f);
    app->StepFrames(100, 0.01f);  // 1.25 s: looped round
    // The tolerances allow for about one frame of drift: 0.01 s in time, 3.6 degrees in rotation.
    EXPECT_NEAR(skeleton->AnimationTime(), 0.25f, 0.011f);
    EXPECT_NEAR(skeleton->CurrentPose().rotation, -90.0f, 4.0f);
}

TEST_F(SkeletonAnimationTest, IdlePulsesAndAFinishedAnimationHoldsItsEnd) {
    skeleton->SetAnimation(0, "idle", true);
    // Both start outside the expected scale range, so the first pose replaces them.
    float smallest = 2;
    float largest = 0;
    for (int i = 0; i < 120; ++i) {
        app->Step(0.01f);
        SkeletonAnimation::Pose pose = skeleton->CurrentPose();
        EXPECT_FLOAT_EQ(pose.scale.x, pose.scale.y);
        smallest = std::min(smallest, pose.scale.x);
        largest = std::max(largest, pose.scale.x);
    }
    EXPECT_LT(smallest, 0.97f);
    EXPECT_GT(largest, 1.03f);
    EXPECT_LT(largest, 1.1f);

    skeleton->SetAnimation(0, "tick", false);
    EXPECT_FLOAT_EQ(skeleton->AnimationTime(), 0.0f);
    bool shook = false;
    for (int i = 0; i < 20; ++i) {
        app->Step(0.01f);
        // The shake swings through zero, so one large angle in any frame is remembered.
        shook = shook || std::abs(skeleton->CurrentPose().rotation) > 3;
    }
    EXPECT_TRUE(shook);
    app->StepFrames(100, 0.01f);
    // About 1.2 s have passed, yet the time stays at the duration instead of running on.
    EXPECT_FLOAT_EQ(skeleton->AnimationTime(), SkeletonAnimation::AnimationDuration("tick"));
    EXPECT_NEAR(skeleton->CurrentPose().rotation, 0.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, UnknownNamesOtherTracksAndTheSetupPose) {
    skeleton->SetAnimation(0, "dance", true);
    app->StepFrames(10);
    SkeletonAnimation::Pose pose = skeleton->CurrentPose();
    // An unknown animation leaves the neutral pose: no turn, scale 1, no offset.
    EXPECT_EQ(pose.rotation, 0.0f);
    EXPECT_EQ(pose.scale, Vec2(1, 1));
    EXPECT_EQ(pose.offset, Vec2(0, 0));

    skeleton->SetAnimation(0, "rotate", true);
    skeleton->SetAnimation(1, "idle", true);  // only track 0 is drawn
    EXPECT_EQ(skeleton->AnimationName(), "rotate");
    app->StepFrames(30, 0.01f);
    EXPECT_LT(skeleton->CurrentPose().rotation, -10.0f);
    skeleton->SetToSetupPose();
    // The pose is reset at once, with no frame stepped in between.
    EXPECT_FLOAT_EQ(skeleton->CurrentPose().rotation, 0.0f);
}

}  // namespace
