#include "Editor/TestPlay.h"

#include <optional>
#include <utility>

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "Core/AttemptStartedEvent.h"
#include "Core/HintShownEvent.h"
#include "Core/KeyedSubscription.h"
#include "Core/MoveMadeEvent.h"
#include "Data/GameData.h"
#include "Data/SceneName.h"
#include "Engine/ProcessState.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Interface/OutsideLevel.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "Stars/StarAttempt.h"
#include "Stars/StarRule.h"

namespace Tolvar::Editor {

namespace {
// The identity of every handler this feature adds.
const char kKey = 0;

// What the attempt in play has done towards its stars; one attempt at a time.
struct Attempt {
    int provenFewest = -1;
    TestPlay::OnWin onWin;
    std::string returnScene;
    int taps = 0;
    bool usedHint = false;
};

std::optional<Attempt>& Current() {
    return Engine::ProcessState::Get<std::optional<Attempt>>();
}

void OnAttemptStarted(int /*levelId*/) {
    if (auto& attempt = Current()) {
        attempt->taps = 0;  // a retry starts afresh
        attempt->usedHint = false;
    }
}

void OnMoveMade() {
    if (auto& attempt = Current()) ++attempt->taps;
}

void OnHintShown() {
    if (auto& attempt = Current()) attempt->usedHint = true;
}

void Won() {
    auto& attempt = Current();
    if (!attempt) return;
    Stars::StarRule::Win win;
    win.taps = attempt->taps;
    if (attempt->provenFewest >= 0) win.fewestTaps = attempt->provenFewest;
    win.usedHint = attempt->usedHint;
    win.usedRevive = Data::GameData::UsedReviveCounter() > 0;
    const int stars = Stars::StarRule::StarsFor(win);
    // The win popup shows the attempt the stars feature follows: this win, against the proof.
    Stars::StarAttempt& shown = Stars::StarAttempt::Current();
    shown.Begin(-1, win.fewestTaps);
    for (int i = 0; i < win.taps; ++i) shown.CountMove();
    if (win.usedHint) shown.CountHint();
    shown.Won(stars, stars);
    if (attempt->onWin) attempt->onWin(stars, win.taps);
}

void Leave() {
    auto& attempt = Current();
    std::string returnScene = attempt ? attempt->returnScene : std::string();
    // A scene nobody listed would leave the game scene up with nothing behind it: home instead.
    if (!Engine::SceneManager::IsRegistered(returnScene)) returnScene = Data::SceneName::Home;
    attempt.reset();
    Controller::OutsideLevel::Clear();
    Core::KeyedSubscription::Remove<Core::AttemptStartedEvent>(&kKey, &OnAttemptStarted);
    Core::KeyedSubscription::Remove<Core::MoveMadeEvent>(&kKey, &OnMoveMade);
    Core::KeyedSubscription::Remove<Core::HintShownEvent>(&kKey, &OnHintShown);
    if (auto* manager = Controller::GameManager::Instance())
        manager->ChangeState(Data::GameState::Home);
    auto* loader = Controller::SceneLoaderManager::Instance();
    if (loader == nullptr) return;
    Engine::StartTask(*loader, loader->LoadScene(returnScene, false, true, nullptr));
}

// The level as the game scene builds it, under an id no catalogue level has, so nothing read
// by id (ratings, tutorials) takes it for one.
LevelData OutsideCopy(const LevelData& level) {
    std::string record = LevelLayout::FromLevel(level).ToRecord();
    if (!record.empty() && record.back() == '@') record.pop_back();
    LevelData copy(-1);
    copy.SetGeneralValue(LevelData::Split(record, "|"));
    return copy;
}
}  // namespace

void TestPlay::Start(const LevelData& level, int provenFewest, OnWin onWin, std::string returnScene,
                     std::string title) {
    Current() = Attempt{provenFewest, std::move(onWin), std::move(returnScene), 0, false};
    Core::KeyedSubscription::Add<Core::AttemptStartedEvent>(&kKey, &OnAttemptStarted);
    Core::KeyedSubscription::Add<Core::MoveMadeEvent>(&kKey, &OnMoveMade);
    Core::KeyedSubscription::Add<Core::HintShownEvent>(&kKey, &OnHintShown);
    Controller::OutsideLevel::Play play;
    play.level = OutsideCopy(level);
    play.title = std::move(title);
    play.onWin = &Won;
    play.onLeave = &Leave;
    Controller::OutsideLevel::Set(std::move(play));
    if (auto* loader = Controller::SceneLoaderManager::Instance()) loader->LoadGamePlayScene();
}

bool TestPlay::Active() {
    return Current().has_value();
}

}  // namespace Tolvar::Editor
