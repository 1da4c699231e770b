/*
 * Presses a button and follows its scale frame by frame, along with the click sound and the
 * completion callbacks. MakeButton builds the button, binds a callback that raises the shared
 * counter and clears the recorded audio, so each test counts from its own first press. A plain
 * press grows the button by a tenth and returns it to its start size, a target-scale press leaves
 * it grown, and either kind is ignored while an animation runs.
 */
#include "UI/BaseButton.h"

#include <gtest/gtest.h>

#include "BaseControllers/SoundController.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/Ref.h"
#include "Engine/Time.h"
#include "Support/CaseName.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

class BaseButtonTest : public PopupTestWorld {
  protected:
    UI::BaseButton* MakeButton(Engine::Vec3 scale) {
        MakeCoinManager(0);
        Engine::GameObject* object = Engine::CreateGameObject("Button", MakeCanvas());
        object->AddComponent<Engine::RectTransform>();
        object->transform().SetLocalScale(scale);
        auto* button = object->AddComponent<UI::BaseButton>();
        button->completedAnimCallback.push_back([this] { ++callbacks; });
        // One frame passes before the first press, and the clips recorded so far are dropped so
        // that CountClips sees only what the test causes.
        Step();
        audio->Clear();
        return button;
    }

    int callbacks = 0;
};

// The start scale and the scale expected at the height of the press. Only x and y grow by a tenth:
// from (2, 2, 2) the peak is (2.2, 2.2, 1), with z at 1 whatever it was at the start.
struct PressCase {
    Engine::Vec3 start;
    Engine::Vec3 pressed;
};

class BaseButtonScaleTest : public BaseButtonTest,
                            public ::testing::WithParamInterface<PressCase> {};

TEST_P(BaseButtonScaleTest, GrowsToPressedSizeAndBackWithinATenthOfASecond) {
    const PressCase c = GetParam();
    UI::BaseButton* button = MakeButton(c.start);
    button->OnClicked();
    EXPECT_TRUE(button->IsAnimRun());
    EXPECT_EQ(CountClips("button_click"), 1);

    // The largest size reached during the press.
    Engine::Vec3 peak = button->transform().LocalScale();
    // The animation gets 0.1 s and two frames of slack. The time limit also ends the loop if the
    // animation never stops, and the check after it then fails.
    const double end = Engine::Time::GameTime() + 0.1 + 2 * kFrame;
    while (Engine::Time::GameTime() < end && button->IsAnimRun()) {
        Step();
        const Engine::Vec3 s = button->transform().LocalScale();
        // Sizes are compared by x, but the whole vector is kept, so the y and z checked below
        // belong to the same frame.
        if (s.x > peak.x) peak = s;
    }
    EXPECT_FALSE(button->IsAnimRun());
    // The frames may fall just beside the exact peak, hence the tolerance. The final scale is
    // compared exactly, because a small error left by each press would add up.
    EXPECT_NEAR(peak.x, c.pressed.x, 0.02f);
    EXPECT_NEAR(peak.y, c.pressed.y, 0.02f);
    EXPECT_FLOAT_EQ(peak.z, 1.0f);
    EXPECT_EQ(button->transform().LocalScale(), c.start);
    EXPECT_EQ(callbacks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, BaseButtonScaleTest,
    ::testing::Values(PressCase{{1, 1, 1}, {1.1f, 1.1f, 1}}, PressCase{{2, 2, 2}, {2.2f, 2.2f, 1}}),
    [](const ::testing::TestParamInfo<PressCase>& info) {
        const PressCase& c = info.param;
        return "From" + TestSupport::NumbersName({c.start.x, c.start.y, c.start.z}) + "_To" +
               TestSupport::NumbersName({c.pressed.x, c.pressed.y, c.pressed.z});
    });

TEST_F(BaseButtonTest, SecondPressDuringTheAnimationDoesNothing) {
    UI::BaseButton* button = MakeButton({1, 1, 1});
    button->OnClicked();
    // At 0.03 s the animation of 0.1 s is still running, so both kinds of press must be dropped
    // without a sound or a callback.
    StepSeconds(0.03);
    button->OnClicked();
    button->OnClickedWithTargetScale();
    StepSeconds(0.2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(CountClips("button_click"), 1);
    EXPECT_EQ(button->transform().LocalScale(), Engine::Vec3(1, 1, 1));

    // Once idle again, a press counts.
    button->OnClicked();
    StepSeconds(0.2);
    EXPECT_EQ(callbacks, 2);
}

// Each press multiplies the current x and y by 1.1 and does not go back: 1 becomes 1.1, then 1.21,
// while z stays 1.
TEST_F(BaseButtonTest, TargetScalePressKeepsThePressedSizeAndCompounds) {
    UI::BaseButton* button = MakeButton({1, 1, 1});
    button->OnClickedWithTargetScale();
    StepSeconds(0.1);
    EXPECT_FALSE(button->IsAnimRun());
    EXPECT_NEAR(button->transform().LocalScale().x, 1.1f, 1e-4f);
    button->OnClickedWithTargetScale();
    StepSeconds(0.1);
    const Engine::Vec3 s = button->transform().LocalScale();
    EXPECT_NEAR(s.x, 1.21f, 1e-4f);
    EXPECT_NEAR(s.y, 1.21f, 1e-4f);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(BaseButtonTest, SilentButtonPlaysNoClickButStillAnimates) {
    UI::BaseButton* button = MakeButton({1, 1, 1});
    // True means that this button makes no click.
    button->isButtonSound = true;
    button->OnClicked();
    StepSeconds(0.15);
    EXPECT_EQ(CountClips("button_click"), 0);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BaseButtonTest, ClickIsSilentWhenSoundEffectsAreOff) {
    UI::BaseButton* button = MakeButton({1, 1, 1});
    Controller::SoundController::Instance()->TurnSound(false);
    // Clips recorded while the sound was being switched off are dropped, so the count covers the
    // press alone.
    audio->Clear();
    button->OnClicked();
    StepSeconds(0.15);
    EXPECT_EQ(CountClips("button_click"), 0);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BaseButtonTest, CallbackMayDestroyTheButton) {
    UI::BaseButton* button = MakeButton({1, 1, 1});
    // The Ref turns false once the button is destroyed, so it can be tested when the raw pointer
    // may no longer be used.
    Engine::Ref<UI::BaseButton> ref(button);
    // Three callbacks are now bound: the counter from MakeButton, this one, and a second counter.
    // A count of 2 shows that the list was run to its end after the removal.
    button->completedAnimCallback.push_back([button] { Engine::Destroy(&button->gameObject()); });
    button->completedAnimCallback.push_back([this] { ++callbacks; });
    button->OnClicked();
    StepSeconds(0.2);
    EXPECT_FALSE(ref);
    // Every bound callback ran, in order, although the first removed the button.
    EXPECT_EQ(callbacks, 2);
}

}  // namespace
}  // namespace Tolvar::Tests
