#pragma once
// A share backend for tests: records every offer and clipboard read, answers with the result and
// clipboard text a test sets, at once or, with `answerLater`, when the test calls Answer().

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/IShareBackend.h"

namespace Engine::Platform {

class RecordingShareSheet : public IShareBackend {
  public:
    struct Offered {
        std::string text;
        std::string link;
    };

    std::vector<Offered> offers;
    int clipboardReads = 0;
    ShareResult result = ShareResult::Copied;
    std::optional<std::string> clipboard;
    bool answerLater = false;

    void Offer(const std::string& text, const std::string& link,
               std::function<void(ShareResult)> done) override;
    void ReadClipboard(std::function<void(std::optional<std::string>)> done) override;
    // Gives every answer held back so far; returns how many.
    int Answer();

  private:
    std::vector<std::function<void()>> held;
};

}  // namespace Engine::Platform
