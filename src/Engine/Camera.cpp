/*
 * Picks the camera a frame is seen through and converts between world units (y up) and screen
 * pixels (y down). Both conversions share one scale, taken from the screen height and
 * orthographicSize, and ask the App for the screen size on each call, taking 540 by 960 without an
 * App.
 */
#include "Engine/Camera.h"

#include "Engine/App.h"
#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/GameObject.h"

namespace Engine {

namespace {

Int2 Screen() {
    App* app = App::Current();
    return app != nullptr ? app->ScreenSize() : Int2{540, 960};
}

bool Usable(const Camera& camera) {
    const Scene* scene = camera.gameObject().GetScene();
    return camera.IsActiveAndEnabled() && scene != nullptr && scene->IsActivated();
}

}  // namespace

Camera* Camera::Main() {
    EngineState* s = EngineCore::State();
    if (s == nullptr) return nullptr;
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : s->cameras) {
        Camera* camera = ref.Get();
        if (camera == nullptr || !Usable(*camera)) continue;
        // A tagged camera wins at once; the first usable one is only a fallback while the search
        // goes on.
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

float Camera::Aspect() const {
    const Int2 size = Screen();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

float Camera::PixelsPerUnit() const {
    const Int2 size = Screen();
    return orthographicSize > 0 ? static_cast<float>(size.y) / (2 * orthographicSize) : 1.0f;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Int2 size = Screen();
    const Vec3 centre = transform().Position();
    // With orthographicSize 5 on a 540 by 960 screen a unit is 96 pixels, so a point 1 right of
    // and 1 above the centre lands at (366, 384).
    const float ppu = PixelsPerUnit();
    return {static_cast<float>(size.x) / 2 + (world.x - centre.x) * ppu,
            static_cast<float>(size.y) / 2 - (world.y - centre.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const Int2 size = Screen();
    const Vec3 centre = transform().Position();
    const float ppu = PixelsPerUnit();
    return {centre.x + (screen.x - static_cast<float>(size.x) / 2) / ppu,
            centre.y - (screen.y - static_cast<float>(size.y) / 2) / ppu, 0};
}

}  // namespace Engine
