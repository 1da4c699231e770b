#pragma once
// Proving a level without holding the screen: the solver's search a slice of a few milliseconds
// at a time, between frames (the browser has no threads, and one main loop serves every
// platform). Cancel stops it at once; a run dropped mid-way costs nothing more.

#include <cstddef>
#include <memory>
#include <string>

#include "Editor/ProofOutcome.h"
#include "Utils/DataUtils/LevelData.h"

class BeamModel;
class SolverRun;

namespace Tolvar::Editor {

class ProofRun {
  public:
    // The positions a proof may meet before it answers "Too hard to prove".
    static constexpr std::size_t DefaultMaxStates = 1000000;
    // Real time one slice may take: with the frame's own work it stays inside 8.3 ms.
    static constexpr double SliceSeconds = 0.003;

    explicit ProofRun(const LevelData& level, std::size_t maxStates = DefaultMaxStates);
    ~ProofRun();
    ProofRun(const ProofRun&) = delete;
    ProofRun& operator=(const ProofRun&) = delete;

    // Works for about `seconds` of real time (at least one small step) and returns Done().
    bool Slice(double seconds = SliceSeconds);
    // Works `budget` units of the search (SolverRun::Step) and returns Done(); for tests.
    bool Step(std::size_t budget);
    // Stops the search; the outcome is Cancelled (unless it had already answered).
    void Cancel();

    bool Done() const { return done; }
    // Final once Done().
    const ProofOutcome& Outcome() const { return outcome; }
    // How far the search has gone towards its state cap, 0 to 1, on a logarithmic scale (most
    // proofs end far below the cap; the bar moves for them too); 1 once done.
    float Progress() const;
    std::size_t StatesExplored() const;

    // The board of a level in one line: what a proof is of (ProofOutcome::board).
    static std::string BoardOf(const LevelData& level);
    // A board won before any tap, with no crystal or with its crystals broken by the first traces.
    static constexpr const char* NoCrystalText = "Nothing to solve: no crystal to break";
    static constexpr const char* WonAtStartText = "Already won before the first tap";

    // What the player reads: "Proven: N taps", "No way to win", "Too hard to prove", or one of
    // the two above.
    static std::string Text(const ProofOutcome& outcome);
    // "1 tap", "7 taps".
    static std::string Taps(int count);

  private:
    void Answer();

    std::unique_ptr<BeamModel> model;
    std::unique_ptr<SolverRun> run;
    std::size_t maxStates;
    ProofOutcome outcome;
    bool done = false;
};

}  // namespace Tolvar::Editor
