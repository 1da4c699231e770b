#include "App/WebPageEvents.h"

#include <emscripten.h>

#include "App/WebSharing.h"
#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Engine/Input.h"

namespace {

// clang-format off
EM_JS(void, lumora_tell_page_level_won, (), {
    if (Module.onLevelWon) Module.onLevelWon();
});

EM_JS(void, lumora_tell_page_ended, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});
// clang-format on

Lumora::WebPageEvents* listening = nullptr;

}  // namespace

namespace Lumora {

void WebPageEvents::Install() {
    if (listening != nullptr) return;
    // Lives as long as the page, like the loop that runs the game.
    listening = new WebPageEvents();
    Tolvar::Core::Signals::Get<Tolvar::Core::LevelEndEvent>()->AddListener(
        listening, &WebPageEvents::OnLevelEnd);
    WebSharing::Install();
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
