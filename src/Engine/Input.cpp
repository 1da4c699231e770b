/*
 * Answers questions about pointers and keys from the EngineState that EngineCore::State() returns,
 * and holds no data itself. Injected input is only appended to queues there, while the queries
 * read separate records of what is down, so a key shows in GetKeyDown only after TakeQueuedKeys
 * has moved it across. With no state, injected input is dropped and the queries answer as if
 * nothing were pressed.
 */
#include "Engine/Input.h"

#include <algorithm>
#include <vector>

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"

namespace Engine {

int Input::TouchCount() {
    const EngineState* s = EngineCore::State();
    return s != nullptr ? static_cast<int>(s->pointersDown.size()) : 0;
}

bool Input::GetPointer(int pointerId, Vec2* screenPosition) {
    const EngineState* s = EngineCore::State();
    if (s == nullptr) return false;
    auto it = s->pointersDown.find(pointerId);
    if (it == s->pointersDown.end()) return false;
    // A null screenPosition asks only whether the pointer is down; on false the caller's value is
    // left untouched.
    if (screenPosition != nullptr) *screenPosition = it->second;
    return true;
}

void Input::Inject(const PointerEvent& event) {
    if (EngineState* s = EngineCore::State()) s->queuedPointerEvents.push_back(event);
}

void Input::InjectScroll(const ScrollWheelEvent& event) {
    if (EngineState* s = EngineCore::State()) s->queuedScrollEvents.push_back(event);
}

float Input::DragThreshold() {
    const EngineState* s = EngineCore::State();
    // With no state the side counts as 0, so the floor of 6 applies. A 540 by 960 screen gives
    // 5.4, raised to 6; 1080 by 1920 gives 10.8.
    const int shorter = s != nullptr ? std::min(s->screenSize.x, s->screenSize.y) : 0;
    return std::max(6.0f, 0.01f * static_cast<float>(shorter));
}

int Input::PointerPressCount() {
    const EngineState* s = EngineCore::State();
    return s != nullptr ? s->pointerPressCount : 0;
}

bool Input::GetKeyDown(Key key) {
    const EngineState* s = EngineCore::State();
    if (s == nullptr) return false;
    return std::find(s->keysDown.begin(), s->keysDown.end(), key) != s->keysDown.end();
}

void Input::InjectKey(Key key) {
    if (EngineState* s = EngineCore::State()) s->queuedKeys.push_back(key);
}

bool Input::HasQueued() {
    const EngineState* s = EngineCore::State();
    return s != nullptr && (!s->queuedPointerEvents.empty() || !s->queuedScrollEvents.empty() ||
                            !s->queuedKeys.empty());
}

void Input::TakeQueuedKeys() {
    EngineState* s = EngineCore::State();
    if (s == nullptr) return;
    // Each call drops the previous keys, so a second call in one frame would lose presses nobody
    // has read yet.
    s->keysDown.clear();
    std::vector<Key> later;
    for (Key key : s->queuedKeys) {
        if (std::find(s->keysDown.begin(), s->keysDown.end(), key) == s->keysDown.end()) {
            s->keysDown.push_back(key);
        } else {
            // Left, Left, Right gives Left and Right now and keeps one Left for the next call.
            later.push_back(key);
        }
    }
    s->queuedKeys = std::move(later);
}

}  // namespace Engine
