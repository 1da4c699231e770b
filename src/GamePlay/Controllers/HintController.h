#pragma once
// The hint: on a press of the HUD's bulb, the next tap of a shortest win from the board as it
// stands. A hand points at that block for a few seconds while the block pulses. It costs
// Const::CoinNumSpendToHint coins, charged and stored before anything shows, and is free on the
// levels that carry a tutorial; a short balance gets the coin counter's shake and a notice.
// Asked again before the board has changed (no turn, no break, no revive, no reload), it points
// at the same block for nothing: the player already paid for that tap, and nothing is stored.
// A board that can no longer be won says so and offers the reload; nothing is charged then, nor
// when no hint can be found within the search's bound. A press during a turn, a win, a loss, a
// pause or a popup, or while a hint shows, does nothing.

#include <optional>
#include <string>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/Text.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {
class UICoin;
}

namespace Tolvar::Controller {

class BlockBase;
class BoardController;

class HintController : public Engine::Component {
  public:
    static HintController* Instance();

    enum class Outcome {
        Ignored,     // not a moment for a hint; nothing happened
        Shown,       // pointed, and charged
        ShownFree,   // pointed, on a tutorial level
        ShownAgain,  // pointed at the tap already paid for on this same board; not charged
        ShortOfCoins,
        NoWin,   // the board cannot be won any more; the reload is offered
        NoHint,  // the search reached its bound
    };

    // Set by the HUD builder.
    Engine::Prefab handTemplate;        // carries the tutorial's PointingHand
    Engine::Prefab noWinPopupTemplate;  // "No way to win from here: try again", with the reload
    Engine::Text* textNotice = nullptr;
    UI::UICoin* coinCounter = nullptr;

    Outcome OnButtonHintClicked();

    bool IsShowing() const { return shownBlock != nullptr; }
    Engine::Int2 ShownCell() const { return shownCell; }
    Engine::GameObject* Hand() const { return hand.Get(); }

    static constexpr const char* TextShortOfCoins = "Not enough coins";
    static constexpr const char* TextNoHint = "No hint found this time";

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    bool IsMomentForAHint() const;
    void Show(BlockBase* block, Engine::Int2 cell);
    void Hide();
    void ShowNotice(const std::string& text);

    // The board as it stood when a hint was last paid for: while it stands so, that hint is
    // the player's. A reload makes a new controller, so it starts with nothing paid.
    struct PaidBoard {
        int refreshes = -1;  // BoardController::RefreshCount
        int revives = -1;    // GameData::UsedReviveCounter
        friend bool operator==(const PaidBoard&, const PaidBoard&) = default;
    };
    static PaidBoard BoardNow(const BoardController& board);

    std::optional<PaidBoard> paidBoard;
    Engine::Int2 paidCell{-1, -1};

    BlockBase* shownBlock = nullptr;  // the board's, alive while the scene is
    Engine::Int2 shownCell{-1, -1};
    int shownFacing = 0;
    double shownUntil = 0;
    Engine::Ref<Engine::GameObject> hand;
    Engine::Tween pulseTween;
    Engine::Tween noticeTween;
};

}  // namespace Tolvar::Controller
