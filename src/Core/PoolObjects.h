#pragma once
// Base of components that keep reusable copies of one template, so short-lived effects are not
// built and destroyed each time. A copy is free while its object is inactive; its user
// deactivates it when done. The copies are children of the pool's object.

#include <vector>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"

namespace Tolvar::Core {

template <class T>
class PoolObjects : public Engine::Component {
  public:
    Engine::Prefab itemTemplate;  // carries a T on its root
    int size = 0;
    Engine::Vec3 localScale{1, 1, 1};

    // Creation step: fills the pool.
    void Awake() override {
        pool.clear();
        pool.reserve(size > 0 ? static_cast<std::size_t>(size) : 0);
        for (int i = 0; i < size; ++i) AddNewItem();
    }

    // A free copy, made anew when every copy is taken. Returned inactive: the caller positions
    // and activates it. Null only when the template builds no T.
    T* Get() {
        for (const Engine::Ref<T>& item : pool) {
            // Copies destroyed by someone else, or a template without a T, leave empty entries.
            T* copy = item.Get();
            if (copy != nullptr && !copy->gameObject().ActiveSelf()) return copy;
        }
        return AddNewItem();
    }

    // Copies made so far, in order of creation (empty entries included).
    int Count() const { return static_cast<int>(pool.size()); }

  private:
    T* AddNewItem() {
        Engine::GameObject* copy =
            itemTemplate ? Engine::Instantiate(itemTemplate, &gameObject()) : nullptr;
        T* component = nullptr;
        if (copy != nullptr) {
            copy->transform().SetLocalScale(localScale);
            copy->SetActive(false);
            component = copy->GetComponent<T>();
        }
        pool.emplace_back(component);
        return pool.back().Get();
    }

    std::vector<Engine::Ref<T>> pool;
};

}  // namespace Tolvar::Core
