/*
 * Builds scene objects from engine components and returns the component, or the set of button
 * parts, that a caller goes on to adjust. Rect and Stretched make the bare rectangle; Picture and
 * Caption put an image or a text on a Rect, BackdropLayer puts an image on a Stretched one, and
 * both kinds of button grow out of a Picture through MakeButton. Nothing is remembered between
 * calls: what a call makes goes under the parent or into the scene it was given.
 */
#include "UI/ScreenKit.h"

#include <utility>

#include "Data/Const.h"
#include "Engine/Prefab.h"

namespace Tolvar::UI {

Engine::Canvas* ScreenKit::CreateCanvas(Engine::Scene& scene, const std::string& name,
                                        const std::string& sortingLayer, int sortingOrder) {
    Engine::GameObject* object = scene.CreateGameObject(name);
    object->AddComponent<Engine::RectTransform>()->Stretch();
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->sortingLayerName = sortingLayer;
    canvas->sortingOrder = sortingOrder;
    // The unit of the layouts: positions and sizes passed to the functions below are measured
    // against this resolution, so changing it rescales the screens.
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;
    return canvas;
}

Engine::Camera* ScreenKit::CreatePopupCamera(Engine::Scene& scene) {
    Engine::GameObject* object = scene.CreateGameObject("PopupCamera");
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->orthographicSize = Data::Const::DefaultOthoSize;
    camera->depth = 1;
    return camera;
}

Engine::RectTransform* ScreenKit::Rect(Engine::GameObject* parent, const std::string& name,
                                       Engine::Vec2 position, Engine::Vec2 size,
                                       Engine::Vec2 anchor) {
    Engine::GameObject* object = Engine::CreateGameObject(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    // With both anchors at one point the rectangle does not grow with its parent, and sizeDelta is
    // its whole size. Anchor {0.5, 1} with position {0, -10} puts it 10 units below the middle of
    // the parent's top edge.
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Engine::RectTransform* ScreenKit::Stretched(Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* object = Engine::CreateGameObject(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->Stretch();
    return rect;
}

Engine::Image* ScreenKit::Picture(Engine::GameObject* parent, const std::string& name,
                                  const std::string& sprite, Engine::Vec2 position,
                                  Engine::Vec2 size, Engine::Color color, Engine::Vec2 anchor) {
    Engine::RectTransform* rect = Rect(parent, name, position, size, anchor);
    auto* image = rect->gameObject().AddComponent<Engine::Image>();
    // An empty name leaves the sprite unset, while the colour below still applies.
    if (!sprite.empty()) image->sprite = Engine::Sprite(sprite);
    image->color = color;
    // Pictures do not catch presses, so an icon laid over a button leaves the press to the button.
    // MakeButton turns this back on for its background.
    image->raycastTarget = false;
    return image;
}

Engine::Text* ScreenKit::Caption(Engine::GameObject* parent, const std::string& name,
                                 const std::string& text, Engine::Vec2 position, Engine::Vec2 size,
                                 float fontSize, Engine::Color color, bool bold,
                                 Engine::Vec2 anchor) {
    Engine::RectTransform* rect = Rect(parent, name, position, size, anchor);
    auto* label = rect->gameObject().AddComponent<Engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    return label;
}

Engine::Image* ScreenKit::BackdropLayer(Engine::GameObject* parent, const std::string& name) {
    Engine::RectTransform* rect = Stretched(parent, name);
    auto* image = rect->gameObject().AddComponent<Engine::Image>();
    image->sprite = Engine::Sprite("overlay");
    image->color = Backdrop;
    image->raycastTarget = true;
    return image;
}

namespace {
// The part both buttons share. No listener is attached here, so the caller must connect `button`
// to `press`, or a click plays no animation.
ScreenKit::ButtonParts MakeButton(Engine::GameObject* parent, const std::string& name,
                                  const std::string& sprite, Engine::Vec2 position,
                                  Engine::Vec2 size, Engine::Vec2 anchor) {
    Engine::Image* background =
        ScreenKit::Picture(parent, name, sprite, position, size, Engine::Color::White(), anchor);
    background->raycastTarget = true;
    ScreenKit::ButtonParts parts;
    parts.object = &background->gameObject();
    parts.press = parts.object->AddComponent<BaseButton>();
    parts.button = parts.object->AddComponent<Engine::Button>();
    return parts;
}
}  // namespace

ScreenKit::ButtonParts ScreenKit::PressButton(Engine::GameObject* parent, const std::string& name,
                                              const std::string& sprite, Engine::Vec2 position,
                                              Engine::Vec2 size, std::function<void()> onPressed,
                                              Engine::Vec2 anchor) {
    ButtonParts parts = MakeButton(parent, name, sprite, position, size, anchor);
    // An empty function is left out, since calling an empty std::function throws.
    if (onPressed) parts.press->completedAnimCallback.push_back(std::move(onPressed));
    // The lambda copies this pointer instead of referring to `parts`, a local that is gone once
    // the function returns.
    BaseButton* press = parts.press;
    parts.button->AddListener([press] { press->OnClicked(); });
    return parts;
}

ScreenKit::ButtonParts ScreenKit::InstantButton(Engine::GameObject* parent, const std::string& name,
                                                const std::string& sprite, Engine::Vec2 position,
                                                Engine::Vec2 size, std::function<void()> onPressed,
                                                Engine::Vec2 anchor) {
    ButtonParts parts = MakeButton(parent, name, sprite, position, size, anchor);
    BaseButton* press = parts.press;
    parts.button->AddListener([press] { press->OnClicked(); });
    // Goes on the button itself, not into completedAnimCallback, so it neither waits for the
    // animation nor depends on whether OnClicked ignores a press.
    if (onPressed) parts.button->AddListener(std::move(onPressed));
    return parts;
}

}  // namespace Tolvar::UI
