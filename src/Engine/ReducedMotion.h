#pragma once
// Whether the player asked for less motion on screen. Screens read it where they would grow,
// fly, shake or pulse something only for show, and do without the movement; nothing that
// decides an outcome reads it. Off until someone sets it; it lives as long as the App.

namespace Engine {

class ReducedMotion {
  public:
    static bool On();
    static void Set(bool on);
    // What the system says the player prefers (a browser's prefers-reduced-motion), set by the
    // program at start where the system tells; false where it does not (the desktop).
    static bool SystemPrefers();
    static void SetSystemPrefers(bool prefers);
};

}  // namespace Engine
