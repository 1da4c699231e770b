#pragma once
// How the app wants its platform: a window or headless, its size, where the settings live.

#include <filesystem>
#include <string>

#include "Engine/Math.h"

namespace Engine::Platform {

struct PlatformOptions {
    // No window: SDL's software renderer draws into a surface in memory.
    bool headless = false;
    // The window (or headless frame) in pixels; portrait by default.
    Int2 windowSize{540, 960};
    std::string title = "Lumora";
    bool vsync = true;
    // The folder of prefs.sqlite3; empty: LUMORA_DATA_DIR, XDG_DATA_HOME/lumora or
    // ~/.local/share/lumora.
    std::filesystem::path dataDir;
    // Keep the settings in memory only (nothing read or written on disk).
    bool memoryPrefs = false;
    bool audio = true;
};

}  // namespace Engine::Platform
