#pragma once
// The game's own switches (sound, music, vibration, colour symbols), two more stored values
// (rated, language), and the camera and loading values the whole app shares. Switches that
// features add keep their own keys (UI/SettingsRowList lists their rows). The values live in
// Engine::ProcessState: switches off and camera values zero until loaded or set.

#include <string>

namespace Tolvar::Data {

class GameSettings {
  public:
    static constexpr float ShortLoadingTime = 1.0f;         // seconds, on a first open
    static constexpr float LongLoadingTime = 6.0f;          // seconds, otherwise
    static constexpr float TimeWaitToLoadSceneGame = 0.5f;  // seconds between loading steps
    static constexpr const char* DefaultNumberFormat = "N0";

    // Reads the switches; for sound, music and vibration a missing key means on, any stored
    // value but 1 off (colour symbols: see below).
    static void LoadSettings();

    static bool SoundEnabled();
    static bool MusicEnabled();
    static bool VibrateEnabled();

    // Flip one switch and store it (the store writes it to disk at its next checkpoint).
    static void ChangeSound();
    static void ChangeMusic();
    static void ChangeVibrate();

    // The colour-blind aid: a glyph for each colour. Off, on, or automatic: shown on a level
    // whose colours a colour-vision deficiency may confuse. Automatic on a fresh install (a
    // missing key), stored as 0 off, 1 on, 2 automatic; any other value reads as automatic.
    enum class ColorSymbolsMode { Off = 0, On = 1, Auto = 2 };
    static ColorSymbolsMode ColorSymbols();
    // Whether the glyphs show now: on, or automatic on a level that needs them.
    static bool ColorSymbolsEnabled();
    // The next setting, stored: automatic, then on, then off, then automatic again.
    static void ChangeColorSymbols();
    // Set by the board as it builds a level, from the colours the level uses.
    static void SetLevelNeedsColorSymbols(bool needs);

    static bool HasRated();
    static void SetHasRated(bool value);
    static std::string CurrentLanguage();  // "English" when nothing is stored
    static void SetCurrentLanguage(const std::string& value);

    static float MainCameraOrthographicSize();
    static void SetMainCameraOrthographicSize(float value);
    static float MainCameraOrthographicSizeStarter();
    static void SetMainCameraOrthographicSizeStarter(float value);
    static float MainCameraWidth();
    static void SetMainCameraWidth(float value);

    // A whole number with group separators, whatever the device's locale: 12345 -> "12,345".
    static std::string FormatNumberN0(long long value);
};

}  // namespace Tolvar::Data
