#pragma once
// Chooses and makes the backends of an App: SDL window or headless surface, SDL2_mixer sound,
// SDL haptics, the SQLite settings store; and the recording twins that tests read.

#include <memory>

#include "Engine/App.h"
#include "Engine/IShareBackend.h"
#include "Engine/Math.h"
#include "Engine/Platform/PlatformOptions.h"

namespace Engine::Platform {

// Throws PlatformError with a message for the user when the window or the data folder cannot be
// had (no display: it suggests --headless).
AppBackends CreateBackends(const PlatformOptions& options);

// For tests: settings in memory, RecordingAudio, RecordingHaptics and RecordingAnalytics, and,
// with `withRenderer`, SDL's software renderer on a surface of `size` (no window, no display).
AppBackends CreateHeadlessTestBackends(Int2 size = {540, 960}, bool withRenderer = false);

// The system's share sheet and clipboard for ShareSheet::Install: the browser's (its share sheet
// where it has one, else its clipboard) in a page, SDL's clipboard elsewhere.
std::unique_ptr<IShareBackend> CreateShareBackend();

}  // namespace Engine::Platform
