#include "Editor/ProofRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/SolverRun.h"

namespace Tolvar::Editor {

namespace {
// Units of search between looks at the clock: each is at most some tens of microseconds, so a
// slice overruns its time by well under a millisecond.
constexpr std::size_t kUnitsBetweenClockReads = 1;
}  // namespace

ProofRun::ProofRun(const LevelData& level, std::size_t maxStates)
    : model(std::make_unique<BeamModel>(LevelLayout::FromLevel(level))), maxStates(maxStates) {
    outcome.board = BoardOf(level);
    // The board's first traces run here: a board won, unwinnable or unsupported from the start
    // answers at once.
    if (model->Supported() && model->CrystalCount() == 0) {
        // No crystal is no puzzle, whatever else the board holds: nothing to search.
        outcome.kind = ProofOutcome::Kind::WonAtStart;
        outcome.noCrystal = true;
        done = true;
        return;
    }
    run = std::make_unique<SolverRun>(*model, maxStates);
    run->ReserveForCap();  // no slice later stops to grow the search's index
    if (run->Done()) Answer();
}

ProofRun::~ProofRun() = default;

bool ProofRun::Step(std::size_t budget) {
    if (done) return true;
    if (run->Step(budget)) Answer();
    return done;
}

bool ProofRun::Slice(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(0.0, seconds)));
    do {
        if (Step(kUnitsBetweenClockReads)) break;
    } while (Clock::now() < end);
    return done;
}

void ProofRun::Cancel() {
    if (done) return;  // also when answered without a search
    outcome.kind = ProofOutcome::Kind::Cancelled;
    outcome.statesExplored = run->StatesExplored();
    run.reset();  // what the search kept goes now
    done = true;
}

void ProofRun::Answer() {
    const LevelSolver::Result& result = run->Result();
    outcome.statesExplored = result.statesExplored;
    switch (result.status) {
        case LevelSolver::Status::Solved:
            // Nothing for a player to do is no puzzle: it is told as such, never as a proof.
            if (result.taps.empty()) {
                outcome.kind = ProofOutcome::Kind::WonAtStart;
                break;
            }
            outcome.kind = ProofOutcome::Kind::Proven;
            outcome.fewest = static_cast<int>(result.taps.size());
            outcome.taps = result.taps;
            break;
        case LevelSolver::Status::Unsolvable:
            outcome.kind = ProofOutcome::Kind::NoWayToWin;
            break;
        case LevelSolver::Status::StateCap:
            outcome.kind = ProofOutcome::Kind::TooHard;
            break;
        case LevelSolver::Status::Unsupported:
            outcome.kind = ProofOutcome::Kind::Unsupported;
            break;
    }
    done = true;
}

std::size_t ProofRun::StatesExplored() const {
    return run != nullptr ? run->StatesExplored() : outcome.statesExplored;
}

float ProofRun::Progress() const {
    if (done) return 1.0f;
    const double cap = static_cast<double>(std::max<std::size_t>(maxStates, 1));
    const double met = static_cast<double>(StatesExplored());
    // Full only once answered.
    return static_cast<float>(std::clamp(std::log1p(met) / std::log1p(cap), 0.0, 0.99));
}

std::string ProofRun::BoardOf(const LevelData& level) {
    LevelLayout layout = LevelLayout::FromLevel(level);
    layout.id = 0;
    layout.timer = 0;
    return layout.ToRecord();
}

std::string ProofRun::Taps(int count) {
    return std::to_string(count) + (count == 1 ? " tap" : " taps");
}

std::string ProofRun::Text(const ProofOutcome& outcome) {
    switch (outcome.kind) {
        case ProofOutcome::Kind::Proven:
            return "Proven: " + Taps(outcome.fewest);
        case ProofOutcome::Kind::WonAtStart:
            return outcome.noCrystal ? NoCrystalText : WonAtStartText;
        case ProofOutcome::Kind::NoWayToWin:
            return "No way to win";
        case ProofOutcome::Kind::TooHard:
            return "Too hard to prove";
        case ProofOutcome::Kind::Unsupported:
            return "This board cannot be proven";
        case ProofOutcome::Kind::Cancelled:
            return "Proof cancelled";
    }
    return {};
}

}  // namespace Tolvar::Editor
