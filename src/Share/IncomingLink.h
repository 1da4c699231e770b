#pragma once
// A link the game was opened with (`lumora --open`, the page's "#..." at start or when it
// changes), held until a feature takes its part: "l" a level code, "d" a daily puzzle's date.
// Outside input: a text longer than MaxLength is dropped unread, and a field is kept only when
// its value is short and made of letters, digits, '-', '_', '.' and ':', so nothing else of it
// can reach the game. Taking one field leaves the others waiting.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tolvar::Share {

class IncomingLink {
  public:
    static constexpr std::size_t MaxLength = 2048;
    static constexpr std::size_t MaxValueLength = 512;

    // A whole link, "#l=CODE", "#d=DATE", or a bare level code (taken as "l"). A field given
    // again replaces the one waiting; a text that holds no field changes nothing. Returns whether
    // a field was kept.
    static bool Receive(std::string_view text);
    // Whether Receive would keep a field of `text`; nothing is kept.
    static bool Holds(std::string_view text);
    // The value waiting for `key`, which no longer waits then.
    static std::optional<std::string> Take(std::string_view key);
    static bool Waiting(std::string_view key);

    // Listeners called after each Receive that kept a field, so a feature already on screen may
    // take it. AddOnReceived returns the id RemoveOnReceived takes.
    static int AddOnReceived(std::function<void()> listener);
    static void RemoveOnReceived(int id);
    // Called after a Take that found a value (the page then clears its address's fragment, so a
    // reload does not open the link again). One; null removes it.
    static void SetOnTaken(std::function<void()> listener);

    // Nothing waiting, no listeners (as Engine::ProcessState::Reset leaves it): for tests.
    static void Reset();
};

}  // namespace Tolvar::Share
