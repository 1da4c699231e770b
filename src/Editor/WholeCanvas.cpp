/*
 * Recomputes the canvas match from the current screen size on every update, so a resized window or
 * turned phone is followed without any event.
 */
#include "Editor/WholeCanvas.h"

#include "Engine/App.h"
#include "Engine/GameObject.h"

namespace Tolvar::Editor {

float WholeCanvas::MatchFor(Engine::Int2 screen, Engine::Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.y <= 0) return 0.5f;
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    // 1080 x 1920 gives 0.5625: a 1920 x 1080 screen (1.78) matches height, an equal shape width.
    return aspect > reference.x / reference.y ? 1.0f : 0.0f;
}

void WholeCanvas::Fit() {
    auto* canvas = gameObject().GetComponent<Engine::Canvas>();
    Engine::App* app = Engine::App::Current();
    if (canvas == nullptr || app == nullptr) return;
    const float match = MatchFor(app->ScreenSize(), canvas->referenceResolution);
    if (canvas->matchWidthOrHeight != match) canvas->matchWidthOrHeight = match;
}

}  // namespace Tolvar::Editor
