#pragma once
// What the system says about how the player likes things shown. A browser tells through its
// media queries; the desktop build has no such setting to read and answers false.

namespace Engine::Platform {

class SystemPreferences {
  public:
    // The browser's prefers-reduced-motion: reduce.
    static bool ReducedMotion();
};

}  // namespace Engine::Platform
