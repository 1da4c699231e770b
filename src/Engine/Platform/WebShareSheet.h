#pragma once
// Sharing in the browser: navigator.share (a phone's share sheet) where the browser has it,
// otherwise the clipboard (the text, then the link); the clipboard's text read back where the
// browser allows it (where it has no way to, the page asks for the text in the browser's box).
// The browser answers later, between frames.

#include "Engine/IShareBackend.h"

namespace Engine::Platform {

class WebShareSheet : public IShareBackend {
  public:
    void Offer(const std::string& text, const std::string& link,
               std::function<void(ShareResult)> done) override;
    void ReadClipboard(std::function<void(std::optional<std::string>)> done) override;
};

}  // namespace Engine::Platform
