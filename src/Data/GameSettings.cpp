/*
 * Keeps the switches in one process-wide record and copies their changes to the preferences store.
 * LoadSettings fills that record; until it runs the getters report the record's own defaults, so
 * it has to come before anything that reads or flips a switch. After that, reading a switch
 * touches only memory, while a change updates memory and store together. The rated flag and the
 * language bypass the record and go to the store on every call. The camera values do the reverse:
 * they live in the record alone and are not stored here.
 */
#include "Data/GameSettings.h"

#include "Data/Keys.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"

namespace Tolvar::Data {

namespace {

// The switches start off although a missing key reads as on. A flip made before LoadSettings would
// therefore start from false and store 1, whatever the store held.
struct Values {
    bool soundEnabled = false;
    bool musicEnabled = false;
    bool vibrateEnabled = false;
    GameSettings::ColorSymbolsMode colorSymbols = GameSettings::ColorSymbolsMode::Auto;
    bool levelNeedsColorSymbols = false;
    float mainCameraOrthographicSize = 0;
    float mainCameraOrthographicSizeStarter = 0;
    float mainCameraWidth = 0;
};

Values& V() {
    return Engine::ProcessState::Get<Values>();
}

bool ReadSwitch(const char* key) {
    return Engine::Prefs::GetInt(key, 1) == 1;
}

// Changes the record first and stores the result, so the store follows what the getters report:
// true becomes false and 0 is written. Only 0 and 1 are written, and ReadSwitch turns them back
// into the same state.
void Flip(bool& value, const char* key) {
    value = !value;
    Engine::Prefs::SetInt(key, value ? 1 : 0);
}

}  // namespace

void GameSettings::LoadSettings() {
    V().soundEnabled = ReadSwitch(Keys::SoundKey);
    V().musicEnabled = ReadSwitch(Keys::MusicKey);
    V().vibrateEnabled = ReadSwitch(Keys::VibrateKey);
    // The default 2 is the number of Auto, so a missing key ends in the same last branch as an
    // unexpected 7. Comparing instead of casting keeps the mode to its three named values.
    const int symbols = Engine::Prefs::GetInt(Keys::ColorSymbolsKey, 2);
    V().colorSymbols = symbols == 0   ? ColorSymbolsMode::Off
                       : symbols == 1 ? ColorSymbolsMode::On
                                      : ColorSymbolsMode::Auto;
}

bool GameSettings::SoundEnabled() {
    return V().soundEnabled;
}
bool GameSettings::MusicEnabled() {
    return V().musicEnabled;
}
bool GameSettings::VibrateEnabled() {
    return V().vibrateEnabled;
}

void GameSettings::ChangeSound() {
    Flip(V().soundEnabled, Keys::SoundKey);
}
void GameSettings::ChangeMusic() {
    Flip(V().musicEnabled, Keys::MusicKey);
}
void GameSettings::ChangeVibrate() {
    Flip(V().vibrateEnabled, Keys::VibrateKey);
}

GameSettings::ColorSymbolsMode GameSettings::ColorSymbols() {
    return V().colorSymbols;
}
// The level's flag counts in Auto alone: Off hides the glyphs even on a level that needs them, and
// On shows them whatever the flag says.
bool GameSettings::ColorSymbolsEnabled() {
    return V().colorSymbols == ColorSymbolsMode::On ||
           (V().colorSymbols == ColorSymbolsMode::Auto && V().levelNeedsColorSymbols);
}
void GameSettings::ChangeColorSymbols() {
    ColorSymbolsMode& mode = V().colorSymbols;
    mode = mode == ColorSymbolsMode::Auto ? ColorSymbolsMode::On
           : mode == ColorSymbolsMode::On ? ColorSymbolsMode::Off
                                          : ColorSymbolsMode::Auto;
    // The cast relies on the enum's numbers being the stored ones that LoadSettings compares with.
    // Renumbering the enum would change the meaning of values already stored.
    Engine::Prefs::SetInt(Keys::ColorSymbolsKey, static_cast<int>(mode));
}
// The flag stays until the next call, so a level that needs no glyphs has to pass false, or the
// answer for the level before it remains in force.
void GameSettings::SetLevelNeedsColorSymbols(bool needs) {
    V().levelNeedsColorSymbols = needs;
}

bool GameSettings::HasRated() {
    return Engine::Prefs::GetInt(Keys::RateKey, 0) == 1;
}
void GameSettings::SetHasRated(bool value) {
    Engine::Prefs::SetInt(Keys::RateKey, value ? 1 : 0);
}

std::string GameSettings::CurrentLanguage() {
    if (!Engine::Prefs::HasKey(Keys::CurrentLanguageKey)) return "English";
    return Engine::Prefs::GetString(Keys::CurrentLanguageKey, "English");
}
void GameSettings::SetCurrentLanguage(const std::string& value) {
    Engine::Prefs::SetString(Keys::CurrentLanguageKey, value);
}

float GameSettings::MainCameraOrthographicSize() {
    return V().mainCameraOrthographicSize;
}
void GameSettings::SetMainCameraOrthographicSize(float value) {
    V().mainCameraOrthographicSize = value;
}
float GameSettings::MainCameraOrthographicSizeStarter() {
    return V().mainCameraOrthographicSizeStarter;
}
void GameSettings::SetMainCameraOrthographicSizeStarter(float value) {
    V().mainCameraOrthographicSizeStarter = value;
}
float GameSettings::MainCameraWidth() {
    return V().mainCameraWidth;
}
void GameSettings::SetMainCameraWidth(float value) {
    V().mainCameraWidth = value;
}

std::string GameSettings::FormatNumberN0(long long value) {
    // Work on the magnitude as unsigned so the most negative value has a magnitude too.
    const bool negative = value < 0;
    // Unsigned subtraction wraps: for -5 the cast gives 2^64 - 5, and 0 minus that is 5.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    // Length of the first group, 1 to 3 digits. 12345 has five digits, so 5 % 3 = 2 and the group
    // is "12"; for 123456 the remainder 0 becomes 3, which keeps a comma from appearing before the
    // first digit.
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before index `lead` and before each third digit after it: 1234567 has lead
        // 1, so indexes 1 and 4 give "1,234,567".
        if (i >= lead && (i - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    // The sign is added after grouping, so it does not count as a digit: -123 stays "-123".
    return negative ? "-" + out : out;
}

}  // namespace Tolvar::Data
