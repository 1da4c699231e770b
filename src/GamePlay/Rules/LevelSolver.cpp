#include "LevelSolver.h"

#include <algorithm>
#include <cstdint>

#include "GamePlay/Rules/StateStore.h"
#include "GamePlay/Rules/TapLowerBound.h"

namespace {

struct Search {
    LevelSolver::Status status = LevelSolver::Status::Unsolvable;
    std::vector<int> tapSlots;
    size_t statesExplored = 0;
    int maxSideUse = 0;
};

// Goal first (A*) from a settled board, ordered by taps made plus a lower bound on the taps left;
// the bound can drop by more than one in a tap that breaks crystals, so a state reached again
// by fewer taps is searched again. Every board state whose bound is below the best win found is
// searched, so the win it returns has the fewest taps. Taps are tried in slot order, so the same
// board always gives the same sequence. Blocks no beam can enter are never tapped: a turn of
// one changes nothing a beam sees.
Search GoalFirst(const BeamModel& model, const BeamModel::SettleResult& start, size_t maxStates) {
    Search search;
    search.maxSideUse = start.maxSideUse;
    search.statesExplored = 1;
    if (start.won) {
        search.status = LevelSolver::Status::Solved;
        return search;
    }
    TapLowerBound bound(model);
    if ((bound.Unreachable() & ~start.state.broken).Any()) return search;  // Unsolvable

    struct Node {
        uint32_t parent;
        int16_t taps;
        int16_t viaTap;
        int16_t pathBound;  // the dearer bound, worked out when the node first comes up; -1 before
    };
    struct Open {
        uint32_t node;
        int16_t taps;  // of the node when it was queued; stale once the node is reached by fewer
    };
    constexpr uint32_t kNoParent = UINT32_MAX;
    std::vector<Node> nodes;
    std::vector<std::vector<Open>> buckets;  // by taps made plus the bound
    auto queue = [&](uint32_t node, int at) {
        if (static_cast<size_t>(at) >= buckets.size()) buckets.resize(static_cast<size_t>(at) + 1);
        buckets[static_cast<size_t>(at)].push_back(Open{node, nodes[node].taps});
    };
    StateStore store(model, bound.Relevant(), std::min<size_t>(maxStates, 1 << 14));
    store.Insert(start.state);
    nodes.push_back(Node{kNoParent, 0, -1, -1});
    queue(0, bound.Estimate(start.state));

    std::vector<int> tapOrder;
    for (int tap = 0; tap < static_cast<int>(model.Taps().size()); ++tap) {
        if (bound.Relevant().Test(tap)) tapOrder.push_back(tap);
    }
    int bestTaps = INT32_MAX;
    uint32_t bestParent = kNoParent;
    int bestTap = -1;
    for (int f = 0; static_cast<size_t>(f) < buckets.size() && f < bestTaps; ++f) {
        while (!buckets[static_cast<size_t>(f)].empty()) {
            const Open open = buckets[static_cast<size_t>(f)].back();
            buckets[static_cast<size_t>(f)].pop_back();
            Node& node = nodes[open.node];
            if (node.taps != open.taps) continue;
            const BeamModel::State state = store.At(open.node);
            // Queued by the cheap bound; the dearer one may put it further back.
            if (node.pathBound < 0) {
                node.pathBound = static_cast<int16_t>(bound.EstimateWithPaths(state));
                if (node.taps + node.pathBound > f) {
                    queue(open.node, node.taps + node.pathBound);
                    continue;
                }
            }
            const int childTaps = node.taps + 1;
            if (childTaps >= bestTaps) continue;
            // The blocks the settled board's beams read; a turn of any other one changes no
            // trace, so nothing settles after it.
            BeamModel::Crystals broken = state.broken;
            const BeamModel::TraceResult shown =
                model.Trace(state.facings, broken, model.RemovedColours(state.broken));
            const bool settled = shown.newlyBroken.None();
            for (int tap : tapOrder) {
                if (!model.Tappable(state, tap)) continue;
                BeamModel::SettleResult next;
                if (settled && !shown.facingsRead.Test(tap)) {
                    next.state = model.Turned(state, tap);
                } else {
                    next = model.Settle(model.Turned(state, tap));
                    search.maxSideUse = std::max(search.maxSideUse, next.maxSideUse);
                }
                if (next.won) {
                    if (childTaps < bestTaps) {
                        bestTaps = childTaps;
                        bestParent = open.node;
                        bestTap = tap;
                    }
                    continue;
                }
                if (childTaps + 1 >= bestTaps) continue;
                const int64_t known = store.Insert(next.state);
                uint32_t child = 0;
                if (known >= 0) {
                    child = static_cast<uint32_t>(known);
                    Node& seen = nodes[child];
                    if (seen.taps <= childTaps) continue;
                    seen.taps = static_cast<int16_t>(childTaps);
                    seen.parent = open.node;
                    seen.viaTap = static_cast<int16_t>(tap);
                } else {
                    child = static_cast<uint32_t>(nodes.size());
                    nodes.push_back(Node{open.node, static_cast<int16_t>(childTaps),
                                         static_cast<int16_t>(tap), -1});
                    if (nodes.size() > maxStates) {
                        search.status = LevelSolver::Status::StateCap;
                        search.statesExplored = nodes.size();
                        return search;
                    }
                }
                queue(child, std::max(f, childTaps + bound.Estimate(next.state)));
            }
        }
    }
    search.statesExplored = nodes.size();
    if (bestTap < 0) return search;  // Unsolvable
    search.status = LevelSolver::Status::Solved;
    search.tapSlots.push_back(bestTap);
    for (uint32_t at = bestParent; nodes[at].parent != kNoParent; at = nodes[at].parent)
        search.tapSlots.push_back(nodes[at].viaTap);
    std::reverse(search.tapSlots.begin(), search.tapSlots.end());
    return search;
}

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

LevelSolver::Replay LevelSolver::Play(const BeamModel& model,
                                      const std::vector<Engine::Int2>& taps) {
    return Play(model, taps, BeamModel::Timeline());
}

LevelSolver::Replay LevelSolver::Play(const BeamModel& model, const std::vector<Engine::Int2>& taps,
                                      const BeamModel::Timeline& timeline) {
    Replay replay;
    BeamModel::SettleResult first = model.Settle(model.InitialState(), timeline);
    replay.events = first.events;
    replay.maxSideUse = first.maxSideUse;
    replay.state = first.state;
    replay.won = first.won;
    for (const Engine::Int2& cell : taps) {
        int tap = model.TapAt(cell.x, cell.y);
        if (replay.won || !model.Tappable(replay.state, tap)) {
            replay.legal = false;
            return replay;
        }
        BeamModel::SettleResult next = model.Settle(model.Turned(replay.state, tap), timeline);
        replay.events |= next.events;
        replay.maxSideUse = std::max(replay.maxSideUse, next.maxSideUse);
        replay.state = next.state;
        replay.won = next.won;
    }
    return replay;
}

LevelSolver::Result LevelSolver::Solve(const BeamModel& model, size_t maxStates,
                                       const std::vector<Engine::Int2>& prefix) {
    Result result;
    if (!model.Supported()) return result;

    BeamModel::SettleResult first = model.Settle(model.InitialState());
    result.brokenAtStart = first.state.broken;
    result.maxSideUse = first.maxSideUse;
    if (first.won && prefix.empty()) {
        result.status = Status::Solved;
        result.statesExplored = 1;
        return result;
    }
    Replay start = Play(model, prefix);
    result.maxSideUse = std::max(result.maxSideUse, start.maxSideUse);
    if (!start.legal) {
        result.status = Status::Unsolvable;
        return result;
    }
    Search search;
    if (start.won) {
        search.status = Status::Solved;
        search.statesExplored = 1;
    } else {
        search = GoalFirst(model, model.Settle(start.state), maxStates);
    }
    result.status = search.status;
    result.statesExplored = search.statesExplored;
    result.maxSideUse = std::max(result.maxSideUse, search.maxSideUse);
    if (search.status == Status::Solved) {
        for (const Engine::Int2& cell : prefix)
            result.tapSlots.push_back(model.TapAt(cell.x, cell.y));
        result.tapSlots.insert(result.tapSlots.end(), search.tapSlots.begin(),
                               search.tapSlots.end());
        result.taps = CellsOf(model, result.tapSlots);
    }
    return result;
}

LevelSolver::Result LevelSolver::SolveFrom(const BeamModel& model, const BeamModel::State& state,
                                           size_t maxStates) {
    Result result;
    if (!model.Supported()) return result;
    BeamModel::SettleResult settled = model.Settle(state);
    // A board whose last crystal is broken is won, whether or not its count-off was seen.
    if (model.CrystalCount() > 0 && settled.state.broken.Covers(model.AllCrystals()))
        settled.won = true;
    Search search = GoalFirst(model, settled, maxStates);
    result.status = search.status;
    result.statesExplored = search.statesExplored;
    result.maxSideUse = search.maxSideUse;
    result.tapSlots = std::move(search.tapSlots);
    result.taps = CellsOf(model, result.tapSlots);
    return result;
}
