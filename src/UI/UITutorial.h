#pragma once
// The tutorial's text box at the bottom of the gameplay screen.

#include <optional>
#include <string>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"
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
    int maxCharsPerLine = 28;
    // The box is sized to its text: this much height per line (reference pixels) and this
    // much more above and below the lines. Its bottom edge stays where the template put it.
    float lineHeight = 68;
    float boxPadding = 42;
    // Where the box stands (the area's own units): its distance to the screen's sides and its
    // bottom edge. Where it would cover the board there, it moves down beside the show/hide
    // button (that far from the right side) if the screen is wide enough to keep it this wide.
    float sideMargin = 50;
    float boxBottom = 230;
    float besideButtonBottom = 50;
    float besideButtonClearance = 210;
    float minBoxWidth = 900;
    float boardGap = 12;

    // With a text: shows it in the box. Without: hides the box. The flag has no effect.
    void ShowNextDetail(bool showBgOverlay, const std::optional<std::string>& strText);
    void HideAndWaitToNextStep();

    // `text` broken at spaces into as few lines of at most `maxChars` characters as it needs (a
    // longer word keeps a line of its own), their lengths as even as that many lines allow.
    static std::string WrapLines(const std::string& text, int maxChars);
    // The box's height for `lines` lines of text.
    float BoxHeight(int lines) const {
        return static_cast<float>(lines) * lineHeight + 2 * boxPadding;
    }

  protected:
    void LateUpdate() override;

  private:
    // Sizes the box to its lines and puts it below the board.
    void PlaceBox();
    // The board's lower edge on the screen (minus infinity without a board).
    static float BoardBottomOnScreen();

    Engine::Tween popTween;
    int shownLines = 0;
    Engine::Vec2 placedFor;
};

}  // namespace Tolvar::UI
