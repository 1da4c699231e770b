#pragma once
// Names of every value the game keeps in the settings store.

#include <string>

namespace Tolvar::Data {

class Keys {
  public:
    static constexpr const char* UserDataKey = "Data";
    // A stored "Data" value that could not be read fully is copied here before anything
    // overwrites it.
    static constexpr const char* UserDataBackupKey = "Data.backup";
    // Followed by a level id in plain decimal digits.
    static constexpr const char* TutorialCompletedPrefix = "TutorialCompleted";
    static constexpr const char* UnlockProgressShownPrefix = "UnlockProgressShown";
    static constexpr const char* CoinNumKey = "CoinNum";
    // A stored balance the game does not write itself (text, out of range) is copied here first.
    static constexpr const char* CoinNumBackupKey = "CoinNum.backup";
    static constexpr const char* SoundKey = "SoundEnable";
    static constexpr const char* MusicKey = "MusicEnable";
    static constexpr const char* VibrateKey = "VibrateEnable";
    // Glyphs for the colours on sources, filters, crystals and beams; off unless stored as 1.
    static constexpr const char* ColorSymbolsKey = "ColorSymbolsEnable";
    static constexpr const char* CurrentLanguageKey = "CurrentLanguageKey";
    static constexpr const char* RateKey = "RateKey";

    // "TutorialCompleted5" for level id 5.
    static std::string TutorialCompletedKey(int levelId) {
        return TutorialCompletedPrefix + std::to_string(levelId);
    }
    // "UnlockProgressShown12" for level id 12.
    static std::string UnlockProgressShownKey(int levelId) {
        return UnlockProgressShownPrefix + std::to_string(levelId);
    }
};

}  // namespace Tolvar::Data
