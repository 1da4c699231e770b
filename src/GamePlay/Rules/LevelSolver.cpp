#include "LevelSolver.h"

#include <algorithm>
#include <cstdint>

#include "GamePlay/Rules/TapLowerBound.h"

namespace {

// Open addressing over the explored states, keys kept in the slots so that a probe touches one
// cache line; the search only ever inserts. Each key carries the index of its search node.
class StateTable {
  public:
    explicit StateTable(size_t expected) {
        size_t capacity = 1024;
        while (capacity < expected * 2) capacity <<= 1;
        slots.assign(capacity, Slot{});
    }

    // Stores the key with `index` and returns -1, or returns the index stored with it before.
    int64_t Insert(const BeamModel::State& key, int64_t index) {
        if ((count + 1) * 2 > slots.size()) Grow();
        size_t mask = slots.size() - 1;
        for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.index < 0) {
                slot = Slot{key, index};
                ++count;
                return -1;
            }
            if (slot.key == key) return slot.index;
        }
    }

  private:
    struct Slot {
        BeamModel::State key;
        int64_t index = -1;
    };

    static size_t Hash(const BeamModel::State& key) {
        uint64_t h = key.facings ^ (key.broken * 0x9E3779B97F4A7C15ull);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        h *= 0x94D049BB133111EBull;
        h ^= h >> 32;
        return static_cast<size_t>(h);
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.size() * 2, Slot{});
        size_t mask = slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index < 0) continue;
            size_t at = Hash(slot.key) & mask;
            while (slots[at].index >= 0) at = (at + 1) & mask;
            slots[at] = slot;
        }
    }

    std::vector<Slot> slots;
    size_t count = 0;
};

// One array per set of broken crystals met, indexed by the facings of a board of up to 11
// turnable blocks: a turn moves the entry a few words away, so a search stays in cache. Null
// past the memory budget (and for larger boards): the caller falls back to its hash table.
template <typename Entry>
class ByBrokenSet {
  public:
    static constexpr int MaxTaps = 11;
    static size_t States(int tapCount) {
        return tapCount <= MaxTaps ? size_t{1} << (2 * tapCount) : 0;
    }

    explicit ByBrokenSet(size_t entriesPerSet) : entries(entriesPerSet) {}

    Entry* For(uint64_t broken) {
        if (entries == 0) return nullptr;
        if (last < sets.size() && sets[last].first == broken) return sets[last].second.data();
        for (size_t i = 0; i < sets.size(); ++i) {
            if (sets[i].first == broken) {
                last = i;
                return sets[i].second.data();
            }
        }
        if ((sets.size() + 1) * entries * sizeof(Entry) > kBudgetBytes) return nullptr;
        sets.emplace_back(broken, std::vector<Entry>(entries, Entry{}));
        last = sets.size() - 1;
        return sets[last].second.data();
    }

  private:
    static constexpr size_t kBudgetBytes = size_t{32} << 20;

    size_t entries;
    std::vector<std::pair<uint64_t, std::vector<Entry>>> sets;
    size_t last = 0;
};

// The states a breadth-first search has seen: one bit per state (512 KiB a set at most).
class SeenStates {
  public:
    SeenStates(int tapCount, size_t expected)
        : table(expected), bits((ByBrokenSet<uint64_t>::States(tapCount) + 63) / 64) {}

    bool Insert(const BeamModel::State& key) {
        uint64_t* words = bits.For(key.broken);
        if (words == nullptr) return table.Insert(key, 0) < 0;
        uint64_t& word = words[key.facings >> 6];
        uint64_t bit = uint64_t{1} << (key.facings & 63);
        if (word & bit) return false;
        word |= bit;
        return true;
    }

  private:
    StateTable table;
    ByBrokenSet<uint64_t> bits;
};

struct Search {
    LevelSolver::Status status = LevelSolver::Status::Unsolvable;
    std::vector<int> tapSlots;
    size_t statesExplored = 0;
    int maxSideUse = 0;
};

// Breadth first from a settled board: the first win found is a fewest-taps one. Taps are tried
// in slot order, so the same board always gives the same sequence.
Search BreadthFirst(const BeamModel& model, const BeamModel::SettleResult& start,
                    size_t maxStates) {
    Search search;
    search.maxSideUse = start.maxSideUse;
    if (start.won) {
        search.status = LevelSolver::Status::Solved;
        search.statesExplored = 1;
        return search;
    }
    // Every state is kept with the state it came from, the tap that led to it and which facings
    // its beams read.
    std::vector<BeamModel::State> states;
    std::vector<int64_t> parent;
    std::vector<int8_t> viaTap;
    std::vector<uint32_t> facingsRead;
    SeenStates seen(static_cast<int>(model.Taps().size()), std::min<size_t>(maxStates, 1 << 16));
    states.push_back(start.state);
    parent.push_back(-1);
    viaTap.push_back(-1);
    facingsRead.push_back(start.facingsRead);
    seen.Insert(model.Normalised(start.state));

    const int tapCount = static_cast<int>(model.Taps().size());
    for (size_t head = 0; head < states.size(); ++head) {
        const BeamModel::State current = states[head];
        const uint32_t read = facingsRead[head];
        for (int tap = 0; tap < tapCount; ++tap) {
            if (!model.Tappable(current, tap)) continue;
            BeamModel::SettleResult next;
            if ((read & (1u << tap)) == 0) {
                // No beam reaches the block: turning it changes no trace, so nothing settles.
                next.state = model.Turned(current, tap);
                next.facingsRead = read;
            } else {
                next = model.Settle(model.Turned(current, tap));
                search.maxSideUse = std::max(search.maxSideUse, next.maxSideUse);
            }
            if (next.won) {
                search.tapSlots.push_back(tap);
                for (int64_t at = static_cast<int64_t>(head); parent[static_cast<size_t>(at)] >= 0;
                     at = parent[static_cast<size_t>(at)]) {
                    search.tapSlots.push_back(viaTap[static_cast<size_t>(at)]);
                }
                std::reverse(search.tapSlots.begin(), search.tapSlots.end());
                search.status = LevelSolver::Status::Solved;
                search.statesExplored = states.size();
                return search;
            }
            if (!seen.Insert(model.Normalised(next.state))) continue;
            states.push_back(next.state);
            parent.push_back(static_cast<int64_t>(head));
            viaTap.push_back(static_cast<int8_t>(tap));
            facingsRead.push_back(next.facingsRead);
            if (states.size() > maxStates) {
                search.status = LevelSolver::Status::StateCap;
                search.statesExplored = states.size();
                return search;
            }
        }
    }
    search.statesExplored = states.size();
    return search;
}

// Goal first (A*) from a settled board, ordered by taps made plus a lower bound on the taps left;
// the bound can drop by more than one in a tap that breaks crystals, so a state reached again
// by fewer taps is searched again. Every board state whose bound is below the best win found is
// searched, so the win it returns has the fewest taps.
Search GoalFirst(const BeamModel& model, const BeamModel::SettleResult& start, size_t maxStates) {
    Search search;
    search.maxSideUse = start.maxSideUse;
    search.statesExplored = 1;
    if (start.won) {
        search.status = LevelSolver::Status::Solved;
        return search;
    }
    TapLowerBound bound(model);
    if ((bound.Unreachable() & ~start.state.broken) != 0) return search;  // Unsolvable

    struct Node {
        BeamModel::State state;
        int64_t parent;
        uint32_t facingsRead;
        int16_t taps;
        int8_t viaTap;
        int8_t pathBound;  // the dearer bound, worked out when the node first comes up; -1 before
    };
    struct Open {
        int64_t node;
        int16_t taps;  // of the node when it was queued; stale once the node is reached by fewer
    };
    std::vector<Node> nodes;
    std::vector<std::vector<Open>> buckets;  // by taps made plus the bound
    auto queue = [&](int64_t node, int at) {
        if (static_cast<size_t>(at) >= buckets.size()) buckets.resize(static_cast<size_t>(at) + 1);
        buckets[static_cast<size_t>(at)].push_back(
            Open{node, nodes[static_cast<size_t>(node)].taps});
    };
    StateTable table(std::min<size_t>(maxStates, 1 << 14));
    nodes.push_back(Node{start.state, -1, start.facingsRead, 0, -1, -1});
    table.Insert(model.Normalised(start.state), 0);
    queue(0, bound.Estimate(start.state));

    int bestTaps = INT32_MAX;
    int64_t bestParent = -1;
    int bestTap = -1;
    const int tapCount = static_cast<int>(model.Taps().size());
    for (int f = 0; static_cast<size_t>(f) < buckets.size() && f < bestTaps; ++f) {
        while (!buckets[static_cast<size_t>(f)].empty()) {
            Open open = buckets[static_cast<size_t>(f)].back();
            buckets[static_cast<size_t>(f)].pop_back();
            Node& node = nodes[static_cast<size_t>(open.node)];
            if (node.taps != open.taps) continue;
            // Queued by the cheap bound; the dearer one may put it further back.
            if (node.pathBound < 0) {
                node.pathBound = static_cast<int8_t>(bound.EstimateWithPaths(node.state));
                if (node.taps + node.pathBound > f) {
                    queue(open.node, node.taps + node.pathBound);
                    continue;
                }
            }
            const Node current = node;
            const int childTaps = current.taps + 1;
            if (childTaps >= bestTaps) continue;
            for (int tap = 0; tap < tapCount; ++tap) {
                if (!model.Tappable(current.state, tap)) continue;
                BeamModel::SettleResult next;
                if ((current.facingsRead & (1u << tap)) == 0) {
                    // No beam reaches the block: turning it changes no trace.
                    next.state = model.Turned(current.state, tap);
                    next.facingsRead = current.facingsRead;
                } else {
                    next = model.Settle(model.Turned(current.state, tap));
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
                const BeamModel::State key = model.Normalised(next.state);
                const int64_t fresh = static_cast<int64_t>(nodes.size());
                const int64_t known = table.Insert(key, fresh);
                int64_t child = known;
                if (known >= 0) {
                    Node& seen = nodes[static_cast<size_t>(known)];
                    if (seen.taps <= childTaps) continue;
                    seen.taps = static_cast<int16_t>(childTaps);
                    seen.parent = open.node;
                    seen.viaTap = static_cast<int8_t>(tap);
                } else {
                    nodes.push_back(Node{next.state, open.node, next.facingsRead,
                                         static_cast<int16_t>(childTaps), static_cast<int8_t>(tap),
                                         -1});
                    child = fresh;
                    if (nodes.size() > maxStates) {
                        search.status = LevelSolver::Status::StateCap;
                        search.statesExplored = nodes.size();
                        return search;
                    }
                }
                const Node& queued = nodes[static_cast<size_t>(child)];
                queue(child, std::max(f, childTaps + bound.Estimate(queued.state)));
            }
        }
    }
    search.statesExplored = nodes.size();
    if (bestTap < 0) return search;  // Unsolvable
    search.status = LevelSolver::Status::Solved;
    search.tapSlots.push_back(bestTap);
    for (int64_t at = bestParent; nodes[static_cast<size_t>(at)].parent >= 0;
         at = nodes[static_cast<size_t>(at)].parent) {
        search.tapSlots.push_back(nodes[static_cast<size_t>(at)].viaTap);
    }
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
        search = BreadthFirst(model, model.Settle(start.state), maxStates);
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
    if (model.CrystalCount() > 0 &&
        (settled.state.broken & model.AllCrystals()) == model.AllCrystals())
        settled.won = true;
    Search search = GoalFirst(model, settled, maxStates);
    result.status = search.status;
    result.statesExplored = search.statesExplored;
    result.maxSideUse = search.maxSideUse;
    result.tapSlots = std::move(search.tapSlots);
    result.taps = CellsOf(model, result.tapSlots);
    return result;
}
