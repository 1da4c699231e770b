#pragma once
// The step machinery of a level's tutorial: it locks the board, frees the blocks it points at
// (with the hand, or bright above a dark overlay), shows a line of text at the bottom of the
// screen, follows the guided presses and, at the end, stores that the level's tutorial is done
// and frees every block. One tutorial object exists per attempt; it is destroyed when it ends.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Task.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {
class UITutorial;
}

namespace Tolvar::Controller {

class BlockBase;
class TeleportGroup;

class TutorialBase : public Engine::Component {
  public:
    static TutorialBase* Instance();

    // Opacity of the overlay that dims the board.
    static constexpr float OverlayAlpha = 0.68f;
    // How much larger the gates are drawn while the teleport lesson shows them.
    static constexpr float GateEmphasis = 1.35f;

    // Set by the template.
    Engine::GameObject* skeletonHandObject = nullptr;  // carries a PointingHand
    Engine::Prefab uiTutorialTemplate;                 // carries a UITutorial
    Engine::SpriteRenderer* spriteOverlay = nullptr;
    // Where a press on the tutorial object lands (a collider under the overlay). It sits just
    // under the blocks the tutorial frees, and above everything when none is freed (the
    // teleport tutorial), so that a press on a gate ends that one too.
    Engine::SortingGroup* pressArea = nullptr;
    int pressAreaOrderBelowBlocks = -1;
    int pressAreaOrderAboveAll = 100;

    void Show();
    // Ends the tutorial: stored as completed for the current level, every block freed, the
    // text box and this object destroyed. A second call does nothing.
    void OnTutorialCompleted();

    bool OnPointerDown(const Engine::PointerEventData& data) override;
    // A press on `block`, which no press turns (a crate): when this lesson lit it above the
    // dark board, the press ends the lesson as one on the board around it does.
    void OnLitBlockPressed(const BlockBase& block);

    int Step() const { return step; }
    const std::vector<Engine::Int2>& ListBoardCoords() const { return listBoardCoords; }
    UI::UITutorial* CurrentUITutorial() const { return uiTutorial.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int stepCounter = 0;
    std::vector<std::string> listTextTutorial;
    std::vector<Engine::Int2> listBoardCoords;
    bool showBgOverlay = false;
    bool showHand = false;
    bool oneStepWithHighlightAllBlocks = false;
    bool isTutorialTeleport = false;

  private:
    void ShowNextDetail();
    void HideAndWaitToNextStep();
    void HighlightAllBlocks();
    void OnUserTap();

    void FadeInOverlay();
    void ShowStepText();
    static bool IsTurnable(const BlockBase& block);
    // A block the tutorial can free at `cell`; null (with one warning) when the cell holds none
    // or only a crystal or barrier, which no press turns.
    BlockBase* TurnableBlockAt(Engine::Int2 cell) const;
    // The block a lit lesson shows at `cell`, a crate included; null (with one warning) when
    // the cell is empty.
    BlockBase* LitBlockAt(Engine::Int2 cell) const;
    // The sources whose beams pass through a gate of `listTeleport` as the board is traced now.
    std::vector<BlockBase*> SourcesThroughGates() const;
    Engine::Task LightBeamsThroughGates();
    static void EmphasiseGates(TeleportGroup& group, float scale);
    // The block whose tap collider holds `world`, or null.
    static BlockBase* BlockUnder(Engine::Vec2 world);
    // Ends a tutorial that cannot go on (its cell has no block to turn) without storing it as
    // completed: the board is freed and the level plays on without it.
    void Abandon();
    void Finish(bool storeCompleted);

    int step = -1;
    Engine::Ref<UI::UITutorial> uiTutorial;
    BlockBase* currentBlock = nullptr;
    std::vector<BlockBase*> listBlocks;
    std::vector<TeleportGroup*> listTeleport;
    Engine::Tween overlayTween;
    bool finished = false;
};

}  // namespace Tolvar::Controller
