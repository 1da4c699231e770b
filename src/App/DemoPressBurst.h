#pragma once
#include <set>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {
class ParticleSystem;
}

namespace Lumora {

// Plays a particle burst where any pointer goes down, anywhere on the screen (UI or not), and
// every `idleInterval` seconds at its home position while nobody presses.
class DemoPressBurst : public Engine::Component {
  public:
    Engine::ParticleSystem* particles = nullptr;
    float idleInterval = 1.0f;
    static constexpr int MaxPointers = 11;

  protected:
    void Start() override;
    void Update() override;

  private:
    void BurstAt(Engine::Vec3 world);

    Engine::Vec3 home_;
    float sinceBurst_ = 0;
    std::set<int> down_;
};

}  // namespace Lumora
