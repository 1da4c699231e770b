#include "GamePlay/Rules/SolverRun.h"

#include <algorithm>

namespace {

constexpr uint32_t kNoParent = UINT32_MAX;

// Cells of tap slots, in order.
std::vector<Engine::Int2> CellsOf(const BeamModel& model, const std::vector<int>& slots) {
    std::vector<Engine::Int2> cells;
    for (int slot : slots) {
        const BeamModel::Piece& p =
            model.Pieces()[static_cast<size_t>(model.Taps()[static_cast<size_t>(slot)])];
        cells.emplace_back(p.row, p.col);
    }
    return cells;
}

}  // namespace

// Goal first (A*) from a settled board, ordered by taps made plus a lower bound on the taps left;
// the bound can drop by more than one in a tap that breaks crystals, so a state reached again
// by fewer taps is searched again. Every board state whose bound is below the best win found is
// searched, so the win it returns has the fewest taps. Taps are tried in slot order, so the same
// board always gives the same sequence. Blocks no beam can enter are never tapped: a turn of
// one changes nothing a beam sees.

SolverRun::SolverRun(const BeamModel& model, size_t maxStates,
                     const std::vector<Engine::Int2>& prefix)
    : model(model), maxStates(maxStates), prefix(prefix) {
    if (!model.Supported()) {
        Finish(LevelSolver::Status::Unsupported);
        return;
    }
    BeamModel::SettleResult first = model.Settle(model.InitialState());
    result.brokenAtStart = first.state.broken;
    result.maxSideUse = first.maxSideUse;
    if (first.won && prefix.empty()) {
        result.statesExplored = 1;
        Finish(LevelSolver::Status::Solved);
        return;
    }
    LevelSolver::Replay start = LevelSolver::Play(model, prefix);
    result.maxSideUse = std::max(result.maxSideUse, start.maxSideUse);
    if (!start.legal) {
        Finish(LevelSolver::Status::Unsolvable);
        return;
    }
    if (start.won) {
        result.statesExplored = 1;
        Solved({});
        return;
    }
    Begin(model.Settle(start.state));
}

SolverRun::SolverRun(const BeamModel& model, const BeamModel::State& from, size_t maxStates)
    : model(model), maxStates(maxStates) {
    if (!model.Supported()) {
        Finish(LevelSolver::Status::Unsupported);
        return;
    }
    BeamModel::SettleResult settled = model.Settle(from);
    // A board whose last crystal is broken is won, whether or not its count-off was seen.
    if (model.CrystalCount() > 0 && settled.state.broken.Covers(model.AllCrystals()))
        settled.won = true;
    Begin(settled);
}

SolverRun::~SolverRun() = default;

void SolverRun::Begin(const BeamModel::SettleResult& start) {
    searchMaxSideUse = start.maxSideUse;
    result.statesExplored = 1;
    if (start.won) {
        result.maxSideUse = std::max(result.maxSideUse, searchMaxSideUse);
        Solved({});
        return;
    }
    bound = std::make_unique<TapLowerBound>(model);
    if ((bound->Unreachable() & ~start.state.broken).Any()) {
        result.maxSideUse = std::max(result.maxSideUse, searchMaxSideUse);
        Finish(LevelSolver::Status::Unsolvable);
        return;
    }
    store = std::make_unique<StateStore>(model, bound->Relevant(),
                                         std::min<size_t>(maxStates, 1 << 14));
    store->Insert(start.state);
    nodes.push_back(Node{kNoParent, 0, -1, -1});
    Queue(0, bound->Estimate(start.state));
    for (int tap = 0; tap < static_cast<int>(model.Taps().size()); ++tap) {
        if (bound->Relevant().Test(tap)) tapOrder.push_back(tap);
    }
}

void SolverRun::Queue(uint32_t node, int at) {
    if (static_cast<size_t>(at) >= buckets.size()) buckets.resize(static_cast<size_t>(at) + 1);
    buckets[static_cast<size_t>(at)].push_back(Open{node, nodes[node].taps});
}

SolverRun::Pop SolverRun::PopOne() {
    // A bucket is entered only while it is below the best win; once entered it is emptied.
    for (;;) {
        if (!inBucket) {
            if (f >= buckets.size() || static_cast<int64_t>(f) >= bestTaps) return Pop::Empty;
            inBucket = true;
        }
        if (!buckets[f].empty()) break;
        inBucket = false;
        ++f;
    }
    const Open open = buckets[f].back();
    buckets[f].pop_back();
    Node& node = nodes[open.node];
    if (node.taps != open.taps) return Pop::Skip;
    const BeamModel::State state = store->At(open.node);
    // Queued by the cheap bound; the dearer one may put it further back.
    if (node.pathBound < 0) {
        node.pathBound = static_cast<int16_t>(bound->EstimateWithPaths(state));
        if (static_cast<size_t>(node.taps + node.pathBound) > f) {
            Queue(open.node, node.taps + node.pathBound);
            return Pop::Skip;
        }
    }
    childTaps = node.taps + 1;
    if (childTaps >= bestTaps) return Pop::Skip;
    // The blocks the settled board's beams read; a turn of any other one changes no trace, so
    // nothing settles after it.
    BeamModel::Crystals broken = state.broken;
    const BeamModel::TraceResult shown =
        model.Trace(state.facings, broken, model.RemovedColours(state.broken));
    current = open.node;
    currentState = state;
    currentRead = shown.facingsRead;
    currentSettled = shown.newlyBroken.None();
    nextTap = 0;
    return Pop::Expand;
}

bool SolverRun::TryTap(int tap) {
    BeamModel::SettleResult next;
    if (currentSettled && !currentRead.Test(tap)) {
        next.state = model.Turned(currentState, tap);
    } else {
        next = model.Settle(model.Turned(currentState, tap));
        searchMaxSideUse = std::max(searchMaxSideUse, next.maxSideUse);
    }
    if (next.won) {
        if (childTaps < bestTaps) {
            bestTaps = childTaps;
            bestParent = current;
            bestTap = tap;
        }
        return true;
    }
    if (childTaps + 1 >= bestTaps) return true;
    const int64_t known = store->Insert(next.state);
    uint32_t child = 0;
    if (known >= 0) {
        child = static_cast<uint32_t>(known);
        Node& seen = nodes[child];
        if (seen.taps <= childTaps) return true;
        seen.taps = static_cast<int16_t>(childTaps);
        seen.parent = current;
        seen.viaTap = static_cast<int16_t>(tap);
    } else {
        child = static_cast<uint32_t>(nodes.size());
        nodes.push_back(
            Node{current, static_cast<int16_t>(childTaps), static_cast<int16_t>(tap), -1});
        if (nodes.size() > maxStates) return false;
    }
    Queue(child, std::max(static_cast<int>(f), childTaps + bound->Estimate(next.state)));
    return true;
}

void SolverRun::ReserveForCap() {
    if (done || store == nullptr) return;
    store->Reserve(maxStates + 1);
    nodes.reserve(maxStates + 1);
}

bool SolverRun::Step(size_t budget) {
    for (size_t used = 0; !done && used < budget;) {
        if (!expanding) {
            ++used;
            const Pop pop = PopOne();
            if (pop == Pop::Empty) {
                result.statesExplored = nodes.size();
                result.maxSideUse = std::max(result.maxSideUse, searchMaxSideUse);
                if (bestTap < 0) {
                    Finish(LevelSolver::Status::Unsolvable);
                    break;
                }
                std::vector<int> slots{bestTap};
                for (uint32_t at = bestParent; nodes[at].parent != kNoParent; at = nodes[at].parent)
                    slots.push_back(nodes[at].viaTap);
                std::reverse(slots.begin(), slots.end());
                Solved(slots);
                break;
            }
            expanding = pop == Pop::Expand;
            continue;
        }
        while (nextTap < tapOrder.size() && used < budget) {
            const int tap = tapOrder[nextTap++];
            if (!model.Tappable(currentState, tap)) continue;
            ++used;
            ++tapsTried;
            if (!TryTap(tap)) {
                result.statesExplored = nodes.size();
                result.maxSideUse = std::max(result.maxSideUse, searchMaxSideUse);
                Finish(LevelSolver::Status::StateCap);
                return true;
            }
        }
        if (nextTap >= tapOrder.size()) expanding = false;
    }
    return done;
}

void SolverRun::Solved(const std::vector<int>& searched) {
    for (const Engine::Int2& cell : prefix) result.tapSlots.push_back(model.TapAt(cell.x, cell.y));
    result.tapSlots.insert(result.tapSlots.end(), searched.begin(), searched.end());
    result.taps = CellsOf(model, result.tapSlots);
    Finish(LevelSolver::Status::Solved);
}

void SolverRun::Finish(LevelSolver::Status status) {
    result.status = status;
    done = true;
    expanding = false;
    // What the search kept is of no further use once the answer stands.
    store.reset();
    std::vector<Node>().swap(nodes);
    std::vector<std::vector<Open>>().swap(buckets);
}

size_t SolverRun::StatesExplored() const {
    return done || nodes.empty() ? result.statesExplored : nodes.size();
}

int SolverRun::TapsRuledOut() const {
    if (done && result.status == LevelSolver::Status::Solved)
        return static_cast<int>(result.taps.size());
    return static_cast<int>(std::min<size_t>(f, static_cast<size_t>(bestTaps)));
}
