#pragma once
// A level link the game was opened with, or one that arrives while it runs (the page's address
// changing): My levels opens and takes it, over home or, when the game is on a level, in place of
// it (the game opens on a level, so a link at start lands there first).

#include "Engine/Component.h"
#include "Engine/Scene.h"
#include "Engine/Task.h"

namespace Tolvar::Editor {

class IncomingLevel : public Engine::Component {
  public:
    // The gameplay scene's extension: a level link waiting when a level starts opens My levels.
    static void Build(Engine::Scene& scene);
    // Opens My levels where the player is, for a link that is waiting; false when none waits or
    // the screen cannot change now (a test play, no scene loader).
    static bool Show();
    // Listens for links that come later; installing again replaces the listener.
    static void Listen();

  protected:
    void Start() override;

  private:
    // Once the loading screen has gone: the screen changes only when nothing else changes it.
    Engine::Task ShowWhenLoaded();
};

}  // namespace Tolvar::Editor
