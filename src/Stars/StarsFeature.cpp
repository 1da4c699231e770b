#include "Stars/StarsFeature.h"

#include <optional>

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
#include "Engine/ProcessState.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Stars/LevelListPacks.h"
#include "Stars/LevelRatings.h"
#include "Stars/StarAttempt.h"
#include "Stars/StarStore.h"
#include "Stars/WinPopupStars.h"

namespace Tolvar::Stars {

namespace {
// The identity of every handler this feature adds.
const char kKey = 0;

// Whether the play is a replay mirrored on one axis. A replay past the authored levels plays a
// catalogue record: new colours change no tap count, nor does the mirror of both axes (a half
// turn of the board, which keeps the sense of a block's turn). A mirror of one axis turns every
// block's clockwise quarter into an anticlockwise one, so its fewest taps are not the record's
// (level 65: 10 taps, mirrored 11; level 70: 10, mirrored 8) and the ratings do not hold them.
bool IsMirroredOnOneAxis() {
    return Data::GameData::IsRandomLevel() && (Data::GameData::IsRandomWithFlipHorizontal() !=
                                               Data::GameData::IsRandomWithFlipVertical());
}

// For such a replay the solver finds the fewest taps from the board as the player first saw it:
// read at the first tap (the board at rest), searched at the win, within a bound; a board it
// cannot prove within the bound stays unrated.
struct MirroredStart {
    bool wanted = false;
    std::optional<Controller::BoardRuleState> board;
};
constexpr std::size_t kMirrorSearchStates = 300000;

MirroredStart& Mirrored() {
    return Engine::ProcessState::Get<MirroredStart>();
}

void OnAttemptStarted(int levelId) {
    const ::LevelData* record = Data::GameData::CurrentLevelData();
    Mirrored() = MirroredStart();
    Mirrored().wanted = record != nullptr && IsMirroredOnOneAxis();
    std::optional<int> fewest;
    if (!Mirrored().wanted) {
        fewest = LevelRatings::Loaded().FewestTaps(record != nullptr ? record->Id() : levelId);
    }
    StarAttempt::Current().Begin(levelId, fewest);
}

void OnMoveMade() {
    StarAttempt& attempt = StarAttempt::Current();
    MirroredStart& mirrored = Mirrored();
    if (mirrored.wanted && attempt.Taps() == 0) {
        if (const auto* board = Controller::BoardController::Instance()) {
            mirrored.board = Controller::BoardRuleState::Read(*board);
        }
    }
    attempt.CountMove();
}

void RateTheMirroredStart(StarAttempt& attempt) {
    MirroredStart& mirrored = Mirrored();
    if (!mirrored.wanted || !mirrored.board) return;
    const LevelSolver::Result shortest = LevelSolver::SolveFrom(
        mirrored.board->Model(), mirrored.board->State(), kMirrorSearchStates);
    if (shortest.status == LevelSolver::Status::Solved && !shortest.taps.empty()) {
        attempt.SetFewestTaps(static_cast<int>(shortest.taps.size()));
    }
    mirrored = MirroredStart();
}

void OnHintShown() {
    StarAttempt::Current().CountHint();
}

void OnWinStoring(int levelId, Engine::PrefsBatch& batch) {
    StarAttempt& attempt = StarAttempt::Current();
    RateTheMirroredStart(attempt);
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
