#include "Undo/BoardSnapshot.h"

#include "Data/BlockState.h"
#include "Data/BlockType.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"

namespace Tolvar::Undo {

namespace {

using Controller::BlockBase;
using Controller::BoardController;
using Data::BlockState;

// The source a listed source cell holds, or null when a later entry took the cell.
BlockBase* SourceAt(const BoardController& board, std::size_t i) {
    const Engine::Int2 cell = board.ListSourceCoords()[i];
    BlockBase* block = board.GetBlock(cell.x, cell.y);
    return block != nullptr && block->CurrentType() == Data::BlockType::LaserSource ? block
                                                                                    : nullptr;
}

bool IsGone(const BlockBase* block) {
    return block->CurrentState() == BlockState::Complete;
}

}  // namespace

BoardSnapshot BoardSnapshot::Take(const BoardController& board) {
    BoardSnapshot shot;
    for (std::size_t i = 0; i < board.ListSourceCoords().size(); ++i) {
        const BlockBase* source = SourceAt(board, i);
        shot.sourceFacings.push_back(source != nullptr ? source->CurrentDirection()
                                                       : Data::DirectionType::None);
        shot.sourcesGone.push_back(source != nullptr && IsGone(source));
    }
    for (const Controller::BlockBounce* block : board.ListBounceBlocks())
        shot.bounceFacings.push_back(block->CurrentDirection());
    for (const Controller::BlockTarget* crystal : board.ListTargetBlocks())
        shot.crystalsBroken.push_back(crystal->IsBroken());
    return shot;
}

void BoardSnapshot::PutBack(BoardController& board, Controller::TargetController* target) const {
    // A snapshot of another board (another level) is nothing to put back.
    if (sourceFacings.size() != board.ListSourceCoords().size() ||
        bounceFacings.size() != board.ListBounceBlocks().size() ||
        crystalsBroken.size() != board.ListTargetBlocks().size())
        return;

    for (std::size_t i = 0; i < crystalsBroken.size(); ++i) {
        Controller::BlockTarget* crystal = board.ListTargetBlocks()[i];
        if (!crystal->IsBroken() || crystalsBroken[i]) continue;
        crystal->Restore();
        board.RestoreRelatedBlock(crystal->CurrentCoord());
        if (target != nullptr) target->OnGoalRestored(crystal->CurrentColorInt());
    }

    bool turning = false;
    for (std::size_t i = 0; i < sourceFacings.size(); ++i) {
        BlockBase* source = SourceAt(board, i);
        if (source == nullptr) continue;
        if (IsGone(source)) {
            // Gone here and in the position too: nothing to turn, it stays gone.
            if (sourcesGone[i]) continue;
            source->Reappear();
        }
        // A source gone in the position turns too: the retrace then takes it away again.
        turning = source->TurnBackTo(sourceFacings[i]) || turning;
    }
    for (std::size_t i = 0; i < bounceFacings.size(); ++i)
        turning = board.ListBounceBlocks()[i]->TurnBackTo(bounceFacings[i]) || turning;

    // A turn traces the beams when it ends; tracing while a block still turns would cast rays
    // from where it points half way.
    if (!turning) board.RefreshLine();
}

}  // namespace Tolvar::Undo
