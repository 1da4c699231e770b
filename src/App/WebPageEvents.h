#pragma once
// What the page around the game hears of it, and what it hands back: the browser's back
// navigation arrives as the back key (lumora_back), a won level is told to the page (it then asks
// the browser to keep the store), and so is the end of the game, after the quit question, so the
// page can leave. Sharing's side of the page is WebSharing's.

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
