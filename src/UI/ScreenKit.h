#pragma once
// The one kit every screen and popup is built with: canvases, rectangles, pictures, captions and
// buttons laid out in reference pixels of the 1080 x 1920 portrait canvas, y up, positions from
// the point `anchor` of the parent (its middle unless told). ScreenBuilder declares a screen's
// widgets on top of these.

#include <functional>
#include <string>

#include "Engine/Button.h"
#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Math.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/Text.h"
#include "UI/BaseButton.h"

namespace Tolvar::UI {

class ScreenKit {
  public:
    static constexpr Engine::Vec2 TopLeft{0, 1};
    static constexpr Engine::Vec2 Top{0.5f, 1};
    static constexpr Engine::Vec2 TopRight{1, 1};
    static constexpr Engine::Vec2 Center{0.5f, 0.5f};
    static constexpr Engine::Vec2 BottomLeft{0, 0};
    static constexpr Engine::Vec2 Bottom{0.5f, 0};
    static constexpr Engine::Vec2 BottomRight{1, 0};

    // The palette shared by every screen.
    static constexpr Engine::Color Backdrop{0.01f, 0.015f, 0.06f, 0.8f};
    static constexpr Engine::Color TextLight{0.95f, 0.97f, 1.0f, 1};
    static constexpr Engine::Color TextSoft{0.72f, 0.78f, 0.98f, 1};
    static constexpr Engine::Color Gold{1.0f, 0.84f, 0.36f, 1};

    struct ButtonParts {
        Engine::GameObject* object = nullptr;
        Engine::Button* button = nullptr;
        BaseButton* press = nullptr;
    };

    // A screen-filling canvas root on `sortingLayer`.
    static Engine::Canvas* CreateCanvas(Engine::Scene& scene, const std::string& name,
                                        const std::string& sortingLayer = "Default",
                                        int sortingOrder = 0);
    // The camera of a popup's scene: it draws nothing of its own; the popup gives it the shared
    // size so that anything in the scene's world lines up with the screen beneath.
    static Engine::Camera* CreatePopupCamera(Engine::Scene& scene);

    static Engine::RectTransform* Rect(Engine::GameObject* parent, const std::string& name,
                                       Engine::Vec2 position, Engine::Vec2 size,
                                       Engine::Vec2 anchor = Center);
    // A rectangle filling its parent.
    static Engine::RectTransform* Stretched(Engine::GameObject* parent, const std::string& name);
    static Engine::Image* Picture(Engine::GameObject* parent, const std::string& name,
                                  const std::string& sprite, Engine::Vec2 position,
                                  Engine::Vec2 size, Engine::Color color = Engine::Color::White(),
                                  Engine::Vec2 anchor = Center);
    static Engine::Text* Caption(Engine::GameObject* parent, const std::string& name,
                                 const std::string& text, Engine::Vec2 position, Engine::Vec2 size,
                                 float fontSize, Engine::Color color = TextLight, bool bold = false,
                                 Engine::Vec2 anchor = Center);
    // A full-screen dark layer that also swallows presses meant for the screen beneath.
    static Engine::Image* BackdropLayer(Engine::GameObject* parent,
                                        const std::string& name = "Backdrop");
    // A pressable picture: a press plays the shared grow-and-return with its click; `onPressed`
    // runs when that animation is over (a second press during it is ignored).
    static ButtonParts PressButton(Engine::GameObject* parent, const std::string& name,
                                   const std::string& sprite, Engine::Vec2 position,
                                   Engine::Vec2 size, std::function<void()> onPressed,
                                   Engine::Vec2 anchor = Center);
    // As PressButton, but `onPressed` runs at once with the press (the animation plays along).
    static ButtonParts InstantButton(Engine::GameObject* parent, const std::string& name,
                                     const std::string& sprite, Engine::Vec2 position,
                                     Engine::Vec2 size, std::function<void()> onPressed,
                                     Engine::Vec2 anchor = Center);
};

}  // namespace Tolvar::UI
