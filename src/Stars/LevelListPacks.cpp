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

// The list opens scrolled down by a share of its height (one row's share: 1 / rows). The
// headings make it taller, each with its own row and by ending its pack's last row early, so
// that share grows; the space above the first heading grows by as much, which keeps the first
// heading in view at the opening scroll however long the list is.
void MakeRoomForTheHeadings(Engine::GameObject& content, const PackCatalogue& packs) {
    auto* grid = content.GetComponent<Engine::GridLayoutGroup>();
    if (grid == nullptr) return;
    const auto* manager = Controller::GameManager::Instance();
    const int entries = std::max(manager != nullptr ? manager->GetNumOfLevels() : 0,
                                 Data::Const::TotalFakeLevelCount);
    const int columns = std::max(1, grid->constraintCount);
    const int rows = entries / columns;  // as the opening scroll counts them
    if (rows <= 1) return;
    const float row = grid->cellSize.y + grid->spacing.y;
    auto rowsOf = [columns](int cells) { return (cells + columns - 1) / columns; };
    float added = -static_cast<float>(rowsOf(entries)) * row;
    for (int id = 0; id < entries;) {
        const int last = std::min(packs.PackOf(id).last, entries - 1);
        added +=
            PackHeader::Height + grid->spacing.y + static_cast<float>(rowsOf(last - id + 1)) * row;
        id = last + 1;
    }
    // The room itself makes the list taller too, and scrolls by its own share.
    const float share = std::max(0.0f, added) / static_cast<float>(rows);
    grid->paddingTop += std::ceil(share * static_cast<float>(rows) / static_cast<float>(rows - 1));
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
