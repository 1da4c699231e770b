#pragma once
// The stars on the win popup: the row of stars the win earned and "Taps: 7 (fewest 5)" (just
// "Taps: 7" for a level with no rating). Added to the popup's panel the first time it opens.

#include <string>

namespace Engine {
class GameObject;
}

namespace Tolvar::Stars {

class StarAttempt;
class StarRow;

class WinPopupStars {
  public:
    static constexpr const char* RowName = "WinStars";
    static constexpr const char* TapsName = "WinTaps";

    static void Show(Engine::GameObject* panel, const StarAttempt& attempt);
    static std::string TapsText(const StarAttempt& attempt);
};

}  // namespace Tolvar::Stars
