#pragma once
// One entry of the level list: its number and one of three looks (locked with a lock, the
// current level highlighted, a level reached before). A tap on an entry that is not locked
// plays its level; a drag that starts on it scrolls the list instead.

#include <string>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Math.h"
#include "Engine/Text.h"
#include "UI/BaseButton.h"
#include "UI/LevelItemStatus.h"

namespace Tolvar::UI {

class UILevelItem : public Engine::Component {
  public:
    // Set by the template.
    Engine::GameObject* lockedGO = nullptr;
    Engine::GameObject* inProgressGO = nullptr;
    Engine::GameObject* doneGO = nullptr;
    Engine::Text* textLevelNum = nullptr;
    // The tap's sound and bounce, whose end runs OnLevelSelected; without one the tap selects
    // at once.
    BaseButton* pressAnimation = nullptr;
    Engine::Color numberColorDone = Engine::Color::White();
    Engine::Color numberColorInProgress = Engine::Color::White();

    void UpdateDisplay(int levelId, LevelItemStatus levelStatus);
    // Plays the entry's level, unless it is locked.
    void OnLevelSelected();

    bool OnPointerClick(const Engine::PointerEventData& data) override;

    int LevelId() const { return levelId; }
    bool IsLocked() const { return isLocked; }
    LevelItemStatus Status() const { return status; }

    // `levelId` + 1 with at least two digits: 1 gives "01", 80 "80", 100 "100".
    static std::string NumberText(int levelId);

  private:
    void RefreshDisplay(LevelItemStatus levelStatus);
    void UpdateLockedStatus();
    void UpdateInProgressStatus();
    void UpdateDoneStatus();

    int levelId = 0;
    bool isLocked = false;
    LevelItemStatus status = LevelItemStatus::Skiped;
};

}  // namespace Tolvar::UI
