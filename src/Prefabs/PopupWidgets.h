#pragma once
// Building blocks for the popups and widgets: rectangles, pictures, captions and buttons laid out
// in reference pixels of the 1080 x 1920 portrait canvas, y up, positions from the parent's
// anchor point.

#include <functional>
#include <string>

#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Math.h"
#include "Engine/RectTransform.h"
#include "Engine/Text.h"
#include "UI/BaseButton.h"

namespace Tolvar::Prefabs {

class PopupWidgets {
  public:
    static constexpr Engine::Vec2 Center{0.5f, 0.5f};

    // The palette shared by every popup.
    static constexpr Engine::Color Backdrop{0.01f, 0.015f, 0.06f, 0.8f};
    static constexpr Engine::Color TextLight{0.95f, 0.97f, 1.0f, 1};
    static constexpr Engine::Color TextSoft{0.72f, 0.78f, 0.98f, 1};
    static constexpr Engine::Color Gold{1.0f, 0.84f, 0.36f, 1};

    struct ButtonParts {
        Engine::GameObject* object = nullptr;
        Engine::Button* button = nullptr;
        UI::BaseButton* press = nullptr;
    };

    static Engine::RectTransform* Rect(Engine::GameObject* parent, const std::string& name,
                                       Engine::Vec2 position, Engine::Vec2 size,
                                       Engine::Vec2 anchor = Center);
    static Engine::RectTransform* Stretched(Engine::GameObject* parent, const std::string& name);
    static Engine::Image* Picture(Engine::GameObject* parent, const std::string& name,
                                  const std::string& sprite, Engine::Vec2 position,
                                  Engine::Vec2 size, Engine::Color color = Engine::Color::White());
    static Engine::Text* Caption(Engine::GameObject* parent, const std::string& name,
                                 const std::string& text, Engine::Vec2 position, Engine::Vec2 size,
                                 float fontSize, Engine::Color color = TextLight,
                                 bool bold = false);
    // A full-screen dark layer that also swallows presses meant for the screen beneath.
    static Engine::Image* BackdropLayer(Engine::GameObject* parent);
    // A pressable picture: a press plays the shared grow-and-return with its click; `onPressed`
    // runs when that animation is over (a second press during it is ignored).
    static ButtonParts PressButton(Engine::GameObject* parent, const std::string& name,
                                   const std::string& sprite, Engine::Vec2 position,
                                   Engine::Vec2 size, std::function<void()> onPressed);
    // As PressButton, but `onPressed` runs at once with the press (the animation plays along).
    static ButtonParts InstantButton(Engine::GameObject* parent, const std::string& name,
                                     const std::string& sprite, Engine::Vec2 position,
                                     Engine::Vec2 size, std::function<void()> onPressed);
};

}  // namespace Tolvar::Prefabs
