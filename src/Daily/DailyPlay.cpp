#include "Daily/DailyPlay.h"

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "Daily/DailyAttempt.h"
#include "Daily/DailyDays.h"
#include "Daily/DailyPopup.h"
#include "Daily/DailyResultStore.h"
#include "Data/GameData.h"
#include "Data/SceneName.h"
#include "Engine/Log.h"
#include "Engine/PrefsBatch.h"
#include "Engine/Time.h"
#include "GamePlay/Interface/OutsideLevel.h"
#include "Stars/StarAttempt.h"
#include "Utils/DataUtils/LevelData.h"

namespace Tolvar::Daily {

namespace {
// The level of a catalogue line under an id no catalogue level has, so nothing read by id
// (ratings, lessons) takes it for one. False when the line is not one level.
bool LevelOf(std::string line, LevelData& level) {
    if (!line.empty() && line.back() == '@') line.pop_back();
    return level.SetGeneralValue(LevelData::Split(line, "|"));
}

// The result joins the win's write (its coins are in it already). The day is the one the
// attempt started with, whatever the clock says now.
void StoreWin(Engine::PrefsBatch& win) {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (!attempt.Active()) return;
    const DailyResult result =
        attempt.Won(Engine::Time::GameTime(), Data::GameData::UsedReviveCounter() > 0);
    DailyResultStore::AddWinTo(win, attempt.Day().date.Text(), result);
    // The win popup shows the attempt the stars feature follows: this win, against the day's
    // fewest taps.
    Stars::StarAttempt& shown = Stars::StarAttempt::Current();
    shown.Begin(-1,
                attempt.Day().fewest > 0 ? std::optional<int>(attempt.Day().fewest) : std::nullopt);
    for (int i = 0; i < result.taps; ++i) shown.CountMove();
    shown.Won(result.stars, result.stars);
}

// Back to home with the daily screen over it, its day chosen again.
void Leave() {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (attempt.Active()) DailyPopup::ChooseNext(attempt.Day().date);
    attempt.Clear();
    Controller::OutsideLevel::Clear();
    if (auto* manager = Controller::GameManager::Instance()) {
        manager->ChangeState(Data::GameState::Home);
    }
    auto* loader = Controller::SceneLoaderManager::Instance();
    if (loader == nullptr) return;
    Engine::StartTask(*loader, loader->LoadScene(Data::SceneName::Home, false, true, [] {
        if (auto* again = Controller::SceneLoaderManager::Instance()) {
            again->LoadSceneAndActive(DailyPopup::SceneName);
        }
    }));
}
}  // namespace

std::string DailyPlay::Title(const DailyDate& date) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = date.Month();
    if (month < 1 || month > 12) return "Daily";
    return std::string("Daily\n") + kMonths[month - 1] + " " + std::to_string(date.Day());
}

bool DailyPlay::Start() {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (!attempt.Active()) return false;
    Controller::OutsideLevel::Play play;
    if (!LevelOf(attempt.Day().line, play.level)) {
        Engine::Log::Warning("the daily of " + attempt.Day().date.Text() +
                             " is not a level the game can build; it is not played");
        attempt.Clear();
        return false;
    }
    play.title = Title(attempt.Day().date);
    play.onWinStoring = &StoreWin;
    play.onLeave = &Leave;
    Controller::OutsideLevel::Set(std::move(play));
    if (auto* loader = Controller::SceneLoaderManager::Instance()) loader->LoadGamePlayScene();
    return true;
}

}  // namespace Tolvar::Daily
