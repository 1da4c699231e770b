#include "Engine/Input.h"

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
    if (screenPosition != nullptr) *screenPosition = it->second;
    return true;
}

void Input::Inject(const PointerEvent& event) {
    if (EngineState* s = EngineCore::State()) s->queuedPointerEvents.push_back(event);
}

}  // namespace Engine
