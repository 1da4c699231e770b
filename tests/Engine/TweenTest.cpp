/*
 * Checks the easing curves, single tweens and sequences by stepping an App with fixed frame
 * lengths and reading the animated values. A tween is made by a factory, configured by chained
 * calls, and then advanced by the stepped frames. Parts added to a sequence are driven by it, and
 * tweens die with the object or component they animate. Intermediate values are compared with a
 * tolerance, while end values are often compared exactly, because a finished tween has to land on
 * its target. The parameterized suites cover the curves, loop types, rotation arcs and factories.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/CanvasGroup.h"
#include "Engine/Ease.h"
#include "Engine/Image.h"
#include "Engine/Log.h"
#include "Engine/RectTransform.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"
#include "EngineFixture.h"
#include "Support/CaseName.h"
#include "Support/LogCapture.h"

namespace Engine::Tests {
namespace {

class TweenTest : public EngineFixture {
  protected:
    // The object most tests animate, with its transform beside it. Both are borrowed, so t must
    // not be used once a test has destroyed the object.
    GameObject* object = nullptr;
    Transform* t = nullptr;
    void SetUp() override {
        // The base setup comes first, since the object is created in the engine it prepares.
        EngineFixture::SetUp();
        object = CreateGameObject("tweened");
        t = &object->transform();
    }
    // Steps 0.1 s frames and records x after each.
    std::vector<float> TraceX(int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            app->Step(0.1f);
            xs.push_back(t->LocalPosition().x);
        }
        return xs;
    }
};

// Turns an ease into a readable part of a test name. Without a default case, a compiler that warns
// about unhandled enumerators can point at a new ease; until it is listed, it gets a name with its
// number.
std::string EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
    }
    return "Ease" + std::to_string(static_cast<int>(ease));
}

struct EaseCase {
    Ease ease;
    float at;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheirCurves) {
    const EaseCase& c = GetParam();
    // The tolerance covers table entries rounded to five digits, such as 0.29289 for 1 - cos(45
    // degrees).
    EXPECT_NEAR(EaseValue(c.ease, c.at), c.expected, 1e-4);
}

// The points are worked out from each formula. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at
// 0.75 it is the mirror image, 1 - 0.125 = 0.875. InBack at 0.5 is about -0.088, so OutBack there
// is about 1.088.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f, 0.5f},
        // (c + 1) t^3 - c t^2 with c = 1.70158
        EaseCase{Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        EaseCase{Ease::OutBack, 0.5f, 1 - (2.70158f * 0.125f - 1.70158f * 0.25f)},
        EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::InSine, 0.5f, 0.29289f},
        EaseCase{Ease::OutSine, 0.5f, 0.70711f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
        // outside 0..1 the ends hold
        EaseCase{Ease::OutBack, 1.5f, 1.0f}, EaseCase{Ease::InBack, -0.5f, 0.0f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) {
        return EaseName(info.param.ease) + "_At" + TestSupport::NumberName(info.param.at);
    });

TEST(EaseEnds, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, so it relies on Linear being the first ease and InOutSine the
    // last. One added outside that range would go unchecked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutSine); ++e) {
        // Compared exactly on purpose: an ease that ended at 0.9999 would leave a tween just short
        // of its target.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
}

TEST(EaseEnds, BackEasesLeaveTheRangeInBetween) {
    // Each extreme starts at the opposite end of the range, so the first sample can replace it.
    // The loop leaves out both end points.
    float lowest = 1;
    float highest = 0;
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, EaseValue(Ease::InBack, static_cast<float>(i) / 100.0f));
        highest = std::max(highest, EaseValue(Ease::OutBack, static_cast<float>(i) / 100.0f));
    }
    EXPECT_NEAR(lowest, -0.1, 0.01);  // the usual overshoot is about 10 %
    EXPECT_NEAR(highest, 1.1, 0.01);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    Tweens::LocalMoveX(*t, 3.3f, 1.0f);
    const std::vector<float> xs = TraceX(11);
    EXPECT_NEAR(xs[4], 3.3f * 0.75f, 1e-4);  // half way in time, three quarters in value
    // xs[9] is the frame that reaches 1 s and must hold the target itself, not a value close to
    // it; xs[10] shows that it stays there.
    EXPECT_EQ(xs[9], 3.3f);
    EXPECT_EQ(xs[10], 3.3f);
}

TEST_F(TweenTest, ATweenStartsWithTheFrameAfterItWasMadeAndEndsOnTime) {
    const double start = Time::GameTime();
    double endedAt = -1;
    Tweens::LocalMoveX(*t, 1, 0.25f).OnComplete([&] { endedAt = Time::GameTime(); });
    // Making a tween moves nothing by itself; the first change comes with a stepped frame.
    EXPECT_EQ(t->LocalPosition().x, 0);
    app->StepFrames(30, 0.05f);
    // 0.25 s are five frames of 0.05 s. A tween that lost its first frame would end at 0.30 and
    // fail, although the 30 frames leave plenty of time.
    EXPECT_NEAR(endedAt - start, 0.25, 1e-6);
}

TEST_F(TweenTest, OutBackOvershootsAndEndsExactlyOnTheTarget) {
    Tweens::Scale(*t, 2.0f, 0.5f).SetEase(Ease::OutBack);
    float highest = 0;
    // The tween ends after 30 of these 40 frames; the other ten would reveal a scale that drifts
    // afterwards.
    for (int i = 0; i < 40; ++i) {
        app->Step(1.0f / 60.0f);
        highest = std::max(highest, t->LocalScale().x);
    }
    EXPECT_GT(highest, 2.05f);
    EXPECT_EQ(t->LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
    // The delay comes on top of the duration, so this tween ends at 1.5 s.
    Tweens::LocalMoveX(*t, 10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    app->Step(0.1f);
    app->Step(0.1f);
    EXPECT_EQ(t->LocalPosition().x, 0);
    t->SetLocalPosition({5, 0, 0});  // moved during the delay: the tween starts from here
    app->StepFrames(3, 0.1f);        // 0.5 s: starts
    EXPECT_NEAR(t->LocalPosition().x, 5, 1e-4);
    app->StepFrames(5, 0.1f);
    // Half of the duration has passed since the delay ended: 5 + (10 - 5) * 0.5 = 7.5. A start
    // value taken when the tween was made would give 5 instead.
    EXPECT_NEAR(t->LocalPosition().x, 7.5f, 1e-4);
    // Five frames would reach the end; the sixth is spare.
    app->StepFrames(6, 0.1f);
    EXPECT_EQ(t->LocalPosition().x, 10);
}

// Works like EaseName: a type the switch does not list gets a name with its number.
std::string LoopTypeName(LoopType type) {
    switch (type) {
        case LoopType::Restart:
            return "Restart";
        case LoopType::Yoyo:
            return "Yoyo";
        case LoopType::Incremental:
            return "Incremental";
    }
    return "LoopType" + std::to_string(static_cast<int>(type));
}

struct LoopCase {
    // A negative count loops forever.
    int loops;
    LoopType type;
    // The last value is repeated in the finite cases to show that the tween holds it. Restart with
    // two loops ends on 2, Yoyo back on 0, and Incremental adds 2 in each of its three cycles and
    // ends on 6.
    std::vector<float> expected;  // x after each 0.5 s step of a 1 s linear tween 0 -> 2
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayCyclesAsAsked) {
    const LoopCase& c = GetParam();
    int completions = 0;
    Tweens::LocalMoveX(*t, 2, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completions;
    });
    std::vector<float> xs;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        // Two steps make one cycle, so the samples fall on the middle and the end of each.
        app->Step(0.5f);
        xs.push_back(t->LocalPosition().x);
    }
    ASSERT_EQ(xs.size(), c.expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.expected[i], 1e-4) << i;
    // The callback belongs to the whole tween, not to each cycle, so several loops still give one
    // call and an endless tween gives none.
    EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    ::testing::Values(LoopCase{1, LoopType::Restart, {1, 2, 2}},
                      LoopCase{2, LoopType::Restart, {1, 2, 1, 2, 2}},
                      LoopCase{2, LoopType::Yoyo, {1, 2, 1, 0, 0}},
                      LoopCase{3, LoopType::Incremental, {1, 2, 3, 4, 5, 6, 6}},
                      LoopCase{-1, LoopType::Yoyo, {1, 2, 1, 0, 1, 2, 1, 0, 1}}),
    [](const ::testing::TestParamInfo<LoopCase>& info) {
        const LoopCase& c = info.param;
        return (c.loops < 0 ? std::string("LoopsForever") : "Loops" + std::to_string(c.loops)) +
               "_" + LoopTypeName(c.type);
    });

TEST_F(TweenTest, OnCompleteRunsOnceAndKillRunsNone) {
    int done = 0;
    Tween tween = Tweens::LocalMoveX(*t, 1, 0.2f).OnComplete([&] { ++done; });
    EXPECT_TRUE(tween.IsActive());
    app->StepFrames(20, 0.05f);
    // The tween ends after 0.2 s, and the rest of the second stepped here must not call back
    // again.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween.IsActive());

    int killed = 0;
    Tween other = Tweens::LocalMoveY(*t, 1, 1.0f).OnComplete([&] { ++killed; });
    app->StepFrames(2, 0.1f);
    // Taken partway, 0.2 s into a 1 s tween, so both a jump to the end and a return to the start
    // would be noticed.
    const float y = t->LocalPosition().y;
    other.Kill();
    app->StepFrames(20, 0.1f);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(t->LocalPosition().y, y);  // stays where it was
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    int done = 0;
    Tween tween = Tweens::LocalMoveX(*t, 4, 1.0f).OnComplete([&] { ++done; });
    app->Step(0.1f);
    // Passing true finishes the tween at once: the target is written and the callback runs within
    // this call, with no frame stepped.
    tween.Kill(true);
    EXPECT_EQ(t->LocalPosition().x, 4);
    EXPECT_EQ(done, 1);
    // The tween is over by now, so completing it again must not repeat the callback.
    tween.Kill(true);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedDiesSilently) {
    int done = 0;
    Tween tween = Tweens::LocalMoveX(*t, 4, 0.5f).OnComplete([&] { ++done; });
    // The child goes down with its parent, so destroying the one object has to end both tweens.
    Tween onChild =
        Tweens::Scale(CreateGameObject("child", object)->transform(), 2.0f, 0.5f).OnComplete([&] {
            ++done;
        });
    app->Step(0.1f);
    Destroy(object);
    // Both are inactive as soon as Destroy returns. Their callbacks do not run, because dying with
    // the target is not completing.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(onChild.IsActive());
    app->StepFrames(20, 0.1f);  // the object's memory is gone by now
    EXPECT_EQ(done, 0);
    tween.Kill(true);  // nothing to complete
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, ATweenWhoseComponentIsDestroyedDiesToo) {
    auto* image = object->AddComponent<Image>();
    // This tween animates the component, not the object, so it has to end although the object
    // lives on.
    Tween fade = Tweens::Fade(*image, 0, 0.5f);
    app->Step(0.1f);
    Destroy(image);
    app->StepFrames(10, 0.1f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(object->IsAlive());
}

TEST_F(TweenTest, AnInactiveObjectKeepsTweening) {
    Tweens::LocalMoveX(*t, 1, 0.2f);
    // Hiding an object does not stop its tweens, whereas it does stop the tasks of a runner.
    object->SetActive(false);
    app->StepFrames(5, 0.1f);
    EXPECT_EQ(t->LocalPosition().x, 1);
}

TEST_F(TweenTest, LocalRotateZTurnsTheShortWayAndEndsOnTheTarget) {
    t->SetLocalRotationZ(-270);
    Tweens::LocalRotateZ(*t, 0, 0.5f).SetEase(Ease::Linear);
    std::vector<float> angles;
    for (int i = 0; i < 6; ++i) {
        app->Step(0.1f);
        angles.push_back(t->LocalRotationZ());
    }
    // -270 -> -360 seen, then exactly 0 reported.
    EXPECT_NEAR(angles[0], -288, 1e-3);
    EXPECT_NEAR(angles[3], -342, 1e-3);
    // The last frame would compute -360, the same direction as 0, but the tween ends by writing
    // the target as it was asked for.
    EXPECT_EQ(angles[4], 0);
    EXPECT_EQ(angles[5], 0);
}

struct RotateCase {
    float from;
    float to;
    // The angle is not wrapped into one turn: from 350 to 10 the tween passes 360, not 0.
    float halfway;
};

class ShortWay : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

// The difference is reduced to the shorter arc first. From 10 to 350, +340 becomes -20 and halfway
// is 0. From 0 to 720 nothing is left to turn, so halfway stays 0 and the end then reports 720.
TEST_P(ShortWay, HalfwayIsOnTheShortArc) {
    const RotateCase& c = GetParam();
    t->SetLocalRotationZ(c.from);
    Tweens::LocalRotateZ(*t, c.to, 1.0f).SetEase(Ease::Linear);
    app->StepFrames(5, 0.1f);
    EXPECT_NEAR(t->LocalRotationZ(), c.halfway, 1e-3);
    app->StepFrames(6, 0.1f);
    EXPECT_EQ(t->LocalRotationZ(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ShortWay,
                         ::testing::Values(RotateCase{350, 10, 360}, RotateCase{10, 350, 0},
                                           RotateCase{0, -90, -45}, RotateCase{-90, -180, -135},
                                           RotateCase{0, 720, 0}, RotateCase{90, 0, 45}),
                         [](const ::testing::TestParamInfo<RotateCase>& info) {
                             return "From" + TestSupport::NumberName(info.param.from) + "_To" +
                                    TestSupport::NumberName(info.param.to);
                         });

TEST_F(TweenTest, SequencePartsRunOneAfterAnotherAndJoinsAlongside) {
    // The coin jump: up to 2.2 then down to 2 while moving to x 4.
    Sequence hops = Sequence::Create(*object);
    // The parts of a sequence run in the order they are appended, and the second hop takes its
    // start height when the first has ended.
    hops.Append(Tweens::MoveY(*t, 2.2f, 0.5f).SetEase(Ease::OutQuad))
        .Append(Tweens::MoveY(*t, 2.0f, 0.5f).SetEase(Ease::InQuad));
    Sequence jump = Sequence::Create(*object);
    int done = 0;
    // A sequence can itself be a part. Join starts the sideways move together with the hops
    // appended just before it.
    jump.Append(hops).Join(Tweens::MoveX(*t, 4, 1.0f).SetEase(Ease::Linear)).OnComplete([&] {
        ++done;
    });
    // The hops take 0.5 + 0.5 s and the joined move runs within that same second, so it adds
    // nothing.
    EXPECT_FLOAT_EQ(jump.AsTween().Duration(), 1.0f);
    app->Step(0.25f);
    // Halfway through the rise OutQuad has covered three quarters, so y is 1.65, while the linear
    // x is at a quarter of 4.
    EXPECT_NEAR(t->Position().y, 2.2f * 0.75f, 1e-4);
    EXPECT_NEAR(t->Position().x, 1, 1e-4);
    app->Step(0.25f);
    EXPECT_NEAR(t->Position().y, 2.2f, 1e-4);
    app->Step(0.25f);
    // Halfway through the fall InQuad has covered one quarter of the 0.2 drop, so y is 2.15.
    EXPECT_NEAR(t->Position().y, 2.2f - 0.2f * 0.25f, 1e-4);
    EXPECT_NEAR(t->Position().x, 3, 1e-4);
    app->Step(0.25f);
    // Both parts end in this frame, each exactly on its target.
    EXPECT_EQ(t->Position(), (Vec3{4, 2, 0}));
    EXPECT_EQ(done, 1);
    app->Step(0.25f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, SequenceIntervalsAndCallbacksKeepTheirPlace) {
    std::vector<std::string> order;
    Sequence s = Sequence::Create(*object);
    // A callback takes no time of its own. It runs when the sequence reaches its place, and a part
    // keeps its own OnComplete.
    s.AppendCallback([&] { order.push_back("first"); })
        .Append(Tweens::LocalMoveX(*t, 1, 0.2f).OnComplete([&] { order.push_back("moved"); }))
        .AppendInterval(0.3f)
        .AppendCallback([&] { order.push_back("after interval"); })
        .OnComplete([&] { order.push_back("done"); });
    // 0.2 s of movement and 0.3 s of interval; the two callbacks add nothing.
    EXPECT_FLOAT_EQ(s.AsTween().Duration(), 0.5f);
    app->Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    app->Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "moved"}));
    app->StepFrames(2, 0.1f);
    // 0.4 s have passed, which is inside the interval, so nothing new has run.
    EXPECT_EQ(order.size(), 2u);
    app->Step(0.1f);
    // The last callback and the completion fall into the same frame, and the callback comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "moved", "after interval", "done"}));
}

TEST_F(TweenTest, ASequencePartWaitsForItsTurnBeforeTakingItsStartValue) {
    Sequence s = Sequence::Create(*object);
    s.AppendInterval(0.5f).Append(Tweens::LocalMoveX(*t, 10, 0.5f).SetEase(Ease::Linear));
    app->Step(0.2f);
    // Moved while the interval still runs, before the part has had its turn.
    t->SetLocalPosition({6, 0, 0});
    app->Step(0.3f);
    EXPECT_NEAR(t->LocalPosition().x, 6, 1e-4);
    app->Step(0.25f);
    // Half of the part's time has passed: 6 + (10 - 6) * 0.5 = 8.
    EXPECT_NEAR(t->LocalPosition().x, 8, 1e-4);
}

TEST_F(TweenTest, RestartingSequenceRewindsItsParts) {
    Sequence s = Sequence::Create(*object);
    s.Append(Tweens::LocalMoveX(*t, 1, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(*t, 3, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2);
    // One cycle lasts 2 s, so two end at 4 s and the last five frames show the held end. xs[14] is
    // 1.5 s, halfway from 1 to 3.
    const std::vector<float> xs = TraceX(45);
    EXPECT_NEAR(xs[4], 0.5f, 1e-4);
    EXPECT_NEAR(xs[14], 2.0f, 1e-4);
    // At 2.5 s the first part runs again from 0. If the parts kept their state from the first
    // cycle, x would still be near 3.
    EXPECT_NEAR(xs[24], 0.5f, 1e-4);  // second cycle, back from the start
    EXPECT_NEAR(xs[34], 2.0f, 1e-4);
    EXPECT_EQ(xs[44], 3.0f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackAfterItsDelay) {
    Sequence s = Sequence::Create(*object);
    int done = 0;
    s.Append(Tweens::LocalMoveX(*t, 2, 1.0f).SetEase(Ease::Linear))
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++done; });
    const std::vector<float> xs = TraceX(30);
    EXPECT_EQ(xs[3], 0);           // still in the delay
    EXPECT_NEAR(xs[9], 1, 1e-4);   // 0.5 s into the first cycle
    EXPECT_NEAR(xs[14], 2, 1e-4);  // its end
    EXPECT_NEAR(xs[19], 1, 1e-4);  // half way back
    EXPECT_EQ(xs[24], 0);          // back at the start, exactly
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompletingAForeverTweenFinishesTheCycleUnderWay) {
    int done = 0;
    Tween tween = Tweens::LocalMoveX(*t, 2, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Incremental)
                      .OnComplete([&] { ++done; });
    app->StepFrames(15, 0.1f);  // in the second cycle: from 2 towards 4
    EXPECT_NEAR(t->LocalPosition().x, 3, 1e-4);
    // An endless tween has no last value to jump to, so completing it goes to the end of the
    // current cycle. The second cycle runs from 2 to 4, hence 4.
    tween.Kill(true);
    EXPECT_NEAR(t->LocalPosition().x, 4, 1e-4);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, SequenceDiesWithItsOwnerAndItsPartsWithTheirs) {
    GameObject* other = CreateGameObject("other");
    int done = 0;
    Sequence s = Sequence::Create(*object);
    s.Append(Tweens::LocalMoveX(other->transform(), 5, 0.2f).OnComplete([&] { ++done; }))
        .Append(Tweens::LocalMoveX(*t, 1, 0.2f))
        .OnComplete([&] { ++done; });
    // This happens before the part has had its turn, so the part's callback does not run either.
    Destroy(other);  // only a part's target: the sequence goes on without it
    app->StepFrames(10, 0.1f);
    EXPECT_EQ(t->LocalPosition().x, 1);
    // The single call comes from the sequence; the lost part would have made it two.
    EXPECT_EQ(done, 1);

    Sequence owned = Sequence::Create(*object);
    owned.Append(Tweens::LocalMoveY(*t, 1, 0.2f)).OnComplete([&] { ++done; });
    // Here the owner of the sequence goes, and the count stays at 1 because a sequence that dies
    // this way does not complete.
    Destroy(object);
    app->StepFrames(10, 0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(owned.AsTween().IsActive());
}

TEST_F(TweenTest, KilledSequenceStopsItsParts) {
    Sequence s = Sequence::Create(*object);
    // Keeps a handle to the tween, so its state can still be read after it has become a part.
    Tween part = Tweens::LocalMoveX(*t, 1, 1.0f);
    s.Append(part);
    app->Step(0.1f);
    EXPECT_TRUE(part.IsActive());
    s.Kill();
    EXPECT_FALSE(part.IsActive());
    // Read after the kill and compared exactly later: neither the sequence nor the part may move x
    // any more.
    const float x = t->LocalPosition().x;
    app->StepFrames(20, 0.1f);
    EXPECT_EQ(t->LocalPosition().x, x);
}

TEST_F(TweenTest, PartsEndWithTheirSequence) {
    Sequence s = Sequence::Create(*object);
    Tween first = Tweens::LocalMoveX(*t, 1, 0.2f);
    Tween second = Tweens::LocalMoveY(*t, 1, 0.2f);
    s.Append(first).Append(second);
    // One step crosses the end of the first part and gets halfway into the second.
    app->Step(0.3f);
    EXPECT_TRUE(second.IsActive());
    // At 0.5 s the sequence, 0.4 s long, is over, and the handles to its parts report the end as
    // well.
    app->Step(0.2f);
    EXPECT_FALSE(s.AsTween().IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, KillingOnePartLeavesTheRestOfTheSequence) {
    Sequence s = Sequence::Create(*object);
    Tween first = Tweens::LocalMoveX(*t, 1, 0.2f);
    s.Append(first).Append(Tweens::LocalMoveY(*t, 1, 0.2f));
    // Killed before its turn, so x keeps its start value while the sequence still gets to the y
    // part.
    first.Kill();
    app->StepFrames(5, 0.1f);
    EXPECT_EQ(t->LocalPosition(), (Vec3{0, 1, 0}));
}

TEST_F(TweenTest, ATweenAlreadyRunningCannotJoinASequence) {
    Tween running = Tweens::LocalMoveX(*t, 1, 1.0f).SetEase(Ease::Linear);
    app->Step(0.1f);
    // Installed just before the sequence is built, so the count covers the one warning that Append
    // logs.
    TestSupport::LogCapture logged;
    Sequence s = Sequence::Create(*object);
    s.Append(running);
    EXPECT_EQ(logged.Warnings().size(), 1u);
    // The refused tween adds no time to the sequence.
    EXPECT_FLOAT_EQ(s.AsTween().Duration(), 0);
    app->Step(0.1f);
    // Two frames of a linear 1 s tween give 0.2. A tween that was taken over or stopped would have
    // stayed at 0.1, and one driven twice would be past 0.2.
    EXPECT_NEAR(t->LocalPosition().x, 0.2f, 1e-5);  // still its own master
}

// Every factory writes its own field.
struct FactoryCase {
    // Serves as the test's name and is printed when the value is wrong.
    std::string name;
    // Makes the tween on the prepared object; read then fetches the value that the tween should
    // have changed.
    std::function<Tween(GameObject&)> make;
    std::function<float(GameObject&)> read;
    float expected;
};

class TweenFactories : public TweenTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(TweenFactories, AnimateTheirValue) {
    const FactoryCase& c = GetParam();
    // The object gets each component that a case may ask for, so the lambdas can dereference
    // GetComponent without a check.
    object->AddComponent<SpriteRenderer>();
    object->AddComponent<Image>();
    object->AddComponent<Text>();
    object->AddComponent<CanvasGroup>();
    object->AddComponent<RectTransform>();
    GameObject* parent = CreateGameObject("parent");
    // Offsets the parent by 1 on each axis, so world and local positions differ. A factory that
    // mixed up the two would miss its expected value by 1.
    parent->transform().SetLocalPosition({1, 1, 1});
    // With false the object keeps its local position, so the parent's offset carries over into its
    // world position.
    object->SetParent(parent, false);
    Tween tween = c.make(*object);
    EXPECT_GT(tween.Duration(), 0);
    // One second covers the 0.5 s each case uses, so the value is read after the end.
    app->StepFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(c.read(*object), c.expected) << c.name;
}

// Move and MoveY set world positions but are read locally: world y 4 under a parent at 1 is local
// 3, and world y 3 is local 2. MoveX and MoveZ are read in world space and give the target itself.
INSTANTIATE_TEST_SUITE_P(
    All, TweenFactories,
    ::testing::Values(
        FactoryCase{"Move",
                    [](GameObject& o) {
                        return Tweens::Move(o.transform(), {3, 4, 5}, 0.5f);
                    },
                    [](GameObject& o) { return o.transform().LocalPosition().y; }, 3},
        FactoryCase{"MoveX", [](GameObject& o) { return Tweens::MoveX(o.transform(), 3, 0.5f); },
                    [](GameObject& o) { return o.transform().Position().x; }, 3},
        FactoryCase{"MoveY", [](GameObject& o) { return Tweens::MoveY(o.transform(), 3, 0.5f); },
                    [](GameObject& o) { return o.transform().LocalPosition().y; }, 2},
        FactoryCase{"MoveZ", [](GameObject& o) { return Tweens::MoveZ(o.transform(), 3, 0.5f); },
                    [](GameObject& o) { return o.transform().Position().z; }, 3},
        FactoryCase{"LocalMove",
                    [](GameObject& o) {
                        return Tweens::LocalMove(o.transform(), {3, 4, 5}, 0.5f);
                    },
                    [](GameObject& o) { return o.transform().LocalPosition().z; }, 5},
        FactoryCase{"LocalMoveY",
                    [](GameObject& o) { return Tweens::LocalMoveY(o.transform(), -2, 0.5f); },
                    [](GameObject& o) { return o.transform().LocalPosition().y; }, -2},
        FactoryCase{"ScaleVector",
                    [](GameObject& o) {
                        return Tweens::Scale(o.transform(), {1, 2, 3}, 0.5f);
                    },
                    [](GameObject& o) { return o.transform().LocalScale().z; }, 3},
        FactoryCase{"FadeSprite",
                    [](GameObject& o) {
                        return Tweens::Fade(*o.GetComponent<SpriteRenderer>(), 0.2f, 0.5f);
                    },
                    [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; }, 0.2f},
        FactoryCase{
            "FadeImage",
            [](GameObject& o) { return Tweens::Fade(*o.GetComponent<Image>(), 0.3f, 0.5f); },
            [](GameObject& o) { return o.GetComponent<Image>()->color.a; }, 0.3f},
        FactoryCase{"FadeText",
                    [](GameObject& o) { return Tweens::Fade(*o.GetComponent<Text>(), 0.4f, 0.5f); },
                    [](GameObject& o) { return o.GetComponent<Text>()->color.a; }, 0.4f},
        FactoryCase{
            "FadeGroup",
            [](GameObject& o) { return Tweens::Fade(*o.GetComponent<CanvasGroup>(), 0, 0.5f); },
            [](GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }, 0},
        FactoryCase{
            "Fill",
            [](GameObject& o) { return Tweens::Fill(*o.GetComponent<Image>(), 0.6f, 0.5f); },
            [](GameObject& o) { return o.GetComponent<Image>()->fillAmount; }, 0.6f},
        FactoryCase{
            "AnchorPos",
            [](GameObject& o) {
                return Tweens::AnchorPos(*o.GetComponent<RectTransform>(), {7, 8}, 0.5f);
            },
            [](GameObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition.y; }, 8},
        FactoryCase{
            "AnchorPosX",
            [](GameObject& o) {
                return Tweens::AnchorPosX(*o.GetComponent<RectTransform>(), 7, 0.5f);
            },
            [](GameObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition.x; }, 7},
        FactoryCase{"Float",
                    [](GameObject& o) {
                        // The pointer is captured by value because the getter and setter are
                        // called in later frames, long after this lambda has returned.
                        Transform* tr = &o.transform();
                        return Tweens::Float(
                            o, [tr] { return tr->LocalRotationZ(); },
                            [tr](float v) { tr->SetLocalRotationZ(v); }, 33, 0.5f);
                    },
                    [](GameObject& o) { return o.transform().LocalRotationZ(); }, 33}),
    [](const ::testing::TestParamInfo<FactoryCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

}  // namespace
}  // namespace Engine::Tests
