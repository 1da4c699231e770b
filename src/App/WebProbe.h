#pragma once
// What the browser test reads of the running game, as JSON, through the page's exported
// functions lumora_probe() and lumora_cell(row, column): the active scene, the level shown, the
// coins, whether the board takes taps, whether the win popup is open, and where a board cell
// lies on the canvas with the facing of its block. Reading only: nothing here changes the game.

#include <string>

namespace Lumora {

class WebProbe {
  public:
    static std::string State();
    // {"x":..,"y":..} the centre of a board cell in canvas pixels, with "facing" (0-3) when a
    // block stands there; "null" without a board.
    static std::string Cell(int row, int column);
};

}  // namespace Lumora
