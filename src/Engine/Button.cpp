#include "Engine/Button.h"

namespace Engine {

bool Button::OnPointerDown(const PointerEventData&) {
    // A button that does not take presses still keeps them from what lies under it.
    if (!interactable) return true;
    const std::vector<std::function<void()>> callbacks = onClick;  // a callback may add more
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
    return true;
}

}  // namespace Engine
