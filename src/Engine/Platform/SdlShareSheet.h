#pragma once
// Sharing on the desktop: SDL's clipboard (the text, then the link). SDL's video must be up.

#include "Engine/IShareBackend.h"

namespace Engine::Platform {

class SdlShareSheet : public IShareBackend {
  public:
    void Offer(const std::string& text, const std::string& link,
               std::function<void(ShareResult)> done) override;
    void ReadClipboard(std::function<void(std::optional<std::string>)> done) override;
};

}  // namespace Engine::Platform
