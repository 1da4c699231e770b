#pragma once
// The tutorial's text box at the bottom of the gameplay screen.

#include <optional>
#include <string>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

class UITutorial : public Engine::Component {
  public:
    // Set by the template.
    Engine::GameObject* textBoxObject = nullptr;
    Engine::Text* textDesBottom = nullptr;
    // Longer texts are broken into lines of at most this many characters (at spaces), so they
    // keep their size instead of shrinking to one thin line.
    int maxCharsPerLine = 30;

    // With a text: shows it in the box. Without: hides the box. The flag has no effect.
    void ShowNextDetail(bool showBgOverlay, const std::optional<std::string>& strText);
    void HideAndWaitToNextStep();

    // `text` broken at spaces into lines of at most `maxChars` characters (a longer word keeps
    // a line of its own).
    static std::string WrapLines(const std::string& text, int maxChars);

  private:
    Engine::Tween popTween;
};

}  // namespace Tolvar::UI
