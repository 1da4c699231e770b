#pragma once
#include <functional>
#include <vector>

#include "Engine/Component.h"

namespace Engine {

// Runs its onClick callbacks when pressed (on pointer down, as the game's buttons animate on the
// press), while interactable.
class Button : public Component {
  public:
    std::vector<std::function<void()>> onClick;
    bool interactable = true;

    void AddListener(std::function<void()> callback) { onClick.push_back(std::move(callback)); }
    bool OnPointerDown(const PointerEventData& data) override;
};

}  // namespace Engine
