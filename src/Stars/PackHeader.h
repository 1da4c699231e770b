#pragma once
// The heading of one pack in the level list: the pack's name and the stars won in it out of
// the stars it holds, across a row of its own.

#include "Engine/Component.h"
#include "Engine/Text.h"
#include "Stars/PackCatalogue.h"

namespace Tolvar::Stars {

class PackHeader : public Engine::Component {
  public:
    static constexpr float Height = 96;

    // A heading for `pack` added to the list's grid content (it takes a whole row).
    static PackHeader* Build(Engine::GameObject* content, const PackCatalogue::Pack& pack,
                             int starsWon);

    // "12/30".
    static std::string TotalText(int starsWon, int levelCount);

    const PackCatalogue::Pack& Pack() const { return pack; }
    int StarsWon() const { return starsWon; }
    Engine::Text* textName = nullptr;
    Engine::Text* textTotal = nullptr;

  private:
    PackCatalogue::Pack pack;
    int starsWon = 0;
};

}  // namespace Tolvar::Stars
