#include "Stars/LevelListPacks.h"

#include <algorithm>
#include <cmath>

#include "BaseControllers/GameManager.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Engine/GameObject.h"
#include "Engine/GridLayoutGroup.h"
#include "Stars/PackCatalogue.h"
#include "Stars/PackHeader.h"
#include "Stars/StarRow.h"
#include "Stars/StarStore.h"
#include "UI/UILevelItem.h"

namespace Tolvar::Stars {

namespace {
// Along the top of the entry, clear of the number and of the done mark in its corner.
constexpr Engine::Vec2 kEntryStarsPosition{0, 66};
constexpr float kEntryStarSize = 50;
constexpr float kEntryStarGap = 4;

// The list opens scrolled down by a share of its height (one row's share); the headings make it
// taller, so that share grows. The space above the first heading grows by the headings' share,
// which keeps the first heading in view at the opening scroll.
void MakeRoomForTheHeadings(Engine::GameObject& content, const PackCatalogue& packs) {
    auto* grid = content.GetComponent<Engine::GridLayoutGroup>();
    if (grid == nullptr) return;
    const auto* manager = Controller::GameManager::Instance();
    const int entries = std::max(manager != nullptr ? manager->GetNumOfLevels() : 0,
                                 Data::Const::TotalFakeLevelCount);
    const int rows = entries / std::max(1, grid->constraintCount);
    if (rows <= 0) return;
    int headings = 0;
    for (int id = 0; id < entries;) {
        ++headings;
        const int last = packs.PackOf(id).last;
        if (last >= entries) break;
        id = last + 1;
    }
    const float share = static_cast<float>(headings) * (PackHeader::Height + grid->spacing.y) /
                        static_cast<float>(rows);
    grid->paddingTop += std::ceil(share);
}
}  // namespace

int LevelListPacks::CatalogueLevelCount() {
    return static_cast<int>(Data::GameData::LevelsData().ListLevelData().size());
}

void LevelListPacks::BeforeEntry(Engine::GameObject* content, int levelId) {
    if (content == nullptr) return;
    const PackCatalogue& packs = PackCatalogue::Loaded(CatalogueLevelCount());
    const PackCatalogue::Pack pack = packs.PackOf(levelId);
    if (pack.first != levelId) return;
    if (levelId == 0) MakeRoomForTheHeadings(*content, packs);
    int won = 0;
    for (int id = pack.first; id <= pack.last; ++id) won += StarStore::Best(id);
    PackHeader::Build(content, pack, won);
}

void LevelListPacks::AfterEntry(Engine::GameObject* entry, int levelId) {
    auto* item = entry != nullptr ? entry->GetComponent<UI::UILevelItem>() : nullptr;
    if (item == nullptr || item->IsLocked()) return;
    const int stars = StarStore::Best(levelId);
    if (stars == 0) return;
    StarRow::Build(entry, EntryStarsName, kEntryStarsPosition, kEntryStarSize, kEntryStarGap)
        ->Show(stars);
}

}  // namespace Tolvar::Stars
