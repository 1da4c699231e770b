#include "App/WebSharing.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "Engine/Json.h"
#include "Engine/ShareSheet.h"
#include "Engine/Time.h"
#include "Share/IncomingLink.h"
#include "Share/LevelLink.h"

namespace {

// clang-format off
// The page's address or its fragment as a new C string (freed by the caller); a fragment longer
// than the game takes is not copied at all.
EM_JS(char*, lumora_page_address, (int fragment, int most), {
    var text = fragment ? location.hash : location.href.split('#')[0];
    if (text.length > most) text = '';
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// The history entry keeps its state (the back navigation's guard).
EM_JS(void, lumora_clear_page_fragment, (), {
    if (location.hash) history.replaceState(history.state, '', location.pathname + location.search);
});
// clang-format on

std::string PageText(bool fragment) {
    char* text = lumora_page_address(fragment ? 1 : 0,
                                     static_cast<int>(Tolvar::Share::IncomingLink::MaxLength));
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

struct Answers {
    // Fragments the page handed to the game (at start and on hashchange), the last one, and
    // whether it held a field the game keeps.
    int handed = 0;
    std::string lastHanded;
    bool lastKept = false;
    int shares = 0;  // answers so far
    std::optional<Engine::ShareResult> share;
    int reads = 0;
    std::optional<std::string> clipboard;
};

Answers& Last() {
    static Answers answers;
    return answers;
}

const char* ResultName(Engine::ShareResult result) {
    switch (result) {
        case Engine::ShareResult::Shared:
            return "shared";
        case Engine::ShareResult::Copied:
            return "copied";
        case Engine::ShareResult::Dropped:
            return "dropped";
        case Engine::ShareResult::Failed:
            return "failed";
    }
    return "failed";
}

}  // namespace

namespace Lumora {

void WebSharing::Install() {
    Tolvar::Share::LevelLink::SetPageAddress(PageText(false));
    Tolvar::Share::IncomingLink::SetOnTaken([] { lumora_clear_page_fragment(); });
    const std::string fragment = PageText(true);
    if (!fragment.empty()) Hand(fragment);
}

void WebSharing::Hand(std::string_view fragment) {
    Answers& last = Last();
    ++last.handed;
    last.lastHanded = std::string(fragment);
    last.lastKept = Tolvar::Share::IncomingLink::Receive(fragment);
}

std::string WebSharing::ProbeState() {
    using Tolvar::Share::IncomingLink;
    Engine::Json state = Engine::Json::object();
    state["waiting"] = {{"l", IncomingLink::Waiting("l")}, {"d", IncomingLink::Waiting("d")}};
    state["handed"] = {
        {"count", Last().handed}, {"last", Last().lastHanded}, {"kept", Last().lastKept}};
    state["linkFor"] = Tolvar::Share::LevelLink::LinkFor("CODE");
    state["shares"] = Last().shares;
    if (Last().share) state["share"] = ResultName(*Last().share);
    state["reads"] = Last().reads;
    if (Last().clipboard) state["clipboard"] = *Last().clipboard;
    return state.dump();
}

void WebSharing::TryShare(const std::string& text, const std::string& link) {
    Engine::ShareSheet::Offer(text, link, [](Engine::ShareResult result) {
        Last().share = result;
        ++Last().shares;
    });
}

void WebSharing::TryClipboard() {
    Engine::ShareSheet::ReadClipboard([](std::optional<std::string> text) {
        Last().clipboard = std::move(text);
        ++Last().reads;
    });
}

}  // namespace Lumora

extern "C" {

// The page's fragment changed while the game runs (a shared link opened in this tab): the page
// hands over at most IncomingLink::MaxLength characters, and a longer text is dropped here too.
EMSCRIPTEN_KEEPALIVE void lumora_open_link(const char* fragment) {
    if (fragment == nullptr) return;
    const std::size_t most = Tolvar::Share::IncomingLink::MaxLength;
    const std::string_view text(fragment, strnlen(fragment, most + 1));
    if (text.size() <= most) Lumora::WebSharing::Hand(text);
    Engine::Time::RequestFrame();
}

// The test's entry points. The texts live until the next call.
EMSCRIPTEN_KEEPALIVE const char* lumora_share_probe() {
    static std::string text;
    text = Lumora::WebSharing::ProbeState();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void lumora_share_try(const char* text, const char* link) {
    Lumora::WebSharing::TryShare(text != nullptr ? text : "", link != nullptr ? link : "");
}

EMSCRIPTEN_KEEPALIVE void lumora_clipboard_try() {
    Lumora::WebSharing::TryClipboard();
}
}
