#pragma once
// The player's progress and the state of the level attempt in play: the stored record, the
// level catalogue, the choice of the level to play (an authored level, or past the authored
// range a replay of a catalogue level, mirrored and recoloured), and the flags that the board,
// the tutorial and the lose popup share during one attempt. Every entry point is static; the
// values live in Engine::ProcessState.

#include <array>

#include "Data/RandomFlipType.h"
#include "Data/UserData.h"
#include "Utils/DataUtils/LevelData.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Engine {
class PrefsBatch;
}

namespace Tolvar::Data {

class GameData {
  public:
    // Builds the level catalogue from its text resource and reads the stored record. A missing
    // record is a first start: the defaults are stored at once. A record that cannot be read
    // fully (not a JSON object, members of other kinds or names, ids past the limits, a value of
    // another kind) is copied exactly to Keys::UserDataBackupKey before anything can overwrite
    // it; members that could not be read keep their defaults. When even that copy cannot be
    // stored, the record is never written over: progress is kept in memory for this session.
    static void LoadUserData();
    // LoadUserData in its two halves: the catalogue and the record read into memory (nothing
    // written; this may throw when a file cannot be read), then the writes the reading asked for
    // (the backup, the first record), once every stored value the start needs has been read.
    static void ReadUserData();
    static void SettleUserData();
    // Stores the record under "Data" and asks the store to write it to disk.
    static void SaveUserData();
    // Puts the record into a batch that the caller stores with other values of the same event.
    static void AddUserDataTo(Engine::PrefsBatch& batch);
    // False while the stored record must be left alone (its backup failed).
    static bool IsUserDataWritable();
    // Chooses the record to play for CurrentLevelId(). False only when the catalogue is empty
    // (CurrentLevelData() is then null).
    static bool LoadLevel();
    // Chooses `level`, a record from outside the catalogue (kept as a copy), in place of the
    // catalogue's: no replay colours or mirror, no tutorial. The catalogue's choice (the current
    // id, a replay's record, colours and mirror) is left as it is for the next LoadLevel.
    static void LoadOutsideLevel(const ::LevelData& level);

    static bool IsRandomWithFlipHorizontal();
    static bool IsRandomWithFlipVertical();

    // Advances the progress after a win and stores it.
    static void UpdateUserDataWhenWinning();
    // The same, with the record joining `batch`: the caller stores it with the win's reward.
    static void UpdateUserDataWhenWinning(Engine::PrefsBatch& batch);
    static void OnPlayFirstLevel();
    static void OnPlayASpecifiedLevel(int lvId);
    static void ResetRandomLevel();

    static bool GetTutorialComplete(int levelId);
    static void SetTutorialCompleted(int levelId);
    static bool GetUnlockProgressPopupShow(int levelId);
    static void SetUnlockProgressPopupShown(int levelId);

    static void ResetUsedRevive();
    static void SetUsedRevive();
    static void DoPlaying();
    static void DoPause();

    static int CurrentLevelId();
    // The level number shown to the player.
    static int CurrentLevelIdDisplay();

    static Tolvar::Data::UserData& UserData();
    static const ::LevelsData& LevelsData();
    // Replaces the catalogue (tools and tests); forgets the chosen record.
    static void SetLevelsData(::LevelsData catalogue);
    // The record chosen by the last LoadLevel, a record of the catalogue; null before.
    static const ::LevelData* CurrentLevelData();

    static bool IsRandomLevel();
    static void SetIsRandomLevel(bool value);
    static int LevelIdRandom();
    static void SetLevelIdRandom(int value);
    static RandomFlipType CurrentRandomFlipType();
    static void SetCurrentRandomFlipType(RandomFlipType value);
    // A colour c of a replay is shown as ListRandomColors()[c].
    static const std::array<int, 8>& ListRandomColors();
    static void SetListRandomColors(const std::array<int, 8>& colors);
    static int UsedReviveCounter();
    static bool IsTutorialShowing();
    static void SetIsTutorialShowing(bool value);
    static bool IsTutorialTapLimited();
    static void SetIsTutorialTapLimited(bool value);
    static bool IsPlaying();

  private:
    static void RandomColorInLevel();
};

}  // namespace Tolvar::Data
