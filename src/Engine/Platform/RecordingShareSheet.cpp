/*
 * Each request binds its callback to the answer set at that moment, so a later change does not
 * reach one already held.
 */
#include "Engine/Platform/RecordingShareSheet.h"

#include <utility>

namespace Engine::Platform {

void RecordingShareSheet::Offer(const std::string& text, const std::string& link,
                                std::function<void(ShareResult)> done) {
    offers.push_back({text, link});
    auto give = [done = std::move(done), outcome = result] { done(outcome); };
    if (answerLater) {
        held.emplace_back(std::move(give));
    } else {
        give();
    }
}

void RecordingShareSheet::ReadClipboard(std::function<void(std::optional<std::string>)> done) {
    ++clipboardReads;
    auto give = [done = std::move(done), text = clipboard] { done(text); };
    if (answerLater) {
        held.emplace_back(std::move(give));
    } else {
        give();
    }
}

int RecordingShareSheet::Answer() {
    std::vector<std::function<void()>> now;
    // Emptied before the loop: a callback that makes another held request adds to the new vector,
    // not the one being walked, and waits for the next Answer().
    now.swap(held);
    for (auto& give : now) give();
    return static_cast<int>(now.size());
}

}  // namespace Engine::Platform
