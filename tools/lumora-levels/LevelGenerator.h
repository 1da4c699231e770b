#pragma once
// Random boards for level authoring. Each board is drawn by the game's BoardGenerator and kept
// only when the solver agrees it is solvable within the wanted range of fewest taps.

#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Math.h"
#include "GamePlay/Rules/BoardGenerator.h"
#include "GamePlay/Rules/LevelLayout.h"

class LevelGenerator {
  public:
    // The board's own settings are the shared builder's; these add what makes a board kept.
    struct Params : BoardGenerator::Params {
        int minTaps = 1;
        int maxTaps = 100;
        size_t maxStates = 300000;
        bool mirrorSafe = false;  // also solvable in every mirror
        // Also the same fewest taps in every mirror (as a replay shows the level's own count):
        // when a mirror differs, single blocks are turned at random, a few tries, until it agrees.
        bool sameInMirrors = false;
    };

    struct Candidate {
        LevelLayout layout;
        int fewestTaps = 0;
        size_t states = 0;
        std::vector<Engine::Int2> taps;
        uint32_t events = 0;  // BeamModel events seen while playing the solution
    };

    // One attempt, fully determined by the seed; nothing when the board is not kept.
    static std::optional<Candidate> Attempt(const Params& params, uint64_t seed);
    // The first `count` kept boards of the attempts seeded from `seed`, in attempt order, so
    // the output does not depend on how many threads ran.
    static std::vector<Candidate> Generate(const Params& params, uint64_t seed, int count,
                                           int maxAttempts, unsigned threads);
};
