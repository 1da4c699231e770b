/*
 * Passes share and clipboard requests to one installed backend, wrapping the caller's callback so
 * that a frame is requested before it runs. Without a backend the wrapper is called at once, so
 * the callback can run before Offer or ReadClipboard returns.
 */
#include "Engine/ShareSheet.h"

#include <utility>

#include "Engine/Time.h"

namespace Engine {

namespace {
std::unique_ptr<IShareBackend>& Installed() {
    static std::unique_ptr<IShareBackend> backend;
    return backend;
}
}  // namespace

std::unique_ptr<IShareBackend> ShareSheet::Install(std::unique_ptr<IShareBackend> backend) {
    // After the swap the parameter holds the previous backend, whose ownership passes to the
    // caller.
    std::swap(Installed(), backend);
    return backend;
}

IShareBackend* ShareSheet::Backend() {
    return Installed().get();
}

void ShareSheet::Offer(const std::string& text, const std::string& link,
                       std::function<void(ShareResult)> done) {
    auto answer = [done = std::move(done)](ShareResult result) {
        Time::RequestFrame();
        if (done) done(result);
    };
    if (IShareBackend* backend = Backend()) {
        backend->Offer(text, link, std::move(answer));
    } else {
        answer(ShareResult::Failed);
    }
}

void ShareSheet::ReadClipboard(std::function<void(std::optional<std::string>)> done) {
    auto answer = [done = std::move(done)](std::optional<std::string> text) {
        Time::RequestFrame();
        // Empty and overlong texts become "no text", so the callback never gets an empty string;
        // exactly 4096 bytes still passes.
        if (text && (text->empty() || text->size() > MaxClipboardBytes)) text.reset();
        if (done) done(std::move(text));
    };
    if (IShareBackend* backend = Backend()) {
        backend->ReadClipboard(std::move(answer));
    } else {
        answer(std::nullopt);
    }
}

std::string ShareSheet::ClipboardTextFor(const std::string& text, const std::string& link) {
    // With one part empty the other stands alone, without a stray line break.
    if (text.empty()) return link;
    if (link.empty()) return text;
    return text + "\n" + link;
}

}  // namespace Engine
