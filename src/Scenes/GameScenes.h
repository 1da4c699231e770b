#pragma once
// Registers every scene of the game with the engine and names the first one to load.

#include <string>

namespace Tolvar::Scenes {

void RegisterGameScenes();
// The scene the app opens with ("Loading").
std::string FirstSceneName();

}  // namespace Tolvar::Scenes
