/*
 * Turns a safe rectangle in pixels into anchor fractions for the panel on the same object. Awake
 * takes the screen size from the app and leaves the panel untouched when either is missing; an
 * override held in process state replaces the full-screen default.
 */
#include "UI/SafeArea.h"

#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/ProcessState.h"

namespace Tolvar::UI {

namespace {
struct Override {
    std::optional<Engine::Rect> safeArea;
};

// Returns a reference, so the same accessor serves for reading and for assigning.
std::optional<Engine::Rect>& SafeAreaOverride() {
    return Engine::ProcessState::Get<Override>().safeArea;
}
}  // namespace

Engine::Rect SafeArea::ScreenSafeArea(Engine::Int2 screenSize) {
    if (SafeAreaOverride().has_value()) return *SafeAreaOverride();
    return {0, 0, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y)};
}

// An empty optional brings back the full screen. Panels already awake keep their anchors, so set
// this before they are created.
void SafeArea::SetSafeAreaOverride(std::optional<Engine::Rect> safeArea) {
    SafeAreaOverride() = safeArea;
}

void SafeArea::ApplySafeArea(Engine::RectTransform& rect, Engine::Rect safeArea,
                             Engine::Int2 screen) {
    // A zero-sized screen (a window being created) has no meaningful fractions: keep the panel
    // full screen rather than dividing by zero.
    if (screen.x <= 0 || screen.y <= 0) return;
    const float w = static_cast<float>(screen.x);
    const float h = static_cast<float>(screen.y);
    // On a 1000 x 2000 screen, a safe area at y 100 with height 1800 gives vertical anchors 0.05
    // and 0.95.
    rect.anchorMin = {safeArea.x / w, safeArea.y / h};
    rect.anchorMax = {(safeArea.x + safeArea.w) / w, (safeArea.y + safeArea.h) / h};
}

void SafeArea::Awake() {
    Panel = GetComponent<Engine::RectTransform>();
    if (Panel == nullptr) return;
    Engine::App* app = Engine::App::Current();
    if (app == nullptr) return;
    const Engine::Int2 screen = app->ScreenSize();
    ApplySafeArea(*Panel, ScreenSafeArea(screen), screen);
}

}  // namespace Tolvar::UI
