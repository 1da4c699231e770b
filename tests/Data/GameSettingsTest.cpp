/*
 * Checks how the player's settings move between GameSettings, which holds them for the whole
 * process, and the stored preferences. The switch tests share one path: LoadSettings reads the
 * stored integers into memory, a Change call flips the value and writes it, and
 * ProcessState::Reset followed by a second LoadSettings stands for a restart. Results are read
 * both through GameSettings and straight from Engine::Prefs, so a change made only in memory would
 * fail. The number format needs no store and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Data/DataTestEnv.h"
#include "Data/GameSettings.h"
#include "Data/Keys.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"

namespace Tolvar::Tests {
namespace {

using Data::GameSettings;
using Data::Keys;

// Adds nothing to DataTestEnv but a suite name. The tests rely on each starting with no stored
// keys and no settings loaded.
class GameSettingsTest : public DataTestEnv {};

// A switch reads off before LoadSettings whatever its default is, so a caller that asks too early
// gets off. After loading, a missing key counts as on.
TEST_F(GameSettingsTest, SwitchesAreOffUntilLoadedAndOnForAFreshInstall) {
    EXPECT_FALSE(GameSettings::SoundEnabled());
    EXPECT_FALSE(GameSettings::MusicEnabled());
    EXPECT_FALSE(GameSettings::VibrateEnabled());
    GameSettings::LoadSettings();
    EXPECT_TRUE(GameSettings::SoundEnabled());
    EXPECT_TRUE(GameSettings::MusicEnabled());
    EXPECT_TRUE(GameSettings::VibrateEnabled());
    // Loading stores nothing.
    EXPECT_FALSE(Engine::Prefs::HasKey(Keys::SoundKey));
    EXPECT_FALSE(Engine::Prefs::HasKey(Keys::MusicKey));
    EXPECT_FALSE(Engine::Prefs::HasKey(Keys::VibrateKey));
}

TEST_F(GameSettingsTest, TurningSoundOffIsStoredAndSurvivesARestart) {
    GameSettings::LoadSettings();
    GameSettings::ChangeSound();
    EXPECT_FALSE(GameSettings::SoundEnabled());
    // The fallback of -1 is a value no switch stores, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::SoundKey, -1), 0);
    // Without the reset, the value ChangeSound left in memory could satisfy the checks below even
    // if loading ignored the store.
    Engine::ProcessState::Reset();  // a restart, with the same store
    GameSettings::LoadSettings();
    EXPECT_FALSE(GameSettings::SoundEnabled());
    EXPECT_TRUE(GameSettings::MusicEnabled());
    EXPECT_TRUE(GameSettings::VibrateEnabled());
}

// Music goes from 1 to 0 and back to 1, and the end state is an explicit 1 in the store, not a
// removed key. Vibrate is checked after each flip, so both written values are seen.
TEST_F(GameSettingsTest, TwoFlipsRestoreTheStoredOne) {
    GameSettings::LoadSettings();
    GameSettings::ChangeMusic();
    GameSettings::ChangeMusic();
    EXPECT_TRUE(GameSettings::MusicEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::MusicKey, -1), 1);
    GameSettings::ChangeVibrate();
    EXPECT_FALSE(GameSettings::VibrateEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::VibrateKey, -1), 0);
    GameSettings::ChangeVibrate();
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::VibrateKey, -1), 1);
}

// Loading compares with 1 and does not ask for non-zero: a stored 2 gives off just as 0 does.
TEST_F(GameSettingsTest, AnyStoredValueButOneMeansOff) {
    Engine::Prefs::SetInt(Keys::SoundKey, 2);
    Engine::Prefs::SetInt(Keys::MusicKey, 0);
    Engine::Prefs::SetString(Keys::VibrateKey, "1");  // a text is no integer
    GameSettings::LoadSettings();
    EXPECT_FALSE(GameSettings::SoundEnabled());
    EXPECT_FALSE(GameSettings::MusicEnabled());
    EXPECT_TRUE(GameSettings::VibrateEnabled());  // reads as the default, on
}

// Automatic for a fresh install: shown only on a level that needs them. A press goes on, off,
// then automatic again, each stored; a restart reads what was stored.
TEST_F(GameSettingsTest, ColorSymbolsAreAutomaticForAFreshInstallThenOnOffAndStored) {
    using Mode = GameSettings::ColorSymbolsMode;
    GameSettings::LoadSettings();
    EXPECT_EQ(GameSettings::ColorSymbols(), Mode::Auto);
    EXPECT_FALSE(Engine::Prefs::HasKey(Keys::ColorSymbolsKey));
    EXPECT_FALSE(GameSettings::ColorSymbolsEnabled());
    // What the level needs counts only in Auto, where it alone decides the answer.
    GameSettings::SetLevelNeedsColorSymbols(true);
    EXPECT_TRUE(GameSettings::ColorSymbolsEnabled());
    // Cleared again so that the symbols showing after the next press are owed to the On mode and
    // not to the level.
    GameSettings::SetLevelNeedsColorSymbols(false);

    // The stored numbers run 2 (Auto), 1 (On), 0 (Off) and back to 2, so a press from Auto must
    // land on 1.
    GameSettings::ChangeColorSymbols();
    EXPECT_EQ(GameSettings::ColorSymbols(), Mode::On);
    EXPECT_TRUE(GameSettings::ColorSymbolsEnabled());  // on any level
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::ColorSymbolsKey, -1), 1);
    Engine::ProcessState::Reset();  // a restart, with the same store
    GameSettings::LoadSettings();
    EXPECT_TRUE(GameSettings::ColorSymbolsEnabled());
    // The three switches of the game are untouched by it.
    EXPECT_TRUE(GameSettings::SoundEnabled());
    EXPECT_TRUE(GameSettings::MusicEnabled());
    EXPECT_TRUE(GameSettings::VibrateEnabled());

    // The mode reloaded after the restart is On, so this press leads to Off.
    GameSettings::ChangeColorSymbols();
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::ColorSymbolsKey, -1), 0);
    GameSettings::SetLevelNeedsColorSymbols(true);
    EXPECT_FALSE(GameSettings::ColorSymbolsEnabled());  // off even where they would help
    GameSettings::ChangeColorSymbols();
    // Coming back to Auto writes a 2 and does not remove the key. The level's need is still set
    // from above, so the symbols show again.
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::ColorSymbolsKey, -1), 2);
    EXPECT_EQ(GameSettings::ColorSymbols(), Mode::Auto);
    EXPECT_TRUE(GameSettings::ColorSymbolsEnabled());
}

// Neither value waits for LoadSettings: both can be read and set at once, and each setter writes
// through to the store.
TEST_F(GameSettingsTest, RatedFlagAndLanguage) {
    EXPECT_FALSE(GameSettings::HasRated());
    GameSettings::SetHasRated(true);
    EXPECT_TRUE(GameSettings::HasRated());
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::RateKey, -1), 1);
    GameSettings::SetHasRated(false);
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::RateKey, -1), 0);

    // With nothing stored the language is "English".
    EXPECT_EQ(GameSettings::CurrentLanguage(), "English");
    GameSettings::SetCurrentLanguage("Deutsch");
    EXPECT_EQ(GameSettings::CurrentLanguage(), "Deutsch");
    EXPECT_EQ(Engine::Prefs::GetString(Keys::CurrentLanguageKey), "Deutsch");
}

TEST_F(GameSettingsTest, SharedValues) {
    EXPECT_FLOAT_EQ(GameSettings::ShortLoadingTime, 1.0f);
    EXPECT_FLOAT_EQ(GameSettings::LongLoadingTime, 6.0f);
    EXPECT_FLOAT_EQ(GameSettings::TimeWaitToLoadSceneGame, 0.5f);
    EXPECT_STREQ(GameSettings::DefaultNumberFormat, "N0");
    EXPECT_EQ(GameSettings::MainCameraOrthographicSize(), 0.0f);
    GameSettings::SetMainCameraOrthographicSize(16.5f);
    GameSettings::SetMainCameraOrthographicSizeStarter(16.5f);
    GameSettings::SetMainCameraWidth(18.56f);
    // Exact comparison is right here, since each float is handed back with no arithmetic on it.
    EXPECT_EQ(GameSettings::MainCameraOrthographicSize(), 16.5f);
    EXPECT_EQ(GameSettings::MainCameraOrthographicSizeStarter(), 16.5f);
    EXPECT_EQ(GameSettings::MainCameraWidth(), 18.56f);
}

// Commas are counted from the right over digits only, so the minus sign of -100 earns no comma.
// LLONG_MIN is the hard case: its magnitude is one more than LLONG_MAX, so it cannot be negated as
// a long long.
TEST(GameSettingsFormat, GroupsThousandsWhateverTheLocale) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1,000"},
                 {12345, "12,345"},
                 {100000, "100,000"},
                 {1234567, "1,234,567"},
                 {-100, "-100"},
                 {-1234, "-1,234"},
                 {INT_MAX, "2,147,483,647"},
                 {LLONG_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(GameSettings::FormatNumberN0(c.value), c.text);
}

}  // namespace
}  // namespace Tolvar::Tests
