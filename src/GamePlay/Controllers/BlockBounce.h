#pragma once
// A turnable block with one or more open sides; a beam that reaches it leaves through its open
// sides. With a colour it is a filter that passes only beams of that colour.

#include <array>
#include <vector>

#include "Data/DirectionType.h"
#include "Engine/Math.h"
#include "Engine/SpriteRenderer.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Interface/IBlock.h"

namespace Tolvar::Controller {

class BlockBounce : public BlockBase, public IBlock {
  public:
    // Set by the template: the open sides when the block faces Up, in serving order.
    std::vector<Data::DirectionType> activateDirection;
    std::vector<Engine::SpriteRenderer*> listFilterSprites;

    // False when this colour already reached the block in this refresh.
    bool CanConnect(int blockColorInt, int directionInt, int& connectId);
    Engine::Vec3 GetLaserStartPosition(Data::DirectionType direction, int& connectId);
    void UpdateActivatedDirection(int directionNum);
    void OnRotateComplete(Data::DirectionType currentDirection) override;
    void InitFilterColor(int colorInt);
    void ResetConnectCount();

    const std::vector<Data::DirectionType>& CurrentActivatedDirection() const {
        return currentActivatedDirection;
    }
    const std::array<int, 4>& ConnectCount() const { return connectCount; }
    const std::array<bool, 8>& IsColorConnect() const { return isColorConnect; }

    // The sideways slot of the n-th beam through one side: 0, 0.2, -0.2, 0.4, ... then 0.2 n.
    static float SideOffset(int connectId);

  protected:
    void Awake() override;

  private:
    std::vector<Data::DirectionType> currentActivatedDirection;
    std::array<int, 4> connectCount{};
    std::array<bool, 8> isColorConnect{};
};

}  // namespace Tolvar::Controller
