#pragma once
// The window's events: the mouse is pointer 0, each touch finger its own pointer (1, 2, ...),
// all fed to Input::Inject in drawable pixels; mouse wheel turns go to Input::InjectScroll at the
// mouse's position; the window size follows resizes. Escape, Backspace and a phone's back button
// are all the engine's Back key; Z, Ctrl+Z and the keyboard's undo key are Undo, Ctrl+Y and
// Ctrl+Shift+Z are Redo (the command key counts as Ctrl).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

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
    // The Undo or Redo key an SDL scancode makes with the SDL key modifiers held, if any.
    static std::optional<Key> HistoryKey(int scancode, unsigned modifiers);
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
