/*
 * Hands text to the browser and brings its answer back to the C++ caller. Offer and ReadClipboard
 * store the caller's callback under a fresh number and pass that number to the page's script. The
 * script answers through the exported lumora_share_answer or lumora_clipboard_answer, which takes
 * the callback out of its map and runs it. A callback must be in its map before the script starts,
 * because an answer whose number is not found is dropped.
 */
#include "Engine/Platform/WebShareSheet.h"

#include <emscripten.h>

#include <cstring>
#include <map>
#include <utility>

#include "Engine/ShareSheet.h"

namespace {

// Answers the page owes, by the number it was given.
std::map<int, std::function<void(Engine::ShareResult)>>& Offers() {
    static std::map<int, std::function<void(Engine::ShareResult)>> offers;
    return offers;
}
std::map<int, std::function<void(std::optional<std::string>)>>& Reads() {
    static std::map<int, std::function<void(std::optional<std::string>)>> reads;
    return reads;
}
// Numbers start at 1 and serve both maps, so an offer and a read get different ones.
int NextId() {
    static int next = 0;
    return ++next;
}

// Results as numbers: 0 shared, 1 copied, 2 dropped, 3 failed.
// clang-format off
EM_JS(void, lumora_share_offer, (int id, const char* text, const char* link, const char* joined), {
    var shared = { text: UTF8ToString(text), url: UTF8ToString(link) };
    var clipboardText = UTF8ToString(joined);
    function answer(result) { Module._lumora_share_answer(id, result); }
    function copy() {
        // Without a clipboard to write to, the failure can be answered at once, while Offer is
        // still inside lumora_share_offer.
        if (!navigator.clipboard || typeof navigator.clipboard.writeText !== 'function') {
            return answer(3);
        }
        navigator.clipboard.writeText(clipboardText).then(
            function () { answer(1); }, function () { answer(3); });
    }
    if (typeof navigator.share !== 'function' ||
        (typeof navigator.canShare === 'function' && !navigator.canShare(shared))) {
        return copy();
    }
    navigator.share(shared).then(function () { answer(0); }, function (error) {
        // Closing the sheet is the player's choice; any other refusal falls back to copying.
        if (error && error.name === 'AbortError') answer(2); else copy();
    });
});

EM_JS(void, lumora_clipboard_read, (int id, int most), {
    function answer(text) {
        // A refused read and a cancelled prompt both arrive here as null and go on as a null
        // pointer, which becomes nullopt.
        if (typeof text !== 'string') return Module._lumora_clipboard_answer(id, 0);
        text = text.slice(0, most);
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        // The answer copies the text into a std::string before it returns, so the buffer can be
        // freed right after.
        Module._lumora_clipboard_answer(id, copy);
        _free(copy);
    }
    if (navigator.clipboard && typeof navigator.clipboard.readText === 'function') {
        navigator.clipboard.readText().then(answer, function () { answer(null); });
    } else {
        // No page may read this browser's clipboard: the player pastes into the browser's own box.
        setTimeout(function () { answer(window.prompt('Paste the level code or link here')); }, 0);
    }
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lumora_share_answer(int id, int result) {
    auto found = Offers().find(id);
    if (found == Offers().end()) return;
    // Taking the callback out before running it lets it start another offer, and a second answer
    // with the same number finds nothing.
    auto done = std::move(found->second);
    Offers().erase(found);
    const Engine::ShareResult results[] = {Engine::ShareResult::Shared, Engine::ShareResult::Copied,
                                           Engine::ShareResult::Dropped,
                                           Engine::ShareResult::Failed};
    done(result >= 0 && result <= 3 ? results[result] : Engine::ShareResult::Failed);
}

extern "C" EMSCRIPTEN_KEEPALIVE void lumora_clipboard_answer(int id, const char* text) {
    auto found = Reads().find(id);
    if (found == Reads().end()) return;
    auto done = std::move(found->second);
    Reads().erase(found);
    if (text == nullptr) {
        done(std::nullopt);
        return;
    }
    done(std::string(text, strnlen(text, Engine::ShareSheet::MaxClipboardBytes + 1)));
}

namespace Engine::Platform {

void WebShareSheet::Offer(const std::string& text, const std::string& link,
                          std::function<void(ShareResult)> done) {
    const int id = NextId();
    Offers()[id] = std::move(done);
    const std::string joined = ShareSheet::ClipboardTextFor(text, link);
    lumora_share_offer(id, text.c_str(), link.c_str(), joined.c_str());
}

void WebShareSheet::ReadClipboard(std::function<void(std::optional<std::string>)> done) {
    const int id = NextId();
    Reads()[id] = std::move(done);
    // Asks for one more than the limit, so an overlong text arrives longer than the limit instead
    // of cut to look like one that fits.
    lumora_clipboard_read(id, static_cast<int>(ShareSheet::MaxClipboardBytes) + 1);
}

}  // namespace Engine::Platform
