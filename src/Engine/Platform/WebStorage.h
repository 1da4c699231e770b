#pragma once
// The browser's lasting storage for the settings store. Before main, the page's script
// (WebStorage.js) mounts an IndexedDB-backed folder and reads it into memory; every committed
// change is then written back at once, and again when the page is hidden or closed. Without
// IndexedDB (private modes, a refused permission) the folder lives in memory only.

#include <string>

namespace Engine::Platform {

class WebStorage {
  public:
    static constexpr const char* Folder = "/lumora";

    // The folder was read from IndexedDB and is written back to it.
    static bool IsPersistent();
    // Why it is not (empty when it is).
    static std::string Problem();
    // Writes the folder back to IndexedDB in one transaction, issued before this returns; the
    // transactions of later calls commit after it, so the last change is the one kept.
    static void Flush();
};

}  // namespace Engine::Platform
