/*
 * Fills the level list with one entry per level, pads it with further entries up to the fixed
 * minimum, then opens the screen and scrolls it. Start runs InitDataAndOpen, which calls AddEntry
 * for ascending ids and schedules the scroll. The scroll target depends on totalLevelNum, so the
 * count must be final before the scroll runs.
 */
#include "Popup/LevelListPopup.h"

#include <algorithm>
#include <string>

#include "BaseControllers/GameManager.h"
#include "Core/LevelListEntryAddedEvent.h"
#include "Core/LevelListEntryAddingEvent.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/SceneName.h"
#include "Engine/GridLayoutGroup.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/Tween.h"
#include "UI/UILevelItem.h"
#include "Utils/TaskUtil.h"

namespace Tolvar::UI {

using Data::GameData;

void LevelListPopup::Start() {
    InitDataAndOpen();
}

void LevelListPopup::InitDataAndOpen() {
    isInitiated = true;
    listLevelItem.clear();
    auto* manager = Controller::GameManager::Instance();
    totalLevelNum = manager != nullptr ? manager->GetNumOfLevels() : 0;
    for (int levelId = 0; levelId < totalLevelNum; ++levelId) AddEntry(levelId);
    if (totalLevelNum < Data::Const::TotalFakeLevelCount) {
        for (int levelId = totalLevelNum; levelId < Data::Const::TotalFakeLevelCount; ++levelId) {
            AddEntry(levelId);
        }
        // The padding counts as entries from here on, so OpeningPosition works with the rows on
        // screen and not with the real levels alone.
        totalLevelNum = Data::Const::TotalFakeLevelCount;
    }
    OnOpenImmediately(Data::SceneName::LevelListPopup);
    Base::TaskUtil::Schedule(
        *this, [this] { UpdateNormalizedPosition(); }, ScrollDelay);
}

// The first event goes out before the copy exists, the second once it is filled in and listed. A
// copy that fails or lacks its UILevelItem sends no second event.
void LevelListPopup::AddEntry(int levelId) {
    Core::Signals::Get<Core::LevelListEntryAddingEvent>()->Dispatch(levelListParentTransform,
                                                                    levelId);
    // At the content's origin, unturned; the grid places it.
    Engine::GameObject* copy = Engine::Instantiate(levelItemTemplate, levelListParentTransform);
    if (copy == nullptr) return;
    auto* item = copy->GetComponent<UILevelItem>();
    if (item == nullptr) return;
    item->UpdateDisplay(levelId, GetStatusOfLevelId(levelId));
    listLevelItem.push_back(item);
    Core::Signals::Get<Core::LevelListEntryAddedEvent>()->Dispatch(copy, levelId);
}

LevelItemStatus LevelListPopup::GetStatusOfLevelId(int levelId) const {
    const Data::UserData& record = GameData::UserData();
    // Tested first, so the current level shows as in progress even below the highest one reached.
    // With current 5 and highest 7, level 5 is InProcess, 6 and 7 are Done and 8 is Locked.
    if (levelId == record.currentLevelId) return LevelItemStatus::InProcess;
    if (record.maxLevelId < levelId) return LevelItemStatus::Locked;
    return LevelItemStatus::Done;
}

float LevelListPopup::OpeningPosition() const {
    int columns = 1;
    if (scrollRect != nullptr && scrollRect->content != nullptr) {
        if (auto* grid = scrollRect->content->GetComponent<Engine::GridLayoutGroup>()) {
            columns = std::max(1, grid->constraintCount);
        }
    }
    // Whole division drops a part-filled last row: 80 entries in 4 columns give 20 rows and a
    // position of 0.95.
    const int rows = totalLevelNum / columns;
    // Fewer entries than one row would divide by zero: such a list stays at the top.
    return rows > 0 ? 1.0f - 1.0f / static_cast<float>(rows) : 1.0f;
}

void LevelListPopup::UpdateNormalizedPosition() {
    if (scrollRect == nullptr) return;
    Engine::Tweens::VerticalNormalizedPos(*scrollRect, OpeningPosition(), ScrollTime);
}

void LevelListPopup::OnButtonCloseClicked() {
    OnClose();
}

}  // namespace Tolvar::UI
