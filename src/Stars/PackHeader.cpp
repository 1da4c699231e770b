/*
 * Builds one heading from a rectangle that holds a name, a total and a star picture, then puts the
 * PackHeader component on the result. The parts are declared by name first; only after the screen
 * is built under the list's content can the two texts be looked up by path and stored. The star
 * count comes from the caller and is not refreshed here.
 */
#include "Stars/PackHeader.h"

#include "Engine/GameObject.h"
#include "Engine/GridFullRow.h"
#include "Stars/StarRow.h"
#include "Stars/StarRule.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Stars {

namespace {
using W = UI::ScreenKit;
// The width the grid gives the row is only known at layout: the parts hang from its sides.
constexpr Engine::Vec2 kLeft{0, 0.5f};
constexpr Engine::Vec2 kRight{1, 0.5f};
}  // namespace

// The second number is the most the pack can give: 10 levels at 3 stars each make the 30.
std::string PackHeader::TotalText(int won, int levelCount) {
    return std::to_string(won) + "/" + std::to_string(levelCount * StarRule::MaxStars);
}

PackHeader* PackHeader::Build(Engine::GameObject* content, const PackCatalogue::Pack& pack,
                              int won) {
    const std::string name = "PackHeader" + std::to_string(pack.index + 1);
    UI::ScreenBuilder screen(name);
    screen.AddRect(name).Size({800, Height});
    screen.AddText("Name", pack.name)
        .In(name)
        .Anchor(kLeft)
        .At({300, -4})
        .Size({580, Height})
        .Font(54)
        .Color(W::Gold)
        .Bold()
        .Align(Engine::Text::Align::Left);
    // Positions are centres, so 160 wide at -80 ends at the row's right edge; the star, 70 wide at
    // -196, spans -231 to -161 and just clears it.
    screen.AddText("Total", TotalText(won, pack.LevelCount()))
        .In(name)
        .Anchor(kRight)
        .At({-80, -4})
        .Size({160, Height})
        .Font(48)
        .Bold()
        .Align(Engine::Text::Align::Right);
    screen.AddImage("Star", "star")
        .In(name)
        .Anchor(kRight)
        .At({-196, -2})
        .Size({70, 70})
        .Color(StarRow::Lit);
    const UI::ScreenBuilder::Built built = screen.Build(content);

    Engine::GameObject* object = built.Object(name);
    // LevelListPacks reckons the list's extra height from this same Height, so the row must really
    // take it.
    object->AddComponent<Engine::GridFullRow>()->height = Height;
    auto* header = object->AddComponent<PackHeader>();
    header->pack = pack;
    header->starsWon = won;
    header->textName = built.Get<Engine::Text>(name + "/Name");
    header->textTotal = built.Get<Engine::Text>(name + "/Total");
    return header;
}

}  // namespace Tolvar::Stars
