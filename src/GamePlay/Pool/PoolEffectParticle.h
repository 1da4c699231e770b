#pragma once
// The pool of particle effects (beam hits, crystal breaks). It hands out the first free copy in
// creation order, as every pool does; since a refresh takes dozens of hit effects one after the
// other, it remembers where the first free copy may be instead of walking the taken ones again.

#include <cstddef>
#include <vector>

#include "Core/PoolObjects.h"
#include "Engine/Ref.h"
#include "GamePlay/EffectParticle.h"

namespace Tolvar::GamePlay {

class PoolEffectParticle : public Core::PoolObjects<EffectParticle> {
  public:
    void Awake() override;
    EffectParticle* Get();
    // An effect of this pool went inactive: it is free again.
    void OnItemFreed(int index);

  private:
    void Register(EffectParticle* effect);

    std::vector<Engine::Ref<EffectParticle>> items;
    // Every copy before this index is taken.
    std::size_t freeHint = 0;
};

}  // namespace Tolvar::GamePlay
