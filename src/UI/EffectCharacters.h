#pragma once
// Pops the characters of a text in one after another: each grows to maxScale and settles back.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Task.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

class EffectCharacters : public Engine::Component {
  public:
    // Set by the prefab, in reading order.
    std::vector<Engine::GameObject*> listCharacters;
    float timeZoomIn = 0.2f;
    float timeZoomOut = 0.15f;
    Engine::Vec3 maxScale{2, 2, 2};

    void Init();
    // Returns the time by which the last character has started its pop.
    float Play(float delayTime);

  private:
    void ShowCharacter(Engine::GameObject* transformCharacter);
    Engine::Task PlayingEffect(float delayTime);

    Engine::TaskHandle playHandle;
    std::vector<Engine::Tween> popTweens;
};

}  // namespace Tolvar::UI
