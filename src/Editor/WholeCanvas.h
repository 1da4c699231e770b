#pragma once
// Keeps the whole 1080 x 1920 reference of its canvas on screen, whatever the screen's shape:
// matched by height on a screen wider than that (a desktop window, a phone held sideways), by
// width on a narrower one. The editor's board and palette and My levels' list need all of it.

#include "Engine/Canvas.h"
#include "Engine/Component.h"

namespace Tolvar::Editor {

class WholeCanvas : public Engine::Component {
  public:
    // The match for a screen of `screen` pixels: 1 by height, 0 by width.
    static float MatchFor(Engine::Int2 screen, Engine::Vec2 reference);

  protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace Tolvar::Editor
