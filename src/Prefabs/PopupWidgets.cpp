/*
 * Builds the object trees behind popup elements: each call makes a child of the given parent and
 * hands back the part the caller may go on adjusting. Rect makes the fixed-size rectangles and
 * Stretched the parent-filling ones, and the picture, caption and backdrop builders add something
 * to draw on them. Both kinds of button start as a Picture inside MakeButton and differ in where
 * the caller's function is hooked: on the end of the press animation or on the button itself.
 */
#include "Prefabs/PopupWidgets.h"

#include <utility>

#include "Engine/Prefab.h"

namespace Tolvar::Prefabs {

// Both anchors get the same point, so sizeDelta is the full size and not a margin to the parent's
// edges. A caller that spreads the anchors afterwards has to set sizeDelta again on that axis, for
// example to -100 for a margin of 50 on each side.
Engine::RectTransform* PopupWidgets::Rect(Engine::GameObject* parent, const std::string& name,
                                          Engine::Vec2 position, Engine::Vec2 size,
                                          Engine::Vec2 anchor) {
    Engine::GameObject* object = Engine::CreateGameObject(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Engine::RectTransform* PopupWidgets::Stretched(Engine::GameObject* parent,
                                               const std::string& name) {
    Engine::GameObject* object = Engine::CreateGameObject(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->Stretch();
    return rect;
}

Engine::Image* PopupWidgets::Picture(Engine::GameObject* parent, const std::string& name,
                                     const std::string& sprite, Engine::Vec2 position,
                                     Engine::Vec2 size, Engine::Color color) {
    Engine::RectTransform* rect = Rect(parent, name, position, size);
    auto* image = rect->gameObject().AddComponent<Engine::Image>();
    // An empty name leaves the image's sprite as the component was created; the colour still
    // applies.
    if (!sprite.empty()) image->sprite = Engine::Sprite(sprite);
    image->color = color;
    // Pictures are decoration by default and must not catch presses; a caller that needs them to
    // sets this back to true.
    image->raycastTarget = false;
    return image;
}

Engine::Text* PopupWidgets::Caption(Engine::GameObject* parent, const std::string& name,
                                    const std::string& text, Engine::Vec2 position,
                                    Engine::Vec2 size, float fontSize, Engine::Color color,
                                    bool bold) {
    Engine::RectTransform* rect = Rect(parent, name, position, size);
    auto* label = rect->gameObject().AddComponent<Engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    return label;
}

Engine::Image* PopupWidgets::BackdropLayer(Engine::GameObject* parent) {
    Engine::RectTransform* rect = Stretched(parent, "Backdrop");
    auto* image = rect->gameObject().AddComponent<Engine::Image>();
    image->sprite = Engine::Sprite("overlay");
    image->color = Backdrop;
    image->raycastTarget = true;
    return image;
}

namespace {
PopupWidgets::ButtonParts MakeButton(Engine::GameObject* parent, const std::string& name,
                                     const std::string& sprite, Engine::Vec2 position,
                                     Engine::Vec2 size) {
    Engine::Image* background = PopupWidgets::Picture(parent, name, sprite, position, size);
    // Picture has just switched this off, and without it the button would receive no presses.
    background->raycastTarget = true;
    PopupWidgets::ButtonParts parts;
    parts.object = &background->gameObject();
    parts.press = parts.object->AddComponent<UI::BaseButton>();
    parts.button = parts.object->AddComponent<Engine::Button>();
    return parts;
}
}  // namespace

PopupWidgets::ButtonParts PopupWidgets::PressButton(Engine::GameObject* parent,
                                                    const std::string& name,
                                                    const std::string& sprite,
                                                    Engine::Vec2 position, Engine::Vec2 size,
                                                    std::function<void()> onPressed) {
    ButtonParts parts = MakeButton(parent, name, sprite, position, size);
    // An empty function is left out, since calling an empty std::function throws.
    if (onPressed) parts.press->completedAnimCallback.push_back(std::move(onPressed));
    // The listener outlives this call, so it captures a copy of the component pointer; a reference
    // to the local parts would dangle.
    UI::BaseButton* press = parts.press;
    parts.button->AddListener([press] { press->OnClicked(); });
    return parts;
}

PopupWidgets::ButtonParts PopupWidgets::InstantButton(Engine::GameObject* parent,
                                                      const std::string& name,
                                                      const std::string& sprite,
                                                      Engine::Vec2 position, Engine::Vec2 size,
                                                      std::function<void()> onPressed) {
    ButtonParts parts = MakeButton(parent, name, sprite, position, size);
    UI::BaseButton* press = parts.press;
    parts.button->AddListener([press] { press->OnClicked(); });
    // Hooked on the button and not in completedAnimCallback, so it does not wait for the animation
    // that OnClicked starts.
    if (onPressed) parts.button->AddListener(std::move(onPressed));
    return parts;
}

}  // namespace Tolvar::Prefabs
