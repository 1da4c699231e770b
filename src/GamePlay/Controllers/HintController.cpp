/*
 * Answers a press of the hint button by finding the next tap, charging for it and pointing a hand
 * at the block. OnButtonHintClicked goes through a chain of checks, each able to end the press:
 * the moment, a readable board, a hint already paid for, the balance, and only then the search.
 * Show records the block, its facing and a deadline; Update compares the game with them until it
 * calls Hide. A set shownBlock is what marks a hint as showing, and presses are ignored meanwhile.
 */
#include "GamePlay/Controllers/HintController.h"

#include <optional>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SpendCoinItem.h"
#include "Core/HintShownEvent.h"
#include "Core/SceneInstance.h"
#include "Core/Signals.h"
#include "Data/BlockState.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Interface/OutsideLevel.h"
#include "GamePlay/PointingHand.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "GamePlay/Rules/HintFinder.h"
#include "Popup/Popup.h"
#include "UI/UICoin.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Controller {

namespace {

constexpr float kPulseScale = 1.12f;
// Time for one direction of the pulse: 0.3 up and 0.3 back make a full beat of 0.6.
constexpr float kPulseHalf = 0.3f;
constexpr float kNoticeTime = 1.6f;

}  // namespace

HintController* HintController::Instance() {
    return Core::SceneInstance<HintController>::Get();
}

void HintController::Awake() {
    Core::SceneInstance<HintController>::Claim(this);
}

void HintController::OnDestroy() {
    // Ends the endless pulse and removes the hand before the controller goes.
    Hide();
    Core::SceneInstance<HintController>::Release(this);
}

// A missing GameManager or HUD does not block the hint, but a missing TargetController does, since
// a pending win could not be ruled out.
bool HintController::IsMomentForAHint() const {
    if (IsShowing() || !Data::GameData::IsPlaying()) return false;
    // The tutorial points at its own block meanwhile.
    if (Data::GameData::IsTutorialTapLimited()) return false;
    auto* manager = GameManager::Instance();
    if (manager != nullptr && manager->GameState() != Data::GameState::Playing) return false;
    auto* target = TargetController::Instance();
    if (target == nullptr || target->IsWinPending()) return false;
    auto* hud = UI::UIGamePlay::Instance();
    if (hud != nullptr && (hud->IsSettingsShowing() || hud->CurrentLosePopup() != nullptr))
        return false;
    return Engine::FindObjectOfType<UI::Popup>() == nullptr;
}

HintController::Outcome HintController::OnButtonHintClicked() {
    if (!IsMomentForAHint()) return Outcome::Ignored;
    BoardController* board = BoardController::Instance();
    if (board == nullptr) return Outcome::Ignored;
    // A board in motion (a turn, a break, a shrink) is no position to search from.
    std::optional<BoardRuleState> rules = BoardRuleState::Read(*board);
    if (!rules) return Outcome::Ignored;

    // The same board as at the last charge: the same tap, already paid for.
    if (paidBoard && *paidBoard == BoardNow(*board)) {
        // Checked before the balance, so a paid hint shows again even when the coins have run out.
        // If the cell no longer holds a block, the press goes on as a new request.
        if (BlockBase* block = board->GetBlock(paidCell.x, paidCell.y)) {
            Show(block, paidCell);
            return Outcome::ShownAgain;
        }
    }

    // An outside level (OutsideLevel) pays nothing and charges nothing, unless it pays.
    GamePlayController* play = GamePlayController::Instance();
    // A random level does not become free through its id, only as an outside level that does not
    // pay.
    const bool free = (play != nullptr && play->IsOutsideLevel() && !OutsideLevel::Pays()) ||
                      (!Data::GameData::IsRandomLevel() &&
                       Data::Const::IsTutorialLevel(Data::GameData::CurrentLevelId()));
    CoinManager* coins = CoinManager::Instance();
    // A null CoinManager gets past this line only when the hint is free, which is why the purchase
    // below can use the pointer unchecked. A balance equal to the price is enough.
    if (!free && (coins == nullptr || coins->Coin() < Data::Const::CoinNumSpendToHint)) {
        if (coinCounter != nullptr) coinCounter->Shake();
        ShowNotice(TextShortOfCoins);
        return Outcome::ShortOfCoins;
    }

    // Nothing has been charged yet, so every verdict but Tap returns without cost.
    const HintFinder::Hint hint = HintFinder::Find(rules->Model(), rules->State());
    switch (hint.verdict) {
        case HintFinder::Verdict::NoWin:
            if (auto* hud = UI::UIGamePlay::Instance()) {
                if (Engine::GameObject* popup =
                        Engine::Instantiate(noWinPopupTemplate, &hud->gameObject())) {
                    if (auto* dialog = popup->GetComponent<UI::Popup>()) dialog->OnOpen();
                }
            }
            return Outcome::NoWin;
        case HintFinder::Verdict::TooHard:
        case HintFinder::Verdict::AlreadyWon:
            ShowNotice(TextNoHint);
            return Outcome::NoHint;
        case HintFinder::Verdict::Tap:
            break;
    }
    BlockBase* block = board->GetBlock(hint.cell.x, hint.cell.y);
    // Tested before the purchase, so the player never pays for a tap with no block to point at.
    if (block == nullptr) return Outcome::NoHint;
    // Stored before anything shows: closing the app now keeps the charge with the hint given.
    if (!free) {
        coins->DoPurchase(std::string(SpendCoinItem::Hint), Data::Const::CoinNumSpendToHint);
        // Only a charged hint is remembered; after a free one the next press searches again.
        paidBoard = BoardNow(*board);
        paidCell = hint.cell;
    }
    Show(block, hint.cell);
    return free ? Outcome::ShownFree : Outcome::Shown;
}

// Two counters stand for the whole board. Paid at 7 refreshes and 0 revives, the hint stays valid
// until a turn makes it 8 or a revive makes it 1; turning a block back to its old facing does not
// restore the match, as the refresh count only grows.
HintController::PaidBoard HintController::BoardNow(const BoardController& board) {
    return {board.RefreshCount(), Data::GameData::UsedReviveCounter()};
}

void HintController::Show(BlockBase* block, Engine::Int2 cell) {
    shownBlock = block;
    shownCell = cell;
    // The facing at this moment is what Update compares with to notice a turn.
    shownFacing = static_cast<int>(block->CurrentDirection());
    shownUntil = Engine::Time::GameTime() + Data::Const::TimeHintShow;
    Core::Signals::Get<Core::HintShownEvent>()->Dispatch();
    // The tutorial's hand, tapping the block over and over.
    if (Engine::GameObject* made = Engine::Instantiate(handTemplate, &gameObject())) {
        hand = made;
        if (auto* pointing = made->GetComponent<GamePlay::PointingHand>()) {
            pointing->ShowAt(block->transform().Position());
        }
    }
    // The turning part pulses: the block's own scale stays free for its shrink at a win.
    if (block->rotateTransform != nullptr) {
        // Loops without end, so only the Kill in Hide stops it.
        pulseTween = Engine::Tweens::Scale(*block->rotateTransform, kPulseScale, kPulseHalf)
                         .SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void HintController::Hide() {
    // The pulse must stop before the scale is put back, or its next step would overwrite the
    // reset. With no hint showing there is nothing to undo, so OnDestroy can call this at any
    // time.
    pulseTween.Kill();
    if (shownBlock != nullptr && shownBlock->rotateTransform != nullptr) {
        shownBlock->rotateTransform->SetLocalScale(Engine::Vec3::One());
    }
    if (Engine::GameObject* made = hand.Get()) Engine::Destroy(made);
    hand.Reset();
    shownBlock = nullptr;
    shownCell = {-1, -1};
}

void HintController::Update() {
    if (!IsShowing()) return;
    // Gone when its time is up, when the player turns any block (the hint was for the board
    // as it stood), or when the level stops being played.
    BoardController* board = BoardController::Instance();
    // The first two tests look at the shown block alone; HasPendingWork also catches a turn or
    // break elsewhere on the board.
    const bool turned = static_cast<int>(shownBlock->CurrentDirection()) != shownFacing ||
                        shownBlock->CurrentState() == Data::BlockState::Complete ||
                        (board != nullptr && board->HasPendingWork());
    auto* hud = UI::UIGamePlay::Instance();
    const bool interrupted =
        !Data::GameData::IsPlaying() || (hud != nullptr && hud->IsSettingsShowing());
    if (turned || interrupted || Engine::Time::GameTime() >= shownUntil) Hide();
}

void HintController::ShowNotice(const std::string& text) {
    if (textNotice == nullptr) return;
    textNotice->text = text;
    Engine::GameObject& notice = textNotice->gameObject();
    // Stops an earlier notice in either phase, so its closing step cannot hide the new text.
    noticeTween.Kill();
    notice.SetActive(true);
    notice.transform().SetLocalScale(Engine::Vec3::Zero());
    // Grows for 0.3, stays for 1.6 and shrinks for 0.25, about 2.15 in all. The second tween takes
    // over the same handle, which lets a later notice stop it as well.
    noticeTween = Engine::Tweens::Scale(notice.transform(), 1.0f, 0.3f)
                      .SetEase(Engine::Ease::OutBack)
                      .OnComplete([this, &notice] {
                          noticeTween = Engine::Tweens::Scale(notice.transform(), 0.0f, 0.25f)
                                            .SetEase(Engine::Ease::InBack)
                                            .SetDelay(kNoticeTime)
                                            .OnComplete([&notice] { notice.SetActive(false); });
                      });
}

}  // namespace Tolvar::Controller
