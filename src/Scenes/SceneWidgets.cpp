#include "Scenes/SceneWidgets.h"

#include <utility>

#include "Engine/Button.h"
#include "UI/BaseButton.h"

namespace Tolvar::Scenes {

Engine::Canvas* SceneWidgets::CreateCanvas(Engine::Scene& scene, const std::string& name,
                                           const std::string& sortingLayer, int sortingOrder) {
    Engine::GameObject* object = scene.CreateGameObject(name);
    object->AddComponent<Engine::RectTransform>()->Stretch();
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->sortingLayerName = sortingLayer;
    canvas->sortingOrder = sortingOrder;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;
    return canvas;
}

Engine::RectTransform* SceneWidgets::CreateRect(Engine::GameObject* parent, const std::string& name,
                                                Engine::Vec2 anchor, Engine::Vec2 position,
                                                Engine::Vec2 size) {
    Engine::GameObject* object = parent->GetScene()->CreateGameObject(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Engine::RectTransform* SceneWidgets::CreateStretched(Engine::GameObject* parent,
                                                     const std::string& name) {
    Engine::GameObject* object = parent->GetScene()->CreateGameObject(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->Stretch();
    return rect;
}

Engine::Image* SceneWidgets::CreateImage(Engine::GameObject* parent, const std::string& name,
                                         const std::string& sprite, Engine::Vec2 anchor,
                                         Engine::Vec2 position, Engine::Vec2 size,
                                         Engine::Color color) {
    Engine::RectTransform* rect = CreateRect(parent, name, anchor, position, size);
    auto* image = rect->gameObject().AddComponent<Engine::Image>();
    if (!sprite.empty()) image->sprite = Engine::Sprite(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Engine::Text* SceneWidgets::CreateText(Engine::GameObject* parent, const std::string& name,
                                       const std::string& text, Engine::Vec2 anchor,
                                       Engine::Vec2 position, Engine::Vec2 size, float fontSize,
                                       Engine::Color color, bool bold) {
    Engine::RectTransform* rect = CreateRect(parent, name, anchor, position, size);
    auto* label = rect->gameObject().AddComponent<Engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    return label;
}

Engine::GameObject* SceneWidgets::CreateButton(Engine::GameObject* parent, const std::string& name,
                                               const std::string& sprite, const std::string& icon,
                                               Engine::Vec2 anchor, Engine::Vec2 position,
                                               Engine::Vec2 size, std::function<void()> onPressed) {
    Engine::Image* background = CreateImage(parent, name, sprite, anchor, position, size);
    background->raycastTarget = true;
    Engine::GameObject* object = &background->gameObject();
    if (!icon.empty()) {
        CreateImage(object, "Icon", icon, Center, {0, 0}, {size.x * 0.55f, size.y * 0.55f});
    }
    auto* press = object->AddComponent<UI::BaseButton>();
    if (onPressed) press->completedAnimCallback.push_back(std::move(onPressed));
    auto* button = object->AddComponent<Engine::Button>();
    button->AddListener([press] { press->OnClicked(); });
    return object;
}

Engine::GameObject* SceneWidgets::CreateLabelButton(Engine::GameObject* parent,
                                                    const std::string& name,
                                                    const std::string& sprite,
                                                    const std::string& label, Engine::Vec2 anchor,
                                                    Engine::Vec2 position, Engine::Vec2 size,
                                                    std::function<void()> onPressed) {
    Engine::GameObject* object =
        CreateButton(parent, name, sprite, "", anchor, position, size, std::move(onPressed));
    CreateText(object, "Label", label, Center, {0, 4}, {size.x - 20, size.y - 10}, size.y * 0.42f,
               Engine::Color::White(), true);
    return object;
}

}  // namespace Tolvar::Scenes
