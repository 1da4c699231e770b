#pragma once
// Buttons that features add to the home screen (a daily puzzle, the player's own levels), shown
// in one row under LEVELS in the order added. Installed once when the program starts; the list
// lives with the process's other state and goes with its reset. With none listed, home looks as
// it always did.

#include <functional>
#include <string>
#include <vector>

namespace Tolvar::UI {

class HomeButtonList {
  public:
    struct Button {
        std::string name;    // the button's object, e.g. "ButtonDaily"
        std::string sprite;  // its picture, e.g. "button_blue"
        std::string label;   // shown exactly
        std::function<void()> onPress;
    };

    // A button with the name of one listed already replaces it.
    static void Add(Button button);
    static const std::vector<Button>& Buttons();
};

}  // namespace Tolvar::UI
