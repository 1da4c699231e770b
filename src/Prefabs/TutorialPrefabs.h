#pragma once
// The tutorial's templates: the pointing hand (usable on any board cell), the tutorial object
// with its overlay and press area, and the text box shown at the bottom of the HUD.

#include "Engine/Prefab.h"

namespace Tolvar::Prefabs {

class TutorialPrefabs {
  public:
    // Draw orders on the "Tutorial" layer: the overlay under the freed blocks (order 0 in their
    // own groups), the hand above them.
    static constexpr int OrderOverlay = -100;
    static constexpr int OrderHand = 60;

    // Carries a PointingHand on its root; starts hidden.
    static Engine::Prefab PointingHand();
    // Carries a TutorialManager on its root, with the hand, the overlay and the press area.
    static Engine::Prefab TutorialObject();
    // Carries a UITutorial on its root; fills its parent (the HUD) with the box at the bottom.
    static Engine::Prefab TutorialTextBox();
};

}  // namespace Tolvar::Prefabs
