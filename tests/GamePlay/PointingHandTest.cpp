// The pointing hand as a template of its own: put on any cell of a board, it points at the
// block there and keeps tapping it until hidden.

#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/PointingHand.h"
#include "Prefabs/TutorialPrefabs.h"
#include "Support/BoardWorld.h"

namespace Tolvar::Tests {
namespace {

using GamePlay::PointingHand;

TEST_F(BoardWorld, ThePointingHandTapsTheCellItIsPutOnUntilHidden) {
    Play("0|6|6|300|0,0,10,0,1;2,3,2,0,-1;4,4,0,0,1||");
    Engine::GameObject* object = Engine::Instantiate(Prefabs::TutorialPrefabs::PointingHand());
    ASSERT_NE(object, nullptr);
    auto* hand = object->GetComponent<PointingHand>();
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->IsShowing());  // the template starts hidden

    const Engine::Vec3 cell = Board()->GetPositionInTileGrid(2, 3);
    hand->ShowAt(cell);
    EXPECT_TRUE(hand->IsShowing());
    EXPECT_TRUE(hand->IsTapping());
    EXPECT_NEAR((hand->Target() - cell).XY().Length(), 0, 1e-4);
    // One unit right and one down of the cell, above the board's blocks.
    EXPECT_NEAR(object->transform().Position().x, cell.x + 1, 1e-4);
    EXPECT_NEAR(object->transform().Position().y, cell.y - 1, 1e-4);

    // The press: towards the fingertip and a little smaller, then the ring flashes.
    app->StepFrames(1, Frame);
    StepSeconds(hand->pressTime);
    const Engine::Vec3 pressed = hand->poseTransform->LocalPosition();
    EXPECT_LT(pressed.x, -0.2f);
    EXPECT_GT(pressed.y, 0.2f);
    EXPECT_LT(hand->poseTransform->LocalScale().x, 0.95f);
    StepSeconds(0.05f);
    EXPECT_GT(hand->tapRing->color.a, 0.5f);
    // Released, held, and pressed again: it loops.
    StepSeconds(hand->releaseTime + hand->holdTime / 2);
    EXPECT_NEAR(hand->poseTransform->LocalPosition().x, 0, 1e-3);
    EXPECT_NEAR(hand->tapRing->color.a, 0, 1e-3);
    EXPECT_TRUE(app->StepUntil([&] { return hand->poseTransform->LocalPosition().x < -0.2f; }, 1.0f,
                               Frame));

    // Moved to another cell by showing it there.
    const Engine::Vec3 other = Board()->GetPositionInTileGrid(0, 0);
    hand->ShowAt(other);
    EXPECT_NEAR((hand->Target() - other).XY().Length(), 0, 1e-4);

    hand->Hide();
    EXPECT_FALSE(hand->IsShowing());
    EXPECT_FALSE(hand->IsTapping());
    EXPECT_EQ(hand->poseTransform->LocalPosition(), Engine::Vec3::Zero());
    StepSeconds(1);
    EXPECT_EQ(hand->poseTransform->LocalPosition(), Engine::Vec3::Zero());
    EXPECT_TRUE(logged.Warnings().empty());
}

}  // namespace
}  // namespace Tolvar::Tests
