#pragma once
// What the page around the game hears of it, and what it hands back: the browser's back
// navigation arrives as the back key (lumora_back), a won level is told to the page (it then asks
// the browser to keep the store), and so is the end of the game, after the quit question, so the
// page can leave. A shared level's link comes in with the page's address at start and, while the
// game runs, when the address's fragment changes (lumora_open_link); once taken it is cleared from
// the address.

#include "Data/LevelResult.h"

namespace Lumora {

class WebPageEvents {
  public:
    // Listens for the ends of levels for the rest of the page's life.
    static void Install();
    // The game has ended: the page may leave.
    static void Ended();

  private:
    void OnLevelEnd(Tolvar::Data::LevelResult result);
};

}  // namespace Lumora
