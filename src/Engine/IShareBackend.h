#pragma once
// The system's ways to hand a text to other apps and to take one back: the share sheet, the
// clipboard. Answers may come later (a browser's promises), between frames.

#include <functional>
#include <optional>
#include <string>

namespace Engine {

enum class ShareResult {
    Shared,   // the system's share sheet took it
    Copied,   // it is on the clipboard
    Dropped,  // the player closed the share sheet without sharing
    Failed,   // neither was possible
};

class IShareBackend {
  public:
    virtual ~IShareBackend() = default;
    // Offers `text` and `link` to the system; `done` is called once with the outcome.
    virtual void Offer(const std::string& text, const std::string& link,
                       std::function<void(ShareResult)> done) = 0;
    // The clipboard's text; `done` is called once, with nothing when there is none or the system
    // will not give it.
    virtual void ReadClipboard(std::function<void(std::optional<std::string>)> done) = 0;
};

}  // namespace Engine
