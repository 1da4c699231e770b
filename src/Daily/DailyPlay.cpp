#include "Daily/DailyPlay.h"

#include "Engine/Log.h"

namespace Tolvar::Daily {

// TEMPORARY: the game's hook for a level from outside the catalogue, and the system's share
// sheet, come with the branches that build them.
void DailyPlay::Start() {
    Engine::Log::Warning("the daily cannot be played yet");
}

bool DailyPlay::Share(const std::string&, const std::string&) {
    return false;
}

}  // namespace Tolvar::Daily
