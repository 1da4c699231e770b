/*
 * Checks a whole level catalogue and reports what is wrong with it. Check parses the text, turns
 * every kept level into a layout and solves the layouts on a pool of threads, the last levels in
 * their mirrored forms as well. It then merges the results on one thread into a Report, compares
 * that with the pack and ratings texts when they are given, and lets an optional confirmer replay
 * each solution. The steps depend on that order, since the later ones read the tap counts,
 * measures and mirrors that the merge fills in. PrintText and PrintJson only read the finished
 * Report.
 */
#include "CatalogueChecker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "CpuCores.h"
#include "Data/Const.h"
#include "GamePlay/Controllers/TutorialManager.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/DifficultyMeasure.h"
#include "LevelMirror.h"
#include "PackFile.h"
#include "SimulatedPlayer.h"
#include "Utils/DataUtils/LevelsData.h"
#include "Utils/Utils.h"
#include "WorkerProcesses.h"

using Tolvar::Data::RandomFlipType;

namespace {

// How many levels at the end of the catalogue are also solved in their three mirrors. Check
// reports a catalogue with fewer levels than this.
constexpr int kReplayLevels = 20;
// The first count that is reported: the test is >=, so 5 beams on one side pass and 6 do not.
constexpr int kSideLimit = 6;

using Tolvar::Controller::TutorialManager;

// True for a piece of any kind, pressable or not, where TapAt answers only for cells that can be
// pressed. A cell's x is compared with the row and its y with the column; swapping them would look
// up the wrong cell.
bool HoldsPiece(const BeamModel& model, Engine::Int2 cell) {
    for (const BeamModel::Piece& p : model.Pieces()) {
        if (p.row == cell.x && p.col == cell.y) return true;
    }
    return false;
}

// Each pass clears the lowest set bit, so the loop runs once per set bit: 1011 becomes 1010, then
// 1000, then 0, which gives 3.
int BitCount(uint32_t bits) {
    int n = 0;
    for (; bits != 0; bits &= bits - 1) ++n;
    return n;
}

// One solver run. The level is a position in the catalogue, valid for both the layouts and the
// report's levels, and not the level's own id.
struct Job {
    size_t level;
    RandomFlipType flip;
};

// What one job hands back to the merge. The measure and effort stay 0 for a mirror and for a level
// without a solution, so read them only next to a solved status.
struct JobResult {
    LevelSolver::Result solve;
    LevelSolver::Replay replay;
    std::vector<std::string> buildIssues;
    // Guided tutorial taps: the fewest taps of a solution that starts with them.
    std::optional<LevelSolver::Result> guided;
    // The solution no longer wins when a count-off and a retrace one frame apart swap.
    bool frameRace = false;
    double measure = 0;
    double effort = 0;  // the simulated player's median taps
};

// Runs on several threads at once. It takes the shared layout by const reference and builds its
// own model, so a change here must not write to anything the jobs share.
JobResult RunJob(const LevelLayout& base, RandomFlipType flip, size_t maxStates) {
    JobResult out;
    LevelLayout layout = flip == RandomFlipType::None ? base : LevelMirror::Apply(base, flip);
    BeamModel model(layout);
    out.buildIssues = model.BuildIssues();
    out.solve = LevelSolver::Solve(model, maxStates);
    if (out.solve.status == LevelSolver::Status::Solved) {
        out.replay = LevelSolver::Play(model, out.solve.taps);
        // The same taps are played a second time under the racy timeline; only whether that replay
        // wins is kept.
        out.frameRace = !LevelSolver::Play(model, out.solve.taps, BeamModel::Timeline::Racy()).won;
        // Only the level as authored is rated, since the ratings are compared with that form. A
        // mirror is compared by its tap count alone.
        if (flip == RandomFlipType::None) {
            out.measure = DifficultyMeasure::Rate(model, out.solve).measure;
            out.effort = SimulatedPlayer::Effort(model);
        }
    }
    std::vector<Engine::Int2> guided = CatalogueChecker::GuidedTaps(base.id);
    // The lesson's cells are authored positions and would point elsewhere on a flipped board, so
    // mirrors skip this. The second solve is kept apart from the first, so that the merge can
    // compare the two lengths.
    if (flip == RandomFlipType::None && !guided.empty()) {
        out.guided = LevelSolver::Solve(model, maxStates, guided);
    }
    return out;
}

}  // namespace

namespace {

// Gives the two-decimal form used both for printing and for comparing measures, so 3.14159 becomes
// 3.14.
std::string Fixed2(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The pack order by the measure, and every rating against what the solver found. A replay
// shows its level's fewest taps, so the levels replays draw from must keep them in every mirror.
void CheckPacksAndRatings(const CatalogueChecker::Options& options,
                          CatalogueChecker::Report& report) {
    // One measure per level in catalogue order, so a position in this list is a position in the
    // report.
    std::vector<double> measures;
    for (const CatalogueChecker::LevelReport& level : report.levels)
        measures.push_back(level.measure);
    // Shared by both parses and read only after one of them has failed.
    std::string error;
    if (options.packsText) {
        std::optional<std::vector<PackFile::Pack>> packs =
            PackFile::ParsePacks(*options.packsText, error);
        if (!packs) {
            report.problems.push_back(error);
        } else {
            const std::vector<int> lessons(Tolvar::Data::Const::TutorialLevels.begin(),
                                           Tolvar::Data::Const::TutorialLevels.end());
            for (const std::string& p : PackFile::OrderProblems(*packs, measures, lessons))
                report.problems.push_back(p);
        }
    }
    // The ratings are optional. The pack checks above have already added their problems by now.
    if (!options.ratingsText) return;
    std::optional<std::vector<PackFile::Rating>> ratings =
        PackFile::ParseRatings(*options.ratingsText, error);
    if (!ratings) {
        report.problems.push_back(error);
        return;
    }
    // Counts the ratings lines per level, which tells a repeated line from a missing one.
    std::vector<int> seen(report.levels.size(), 0);
    for (const PackFile::Rating& r : *ratings) {
        // Ids index the report directly, so with 40 levels id 39 is the last one accepted. The
        // line is skipped because there is no level report to attach the problem to.
        if (r.id >= static_cast<int>(report.levels.size())) {
            report.problems.push_back("ratings: level " + std::to_string(r.id) +
                                      " is not in the catalogue");
            continue;
        }
        CatalogueChecker::LevelReport& level = report.levels[static_cast<size_t>(r.id)];
        // The first line for a level is the one compared. A second raises the count to 2 and is
        // only reported, so its values add no further problems.
        if (++seen[static_cast<size_t>(r.id)] > 1) {
            level.problems.push_back("rated twice in the ratings file");
            continue;
        }
        if (r.fewest != level.fewestTaps)
            level.problems.push_back("rated " + std::to_string(r.fewest) +
                                     " fewest taps; the solver proves " +
                                     std::to_string(level.fewestTaps));
        // Comparing the rounded texts ignores differences the two decimals cannot show: 3.141 and
        // 3.144 agree, while 3.144 and 3.146 differ.
        if (Fixed2(r.measure) != Fixed2(level.measure))
            level.problems.push_back("rated measure " + Fixed2(r.measure) + "; it is " +
                                     Fixed2(level.measure));
        for (const CatalogueChecker::MirrorReport& m : level.mirrors) {
            // A negative count marks a mirror without a solution, which the merge has already
            // reported, so it is not reported again as a different length.
            if (m.fewestTaps >= 0 && m.fewestTaps != level.fewestTaps)
                level.problems.push_back(std::string("mirror ") + LevelMirror::Name(m.flip) +
                                         " needs " + std::to_string(m.fewestTaps) +
                                         " taps; a replay shows the level's " +
                                         std::to_string(level.fewestTaps));
        }
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] == 0) report.levels[i].problems.push_back("no line in the ratings file");
    }
}

}  // namespace

// Adds the catalogue-wide problems to those of each level. Warnings are left out, so a short timer
// warning does not raise the count.
int CatalogueChecker::Report::ProblemCount() const {
    int count = static_cast<int>(problems.size());
    for (const LevelReport& level : levels) count += static_cast<int>(level.problems.size());
    return count;
}

// Returns an empty list both for a level without a lesson and for a lesson without the hand.
// RunJob takes empty to mean that there is no guided solve to do.
std::vector<Engine::Int2> CatalogueChecker::GuidedTaps(int levelId) {
    // A lesson with the hand guides its cells one tap at a time, in order.
    const TutorialManager::Lesson* lesson = TutorialManager::LessonOf(levelId);
    if (lesson == nullptr || !lesson->showHand) return {};
    return lesson->cells;
}

// The texts go into problem messages and the JSON output, so changing one changes what readers of
// either see. The last return covers a value outside the enum.
std::string CatalogueChecker::StatusText(LevelSolver::Status status) {
    switch (status) {
        case LevelSolver::Status::Solved:
            return "solved";
        case LevelSolver::Status::Unsolvable:
            return "unsolvable";
        case LevelSolver::Status::StateCap:
            return "state cap reached";
        case LevelSolver::Status::Unsupported:
            return "not supported by the model";
    }
    return "unknown";
}

// A value outside the enum reads as not run, so it is never shown as confirmed.
const char* CatalogueChecker::ConfirmationText(Confirmation confirmation) {
    switch (confirmation) {
        case Confirmation::NotRun:
            return "not run";
        case Confirmation::Confirmed:
            return "confirmed";
        case Confirmation::Disagrees:
            return "disagrees";
    }
    return "not run";
}

// Writes the row first and then the column, so 2,5 is row 2, column 5.
std::string CatalogueChecker::CellText(Engine::Int2 cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// The calling thread does everything but the solving, which it shares with the pool, and the
// confirmer's calls, which go through WorkerProcesses. Problems are collected in the report and do
// not stop the check, so one run shows them together.
CatalogueChecker::Report CatalogueChecker::Check(const std::string& catalogueText,
                                                 const Options& options) {
    // A steady clock keeps the duration right even if the system time is changed during the run.
    auto started = std::chrono::steady_clock::now();
    Report report;
    LevelsData data;
    data.LoadFromText(catalogueText);
    const std::vector<LevelData>& levels = data.ListLevelData();

    std::map<int, std::vector<std::string>> diagnosticsByLevel;
    // The ids that survived parsing. A diagnostic can name a level that was left out, and such a
    // level gets no report of its own.
    std::set<int> keptIds;
    for (const LevelData& l : levels) keptIds.insert(l.Id());
    for (const LevelDiagnostic& d : data.Diagnostics()) {
        std::string text = d.message + " [field " + d.field + ": '" + d.text + "']";
        bool kept = keptIds.count(d.levelId) != 0;
        // Tests whether the message starts with these words. It relies on the parser's wording: if
        // that changes, these diagnostics move from their level to the catalogue-wide list.
        bool entryDrop = d.message.rfind("entry dropped", 0) == 0;
        if (kept && entryDrop) {
            diagnosticsByLevel[d.levelId].push_back(text);
        } else {
            // Anything else is listed for the whole catalogue with the level id in front, since a
            // level that was left out has no entry to carry it.
            report.problems.push_back("level " + std::to_string(d.levelId) + ": " + text);
        }
    }
    if (static_cast<int>(levels.size()) < kReplayLevels) {
        report.problems.push_back("the catalogue holds " + std::to_string(levels.size()) +
                                  " levels; replays need at least " +
                                  std::to_string(kReplayLevels));
    }
    // Only a number larger than the catalogue is a problem: 40 configured with 50 authored passes,
    // 60 does not.
    if (options.numOfLevels && static_cast<int>(levels.size()) < *options.numOfLevels) {
        report.problems.push_back("numOfLevels is " + std::to_string(*options.numOfLevels) +
                                  " but the catalogue holds only " + std::to_string(levels.size()) +
                                  " levels");
    }
    // Ratings are looked up by using the id as a position, so an id that differs from its position
    // would be compared with another level's results.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].Id() != static_cast<int>(i)) {
            report.problems.push_back("level at position " + std::to_string(i) + " has id " +
                                      std::to_string(levels[i].Id()) +
                                      "; ids must run 0, 1, 2, "
                                      "... in file order");
        }
    }

    std::vector<LevelLayout> layouts;
    for (const LevelData& level : levels) layouts.push_back(LevelLayout::FromLevel(level));
    // With 50 levels this is 30, so positions 30 to 49 are mirrored. The size test keeps the
    // unsigned subtraction from wrapping when there are fewer than 20.
    size_t firstReplay =
        levels.size() > static_cast<size_t>(kReplayLevels) ? levels.size() - kReplayLevels : 0;
    std::vector<Job> jobs;
    // The test comes before the decrement, so 3 levels give 2, 1, 0 and an empty catalogue gives
    // nothing. Going down also puts the levels with mirrors at the front of the queue.
    for (size_t i = levels.size(); i-- > 0;) {
        jobs.push_back({i, RandomFlipType::None});
        // A level in this range gets four jobs instead of one, so 50 levels make 50 + 3 * 20 = 110
        // jobs.
        if (i >= firstReplay) {
            for (RandomFlipType flip : {RandomFlipType::FlipHorizontal,
                                        RandomFlipType::FlipVertical, RandomFlipType::FlipAll})
                jobs.push_back({i, flip});
        }
    }
    // Full size before a thread starts, so the storage never moves, and each job writes only its
    // own slot. That is why the results need no lock.
    std::vector<JobResult> results(jobs.size());
    // Each increment hands out an index once. A worker held up by a long search simply takes fewer
    // jobs.
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t j = next++; j < jobs.size(); j = next++) {
            results[j] = RunJob(layouts[jobs[j].level], jobs[j].flip, options.maxStates);
        }
    };
    unsigned threads = CpuCores::Bound(options.threads);
    // No more threads than jobs, but at least one: an empty catalogue gives min 0, raised to 1.
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too; with 4 threads the pool holds 3.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The results may be read only after every join. The workers also hold references to the
    // locals of this function.
    for (std::thread& t : pool) t.join();

    report.levels.resize(levels.size());
    // Merging in job order keeps the report the same whichever thread finished first. A level's
    // authored job was queued before its mirrors, so its own fields are filled first.
    for (size_t j = 0; j < jobs.size(); ++j) {
        const LevelLayout& layout = layouts[jobs[j].level];
        LevelReport& level = report.levels[jobs[j].level];
        JobResult& r = results[j];
        const char* mirror = LevelMirror::Name(jobs[j].flip);
        if (jobs[j].flip != RandomFlipType::None) {
            MirrorReport m;
            m.flip = jobs[j].flip;
            m.status = r.solve.status;
            m.states = r.solve.statesExplored;
            m.taps = r.solve.taps;
            if (m.status == LevelSolver::Status::Solved) {
                // The length of the found solution; the field is set only when there is one.
                m.fewestTaps = static_cast<int>(m.taps.size());
                if (r.frameRace)
                    level.problems.push_back(std::string("mirror ") + mirror +
                                             ": the solution depends on frame timing");
            } else {
                level.problems.push_back(std::string("mirror ") + mirror + ": " +
                                         StatusText(m.status));
            }
            level.mirrors.push_back(std::move(m));
            // The checks below concern the authored board and must run once per level, so a mirror
            // ends here.
            continue;
        }
        // RunJob does not hand its model back, so the board is built again for the questions
        // below.
        BeamModel model(layout);
        level.id = layout.id;
        level.cols = layout.cols;
        level.rows = layout.rows;
        level.timer = layout.timer;
        level.entries = static_cast<int>(layout.entries.size());
        level.turnable = static_cast<int>(model.Taps().size());
        // The masks are joined before counting, so a colour with both a source and a crystal
        // counts once: 011 and 110 give 111, which is 3.
        level.colours = BitCount(model.SourceColours() | model.CrystalColours());
        for (const std::string& d : diagnosticsByLevel[layout.id]) level.problems.push_back(d);
        for (const std::string& issue : r.buildIssues) level.problems.push_back(issue);
        if (model.CrystalCount() == 0) level.problems.push_back("no crystal on the board");
        // Keeps the crystal colours that have no source: crystals 110 and sources 011 leave 100,
        // so only colour 2 is reported.
        uint32_t orphan = model.CrystalColours() & ~model.SourceColours();
        for (int c = 0; c < 8; ++c) {
            if (orphan & (1u << c)) {
                const std::string colour =
                    Tolvar::Base::Utils::ColorName(static_cast<Tolvar::Data::BlockColor>(c));
                level.problems.push_back("a " + colour + " crystal but no " + colour + " source");
            }
        }
        level.status = r.solve.status;
        level.states = r.solve.statesExplored;
        level.taps = r.solve.taps;
        // The tap count is set only here, and the checks below use a count of 0 or more to mean
        // that the level is solved.
        if (r.solve.status == LevelSolver::Status::Solved) {
            level.fewestTaps = static_cast<int>(r.solve.taps.size());
            level.measure = r.measure;
        } else {
            level.problems.push_back(StatusText(r.solve.status));
        }
        if (r.frameRace)
            level.problems.push_back(
                "the solution wins only if a colour's sources vanish before the retrace that "
                "follows one frame later; the game's frame timing decides");
        if (r.solve.brokenAtStart.Any())
            level.problems.push_back("a crystal breaks before the first tap");
        if (r.solve.maxSideUse >= kSideLimit)
            level.problems.push_back("a block side or gate carries " +
                                     std::to_string(r.solve.maxSideUse) +
                                     " beams in some state; beams may miss their block");

        // What the level is made of, and what its solution really does.
        level.mechanics.push_back("turn");
        if (BitCount(model.SourceColours()) >= 2) level.mechanics.push_back("colours");
        // Taken from the replay's events, so the split is listed only if the solution makes it
        // happen. Barrier, teleport and filter are read from the board instead.
        if (r.replay.events & BeamModel::EventSplit) level.mechanics.push_back("split");
        bool barrier = false;
        bool filter = false;
        for (const BeamModel::Piece& p : model.Pieces()) {
            barrier = barrier || p.kind == BeamModel::Kind::Barrier;
            // A bounce piece counts as a filter only when it has a colour; a negative colour means
            // none.
            filter = filter || (p.kind == BeamModel::Kind::Bounce && p.colour >= 0);
        }
        if (barrier) level.mechanics.push_back("barrier");
        if (!model.Pairs().empty()) level.mechanics.push_back("teleport");
        if (filter) level.mechanics.push_back("filter");

        if (const TutorialManager::Lesson* lesson = TutorialManager::LessonOf(layout.id)) {
            // A lesson that dims the board may light a block no press turns (the crate it is
            // about), as long as one of its cells can be pressed; one that keeps the board lit
            // must find a block to press in every cell it points at.
            const bool lit = lesson->showBgOverlay;
            bool anyPressable = false;
            for (Engine::Int2 cell : lesson->cells) {
                const bool pressable = model.TapAt(cell.x, cell.y) >= 0;
                anyPressable = anyPressable || pressable;
                // On a lit lesson a piece that cannot be pressed is accepted in a cell, and only
                // an empty cell is reported.
                if (lit && !pressable && !HoldsPiece(model, cell))
                    level.problems.push_back("tutorial cell " + CellText(cell) + " is empty");
                if (!lit && !pressable)
                    level.problems.push_back("tutorial cell " + CellText(cell) +
                                             " holds no block that can be pressed");
            }
            // Judged after all the cells, since one pressable cell is enough. A lesson without
            // cells has nothing to point at and is not reported.
            if (lit && !lesson->cells.empty() && !anyPressable)
                level.problems.push_back("no tutorial cell holds a block that can be pressed");
            if (lesson->isTutorialTeleport && model.Pairs().empty())
                level.problems.push_back("the teleport tutorial level has no teleport pair");
        }
        // Without a solution of its own the level has no count to compare with, and that problem
        // is already listed.
        if (r.guided && level.fewestTaps >= 0) {
            const LevelSolver::Result& g = *r.guided;
            std::string guided;
            for (Engine::Int2 cell : GuidedTaps(layout.id)) guided += " " + CellText(cell);
            if (g.status != LevelSolver::Status::Solved) {
                level.problems.push_back("the tutorial's guided taps" + guided +
                                         " lead to no solution");
            } else if (static_cast<int>(g.taps.size()) != level.fewestTaps) {
                level.problems.push_back("the tutorial's guided taps" + guided + " need " +
                                         std::to_string(g.taps.size()) + " taps, not the fewest " +
                                         std::to_string(level.fewestTaps));
            }
        }
        // A countdown leaves the simulated player three times its time at a tap per 1.5 s.
        const double playerSeconds = 1.5 * r.effort;
        // An effort of 20 taps gives 30 s, so the timer must be at least 90: 89 is a problem and
        // 90 is not. Unsolved levels are skipped because their effort is 0.
        if (level.fewestTaps >= 0 && layout.timer < 3 * playerSeconds)
            level.problems.push_back("timer " + std::to_string(layout.timer) +
                                     " s is under three times the simulated player's " +
                                     Fixed2(playerSeconds) + " s");
        // A milder rule based on the fewest taps: 8 taps ask for 60 + 80 = 140 s, and 139 gives a
        // warning, which does not count as a problem.
        if (level.fewestTaps >= 0 && layout.timer < 60 + 10 * level.fewestTaps)
            level.warnings.push_back("timer " + std::to_string(layout.timer) + " s is short for " +
                                     std::to_string(level.fewestTaps) + " taps");
    }

    // Must follow the merge, because it reads every level's measure, tap count and mirrors.
    CheckPacksAndRatings(options, report);

    // Replaying each found solution through the real game, where a harness is available.
    if (options.confirmer) {
        // Says that replays were asked for, not that they agreed. Disagreements are recorded per
        // level below.
        report.confirmedByGame = true;
        // Holds job indexes, so entry k leads to its job, layout and result, and failures[k] below
        // belongs to the same entry.
        std::vector<size_t> solved;
        for (size_t j = 0; j < jobs.size(); ++j) {
            if (results[j].solve.status == LevelSolver::Status::Solved) solved.push_back(j);
        }
        // Longest replays first, so that no worker is left with a long one at the end.
        std::stable_sort(solved.begin(), solved.end(), [&](size_t a, size_t b) {
            // Jobs with equally long solutions keep their queue order because the sort is stable.
            return results[a].solve.taps.size() > results[b].solve.taps.size();
        });
        // Zero workers means no separate choice was made, and the solver's thread setting is used
        // instead.
        const unsigned workers =
            CpuCores::Bound(options.confirmWorkers != 0 ? options.confirmWorkers : options.threads);
        std::vector<std::string> failures =
            WorkerProcesses::Map(solved.size(), workers, [&](size_t k) {
                const size_t j = solved[k];
                // The callback returns its outcome as text and leaves the report alone; an empty
                // text means that the game agreed. The report is updated in the loop below.
                return options.confirmer(layouts[jobs[j].level], jobs[j].flip,
                                         results[j].solve.taps);
            });
        for (size_t k = 0; k < solved.size(); ++k) {
            const size_t j = solved[k];
            LevelReport& level = report.levels[jobs[j].level];
            const Confirmation outcome =
                failures[k].empty() ? Confirmation::Confirmed : Confirmation::Disagrees;
            if (jobs[j].flip == RandomFlipType::None) {
                level.game = outcome;
            } else {
                for (MirrorReport& m : level.mirrors) {
                    // A level has at most one mirror report per flip, so the flip is enough to
                    // find the right one.
                    if (m.flip == jobs[j].flip) m.game = outcome;
                }
            }
            if (outcome == Confirmation::Disagrees) {
                level.problems.push_back(std::string("game disagrees (mirror ") +
                                         LevelMirror::Name(jobs[j].flip) + "): " + failures[k]);
            }
        }
    }
    for (LevelReport& level : report.levels) {
        // Orders the mirrors by enum value, so the output does not depend on the order in which
        // the jobs were queued.
        std::sort(level.mirrors.begin(), level.mirrors.end(),
                  [](const MirrorReport& a, const MirrorReport& b) { return a.flip < b.flip; });
    }
    // Covers the whole check, the confirming replays included, as elapsed time and not as a sum
    // over threads.
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

void CatalogueChecker::PrintText(const Report& report, std::ostream& out) {
    // Minus one means that no solved level has been seen; if none is solved, the summary prints
    // -1..-1.
    int minTaps = -1;
    int maxTaps = -1;
    size_t totalStates = 0;
    for (const LevelReport& level : report.levels) {
        std::string mechanics;
        for (const std::string& m : level.mechanics)
            mechanics += (mechanics.empty() ? "" : ",") + m;
        out << "level " << level.id << "  " << level.cols << "x" << level.rows << "  blocks "
            << level.entries << " (turnable " << level.turnable << ")  colours " << level.colours
            << "  " << (mechanics.empty() ? "-" : mechanics) << "  taps "
            << (level.fewestTaps >= 0 ? std::to_string(level.fewestTaps) : "-") << "  measure "
            << Fixed2(level.measure) << "  states " << level.states;
        for (const MirrorReport& m : level.mirrors) {
            out << "  " << LevelMirror::Name(m.flip) << ":"
                << (m.fewestTaps >= 0 ? std::to_string(m.fewestTaps) : "-");
        }
        if (report.confirmedByGame) {
            // One word for the level as authored and each of its mirrors together.
            int run = 0;
            int agreed = 0;
            // Counts only forms that were replayed. A level with one unsolved mirror and three
            // agreeing replays therefore shows 3/3, and the unsolved mirror appears among the
            // problems.
            auto count = [&](Confirmation c) {
                run += c != Confirmation::NotRun ? 1 : 0;
                agreed += c == Confirmation::Confirmed ? 1 : 0;
            };
            count(level.game);
            for (const MirrorReport& m : level.mirrors) count(m.game);
            // Zero runs must be tested first, since 0 agreed of 0 run would otherwise read as
            // confirmed.
            out << "  game " << (run == 0 ? "not run" : agreed == run ? "confirmed" : "DISAGREES");
            if (run > 1) out << " " << agreed << "/" << run;
        }
        out << (level.problems.empty() ? "  ok" : "  PROBLEM") << "\n";
        for (const std::string& p : level.problems) out << "    problem: " << p << "\n";
        for (const std::string& w : level.warnings) out << "    warning: " << w << "\n";
        if (level.fewestTaps >= 0) {
            // The first solved level replaces the -1, which std::min would otherwise keep. The
            // maximum needs no such test, as any real count is above -1.
            minTaps = minTaps < 0 ? level.fewestTaps : std::min(minTaps, level.fewestTaps);
            maxTaps = std::max(maxTaps, level.fewestTaps);
        }
        totalStates += level.states;
        // Mirrors have searches of their own and are added to the total; the guided solves are not
        // included.
        for (const MirrorReport& m : level.mirrors) totalStates += m.states;
    }
    for (const std::string& p : report.problems) out << "problem: " << p << "\n";
    out << report.levels.size() << " levels, " << report.ProblemCount() << " problems, fewest taps "
        << minTaps << ".." << maxTaps << ", " << totalStates << " states explored, "
        << static_cast<int>(report.seconds * 1000) << " ms\n";
    out << (report.confirmedByGame ? "solutions confirmed by playing them through the game\n"
                                   : "model only: solutions were not replayed through the game\n");
}

// The ordered JSON type keeps keys in the order they are written here, so output from two runs can
// be compared line by line.
void CatalogueChecker::PrintJson(const Report& report, std::ostream& out) {
    using json = nlohmann::ordered_json;
    // Made an array explicitly, so that an empty catalogue is written as [] and not as null.
    json levels = json::array();
    for (const LevelReport& level : report.levels) {
        json taps = json::array();
        for (Engine::Int2 cell : level.taps) taps.push_back(CellText(cell));
        // Keyed by mirror name. A level outside the replay range keeps an empty object, so the key
        // is present for every level.
        json mirrors = json::object();
        for (const MirrorReport& m : level.mirrors) {
            json mirrorTaps = json::array();
            for (Engine::Int2 cell : m.taps) mirrorTaps.push_back(CellText(cell));
            mirrors[LevelMirror::Name(m.flip)] = {{"status", StatusText(m.status)},
                                                  {"fewestTaps", m.fewestTaps},
                                                  {"states", m.states},
                                                  {"taps", mirrorTaps},
                                                  {"game", ConfirmationText(m.game)}};
        }
        levels.push_back({{"id", level.id},
                          {"cols", level.cols},
                          {"rows", level.rows},
                          {"timer", level.timer},
                          {"entries", level.entries},
                          {"turnable", level.turnable},
                          {"colours", level.colours},
                          {"mechanics", level.mechanics},
                          {"status", StatusText(level.status)},
                          {"fewestTaps", level.fewestTaps},
                          {"measure", level.measure},
                          {"states", level.states},
                          {"taps", taps},
                          {"game", ConfirmationText(level.game)},
                          {"mirrors", mirrors},
                          {"problems", level.problems},
                          {"warnings", level.warnings}});
    }
    // As in the text output, confirmedBy says which check was run; whether it agreed is in each
    // game field and in the problems. Milliseconds are cut, not rounded: 1.2349 s gives 1234.
    json doc = {{"levels", levels},
                {"problems", report.problems},
                {"problemCount", report.ProblemCount()},
                {"confirmedBy", report.confirmedByGame ? "game" : "model"},
                {"milliseconds", static_cast<int>(report.seconds * 1000)}};
    out << doc.dump(2) << "\n";
}
