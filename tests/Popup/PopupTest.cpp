/*
 * Follows a bare popup through opening and closing: the panel grows from half size to full in half
 * a second, or shrinks for about 0.3 s before the callback runs and the whole object is destroyed.
 * The immediate variants reach the same ends without animation. Tests keep an Engine::Ref beside
 * the raw pointer, because the Ref turns false once its object is gone.
 */
#include "Popup/Popup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/Ref.h"
#include "Engine/Time.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

class PopupTest : public PopupTestWorld {
  protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        Engine::GameObject* object = Engine::CreateGameObject("Popup", MakeCanvas());
        object->AddComponent<Engine::RectTransform>()->Stretch();
        popup = object->AddComponent<UI::Popup>();
        panel = Engine::CreateGameObject("Panel", object);
        panel->AddComponent<Engine::RectTransform>();
        // Starts hidden so that an active panel later proves the open call switched it on.
        panel->SetActive(false);
        popup->popupPanelGO = panel;
        Step();
    }

    UI::Popup* popup = nullptr;
    Engine::GameObject* panel = nullptr;
};

TEST_F(PopupTest, OpenGrowsFromHalfSizeWithAnOvershoot) {
    popup->OnOpen();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->transform().LocalScale(), Engine::Vec3(0.5f, 0.5f, 0.5f));
    float peak = 0;
    const double start = Engine::Time::GameTime();
    Step();
    // One frame is about 3% of the growth, so a scale already past the halfway mark would mean the
    // animation jumped.
    EXPECT_LT(panel->transform().LocalScale().x, 0.75f);
    // The extra half frame keeps rounding from ending the loop early: it stops near 0.517 s, after
    // the growth has finished.
    while (Engine::Time::GameTime() - start < 0.5 + kFrame / 2) {
        Step();
        peak = std::max(peak, panel->transform().LocalScale().x);
    }
    EXPECT_GT(peak, 1.01f);
    EXPECT_LT(peak, 1.2f);
    EXPECT_EQ(panel->transform().LocalScale(), Engine::Vec3::One());
}

TEST_F(PopupTest, OpenImmediatelyShowsFullSizeAtOnce) {
    // An odd starting scale, so the test passes only if the open call really writes full size.
    panel->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    popup->OnOpenImmediately();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->transform().LocalScale(), Engine::Vec3::One());
}

TEST_F(PopupTest, CloseRunsTheCallbackAfterTheShrinkAndBeforeTheObjectIsGone) {
    popup->OnOpenImmediately();
    Engine::Ref<UI::Popup> ref(popup);
    bool called = false;
    bool aliveAtCallback = false;
    double calledAt = -1;
    const double start = Engine::Time::GameTime();
    popup->OnClose([&] {
        called = true;
        aliveAtCallback = static_cast<bool>(ref);
        calledAt = Engine::Time::GameTime() - start;
    });
    // Stops short of the 0.3 s shrink; the later 0.1 s carries the total to 0.35 s, past its end.
    StepSeconds(0.25);
    EXPECT_FALSE(called);
    EXPECT_TRUE(ref);
    StepSeconds(0.1);
    EXPECT_TRUE(called);
    EXPECT_TRUE(aliveAtCallback);
    // Two frames of slack allow roughly 0.267 to 0.333 s.
    EXPECT_NEAR(calledAt, 0.3, 2 * kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, CloseWithoutCallbackStillDestroys) {
    Engine::Ref<UI::Popup> ref(popup);
    popup->OnClose(nullptr);
    StepSeconds(0.4);
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, CloseImmediatelyDestroysAtOnceWithoutAnimation) {
    Engine::Ref<UI::Popup> ref(popup);
    Engine::Ref<Engine::GameObject> panelRef(panel);
    popup->OnOpenImmediately();
    popup->OnCloseImmediately();
    // No frame is stepped after the close, so destruction has to happen inside the call, and the
    // child panel has to go with its parent.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(panelRef);
}

}  // namespace
}  // namespace Tolvar::Tests
