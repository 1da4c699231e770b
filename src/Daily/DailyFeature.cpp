#include "Daily/DailyFeature.h"

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "Core/AttemptStartedEvent.h"
#include "Core/HintShownEvent.h"
#include "Core/KeyedSubscription.h"
#include "Core/MoveMadeEvent.h"
#include "Daily/DailyAttempt.h"
#include "Daily/DailyPopup.h"
#include "Daily/DailyScreen.h"
#include "Data/SceneName.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/Task.h"
#include "Engine/Time.h"
#include "GamePlay/Interface/OutsideLevel.h"
#include "Share/IncomingLink.h"
#include "UI/HomeButtonList.h"

namespace Tolvar::Daily {

namespace {
// The identity of every handler this feature adds.
const char kKey = 0;

// The link listener's id, while installed; kept as long as the links' own listeners are.
int& ListenerId() {
    static int id = -1;
    return id;
}

// Home, then the daily screen over it; a frame later, so whatever asked is done first.
Engine::Task OpenOverHome() {
    co_await Engine::Wait::NextFrame();
    auto* loader = Controller::SceneLoaderManager::Instance();
    if (loader == nullptr) co_return;
    if (auto* manager = Controller::GameManager::Instance()) {
        manager->ChangeState(Data::GameState::Home);
    }
    Engine::StartTask(*loader, loader->LoadScene(Data::SceneName::Home, false, true, [] {
        if (auto* again = Controller::SceneLoaderManager::Instance()) {
            again->LoadSceneAndActive(DailyPopup::SceneName);
        }
    }));
}

// A daily link ("#d=2027-01-03") the game was opened with or was handed while running opens the
// daily screen on that day, once the game has started (the first attempt is up) and no other
// feature's level is in play (that one is not cut short: the link waits).
void OpenWaitingLink();

// While the loading screen still shows, the link waits for it to go.
Engine::Task OpenOnceLoaded() {
    auto loaded = Engine::Wait::Until(
        [] { return !Engine::SceneManager::IsLoaded(Data::SceneName::Loading); });
    co_await loaded;
    OpenWaitingLink();
}

void OpenWaitingLink() {
    if (!Share::IncomingLink::Waiting(DailyFeature::LinkKey)) return;
    auto* loader = Controller::SceneLoaderManager::Instance();
    if (loader == nullptr || Controller::GameManager::Instance() == nullptr) return;
    if (Engine::SceneManager::IsLoaded(Data::SceneName::Loading)) {
        Engine::StartTask(*loader, OpenOnceLoaded());
        return;
    }
    DailyAttempt& attempt = DailyAttempt::Current();
    if (Controller::OutsideLevel::Current() != nullptr && !attempt.Active()) return;
    const std::string text = Share::IncomingLink::Take(DailyFeature::LinkKey).value_or("");
    const std::optional<DailyDate> date = DailyDate::FromText(text);
    if (!date) {
        Engine::Log::Warning("the daily link's day \"" + text +
                             "\" is not a date; it opens nothing");
        return;
    }
    // A daily in play gives way to the linked one.
    if (attempt.Active()) {
        attempt.Clear();
        Controller::OutsideLevel::Clear();
    }
    DailyPopup::ChooseNext(*date);
    Engine::StartTask(*loader, OpenOverHome());
}

// A retry starts the day's attempt afresh (the same day, even past midnight).
void OnAttemptStarted(int /*levelId*/) {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (attempt.Active()) attempt.Restart();
    OpenWaitingLink();
}

void OnMoveMade() {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (attempt.Active()) attempt.CountMove(Engine::Time::GameTime());
}

void OnHintShown() {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (attempt.Active()) attempt.CountHint();
}

}  // namespace

void DailyFeature::Install() {
    Engine::SceneManager::Register(DailyPopup::SceneName, &DailyScreen::Build);
    UI::HomeButtonList::Add({ButtonName, "button_blue", ButtonLabel, &DailyFeature::Open});
    Core::KeyedSubscription::Add<Core::AttemptStartedEvent>(&kKey, &OnAttemptStarted);
    Core::KeyedSubscription::Add<Core::MoveMadeEvent>(&kKey, &OnMoveMade);
    Core::KeyedSubscription::Add<Core::HintShownEvent>(&kKey, &OnHintShown);
    if (ListenerId() >= 0) Share::IncomingLink::RemoveOnReceived(ListenerId());
    ListenerId() = Share::IncomingLink::AddOnReceived(&OpenWaitingLink);
}

void DailyFeature::Uninstall() {
    Core::KeyedSubscription::Remove<Core::AttemptStartedEvent>(&kKey, &OnAttemptStarted);
    Core::KeyedSubscription::Remove<Core::MoveMadeEvent>(&kKey, &OnMoveMade);
    Core::KeyedSubscription::Remove<Core::HintShownEvent>(&kKey, &OnHintShown);
    if (ListenerId() >= 0) Share::IncomingLink::RemoveOnReceived(ListenerId());
    ListenerId() = -1;
}

void DailyFeature::Open() {
    if (auto* loader = Controller::SceneLoaderManager::Instance()) {
        loader->LoadSceneAndActive(DailyPopup::SceneName);
    }
}

}  // namespace Tolvar::Daily
