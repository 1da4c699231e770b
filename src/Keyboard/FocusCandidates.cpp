/*
 * Walks the objects of the loaded scenes and turns those that would take a press at their centre
 * into candidates with a pixel rectangle. Collect hands each object to Describe, which settles
 * whether it is a pressable UI element or a turnable block, then tests the rectangle and last the
 * press itself. Nothing is kept between calls, so a candidate holds only for the moment it was
 * worked out.
 */
#include "Keyboard/FocusCandidates.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Data/BlockState.h"
#include "Data/BlockType.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/Button.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/PointerDispatcher.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "UI/UILevelItem.h"

namespace Tolvar::Keyboard {

namespace {

// Smaller than this (a button still growing from nothing) is not yet there to press.
constexpr float kSmallest = 8;

// Climbs from the object hit towards the root, so a hit on a button's child counts for the button.
// A null `inner`, when nothing was hit, gives false.
bool Inside(const Engine::GameObject* inner, const Engine::GameObject& outer) {
    for (const Engine::GameObject* o = inner; o != nullptr; o = o->Parent()) {
        if (o == &outer) return true;
    }
    return false;
}

// Only the centre has to lie on the screen, as the press lands there; an element partly cut off by
// the edge still counts.
bool Visible(Engine::Rect rect, Engine::Rect screen) {
    return rect.w >= kSmallest && rect.h >= kSmallest && screen.Contains(rect.Center());
}

bool TakesPresses(const Engine::GameObject& object) {
    if (const auto* button = object.GetComponent<Engine::Button>()) {
        if (button->IsActiveAndEnabled() && button->interactable) return true;
    }
    const auto* item = object.GetComponent<UI::UILevelItem>();
    return item != nullptr && item->IsActiveAndEnabled();
}

bool TurnableBlock(const Controller::BlockBase& block) {
    const Data::BlockType type = block.CurrentType();
    return block.IsActiveAndEnabled() &&
           (type == Data::BlockType::LaserSource || type == Data::BlockType::Bounce) &&
           block.CurrentState() != Data::BlockState::Complete;
}

// World y runs up and screen y down, so the corners swap vertically: a = (100, 300) and b = (160,
// 240) give x 100, y 240, 60 wide and 60 high. Two corners are enough only while the camera is not
// rolled.
Engine::Rect ScreenBounds(const Engine::Camera& camera, Engine::Rect world) {
    const Engine::Vec2 a = camera.WorldToScreen({world.x, world.y, 0});
    const Engine::Vec2 b = camera.WorldToScreen({world.x + world.w, world.y + world.h, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

bool FocusCandidates::PressReaches(Engine::Vec2 screen, const Engine::GameObject& object) {
    Engine::GameObject* target = Engine::PointerDispatcher::UiTarget(screen);
    // The world is asked only when no UI takes the point, so a panel over a block keeps that block
    // out.
    if (target == nullptr) {
        if (Engine::Camera* camera = Engine::Camera::Main())
            target = Engine::PointerDispatcher::WorldTarget(camera->ScreenToWorld(screen).XY());
    }
    return Inside(target, object);
}

std::optional<FocusCandidate> FocusCandidates::Describe(Engine::GameObject& object,
                                                        Engine::Rect screen) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return std::nullopt;
    FocusCandidate candidate;
    candidate.object = &object;
    if (TakesPresses(object)) {
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        if (rect == nullptr) return std::nullopt;
        candidate.screenRect = rect->ScreenRect();
    } else if (const auto* block = object.GetComponent<Controller::BlockBase>()) {
        Engine::Camera* camera = Engine::Camera::Main();
        const auto* collider = object.GetComponent<Engine::BoxCollider2D>();
        if (camera == nullptr || collider == nullptr || !collider->Enabled() ||
            !TurnableBlock(*block))
            return std::nullopt;
        candidate.screenRect = ScreenBounds(*camera, collider->WorldBounds());
        candidate.isBlock = true;
        // A block in mid-turn stays a candidate with `ready` false, so the focus can rest on it
        // while a press waits.
        candidate.ready = block->CurrentState() == Data::BlockState::Idle;
    } else {
        return std::nullopt;
    }
    // Cheap tests first: a press is worked out only for what shows.
    if (!Visible(candidate.screenRect, screen) ||
        !PressReaches(candidate.screenRect.Center(), object))
        return std::nullopt;
    return candidate;
}

std::vector<FocusCandidate> FocusCandidates::Collect(Engine::Rect screen) {
    std::vector<FocusCandidate> found;
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (std::optional<FocusCandidate> candidate = Describe(*object, screen))
                found.push_back(*candidate);
        }
    }
    return found;
}

}  // namespace Tolvar::Keyboard
