/*
 * Passes a component's requests on to its owner and to EngineCore; without an owner it is never
 * active, and transform() must not be called.
 */
#include "Engine/Component.h"

#include "Engine/EngineCore.h"
#include "Engine/GameObject.h"

namespace Engine {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    EngineCore::SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

}  // namespace Engine
