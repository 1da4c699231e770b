/*
 * Advances the z angle by speed times frame time, then requests another frame so turning
 * continues.
 */
#include "App/DemoSpinner.h"

#include "Engine/Time.h"
#include "Engine/Transform.h"

namespace Lumora {

void DemoSpinner::Update() {
    Engine::Transform& t = transform();
    t.SetLocalRotationZ(t.LocalRotationZ() + degreesPerSecond * Engine::Time::DeltaTime());
    Engine::Time::RequestFrame();
}

}  // namespace Lumora
