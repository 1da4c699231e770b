#pragma once
// A ring drawn around a screen rectangle, above everything else, to show which element the
// keyboard would press: a light band with a dark band inside it, so it reads on light and dark
// backgrounds alike. It never takes a press. Create() gives it a canvas of its own that stays
// across scene loads.

#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class Image;
class Canvas;
class Scene;

class FocusRing : public Component {
  public:
    Color outerColor{1.0f, 0.84f, 0.2f, 1.0f};
    Color innerColor{0.08f, 0.08f, 0.12f, 1.0f};

    // A ring on a canvas of its own at the top of `sortingLayer`, made in `scene` and kept
    // across scene loads.
    static FocusRing* Create(Scene& scene, const std::string& sortingLayer);

    // Rings `screenRect` (pixels, origin top-left, y down), a little outside it.
    void Show(Rect screenRect);
    void Hide();
    bool Shown() const { return shown; }
    // The rectangle ringed, while shown.
    Rect Target() const { return target; }
    // Width of each band, in screen pixels: a fixed share of the screen's shorter side.
    float BandWidth() const;

  protected:
    void Awake() override;

  private:
    void Place(Image* bar, Rect screen);

    Canvas* canvas = nullptr;
    std::vector<Image*> bars;  // four outer, then four inner
    bool shown = false;
    Rect target;
};

}  // namespace Engine
