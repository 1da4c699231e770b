#pragma once
// A pooled particle effect: the small burst where a beam hits something, or a crystal's break.

#include <vector>

#include "Data/BlockColor.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/ParticleSystem.h"
#include "Engine/Sprite.h"

namespace Tolvar::GamePlay {

class PoolEffectParticle;

class EffectParticle : public Engine::Component {
  public:
    // Set by the template.
    Engine::ParticleSystem* ps = nullptr;
    // The renderer of `ps` (the engine's particle system draws itself).
    Engine::ParticleSystem* psRenderer = nullptr;
    std::vector<Engine::ParticleSystem*> particleSystemNeedChangeColors;

    void PlayLaserHit(Engine::Vec3 pos, Data::BlockColor blockColor);
    void PlayForBreak(Engine::Vec3 pos, const Engine::Sprite& material);
    void Stop();

    Data::BlockColor CurrentColor() const { return currentColor; }

    // Set by the pool that made this copy.
    PoolEffectParticle* ownerPool = nullptr;
    int poolIndex = -1;

  protected:
    void OnDisable() override;

  private:
    Data::BlockColor currentColor = Data::BlockColor::None;
};

}  // namespace Tolvar::GamePlay
