/*
 * Traces a source's beam across the board and draws it. RefreshLine clears the previous trace and
 * starts the first segment; CalculateSegment casts one ray, records where it ends and starts
 * further segments for the exits of a bounce block or the far side of a gate. The points gather in
 * listPoint under line ids, and DrawLine rebuilds the visible lines from that list, reusing
 * renderers. When the beam meets a crystal of its own colour, a separate task breaks it and then
 * asks the board for a new trace.
 */
#include "GamePlay/Controllers/BlockSource.h"

#include <algorithm>

#include "Data/Const.h"
#include "Engine/GameObject.h"
#include "Engine/Layers.h"
#include "Engine/Physics2D.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "GamePlay/EffectParticle.h"
#include "Utils/Utils.h"

namespace Tolvar::Controller {

using Data::BlockColor;
using Data::BlockState;
using Data::BlockType;
using Data::DirectionType;

namespace {

// Moves the ray's origin forward along its travel, so that the cast doesn't begin exactly on the
// point the beam leaves from.
constexpr float RayStartSpace = 0.1f;

bool IsHorizontal(DirectionType d) {
    return d == DirectionType::Right || d == DirectionType::Left;
}

// The slot of the source's own first segment when cid beams already use the entry side.
float FirstSegmentShift(int cid) {
    // Slots alternate around the centre: cid 1, 2, 3 and 4 give 0.2, -0.2, 0.4 and -0.4. Other
    // values are used as they are, so 0 gives no shift and 5 gives 1.0.
    int m = cid;
    switch (cid) {
        case 1:
            m = 1;
            break;
        case 2:
            m = -1;
            break;
        case 3:
            m = 2;
            break;
        case 4:
            m = -2;
            break;
        default:
            break;
    }
    return 0.2f * static_cast<float>(m);
}

}  // namespace

void BlockSource::Awake() {
    listLaserLines.clear();
    listPoint.clear();
}

void BlockSource::Start() {
    layerMaskTapObject = Engine::Layers::GetMask({"TapObject"});
    ChangeSkin(GetSkinNameByColor(CurrentColor()));
}

void BlockSource::Init(int blockColor, int directionType, Engine::Int2 startCoord,
                       Engine::Vec3 blockPos, Engine::Prefab lineTemplate) {
    laserLineTemplate = std::move(lineTemplate);
    // Set here as well as in Start, so that a trace run before Start already casts against the
    // right layer.
    layerMaskTapObject = Engine::Layers::GetMask({"TapObject"});
    BlockBase::Init(BlockType::LaserSource, blockColor, directionType, startCoord, blockPos);
}

std::string BlockSource::GetSkinNameByColor(BlockColor color) {
    // The source's skins go by the colour's name, but for Aqua, whose skin is "skyblue".
    if (color == BlockColor::Aqua) return "skyblue";
    return Base::Utils::ColorName(color);
}

void BlockSource::ChangeSkin(const std::string& skinName) {
    if (skeletonSource == nullptr) return;
    skeletonSource->SetSkin(skinName);
    skeletonSource->SetToSetupPose();
}

Engine::Vec2 BlockSource::GetDirectionToRay(DirectionType directionType) {
    switch (directionType) {
        case DirectionType::Right:
            return {1, 0};
        case DirectionType::Down:
            return {0, -1};
        case DirectionType::Left:
            return {-1, 0};
        default:
            return {0, 1};
    }
}

// Hands out the lowest free id from 1 up, as 0 belongs to the line that leaves the source, and
// returns 0 when none is free. Raising maxLineId matters to DrawLine, which skips points with a
// higher id.
int BlockSource::GetNextLineId() {
    for (int i = 1; i < MaxLineCount; ++i) {
        if (!lineIdExist[static_cast<std::size_t>(i)]) {
            lineIdExist[static_cast<std::size_t>(i)] = true;
            maxLineId = std::max(maxLineId, i);
            return i;
        }
    }
    return 0;
}

void BlockSource::StopEffects() {
    for (const auto& effect : listEffectParticle) {
        if (GamePlay::EffectParticle* e = effect.Get()) e->Stop();
    }
}

void BlockSource::RefreshLine() {
    // Must run before listEffectParticle is cleared below, since StopEffects finds the playing
    // effects through that list.
    StopEffects();
    drawSegmentHandle.Stop();
    drawSegmentHandle = Engine::TaskHandle();
    maxLineId = 0;

    // The drawn line begins at the skeleton, while the first ray is cast from hitStartTransform;
    // each falls back to the block's own position. This first point has to stay at index 0,
    // because CalculateSegment may shift it sideways.
    const Engine::Vec3 origin =
        skeletonSource != nullptr ? skeletonSource->transform().Position() : transform().Position();
    listPoint.clear();
    listPoint.emplace_back(origin.x, origin.y, 0.0f, 0.0f);
    lineIdExist.fill(false);
    lineIdExist[0] = true;
    listEffectParticle.clear();

    const Engine::Vec3 start =
        hitStartTransform != nullptr ? hitStartTransform->Position() : transform().Position();
    drawSegmentHandle = Engine::StartTask(*this, CalculateSegment(0, 0, start, CurrentDirection()));
}

void BlockSource::Record(Engine::Vec3 p, int line, DirectionType direction) {
    listPoint.emplace_back(p.x, p.y, static_cast<float>(line),
                           static_cast<float>(static_cast<int>(direction)));
}

// Handles one straight stretch of beam, from posStart to the first collider hit. A segmentId of 0
// marks the stretch that leaves the source itself; continuations get 1 or more, which keeps the
// sideways shift below to that first stretch. A ray that hits nothing records no point.
Engine::Task BlockSource::CalculateSegment(int lineId, int segmentId, Engine::Vec3 posStart,
                                           DirectionType directionType) {
    const DirectionType d = directionType;
    const Engine::Vec2 u = GetDirectionToRay(d);
    const bool horizontal = IsHorizontal(d);
    const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(
        Engine::Vec2(posStart.x + RayStartSpace * u.x, posStart.y + RayStartSpace * u.y), u,
        RayDistance, layerMaskTapObject);
    if (!hit) co_return;

    Engine::GameObject* hitObject = &hit.collider->gameObject();
    // The collider with this tag sits on a child object, so the components are looked up on its
    // parent.
    if (hitObject->CompareTag("MirrorTag") && hitObject->Parent() != nullptr) {
        hitObject = hitObject->Parent();
    }
    // Only the coordinate along the travel comes from the hit; the other stays the beam's own,
    // which keeps the line straight. A beam going right from (1, 2.2) that hits at x = 5 stops at
    // (5, 2.2).
    const Engine::Vec3 stop = horizontal ? Engine::Vec3(hit.point.x, posStart.y, 0)
                                         : Engine::Vec3(posStart.x, hit.point.y, 0);
    const int color = CurrentColorInt();

    BlockBase* block = hitObject->GetComponent<BlockBase>();
    if (block != nullptr && block->CurrentType() == BlockType::Bounce) {
        auto* bounce = dynamic_cast<BlockBounce*>(block);
        if (bounce == nullptr) co_return;

        int cid = 0;
        // A colour is accepted once per refresh by a bounce block, so a beam that loops back to
        // one it already passed ends at its edge instead of circling on.
        if (!bounce->CanConnect(color, static_cast<int>(d), cid)) {
            Record(stop, lineId, d);
            DrawLine();
            co_return;
        }
        const Engine::Vec3 blockPosition = block->transform().Position();
        // The beam turns level with the block's centre but keeps its own lane: going right at y =
        // 2.2 into a block at (6, 2), it turns at (6, 2.2).
        Engine::Vec3 turn = horizontal ? Engine::Vec3(blockPosition.x, posStart.y, 0)
                                       : Engine::Vec3(posStart.x, blockPosition.y, 0);
        // None means the block doesn't filter; with a colour set, a beam of another colour ends at
        // the block's edge.
        if (block->CurrentColor() != BlockColor::None && block->CurrentColor() != CurrentColor()) {
            Record(stop, lineId, d);
            DrawLine();
            co_return;
        }

        const std::vector<DirectionType>& open = bounce->CurrentActivatedDirection();
        // A beam travelling Right comes in through the Left side. With {Up, Left} open, entryIndex
        // becomes 1 and only Up is an exit; with {Up, Down} it stays -1 and both are exits.
        const DirectionType entry = Data::Opposite(d);
        int entryIndex = -1;
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i] != entry) continue;
            if (cid >= 1 && segmentId == 0) {
                // Run parallel to the beams already using this side, in the next slot.
                const float g = FirstSegmentShift(cid);
                if (horizontal) {
                    turn.y = posStart.y + g;
                    // The source's own point moves along with the turn, or the first line would
                    // run askew. With cid 1 and a start at y = 2, both ends get y = 2.2.
                    listPoint[0].y = turn.y;
                } else {
                    turn.x = posStart.x + g;
                    listPoint[0].x = turn.x;
                }
            }
            if (open.size() == 1) {
                // A one-sided block absorbs a beam that comes in through its only open side.
                Record(turn, lineId, d);
                DrawLine();
                co_return;
            }
            entryIndex = static_cast<int>(i);
        }
        if (open.empty()) {
            DrawLine();
            co_return;
        }

        for (std::size_t j = 0; j < open.size(); ++j) {
            const bool isEntry = static_cast<int>(j) == entryIndex;
            Engine::Vec3 exitStart;
            if (!isEntry) {
                int exitId = 0;
                exitStart = bounce->GetLaserStartPosition(open[j], exitId);
            }
            // The first open side carries on the incoming line, and its turn point closes the
            // incoming stretch. Each later side takes a new id whose first point is the turn, so
            // its line starts there. An entry side at a later index leaves a line with a single
            // point, which draws nothing.
            const int line = j == 0 ? lineId : GetNextLineId();
            Record(turn, line, d);
            if (!isEntry) {
                Engine::StartTask(
                    *this, CalculateSegment(line, j == 0 ? segmentId + 1 : 1, exitStart, open[j]));
            }
        }
        DrawLine();
        co_return;
    }

    if (block != nullptr) {
        Record(stop, lineId, d);
        if (block->CurrentType() == BlockType::Target && block->CurrentColor() == CurrentColor()) {
            DrawLine();
            // Complete also switches the crystal's collider off, so later rays no longer stop at
            // it.
            block->SetCurrentState(BlockState::Complete);
            BoardController* board = BoardController::Instance();
            // The board runs the task when there is one, so the break doesn't depend on this
            // source, which may itself shrink away.
            Engine::Component& runner =
                board != nullptr ? static_cast<Engine::Component&>(*board) : *this;
            Engine::StartTask(runner,
                              BreakTargetTask(dynamic_cast<BlockTarget*>(block), CurrentColor()));
            co_return;
        }
        DrawLine();
        co_return;
    }

    Record(stop, lineId, d);
    if (auto* gate = hitObject->GetComponent<TeleportItem>()) {
        Engine::Vec3 next(0, 0, 0);
        TeleportItem* related = gate->RelatedTeleportItem();
        if (gate->CanConnect(CurrentColor(), next) >= 1 && related != nullptr) {
            // The far side needs a new id: under the old one, DrawLine would join the two gates
            // with a visible line. The direction given for a line's first point is not used in
            // drawing.
            const int line = GetNextLineId();
            Record(related->transform().Position(), line, DirectionType::Up);
            Engine::StartTask(*this, CalculateSegment(line, 1, next, related->DirectionActivate()));
        }
        // The next drawing step of the trace shows the points recorded here.
        co_return;
    }
    DrawLine();
}

// The target is held as a Ref and looked up again after the wait, as the crystal may be gone by
// then. The retrace and EndCrystalBreak follow either way, so each BeginCrystalBreak gets its
// matching end once the task finishes.
Engine::Task BlockSource::BreakTargetTask(Engine::Ref<BlockTarget> target, BlockColor beamColor) {
    BoardController* board = BoardController::Instance();
    if (board != nullptr) board->BeginCrystalBreak();
    co_await Engine::Wait::EndOfFrame();
    if (BlockTarget* crystal = target.Get()) {
        crystal->OnMatching(beamColor);
        if (board != nullptr) board->CheckRelatedBlock(crystal->CurrentCoord());
    }
    co_await Engine::Wait::Seconds(Data::Const::TimeDelayToRefreshLine);
    if (board != nullptr) {
        board->RefreshLine();
        board->EndCrystalBreak();
    }
}

void BlockSource::DrawLine() {
    std::vector<Engine::Vec3>& last = lastPointScratch;
    last.assign(static_cast<std::size_t>(maxLineId) + 1, v3Null);
    std::size_t r = 0;
    for (const BeamPoint& p : listPoint) {
        const auto id = static_cast<std::size_t>(p.LineId());
        if (id >= last.size()) continue;
        const Engine::Vec3 end(p.x, p.y, 0);
        if (last[id] != v3Null) {
            ShowHitEffect(end);
            // Vertical travel keeps the start's x on the end's axis, horizontal its y.
            if (p.Direction() == 0 || p.Direction() == 2) {
                last[id].x = p.x;
            } else {
                last[id].y = p.y;
            }
            // GetNewLine appends to listLaserLines, so the new renderer sits at index r and the
            // count stays in step. A slot whose renderer is gone gives null and leaves r where it
            // is.
            Engine::LineRenderer* line =
                r < listLaserLines.size() ? listLaserLines[r].Get() : GetNewLine();
            if (line != nullptr) {
                line->SetPositionCount(2);
                line->SetPosition(0, last[id]);
                line->SetPosition(1, end);
                if (!line->gameObject().ActiveSelf()) line->gameObject().SetActive(true);
                ++r;
            }
        }
        last[id] = end;
    }
    // Renderers left over from a longer trace are hidden and kept for reuse.
    for (std::size_t i = r; i < listLaserLines.size(); ++i) {
        if (Engine::LineRenderer* line = listLaserLines[i].Get())
            line->gameObject().SetActive(false);
    }
}

Engine::LineRenderer* BlockSource::GetNewLine() {
    if (!laserLineTemplate) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(laserLineTemplate, &gameObject());
    auto* line = copy != nullptr ? copy->GetComponent<Engine::LineRenderer>() : nullptr;
    if (line == nullptr) return nullptr;
    line->startWidth = Data::Const::LaserWidth;
    line->endWidth = Data::Const::LaserWidth;
    // With no points the copy shows nothing until DrawLine gives it both ends.
    line->SetPositionCount(0);
    listLaserLines.emplace_back(line);
    return line;
}

void BlockSource::ShowHitEffect(Engine::Vec3 pos) {
    BoardController* board =
        boardController != nullptr ? boardController : BoardController::Instance();
    if (board == nullptr) return;
    GamePlay::EffectParticle* effect = board->GetHitEffect();
    if (effect == nullptr) return;
    effect->PlayLaserHit(pos, CurrentColor());
    // Remembered so that StopEffects can end it at the next refresh or before the source shrinks.
    listEffectParticle.emplace_back(effect);
}

void BlockSource::OnBeforeRotate() {
    // Hidden, not destroyed: DrawLine switches the same renderers on again after the turn.
    for (const auto& ref : listLaserLines) {
        if (Engine::LineRenderer* line = ref.Get()) line->gameObject().SetActive(false);
    }
}

void BlockSource::DisableBeforeWin() {
    StopEffects();
    // The renderers are destroyed here, but their entries stay in the list until Reappear removes
    // them.
    for (const auto& ref : listLaserLines) {
        if (Engine::LineRenderer* line = ref.Get()) Engine::Destroy(&line->gameObject());
    }
}

void BlockSource::Reappear() {
    BlockBase::Reappear();
    // The lines went with the shrink; the slots they held would draw nothing.
    std::erase_if(listLaserLines, [](const auto& ref) { return ref.Get() == nullptr; });
}

}  // namespace Tolvar::Controller
