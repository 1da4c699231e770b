#include "Stars/PackHeader.h"

#include "Engine/GameObject.h"
#include "Engine/GridFullRow.h"
#include "Engine/Image.h"
#include "Stars/StarRow.h"
#include "Stars/StarRule.h"
#include "UI/ScreenKit.h"

namespace Tolvar::Stars {

namespace {
using W = UI::ScreenKit;
// The width the grid gives the row is only known at layout: the parts hang from its sides.
constexpr Engine::Vec2 kLeft{0, 0.5f};
constexpr Engine::Vec2 kRight{1, 0.5f};
}  // namespace

std::string PackHeader::TotalText(int won, int levelCount) {
    return std::to_string(won) + "/" + std::to_string(levelCount * StarRule::MaxStars);
}

PackHeader* PackHeader::Build(Engine::GameObject* content, const PackCatalogue::Pack& pack,
                              int won) {
    Engine::GameObject* object =
        &W::Rect(content, "PackHeader" + std::to_string(pack.index + 1), {0, 0}, {800, Height})
             ->gameObject();
    object->AddComponent<Engine::GridFullRow>()->height = Height;
    auto* header = object->AddComponent<PackHeader>();
    header->pack = pack;
    header->starsWon = won;

    header->textName =
        W::Caption(object, "Name", pack.name, {300, -4}, {580, Height}, 54, W::Gold, true);
    header->textName->alignment = Engine::Text::Align::Left;
    header->textName->GetComponent<Engine::RectTransform>()->anchorMin = kLeft;
    header->textName->GetComponent<Engine::RectTransform>()->anchorMax = kLeft;

    header->textTotal = W::Caption(object, "Total", TotalText(won, pack.LevelCount()), {-80, -4},
                                   {160, Height}, 48, W::TextLight, true);
    header->textTotal->alignment = Engine::Text::Align::Right;
    header->textTotal->GetComponent<Engine::RectTransform>()->anchorMin = kRight;
    header->textTotal->GetComponent<Engine::RectTransform>()->anchorMax = kRight;
    Engine::Image* star = W::Picture(object, "Star", "star", {-196, -2}, {70, 70}, StarRow::Lit);
    star->raycastTarget = false;
    star->GetComponent<Engine::RectTransform>()->anchorMin = kRight;
    star->GetComponent<Engine::RectTransform>()->anchorMax = kRight;
    return header;
}

}  // namespace Tolvar::Stars
