/*
 * Turns the live board's controllers into a LevelLayout, builds a BeamModel from it and lays the
 * crystals already broken over the model's initial state. Read refuses at three points: while the
 * board has work pending, when the model does not support the layout or counts other crystals, and
 * when the sources on show disagree with the broken crystals. The order of entries matters, since
 * sources follow the tracing order and crystals must match the bits of the broken set.
 */
#include "GamePlay/Rules/BoardRuleState.h"

#include <vector>

#include "Data/BlockInputType.h"
#include "Data/BlockState.h"
#include "Data/DirectionType.h"
#include "GamePlay/Controllers/BlockBarrier.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Rules/LevelLayout.h"

namespace Tolvar::Controller {

namespace {

using Data::BlockInputType;
using Data::DirectionType;
using Data::TypeNum;

// The level type number of a bounce block's template, from its open sides.
int BounceType(const BlockBounce& block) {
    const std::vector<DirectionType>& sides = block.activateDirection;
    if (sides.size() == 1) return TypeNum(BlockInputType::Target);
    // L and straight blocks both have two open sides, so the second one listed tells them apart;
    // this depends on the order in activateDirection. Whatever matches neither test counts as
    // straight.
    if (sides.size() == 2 && sides[1] == DirectionType::Right)
        return TypeNum(BlockInputType::ShapeL);
    return TypeNum(BlockInputType::Straight);
}

}  // namespace

std::optional<BoardRuleState> BoardRuleState::Read(const BoardController& board) {
    if (!board.IsBuilt() || board.HasPendingWork()) return std::nullopt;
    const Engine::Int2 size = board.Size();
    LevelLayout layout;
    layout.rows = size.x;
    layout.cols = size.y;
    // Sources first, in the board's tracing order; the model traces them in entry order.
    std::vector<BlockBase*> sources;
    for (const Engine::Int2& cell : board.ListSourceCoords()) {
        BlockBase* source = board.GetBlock(cell.x, cell.y);
        if (source == nullptr || source->CurrentType() != Data::BlockType::LaserSource) continue;
        sources.push_back(source);
        layout.entries.push_back(BlockInput(cell.x, cell.y, TypeNum(BlockInputType::SourceOne),
                                            static_cast<int>(source->CurrentDirection()),
                                            source->CurrentColorInt()));
    }
    for (BlockBounce* block : board.ListBounceBlocks()) {
        layout.entries.push_back(
            BlockInput(block->CurrentCoord().x, block->CurrentCoord().y, BounceType(*block),
                       static_cast<int>(block->CurrentDirection()), block->CurrentColorInt()));
    }
    BeamModel::Crystals broken;
    const std::vector<BlockTarget*>& crystals = board.ListTargetBlocks();
    // Crystals beyond MaxCrystals have no bit and are left out; the count check below then rejects
    // the board.
    for (size_t i = 0; i < crystals.size() && i < BeamModel::MaxCrystals; ++i) {
        layout.entries.push_back(
            BlockInput(crystals[i]->CurrentCoord().x, crystals[i]->CurrentCoord().y,
                       TypeNum(BlockInputType::Ball), 0, crystals[i]->CurrentColorInt()));
        // Broken crystals are entered as well, so that bit i keeps meaning the i-th crystal
        // listed.
        if (crystals[i]->IsBroken()) broken.Set(static_cast<int>(i));
    }
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // dynamic_cast gives null for a null pointer, so empty cells need no test of their
            // own.
            if (dynamic_cast<BlockBarrier*>(board.GetBlock(x, y)) != nullptr)
                layout.entries.push_back(BlockInput(x, y, Data::BarrierTypeNum, 0, 0));
        }
    }
    // Gates stand in pairs at the two ends of a row, (r, -1) and (r, cols), or of a column.
    const std::vector<Engine::Int2>& gates = board.ListTeleportItemCoords();
    // The first gate of each pair decides: (2, -1) is a row and becomes (3, 0), (-1, 4) is a
    // column and becomes (0, 5).
    for (size_t i = 0; i + 1 < gates.size(); i += 2) {
        if (gates[i].y < 0) {
            layout.teleports.emplace_back(gates[i].x + 1, 0);
        } else {
            layout.teleports.emplace_back(0, gates[i].y + 1);
        }
    }

    BeamModel model(layout);
    if (!model.Supported() || model.CrystalCount() != static_cast<int>(crystals.size()))
        return std::nullopt;
    // The entries carry the present facings, so only the broken crystals have to be replaced.
    BeamModel::State state = model.InitialState();
    state.broken = broken;
    // A source is gone exactly when its colour's crystals are all broken; anything else is a
    // board still on its way there.
    const uint32_t removed = model.RemovedColours(broken);
    for (BlockBase* source : sources) {
        const bool gone = source->CurrentState() == Data::BlockState::Complete;
        // The mask matters, as a bool is compared with one bit: if colours 0 and 2 are removed,
        // the value is 5, so a source of colour 2 must be Complete and one of colour 1 must not.
        if (gone != ((removed >> source->CurrentColorInt()) & 1u)) return std::nullopt;
    }
    return BoardRuleState(std::move(model), state);
}

}  // namespace Tolvar::Controller
