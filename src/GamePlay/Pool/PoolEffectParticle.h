#pragma once
// The pool of particle effects (beam hits, crystal breaks).

#include "Core/PoolObjects.h"
#include "GamePlay/EffectParticle.h"

namespace Tolvar::GamePlay {

class PoolEffectParticle : public Core::PoolObjects<EffectParticle> {};

}  // namespace Tolvar::GamePlay
