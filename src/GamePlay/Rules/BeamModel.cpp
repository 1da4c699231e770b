/*
 * Turns a level layout into piece and cell tables, traces beams over them cell by cell and plays
 * out the breaks that follow a turn. The constructor fills the tables and everything later only
 * reads them, so a position travels separately as a State. Settle orders retraces and count-offs
 * by frame, Trace runs the sources for one refresh, and Walk follows one beam, calling itself at
 * bounce blocks. A broken crystal lets beams through at once, but counts towards its colour and
 * the win only after a delay.
 */
#include "BeamModel.h"

#include <algorithm>
#include <cstring>

#include "Data/BlockInputType.h"

namespace {

using Tolvar::Data::BlockInputType;
using Tolvar::Data::TypeNum;

// Indexed by direction, with row 0 at the bottom since Up adds one. Opposite directions are two
// apart, which Walk uses to find the side a beam enters by.
constexpr int kRowStep[4] = {1, 0, -1, 0};  // Up, Right, Down, Left
constexpr int kColStep[4] = {0, 1, 0, -1};
constexpr int kMaxPairs = 32;

// Open sides of each shape in the block's own frame, in the order exits are served.
struct ShapeSides {
    int count;
    int side[2];
};
// Indexed by the Shape value, so the rows must keep the enum's order; Shape::None has no row here.
constexpr ShapeSides kOpenSides[3] = {{1, {0, 0}}, {2, {0, 1}}, {2, {0, 2}}};

}  // namespace

// State shared by all branches of one trace, so a later branch sees what an earlier one used up.
// It stands at global scope because the header declares it there through Walk's parameter; in the
// unnamed namespace it would be a different type.
struct TraceScratch {
    const BeamModel::Facings* facings = nullptr;
    BeamModel::Crystals broken;
    // Only what this trace broke; `broken` also holds the crystals that were gone before it.
    BeamModel::Crystals newly;
    uint32_t removed = 0;
    uint32_t events = 0;
    BeamModel::TapSet facingsRead;
    int maxSide = 0;
    // Cleared for the board's bounce blocks only, at the start of each trace.
    uint8_t bounceColours[BeamModel::MaxTaps];
    // Beams per side of each block. A colour enters a block once per trace and uses a side at most
    // once, so a count cannot pass 8.
    uint8_t bounceSide[BeamModel::MaxTaps][4];
    uint8_t gateColours[kMaxPairs][2] = {};
    uint8_t gateCount[kMaxPairs][2] = {};
    std::vector<BeamModel::Stop>* log = nullptr;
    void Record(int colour, int row, int col, BeamModel::StopKind kind) {
        if (log != nullptr) log->push_back({colour, row, col, kind});
    }
};

void BeamModel::Issue(const std::string& text) {
    buildIssues.push_back(text);
}

BeamModel::BeamModel(const LevelLayout& layout) : rows(layout.rows), cols(layout.cols) {
    if (rows < 1 || cols < 1 || rows > 64 || cols > 64) {
        Issue("board size " + std::to_string(cols) + "x" + std::to_string(rows) + " is not usable");
        supported = false;
        rows = std::max(rows, 0);
        cols = std::max(cols, 0);
        // The cell table stays empty on this path, so an oversized board shrinks to 0x0 and every
        // cell lookup fails its bounds check.
        if (rows > 64 || cols > 64) rows = cols = 0;
        return;
    }
    cellPiece.assign(static_cast<size_t>(rows * cols), -1);
    for (size_t i = 0; i < layout.entries.size(); ++i) {
        const BlockInput& e = layout.entries[i];
        std::string where = "entry " + std::to_string(i) + " (" + std::to_string(e.coordX) + "," +
                            std::to_string(e.coordY) + ",type " + std::to_string(e.typeNum) + ")";
        Piece p;
        // The level's X is the board row and its Y the column.
        p.row = e.coordX;
        p.col = e.coordY;
        p.facing = e.directionNum;
        p.colour = e.colorNum;
        p.entry = static_cast<int>(i);
        const int t = e.typeNum;
        if (t == TypeNum(BlockInputType::Ball)) {
            p.kind = Kind::Crystal;
        } else if (t == TypeNum(BlockInputType::Target) ||
                   t == TypeNum(BlockInputType::FilterOne)) {
            p.kind = Kind::Bounce;
            p.shape = Shape::OneSided;
        } else if (t == TypeNum(BlockInputType::ShapeL) ||
                   t == TypeNum(BlockInputType::FilterTwoL)) {
            p.kind = Kind::Bounce;
            p.shape = Shape::L;
        } else if (t == TypeNum(BlockInputType::Straight) ||
                   t == TypeNum(BlockInputType::FilterTwoStraight)) {
            p.kind = Kind::Bounce;
            p.shape = Shape::Straight;
        } else if (t == TypeNum(BlockInputType::SourceOne)) {
            p.kind = Kind::Source;
        } else if (t == Tolvar::Data::BarrierTypeNum) {
            p.kind = Kind::Barrier;
        } else {
            Issue(where + ": unknown type, the board skips it");
            continue;
        }
        if (p.row < 0 || p.row >= rows || p.col < 0 || p.col >= cols) {
            Issue(where + ": cell off the board");
            continue;
        }
        // Colours index arrays of 8 and are bits in 8-bit masks. A source or crystal needs a real
        // colour, while a bounce block may also have -1 for no filter.
        if ((p.kind == Kind::Source || p.kind == Kind::Crystal) && (p.colour < 0 || p.colour > 7)) {
            Issue(where + ": colour " + std::to_string(p.colour) + " is not 0..7");
            continue;
        }
        if (p.kind == Kind::Bounce && (p.colour < -1 || p.colour > 7)) {
            Issue(where + ": filter colour " + std::to_string(p.colour) + " is not -1..7");
            continue;
        }
        // A facing must fit a two-bit field and index the step tables.
        if ((p.kind == Kind::Source || p.kind == Kind::Bounce) && (p.facing < 0 || p.facing > 3)) {
            Issue(where + ": facing " + std::to_string(p.facing) + " is not 0..3");
            continue;
        }
        int& cell = cellPiece[static_cast<size_t>(p.row * cols + p.col)];
        // Only reported: the later entry still takes the cell below, while the earlier piece stays
        // in the list, hidden from beams and taps.
        if (cell >= 0)
            Issue(where + ": cell already holds entry " + std::to_string(pieces[cell].entry));
        int index = static_cast<int>(pieces.size());
        if (p.kind == Kind::Source || p.kind == Kind::Bounce) {
            p.tap = static_cast<int>(tapPieces.size());
            // Checked before anything is stored, because `index` is right only if this piece
            // really gets pushed. It also keeps bounceCount within MaxTaps, the size of the
            // trace's per-block arrays.
            if (p.tap >= MaxTaps) {
                supported = false;
                Issue(where + ": more than " + std::to_string(MaxTaps) + " turnable blocks");
                continue;
            }
            tapPieces.push_back(index);
            initialFacings.SetField(p.tap, p.facing);
        }
        if (p.kind == Kind::Bounce) p.bounce = bounceCount++;
        if (p.kind == Kind::Crystal) {
            if (crystalCount >= MaxCrystals) {
                supported = false;
                Issue(where + ": more than " + std::to_string(MaxCrystals) + " crystals");
                continue;
            }
            p.crystal = crystalCount++;
            allCrystals.Set(p.crystal);
            crystalsOfColour[static_cast<size_t>(p.colour)].Set(p.crystal);
            crystalColours |= 1u << p.colour;
        }
        if (p.kind == Kind::Source) {
            sourceOrder.push_back(index);
            // A field of 3 has both bits set, so this collects a mask over the facings of the
            // colour's sources, which Normalised clears.
            sourceTapsOfColour[static_cast<size_t>(p.colour)].SetField(p.tap, 3);
            sourceColours |= 1u << p.colour;
        }
        cell = index;
        pieces.push_back(p);
    }

    rowPair.assign(static_cast<size_t>(rows), -1);
    colPair.assign(static_cast<size_t>(cols), -1);
    for (size_t i = 0; i < layout.teleports.size(); ++i) {
        Engine::Int2 t = layout.teleports[i];
        std::string where = "teleport " + std::to_string(i) + " (" + std::to_string(t.x) + "," +
                            std::to_string(t.y) + ")";
        Pair pair;
        pair.entry = static_cast<int>(i);
        // Lines are counted from 1 in the level and from 0 here: (3,0) is the pair on row 2 and
        // (0,1) the pair on column 0. (0,0) fits neither form.
        if (t.y == 0 && t.x >= 1 && t.x <= rows) {
            pair.isRow = true;
            pair.line = t.x - 1;
        } else if (t.x == 0 && t.y >= 1 && t.y <= cols) {
            pair.isRow = false;
            pair.line = t.y - 1;
        } else {
            Issue(where + ": not of the form (r,0) with 1<=r<=rows or (0,c) with 1<=c<=cols");
            continue;
        }
        int& slot = pair.isRow ? rowPair[static_cast<size_t>(pair.line)]
                               : colPair[static_cast<size_t>(pair.line)];
        // The first pair on a line stays, unlike cells, where the last entry wins.
        if (slot >= 0) {
            Issue(where + ": a second pair on the same line");
            continue;
        }
        if (static_cast<int>(pairs.size()) >= kMaxPairs) {
            supported = false;
            Issue(where + ": too many teleport pairs");
            continue;
        }
        slot = static_cast<int>(pairs.size());
        pairs.push_back(pair);
    }
}

BeamModel::State BeamModel::InitialState() const {
    return State{initialFacings, Crystals()};
}

BeamModel::State BeamModel::Turned(const State& state, int tap) const {
    State next = state;
    // From facing 3 this passes 4, so the wrap to 0 is left to the two-bit field.
    next.facings.SetField(tap, state.facings.Field(tap) + 1);
    return next;
}

uint32_t BeamModel::RemovedColours(const Crystals& countedOff) const {
    uint32_t removed = 0;
    for (int c = 0; c < 8; ++c) {
        // A colour without crystals would count as covered by the empty set, and its sources would
        // vanish at the start.
        if ((crystalColours & (1u << c)) == 0) continue;
        if (countedOff.Covers(crystalsOfColour[static_cast<size_t>(c)])) removed |= 1u << c;
    }
    return removed;
}

bool BeamModel::Tappable(const State& state, int tap) const {
    if (tap < 0 || tap >= static_cast<int>(tapPieces.size())) return false;
    const Piece& p = pieces[static_cast<size_t>(tapPieces[static_cast<size_t>(tap)])];
    // A block hidden under a later entry on the same cell is out of reach.
    if (cellPiece[static_cast<size_t>(p.row * cols + p.col)] != tapPieces[static_cast<size_t>(tap)])
        return false;
    // Uses the broken crystals as the counted-off ones, which holds only once the board has
    // settled. Bounce blocks stay tappable when their colour is finished.
    if (p.kind == Kind::Source && (RemovedColours(state.broken) & (1u << p.colour)) != 0)
        return false;
    return true;
}

int BeamModel::TapAt(int row, int col) const {
    if (row < 0 || row >= rows || col < 0 || col >= cols) return -1;
    int index = cellPiece[static_cast<size_t>(row * cols + col)];
    return index < 0 ? -1 : pieces[static_cast<size_t>(index)].tap;
}

int BeamModel::PieceAt(int row, int col) const {
    if (row < 0 || row >= rows || col < 0 || col >= cols) return -1;
    return cellPiece[static_cast<size_t>(row * cols + col)];
}

int BeamModel::OpenSides(Shape shape, int facing, int open[2]) {
    // None would index past the end of the table.
    if (shape == Shape::None) return 0;
    const ShapeSides& sides = kOpenSides[static_cast<int>(shape)];
    // Turning adds the facing to each side: an L at facing 3 opens sides 3 and 0, in that order.
    // Only the first `count` slots of `open` are written.
    for (int i = 0; i < sides.count; ++i) open[i] = (facing + sides.side[i]) % 4;
    return sides.count;
}

BeamModel::State BeamModel::Normalised(const State& state) const {
    State key = state;
    uint32_t removed = RemovedColours(state.broken);
    for (int c = 0; c < 8; ++c) {
        // Two settled positions that differ only in the facing of a vanished source get the same
        // key, so a search need not visit both.
        if (removed & (1u << c)) key.facings &= ~sourceTapsOfColour[static_cast<size_t>(c)];
    }
    return key;
}

// Follows one beam from the cell next to (row, col) until something stops it. The start cell
// itself is never tested, so a source or bounce block does not stop its own outgoing beam. Each
// colour may use a bounce block or gate pair once per trace, which ends loops and limits the
// recursion.
void BeamModel::Walk(int row, int col, int dir, int colour, TraceScratch& s) const {
    const uint8_t bit = static_cast<uint8_t>(1u << colour);
    while (true) {
        row += kRowStep[dir];
        col += kColStep[dir];
        if (row < 0 || row >= rows || col < 0 || col >= cols) {
            bool horizontal = dir == 1 || dir == 3;
            int pair =
                horizontal ? rowPair[static_cast<size_t>(row)] : colPair[static_cast<size_t>(col)];
            if (pair < 0) {
                s.Record(colour, row, col, StopKind::Wall);
                return;
            }
            // Gate One stands left of a row / below a column, gate Two right / above.
            int hit = (dir == 3 || dir == 2) ? 0 : 1;
            int other = 1 - hit;
            if (s.gateColours[pair][hit] & bit) {
                s.Record(colour, row, col, StopKind::GateUsed);
                return;
            }
            // Both ends are marked, so the colour cannot come back through the pair from either
            // side. Without this a beam on an otherwise empty row would circle forever.
            s.gateColours[pair][hit] |= bit;
            s.gateColours[pair][other] |= bit;
            int uses = std::max(++s.gateCount[pair][hit], ++s.gateCount[pair][other]);
            s.maxSide = std::max(s.maxSide, uses);
            s.events |= EventTeleport;
            // The beam comes back from the other gate, still travelling the same way.
            if (horizontal) {
                // Placed one step outside the board, because the loop steps before it looks. On a
                // 5-wide row a beam going right leaves at column 5, restarts at -1 and next meets
                // column 0.
                col = other == 0 ? -1 : cols;
            } else {
                row = other == 0 ? -1 : rows;
            }
            continue;
        }
        int index = cellPiece[static_cast<size_t>(row * cols + col)];
        if (index < 0) continue;
        const Piece& p = pieces[static_cast<size_t>(index)];
        switch (p.kind) {
            case Kind::Crystal: {
                // Includes crystals broken earlier in this same trace, so a later beam already
                // passes them.
                if (s.broken.Test(p.crystal)) continue;  // its collider is off: pass through
                if (p.colour == colour) {
                    s.broken.Set(p.crystal);
                    s.newly.Set(p.crystal);
                    s.Record(colour, row, col, StopKind::Crystal);
                } else {
                    s.events |= EventWrongCrystal;
                    s.Record(colour, row, col, StopKind::WrongCrystal);
                }
                return;
            }
            case Kind::Source:
                if (s.removed & (1u << p.colour)) continue;  // shrunk away
                s.Record(colour, row, col, StopKind::Source);
                return;
            case Kind::Barrier:
                s.events |= EventBarrierStop;
                s.Record(colour, row, col, StopKind::Barrier);
                return;
            case Kind::Bounce: {
                int b = p.bounce;
                if (s.bounceColours[b] & bit) {
                    s.Record(colour, row, col, StopKind::BlockUsed);
                    return;
                }
                // Marked before the filter is checked, so a refused colour has also used the
                // block, and its next beam here ends as BlockUsed.
                s.bounceColours[b] |= bit;
                int entrySide = (dir + 2) % 4;
                s.maxSide = std::max(s.maxSide, static_cast<int>(++s.bounceSide[b][entrySide]));
                if (p.colour >= 0 && p.colour != colour) {
                    s.events |= EventFilterStop;
                    s.Record(colour, row, col, StopKind::FilterRefused);
                    return;
                }
                if (p.colour >= 0) s.events |= EventFilterPass;
                // Set only past the filter: a refused beam stops whatever the facing, so turning
                // that block would not change the trace.
                s.facingsRead.Set(p.tap);
                int facing = s.facings->Field(p.tap);
                int open[2] = {0, 0};
                const int count = OpenSides(p.shape, facing, open);
                // Stays -1 when the beam hits a closed side, and then every open side is an exit.
                // An L at facing 1 opens Right and Down: a beam going up enters by Down and leaves
                // Right, while one going right hits the closed Left side and splits both ways.
                int entry = -1;
                for (int i = 0; i < count; ++i) {
                    if (open[i] == entrySide) {
                        if (count == 1) {  // absorbed by its only open side
                            s.Record(colour, row, col, StopKind::Absorbed);
                            return;
                        }
                        entry = i;
                    }
                }
                int exits = 0;
                for (int j = 0; j < count; ++j) {
                    if (j == entry) continue;
                    ++exits;
                    s.maxSide = std::max(s.maxSide, static_cast<int>(++s.bounceSide[b][open[j]]));
                    // Depth first: this branch ends before the next exit starts, so it may claim
                    // blocks, gates and crystals that the next one then finds used or broken.
                    Walk(p.row, p.col, open[j], colour, s);
                }
                if (exits >= 2) s.events |= EventSplit;
                return;
            }
        }
        return;
    }
}

BeamModel::TraceResult BeamModel::Trace(const Facings& facings, Crystals& broken,
                                        uint32_t removedColours, std::vector<Stop>* log) const {
    TraceScratch s;
    // Only the first bounceCount entries are cleared; the rest stay uninitialised and are not
    // read, since bounce indexes run below that count.
    std::memset(s.bounceColours, 0, static_cast<size_t>(bounceCount));
    std::memset(s.bounceSide, 0, static_cast<size_t>(bounceCount) * 4);
    s.log = log;
    s.facings = &facings;
    s.broken = broken;
    s.removed = removedColours;
    for (int index : sourceOrder) {
        const Piece& source = pieces[static_cast<size_t>(index)];
        // The refresh takes whatever block stands on the source's cell.
        int onCell = cellPiece[static_cast<size_t>(source.row * cols + source.col)];
        if (onCell < 0) continue;
        const Piece& p = pieces[static_cast<size_t>(onCell)];
        // A source covered by another kind of block sends no beam. Two sources on one cell both
        // lead to the later one, which is then traced twice.
        if (p.kind != Kind::Source || (removedColours & (1u << p.colour))) continue;
        int facing = facings.Field(p.tap);
        s.facingsRead.Set(p.tap);
        Walk(p.row, p.col, facing, p.colour, s);
    }
    // Written back only now, so the caller's set gains this trace's breaks; `removedColours` stays
    // fixed throughout the trace.
    broken = s.broken;
    TraceResult result;
    result.newlyBroken = s.newly;
    result.events = s.events;
    result.maxSideUse = s.maxSide;
    result.facingsRead = s.facingsRead;
    return result;
}

BeamModel::SettleResult BeamModel::Settle(const State& start) const {
    return Settle(start, Timeline());
}

// Plays timed events in order until none are left or the board is won. It ends because a trace
// asks for another only when it broke something, and a crystal breaks once. Say the first trace
// breaks the last crystal of one colour while others remain: a retrace follows at frame 7, the
// count-off at 13 and a retrace without that colour's sources at 34.
BeamModel::SettleResult BeamModel::Settle(const State& start, const Timeline& timeline) const {
    enum class What : uint8_t { CountOff, Retrace };  // count-offs first within one frame
    struct Pending {
        int time;
        What what;
        Crystals crystals;
    };
    Pending queue[64];
    int queued = 0;
    auto push = [&](int time, What what, const Crystals& crystals) {
        if (queued < 64) queue[queued++] = {time, what, crystals};
    };

    SettleResult result;
    Crystals broken = start.broken;
    // Lags behind `broken` during the settle. The crystals broken before it are taken as already
    // counted off.
    Crystals countedOff = start.broken;
    push(0, What::Retrace, Crystals());
    while (queued > 0) {
        int best = 0;
        for (int i = 1; i < queued; ++i) {
            if (queue[i].time < queue[best].time ||
                (queue[i].time == queue[best].time && queue[i].what < queue[best].what))
                best = i;
        }
        // A copy, since the slot is about to be refilled from the end of the queue.
        Pending now = queue[best];
        if (now.what == What::Retrace) {
            // Requests within one frame give one pass over the sources.
            for (int i = 0; i < queued;) {
                if (queue[i].time == now.time && queue[i].what == What::Retrace) {
                    // The last request moves into this slot, so `i` stays put to examine it too.
                    queue[i] = queue[--queued];
                } else {
                    ++i;
                }
            }
            // Reads the count-offs made so far, so any retrace after one already leaves out the
            // finished sources. If the retrace at frame 7 breaks something, the next runs at 14,
            // just after the count-off at 13; with the racy count-off at 15 it would still include
            // them.
            TraceResult trace = Trace(start.facings, broken, RemovedColours(countedOff));
            ++result.traces;
            result.events |= trace.events;
            result.maxSideUse = std::max(result.maxSideUse, trace.maxSideUse);
            result.facingsRead = trace.facingsRead;
            if (trace.newlyBroken.Any()) {
                push(now.time + timeline.retraceAfterBreak, What::Retrace, Crystals());
                push(now.time + timeline.countOffAfterBreak, What::CountOff, trace.newlyBroken);
            }
        } else {
            queue[best] = queue[--queued];
            uint32_t before = RemovedColours(countedOff);
            countedOff |= now.crystals;
            // Tested only at a count-off, so a board without crystals, or one that starts with all
            // of them broken, never reports a win. The retraces still queued are dropped.
            if (countedOff == allCrystals) {
                result.won = true;
                break;
            }
            // Compared with the set from before, so only the count-off that finishes a colour asks
            // for this retrace.
            if (RemovedColours(countedOff) != before)
                push(now.time + timeline.retraceAfterSourcesGone, What::Retrace, Crystals());
        }
    }
    result.state = State{start.facings, broken};
    return result;
}
