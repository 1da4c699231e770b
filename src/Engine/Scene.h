#pragma once
// A loaded scene: owns its objects. Built by a registered builder (SceneManager).

#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"

namespace Engine {

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // False while a load with activation held back waits.
    bool IsActivated() const { return activated_; }
    // A new empty object in this scene.
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> RootObjects() const;
    // Every object of the scene, destroyed ones excluded.
    std::vector<GameObject*> AllObjects() const;

  private:
    friend class EngineCore;
    friend class GameObject;
    std::string name_;
    bool activated_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;  // in hierarchy order
};

}  // namespace Engine
