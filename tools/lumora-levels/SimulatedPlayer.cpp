/*
 * Estimates how many taps a level takes someone who does not know its solution, by playing it on
 * the rule model. Play settles the board after each possible tap, mostly picks one with the
 * highest progress, sometimes picks at random, and restarts when progress stalls. Effort repeats
 * this over several seeds and returns the median. The model is only read; the board and the random
 * generator are local to each game.
 */
#include "SimulatedPlayer.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include "GamePlay/Rules/DifficultyMeasure.h"

namespace {

using Key = std::pair<BeamModel::Facings, BeamModel::Crystals>;

// Orders boards by their facing words, then their crystal words. A set treats two keys as equal
// when neither is less, so a word left out here would merge different boards.
struct KeyLess {
    bool operator()(const Key& a, const Key& b) const {
        for (size_t i = 0; i < 8; ++i) {
            if (a.first.Word(i) != b.first.Word(i)) return a.first.Word(i) < b.first.Word(i);
        }
        for (size_t i = 0; i < 4; ++i) {
            if (a.second.Word(i) != b.second.Word(i)) return a.second.Word(i) < b.second.Word(i);
        }
        return false;
    }
};

// Stands in for the progress score of a winning board, so a win is preferred as long as real
// scores stay below it.
constexpr int kWin = 1 << 30;
// How far the player looks: one tap, as a player who turns a block and watches the beams.
constexpr int kLookAhead = 1;

}  // namespace

int SimulatedPlayer::Play(const BeamModel& model, uint64_t seed, int tapCap) {
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + 17);
    // Takes a remainder instead of using a library distribution, whose results may differ between
    // standard libraries and would change the effort for a seed.
    auto below = [&](size_t n) { return n <= 1 ? size_t{0} : static_cast<size_t>(rng() % n); };
    const BeamModel::SettleResult first = model.Settle(model.InitialState());
    if (first.won) return 0;
    const int tapCount = static_cast<int>(model.Taps().size());
    // Patience: a player gives up on a line after a while without a new crystal or a longer beam.
    const int patience = 8 + 3 * tapCount;

    BeamModel::State state = first.state;
    std::set<Key, KeyLess> seen;
    int best = DifficultyMeasure::Progress(model, state);
    int stale = 0;
    auto value = [&](const BeamModel::SettleResult& r) {
        return r.won ? kWin : DifficultyMeasure::Progress(model, r.state);
    };
    for (int taps = 0; taps < tapCap;) {
        seen.insert(Key{state.facings, state.broken});
        std::vector<int> options;
        for (int tap = 0; tap < tapCount; ++tap) {
            if (model.Tappable(state, tap)) options.push_back(tap);
        }
        // With nothing left to tap the game cannot go on, and it counts as the full cap.
        if (options.empty()) return tapCap;
        int pick = -1;
        if (rng() % 100 < 20) {
            pick = options[below(options.size())];
        } else {
            // Starting at -1 relies on progress never being negative, so that the first option
            // always enters ties. Scores of 5, 7, 7 leave the last two taps, and one is drawn at
            // random.
            double bestLook = -1;
            std::vector<int> ties;
            for (int tap : options) {
                const BeamModel::SettleResult one = model.Settle(model.Turned(state, tap));
                double look = value(one);
                if (!one.won && kLookAhead > 1) {
                    for (int second = 0; second < tapCount; ++second) {
                        if (!model.Tappable(one.state, second)) continue;
                        const BeamModel::SettleResult two =
                            model.Settle(model.Turned(one.state, second));
                        look = std::max(look, value(two) - 0.5);
                    }
                    if (seen.count(Key{one.state.facings, one.state.broken}) != 0) look -= 2;
                }
                if (look > bestLook + 1e-9) {
                    bestLook = look;
                    ties.assign(1, tap);
                } else if (look > bestLook - 1e-9) {
                    ties.push_back(tap);
                }
            }
            pick = ties[below(ties.size())];
        }
        const BeamModel::SettleResult next = model.Settle(model.Turned(state, pick));
        ++taps;
        if (next.won) return taps;
        state = next.state;
        const int now = DifficultyMeasure::Progress(model, state);
        // With 10 taps in the model the patience is 38, so the 39th tap in a row without a new
        // best restarts the level. The tap count carries on, so failed attempts add to the effort.
        if (now > best) {
            best = now;
            stale = 0;
        } else if (++stale > patience) {
            // A dead end as the player sees it: start the level again.
            state = first.state;
            seen.clear();
            best = DifficultyMeasure::Progress(model, state);
            stale = 0;
        }
    }
    return tapCap;
}

double SimulatedPlayer::Effort(const BeamModel& model, int seeds, int tapCap) {
    std::vector<int> taps;
    for (int s = 1; s <= seeds; ++s) taps.push_back(Play(model, static_cast<uint64_t>(s), tapCap));
    std::sort(taps.begin(), taps.end());
    const size_t n = taps.size();
    if (n == 0) return 0;
    // The default 20 seeds average the 10th and 11th sorted results. Games that gave up count as
    // the cap, so they raise the median without being dropped.
    return n % 2 == 1 ? taps[n / 2] : (taps[n / 2 - 1] + taps[n / 2]) / 2.0;
}
