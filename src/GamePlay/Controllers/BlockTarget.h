#pragma once
// A crystal: breaks when a beam of its own colour reaches it, lights its floor and reports the
// goal.

#include "Data/BlockColor.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Interface/IBlock.h"

namespace Tolvar::Controller {

class BlockTarget : public BlockBase, public IBlock {
  public:
    // Set by the template: the visible body.
    Engine::Transform* transformShape = nullptr;

    void OnMatching(Data::BlockColor matchingColor);

    // OnMatching ran: the crystal is breaking or broken.
    bool IsBroken() const { return isBroken; }
    bool IsAnimatingBreak() const;
    // An earlier position put back: the crystal stands whole again on its dark floor, stopping
    // beams. Its goal count and the floor tiles beside it are the board's and the goal
    // tracker's to put back.
    void Restore();

  private:
    void DisableBlock();

    bool isBroken = false;
    float floorAlpha = 1.0f;  // the floor's look before the break faded it
    Engine::Tween shrinkTween;
    Engine::Tween fadeTween;
};

}  // namespace Tolvar::Controller
