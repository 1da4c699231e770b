/*
 * Carries a block through its time on the board: growing in, turning and shrinking away. A press
 * goes from OnPointerDown to TurnTo, which changes the facing at once and animates the turn;
 * OnRotateComplete then frees the block and has the board trace its beams again. TurnBackTo joins
 * the same path for the history, without the press events. The state ties the steps together: a
 * press turns a block only while it is Idle, and a shrink leaves it Complete until Reappear.
 */
#include "GamePlay/Controllers/BlockBase.h"

#include "BaseControllers/SoundController.h"
#include "Core/BlockTurnStartingEvent.h"
#include "Core/MoveMadeEvent.h"
#include "Core/Signals.h"
#include "Core/UserTappedOnTheBlockEvent.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Engine/GameObject.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Interface/IBlock.h"

namespace Tolvar::Controller {

using Data::BlockState;
using Data::BlockType;
using Data::Const;
using Data::DirectionType;
using Data::GameData;

float BlockBase::RotationOf(DirectionType direction) {
    const int d = static_cast<int>(direction);
    return (d >= 0 && d < 4) ? Const::QuaternionWithDirection[static_cast<std::size_t>(d)]
                             : Const::QuaternionWithDirection[0];
}

void BlockBase::Init(BlockType blockType, int blockColor, int directionType,
                     Engine::Int2 startCoord, Engine::Vec3 blockPos) {
    currentType = blockType;
    currentDirection = static_cast<DirectionType>(directionType);
    currentColor = static_cast<Data::BlockColor>(blockColor);

    // The first level's tutorial lets the player press freely; the others guide each press.
    SetCurrentState(GameData::IsTutorialShowing() && GameData::CurrentLevelId() != 1
                        ? BlockState::Busy
                        : BlockState::Idle);

    currentCoord = startCoord;
    transform().SetPosition(blockPos);

    boardController = BoardController::Instance();
    targetController = TargetController::Instance();

    // A crystal isn't turned: it takes the floor sprite of its cell. The other kinds get their
    // starting rotation set directly, without a tween, and a source also reports its cell to the
    // board.
    if (currentType == BlockType::Target) {
        if (spriteGrass != nullptr && boardController != nullptr) {
            spriteGrass->sprite =
                boardController->GetSpriteGrassByCoord(startCoord.x, startCoord.y, false);
        }
    } else {
        if (rotateTransform != nullptr) {
            rotateTransform->SetLocalRotationZ(RotationOf(currentDirection));
        }
        if (currentType == BlockType::LaserSource && boardController != nullptr) {
            boardController->AddBlockSourceCoord(startCoord);
        }
    }

    if (currentType != BlockType::Target) {
        growTween = Engine::Tweens::Scale(transform(), Engine::Vec3::One(), Const::TimeBlockScale)
                        .SetDelay(Const::TimeBlockOtherDelay);
    }
}

BlockState BlockBase::CurrentState() const {
    std::lock_guard<std::mutex> guard(itemLock);
    return currentState;
}

void BlockBase::SetCurrentState(BlockState state) {
    {
        std::lock_guard<std::mutex> guard(itemLock);
        currentState = state;
    }
    // The lock guards the state alone; the collider is switched off after it is released.
    if (state == BlockState::Complete && colliderTap2D != nullptr) colliderTap2D->SetEnabled(false);
}

bool BlockBase::OnPointerDown(const Engine::PointerEventData&) {
    // A refused press still returns true, so the block takes it without turning. That covers a
    // second finger, a block that is Busy or Complete, and a crystal.
    if (Engine::Input::TouchCount() > 1 || CurrentState() != BlockState::Idle ||
        currentType == BlockType::Target) {
        return true;
    }
    if (GameData::IsTutorialShowing()) {
        Core::Signals::Get<Core::UserTappedOnTheBlockEvent>()->Dispatch();
    }
    // Raised while the board still stands as the player saw it before this tap: the history
    // records that board, and a move is counted (an undo or redo counts as one too).
    Core::Signals::Get<Core::BlockTurnStartingEvent>()->Dispatch();
    Core::Signals::Get<Core::MoveMadeEvent>()->Dispatch();
    // Busy has to be set before TurnTo. Without a rotateTransform, TurnTo runs OnRotateComplete
    // before it returns, and setting Busy afterwards would undo the Idle set there and leave the
    // block refusing presses.
    SetCurrentState(BlockState::Busy);
    if (auto* sound = SoundController::Instance()) sound->PlaySfxTap();
    TurnTo(Data::TurnClockwise(currentDirection));

    if (targetController != nullptr && !targetController->TimerStarted()) {
        targetController->StartTimer();
    }
    return true;
}

void BlockBase::TurnTo(DirectionType direction) {
    currentDirection = direction;
    // A source gets its hook before the turn starts, so that its beam is hidden instead of
    // pointing the old way while the block rotates.
    if (currentType == BlockType::LaserSource) {
        if (auto* hooks = dynamic_cast<IBlock*>(this)) hooks->OnBeforeRotate();
    }
    if (rotateTransform != nullptr) {
        rotateTween = Engine::Tweens::LocalRotateZ(*rotateTransform, RotationOf(currentDirection),
                                                   Const::TimeBlockRotate)
                          .OnComplete([this] { OnRotateComplete(currentDirection); });
    } else {
        OnRotateComplete(currentDirection);
    }
}

bool BlockBase::TurnBackTo(DirectionType direction) {
    if (direction == currentDirection || currentType == BlockType::Target) return false;
    SetCurrentState(BlockState::Busy);
    TurnTo(direction);
    return true;
}

void BlockBase::Reappear() {
    // A shrink still pending would scale the block down again, and its completion would deactivate
    // it. The collider is enabled separately below because going back to Idle doesn't undo what
    // Complete switched off.
    zoomTween.Kill();
    gameObject().SetActive(true);
    transform().SetLocalScale(Engine::Vec3::One());
    SetCurrentState(BlockState::Idle);
    if (colliderTap2D != nullptr) colliderTap2D->SetEnabled(true);
}

void BlockBase::OnRotateComplete(DirectionType direction) {
    // While a tutorial limits taps, the block stays Busy after its turn and so refuses a further
    // press.
    if (!(GameData::IsTutorialShowing() && GameData::IsTutorialTapLimited())) {
        SetCurrentState(BlockState::Idle);
    }
    // The hook runs before the retrace, so whatever a block updates for its new facing is in place
    // when the beams are traced.
    if (auto* hooks = dynamic_cast<IBlock*>(this)) hooks->OnRotateComplete(direction);
    if (boardController != nullptr) boardController->RefreshLine();
}

// Complete comes first, so no press can start a turn during the delay. The shrink waits 0.15 and
// runs 0.2, which puts OnZoomOutComplete 0.35 after this call.
void BlockBase::ZoomOut(bool endGame) {
    SetCurrentState(BlockState::Complete);
    if (auto* hooks = dynamic_cast<IBlock*>(this)) hooks->DisableBeforeWin();
    // A block still growing in must not grow back after it shrank.
    growTween.Kill();
    zoomTween = Engine::Tweens::Scale(transform(), Engine::Vec3::Zero(), 0.2f)
                    .SetDelay(0.15f)
                    .OnComplete([this, endGame] { OnZoomOutComplete(endGame); });
}

void BlockBase::OnZoomOutComplete(bool endGame) {
    gameObject().SetActive(false);
    // During a level the beams are traced again once the block is gone; at the end of the game
    // that is skipped.
    if (!endGame) {
        if (auto* board = BoardController::Instance()) board->RefreshLine();
    }
}

void BlockBase::ChangeSortingLayerNameForTutorial() {
    for (Engine::SortingGroup* group : listSortingGroups) {
        if (group != nullptr) group->sortingLayerName = std::string(Const::LayerNameTutorial);
    }
}

void BlockBase::ResetSortingLayerNameAfterTutorial() {
    for (Engine::SortingGroup* group : listSortingGroups) {
        if (group != nullptr) group->sortingLayerName = std::string(Const::LayerNameDefault);
    }
}

bool BlockBase::IsAnimating() const {
    return growTween.IsActive() || rotateTween.IsActive() || zoomTween.IsActive();
}

}  // namespace Tolvar::Controller
