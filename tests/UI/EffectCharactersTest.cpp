/*
 * Plays the word effect, in which characters grow from size 0 one after another, and samples their
 * scales on each frame. MakeEffect creates the characters as children of the effect and puts them
 * in its list, whose order is the order of the pops. Init hides the whole effect and Play shows it
 * again, so a replay must also discard what an earlier Play had under way.
 */
#include "UI/EffectCharacters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Time.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

class EffectCharactersTest : public PopupTestWorld {
  protected:
    UI::EffectCharacters* MakeEffect(int characters) {
        Engine::GameObject* object = Engine::CreateGameObject("Word", MakeCanvas());
        auto* effect = object->AddComponent<UI::EffectCharacters>();
        for (int i = 0; i < characters; ++i) {
            Engine::GameObject* c = Engine::CreateGameObject("C" + std::to_string(i), object);
            effect->listCharacters.push_back(c);
        }
        Step();
        return effect;
    }
};

TEST_F(EffectCharactersTest, InitHidesTheEffect) {
    UI::EffectCharacters* effect = MakeEffect(3);
    effect->Init();
    EXPECT_FALSE(effect->gameObject().ActiveSelf());
}

TEST_F(EffectCharactersTest, FiveCharactersPopInTurnAfterTheDelay) {
    UI::EffectCharacters* effect = MakeEffect(5);
    effect->Init();
    const double start = Engine::Time::GameTime();
    // Play returns the time until the last pop ends. With a delay of 0.5 and steps of 0.15 the
    // fifth character starts at 0.5 + 4 * 0.15 = 1.1, which leaves 0.4 s for its pop.
    EXPECT_FLOAT_EQ(effect->Play(0.5f), 1.5f);
    EXPECT_TRUE(effect->gameObject().ActiveSelf());

    // When each character first leaves size 0.
    std::vector<double> popAt(5, -1);
    std::vector<float> peak(5, 0);
    while (Engine::Time::GameTime() - start < 2.0) {
        Step();
        for (int i = 0; i < 5; ++i) {
            const float s = effect->listCharacters[i]->transform().LocalScale().x;
            if (s > 0 && popAt[i] < 0) popAt[i] = Engine::Time::GameTime() - start;
            if (s > peak[i]) peak[i] = s;
        }
    }
    const double expected[5] = {0.5, 0.65, 0.8, 0.95, 1.1};
    for (int i = 0; i < 5; ++i) {
        // Start times are seen only at frame ends, so they may be off by a few frames. Each
        // character overshoots to about twice its size before it settles at exactly 1.
        EXPECT_NEAR(popAt[i], expected[i], 2.5 * kFrame) << "character " << i;
        EXPECT_NEAR(peak[i], 2.0f, 0.05f) << "character " << i;
        EXPECT_EQ(effect->listCharacters[i]->transform().LocalScale(), Engine::Vec3::One());
    }
}

TEST_F(EffectCharactersTest, ReplayStartsAgainFromNothing) {
    UI::EffectCharacters* effect = MakeEffect(2);
    effect->Play(0);
    // After 0.3 s both characters have begun, at 0 and 0.15, so a pop left over from the first
    // play would show as a size above 0 in the check below.
    StepSeconds(0.3);
    effect->Play(0.2f);
    // The pops of the first play do not carry on under the new delay.
    StepSeconds(0.1);
    for (Engine::GameObject* c : effect->listCharacters) {
        EXPECT_EQ(c->transform().LocalScale(), Engine::Vec3::Zero());
    }
    StepSeconds(1.0);
    for (Engine::GameObject* c : effect->listCharacters) {
        EXPECT_EQ(c->transform().LocalScale(), Engine::Vec3::One());
    }
}

}  // namespace
}  // namespace Tolvar::Tests
