#include "LevelSolver.h"

#include <algorithm>

namespace {

// Open addressing over the explored states; the search only ever inserts.
class StateTable {
  public:
    explicit StateTable(size_t expected) {
        size_t capacity = 1024;
        while (capacity < expected * 2) capacity <<= 1;
        slots.assign(capacity, -1);
    }

    // Returns the index already stored for the key, or stores `index` and returns -1.
    int64_t Insert(const BeamModel::State& key, int64_t index,
                   const std::vector<BeamModel::State>& keys) {
        if ((count + 1) * 2 > slots.size()) Grow(keys);
        size_t mask = slots.size() - 1;
        for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            if (slots[at] < 0) {
                slots[at] = index;
                ++count;
                return -1;
            }
            if (keys[static_cast<size_t>(slots[at])] == key) return slots[at];
        }
    }

  private:
    static size_t Hash(const BeamModel::State& key) {
        uint64_t h = key.facings * 0x9E3779B97F4A7C15ull;
        h ^= (key.broken + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<size_t>(h);
    }

    void Grow(const std::vector<BeamModel::State>& keys) {
        std::vector<int64_t> old = std::move(slots);
        slots.assign(old.size() * 2, -1);
        size_t mask = slots.size() - 1;
        for (int64_t index : old) {
            if (index < 0) continue;
            size_t at = Hash(keys[static_cast<size_t>(index)]) & mask;
            while (slots[at] >= 0) at = (at + 1) & mask;
            slots[at] = index;
        }
    }

    std::vector<int64_t> slots;
    size_t count = 0;
};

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
    std::vector<int> prefixSlots;
    for (const Engine::Int2& cell : prefix) prefixSlots.push_back(model.TapAt(cell.x, cell.y));
    auto finish = [&](std::vector<int> slots) {
        result.status = Status::Solved;
        result.tapSlots = prefixSlots;
        result.tapSlots.insert(result.tapSlots.end(), slots.begin(), slots.end());
        for (int slot : result.tapSlots) {
            const BeamModel::Piece& p =
                model.Pieces()[static_cast<size_t>(model.Taps()[static_cast<size_t>(slot)])];
            result.taps.emplace_back(p.row, p.col);
        }
    };
    if (start.won) {
        result.statesExplored = 1;
        finish({});
        return result;
    }

    // Every state is kept with the state it came from and the tap that led to it.
    std::vector<BeamModel::State> keys;
    std::vector<BeamModel::State> states;
    std::vector<int64_t> parent;
    std::vector<int8_t> viaTap;
    StateTable table(std::min<size_t>(maxStates, 1 << 16));
    keys.push_back(model.Normalised(start.state));
    states.push_back(start.state);
    parent.push_back(-1);
    viaTap.push_back(-1);
    table.Insert(keys[0], 0, keys);

    const int tapCount = static_cast<int>(model.Taps().size());
    for (size_t head = 0; head < states.size(); ++head) {
        const BeamModel::State current = states[head];
        for (int tap = 0; tap < tapCount; ++tap) {
            if (!model.Tappable(current, tap)) continue;
            BeamModel::SettleResult next = model.Settle(model.Turned(current, tap));
            result.maxSideUse = std::max(result.maxSideUse, next.maxSideUse);
            if (next.won) {
                std::vector<int> slots{tap};
                for (int64_t at = static_cast<int64_t>(head); parent[static_cast<size_t>(at)] >= 0;
                     at = parent[static_cast<size_t>(at)]) {
                    slots.push_back(viaTap[static_cast<size_t>(at)]);
                }
                std::reverse(slots.begin(), slots.end());
                result.statesExplored = states.size();
                finish(std::move(slots));
                return result;
            }
            BeamModel::State key = model.Normalised(next.state);
            keys.push_back(key);
            if (table.Insert(key, static_cast<int64_t>(keys.size() - 1), keys) >= 0) {
                keys.pop_back();
                continue;
            }
            states.push_back(next.state);
            parent.push_back(static_cast<int64_t>(head));
            viaTap.push_back(static_cast<int8_t>(tap));
            if (states.size() > maxStates) {
                result.status = Status::StateCap;
                result.statesExplored = states.size();
                return result;
            }
        }
    }
    result.status = Status::Unsolvable;
    result.statesExplored = states.size();
    return result;
}
