/*
 * Plays a particle burst at a given position, tinted for a beam hit or with a given material for a
 * break. A copy counts as in use while its object is active: Stop switches it off, and OnDisable
 * then reports its index to the pool that owns it.
 */
#include "GamePlay/EffectParticle.h"

#include "Engine/GameObject.h"
#include "GamePlay/Pool/PoolEffectParticle.h"
#include "Utils/Utils.h"

namespace Tolvar::GamePlay {

void EffectParticle::PlayLaserHit(Engine::Vec3 pos, Data::BlockColor blockColor) {
    if (ps == nullptr) return;
    ps->transform().SetPosition(pos);
    // A reused copy keeps its last tint, so repainting is needed only when the colour differs.
    if (blockColor != currentColor) {
        currentColor = blockColor;
        const Engine::Color color = Base::Utils::GetHexColorForParticle(blockColor);
        ps->startColor = color;
        for (Engine::ParticleSystem* system : particleSystemNeedChangeColors) {
            if (system != nullptr) system->startColor = color;
        }
    }
    gameObject().SetActive(true);
    ps->Play();
}

void EffectParticle::PlayForBreak(Engine::Vec3 pos, const Engine::Sprite& material) {
    if (ps == nullptr) return;
    ps->transform().SetPosition(pos);
    if (psRenderer != nullptr) psRenderer->material = material;
    ps->gameObject().SetActive(true);
    ps->Play();
}

void EffectParticle::OnDisable() {
    if (ownerPool != nullptr) ownerPool->OnItemFreed(poolIndex);
}

void EffectParticle::Stop() {
    if (ps != nullptr) ps->Stop();
    gameObject().SetActive(false);
}

}  // namespace Tolvar::GamePlay
