#pragma once
// Runs one level attempt: has the level chosen, sets the HUD up, starts the board's
// construction and turns the end-of-level event into progress, sounds and the right popup.

#include <vector>

#include "Data/BlockColor.h"
#include "Data/LevelResult.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Sprite.h"
#include "Engine/Task.h"

namespace Tolvar::Core {
class LevelEndEvent;
}
namespace Tolvar::GamePlay {
class PoolEffectParticle;
}

namespace Tolvar::Controller {

class GamePlayController : public Engine::Component {
  public:
    static GamePlayController* Instance();

    // Set by the scene builder.
    Engine::Prefab tutorialObjectTemplate;
    Engine::Prefab particleWinTemplate;
    GamePlay::PoolEffectParticle* poolBreakParticle = nullptr;
    std::vector<Engine::Sprite> listBrokenMaterials;  // per colour

    bool HasCurrentLevel() const { return hasCurrentLevel; }
    // The attempt plays a level from outside the catalogue (OutsideLevel): it stores no progress
    // and pays nothing unless OutsideLevel::Pays().
    bool IsOutsideLevel() const { return isOutsideLevel; }
    // The coins this attempt's win paid (stored with the progress at the win); 0 before a win.
    int WinReward() const { return winReward; }

    void ReloadCurrentLevel(bool whenPlaying);
    void PlayNextLevel();
    void PlayingBreakParticle(Engine::Vec3 pos, Data::BlockColor blockColor);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Task StartLevelTask();
    void ShowTutorial();
    void NextActionOnEndLevel(Data::LevelResult currentLevelResult);
    void OnLevelWin();
    void OnLevelLose();

    int currentLevelId = 0;
    int winReward = 0;
    bool hasCurrentLevel = false;
    bool isOutsideLevel = false;
    Core::LevelEndEvent* levelEndEvent = nullptr;
};

}  // namespace Tolvar::Controller
