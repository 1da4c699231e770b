/*
 * Answers hierarchy questions by following the parent and child links, and passes changes of
 * activity, parent and components on to EngineCore.
 */
#include "Engine/GameObject.h"

#include "Engine/EngineCore.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

// One inactive or destroyed ancestor is enough for false; the answer is worked out anew on each
// call.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_ || !o->IsAlive()) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    EngineCore::SetActive(*this, active);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    EngineCore::SetParent(*this, parent, worldPositionStays);
}

// Inactive children are found too, while destroyed ones still listed are passed over.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->IsAlive() && child->name_ == name) return child;
    }
    return nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    EngineCore::Attach(*this, std::move(component));
}

}  // namespace Engine
