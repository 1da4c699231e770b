#pragma once
#include <string>

#include "Engine/Graphic.h"

namespace Engine {

// A line (or lines, split at '\n') of text in the game font, fitted in its RectTransform.
class Text : public Graphic {
  public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 48;  // reference pixels
    bool bold = false;
    Align alignment = Align::Center;
    bool shadow = true;

    Text() { raycastTarget = false; }

    void AddDrawCommands(DrawListBuilder& list) const override;
};

}  // namespace Engine
