#pragma once
// The level list: a scrolling grid of every level, locked, in progress or done, at least
// Const::TotalFakeLevelCount (80) entries long. Built from the player's record each time its
// scene loads; a chosen entry plays its level.

#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/ScrollRect.h"
#include "Popup/ScenePopup.h"
#include "UI/LevelItemStatus.h"

namespace Tolvar::UI {

class UILevelItem;

class LevelListPopup : public ScenePopup {
  public:
    // Seconds after opening until the list scrolls to its opening position, and its length.
    static constexpr float ScrollDelay = 0.3f;
    static constexpr float ScrollTime = 0.25f;

    // Set by the scene builder.
    Engine::GameObject* levelListParentTransform = nullptr;  // the grid's content
    Engine::Prefab levelItemTemplate;                        // carries a UILevelItem
    Engine::ScrollRect* scrollRect = nullptr;

    bool IsInitiated() const { return isInitiated; }
    void SetIsInitiated(bool value) { isInitiated = value; }

    void InitDataAndOpen();
    LevelItemStatus GetStatusOfLevelId(int levelId) const;
    void UpdateNormalizedPosition();
    // The close control.
    void OnButtonCloseClicked();
    void OnBackKey() override { OnButtonCloseClicked(); }

    int TotalLevelNum() const { return totalLevelNum; }
    const std::vector<UILevelItem*>& ListLevelItem() const { return listLevelItem; }
    // Where the opening scroll settles: 1 - 1 / (rows), rows = entries / columns.
    float OpeningPosition() const;

  protected:
    void Start() override;

  private:
    void AddEntry(int levelId);

    bool isInitiated = false;
    int totalLevelNum = 0;
    // Owned by the scene; the list lives exactly as long as they do.
    std::vector<UILevelItem*> listLevelItem;
};

}  // namespace Tolvar::UI
