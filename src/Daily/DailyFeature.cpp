#include "Daily/DailyFeature.h"

#include "BaseControllers/SceneLoaderManager.h"
#include "Core/AttemptStartedEvent.h"
#include "Core/Handler.h"
#include "Core/HintShownEvent.h"
#include "Core/MoveMadeEvent.h"
#include "Core/Signals.h"
#include "Daily/DailyAttempt.h"
#include "Daily/DailyPopup.h"
#include "Daily/DailyScreen.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "UI/HomeButtonList.h"

namespace Tolvar::Daily {

namespace {
// The identity of every handler this feature adds.
const char kKey = 0;

// A retry starts the day's attempt afresh (the same day, even past midnight).
void OnAttemptStarted(int /*levelId*/) {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (attempt.Active()) attempt.Restart();
}

void OnMoveMade() {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (attempt.Active()) attempt.CountMove(Engine::Time::GameTime());
}

void OnHintShown() {
    DailyAttempt& attempt = DailyAttempt::Current();
    if (attempt.Active()) attempt.CountHint();
}

template <class Event, class... Args>
void Subscribe(void (*handler)(Args...)) {
    auto* event = Core::Signals::Get<Event>();
    const auto keyed = Core::Handler<Args...>::Keyed(&kKey, handler);
    event->RemoveListener(keyed);
    event->AddListener(keyed);
}

template <class Event, class... Args>
void Unsubscribe(void (*)(Args...)) {
    Core::Signals::Get<Event>()->RemoveListener(Core::Handler<Args...>::Keyed(&kKey, nullptr));
}
}  // namespace

void DailyFeature::Install() {
    Engine::SceneManager::Register(DailyPopup::SceneName, &DailyScreen::Build);
    UI::HomeButtonList::Add({ButtonName, "button_blue", ButtonLabel, &DailyFeature::Open});
    Subscribe<Core::AttemptStartedEvent>(&OnAttemptStarted);
    Subscribe<Core::MoveMadeEvent>(&OnMoveMade);
    Subscribe<Core::HintShownEvent>(&OnHintShown);
}

void DailyFeature::Uninstall() {
    Unsubscribe<Core::AttemptStartedEvent>(&OnAttemptStarted);
    Unsubscribe<Core::MoveMadeEvent>(&OnMoveMade);
    Unsubscribe<Core::HintShownEvent>(&OnHintShown);
}

void DailyFeature::Open() {
    if (auto* loader = Controller::SceneLoaderManager::Instance()) {
        loader->LoadSceneAndActive(DailyPopup::SceneName);
    }
}

}  // namespace Tolvar::Daily
