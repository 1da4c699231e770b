#pragma once
// The solver's search as a run that can stop and go on: Step() does a bounded amount of work and
// returns, so a screen can prove a level a few milliseconds per frame (the browser has no
// threads) and drop the run to cancel it. Run to its end it gives exactly LevelSolver::Solve's
// answer, which is a loop over it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "GamePlay/Rules/StateStore.h"
#include "GamePlay/Rules/TapLowerBound.h"

class SolverRun {
  public:
    // From the board as built, with `prefix` taps (cells) played first: LevelSolver::Solve.
    // The board's first traces run here; the search itself waits for Step.
    explicit SolverRun(const BeamModel& model, size_t maxStates = LevelSolver::DefaultMaxStates,
                       const std::vector<Engine::Int2>& prefix = {});
    // From a position between taps: LevelSolver::SolveFrom.
    SolverRun(const BeamModel& model, const BeamModel::State& from, size_t maxStates);
    ~SolverRun();
    SolverRun(const SolverRun&) = delete;
    SolverRun& operator=(const SolverRun&) = delete;

    // Makes room at once for every position up to the cap, so that no later step stops to grow
    // what the search keeps (some 20 ms at half a million positions): for runs sliced between
    // frames. About 30 bytes a position of the cap on a 10 x 10 board, taken now (the index is
    // filled now, the rest as the positions come).
    void ReserveForCap();
    // Does up to `budget` units of work and returns Done(). A unit is a position taken off the
    // queue or a tap tried on it (a settle of the board on the rule model, at most some tens of
    // microseconds on a 10 x 10 board). A budget of 0 does nothing.
    bool Step(size_t budget);
    bool Done() const { return done; }
    // The answer; final once Done().
    const LevelSolver::Result& Result() const { return result; }
    LevelSolver::Status Status() const { return result.status; }

    // Positions met so far, and the most the run may meet before it gives up (StateCap).
    size_t StatesExplored() const;
    size_t MaxStates() const { return maxStates; }
    // Taps tried so far, the unit of Step's budget.
    uint64_t TapsTried() const { return tapsTried; }
    // While the run goes on, the taps below which it has ruled every win out (it only grows);
    // once solved, the fewest taps.
    int TapsRuledOut() const;

  private:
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
    enum class Pop { Expand, Skip, Empty };

    void Begin(const BeamModel::SettleResult& start);
    void Queue(uint32_t node, int at);
    // Takes one entry off the buckets: a node to expand, a stale or requeued one, or none left.
    Pop PopOne();
    // Tries the expanded node's next tap; false when the state cap is hit.
    bool TryTap(int tap);
    // The answer is a win: the prefix's taps, then the searched ones (tap slots).
    void Solved(const std::vector<int>& searched);
    void Finish(LevelSolver::Status status);

    const BeamModel& model;
    size_t maxStates;
    std::vector<Engine::Int2> prefix;
    LevelSolver::Result result;
    bool done = false;
    uint64_t tapsTried = 0;
    int searchMaxSideUse = 0;

    // The goal-first search, once the board's first traces leave something to search.
    std::unique_ptr<TapLowerBound> bound;
    std::unique_ptr<StateStore> store;
    std::vector<Node> nodes;
    std::vector<std::vector<Open>> buckets;  // by taps made plus the bound
    std::vector<int> tapOrder;
    size_t f = 0;           // the bucket being emptied
    bool inBucket = false;  // bucket f was entered below the best win, so it is emptied
    int bestTaps = INT32_MAX;
    uint32_t bestParent = UINT32_MAX;
    int bestTap = -1;
    // The node being expanded, and how far through its taps.
    bool expanding = false;
    uint32_t current = 0;
    BeamModel::State currentState;
    BeamModel::TapSet currentRead;
    bool currentSettled = false;
    int childTaps = 0;
    size_t nextTap = 0;
};
