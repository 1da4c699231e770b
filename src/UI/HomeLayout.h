#pragma once
// Places the home screen's parts for the shape of the screen, so that none covers another from
// tall phones to tablets: the title and tagline at the top, the data reset at the bottom, PLAY
// and LEVELS above the reset and the crystal in the room left between the tagline and PLAY
// (smaller where the screen is short). The features' buttons, when any are listed, make one row
// under LEVELS (in landscape, under the crystal on the left). A landscape screen gets two columns:
// the title, tagline and crystal on the left, the buttons on the right, below the coin counter.

#include <string_view>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/RectTransform.h"

namespace Tolvar::UI {

class HomeLayout : public Engine::Component {
  public:
    // The game's one tagline: home shows it, the web page and its manifest describe the game
    // with it.
    static constexpr std::string_view Tagline = "Bend the light. Break the crystals.";
    // The features' row: as wide as LEVELS, its buttons this far apart.
    static constexpr float RowWidth = 680;
    static constexpr float RowGap = 40;
    static constexpr float RowHeight = 150;

    // Set by the scene: the area the parts are placed in and the parts themselves.
    Engine::RectTransform* area = nullptr;
    Engine::RectTransform* title = nullptr;
    Engine::RectTransform* tagline = nullptr;
    Engine::RectTransform* glow = nullptr;
    Engine::RectTransform* crystal = nullptr;
    Engine::RectTransform* play = nullptr;
    Engine::RectTransform* levels = nullptr;
    Engine::RectTransform* reset = nullptr;
    std::vector<Engine::RectTransform*> features;  // the row under LEVELS, left to right

    // Distances in the area's units.
    float titleBelowTop = 430;    // the title's centre under the area's top
    float taglineBelowTop = 580;  // the tagline's centre
    float resetAboveBottom = 280;
    float playCentre = -110;  // PLAY's centre above the area's middle where there is room
    float levelsBelowPlay = 280;
    float rowBelowLevels = 200;  // the features' row's centre under LEVELS' centre
    float margin = 40;           // kept between the buttons and what is next to them
    float crystalMargin = 20;    // kept around the crystal
    float crystalSize = 280;     // at most
    float crystalSmallest = 90;  // below this there is no crystal
    float glowPerCrystal = 2;    // the glow's size to the crystal's
    float topBarHeight = 300;    // the coin counter and the settings button, in landscape

    void Layout();

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void LayoutPortrait(Engine::Vec2 size);
    void LayoutLandscape(Engine::Vec2 size);
    // Puts the crystal (and its glow) at `centre` with room `room` tall, or hides it.
    void PlaceCrystal(Engine::Vec2 centre, float room);
    // The features' row centred at `centre`.
    void PlaceRow(Engine::Vec2 centre);

    Engine::Vec2 laidOutFor{-1, -1};
};

}  // namespace Tolvar::UI
