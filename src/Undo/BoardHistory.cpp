/*
 * Keeps two stacks of board positions and moves between them to take turns back and make them
 * again. The turn-starting signal pushes the live board on the undo stack and empties the redo
 * stack. The keys polled in Update and the public calls both end in Step, which swaps the live
 * board for the newest position of one stack and then tells the listeners. Signals are heard only
 * while the component is enabled.
 */
#include "Undo/BoardHistory.h"

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Core/BlockTurnStartingEvent.h"
#include "Core/MoveMadeEvent.h"
#include "Core/SceneInstance.h"
#include "Core/Signals.h"
#include "Data/GameData.h"
#include "Data/GameState.h"
#include "Engine/Input.h"
#include "Engine/Prefab.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/Popup.h"
#include "UI/UIGamePlay.h"
#include "Undo/HistoryStepEvent.h"

namespace Tolvar::Undo {

using Controller::BoardController;

BoardHistory* BoardHistory::Instance() {
    return Core::SceneInstance<BoardHistory>::Get();
}

void BoardHistory::Awake() {
    Core::SceneInstance<BoardHistory>::Take(this);
}

void BoardHistory::OnDestroy() {
    Core::SceneInstance<BoardHistory>::Release(this);
}

void BoardHistory::OnEnable() {
    Core::Signals::Get<Core::BlockTurnStartingEvent>()->AddListener(this,
                                                                    &BoardHistory::OnTurnStarting);
}

void BoardHistory::OnDisable() {
    Core::Signals::Get<Core::BlockTurnStartingEvent>()->RemoveListener(
        this, &BoardHistory::OnTurnStarting);
}

void BoardHistory::Update() {
    // A key seen while the board moves is dropped, not kept for later: it acts once or never.
    if (Engine::Input::GetKeyDown(Engine::Key::Undo)) Undo();
    if (Engine::Input::GetKeyDown(Engine::Key::Redo)) Redo();
    ShowIcon();
}

void BoardHistory::ShowIcon() {
    if (undoIcon == nullptr) return;
    const bool faint = undoStack.empty() || Data::GameData::IsTutorialShowing();
    // Writes the colour only on a change. The flag starts false, so an icon first seen with an
    // empty stack is dimmed on that frame.
    if (faint == iconFaint) return;
    iconFaint = faint;
    undoIcon->color.a = faint ? FaintAlpha : 1.0f;
}

void BoardHistory::OnTurnStarting() {
    // Blocks take presses while the board is still being built, and those turns count too.
    BoardController* board = BoardController::Instance();
    if (board == nullptr) return;
    undoStack.push_back(BoardSnapshot::Take(*board));
    // The new turn leaves the line of play that was taken back, so its positions no longer follow
    // from this board.
    redoStack.clear();
}

bool BoardHistory::IsMomentForAStep() {
    if (!Data::GameData::IsPlaying() || Data::GameData::IsTutorialShowing()) return false;
    auto* manager = Controller::GameManager::Instance();
    if (manager != nullptr && manager->GameState() != Data::GameState::Playing) return false;
    // At rest, and no win waiting to be declared.
    if (!BoardController::IsSettled()) return false;
    auto* hud = UI::UIGamePlay::Instance();
    if (hud != nullptr && (hud->IsSettingsShowing() || hud->CurrentLosePopup() != nullptr))
        return false;
    return Engine::FindObjectOfType<UI::Popup>() == nullptr;
}

bool BoardHistory::Undo() {
    return Step(undoStack, redoStack, false);
}

bool BoardHistory::Redo() {
    return Step(redoStack, undoStack, true);
}

bool BoardHistory::Step(std::vector<BoardSnapshot>& from, std::vector<BoardSnapshot>& to,
                        bool redo) {
    if (from.empty() || !IsMomentForAStep()) return false;
    BoardController* board = BoardController::Instance();
    if (board == nullptr) return false;
    // With positions A and B on the undo stack and C live, an undo saves C for redo and puts B
    // back, leaving only A to undo; a redo then saves B again and restores C.
    to.push_back(BoardSnapshot::Take(*board));
    const BoardSnapshot position = std::move(from.back());
    from.pop_back();
    if (auto* sound = Controller::SoundController::Instance()) sound->PlaySfxTap();
    position.PutBack(*board, Controller::TargetController::Instance());
    // Counted before the events go out, so a listener that reads the totals finds this step
    // included.
    ++(redo ? redosTaken : undosTaken);
    Core::Signals::Get<HistoryStepEvent>()->Dispatch(redo);
    Core::Signals::Get<Core::MoveMadeEvent>()->Dispatch();  // a step costs what a press costs
    return true;
}

}  // namespace Tolvar::Undo
