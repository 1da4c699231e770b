#include "Stars/StarsFeature.h"

#include "Core/AttemptStartedEvent.h"
#include "Core/Handler.h"
#include "Core/HintShownEvent.h"
#include "Core/LevelListEntryAddedEvent.h"
#include "Core/LevelListEntryAddingEvent.h"
#include "Core/LevelWinStoringEvent.h"
#include "Core/MoveMadeEvent.h"
#include "Core/Signals.h"
#include "Core/WinPopupOpenedEvent.h"
#include "Data/GameData.h"
#include "Engine/PrefsBatch.h"
#include "Stars/LevelListPacks.h"
#include "Stars/LevelRatings.h"
#include "Stars/StarAttempt.h"
#include "Stars/StarStore.h"
#include "Stars/WinPopupStars.h"

namespace Tolvar::Stars {

namespace {
// The identity of every handler this feature adds.
const char kKey = 0;

// A replay past the authored levels plays a catalogue record with new colours and a mirror:
// neither changes its fewest taps (the level tool's check proves every mirror of the records that
// replays draw from needs the record's fewest), so the record's rating serves.
void OnAttemptStarted(int levelId) {
    const ::LevelData* record = Data::GameData::CurrentLevelData();
    StarAttempt::Current().Begin(
        levelId, LevelRatings::Loaded().FewestTaps(record != nullptr ? record->Id() : levelId));
}

void OnMoveMade() {
    StarAttempt::Current().CountMove();
}

void OnHintShown() {
    StarAttempt::Current().CountHint();
}

void OnWinStoring(int levelId, Engine::PrefsBatch& batch) {
    StarAttempt& attempt = StarAttempt::Current();
    const int earned = attempt.StarsOfAWin(Data::GameData::UsedReviveCounter() > 0);
    attempt.Won(earned, StarStore::AddBetterTo(batch, levelId, earned));
}

void OnWinPopupOpened(Engine::GameObject* panel) {
    WinPopupStars::Show(panel, StarAttempt::Current());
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

void StarsFeature::Install() {
    Subscribe<Core::AttemptStartedEvent>(&OnAttemptStarted);
    Subscribe<Core::MoveMadeEvent>(&OnMoveMade);
    Subscribe<Core::HintShownEvent>(&OnHintShown);
    Subscribe<Core::LevelWinStoringEvent>(&OnWinStoring);
    Subscribe<Core::WinPopupOpenedEvent>(&OnWinPopupOpened);
    Subscribe<Core::LevelListEntryAddingEvent>(&LevelListPacks::BeforeEntry);
    Subscribe<Core::LevelListEntryAddedEvent>(&LevelListPacks::AfterEntry);
}

void StarsFeature::Uninstall() {
    Unsubscribe<Core::AttemptStartedEvent>(&OnAttemptStarted);
    Unsubscribe<Core::MoveMadeEvent>(&OnMoveMade);
    Unsubscribe<Core::HintShownEvent>(&OnHintShown);
    Unsubscribe<Core::LevelWinStoringEvent>(&OnWinStoring);
    Unsubscribe<Core::WinPopupOpenedEvent>(&OnWinPopupOpened);
    Unsubscribe<Core::LevelListEntryAddingEvent>(&LevelListPacks::BeforeEntry);
    Unsubscribe<Core::LevelListEntryAddedEvent>(&LevelListPacks::AfterEntry);
}

}  // namespace Tolvar::Stars
