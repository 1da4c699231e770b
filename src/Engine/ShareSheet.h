#pragma once
// Sharing a text and a link with the system: the share sheet where the system has one, the
// clipboard otherwise, and the clipboard's text read back for a paste. The program installs its
// platform's backend once (as it installs the log sink); with none, an offer fails and the
// clipboard is empty. What the player is told ("Link copied") is the caller's part.
//
// Answers may come after the call returns, between frames: a caller keeps only Ref<T> handles
// in its callbacks. Every answer asks for a frame, so whatever it changes is drawn.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/IShareBackend.h"

namespace Engine {

class ShareSheet {
  public:
    // A clipboard text longer than this is not handed on: no paste the game takes is near it.
    static constexpr std::size_t MaxClipboardBytes = 4096;

    // Replaces the backend (null: none). Returns the one it replaces.
    static std::unique_ptr<IShareBackend> Install(std::unique_ptr<IShareBackend> backend);
    static IShareBackend* Backend();

    static void Offer(const std::string& text, const std::string& link,
                      std::function<void(ShareResult)> done);
    static void ReadClipboard(std::function<void(std::optional<std::string>)> done);

    // What goes on a clipboard for an offer: the text, then the link on a line of its own.
    static std::string ClipboardTextFor(const std::string& text, const std::string& link);
};

}  // namespace Engine
