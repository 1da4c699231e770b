#pragma once
// Shown after a win: the number of the level just won, the win reward with its coin flight and,
// when the level lies in an unlock range, a bar filling towards the unlockable item.

#include <optional>
#include <vector>

#include "Configs/UnlockProgressSO.h"
#include "Engine/Button.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Task.h"
#include "Engine/Text.h"
#include "Popup/Popup.h"
#include "UI/UnlockProgressData.h"

namespace Tolvar::UI {

class LevelWinPopup : public Popup {
  public:
    static constexpr float sliderTime = 0.8f;

    // Set by the prefab.
    Engine::Text* textLevelId = nullptr;
    Engine::Button* buttonNext = nullptr;
    Engine::GameObject* unlockProcessPanel = nullptr;
    Engine::GameObject* imageWinNormalObject = nullptr;
    Engine::GameObject* coinObject = nullptr;
    std::vector<Config::UnlockProgressSO> listUnlockProgress;
    Engine::RectTransform* rectImageUnlockItem = nullptr;
    Engine::Image* imageUnlockItem = nullptr;
    Engine::Image* imageSliderProgress = nullptr;
    Engine::Text* textTitle = nullptr;
    Engine::Text* textPercent = nullptr;
    Engine::GameObject* unlockSuccessPanel = nullptr;

    void OnOpen() override;
    void OnButtonNextClicked();
    // Sets the unlock pictures it will show once the level now played is won, for a copy whose
    // pictures are made ahead.
    void ShowUnlockPicturesOfTheComingWin();

    const std::optional<UnlockProgressData>& CurrentUnlockProgress() const {
        return unlockProgressData;
    }
    bool IsProgressing() const { return isProgressing; }
    int PercentInt() const { return percentInt; }

  protected:
    void FixedUpdate() override;

  private:
    void Init();
    // The unlock range a win that makes `nextLevelId` current lies in, if any.
    const Config::UnlockProgressSO* RangeBefore(int nextLevelId) const;
    void CheckUnlockProgress();
    void InitUnlockProgress();
    void ShowContinueButton();
    void StartPlayingEffect();
    Engine::Task PlayingCoinEffect();
    Engine::Task OnFinishProgressing();
    void ShowPercent();
    bool IsOutsideLevel() const;
    void ShowBackButton();

    bool buttonClicked = false;
    std::optional<UnlockProgressData> unlockProgressData;
    int currentLevelId = 0;
    bool isProgressing = false;
    int percentInt = 0;
    float sliderStep = 0;
    float percentPrev = 0;
    float percent = 0;
    Engine::TaskHandle coinEffectHandle;
};

}  // namespace Tolvar::UI
