/*
 * Leads the player through a level's tutorial one step at a time. Show creates the text box and
 * ShowNextDetail presents a step; a tap then reaches OnUserTap, which either ends the guided part
 * or hides the step and schedules the next. A tutorial either frees one block per step or
 * highlights its blocks or teleports all at once. Finish is the common end for completed and
 * abandoned tutorials and gives the board back. The tap limit in GameData decides whether taps
 * still count as steps.
 */
#include "GamePlay/Controllers/TutorialBase.h"

#include "Core/SceneInstance.h"
#include "Core/Signals.h"
#include "Core/TolvLogger.h"
#include "Core/UserTappedOnTheBlockEvent.h"
#include "Data/BlockState.h"
#include "Data/BlockType.h"
#include "Data/GameData.h"
#include "Engine/Prefab.h"
#include "GamePlay/Controllers/BlockBarrier.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/PointingHand.h"
#include "UI/UIGamePlay.h"
#include "UI/UITutorial.h"
#include "Utils/TaskUtil.h"

namespace Tolvar::Controller {

using Data::BlockState;
using Data::GameData;

namespace {

// Accepts null, so callers need only one check for a missing object and a missing component.
GamePlay::PointingHand* HandOf(Engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<GamePlay::PointingHand>() : nullptr;
}

}  // namespace

TutorialBase* TutorialBase::Instance() {
    return Core::SceneInstance<TutorialBase>::Get();
}

void TutorialBase::Awake() {
    Core::SceneInstance<TutorialBase>::Take(this);
    listBlocks.clear();
    listTeleport.clear();
}

void TutorialBase::OnDestroy() {
    Core::SceneInstance<TutorialBase>::Release(this);
}

// Taps are heard only while the component is enabled; OnDisable has to remove the very same
// listener.
void TutorialBase::OnEnable() {
    Core::Signals::Get<Core::UserTappedOnTheBlockEvent>()->AddListener(this,
                                                                       &TutorialBase::OnUserTap);
}

void TutorialBase::OnDisable() {
    Core::Signals::Get<Core::UserTappedOnTheBlockEvent>()->RemoveListener(this,
                                                                          &TutorialBase::OnUserTap);
}

void TutorialBase::Show() {
    GameData::SetIsTutorialTapLimited(true);
    if (spriteOverlay != nullptr) {
        spriteOverlay->gameObject().SetActive(false);
        // Starts fully transparent, so the first FadeInOverlay rises from zero.
        if (showBgOverlay) spriteOverlay->color.a = 0;
    }
    UI::UIGamePlay* hud = UI::UIGamePlay::Instance();
    Engine::GameObject* copy =
        Engine::Instantiate(uiTutorialTemplate, hud != nullptr ? &hud->gameObject() : nullptr);
    if (copy == nullptr) return;
    uiTutorial = copy->GetComponent<UI::UITutorial>();
    if (!uiTutorial) return;
    copy->SetActive(true);
    // ShowNextDetail adds one before it reads the lists, so -1 leads to step 0.
    step = -1;
    ShowNextDetail();
}

void TutorialBase::ShowNextDetail() {
    step = step + 1;
    // In this mode a single step covers the whole list of cells, and currentBlock stays null.
    if (oneStepWithHighlightAllBlocks) {
        HighlightAllBlocks();
        return;
    }
    if (step < static_cast<int>(listBoardCoords.size())) {
        currentBlock = TurnableBlockAt(listBoardCoords[static_cast<std::size_t>(step)]);
        if (currentBlock == nullptr) {
            // Abandon destroys this object, so nothing of the step may run after it.
            Abandon();
            return;
        }
        if (showBgOverlay) {
            FadeInOverlay();
            currentBlock->ChangeSortingLayerNameForTutorial();
        }
        currentBlock->SetCurrentState(BlockState::Idle);
        if (showHand) {
            if (GamePlay::PointingHand* hand = HandOf(skeletonHandObject)) {
                hand->ShowAt(currentBlock->transform().Position());
            }
        }
    } else {
        // A step beyond the listed cells has text only: with two cells, step 2 frees no block.
        currentBlock = nullptr;
    }
    ShowStepText();
}

void TutorialBase::HighlightAllBlocks() {
    if (showBgOverlay) FadeInOverlay();
    if (isTutorialTeleport) {
        if (BoardController* board = BoardController::Instance()) {
            listTeleport = board->GetTeleportItemsForTutorial();
        }
        for (TeleportGroup* group : listTeleport) group->ChangeSortingLayerNameForTutorial();
        if (pressArea != nullptr) pressArea->sortingOrder = pressAreaOrderAboveAll;
    } else {
        for (const Engine::Int2& cell : listBoardCoords) {
            BlockBase* block = TurnableBlockAt(cell);
            // A cell with nothing to turn is left out and the others are still highlighted,
            // whereas the step-by-step mode gives up the tutorial.
            if (block == nullptr) continue;
            block->ChangeSortingLayerNameForTutorial();
            block->SetCurrentState(BlockState::Idle);
            // Remembered so that Finish can put their sorting layers back.
            listBlocks.push_back(block);
        }
    }
    ShowStepText();
}

// Reached from the block-tap signal and from OnPointerDown. Once the tap limit is lifted, further
// taps in normal play change nothing here.
void TutorialBase::OnUserTap() {
    if (!GameData::IsTutorialTapLimited()) return;
    // Under the overlay the block just tapped goes back to its normal layer and is held busy.
    if (currentBlock != nullptr && showBgOverlay) {
        currentBlock->ResetSortingLayerNameAfterTutorial();
        currentBlock->SetCurrentState(BlockState::Busy);
    }
    // Steps count from 0. With a stepCounter of 2, the tap at step 0 goes on to step 1, and the
    // tap at step 1 ends the guided part. Levels above 0 finish at once; level 0 still moves to
    // step 2 and stays there until TargetController reports the win.
    if (step + 1 >= stepCounter) {
        GameData::SetIsTutorialTapLimited(false);
        if (GameData::CurrentLevelId() > 0) {
            OnTutorialCompleted();
            return;
        }
        // The first level: every block is free now; the closing text follows.
        if (BoardController* board = BoardController::Instance()) board->ResetAfterTutorial();
    }
    HideAndWaitToNextStep();
}

void TutorialBase::HideAndWaitToNextStep() {
    if (GamePlay::PointingHand* hand = HandOf(skeletonHandObject)) hand->Hide();
    if (showBgOverlay && spriteOverlay != nullptr) {
        // A fade-in may still be running, and two tweens would fight over the same alpha.
        overlayTween.Kill();
        Engine::SpriteRenderer* overlay = spriteOverlay;
        overlayTween = Engine::Tweens::Fade(*overlay, 0.0f, 0.1f).OnComplete([overlay] {
            overlay->gameObject().SetActive(false);
        });
    }
    if (uiTutorial) uiTutorial->HideAndWaitToNextStep();
    // Lets the step number reach stepCounter, the text-only step of level 0, but not pass it.
    if (step < stepCounter)
        Base::TaskUtil::Schedule(
            *this, [this] { ShowNextDetail(); }, 1.0f);
}

// With the overlay up, a press on the tutorial object counts as a tap and moves the step on.
// Without it, only the block-tap signal does.
bool TutorialBase::OnPointerDown(const Engine::PointerEventData&) {
    if (showBgOverlay) OnUserTap();
    return true;
}

void TutorialBase::OnTutorialCompleted() {
    Finish(true);
}

void TutorialBase::Abandon() {
    // Finish does not touch the tap limit, so it is lifted here.
    GameData::SetIsTutorialTapLimited(false);
    Finish(false);
}

void TutorialBase::Finish(bool storeCompleted) {
    if (finished) return;
    finished = true;
    // Only this mode fills the two lists. A block freed step by step got its layer back in
    // OnUserTap.
    if (oneStepWithHighlightAllBlocks) {
        if (isTutorialTeleport) {
            for (TeleportGroup* group : listTeleport) group->ResetSortingLayerNameAfterTutorial();
        } else {
            for (BlockBase* block : listBlocks) block->ResetSortingLayerNameAfterTutorial();
        }
    }
    GameData::SetIsTutorialShowing(false);
    if (storeCompleted) GameData::SetTutorialCompleted(GameData::CurrentLevelId());
    // The text box was created under the HUD, so destroying this object would not remove it.
    if (UI::UITutorial* text = uiTutorial.Get()) Engine::Destroy(&text->gameObject());
    Engine::Destroy(&gameObject());
    // Comes after the tutorial is marked as no longer showing, and uses no member of the object
    // just given up for destruction.
    if (BoardController* board = BoardController::Instance()) board->ResetAfterTutorial();
}

void TutorialBase::FadeInOverlay() {
    if (spriteOverlay == nullptr) return;
    // A fade-out still running would switch the overlay off when it completes, in the middle of
    // the new step.
    overlayTween.Kill();
    spriteOverlay->gameObject().SetActive(true);
    overlayTween = Engine::Tweens::Fade(*spriteOverlay, OverlayAlpha, 0.3f);
}

void TutorialBase::ShowStepText() {
    if (!uiTutorial) return;
    // Stays empty when the step has no line, and the text box is still told of the step.
    std::optional<std::string> text;
    if (step >= 0 && step < static_cast<int>(listTextTutorial.size())) {
        text = listTextTutorial[static_cast<std::size_t>(step)];
    }
    uiTutorial->ShowNextDetail(false, text);
}

BlockBase* TutorialBase::TurnableBlockAt(Engine::Int2 cell) const {
    BoardController* board = BoardController::Instance();
    BlockBase* block = board != nullptr ? board->GetBlock(cell.x, cell.y) : nullptr;
    // A block that is already complete is refused too, along with crystals and barriers, so
    // callers get either a block they may set to Idle or null.
    const bool turnable = block != nullptr && block->CurrentType() != Data::BlockType::Target &&
                          dynamic_cast<BlockBarrier*>(block) == nullptr &&
                          block->CurrentState() != BlockState::Complete;
    if (!turnable) {
        Core::TolvLogger::LogWarning("tutorial of level " +
                                     std::to_string(GameData::CurrentLevelId()) +
                                     ": no block to turn at cell (" + std::to_string(cell.x) +
                                     ", " + std::to_string(cell.y) + "); skipped");
        return nullptr;
    }
    return block;
}

}  // namespace Tolvar::Controller
