/*
 * Moves one shared particle system to each new press and restarts the idle countdown, which falls
 * back to the position stored in Start.
 */
#include "App/DemoPressBurst.h"

#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/ParticleSystem.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

namespace Lumora {

void DemoPressBurst::Start() {
    home_ = transform().Position();
    BurstAt(home_);
}

void DemoPressBurst::BurstAt(Engine::Vec3 world) {
    if (particles == nullptr) return;
    particles->transform().SetPosition({world.x, world.y, 0});
    particles->Play();
    sinceBurst_ = 0;
}

void DemoPressBurst::Update() {
    sinceBurst_ += Engine::Time::DeltaTime();
    for (int id = 0; id < MaxPointers; ++id) {
        Engine::Vec2 screen;
        bool isDown = Engine::Input::GetPointer(id, &screen);
        // insert reports true only for an id not yet in the set, so a held pointer bursts once
        // until its release erases it.
        if (isDown && down_.insert(id).second) {
            Engine::Camera* camera = Engine::Camera::Main();
            if (camera != nullptr) BurstAt(camera->ScreenToWorld(screen));
        } else if (!isDown) {
            down_.erase(id);
        }
    }
    if (sinceBurst_ >= idleInterval && down_.empty()) BurstAt(home_);
    // Asks for a frame when the idle interval runs out: 0.4 s after a burst with an interval of 1,
    // that is 0.6 s ahead.
    Engine::Time::RequestFrameAt(Engine::Time::GameTime() + (idleInterval - sinceBurst_));
}

}  // namespace Lumora
