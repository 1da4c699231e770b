#pragma once
// Fits an interface panel into the part of the screen that no notch or rounded corner covers.
// The fit is made once, when the panel is created.

#include <optional>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/RectTransform.h"

namespace Tolvar::UI {

class SafeArea : public Engine::Component {
  public:
    Engine::RectTransform* Panel = nullptr;

    // The safe area in screen pixels, origin bottom-left as phones report it. Desktop windows
    // and headless runs have no cut-outs, so it is the whole screen unless an override is set
    // (the platform layer, or a test, can set one).
    static Engine::Rect ScreenSafeArea(Engine::Int2 screenSize);
    static void SetSafeAreaOverride(std::optional<Engine::Rect> safeArea);

    // Anchors that make a full-stretch rectangle cover `safeArea` of a `screen` of that size.
    static void ApplySafeArea(Engine::RectTransform& rect, Engine::Rect safeArea,
                              Engine::Int2 screen);

  protected:
    void Awake() override;
};

}  // namespace Tolvar::UI
