#include "Engine/Scene.h"

#include "Engine/EngineCore.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Objects hold raw pointers to each other; free components first so that no destructor of one
// object can reach a half-freed neighbour.
Scene::~Scene() {
    for (auto& object : objects_) object->components_.clear();
    objects_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    return EngineCore::NewObject(*this, std::move(name), parent);
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* root : roots_) {
        if (root->IsAlive()) out.push_back(root);
    }
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_) {
        if (object->IsAlive()) out.push_back(object.get());
    }
    return out;
}

}  // namespace Engine
