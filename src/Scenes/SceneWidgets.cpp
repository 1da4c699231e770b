/*
 * Creates the canvases, popup cameras and widgets that the scene builders place. Rectangles,
 * pictures, texts and buttons come from Prefabs::PopupWidgets; the helpers here add the anchor, so
 * that a position counts from a chosen point of the parent. CreateLabelButton builds on
 * CreateButton, which uses CreateImage for its icon. Nothing is kept between calls, and the
 * returned pointers refer to objects that live in the scene.
 */
#include "Scenes/SceneWidgets.h"

#include <utility>

#include "Data/Const.h"
#include "Prefabs/PopupWidgets.h"

namespace Tolvar::Scenes {

Engine::Canvas* SceneWidgets::CreateCanvas(Engine::Scene& scene, const std::string& name,
                                           const std::string& sortingLayer, int sortingOrder) {
    Engine::GameObject* object = scene.CreateGameObject(name);
    object->AddComponent<Engine::RectTransform>()->Stretch();
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->sortingLayerName = sortingLayer;
    canvas->sortingOrder = sortingOrder;
    // Layout is in pixels of this size. The 0.5 gives width and height equal weight when the
    // screen has another shape, instead of following just one of them.
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;
    return canvas;
}

Engine::Camera* SceneWidgets::CreatePopupCamera(Engine::Scene& scene) {
    Engine::GameObject* object = scene.CreateGameObject("PopupCamera");
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->orthographicSize = Data::Const::DefaultOthoSize;
    // Orders this camera against those of the screens, which are built without setting a depth. It
    // also gets no MainCamera tag, unlike theirs.
    camera->depth = 1;
    return camera;
}

// The popups' widget helpers build the same pieces; screens only add the anchor to place them by.
Engine::RectTransform* SceneWidgets::CreateRect(Engine::GameObject* parent, const std::string& name,
                                                Engine::Vec2 anchor, Engine::Vec2 position,
                                                Engine::Vec2 size) {
    return Prefabs::PopupWidgets::Rect(parent, name, position, size, anchor);
}

Engine::RectTransform* SceneWidgets::CreateStretched(Engine::GameObject* parent,
                                                     const std::string& name) {
    return Prefabs::PopupWidgets::Stretched(parent, name);
}

Engine::Image* SceneWidgets::CreateImage(Engine::GameObject* parent, const std::string& name,
                                         const std::string& sprite, Engine::Vec2 anchor,
                                         Engine::Vec2 position, Engine::Vec2 size,
                                         Engine::Color color) {
    Engine::Image* image =
        Prefabs::PopupWidgets::Picture(parent, name, sprite, position, size, color);
    // Picture is called without an anchor, so it is set afterwards. Giving both corners the same
    // point keeps the size fixed instead of stretching it with the parent.
    image->GetComponent<Engine::RectTransform>()->SetAnchors(anchor, anchor);
    return image;
}

Engine::Text* SceneWidgets::CreateText(Engine::GameObject* parent, const std::string& name,
                                       const std::string& text, Engine::Vec2 anchor,
                                       Engine::Vec2 position, Engine::Vec2 size, float fontSize,
                                       Engine::Color color, bool bold) {
    Engine::Text* label =
        Prefabs::PopupWidgets::Caption(parent, name, text, position, size, fontSize, color, bold);
    label->GetComponent<Engine::RectTransform>()->SetAnchors(anchor, anchor);
    return label;
}

Engine::GameObject* SceneWidgets::CreateButton(Engine::GameObject* parent, const std::string& name,
                                               const std::string& sprite, const std::string& icon,
                                               Engine::Vec2 anchor, Engine::Vec2 position,
                                               Engine::Vec2 size, std::function<void()> onPressed) {
    Engine::GameObject* object = Prefabs::PopupWidgets::PressButton(parent, name, sprite, position,
                                                                    size, std::move(onPressed))
                                     .object;
    object->GetComponent<Engine::RectTransform>()->SetAnchors(anchor, anchor);
    // An empty name means no icon child. Otherwise the icon is centred at 55 percent of the
    // button's size: 88 by 88 pixels on a 160-pixel button.
    if (!icon.empty()) {
        CreateImage(object, "Icon", icon, Center, {0, 0}, {size.x * 0.55f, size.y * 0.55f});
    }
    return object;
}

Engine::GameObject* SceneWidgets::CreateLabelButton(Engine::GameObject* parent,
                                                    const std::string& name,
                                                    const std::string& sprite,
                                                    const std::string& label, Engine::Vec2 anchor,
                                                    Engine::Vec2 position, Engine::Vec2 size,
                                                    std::function<void()> onPressed) {
    // No icon name is passed, which leaves the face free for the label.
    Engine::GameObject* object =
        CreateButton(parent, name, sprite, "", anchor, position, size, std::move(onPressed));
    // The font follows the button's height alone: a 500 by 116 button gets a 480 by 106 text box
    // and a font size of 116 * 0.42 = 48.72, so a longer label needs a wider button.
    CreateText(object, "Label", label, Center, {0, 4}, {size.x - 20, size.y - 10}, size.y * 0.42f,
               Engine::Color::White(), true);
    return object;
}

}  // namespace Tolvar::Scenes
