/*
 * Keeps the player's record, the level catalogue and the flags of the current attempt in one
 * process-wide State that the static methods read and change. Loading runs in two steps:
 * ReadUserData fills memory and notes in `settle` what must be written, then SettleUserData does
 * the writing, backup first. LoadLevel turns the current id into a pointer to a catalogue record,
 * either the authored one or a recoloured replay that is kept until it is reset. A win advances
 * the id in memory and puts the record into a batch, unless a failed backup has barred writing.
 */
#include "Data/GameData.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Configs/GameConfigSO.h"
#include "Data/BlockColor.h"
#include "Data/Const.h"
#include "Data/Keys.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Log.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"

namespace Tolvar::Data {

namespace {

struct State {
    // Changes here stay in memory until SaveUserData or AddUserDataTo puts the record into a
    // batch.
    Tolvar::Data::UserData userData;
    std::unique_ptr<::LevelsData> levelsData;
    // Not owned: it points into levelsData or at outsideLevel, so replacing the catalogue must
    // also clear it.
    const ::LevelData* currentLevelData = nullptr;
    std::optional<::LevelData> outsideLevel;  // what currentLevelData points at for one
    bool isRandomLevel = false;
    // A position in the catalogue's list, not a level id. LoadLevel keeps a value from 1 to count
    // - 1 and replaces any other, including this starting 0.
    int levelIdRandom = 0;
    RandomFlipType currentRandomFlipType = RandomFlipType::FlipHorizontal;
    std::array<int, 8> listRandomColors{0, 1, 2, 3, 4, 5, 6, 7};
    // Every colour but Green; each draw shuffles it further and it is never reset in play.
    std::array<int, 7> usedColors{0, 1, 2, 3, 5, 6, 7};
    int usedReviveCounter = 0;
    bool isTutorialShowing = false;
    bool isTutorialTapLimited = false;
    bool isPlaying = false;
    bool userDataWritable = true;
    // What reading the record found that a write must settle.
    enum class Settle { Nothing, FirstStart, Backup, BackupAndFirstStart };
    Settle settle = Settle::Nothing;
};

State& S() {
    return Engine::ProcessState::Get<State>();
}

// Stands in while no catalogue is loaded, so that LoadLevel finds zero records and returns false
// instead of following a null pointer.
const ::LevelsData& EmptyCatalogue() {
    static const ::LevelsData empty;
    return empty;
}

int NumOfLevels() {
    return Config::GameConfigSO::Active().numOfLevels;
}

// Level ids outside 0..MaxLevelId (and a highest level below "none") are brought inside, so
// that the shown number and the next win never wrap. True when something had to change.
bool ClampLevelIds(Tolvar::Data::UserData& data) {
    const auto before = data;
    data.currentLevelId = std::clamp(data.currentLevelId, 0, Const::MaxLevelId);
    data.maxLevelId = std::clamp(data.maxLevelId, -1, Const::MaxLevelId);
    return !(before == data);
}

}  // namespace

void GameData::LoadUserData() {
    ReadUserData();
    SettleUserData();
}

void GameData::ReadUserData() {
    State& s = S();
    // Built aside and moved in when complete: if loading throws, the previous catalogue and the
    // pointer into it are still intact.
    auto catalogue = std::make_unique<::LevelsData>();
    catalogue->InitFile();
    catalogue->LoadData();
    s.levelsData = std::move(catalogue);
    s.currentLevelData = nullptr;  // it pointed into the catalogue just replaced

    using ReadResult = Tolvar::Data::UserData::ReadResult;
    s.userData = Tolvar::Data::UserData();
    s.userDataWritable = true;
    s.settle = State::Settle::Nothing;
    if (!Engine::Prefs::HasKey(Keys::UserDataKey)) {
        s.settle = State::Settle::FirstStart;
        return;
    }
    // A value of another kind than text reads as no record at all.
    const std::optional<std::string> text = Engine::Prefs::Store().GetString(Keys::UserDataKey);
    Tolvar::Data::UserData parsed;
    const ReadResult result =
        text ? Tolvar::Data::UserData::FromJson(*text, parsed) : ReadResult::Unreadable;
    const bool clamped = ClampLevelIds(parsed);
    // Writing the record back would lose part of it: the stored value is kept first.
    if (result > ReadResult::MissingMembers || clamped) s.settle = State::Settle::Backup;
    // Nothing usable was stored: start as on a first open, once the old value is safe.
    if (result == ReadResult::Unreadable) s.settle = State::Settle::BackupAndFirstStart;
    s.userData = parsed;
    // A first guess from the id alone; LoadLevel decides again, since an id inside the authored
    // range may have no record in the catalogue.
    s.isRandomLevel = s.userData.currentLevelId >= NumOfLevels();
}

void GameData::SettleUserData() {
    State& s = S();
    const State::Settle settle = s.settle;
    // Cleared before acting, so a second call neither copies nor writes again.
    s.settle = State::Settle::Nothing;
    if (settle == State::Settle::Backup || settle == State::Settle::BackupAndFirstStart) {
        if (Engine::Prefs::CopyKey(Keys::UserDataKey, Keys::UserDataBackupKey)) {
            Engine::Log::Warning(std::string("the stored progress \"") + Keys::UserDataKey +
                                 "\" could not be read fully; it was copied to \"" +
                                 Keys::UserDataBackupKey + "\" before the game writes over it");
        } else {
            // From here on AddUserDataTo adds nothing, so the SaveUserData call below leaves the
            // stored value as it is too.
            s.userDataWritable = false;
            Engine::Log::Warning(std::string("the stored progress \"") + Keys::UserDataKey +
                                 "\" could not be read fully and no copy of it could be stored; "
                                 "it is left as it is and this session's progress is not stored");
        }
    }
    if (settle == State::Settle::FirstStart || settle == State::Settle::BackupAndFirstStart)
        SaveUserData();
}

void GameData::SaveUserData() {
    Engine::PrefsBatch batch;
    AddUserDataTo(batch);
    Engine::Prefs::Apply(batch);
    Engine::Prefs::Save();
}

void GameData::AddUserDataTo(Engine::PrefsBatch& batch) {
    // Skipped without a sign to the caller; the other values in the batch are still stored.
    if (S().userDataWritable) batch.SetString(Keys::UserDataKey, S().userData.ToJson());
}

bool GameData::IsUserDataWritable() {
    return S().userDataWritable;
}

void GameData::LoadOutsideLevel(const ::LevelData& level) {
    State& s = S();
    s.outsideLevel = level;
    // Must point at the stored copy, as `level` may be gone after the call. The copy lasts until
    // the next outside level replaces it.
    s.currentLevelData = &*s.outsideLevel;
    s.isRandomLevel = false;
    s.isTutorialShowing = false;
    s.isTutorialTapLimited = false;
}

bool GameData::LoadLevel() {
    State& s = S();
    const auto& list = LevelsData().ListLevelData();
    const int count = static_cast<int>(list.size());
    const int currentLevelId = CurrentLevelId();

    int position = -1;
    for (int i = 0; i < count; ++i) {
        if (list[i].Id() == currentLevelId) {
            position = i;
            break;
        }
    }
    s.isTutorialTapLimited = false;

    // Both tests are needed: a record past the authored range is played as a replay, and an
    // authored id without a record falls through to a replay as well.
    if (position >= 0 && currentLevelId < NumOfLevels()) {
        s.isRandomLevel = false;
        s.isTutorialShowing = false;
        s.currentLevelData = &list[position];
        return true;
    }

    if (count == 0) {
        // Nothing to replay: the caller shows the coming-soon screen.
        s.isRandomLevel = false;
        s.isTutorialShowing = false;
        s.currentLevelData = nullptr;
        return false;
    }

    // A kept choice that no longer names a record (the catalogue changed) is chosen anew.
    if (s.levelIdRandom < 1 || s.levelIdRandom >= count) {
        int i = currentLevelId;
        int flip = static_cast<int>(RandomFlipType::None);
        // Folds the id back in steps of 20, moving on one mirror per step: with 80 records, id 125
        // goes 105, 85, 65 and takes three steps. An id already below the count keeps its own
        // position and no mirror, but is still recoloured.
        while (i >= count) {
            i -= Const::RandomLevelStep;
            flip = (flip + 1) % 4;
        }
        // A catalogue of fewer than 20 records (or a negative id) folds below position 0;
        // such an id replays position id mod N instead, keeping the mirror of its fold.
        if (i < 0) i = ((currentLevelId % count) + count) % count;
        s.currentRandomFlipType = static_cast<RandomFlipType>(flip);
        s.levelIdRandom = i;
        RandomColorInLevel();
    }

    s.isRandomLevel = true;
    s.isTutorialShowing = false;
    // A retry replays the same position, colours and mirror. The kept choice is not tied to the
    // level id, so a new id gets its own replay only after ResetRandomLevel.
    s.currentLevelData = &list[s.levelIdRandom];
    return true;
}

void GameData::RandomColorInLevel() {
    State& s = S();
    // r < k always, so the seven colours move through one full cycle: none keeps its place.
    for (int k = 6; k >= 1; --k) {
        const int r = Engine::Random::Range(0, k);
        std::swap(s.usedColors[k], s.usedColors[r]);
    }
    std::array<int, 8> colors{};
    colors[static_cast<int>(BlockColor::Green)] = static_cast<int>(BlockColor::Green);
    const std::array<int, 7> slots{0, 1, 2, 3, 5, 6, 7};
    // Green stays at its own index and the other slots take the shuffled colours. As the shuffle
    // starts from the previous draw, no slot repeats the colour of that draw, though a later draw
    // can give a slot its own number back.
    for (std::size_t j = 0; j < slots.size(); ++j) colors[slots[j]] = s.usedColors[j];
    s.listRandomColors = colors;
}

bool GameData::IsRandomWithFlipHorizontal() {
    // Looks at the kept mirror alone, which starts as FlipHorizontal and outlives the replay, so
    // the answer has meaning only while IsRandomLevel() is true.
    const auto flip = S().currentRandomFlipType;
    return flip == RandomFlipType::FlipHorizontal || flip == RandomFlipType::FlipAll;
}

bool GameData::IsRandomWithFlipVertical() {
    const auto flip = S().currentRandomFlipType;
    return flip == RandomFlipType::FlipVertical || flip == RandomFlipType::FlipAll;
}

void GameData::UpdateUserDataWhenWinning() {
    Engine::PrefsBatch batch;
    UpdateUserDataWhenWinning(batch);
    Engine::Prefs::Apply(batch);
    Engine::Prefs::Save();
}

void GameData::UpdateUserDataWhenWinning(Engine::PrefsBatch& batch) {
    auto& data = S().userData;
    if (data.currentLevelId < Const::MaxLevelId) {
        data.currentLevelId = data.currentLevelId + 1;
    } else {
        Engine::Log::Warning("level id " + std::to_string(data.currentLevelId) +
                             " is the last one; the progress stays there");
    }
    // The highest level follows only inside the authored range and never goes down: with 80
    // authored levels, winning id 79 makes the current id 80 and leaves the highest at 79.
    if (data.maxLevelId < data.currentLevelId && data.currentLevelId < NumOfLevels()) {
        data.maxLevelId = data.currentLevelId;
    }
    AddUserDataTo(batch);
}

void GameData::OnPlayFirstLevel() {
    S().userData.currentLevelId = 0;
}

void GameData::OnPlayASpecifiedLevel(int lvId) {
    // Changes memory only; a save must follow for the choice to outlast the session.
    S().userData.currentLevelId = std::clamp(lvId, 0, Const::MaxLevelId);
}

void GameData::ResetRandomLevel() {
    S().isRandomLevel = false;
    // -1 is outside the range LoadLevel keeps, so the next replay draws a new position, mirror and
    // colours. Until then the old mirror and colours can still be read.
    S().levelIdRandom = -1;
}

bool GameData::GetTutorialComplete(int levelId) {
    return Engine::Prefs::GetInt(Keys::TutorialCompletedKey(levelId), 0) == 1;
}

void GameData::SetTutorialCompleted(int levelId) {
    // Has a key of its own outside the record, so it is written even when IsUserDataWritable() is
    // false.
    Engine::Prefs::SetInt(Keys::TutorialCompletedKey(levelId), 1);
}

bool GameData::GetUnlockProgressPopupShow(int levelId) {
    return Engine::Prefs::GetInt(Keys::UnlockProgressShownKey(levelId), 0) == 1;
}

void GameData::SetUnlockProgressPopupShown(int levelId) {
    Engine::Prefs::SetInt(Keys::UnlockProgressShownKey(levelId), 1);
}

void GameData::ResetUsedRevive() {
    S().usedReviveCounter = 0;
}
void GameData::SetUsedRevive() {
    // Nothing here caps the count: check it against Const::MaxReviveNum before using it as an
    // index into the three revive prices.
    S().usedReviveCounter = S().usedReviveCounter + 1;
}
void GameData::DoPlaying() {
    S().isPlaying = true;
}
void GameData::DoPause() {
    S().isPlaying = false;
}

int GameData::CurrentLevelId() {
    return S().userData.currentLevelId;
}
int GameData::CurrentLevelIdDisplay() {
    const int id = S().userData.currentLevelId;
    // Ids start at 0 and the shown number at 1. The guard matters because UserData() hands out a
    // reference through which an unclamped id can be set.
    return id < std::numeric_limits<int>::max() ? id + 1 : id;
}

Tolvar::Data::UserData& GameData::UserData() {
    return S().userData;
}

const ::LevelsData& GameData::LevelsData() {
    const auto& catalogue = S().levelsData;
    return catalogue ? *catalogue : EmptyCatalogue();
}

void GameData::SetLevelsData(::LevelsData catalogue) {
    S().levelsData = std::make_unique<::LevelsData>(std::move(catalogue));
    // Also drops an outside level that was chosen. The kept replay position stays, and LoadLevel
    // checks it against the new count.
    S().currentLevelData = nullptr;
}

const ::LevelData* GameData::CurrentLevelData() {
    return S().currentLevelData;
}

bool GameData::IsRandomLevel() {
    return S().isRandomLevel;
}
void GameData::SetIsRandomLevel(bool value) {
    S().isRandomLevel = value;
}
int GameData::LevelIdRandom() {
    return S().levelIdRandom;
}
void GameData::SetLevelIdRandom(int value) {
    // A position in range makes the next replay use the mirror and colours as they stand, without
    // a new draw.
    S().levelIdRandom = value;
}
RandomFlipType GameData::CurrentRandomFlipType() {
    return S().currentRandomFlipType;
}
void GameData::SetCurrentRandomFlipType(RandomFlipType value) {
    S().currentRandomFlipType = value;
}
const std::array<int, 8>& GameData::ListRandomColors() {
    return S().listRandomColors;
}
void GameData::SetListRandomColors(const std::array<int, 8>& colors) {
    // Leaves usedColors alone, so the next draw goes on from the last shuffle and not from these
    // colours.
    S().listRandomColors = colors;
}
int GameData::UsedReviveCounter() {
    return S().usedReviveCounter;
}
bool GameData::IsTutorialShowing() {
    return S().isTutorialShowing;
}
void GameData::SetIsTutorialShowing(bool value) {
    // Set this after choosing the level: LoadLevel and LoadOutsideLevel clear both tutorial flags.
    S().isTutorialShowing = value;
}
bool GameData::IsTutorialTapLimited() {
    return S().isTutorialTapLimited;
}
void GameData::SetIsTutorialTapLimited(bool value) {
    S().isTutorialTapLimited = value;
}
bool GameData::IsPlaying() {
    return S().isPlaying;
}

}  // namespace Tolvar::Data
