#include "Engine/Platform/Platform.h"

#include "Engine/Platform/RecordingAnalytics.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Platform/Renderer2D.h"
#include "Engine/Platform/SdlAudio.h"
#include "Engine/Platform/SdlDisplay.h"
#include "Engine/Platform/SdlEvents.h"
#include "Engine/Platform/SdlHaptics.h"
#include "Engine/Platform/SdlShareSheet.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#ifdef __EMSCRIPTEN__
#include "Engine/Log.h"
#include "Engine/Platform/WebShareSheet.h"
#include "Engine/Platform/WebStorage.h"
#endif

namespace Engine::Platform {

namespace {

std::unique_ptr<IPrefsStore> OpenStore(const PlatformOptions& options) {
#ifdef __EMSCRIPTEN__
    // The store's folder is a copy of IndexedDB kept in memory: each commit is written back
    // at once. Shared memory for a write-ahead log is not to be had there.
    SqlitePrefsStore::Options store;
    store.rollbackJournal = true;
    store.afterCommit = WebStorage::Flush;
    const std::filesystem::path folder =
        options.dataDir.empty() ? std::filesystem::path(WebStorage::Folder) : options.dataDir;
    if (!WebStorage::IsPersistent())
        Log::Warning("this browser keeps no data for the game (" + WebStorage::Problem() +
                     "): progress will not be kept");
    return std::make_unique<SqlitePrefsStore>(folder, std::move(store));
#else
    // One copy of the game per store: a second one on the same folder is refused.
    SqlitePrefsStore::Options store;
    store.lockFolder = true;
    return std::make_unique<SqlitePrefsStore>(
        SqlitePrefsStore::ResolveFolder(options.dataDir.string()), store);
#endif
}

}  // namespace

AppBackends CreateBackends(const PlatformOptions& options) {
    AppBackends backends;
    backends.screenSize = options.windowSize;
    // The store first: a data folder that cannot be made stops the app before a window opens.
    if (!options.memoryPrefs) backends.prefs = OpenStore(options);
    if (options.headless) {
        backends.renderer =
            std::make_unique<Renderer2D>(SdlDisplay::OpenHeadless(options.windowSize));
    } else {
#ifdef __EMSCRIPTEN__
        // The browser's animation frames pace the loop already.
        const bool vsync = false;
#else
        const bool vsync = options.vsync;
#endif
        auto display = SdlDisplay::OpenWindow(options.windowSize, options.title, vsync);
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

std::unique_ptr<IShareBackend> CreateShareBackend() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<WebShareSheet>();
#else
    return std::make_unique<SdlShareSheet>();
#endif
}

}  // namespace Engine::Platform
