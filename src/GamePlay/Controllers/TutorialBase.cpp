/*
 * Runs a lesson as a cycle: ShowNextDetail presents a step, OnUserTap takes the press, and
 * HideAndWaitToNextStep clears the screen and schedules the next step a second later. Presses come
 * from the block-tap signal, from the tutorial's own press area or from a lit block that does not
 * turn, and all meet in OnUserTap, which ignores them unless the tap limit in GameData is set. A
 * lesson either frees one block per step or lights everything in a single step. Completed and
 * abandoned lessons both end in Finish, whose flag lets the cleanup run once.
 */
#include "GamePlay/Controllers/TutorialBase.h"

#include <algorithm>
#include <iterator>

#include "Core/SceneInstance.h"
#include "Core/Signals.h"
#include "Core/TolvLogger.h"
#include "Core/UserTappedOnTheBlockEvent.h"
#include "Data/BlockState.h"
#include "Data/BlockType.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/Layers.h"
#include "Engine/Physics2D.h"
#include "Engine/Prefab.h"
#include "GamePlay/Controllers/BlockBarrier.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "GamePlay/PointingHand.h"
#include "UI/UIGamePlay.h"
#include "UI/UITutorial.h"
#include "Utils/TaskUtil.h"

namespace Tolvar::Controller {

using Data::BlockState;
using Data::GameData;

namespace {

// Null for a missing object as well as for one without the component, so callers need a single
// check.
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

void TutorialBase::OnEnable() {
    Core::Signals::Get<Core::UserTappedOnTheBlockEvent>()->AddListener(this,
                                                                       &TutorialBase::OnUserTap);
}

// Must name the same object and method as OnEnable, so that a disabled tutorial no longer hears
// taps.
void TutorialBase::OnDisable() {
    Core::Signals::Get<Core::UserTappedOnTheBlockEvent>()->RemoveListener(this,
                                                                          &TutorialBase::OnUserTap);
}

void TutorialBase::Show() {
    // OnUserTap drops every press while this flag is off, so it has to be on before the first step
    // shows.
    GameData::SetIsTutorialTapLimited(true);
    if (spriteOverlay != nullptr) {
        spriteOverlay->gameObject().SetActive(false);
        // Starts transparent, so the first FadeInOverlay brings the dark in gradually.
        if (showBgOverlay) spriteOverlay->color.a = 0;
    }
    UI::UIGamePlay* hud = UI::UIGamePlay::Instance();
    Engine::GameObject* copy =
        Engine::Instantiate(uiTutorialTemplate, hud != nullptr ? &hud->gameObject() : nullptr);
    if (copy == nullptr) return;
    uiTutorial = copy->GetComponent<UI::UITutorial>();
    if (!uiTutorial) return;
    copy->SetActive(true);
    // ShowNextDetail increments before it reads, so -1 makes the first step 0.
    step = -1;
    ShowNextDetail();
}

// Steps beyond the list of cells show text only. With two cells, steps 0 and 1 each free a block,
// and step 2 has none to free and just shows its line.
void TutorialBase::ShowNextDetail() {
    step = step + 1;
    if (oneStepWithHighlightAllBlocks) {
        HighlightAllBlocks();
        return;
    }
    if (step < static_cast<int>(listBoardCoords.size())) {
        currentBlock = TurnableBlockAt(listBoardCoords[static_cast<std::size_t>(step)]);
        // The step waits for a press on this block, so without one the lesson could never go on.
        if (currentBlock == nullptr) {
            Abandon();
            return;
        }
        if (showBgOverlay) {
            FadeInOverlay();
            currentBlock->ChangeSortingLayerNameForTutorial();
        }
        // Idle is what lets the player turn this block while the rest of the board stays locked.
        currentBlock->SetCurrentState(BlockState::Idle);
        if (showHand) {
            if (GamePlay::PointingHand* hand = HandOf(skeletonHandObject)) {
                hand->ShowAt(currentBlock->transform().Position());
            }
        }
    } else {
        // Cleared so that OnUserTap does not lock the previous step's block again.
        currentBlock = nullptr;
    }
    ShowStepText();
}

void TutorialBase::HighlightAllBlocks() {
    if (showBgOverlay) FadeInOverlay();
    // The teleport lesson lights gates instead of cells. Its sources join listBlocks later, from
    // the task, because they depend on where the beams run.
    if (isTutorialTeleport) {
        if (BoardController* board = BoardController::Instance()) {
            listTeleport = board->GetTeleportItemsForTutorial();
        }
        for (TeleportGroup* group : listTeleport) {
            group->ChangeSortingLayerNameForTutorial();
            EmphasiseGates(*group, GateEmphasis);
        }
        Engine::StartTask(*this, LightBeamsThroughGates());
        if (pressArea != nullptr) pressArea->sortingOrder = pressAreaOrderAboveAll;
    } else {
        for (const Engine::Int2& cell : listBoardCoords) {
            // A crate is lit like the others (it can be the lesson); only what turns is freed.
            BlockBase* block = LitBlockAt(cell);
            // An empty cell is only left out here, whereas in a step-by-step lesson it ends the
            // tutorial.
            if (block == nullptr) continue;
            block->ChangeSortingLayerNameForTutorial();
            if (IsTurnable(*block)) block->SetCurrentState(BlockState::Idle);
            // Remembered for Finish, which puts the layers back, and for OnLitBlockPressed, which
            // accepts only these blocks.
            listBlocks.push_back(block);
        }
    }
    ShowStepText();
}

void TutorialBase::OnUserTap() {
    if (!GameData::IsTutorialTapLimited()) return;
    // Only a block raised above the overlay is put back on its layer and locked again.
    if (currentBlock != nullptr && showBgOverlay) {
        currentBlock->ResetSortingLayerNameAfterTutorial();
        currentBlock->SetCurrentState(BlockState::Busy);
    }
    // With stepCounter 1 the first press ends the lesson (0 + 1 >= 1). With stepCounter 2 the
    // press at step 0 goes on (1 < 2) and the one at step 1 is the last.
    if (step + 1 >= stepCounter) {
        // Cleared before completing, so later presses no longer count as lesson steps.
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
        // A fade-in still running would work against the fade-out on the same alpha.
        overlayTween.Kill();
        Engine::SpriteRenderer* overlay = spriteOverlay;
        overlayTween = Engine::Tweens::Fade(*overlay, 0.0f, 0.1f).OnComplete([overlay] {
            overlay->gameObject().SetActive(false);
        });
    }
    if (uiTutorial) uiTutorial->HideAndWaitToNextStep();
    // The step has not advanced yet. At the first level the last guided press comes at step 1, and
    // 1 < 2 still schedules step 2, the closing text.
    if (step < stepCounter)
        Base::TaskUtil::Schedule(
            *this, [this] { ShowNextDetail(); }, 1.0f);
}

bool TutorialBase::OnPointerDown(const Engine::PointerEventData& data) {
    // Without an overlay the guided presses arrive through the signal alone.
    if (!showBgOverlay) return true;
    // Read before OnUserTap, which may clear it. Together with `finished` it singles out the very
    // press that ended the lesson; later presses find the limit off and are not passed on.
    const bool wasLimited = GameData::IsTutorialTapLimited();
    OnUserTap();
    // The press that ends a lesson is a press on the board as well, the same in every lesson:
    // a block under it turns, whether the lesson lit it or not.
    if (wasLimited && finished) {
        if (BlockBase* block = BlockUnder(data.worldPosition.XY())) block->OnPointerDown(data);
    }
    return true;
}

void TutorialBase::OnLitBlockPressed(const BlockBase& block) {
    if (!showBgOverlay || finished) return;
    // Blocks that the lesson did not light do not count as a step.
    if (std::find(listBlocks.begin(), listBlocks.end(), &block) == listBlocks.end()) return;
    OnUserTap();
}

void TutorialBase::OnTutorialCompleted() {
    Finish(true);
}

void TutorialBase::Abandon() {
    // OnUserTap clears the limit on the normal way out; an abandoned lesson never gets there, so
    // it is done here.
    GameData::SetIsTutorialTapLimited(false);
    Finish(false);
}

void TutorialBase::Finish(bool storeCompleted) {
    if (finished) return;
    // Set before the cleanup. LightBeamsThroughGates also checks it after its wait, and
    // OnPointerDown checks it to see whether a press ended the lesson.
    finished = true;
    // Step-by-step lessons keep nothing in these lists; their block is put back in OnUserTap.
    if (oneStepWithHighlightAllBlocks) {
        for (TeleportGroup* group : listTeleport) {
            group->ResetSortingLayerNameAfterTutorial();
            EmphasiseGates(*group, 1.0f);
        }
        for (BlockBase* block : listBlocks) block->ResetSortingLayerNameAfterTutorial();
    }
    GameData::SetIsTutorialShowing(false);
    if (storeCompleted) GameData::SetTutorialCompleted(GameData::CurrentLevelId());
    if (UI::UITutorial* text = uiTutorial.Get()) Engine::Destroy(&text->gameObject());
    // The board call after this uses no member, so it does not depend on this object any more.
    // Keep member access above this line.
    Engine::Destroy(&gameObject());
    if (BoardController* board = BoardController::Instance()) board->ResetAfterTutorial();
}

void TutorialBase::FadeInOverlay() {
    if (spriteOverlay == nullptr) return;
    // A fade-out left running would pull the alpha back to 0 and then switch the overlay off.
    overlayTween.Kill();
    spriteOverlay->gameObject().SetActive(true);
    overlayTween = Engine::Tweens::Fade(*spriteOverlay, OverlayAlpha, 0.3f);
}

void TutorialBase::ShowStepText() {
    if (!uiTutorial) return;
    // Stays empty when the step has no line, as in a lesson without texts; the text box is still
    // told about the step.
    std::optional<std::string> text;
    if (step >= 0 && step < static_cast<int>(listTextTutorial.size())) {
        text = listTextTutorial[static_cast<std::size_t>(step)];
    }
    uiTutorial->ShowNextDetail(false, text);
}

// Barriers are recognised by class rather than by type value, and a completed block no longer
// counts, whatever its kind.
bool TutorialBase::IsTurnable(const BlockBase& block) {
    return block.CurrentType() != Data::BlockType::Target &&
           dynamic_cast<const BlockBarrier*>(&block) == nullptr &&
           block.CurrentState() != BlockState::Complete;
}

BlockBase* TutorialBase::LitBlockAt(Engine::Int2 cell) const {
    BoardController* board = BoardController::Instance();
    BlockBase* block = board != nullptr ? board->GetBlock(cell.x, cell.y) : nullptr;
    // A completed block counts as absent, and so does every cell while there is no board.
    if (block == nullptr || block->CurrentState() == BlockState::Complete) {
        Core::TolvLogger::LogWarning("tutorial of level " +
                                     std::to_string(GameData::CurrentLevelId()) +
                                     ": no block to light at cell (" + std::to_string(cell.x) +
                                     ", " + std::to_string(cell.y) + "); skipped");
        return nullptr;
    }
    return block;
}

std::vector<BlockBase*> TutorialBase::SourcesThroughGates() const {
    std::vector<BlockBase*> sources;
    BoardController* board = BoardController::Instance();
    if (board == nullptr) return sources;
    for (const Engine::Int2& cell : board->ListSourceCoords()) {
        BlockBase* source = board->GetBlock(cell.x, cell.y);
        if (source == nullptr) continue;
        const int colour = source->CurrentColorInt();
        // The colour indexes the gates' arrays below, so a source without a valid colour has to be
        // left out.
        if (colour < 0 || colour >= static_cast<int>(Data::Const::MaxColorNum)) continue;
        for (TeleportGroup* group : listTeleport) {
            const TeleportItem* gates[] = {group->teleportItemOne, group->teleportItemTwo};
            // Gates record colours, not sources, so two sources sharing a colour that crossed are
            // both listed. Either gate of the pair is enough.
            const bool crossed = std::any_of(std::begin(gates), std::end(gates), [&](auto* gate) {
                return gate != nullptr && gate->ColorConnect()[static_cast<std::size_t>(colour)];
            });
            if (crossed) {
                sources.push_back(source);
                // Keeps a source from being listed twice when its colour crosses several pairs.
                break;
            }
        }
    }
    return sources;
}

Engine::Task TutorialBase::LightBeamsThroughGates() {
    // The beams are traced once the blocks have grown in, which may be after the lesson shows.
    while (!BoardController::IsSettled()) co_await Engine::Wait::NextFrame();
    // The lesson may end during the wait. Finish has then already reset the layers, and sources
    // raised now would stay raised.
    if (finished) co_return;
    // The beams that cross the gates are the lesson: their sources stay bright with them.
    for (BlockBase* source : SourcesThroughGates()) {
        source->ChangeSortingLayerNameForTutorial();
        listBlocks.push_back(source);
    }
}

void TutorialBase::EmphasiseGates(TeleportGroup& group, float scale) {
    for (TeleportItem* gate : {group.teleportItemOne, group.teleportItemTwo}) {
        // Only the picture grows: the gate's collider is where beams enter it.
        if (gate == nullptr) continue;
        for (Engine::GameObject* look : gate->gameObject().Children()) {
            // The scale is set, not multiplied, so repeated calls do not add up and 1 restores the
            // normal size after GateEmphasis.
            look->transform().SetLocalScale({scale, scale, 1});
        }
    }
}

BlockBase* TutorialBase::BlockUnder(Engine::Vec2 world) {
    for (Engine::BoxCollider2D* collider :
         Engine::Physics2D::OverlapPointAll(world, Engine::Layers::GetMask({"TapObject"}))) {
        // Climbs from the collider to its parents, since the BlockBase may sit higher up than the
        // collider that was hit.
        for (Engine::GameObject* object = &collider->gameObject(); object != nullptr;
             object = object->Parent()) {
            if (auto* block = object->GetComponent<BlockBase>()) return block;
        }
    }
    return nullptr;
}

BlockBase* TutorialBase::TurnableBlockAt(Engine::Int2 cell) const {
    BoardController* board = BoardController::Instance();
    BlockBase* block = board != nullptr ? board->GetBlock(cell.x, cell.y) : nullptr;
    // Stricter than LitBlockAt: the block must also be one that a press can turn. The null check
    // has to come first, as IsTurnable takes a reference.
    const bool turnable = block != nullptr && IsTurnable(*block);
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
