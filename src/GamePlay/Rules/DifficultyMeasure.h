#pragma once
// How hard a level is, as one number the game and the level tool share. It weighs what the
// solver and the board show, not the fewest taps alone: taps that no beam shows the way to (a
// block turned before any beam reaches it, or a turn that lights nothing new) and how they run
// together, the blocks a beam can enter that no shortest win needs, and the blocks a win turns.

#include <cstddef>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"

class DifficultyMeasure {
  public:
    struct Features {
        int fewestTaps = 0;
        int blindTaps = 0;     // solution taps after which the beams light nothing new
        int blocksTurned = 0;  // distinct blocks the solution turns
        int mostTurns = 0;     // the most quarter turns the solution gives one block
        int decoys = 0;        // blocks a beam can enter that the solution leaves alone
        int mechanics = 0;     // of split, gate, filter, seen in the solution's traces
        int colours = 0;       // crystal colours
        int crystals = 0;
        int turnable = 0;         // blocks a player can turn
        int longestBlindRun = 0;  // the most blind taps in a row
        int blindRunSquares = 0;  // the sum of the squares of the runs of blind taps
    };

    struct Rating {
        LevelSolver::Status status = LevelSolver::Status::Unsupported;
        std::vector<Engine::Int2> taps;
        size_t statesExplored = 0;
        Features features;
        double measure = 0;  // 0 for a level not proven solvable
    };

    static Rating Rate(const BeamModel& model, size_t maxStates = LevelSolver::DefaultMaxStates);
    // The same from a solve already made on this model.
    static Rating Rate(const BeamModel& model, const LevelSolver::Result& solved);
    static double Combine(const Features& features);

    // What a board shows a player as progress: crystals broken first, then how many blocks the
    // beams of the colours still to do pass through.
    static int Progress(const BeamModel& model, const BeamModel::State& state);
};
