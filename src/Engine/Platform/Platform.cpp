#include "Engine/Platform/Platform.h"

#include "Engine/Platform/RecordingAnalytics.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Platform/Renderer2D.h"
#include "Engine/Platform/SdlAudio.h"
#include "Engine/Platform/SdlDisplay.h"
#include "Engine/Platform/SdlEvents.h"
#include "Engine/Platform/SdlHaptics.h"
#include "Engine/Platform/SqlitePrefsStore.h"

namespace Engine::Platform {

AppBackends CreateBackends(const PlatformOptions& options) {
    AppBackends backends;
    backends.screenSize = options.windowSize;
    // The store first: a data folder that cannot be made stops the app before a window opens.
    if (!options.memoryPrefs) {
        backends.prefs = std::make_unique<SqlitePrefsStore>(
            SqlitePrefsStore::ResolveFolder(options.dataDir.string()));
    }
    if (options.headless) {
        backends.renderer =
            std::make_unique<Renderer2D>(SdlDisplay::OpenHeadless(options.windowSize));
    } else {
        auto display = SdlDisplay::OpenWindow(options.windowSize, options.title, options.vsync);
        backends.renderer = std::make_unique<Renderer2D>(display);
        backends.events = std::make_unique<SdlEvents>(display);
        backends.screenSize = display->OutputSize();
    }
    if (options.audio) backends.audio = std::make_unique<SdlAudio>();
    backends.haptics = std::make_unique<SdlHaptics>();
    // Analytics stays null: the App writes one JSON line per event to the log.
    return backends;
}

AppBackends CreateHeadlessTestBackends(Int2 size, bool withRenderer) {
    AppBackends backends;
    backends.screenSize = size;
    // Null settings: the App keeps them in memory.
    backends.audio = std::make_unique<RecordingAudio>();
    backends.haptics = std::make_unique<RecordingHaptics>();
    backends.analytics = std::make_unique<RecordingAnalytics>();
    if (withRenderer)
        backends.renderer = std::make_unique<Renderer2D>(SdlDisplay::OpenHeadless(size));
    return backends;
}

}  // namespace Engine::Platform
