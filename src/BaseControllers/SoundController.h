#pragma once
// Plays the background music and the short effects, each through one named operation, and
// honours the sound and music switches.

#include <string>

#include "Core/Singleton.h"
#include "Engine/AudioSource.h"

namespace Tolvar::Controller {

class SoundController : public Core::Singleton<SoundController> {
  public:
    // Made on the controller's own object when the scene does not provide them.
    Engine::AudioSource* gameAudioSource = nullptr;
    Engine::AudioSource* bgAudioSource = nullptr;

    std::string buttonClickSfx = "button_click";
    std::string levelWinSfx = "level_win";
    std::string levelLoseSfx = "level_lose";
    std::string coinSfx = "coins";
    std::string fireworkSfx = "firework";
    std::string tapSfx = "tap";
    std::string tickingSfx = "ticking";
    std::string smallWinSfx = "small_win";
    std::string breakTwoSfx = "break_two";
    std::string lowTimeSfx = "low_time";
    std::string musicClip = "music";

    bool soundEnabled = false;
    bool musicEnabled = false;

    void PlaySfxButtonClicked() { PlayEffect(buttonClickSfx, 1.2f); }
    void PlaySfxTap() { PlayEffect(tapSfx, 1.0f); }
    void PlaySfxBreakTwo() { PlayEffect(breakTwoSfx, 1.0f); }
    void PlaySfxSmallWin() { PlayEffect(smallWinSfx, 1.0f); }
    void PlaySfxFirework() { PlayEffect(fireworkSfx, 1.0f); }
    void PlaySfxLevelWin() { PlayEffect(levelWinSfx, 1.2f); }
    void PlaySfxTicking() { PlayEffect(tickingSfx, 1.0f); }
    void PlaySfxLevelLose() { PlayEffect(levelLoseSfx, 1.0f); }
    void PlaySfxCoins() { PlayEffect(coinSfx, 1.0f); }
    // A tick for each of the countdown's last seconds.
    void PlaySfxLowTime() { PlayEffect(lowTimeSfx, 1.0f); }

    void StartPlayBgMusic();
    void TurnSound(bool on);
    void TurnMusic(bool on);

  protected:
    void Awake() override;

  private:
    void PlayEffect(const std::string& clip, float volumeScale);
};

}  // namespace Tolvar::Controller
