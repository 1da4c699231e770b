// Temporary stand-in until the game's scenes are wired up: registers nothing and opens the
// app's demo scene (which the app registers as "Demo" itself). Replaced by the game's own.
#include "Scenes/GameScenes.h"

namespace Tolvar::Scenes {

void RegisterGameScenes() {}

std::string FirstSceneName() { return "Demo"; }

}  // namespace Tolvar::Scenes
