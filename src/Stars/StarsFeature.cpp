/*
 * Connects the game's events to the star code. An attempt's start looks up the rating and clears
 * the running attempt, moves and hints add to it, and the storing of a win rates it, queues a
 * better result and records both numbers on the attempt. The popup's handler hands over that same
 * attempt, so a win must be stored before its popup opens for the stars to be there. The list's
 * events go straight to LevelListPacks.
 */
#include "Stars/StarsFeature.h"

#include "Core/AttemptStartedEvent.h"
#include "Core/HintShownEvent.h"
#include "Core/KeyedSubscription.h"
#include "Core/LevelListEntryAddedEvent.h"
#include "Core/LevelListEntryAddingEvent.h"
#include "Core/LevelWinStoringEvent.h"
#include "Core/MoveMadeEvent.h"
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
    // The attempt keeps levelId while the rating is looked up by the record's id, which may differ
    // on a replay; with no record, levelId serves for both.
    StarAttempt::Current().Begin(
        levelId, LevelRatings::Loaded().FewestTaps(record != nullptr ? record->Id() : levelId));
}

void OnMoveMade() {
    StarAttempt::Current().CountMove();
}

// A hint only sets a flag, so a second one in the same attempt changes nothing.
void OnHintShown() {
    StarAttempt::Current().CountHint();
}

void OnWinStoring(int levelId, Engine::PrefsBatch& batch) {
    StarAttempt& attempt = StarAttempt::Current();
    const int earned = attempt.StarsOfAWin(Data::GameData::UsedReviveCounter() > 0);
    // The best is stored under levelId and not under the record's id, so a replay has a best of
    // its own even though it shares the record's rating.
    attempt.Won(earned, StarStore::AddBetterTo(batch, levelId, earned));
}

void OnWinPopupOpened(Engine::GameObject* panel) {
    WinPopupStars::Show(panel, StarAttempt::Current());
}

}  // namespace

// The address of kKey is what identifies the handlers, not its value, so Uninstall must pass the
// same key and function for each event.
void StarsFeature::Install() {
    Core::KeyedSubscription::Add<Core::AttemptStartedEvent>(&kKey, &OnAttemptStarted);
    Core::KeyedSubscription::Add<Core::MoveMadeEvent>(&kKey, &OnMoveMade);
    Core::KeyedSubscription::Add<Core::HintShownEvent>(&kKey, &OnHintShown);
    Core::KeyedSubscription::Add<Core::LevelWinStoringEvent>(&kKey, &OnWinStoring);
    Core::KeyedSubscription::Add<Core::WinPopupOpenedEvent>(&kKey, &OnWinPopupOpened);
    Core::KeyedSubscription::Add<Core::LevelListEntryAddingEvent>(&kKey,
                                                                  &LevelListPacks::BeforeEntry);
    Core::KeyedSubscription::Add<Core::LevelListEntryAddedEvent>(&kKey,
                                                                 &LevelListPacks::AfterEntry);
}

// Mirrors Install event by event; a handler added there has to be removed here too, or it goes on
// reacting. The kept attempt, ratings and packs are left as they are.
void StarsFeature::Uninstall() {
    Core::KeyedSubscription::Remove<Core::AttemptStartedEvent>(&kKey, &OnAttemptStarted);
    Core::KeyedSubscription::Remove<Core::MoveMadeEvent>(&kKey, &OnMoveMade);
    Core::KeyedSubscription::Remove<Core::HintShownEvent>(&kKey, &OnHintShown);
    Core::KeyedSubscription::Remove<Core::LevelWinStoringEvent>(&kKey, &OnWinStoring);
    Core::KeyedSubscription::Remove<Core::WinPopupOpenedEvent>(&kKey, &OnWinPopupOpened);
    Core::KeyedSubscription::Remove<Core::LevelListEntryAddingEvent>(&kKey,
                                                                     &LevelListPacks::BeforeEntry);
    Core::KeyedSubscription::Remove<Core::LevelListEntryAddedEvent>(&kKey,
                                                                    &LevelListPacks::AfterEntry);
}

}  // namespace Tolvar::Stars
