/*
 * Carries one attempt at a level from loading to its result. Awake loads either an outside level
 * or the catalogue's and announces the attempt; Start then runs a task that shows a tutorial if
 * one is due, prepares the HUD, launches the board's construction and switches the game to
 * Playing. The end-of-level event, listened to while the component is enabled, leads to the win or
 * the lose path. Both paths change the game only if its state is still Playing, so the first
 * result to leave that state shuts out later ones. Whatever a win stores is written before the
 * state changes and the popup opens.
 */
#include "GamePlay/Controllers/GamePlayController.h"

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/EarnCoinItem.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "BaseControllers/SoundController.h"
#include "Core/AttemptStartedEvent.h"
#include "Core/LevelEndEvent.h"
#include "Core/LevelWinStoringEvent.h"
#include "Core/SceneInstance.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/Analytics.h"
#include "Engine/GameObject.h"
#include "Engine/Haptics.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/ReducedMotion.h"
#include "Engine/Ref.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TutorialManager.h"
#include "GamePlay/EffectParticle.h"
#include "GamePlay/Interface/OutsideLevel.h"
#include "GamePlay/Pool/PoolEffectParticle.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Controller {

using Data::GameData;
using Data::GameState;

namespace {

// Without a manager the answer is Home, so the Playing checks in OnLevelWin and OnLevelLose turn
// every result away.
GameState CurrentGameState() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GameState() : GameState::Home;
}

void ChangeGameState(GameState state) {
    if (auto* manager = GameManager::Instance()) manager->ChangeState(state);
}
}  // namespace

GamePlayController* GamePlayController::Instance() {
    return Core::SceneInstance<GamePlayController>::Get();
}

void GamePlayController::Awake() {
    Core::SceneInstance<GamePlayController>::Claim(this);
    if (const OutsideLevel::Play* outside = OutsideLevel::Current()) {
        // Not a catalogue level: the catalogue's choice stays as it is, for after.
        isOutsideLevel = true;
        GameData::LoadOutsideLevel(outside->level);
        hasCurrentLevel = true;
        currentLevelId = outside->level.Id();
        GameData::ResetUsedRevive();
        Core::Signals::Get<Core::AttemptStartedEvent>()->Dispatch(currentLevelId);
        return;
    }
    // On failure no attempt is announced and StartLevelTask ends at once, so this controller
    // neither builds a board nor enters Playing.
    hasCurrentLevel = GameData::LoadLevel();
    if (!hasCurrentLevel) {
        if (auto* loader = SceneLoaderManager::Instance()) loader->ShowComingSoonPopup();
        return;
    }
    currentLevelId = GameData::CurrentLevelId();
    GameData::ResetUsedRevive();
    Core::Signals::Get<Core::AttemptStartedEvent>()->Dispatch(currentLevelId);
    // Ids count from 0 and the report from 1: id 0 is sent as level 1. Outside levels have
    // returned above and are not reported.
    Engine::Analytics::Event("game_start", {{"level", currentLevelId + 1}});
}

void GamePlayController::OnDestroy() {
    Core::SceneInstance<GamePlayController>::Release(this);
}

void GamePlayController::OnEnable() {
    levelEndEvent = Core::Signals::Get<Core::LevelEndEvent>();
    levelEndEvent->AddListener(this, &GamePlayController::NextActionOnEndLevel);
}

void GamePlayController::OnDisable() {
    // The event is kept from OnEnable, so the listener leaves the same object it joined; null
    // means OnEnable never ran.
    if (levelEndEvent != nullptr) {
        levelEndEvent->RemoveListener(this, &GamePlayController::NextActionOnEndLevel);
    }
}

void GamePlayController::Start() {
    Engine::StartTask(*this, StartLevelTask());
}

// The tutorial flag is settled before the board's construction starts. Init runs as a task of its
// own and is not awaited, so the state can become Playing while the board is still being built.
Engine::Task GamePlayController::StartLevelTask() {
    if (!hasCurrentLevel) co_return;
    // The first test keeps out an outside level whose id happens to equal that of a tutorial
    // level.
    if (!isOutsideLevel && Data::Const::IsTutorialLevel(currentLevelId) &&
        !GameData::GetTutorialComplete(currentLevelId)) {
        GameData::SetIsTutorialShowing(true);
        ShowTutorial();
    }
    if (auto* hud = UI::UIGamePlay::Instance()) hud->StartLevel();
    if (auto* board = BoardController::Instance()) Engine::StartTask(*this, board->Init());
    ChangeGameState(GameState::Playing);
    GameData::DoPlaying();
    co_await Engine::Wait::NextFrame();
}

void GamePlayController::ShowTutorial() {
    Engine::GameObject* copy = tutorialObjectTemplate
                                   ? Engine::Instantiate(tutorialObjectTemplate, &gameObject())
                                   : nullptr;
    // The caller has already raised the showing flag. A missing template, a failed copy or a copy
    // without a TutorialManager all end at the last line, which lowers it again.
    if (auto* tutorial = copy != nullptr ? copy->GetComponent<TutorialManager>() : nullptr) {
        tutorial->Show(currentLevelId);
        return;
    }
    // No tutorial to show: the blocks must not wait for one that never comes.
    GameData::SetIsTutorialShowing(false);
}

// An open tutorial is completed first, whatever the result. Any result other than Lose is handled
// as a win.
void GamePlayController::NextActionOnEndLevel(Data::LevelResult currentLevelResult) {
    if (GameData::IsTutorialShowing()) {
        if (TutorialBase* tutorial = TutorialBase::Instance()) tutorial->OnTutorialCompleted();
    }
    if (currentLevelResult == Data::LevelResult::Lose) {
        OnLevelLose();
    } else {
        OnLevelWin();
    }
}

void GamePlayController::OnLevelLose() {
    if (CurrentGameState() != GameState::Playing) return;
    ChangeGameState(GameState::Lose);
    // An outside level sells no revive: its attempt ends and goes back to whoever set it.
    if (isOutsideLevel && !OutsideLevel::Pays() && OutsideLevel::Leave()) return;
    // A non-paying outside level gets here too when Leave returns false, so the player still sees
    // how the attempt ended.
    if (auto* hud = UI::UIGamePlay::Instance()) hud->ShowLosePopup();
}

void GamePlayController::OnLevelWin() {
    // Reported before the state check, so a win that is then ignored is still reported.
    if (!isOutsideLevel) {
        Engine::Analytics::Event(
            "game_end", {{"completed", true}, {"score", 0}, {"level", currentLevelId + 1}});
    }
    if (CurrentGameState() != GameState::Playing) return;
    if (Data::GameSettings::VibrateEnabled()) Engine::Haptics::Pop();
    if (particleWinTemplate && !Engine::ReducedMotion::On()) {  // no fireworks
        if (Engine::GameObject* effect = Engine::Instantiate(particleWinTemplate, &gameObject())) {
            effect->SetActive(true);
        }
    }
    if (auto* sound = SoundController::Instance()) sound->PlaySfxFirework();
    if (isOutsideLevel) {
        // Nothing of the catalogue is stored: whoever set the level keeps what the win earned.
        if (const OutsideLevel::Play* outside = OutsideLevel::Current()) {
            if (outside->onWinStoring) {
                // A paying one: its coins and what its feature earned, in one write.
                Engine::PrefsBatch win;
                // Without a CoinManager winReward stays 0, but the batch is still handed to the
                // feature and written.
                if (auto* coins = CoinManager::Instance()) {
                    winReward = coins->AddCoins(Data::Const::CoinNumEarnOnWinLevel,
                                                EarnCoinItem::WinNormal, win);
                }
                outside->onWinStoring(win);
                Engine::Prefs::Apply(win);
                Engine::Prefs::Save();
            }
            // Called after the storing and before this method sets the state to Win.
            if (outside->onWin) outside->onWin();
        }
        ChangeGameState(GameState::Win);
        if (auto* hud = UI::UIGamePlay::Instance()) hud->ShowWinPopup();
        return;
    }
    // The progress and the reward of the win are stored now, in one write: closing the game
    // while the popup shows them loses neither, and the popup's next button cannot pay again.
    Engine::PrefsBatch win;
    // Progress, coins and the listeners' additions only collect in the batch here; Apply writes
    // them together. Anything added after Apply would miss the write, so the dispatch has to come
    // before it.
    GameData::UpdateUserDataWhenWinning(win);
    if (auto* coins = CoinManager::Instance()) {
        winReward =
            coins->AddCoins(Data::Const::CoinNumEarnOnWinLevel, EarnCoinItem::WinNormal, win);
    }
    // What else the win earns joins the same write.
    Core::Signals::Get<Core::LevelWinStoringEvent>()->Dispatch(currentLevelId, win);
    Engine::Prefs::Apply(win);
    Engine::Prefs::Save();
    ChangeGameState(GameState::Win);
    if (auto* hud = UI::UIGamePlay::Instance()) hud->ShowWinPopup();
}

// Loads the scene afresh, and the new controller's Awake decides which level is played. The
// argument has no effect.
void GamePlayController::ReloadCurrentLevel(bool /*whenPlaying*/) {
    if (auto* loader = SceneLoaderManager::Instance()) loader->LoadGamePlayScene();
}

// Differs from a reload only for an outside level, which is left first; if Leave returns false,
// the scene is loaded as usual.
void GamePlayController::PlayNextLevel() {
    if (isOutsideLevel && OutsideLevel::Leave()) return;  // no next level after an outside one
    if (auto* loader = SceneLoaderManager::Instance()) loader->LoadGamePlayScene();
}

// The colour is an index into the materials, so both ends are checked: with 5 materials, colours 0
// to 4 play and 5 is dropped. A pool that yields no effect also means no particles, without an
// error.
void GamePlayController::PlayingBreakParticle(Engine::Vec3 pos, Data::BlockColor blockColor) {
    const int color = static_cast<int>(blockColor);
    if (poolBreakParticle == nullptr || color < 0 ||
        color >= static_cast<int>(listBrokenMaterials.size())) {
        return;
    }
    if (GamePlay::EffectParticle* effect = poolBreakParticle->Get()) {
        effect->PlayForBreak(pos, listBrokenMaterials[static_cast<std::size_t>(color)]);
    }
}

}  // namespace Tolvar::Controller
