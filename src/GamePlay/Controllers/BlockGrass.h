#pragma once
// A floor tile beside crystals: dark while any of its neighbouring crystals stands, then fades.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Tween.h"

namespace Tolvar::Controller {

class BlockGrass : public Engine::Component {
  public:
    // Set by the template: the dark overlay.
    Engine::SpriteRenderer* spriteGrass = nullptr;

    void Init(int darkValue);
    // True when the tile went fully light with this call.
    bool DecreaseDarkValue(Engine::Int2 relatedCoord);
    // The crystal on `relatedCoord` stands again: the tile darkens by one step (nothing when
    // that crystal never lightened it).
    void IncreaseDarkValue(Engine::Int2 relatedCoord);

    int DarkValue() const { return darkValue; }
    bool IsAnimating() const { return fadeTween.IsActive(); }

  private:
    void DisableDark();

    int darkValue = 0;
    float darkAlpha = 1.0f;  // the overlay's look while dark
    std::vector<Engine::Int2> listRelatedBlockCoords;
    Engine::Tween fadeTween;
};

}  // namespace Tolvar::Controller
