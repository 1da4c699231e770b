#pragma once
// A laser source: emits one beam of its colour in the direction it faces, traced anew at every
// refresh as a chain of straight segments, depth first, and drawn segment by segment.

#include <array>
#include <string>
#include <vector>

#include "Data/BlockColor.h"
#include "Data/DirectionType.h"
#include "Engine/LineRenderer.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/SkeletonAnimation.h"
#include "Engine/Task.h"
#include "Engine/Transform.h"
#include "GamePlay/Controllers/BeamPoint.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Interface/IBlock.h"

namespace Tolvar::GamePlay {
class EffectParticle;
}

namespace Tolvar::Controller {

class BlockTarget;

class BlockSource : public BlockBase, public IBlock {
  public:
    static constexpr int MaxLineCount = 20;
    static constexpr float RayDistance = 100.0f;

    // Set by the template.
    Engine::SkeletonAnimation* skeletonSource = nullptr;
    Engine::Transform* hitStartTransform = nullptr;

    void Init(int blockColor, int directionType, Engine::Int2 startCoord, Engine::Vec3 blockPos,
              Engine::Prefab laserLineTemplate);

    // Starts a new trace; it runs to its end inside this call, except for crystal breaks.
    void RefreshLine() override;

    void OnBeforeRotate() override;
    void DisableBeforeWin() override;
    // Stands again with no beam drawn; the next refresh draws it on fresh lines.
    void Reappear() override;

    const std::vector<BeamPoint>& ListPoint() const { return listPoint; }
    const std::vector<Engine::Ref<Engine::LineRenderer>>& ListLaserLines() const {
        return listLaserLines;
    }
    const std::vector<Engine::Ref<GamePlay::EffectParticle>>& ListEffectParticle() const {
        return listEffectParticle;
    }

    static Engine::Vec2 GetDirectionToRay(Data::DirectionType directionType);
    static std::string GetSkinNameByColor(Data::BlockColor color);

  protected:
    void Awake() override;
    void Start() override;

  private:
    Engine::Task CalculateSegment(int lineId, int segmentId, Engine::Vec3 posStart,
                                  Data::DirectionType directionType);
    // The crystal's break, one frame after the hit, then a new refresh. Runs on the board so
    // that a new trace of this source cannot cut it short.
    static Engine::Task BreakTargetTask(Engine::Ref<BlockTarget> target,
                                        Data::BlockColor beamColor);
    int GetNextLineId();
    void ChangeSkin(const std::string& skinName);
    void Record(Engine::Vec3 p, int line, Data::DirectionType direction);
    void DrawLine();
    Engine::LineRenderer* GetNewLine();
    void ShowHitEffect(Engine::Vec3 pos);
    void StopEffects();

    int layerMaskTapObject = 0;
    std::vector<Engine::Ref<GamePlay::EffectParticle>> listEffectParticle;
    Engine::TaskHandle drawSegmentHandle;
    std::vector<BeamPoint> listPoint;
    std::vector<Engine::Ref<Engine::LineRenderer>> listLaserLines;
    Engine::Prefab laserLineTemplate;
    int maxLineId = 0;
    std::array<bool, MaxLineCount> lineIdExist{};
    Engine::Vec3 v3Null{0, -1000, 0};
    std::vector<Engine::Vec3> lastPointScratch;
};

}  // namespace Tolvar::Controller
