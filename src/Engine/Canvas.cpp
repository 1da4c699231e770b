#include "Engine/Canvas.h"

#include <cmath>

#include "Engine/App.h"

namespace Engine {

float Canvas::ScaleFactor() const {
    App* app = App::Current();
    const Int2 screen = app != nullptr ? app->ScreenSize() : Int2{540, 960};
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        return 1;
    }
    // Blend width and height matching in log space, so halving one and doubling the other is
    // neutral at 0.5.
    const float logWidth = std::log2(static_cast<float>(screen.x) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.y) / referenceResolution.y);
    const float match = Clamp01(matchWidthOrHeight);
    return std::exp2(Lerp(logWidth, logHeight, match));
}

}  // namespace Engine
