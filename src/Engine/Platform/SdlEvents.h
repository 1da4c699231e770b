#pragma once
// The window's events: the mouse is pointer 0, each touch finger its own pointer (1, 2, ...),
// all fed to Input::Inject in drawable pixels; mouse wheel turns go to Input::InjectScroll at the
// mouse's position; the window size follows resizes. Escape, Backspace and a phone's back button
// are all the engine's Back key.

#include <cstdint>
#include <map>
#include <memory>

#include "Engine/IFrameRenderer.h"
#include "Engine/Input.h"

namespace Engine::Platform {

class SdlDisplay;

class SdlEvents : public IPlatformEvents {
  public:
    explicit SdlEvents(std::shared_ptr<SdlDisplay> display);

    bool Pump(double waitSeconds) override;
    Int2 ScreenSize() const override;

    // Whether an SDL scancode is one of the keys that mean "back".
    static bool IsBackKey(int scancode);
    // The engine's other key for an SDL scancode, when it is one (arrows, Space, Enter, H, R).
    static bool KeyOf(int scancode, Key* key);

  private:
    Vec2 WindowToDrawable(float x, float y) const;
    int FingerPointer(std::int64_t fingerId, bool create);

    std::shared_ptr<SdlDisplay> display_;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
};

}  // namespace Engine::Platform
