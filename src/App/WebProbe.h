#pragma once
// What the browser test reads of the running game, as JSON, through the page's exported
// functions lumora_probe(), lumora_cell(row, column) and lumora_widget(name): the active scene,
// the level shown, the coins, whether the board takes taps, whether the win popup or the quit
// question is open, how many frames the loop has stepped and drawn, how far the level list is
// scrolled, where a board cell lies on the canvas with the facing of its block, and where a named
// widget lies, where the keyboard's focus ring stands, and the daily screen's day and the daily
// in play. Reading only: nothing here changes the game.

#include <string>

namespace Lumora {

class WebProbe {
  public:
    static std::string State();
    // {"x":..,"y":..} the centre of a board cell in canvas pixels, with "facing" (0-3) and
    // "idle" (a press would turn it) when a block stands there; "null" without a board.
    static std::string Cell(int row, int column);
    // {"x":..,"y":..,"w":..,"h":..} the rectangle of the first shown widget called `name`, in
    // canvas pixels from the top left; "null" when none is shown.
    static std::string Widget(const std::string& name);
};

}  // namespace Lumora
