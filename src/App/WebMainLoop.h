#pragma once
// The game in a browser page: the page owns the loop, so each animation frame runs one turn of
// the app's loop, which steps and draws only when something is due or has changed. It also keeps
// the safe area (the notch, rounded corners, the home indicator) in step with the canvas and tells
// the page when the first frame is on screen.

#include <memory>

namespace Engine {
class App;
}

namespace Lumora {

class WebMainLoop {
  public:
    // Takes the app for the rest of the page's life and returns at once; main returns next.
    static void Start(std::unique_ptr<Engine::App> app);

  private:
    static void Frame(void* self);
    void UpdateSafeArea();

    std::unique_ptr<Engine::App> app_;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    bool firstFrameShown_ = false;
};

}  // namespace Lumora
