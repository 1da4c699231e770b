// Presses as a player makes them, the turn, and the refresh cycle that follows.

#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingAudio.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/LineController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/EffectParticle.h"
#include "Support/BoardWorld.h"
#include "Support/CaseName.h"
#include "Utils/Utils.h"

namespace Tolvar::Tests {
namespace {

using Data::DirectionType;

const char* const Level = "0|6|6|300|0,0,10,0,1;2,0,2,0,-1;4,4,0,0,1;3,3,40,0,0;5,5,0,0,2||";

TEST_F(BoardWorld, FourPressesTurnABlockFullCircle) {
    Play(Level);
    BlockBase* block = Block(2, 0);
    const DirectionType expected[] = {DirectionType::Right, DirectionType::Down,
                                      DirectionType::Left, DirectionType::Up};
    for (DirectionType d : expected) {
        Tap(Int2(2, 0));
        EXPECT_EQ(block->CurrentDirection(), d);
        EXPECT_EQ(block->CurrentState(), BlockState::Idle);
    }
    EXPECT_FLOAT_EQ(block->rotateTransform->LocalRotationZ(), 0.0f);
    EXPECT_EQ(Bounce(2, 0)->CurrentActivatedDirection(),
              (std::vector<DirectionType>{DirectionType::Up, DirectionType::Right}));
}

TEST_F(BoardWorld, TurnedBlockOpensItsSidesWhenTheTurnEnds) {
    Play(Level);
    Press(Int2(2, 0));
    // Mid-turn the facing is new, the open sides still old.
    EXPECT_EQ(Bounce(2, 0)->CurrentDirection(), DirectionType::Right);
    EXPECT_EQ(Bounce(2, 0)->CurrentState(), BlockState::Busy);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Bounce(2, 0)->CurrentActivatedDirection(),
              (std::vector<DirectionType>{DirectionType::Right, DirectionType::Down}));
    EXPECT_FLOAT_EQ(Block(2, 0)->rotateTransform->LocalRotationZ(), -90.0f);
}

struct RefusedCase {
    const char* name;
    Int2 cell;
    int fingers;
};

class RefusedPresses : public BoardWorld, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPresses, LeaveNoTrace) {
    const RefusedCase& c = GetParam();
    Play(Level);
    BlockBase* block = Block(c.cell.x, c.cell.y);
    const DirectionType before = block != nullptr ? block->CurrentDirection() : DirectionType::None;
    Audio().Clear();
    Press(c.cell, c.fingers);
    ASSERT_TRUE(Settle());
    if (block != nullptr) {
        EXPECT_EQ(block->CurrentDirection(), before);
    }
    EXPECT_TRUE(Audio().OneShotClips().empty());
    EXPECT_FALSE(Target()->TimerStarted());
}

INSTANTIATE_TEST_SUITE_P(Presses, RefusedPresses,
                         ::testing::Values(RefusedCase{"Crystal", Int2(4, 4), 1},
                                           RefusedCase{"Barrier", Int2(3, 3), 1},
                                           RefusedCase{"EmptyCell", Int2(1, 3), 1},
                                           RefusedCase{"TwoFingers", Int2(2, 0), 2}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return TestSupport::CaseName(info.param.name);
                         });

TEST_F(BoardWorld, SecondPressDuringTheTurnIsRefused) {
    Play(Level);
    Press(Int2(2, 0));
    Press(Int2(2, 0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Block(2, 0)->CurrentDirection(), DirectionType::Right);
    EXPECT_EQ(Audio().OneShotClips(), std::vector<std::string>{"tap"});
}

// The end of a tutorial frees every locked block, but a block that is done (a vanished source,
// a broken crystal) stays done: set Idle again, the next refresh would trace a beam from a
// source that is no longer there.
TEST_F(BoardWorld, TheTutorialResetFreesLockedBlocksAndLeavesFinishedOnesFinished) {
    Play(Level);
    Source(0, 0)->ZoomOut(false);  // as when its colour's last crystal broke
    ASSERT_TRUE(Settle());
    Block(2, 0)->SetCurrentState(BlockState::Busy);  // locked by a tutorial
    Board()->ResetAfterTutorial();
    EXPECT_EQ(Block(2, 0)->CurrentState(), BlockState::Idle);
    EXPECT_EQ(Source(0, 0)->CurrentState(), BlockState::Complete);
    EXPECT_FALSE(Source(0, 0)->colliderTap2D->Enabled());
    Board()->RefreshLine();
    ASSERT_TRUE(Settle());
    for (const auto& line : Source(0, 0)->ListLaserLines()) EXPECT_FALSE(line);
    EXPECT_TRUE(logged.Warnings().empty());
    Source(0, 0)->gameObject().SetActive(true);
    Press(Int2(0, 0));
    EXPECT_EQ(Source(0, 0)->CurrentDirection(), DirectionType::Up);
}

TEST_F(BoardWorld, OnlyTheFirstAcceptedPressStartsTheCountdown) {
    Play(Level);
    Tap(Int2(2, 0));
    EXPECT_TRUE(Target()->TimerStarted());
    StepSeconds(2.02f);
    EXPECT_EQ(Target()->TimeCountDown(), 298);
    Tap(Int2(0, 0));
    EXPECT_EQ(Target()->TimeCountDown(), 298);
}

TEST_F(BoardWorld, TurningSourceHidesItsBeamUntilTheNextRefresh) {
    Play(Level);
    BlockSource* source = Source(0, 0);
    ASSERT_FALSE(source->ListLaserLines().empty());
    Press(Int2(0, 0));
    for (const auto& line : source->ListLaserLines()) EXPECT_FALSE(line->gameObject().ActiveSelf());
    ASSERT_TRUE(Settle());
    // Facing right now, straight to the right wall.
    ExpectPoints(source->ListPoint(), {BeamPoint(-5, -4.85f, 0, 0), BeamPoint(6, -4.85f, 0, 1)});
    EXPECT_TRUE(source->ListLaserLines()[0]->gameObject().ActiveSelf());
}

TEST_F(BoardWorld, RequestsInOneFrameGiveOneTracePerSource) {
    // If two traces ran after one reset, the second would be refused at the L block.
    Play(Level);
    Board()->RefreshLine();
    Board()->RefreshLine();
    Board()->RefreshLine();
    app->Step(Frame);
    const auto& points = Source(0, 0)->ListPoint();
    ASSERT_GE(points.size(), 3u);
    EXPECT_NEAR(points[1].y, -0.85f, 1e-4);  // the turning point, not the block's edge
    EXPECT_EQ(Bounce(2, 0)->ConnectCount()[static_cast<int>(DirectionType::Down)], 1);
}

TEST_F(BoardWorld, SurplusLinesAreHiddenWhenTheBeamGetsShorter) {
    // L at (2, 0) facing up splits the beam: three segments. Turned to face down it takes the
    // beam in through its open bottom and sends it left into the wall: segments
    // source->block and block->wall, one renderer fewer.
    Play(Level);
    BlockSource* source = Source(0, 0);
    auto active = [&] {
        int n = 0;
        for (const auto& line : source->ListLaserLines())
            n += line->gameObject().ActiveSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(active(), 3);
    Tap(Int2(2, 0));
    Tap(Int2(2, 0));
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(source->ListLaserLines().size(), 3u);
}

TEST_F(BoardWorld, SegmentsAreDrawnAlongTheirAxis) {
    // Blue enters the straight block at (3, 2) through the bottom side red already used, so
    // its source point and turning point shift 0.2; each segment still runs axis-parallel.
    Play("0|6|6|300|3,0,10,1,0;3,2,3,0,-1;0,2,10,0,1||");
    for (const auto& ref : Source(0, 2)->ListLaserLines()) {
        if (!ref->gameObject().ActiveSelf()) continue;
        EXPECT_FLOAT_EQ(ref->GetPosition(0).x, ref->GetPosition(1).x);
    }
}

TEST_F(BoardWorld, HitEffectsPlayInTheBeamsColourAndStopAtTheNextTrace) {
    Play(Level);
    BlockSource* source = Source(0, 0);
    ASSERT_FALSE(source->ListEffectParticle().empty());
    GamePlay::EffectParticle* effect = source->ListEffectParticle().front().Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->CurrentColor(), Data::BlockColor::Blue);
    EXPECT_EQ(effect->ps->startColor, Base::Utils::GetHexColorForParticle(Data::BlockColor::Blue));
    // Tinted once: a hand-set colour survives a replay in the same colour.
    effect->ps->startColor = Engine::Color::White();
    effect->PlayLaserHit(Engine::Vec3(0, 0, 0), Data::BlockColor::Blue);
    EXPECT_EQ(effect->ps->startColor, Engine::Color::White());
    Board()->RefreshLine();
    app->Step(Frame);
    for (const auto& old : source->ListEffectParticle()) EXPECT_TRUE(old);
}

TEST_F(BoardWorld, LaserTextureAdvancesAtMostOneFramePerGameFrame) {
    Play(Level);
    const auto& ref = Source(0, 0)->ListLaserLines().front();
    auto* animation = ref->gameObject().GetComponent<LineController>();
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->textures.size(), 4u);
    EXPECT_FLOAT_EQ(animation->fps, 30);
    std::vector<int> steps;
    for (int i = 0; i < 12; ++i) {
        app->Step(Frame);
        steps.push_back(animation->animationStep);
    }
    // At 60 frames a second and 30 texture frames a second: a change every second frame.
    int changes = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i] != steps[i - 1]) {
            ++changes;
            EXPECT_EQ(steps[i], (steps[i - 1] + 1) % 4);
        }
    }
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(ref->mainTexture,
              animation->textures[static_cast<std::size_t>(animation->animationStep)]);
    // A long frame still moves only one step.
    const int before = animation->animationStep;
    app->Step(0.5f);
    EXPECT_EQ(animation->animationStep, (before + 1) % 4);
}

}  // namespace
}  // namespace Tolvar::Tests
