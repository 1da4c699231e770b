#pragma once
// Whether the player asked for less motion on screen. Screens read it where they would grow,
// fly, shake or pulse something only for show, and do without the movement; nothing that
// decides an outcome reads it. Off until someone sets it; it lives as long as the App.

namespace Engine {

class ReducedMotion {
  public:
    static bool On();
    static void Set(bool on);
};

}  // namespace Engine
