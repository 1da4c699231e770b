#pragma once
// Checks a whole level catalogue: every level builds cleanly, is solvable on the rule model, is
// not solved by the board's first trace, holds its tutorial cells, and every replayed level stays
// solvable in each mirror.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Data/RandomFlipType.h"
#include "Engine/Math.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"

class CatalogueChecker {
  public:
    // Confirms a solution found on the rule model by playing it through the real game (the game
    // harness). `layout` is the level as written in the catalogue, `flip` the mirror the game
    // should apply while building it (as a replay would), `taps` the cells to tap on the board as
    // built, each after the previous one has settled. Returns an empty text when the game wins
    // with exactly those taps, else what went wrong. Called after the parallel search, in worker
    // processes (the game allows one App per process) or, with one worker, on the calling
    // thread. Unset: the check is model-only and says so.
    using SolutionConfirmer =
        std::function<std::string(const LevelLayout& layout, Tolvar::Data::RandomFlipType flip,
                                  const std::vector<Engine::Int2>& taps)>;

    // Whether the real game won with the model's solution.
    enum class Confirmation { NotRun, Confirmed, Disagrees };

    struct MirrorReport {
        Tolvar::Data::RandomFlipType flip = Tolvar::Data::RandomFlipType::None;
        LevelSolver::Status status = LevelSolver::Status::Unsupported;
        int fewestTaps = -1;
        size_t states = 0;
        std::vector<Engine::Int2> taps;
        Confirmation game = Confirmation::NotRun;
    };

    struct LevelReport {
        int id = 0;
        int cols = 0;
        int rows = 0;
        int timer = 0;
        int entries = 0;
        int turnable = 0;
        int colours = 0;
        std::vector<std::string> mechanics;
        LevelSolver::Status status = LevelSolver::Status::Unsupported;
        int fewestTaps = -1;
        double measure = 0;  // the difficulty measure, once the level is solved
        size_t states = 0;
        std::vector<Engine::Int2> taps;
        Confirmation game = Confirmation::NotRun;
        std::vector<MirrorReport> mirrors;  // only for levels that replays draw from
        std::vector<std::string> problems;
        std::vector<std::string> warnings;
    };

    struct Options {
        size_t maxStates = LevelSolver::DefaultMaxStates;
        unsigned threads = 0;            // 0: one per usable core (at most that many)
        std::optional<int> numOfLevels;  // from the game configuration, when known
        SolutionConfirmer confirmer;     // the game harness, when there is one
        unsigned confirmWorkers =
            0;  // processes replaying solutions; 0: as threads (at most one per usable core)
        // The pack and rating files beside the catalogue, when there are any; both are checked
        // against the levels (the pack order by the measure, every rating by the solver).
        std::optional<std::string> packsText;
        std::optional<std::string> ratingsText;
    };

    struct Report {
        std::vector<LevelReport> levels;
        std::vector<std::string> problems;  // catalogue-wide
        bool confirmedByGame = false;
        double seconds = 0;
        int ProblemCount() const;
    };

    static Report Check(const std::string& catalogueText, const Options& options);

    // Taps the tutorial of a level guides, in order (empty for other levels).
    static std::vector<Engine::Int2> GuidedTaps(int levelId);
    static std::string StatusText(LevelSolver::Status status);
    static const char* ConfirmationText(Confirmation confirmation);
    static std::string CellText(Engine::Int2 cell);

    static void PrintText(const Report& report, std::ostream& out);
    static void PrintJson(const Report& report, std::ostream& out);
};
