/*
 * Works out a lower bound on the taps a position still needs, from tables built once per board.
 * The constructor casts rays from the turnable blocks for each colour that has crystals, then asks
 * Reach which crystals can be lit with one block held at a facing and the others free. That gives
 * the turns each block owes to each crystal. Estimate adds them up per block, and
 * EstimateWithPaths puts the turns of a path on top, working in buffers kept in the object, so two
 * such calls on one object must not overlap.
 */
#include "GamePlay/Rules/TapLowerBound.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kRowStep[4] = {1, 0, -1, 0};  // Up, Right, Down, Left
constexpr int kColStep[4] = {0, 1, 0, -1};

}  // namespace

TapLowerBound::TapLowerBound(const BeamModel& model) : model(model) {
    const int taps = static_cast<int>(model.Taps().size());
    needs.resize(static_cast<size_t>(taps));
    exitSides.resize(static_cast<size_t>(taps));
    exitsOfNode.resize(static_cast<size_t>(taps) * 4);
    // An unsupported board keeps empty tables, so both estimates give 0.
    if (!model.Supported()) return;
    const std::vector<BeamModel::Piece>& pieces = model.Pieces();
    for (int tap = 0; tap < taps; ++tap) {
        const BeamModel::Piece& p = pieces[static_cast<size_t>(model.Taps()[tap])];
        for (int f = 0; f < 4; ++f) {
            int open[2] = {0, 0};
            const int count = BeamModel::OpenSides(p.shape, f, open);
            // A beam through an open side leaves by the other open sides; one that meets a closed
            // side leaves by all of them. With sides 0 and 1 open, entry 0 gives mask 2 and entry
            // 2 gives mask 3.
            for (int entry = 0; entry < 4; ++entry) {
                uint8_t sides = 0;
                const bool enteredOpen = std::find(open, open + count, entry) != open + count;
                if (!(enteredOpen && count == 1)) {
                    for (int j = 0; j < count; ++j) {
                        if (open[j] != entry) sides |= static_cast<uint8_t>(1u << open[j]);
                    }
                }
                exitSides[static_cast<size_t>(tap)][static_cast<size_t>(f)]
                         [static_cast<size_t>(entry)] = sides;
                for (int side = 0; side < 4; ++side) {
                    if (sides & (1u << side))
                        exitsOfNode[static_cast<size_t>(tap * 4 + entry)].emplace_back(
                            static_cast<uint8_t>(f), static_cast<uint8_t>(side));
                }
            }
        }
    }
    for (int colour = 0; colour < 8; ++colour) {
        const BeamModel::Crystals& crystals = model.CrystalsOfColour(colour);
        if (crystals.None()) continue;
        ColourPaths colourPaths;
        colourPaths.colour = colour;
        colourPaths.fromTap.resize(static_cast<size_t>(taps));
        for (int tap = 0; tap < taps; ++tap) {
            const BeamModel::Piece& p = pieces[static_cast<size_t>(model.Taps()[tap])];
            if (p.kind == BeamModel::Kind::Source && p.colour == colour) {
                colourPaths.sources.push_back(tap);
                // Reach marks just the blocks that beams enter, so a source has to be marked here.
                relevant.Set(tap);
            }
            for (int dir = 0; dir < 4; ++dir) {
                colourPaths.fromTap[static_cast<size_t>(tap)][static_cast<size_t>(dir)] =
                    Cast(colour, p.row, p.col, dir);
            }
        }
        paths.push_back(std::move(colourPaths));
        // Taken from the vector because colourPaths has been moved from; nothing is added to paths
        // while this reference is in use.
        const ColourPaths& rays = paths.back();
        // With no block held (-1), a crystal missing from this set cannot be lit by any choice of
        // facings.
        const BeamModel::Crystals free = Reach(rays, -1, 0, &relevant);
        unreachable |= crystals & ~free;
        const BeamModel::Crystals reachable = crystals & free;
        for (int tap = 0; tap < taps; ++tap) {
            const BeamModel::Piece& p = pieces[static_cast<size_t>(model.Taps()[tap])];
            // Sources of other colours let this colour through on the relaxed board.
            if (p.kind == BeamModel::Kind::Source && p.colour != colour) continue;
            if (p.kind == BeamModel::Kind::Bounce && p.colour >= 0 && p.colour != colour) continue;
            if (!relevant.Test(tap)) continue;  // no beam of this colour enters it
            BeamModel::Crystals reach[4];
            for (int f = 0; f < 4; ++f) reach[f] = Reach(rays, tap, f);
            reachable.ForEach([&](int c) {
                Need need{c, {0, 0, 0, 0}};
                bool needed = false;
                // The fewest turns onward from each facing to one that lets the crystal be lit: if
                // only facing 2 does, turns is {2, 1, 0, 3}. It stays 4 if no single facing does,
                // as when the free route needs the block twice at different facings.
                for (int now = 0; now < 4; ++now) {
                    int turns = 4;
                    for (int k = 0; k < 4 && turns == 4; ++k) {
                        if (reach[(now + k) % 4].Test(c)) turns = k;
                    }
                    need.turns[now] = static_cast<uint8_t>(turns);
                    needed = needed || turns > 0;
                }
                if (needed) needs[static_cast<size_t>(tap)].push_back(need);
            });
        }
    }
}

// Follows a straight beam, starting one cell on from the given one, through empty cells and
// crystals until something stops or turns it. The node it ends on is block * 4 + entry side, and
// is set only if the beam enters a block.
TapLowerBound::Ray TapLowerBound::Cast(int colour, int row, int col, int dir) const {
    const int rows = model.Rows();
    const int cols = model.Cols();
    Ray ray;
    std::vector<uint8_t> gateSeen(model.Pairs().size(), 0);
    while (true) {
        row += kRowStep[dir];
        col += kColStep[dir];
        if (row < 0 || row >= rows || col < 0 || col >= cols) {
            bool horizontal = dir == 1 || dir == 3;
            int pair = horizontal ? model.PairOnRow(row) : model.PairOnColumn(col);
            if (pair < 0) return ray;
            uint8_t& gate = gateSeen[static_cast<size_t>(pair)];
            // Leaving by the same gate in the same direction again means the beam runs in a
            // circle; without this test the loop would not end.
            if (gate & (1u << dir)) return ray;
            gate |= static_cast<uint8_t>(1u << dir);
            // Placed one step outside the opposite edge, since the loop moves before it looks:
            // going right off 10 columns sets col to -1, and the next step makes it 0.
            if (horizontal) {
                col = dir == 1 ? -1 : cols;
            } else {
                row = dir == 0 ? -1 : rows;
            }
            continue;
        }
        int index = model.PieceAt(row, col);
        if (index < 0) continue;
        const BeamModel::Piece& p = model.Pieces()[static_cast<size_t>(index)];
        if (p.kind == BeamModel::Kind::Crystal) {
            if (p.colour == colour) {
                ray.crystals.Set(p.crystal);
                ray.anyCrystal = true;
            }
            continue;
        }
        if (p.kind == BeamModel::Kind::Source) {
            // A source of another colour may be gone later in play, so stopping here could set the
            // bound too high.
            if (p.colour != colour) continue;
            return ray;
        }
        if (p.kind == BeamModel::Kind::Barrier) return ray;
        if (p.colour >= 0 && p.colour != colour) return ray;
        // The entry side faces the beam: going Right (1) it comes in by Left (3), so tap slot 5
        // gives node 23.
        ray.node = p.tap * 4 + (dir + 2) % 4;
        return ray;
    }
}

// Fills in the turns each block must make whatever the others do. The largest need counts, not the
// sum, since the same turns serve several crystals: needs of 1 and 3 make 3.
void TapLowerBound::Forced(const BeamModel::State& state, Turns& forced) const {
    forced.assign(needs.size(), 0);
    for (size_t tap = 0; tap < needs.size(); ++tap) {
        if (needs[tap].empty()) continue;
        int facing = model.Facing(state, static_cast<int>(tap));
        for (const Need& need : needs[tap]) {
            if (state.broken.Test(need.crystal)) continue;
            forced[tap] = std::max(forced[tap], static_cast<int>(need.turns[facing]));
        }
    }
}

int TapLowerBound::Excess(const BeamModel::State& state, const Turns& forced, int tap,
                          int facing) const {
    // Turns are counted one way round: facing 3 to facing 1 takes (1 - 3 + 4) % 4 = 2, and with 1
    // already forced the excess is 1.
    const int turns = (facing - model.Facing(state, tap) + 4) % 4;
    return std::max(0, turns - forced[static_cast<size_t>(tap)]);
}

// Estimate's total plus the extra turns on the cheapest path to the dearest crystal left. Forced
// turns are already in the total, so paths pay only the excess. Just one path is added, even
// across colours, because paths may share turns.
int TapLowerBound::EstimateWithPaths(const BeamModel::State& state) const {
    Turns& forced = forcedScratch;
    Forced(state, forced);
    int total = 0;
    std::vector<std::array<int, 4>>& excess = excessScratch;
    excess.resize(needs.size());
    for (size_t tap = 0; tap < needs.size(); ++tap) {
        total += forced[tap];
        for (int f = 0; f < 4; ++f) {
            excess[tap][static_cast<size_t>(f)] = Excess(state, forced, static_cast<int>(tap), f);
        }
    }
    // Cheapest paths by Dial's buckets: every step costs 0 to 3 turns.
    int hardest = 0;
    constexpr int kFar = 1 << 20;
    dist.resize(needs.size() * 4);
    const size_t crystalWords = (static_cast<size_t>(model.CrystalCount()) + 63) / 64;
    for (const ColourPaths& colour : paths) {
        const BeamModel::Crystals left = model.CrystalsOfColour(colour.colour) & ~state.broken;
        if (left.None()) continue;
        std::fill(dist.begin(), dist.end(), kFar);
        for (std::vector<int>& bucket : buckets) bucket.clear();
        crystalDist.assign(static_cast<size_t>(model.CrystalCount()), kFar);
        int unreached = left.Count();
        auto arrive = [&](const Ray& ray, int cost) {
            if (ray.anyCrystal) {
                for (size_t w = 0; w < crystalWords; ++w) {
                    for (uint64_t bits = ray.crystals.Word(w) & left.Word(w); bits != 0;
                         bits &= bits - 1) {
                        int& d = crystalDist[w * 64 + static_cast<size_t>(std::countr_zero(bits))];
                        if (d == kFar) --unreached;
                        d = std::min(d, cost);
                    }
                }
            }
            // Only a strictly lower cost queues a node, so a ring of free steps cannot go round
            // for ever.
            if (ray.node >= 0 && cost < dist[static_cast<size_t>(ray.node)]) {
                dist[static_cast<size_t>(ray.node)] = cost;
                if (static_cast<size_t>(cost) >= buckets.size())
                    buckets.resize(static_cast<size_t>(cost) + 1);
                buckets[static_cast<size_t>(cost)].push_back(ray.node);
            }
        };
        for (int source : colour.sources) {
            for (size_t f = 0; f < 4; ++f) {
                arrive(colour.fromTap[static_cast<size_t>(source)][f],
                       excess[static_cast<size_t>(source)][f]);
            }
        }
        // The cheapest path of the colour's dearest crystal: once every crystal is reached, a
        // bucket at or past the dearest one found (or past what another colour already needs)
        // can lower nothing that counts.
        auto dearest = [&]() {
            int most = 0;
            left.ForEach(
                [&](int c) { most = std::max(most, crystalDist[static_cast<size_t>(c)]); });
            return most;
        };
        for (size_t d = 0; d < buckets.size(); ++d) {
            if (unreached == 0) {
                const int most = dearest();
                if (static_cast<int>(d) >= most || most <= hardest) break;
            }
            // Indexed, with the size read each time, because arrive can append to this very bucket
            // for a step of 0 turns and can resize buckets, which would leave a reference to the
            // bucket dangling.
            for (size_t i = 0; i < buckets[d].size(); ++i) {
                const int node = buckets[d][i];
                // A stale entry: the node was reached for less after it was queued, and an earlier
                // bucket has dealt with it.
                if (dist[static_cast<size_t>(node)] != static_cast<int>(d)) continue;
                const size_t tap = static_cast<size_t>(node / 4);
                for (const auto& [f, side] : exitsOfNode[static_cast<size_t>(node)])
                    arrive(colour.fromTap[tap][side], static_cast<int>(d) + excess[tap][f]);
            }
        }
        left.ForEach([&](int c) {
            const int reached = crystalDist[static_cast<size_t>(c)];
            if (reached < kFar) hardest = std::max(hardest, reached);
        });
    }
    return total + hardest;
}

// Collects the crystals this colour can light while fixedTap holds fixedFacing and every other
// block may take a new facing at each entry. That allows more than a real board does, so what is
// missing here is truly out of reach.
BeamModel::Crystals TapLowerBound::Reach(const ColourPaths& rays, int fixedTap, int fixedFacing,
                                         BeamModel::TapSet* enteredTaps) const {
    // Breadth first over the blocks a beam enters (block and entry side), each once.
    std::vector<uint8_t> entered(needs.size(), 0);
    std::vector<int> open;
    BeamModel::Crystals reached;
    auto follow = [&](const Ray& ray) {
        reached |= ray.crystals;
        if (ray.node < 0) return;
        if (enteredTaps != nullptr) enteredTaps->Set(ray.node / 4);
        uint8_t& sides = entered[static_cast<size_t>(ray.node / 4)];
        if (sides & (1u << (ray.node % 4))) return;
        sides |= static_cast<uint8_t>(1u << (ray.node % 4));
        open.push_back(ray.node);
    };
    for (int source : rays.sources) {
        for (int f = 0; f < 4; ++f) {
            if (source == fixedTap && f != fixedFacing) continue;
            follow(rays.fromTap[static_cast<size_t>(source)][static_cast<size_t>(f)]);
        }
    }
    // The order of visits does not matter, as only the set of crystals counts. Each entry side of
    // a block is opened at most once, so the search ends.
    while (!open.empty()) {
        const int node = open.back();
        open.pop_back();
        const size_t tap = static_cast<size_t>(node / 4);
        const size_t entry = static_cast<size_t>(node % 4);
        for (int f = 0; f < 4; ++f) {
            if (static_cast<int>(tap) == fixedTap && f != fixedFacing) continue;
            const uint8_t sides = exitSides[tap][static_cast<size_t>(f)][entry];
            for (size_t side = 0; side < 4; ++side) {
                if (sides & (1u << side)) follow(rays.fromTap[tap][side]);
            }
        }
    }
    return reached;
}

// The cheap bound: the same sum Forced would lead to, without a buffer. Needs add up across blocks
// because a tap turns one block, so blocks owing 3 and 1 give 4.
int TapLowerBound::Estimate(const BeamModel::State& state) const {
    int total = 0;
    for (size_t tap = 0; tap < needs.size(); ++tap) {
        if (needs[tap].empty()) continue;
        int facing = model.Facing(state, static_cast<int>(tap));
        int most = 0;
        for (const Need& need : needs[tap]) {
            if (state.broken.Test(need.crystal)) continue;
            most = std::max(most, static_cast<int>(need.turns[facing]));
        }
        total += most;
    }
    return total;
}
