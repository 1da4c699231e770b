#pragma once
// Small helpers for building screens in code: canvases, rectangles, images, texts and buttons
// laid out in reference pixels of a 1080 x 1920 portrait canvas.

#include <functional>
#include <string>

#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Math.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/Text.h"

namespace Tolvar::Scenes {

class SceneWidgets {
  public:
    // A screen-filling canvas root on `sortingLayer`.
    static Engine::Canvas* CreateCanvas(Engine::Scene& scene, const std::string& name,
                                        const std::string& sortingLayer = "Default",
                                        int sortingOrder = 0);
    // The camera of a popup's scene: it draws nothing of its own; the popup gives it the shared
    // size so that anything in the scene's world lines up with the screen beneath.
    static Engine::Camera* CreatePopupCamera(Engine::Scene& scene);
    // A rectangle anchored at `anchor` (both corners) of its parent.
    static Engine::RectTransform* CreateRect(Engine::GameObject* parent, const std::string& name,
                                             Engine::Vec2 anchor, Engine::Vec2 position,
                                             Engine::Vec2 size);
    // A rectangle filling its parent.
    static Engine::RectTransform* CreateStretched(Engine::GameObject* parent,
                                                  const std::string& name);
    static Engine::Image* CreateImage(Engine::GameObject* parent, const std::string& name,
                                      const std::string& sprite, Engine::Vec2 anchor,
                                      Engine::Vec2 position, Engine::Vec2 size,
                                      Engine::Color color = Engine::Color::White());
    static Engine::Text* CreateText(Engine::GameObject* parent, const std::string& name,
                                    const std::string& text, Engine::Vec2 anchor,
                                    Engine::Vec2 position, Engine::Vec2 size, float fontSize,
                                    Engine::Color color = Engine::Color::White(),
                                    bool bold = false);
    // A pressable picture with an optional icon on top. The press plays the shared grow-and-
    // return animation with its click, and `onPressed` runs when the animation is over, so a
    // quick second press during it is ignored.
    static Engine::GameObject* CreateButton(Engine::GameObject* parent, const std::string& name,
                                            const std::string& sprite, const std::string& icon,
                                            Engine::Vec2 anchor, Engine::Vec2 position,
                                            Engine::Vec2 size, std::function<void()> onPressed);
    // A flat, readable label button (the test controls).
    static Engine::GameObject* CreateLabelButton(Engine::GameObject* parent,
                                                 const std::string& name, const std::string& sprite,
                                                 const std::string& label, Engine::Vec2 anchor,
                                                 Engine::Vec2 position, Engine::Vec2 size,
                                                 std::function<void()> onPressed);

    static constexpr Engine::Vec2 TopLeft{0, 1};
    static constexpr Engine::Vec2 Top{0.5f, 1};
    static constexpr Engine::Vec2 TopRight{1, 1};
    static constexpr Engine::Vec2 Center{0.5f, 0.5f};
    static constexpr Engine::Vec2 BottomLeft{0, 0};
    static constexpr Engine::Vec2 Bottom{0.5f, 0};
    static constexpr Engine::Vec2 BottomRight{1, 0};
};

}  // namespace Tolvar::Scenes
