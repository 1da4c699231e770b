/*
 * Lends out inactive effects and grows when none is left. Playing an effect makes it taken; when
 * it goes inactive, OnItemFreed pulls freeHint back to its index, so the scan in Get can start at
 * the hint without passing over a free copy.
 */
#include "GamePlay/Pool/PoolEffectParticle.h"

#include <algorithm>

#include "Engine/GameObject.h"

namespace Tolvar::GamePlay {

void PoolEffectParticle::Awake() {
    PoolObjects::Awake();
    items.clear();
    freeHint = 0;
    for (Engine::GameObject* child : gameObject().Children()) {
        if (auto* effect = child->GetComponent<EffectParticle>()) Register(effect);
    }
}

void PoolEffectParticle::Register(EffectParticle* effect) {
    effect->ownerPool = this;
    effect->poolIndex = static_cast<int>(items.size());
    items.emplace_back(effect);
}

EffectParticle* PoolEffectParticle::Get() {
    for (std::size_t i = freeHint; i < items.size(); ++i) {
        EffectParticle* effect = items[i].Get();
        if (effect != nullptr && !effect->gameObject().ActiveSelf()) {
            // The hint stays on this copy and not past it, because it is still inactive until the
            // caller plays it.
            freeHint = i;
            return effect;
        }
    }
    // Every copy is taken: the pool makes one more.
    const int before = Count();
    EffectParticle* made = PoolObjects::Get();
    // Registered only if the base really added a copy, so no effect gets a second index.
    if (made != nullptr && Count() > before) Register(made);
    freeHint = items.empty() ? 0 : items.size() - 1;
    return made;
}

void PoolEffectParticle::OnItemFreed(int index) {
    if (index >= 0) freeHint = std::min(freeHint, static_cast<std::size_t>(index));
}

}  // namespace Tolvar::GamePlay
