#pragma once
// The coin-flight effect of a coin counter: a handful of coins that pop up around the screen and
// jump one after another onto the counter's coin icon, drawn above popups.

#include <vector>

#include "Engine/Canvas.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "UI/UICoinFlyItem.h"

namespace Tolvar::UI {

class UICoinEffect : public Engine::Component {
  public:
    // Set by the prefab.
    std::vector<UICoinFlyItem*> coinItems;
    Engine::GameObject* imageCoinHeaderTrans = nullptr;
    Engine::Canvas* canvas = nullptr;
    float timeRotate = 0.3f;
    float timeJumpAvg = 0.6f;

    // Where the coins land: the counter's coin icon, as an anchored position in the coins'
    // layer (the effect's own rectangle).
    Engine::Vec3 posCoinTop() const;

    void InitPos();
    // Starts the flight; returns its nominal length.
    float Play();
    void ForceHideEffect();

    const std::vector<Engine::Vec2>& ListAnimCoinAnchorPos() const { return listAnimCoinAnchorPos; }

  protected:
    void Start() override;

  private:
    std::vector<Engine::Vec2> listAnimCoinAnchorPos;
};

}  // namespace Tolvar::UI
