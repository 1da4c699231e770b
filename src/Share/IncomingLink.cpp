/*
 * Sorts a received text into one slot per known key and keeps each value until it is taken.
 * Receive and Holds both go through FieldsOf, so they agree on what counts as a field. Receive
 * then stores the fields and calls the listeners, which can call Take to empty a slot. The slots,
 * the listeners and the taken callback share one Held in the process state.
 */
#include "Share/IncomingLink.h"

#include <array>
#include <utility>

#include "Engine/ProcessState.h"
#include "Share/LevelLink.h"
#include "Share/LinkFragment.h"

namespace Tolvar::Share {

namespace {

// The fields a link may carry, and what waits of each.
constexpr std::array<const char*, 2> kKeys = {"l", "d"};

// A key's index in kKeys is its slot in values.
struct Held {
    std::array<std::optional<std::string>, kKeys.size()> values;
    std::vector<std::pair<int, std::function<void()>>> onReceived;
    int lastId = 0;
    std::function<void()> onTaken;
};

// Process-wide, so the one reset of tests and tools drops a link left waiting.
Held& State() {
    return Engine::ProcessState::Get<Held>();
}

int IndexOf(std::string_view key) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (key == kKeys[i]) return static_cast<int>(i);
    }
    return -1;
}

bool IsSafeValue(std::string_view value) {
    if (value.empty() || value.size() > IncomingLink::MaxValueLength) return false;
    for (char c : value) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
        if (!safe) return false;
    }
    return true;
}

using Fields = std::array<std::optional<std::string>, kKeys.size()>;

// The fields of `text` worth keeping, by the index of their key.
Fields FieldsOf(std::string_view text) {
    Fields fields;
    if (text.size() > IncomingLink::MaxLength) return fields;
    if (text.find('#') == std::string_view::npos) {
        // A bare level code, as `lumora --open CODE` gives it.
        const std::optional<std::string> code = LevelLink::CodeFrom(text);
        // Slot 0 belongs to "l", so this line depends on the order of kKeys.
        if (code && IsSafeValue(*code)) fields[0] = code;
        return fields;
    }
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        // Each key is judged alone, so a bad value does not cost the other: "#l=abc&d=x/y" keeps
        // only "l".
        std::optional<std::string> value = LinkFragment::Field(text, kKeys[i]);
        if (value && IsSafeValue(*value)) fields[i] = std::move(value);
    }
    return fields;
}

}  // namespace

bool IncomingLink::Receive(std::string_view text) {
    const Fields fields = FieldsOf(text);
    Held& held = State();
    bool kept = false;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (!fields[i]) continue;
        held.values[i] = fields[i];
        kept = true;
    }
    // Every field is stored before the first listener runs, and one Receive calls a listener once
    // even when it kept both fields.
    if (kept) {
        // A copy: a listener may remove itself or another.
        const auto listeners = held.onReceived;
        // A listener added during this round is first called by the next Receive that keeps a
        // field.
        for (const auto& entry : listeners) {
            if (entry.second) entry.second();
        }
    }
    return kept;
}

bool IncomingLink::Holds(std::string_view text) {
    for (const auto& field : FieldsOf(text)) {
        if (field) return true;
    }
    return false;
}

std::optional<std::string> IncomingLink::Take(std::string_view key) {
    const int index = IndexOf(key);
    if (index < 0) return std::nullopt;
    Held& held = State();
    std::optional<std::string> value;
    std::swap(value, held.values[static_cast<std::size_t>(index)]);
    // The slot is already empty here, so a callback that asks Waiting for this key gets false.
    if (value && held.onTaken) held.onTaken();
    return value;
}

bool IncomingLink::Waiting(std::string_view key) {
    const int index = IndexOf(key);
    return index >= 0 && State().values[static_cast<std::size_t>(index)].has_value();
}

int IncomingLink::AddOnReceived(std::function<void()> listener) {
    Held& held = State();
    // Ids count up from 1, and a removed one is not given out again until the state is reset.
    held.onReceived.emplace_back(++held.lastId, std::move(listener));
    return held.lastId;
}

// An id that is not in the list changes nothing.
void IncomingLink::RemoveOnReceived(int id) {
    auto& listeners = State().onReceived;
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->first == id) {
            listeners.erase(it);
            return;
        }
    }
}

void IncomingLink::SetOnTaken(std::function<void()> listener) {
    State().onTaken = std::move(listener);
}

void IncomingLink::Reset() {
    State() = Held{};
}

}  // namespace Tolvar::Share
