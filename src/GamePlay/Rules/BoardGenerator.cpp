/*
 * Draws a random board from Params and judges whether a layout makes a level. Build fills a local
 * Board in a fixed order: gate pairs, a walk per source that lays blocks and crystals ahead of the
 * beam, then filters, pressable cells, decoys, barriers and a final scramble. The steps share the
 * cell index, the path marks and one SplitMix, so adding or moving a draw changes what a seed
 * yields. Build gives up with nullopt instead of backtracking, so a caller must be ready to draw
 * again. SolveFair needs only the finished layout.
 */
#include "GamePlay/Rules/BoardGenerator.h"

#include <algorithm>
#include <cstdlib>

#include "Data/BlockInputType.h"
#include "GamePlay/Rules/BeamModel.h"

namespace {

using Tolvar::Data::BarrierTypeNum;
using Tolvar::Data::BlockInputType;
using Tolvar::Data::TypeNum;

constexpr int kCrystal = TypeNum(BlockInputType::Ball);
constexpr int kSource = TypeNum(BlockInputType::SourceOne);
constexpr int kOneSided = TypeNum(BlockInputType::Target);
constexpr int kShapeL = TypeNum(BlockInputType::ShapeL);

// The filter twin of a plain bounce type (one-sided, L or straight).
int FilterOf(int type) {
    if (type == kOneSided) return TypeNum(BlockInputType::FilterOne);
    if (type == kShapeL) return TypeNum(BlockInputType::FilterTwoL);
    return TypeNum(BlockInputType::FilterTwoStraight);
}

// Directions d and (d + 2) % 4 are opposite, and odd ones run along a row; Step and the turn
// arithmetic in Build rely on both.
constexpr int kRowStep[4] = {1, 0, -1, 0};
constexpr int kColStep[4] = {0, 1, 0, -1};

struct Board {
    int rows;
    int cols;
    std::vector<int> cell;   // entry index per cell, -1 empty
    std::vector<bool> path;  // cells a designed beam runs through
    LevelLayout layout;
    // Gate pair number per row or column, -1 for none; Step reads only the sign.
    std::vector<int> rowPair;
    std::vector<int> colPair;
    bool throughGate = false;

    bool Empty(int r, int c) const { return cell[static_cast<size_t>(r * cols + c)] < 0; }
    void Put(int r, int c, int type, int facing, int colour) {
        // The index is taken before the append, so it names the new entry. Build never removes or
        // reorders entries, which keeps these indices and pathEntries valid.
        cell[static_cast<size_t>(r * cols + c)] = static_cast<int>(layout.entries.size());
        layout.entries.emplace_back(r, c, type, facing, colour);
    }
};

bool RandomEmptyCell(Board& b, SplitMix& rng, bool avoidPath, int& r, int& c) {
    for (int tries = 0; tries < 200; ++tries) {
        // Row and column are drawn in separate statements because C++ leaves the evaluation order
        // of function arguments open, and the order of draws decides the board.
        r = rng.Below(b.rows);
        c = rng.Below(b.cols);
        if (b.Empty(r, c) && !(avoidPath && b.path[static_cast<size_t>(r * b.cols + c)]))
            return true;
    }
    // Free cells may still exist after 200 misses; r and c then hold the last rejected draw.
    return false;
}

// Moves one cell along a designed path, through a gate pair when the edge has one.
bool Step(const Board& b, int& r, int& c, int dir) {
    int nr = r + kRowStep[dir];
    int nc = c + kColStep[dir];
    if (nr < 0 || nr >= b.rows || nc < 0 || nc >= b.cols) {
        bool horizontal = dir == 1 || dir == 3;
        int pair =
            horizontal ? b.rowPair[static_cast<size_t>(r)] : b.colPair[static_cast<size_t>(c)];
        // On failure r and c keep their old values, since they are written only once the target is
        // known.
        if (pair < 0) return false;
        if (horizontal)
            nc = nc < 0 ? b.cols - 1 : 0;
        else
            nr = nr < 0 ? b.rows - 1 : 0;
    }
    r = nr;
    c = nc;
    return true;
}

// Runs from (r, c) along dir for 1..maxRun free cells; returns false if not even one.
bool Advance(Board& b, SplitMix& rng, int& r, int& c, int dir, int maxRun) {
    int run = 1 + rng.Below(maxRun);
    int moved = 0;
    int cr = r;
    int cc = c;
    for (int i = 0; i < run; ++i) {
        int nr = cr;
        int nc = cc;
        // Only blocks stop a run, not path marks, so designed paths may cross. The start cell
        // already holds a block, so a run through a gate pair cannot pass it again.
        if (!Step(b, nr, nc, dir) || !b.Empty(nr, nc)) break;
        // A step to a cell that is not a neighbour went through a gate pair.
        if (std::abs(nr - cr) + std::abs(nc - cc) != 1) b.throughGate = true;
        // The last cell of a full run stays unmarked because the caller puts a block there.
        if (i + 1 < run) b.path[static_cast<size_t>(nr * b.cols + nc)] = true;
        cr = nr;
        cc = nc;
        ++moved;
    }
    if (moved == 0) return false;
    r = cr;
    c = cc;
    return true;
}

}  // namespace

std::optional<LevelLayout> BoardGenerator::Build(const Params& params, SplitMix& rng,
                                                 Design* design) {
    Board b;
    b.rows = params.rows;
    b.cols = params.cols;
    b.cell.assign(static_cast<size_t>(b.rows * b.cols), -1);
    b.path.assign(b.cell.size(), false);
    b.rowPair.assign(static_cast<size_t>(b.rows), -1);
    b.colPair.assign(static_cast<size_t>(b.cols), -1);
    b.layout.rows = b.rows;
    b.layout.cols = b.cols;
    // The later steps depend on this: sources is a divisor, colours a modulus, and shapes is
    // indexed by a draw below its size.
    if (params.shapes.empty() || params.sources < 1 || params.colours < 1) return std::nullopt;

    for (int t = 0; t < params.teleports; ++t) {
        for (int tries = 0; tries < 20; ++tries) {
            bool row = rng.Chance(50);
            int line = rng.Below(row ? b.rows : b.cols);
            std::vector<int>& slots = row ? b.rowPair : b.colPair;
            // A line takes one gate pair at most. After 20 taken lines the pair is dropped, so a
            // board can have fewer pairs than asked for.
            if (slots[static_cast<size_t>(line)] >= 0) continue;
            slots[static_cast<size_t>(line)] = t;
            // Lines are stored from 1, so the 0 marks the unused axis: row 2 becomes (3, 0),
            // column 2 becomes (0, 3).
            b.layout.teleports.push_back(row ? Engine::Int2(line + 1, 0)
                                             : Engine::Int2(0, line + 1));
            break;
        }
    }

    // Reserve the cells that must hold a pressable block; a decoy or a path block fills them.
    int pathBlocks = params.bounce - static_cast<int>(params.pressable.size());
    // The last source takes the remainder: with 8 bounce blocks, 1 pressable cell and 2 sources, 7
    // path blocks give 7 / 2 = 3 to the first and 7 - 3 = 4 to the second. The minimum of 1 can
    // push the total above bounce.
    int perSource = std::max(1, pathBlocks / params.sources);
    std::vector<int> pathEntries;
    for (int s = 0; s < params.sources; ++s) {
        int colour = s % params.colours;
        int r = 0;
        int c = 0;
        if (!RandomEmptyCell(b, rng, true, r, c)) return std::nullopt;
        int dir = rng.Below(4);
        b.Put(r, c, kSource, dir, colour);
        int blocks = s + 1 == params.sources ? std::max(1, pathBlocks - perSource * s) : perSource;
        for (int k = 0; k < blocks; ++k) {
            if (!Advance(b, rng, r, c, dir, 3)) return std::nullopt;
            int type =
                params
                    .shapes[static_cast<size_t>(rng.Below(static_cast<int>(params.shapes.size())))];
            // The side facing back along the beam. For dir 1 it is 3 and out is 2 or 0; an L then
            // faces 2 (open sides 2 and 3) or 3 (open sides 3 and 0).
            int entrySide = (dir + 2) % 4;
            int out = (dir + (rng.Chance(50) ? 1 : 3)) % 4;  // turn left or right
            int facing = 0;
            if (type == kOneSided) {
                facing = out;  // enters through a closed side, leaves through the open one
            } else if (type == kShapeL) {
                // Open sides {f, f + 1} = {entry, out}.
                facing = (out + 1) % 4 == entrySide ? out : entrySide;
            } else {
                facing = out % 2;  // a straight block across the beam: it splits
            }
            pathEntries.push_back(static_cast<int>(b.layout.entries.size()));
            b.Put(r, c, type, facing, -1);
            dir = out;
        }
        // The heading stays as the last block left it, so a source's crystals stand in line, each
        // 1 to 3 steps past the one before.
        for (int k = 0; k < params.crystalsPerSource; ++k) {
            if (!Advance(b, rng, r, c, dir, 3)) return std::nullopt;
            b.Put(r, c, kCrystal, 0, colour);
        }
    }
    // Filters of the colour whose beam was designed through them.
    for (int f = 0; f < params.filters && !pathEntries.empty(); ++f) {
        int pick = rng.Below(static_cast<int>(pathEntries.size()));
        BlockInput& e =
            b.layout.entries[static_cast<size_t>(pathEntries[static_cast<size_t>(pick)])];
        // The nearest earlier source entry is the one this block was laid for.
        for (int i = pathEntries[static_cast<size_t>(pick)]; i >= 0; --i) {
            // This holds because each source is entered before its own path blocks, and the next
            // source only after them.
            if (b.layout.entries[static_cast<size_t>(i)].typeNum == kSource) {
                e.colorNum = b.layout.entries[static_cast<size_t>(i)].colorNum;
                break;
            }
        }
        e.typeNum = FilterOf(e.typeNum);
        // A block must not be picked twice: FilterOf would turn a one-sided or L filter into a
        // straight one. Running out of path blocks ends the loop early.
        pathEntries.erase(pathEntries.begin() + pick);
    }
    for (Engine::Int2 cell : params.pressable) {
        if (cell.x < 0 || cell.x >= b.rows || cell.y < 0 || cell.y >= b.cols) return std::nullopt;
        if (!b.Empty(cell.x, cell.y)) {
            int type = b.layout
                           .entries[static_cast<size_t>(
                               b.cell[static_cast<size_t>(cell.x * b.cols + cell.y)])]
                           .typeNum;
            // A source or path block already here will do, since the scramble turns both; a
            // crystal is never turned.
            if (type == kCrystal || type == BarrierTypeNum) return std::nullopt;
            continue;
        }
        int type =
            params.shapes[static_cast<size_t>(rng.Below(static_cast<int>(params.shapes.size())))];
        int colour = -1;
        if (params.pressableFilters) {
            colour = rng.Below(params.colours);
            type = FilterOf(type);
        }
        b.Put(cell.x, cell.y, type, rng.Below(4), colour);
    }
    int placed = 0;
    for (const BlockInput& e : b.layout.entries) {
        // Path blocks, filters and pressable fillers all count towards bounce, and decoys make up
        // the rest. With bounce 4, one source and one pressable cell, 3 path blocks plus 1 filler
        // leave no decoy; if the path covered that cell, one decoy follows.
        if (e.typeNum != kCrystal && e.typeNum != kSource && e.typeNum != BarrierTypeNum) ++placed;
    }
    for (; placed < params.bounce; ++placed) {
        int r = 0;
        int c = 0;
        // Decoys may stand on path cells, unlike barriers, which the scramble cannot turn.
        if (!RandomEmptyCell(b, rng, false, r, c)) return std::nullopt;
        int type =
            params.shapes[static_cast<size_t>(rng.Below(static_cast<int>(params.shapes.size())))];
        b.Put(r, c, type, rng.Below(4), -1);
    }
    for (int k = 0; k < params.barriers; ++k) {
        int r = 0;
        int c = 0;
        if (!RandomEmptyCell(b, rng, true, r, c)) return std::nullopt;
        b.Put(r, c, BarrierTypeNum, 0, -1);
    }
    // Scramble every turnable block.
    for (BlockInput& e : b.layout.entries) {
        // The designed facings are lost here, sources' included, and a draw may repeat one by
        // chance. Whether the board can be won is for SolveFair to find out.
        if (e.typeNum != kCrystal && e.typeNum != BarrierTypeNum) e.directionNum = rng.Below(4);
    }

    // Written only on success; a failed build leaves the caller's design as it was.
    if (design != nullptr) design->throughGate = b.throughGate;
    return b.layout;
}

std::optional<LevelSolver::Result> BoardGenerator::SolveFair(const LevelLayout& layout,
                                                             size_t maxStates) {
    BeamModel model(layout);
    if (!model.BuildIssues().empty()) return std::nullopt;
    LevelSolver::Result solved = LevelSolver::Solve(model, maxStates);
    // Reaching the state cap counts as a refusal too. The brokenAtStart test needs Solve, because
    // SolveFrom leaves that field at 0.
    if (solved.status != LevelSolver::Status::Solved || solved.brokenAtStart.Any() ||
        solved.maxSideUse >= 6)
        return std::nullopt;
    return solved;
}
