#pragma once
// Gameplay tuning values.

#include <array>
#include <string_view>

namespace Tolvar::Data {

class Const {
  public:
    static constexpr int MaxColorNum = 8;
    // Rotation (z, degrees) of a block's visual for Up, Right, Down, Left.
    static constexpr std::array<float, 4> QuaternionWithDirection{0.0f, -90.0f, -180.0f, -270.0f};
    static constexpr float TimeBlockRotate = 0.1f;
    static constexpr float TimeBlockRotateShake = 0.2f;
    static constexpr float TimeBlockScale = 0.3f;
    static constexpr float TimeBlockOtherDelay = 0.5f;
    static constexpr float TimeColorFade = 0.3f;
    static constexpr float TimeDelayToRefreshLine = 0.1f;
    static constexpr float LaserWidth = 1.0f;
    static constexpr float LaserSpace = 0.2f;
    static constexpr float DefaultOthoSize = 14.3f;
    static constexpr int TotalFakeLevelCount = 80;
    static constexpr int RandomLevelStep = 20;
    static constexpr int CoinNumStarter = 0;
    // The balance stops growing here (it fits the coin counter, and never wraps).
    static constexpr int CoinNumMax = 999'999'999;
    // The highest level id: progress stops there, so "Level {0}" and a win never wrap.
    static constexpr int MaxLevelId = 99'999'999;
    static constexpr int CoinNumEarnOnWinLevel = 100;
    // What the test build's coin button adds.
    static constexpr int CoinNumAddTest = 100;
    static constexpr int MaxReviveNum = 3;
    static constexpr std::array<int, 3> CoinNumSpendToRevive{90, 150, 290};
    static constexpr std::array<int, 3> SecondsToRevive{40, 40, 40};
    // A hint: the price, and how long its hand points and its block pulses.
    static constexpr int CoinNumSpendToHint = 60;
    static constexpr float TimeHintShow = 4.0f;
    // The countdown's last seconds: the clock turns red, pulses and ticks once a second.
    static constexpr int LowTimeSeconds = 10;
    static constexpr std::string_view LayerNamePopup = "Popup";
    static constexpr std::string_view LayerNameTutorial = "Tutorial";
    static constexpr std::string_view LayerNameDefault = "Default";
    static constexpr std::array<int, 7> TutorialLevels{0, 1, 2, 5, 10, 16, 21};

    static constexpr bool IsTutorialLevel(int levelId) {
        for (int id : TutorialLevels) {
            if (id == levelId) return true;
        }
        return false;
    }
};

}  // namespace Tolvar::Data
