#pragma once
// What every block of the board shares: kind, facing, colour and cell; the three-state life
// cycle; the press that turns the block a quarter turn clockwise; the shrink-away at the end of
// a level; and the drawing-layer switch while the tutorial highlights it.

#include <mutex>
#include <vector>

#include "Data/BlockColor.h"
#include "Data/BlockState.h"
#include "Data/BlockType.h"
#include "Data/DirectionType.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/Component.h"
#include "Engine/Input.h"
#include "Engine/Math.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"

namespace Tolvar::Controller {

class BoardController;
class TargetController;

class BlockBase : public Engine::Component {
  public:
    // Set by the template.
    Engine::Transform* rotateTransform = nullptr;
    Engine::SpriteRenderer* spriteGrass = nullptr;
    Engine::BoxCollider2D* colliderTap2D = nullptr;
    std::vector<Engine::SortingGroup*> listSortingGroups;

    void Init(Data::BlockType blockType, int blockColor, int directionType, Engine::Int2 startCoord,
              Engine::Vec3 blockPos);

    Data::BlockState CurrentState() const;
    // Complete also switches the collider off; nothing switches it on again.
    void SetCurrentState(Data::BlockState state);

    Engine::Int2 CurrentCoord() const { return currentCoord; }
    Data::BlockType CurrentType() const { return currentType; }
    Data::DirectionType CurrentDirection() const { return currentDirection; }
    Data::BlockColor CurrentColor() const { return currentColor; }
    int CurrentColorInt() const { return static_cast<int>(currentColor); }

    // The press: a quarter turn clockwise when the block accepts it.
    bool OnPointerDown(const Engine::PointerEventData& data) override;

    void ZoomOut(bool endGame);
    void ChangeSortingLayerNameForTutorial();
    void ResetSortingLayerNameAfterTutorial();

    // Putting an earlier position back (the board's history): the block turns the short way to
    // `direction` as a press turns it, then the beams are traced again. Starts no countdown and
    // raises no press events; nothing happens when it already faces `direction`.
    bool TurnBackTo(Data::DirectionType direction);
    // A block that shrank away (a source whose colour was cleared) stands again, idle, tappable
    // and full size.
    virtual void Reappear();

    // Empty here; a laser source traces its beam.
    virtual void RefreshLine() {}

    // A grow-in, turn or shrink of this block is still running.
    bool IsAnimating() const;

    // The visual rotation of a facing; a value outside Up..Left turns like Up.
    static float RotationOf(Data::DirectionType direction);

  protected:
    BoardController* boardController = nullptr;
    TargetController* targetController = nullptr;

  private:
    // The facing changes now; the turn's animation and the retrace follow.
    void TurnTo(Data::DirectionType direction);
    void OnRotateComplete(Data::DirectionType currentDirection);
    void OnZoomOutComplete(bool endGame);

    Engine::Int2 currentCoord;
    Data::BlockType currentType = Data::BlockType::LaserSource;
    Data::DirectionType currentDirection = Data::DirectionType::Up;
    Data::BlockColor currentColor = Data::BlockColor::Red;

    // Everything reaches a block from the main loop today; the state keeps its own lock anyway,
    // so that a refresh or a tool that reads states from another thread stays safe.
    mutable std::mutex itemLock;
    Data::BlockState currentState = Data::BlockState::Idle;

    Engine::Tween growTween;
    Engine::Tween rotateTween;
    Engine::Tween zoomTween;
};

}  // namespace Tolvar::Controller
