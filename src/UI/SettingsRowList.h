#pragma once
// Switch rows that features add to both settings panels, after the game's own: each has a name
// for its object, an icon, a label (the in-game panel shows it), what it shows and what a press
// does. Installed once when the program starts; the list lives with the process's other state
// and goes with its reset.

#include <functional>
#include <string>
#include <vector>

namespace Tolvar::UI {

class SettingsRowList {
  public:
    struct Row {
        std::string name;   // the row's object, e.g. "RowRelaxed"
        std::string icon;   // a sprite name
        std::string label;  // shown exactly
        std::function<bool()> isOn;
        std::function<void()> flip;  // stores the switch; the panel shows isOn() after it
    };

    // A row with the name of one listed already replaces it.
    static void Add(Row row);
    static const std::vector<Row>& Rows();
};

}  // namespace Tolvar::UI
