#include "App/WebPageEvents.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Engine/Input.h"
#include "Engine/Time.h"
#include "Share/IncomingLink.h"
#include "Share/LevelLink.h"

namespace {

// clang-format off
EM_JS(void, lumora_tell_page_level_won, (), {
    if (Module.onLevelWon) Module.onLevelWon();
});

EM_JS(void, lumora_tell_page_ended, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

// The page's address and its fragment, each as a new C string (freed by the caller); a fragment
// longer than the game takes is not copied at all.
EM_JS(char*, lumora_page_address, (int fragment, int most), {
    var text = fragment ? location.hash : location.href.split('#')[0];
    if (text.length > most) text = '';
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// A link taken is cleared from the address, so a reload does not open it again. The history
// entry keeps its state (the back navigation's guard).
EM_JS(void, lumora_clear_page_fragment, (), {
    if (location.hash) history.replaceState(history.state, '', location.pathname + location.search);
});
// clang-format on

Lumora::WebPageEvents* listening = nullptr;

std::string PageText(bool fragment) {
    char* text = lumora_page_address(fragment ? 1 : 0,
                                     static_cast<int>(Tolvar::Share::IncomingLink::MaxLength));
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

}  // namespace

namespace Lumora {

void WebPageEvents::Install() {
    if (listening != nullptr) return;
    // Lives as long as the page, like the loop that runs the game.
    listening = new WebPageEvents();
    Tolvar::Core::Signals::Get<Tolvar::Core::LevelEndEvent>()->AddListener(
        listening, &WebPageEvents::OnLevelEnd);
    // A shared level's link: the page's own address makes the links, and the link the page was
    // opened with waits for the feature that shows it.
    Tolvar::Share::LevelLink::SetPageAddress(PageText(false));
    Tolvar::Share::IncomingLink::SetOnTaken([] { lumora_clear_page_fragment(); });
    const std::string fragment = PageText(true);
    if (!fragment.empty()) Tolvar::Share::IncomingLink::Receive(fragment);
}

void WebPageEvents::Ended() {
    lumora_tell_page_ended();
}

void WebPageEvents::OnLevelEnd(Tolvar::Data::LevelResult result) {
    // The win is stored by the game's own handler of this event; the page's request to keep the
    // store is asynchronous and changes nothing of it.
    if (result == Tolvar::Data::LevelResult::Win) lumora_tell_page_level_won();
}

}  // namespace Lumora

// The page's back navigation (a phone's back gesture, the browser's back button): the same key
// as Escape or a phone's back button, taken in the next animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_back() {
    Engine::Input::InjectKey(Engine::Key::Back);
}

// The page's fragment changed while the game runs (a shared link opened in this tab): the page
// hands over at most IncomingLink::MaxLength characters, and a longer text is dropped here too.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_open_link(const char* fragment) {
    if (fragment == nullptr) return;
    const std::size_t most = Tolvar::Share::IncomingLink::MaxLength;
    const std::string_view text(fragment, strnlen(fragment, most + 1));
    if (text.size() <= most) Tolvar::Share::IncomingLink::Receive(text);
    Engine::Time::RequestFrame();
}
