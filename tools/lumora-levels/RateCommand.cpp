/*
 * Rates puzzle levels by difficulty, or tests that rating against a simulated player on generated
 * boards. Run parses the options and picks the mode. For a catalogue it rates each level as stored
 * and in three mirrored forms, then prints one entry per level in catalogue order. For validation
 * it hands over to Validate, which collects distinct boards, rates and plays each one, and prints
 * rank correlations and a table of fifths. Both modes spread the slow work over threads by index
 * into vectors sized beforehand, and print only after Parallel has joined its threads.
 */
#include "RateCommand.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "CatalogueFile.h"
#include "CommandLine.h"
#include "CpuCores.h"
#include "GamePlay/Rules/DifficultyMeasure.h"
#include "LevelGenerator.h"
#include "LevelMirror.h"
#include "SimulatedPlayer.h"
#include "Utils/DataUtils/LevelsData.h"

using Tolvar::Data::RandomFlipType;

namespace {

constexpr const char* Usage =
    "usage: lumora-levels rate CATALOGUE [--json] [--effort] [--threads N] [--max-states N]\n"
    "       lumora-levels rate --validate N [--seed S] [--threads N] [--dump FILE]\n"
    "                          [--exclude CATALOGUE]\n"
    "  --effort     also the simulated player's median taps over 20 seeds, and the shortest\n"
    "               countdown it allows (three times its time at one tap per 1.5 s)\n"
    "  --validate N the measure and the fewest taps against the simulated effort on N generated\n"
    "               boards (Spearman's rank correlation); --exclude leaves a catalogue's boards "
    "out\n";

// Runs job(i) for i in 0..n-1 on a pool of threads.
void Parallel(size_t n, unsigned threads, const std::function<void(size_t)>& job) {
    // The shared counter hands each index out once, and a thread that finishes a short job takes
    // the next free one, so long jobs do not hold up a fixed share of the work.
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t i = next++; i < n; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads means 3 new ones, and 0 or 1
    // runs all jobs on the caller. The joins must come before the return, since the workers hold
    // references to locals here and callers read the results straight afterwards.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

// Gives each value its 1-based position in ascending order, returned in the order of the input.
// Indices are sorted instead of values so that each rank can be written back to where its value
// came from.
std::vector<double> Ranks(const std::vector<double>& v) {
    std::vector<size_t> order(v.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        // Positions i to j hold equal values and share the mean of their ranks; the + 1 turns
        // 0-based positions into ranks. For 10, 20, 20, 30 the tie has i = 1 and j = 2, so the
        // ranks are 1, 2.5, 2.5, 4.
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
        for (size_t k = i; k <= j; ++k) rank[order[k]] = mean;
        i = j + 1;
    }
    return rank;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Both arrays are read with the same index, so their orders must match. Entry 0 must stay the
// unmirrored form, because Run takes rating 0 as the level's own.
const char* kFlipNames[] = {"none", "h", "v", "all"};
const RandomFlipType kFlips[] = {RandomFlipType::None, RandomFlipType::FlipHorizontal,
                                 RandomFlipType::FlipVertical, RandomFlipType::FlipAll};

// The boards the measure is checked on: small to large, one to three colours, every mechanic.
std::vector<LevelGenerator::Params> ValidationMix() {
    std::vector<LevelGenerator::Params> mix;
    // The arguments are plain numbers in a fixed order, so the first call means size 5, one
    // source, one colour, bounce 3 and one crystal per source. The tap range and the state cap
    // below are the same for each entry.
    auto add = [&](int size, int sources, int colours, int bounce, int barriers, int teleports,
                   int filters, int crystals) {
        LevelGenerator::Params p;
        p.rows = p.cols = size;
        p.sources = sources;
        p.colours = colours;
        p.bounce = bounce;
        p.barriers = barriers;
        p.teleports = teleports;
        p.filters = filters;
        p.crystalsPerSource = crystals;
        p.minTaps = 2;
        p.maxTaps = 14;
        p.maxStates = 400000;
        mix.push_back(p);
    };
    add(5, 1, 1, 3, 0, 0, 0, 1);
    add(6, 1, 1, 5, 1, 0, 0, 1);
    add(6, 2, 2, 6, 1, 0, 0, 1);
    add(6, 2, 2, 8, 2, 1, 1, 1);
    add(7, 2, 2, 9, 2, 1, 1, 2);
    add(7, 3, 3, 10, 2, 0, 2, 1);
    add(8, 2, 2, 12, 3, 2, 1, 1);
    add(8, 3, 3, 12, 3, 1, 2, 1);
    return mix;
}

// A board as its size, entries and gates, without id and countdown.
std::string BoardKey(const LevelLayout& layout) {
    // Fields 0 and 3 are skipped, so the same board under another id or countdown gives an equal
    // key. The indices depend on the field order of ToRecord and must change with it.
    std::vector<std::string> fields = LevelData::Split(layout.ToRecord(), "|");
    return fields[1] + "|" + fields[2] + "|" + fields[4] + "|" + fields[5];
}

// Returns 0 after a full report and 1 when too few distinct boards turn up; in that case nothing
// is measured or dumped.
int Validate(int count, uint64_t seed, unsigned threads, const std::string& dump,
             const std::vector<std::string>& excluded, std::ostream& out, std::ostream& err) {
    const std::vector<LevelGenerator::Params> mix = ValidationMix();
    // Boards from each mix entry in turn, each seed on its own, kept when the solver proves them.
    std::vector<LevelGenerator::Candidate> boards;
    // Each round makes four attempts per wanted board, since attempts can fail or repeat a board.
    // For a count of 50 that is 200 slots, and the 40 rounds allow at most 8000 attempts before
    // giving up.
    std::vector<LevelGenerator::Candidate> found(static_cast<size_t>(count) * 4);
    std::vector<bool> kept(found.size(), false);
    for (uint64_t round = 0; static_cast<int>(boards.size()) < count && round < 40; ++round) {
        std::fill(kept.begin(), kept.end(), false);
        Parallel(found.size(), threads, [&](size_t i) {
            // Slots cycle through the mix, so 8 neighbouring slots cover its 8 entries. The seed
            // depends on the round and slot, not on the thread that runs the job; with seed 1 and
            // 200 slots, slot 3 of round 2 uses 1000003 + 400 + 3 = 1000406.
            const LevelGenerator::Params& p = mix[i % mix.size()];
            std::optional<LevelGenerator::Candidate> c =
                LevelGenerator::Attempt(p, seed * 1000003 + round * found.size() + i);
            if (c) {
                found[i] = std::move(*c);
                kept[i] = true;
            }
        });
        // Candidates are taken in slot order on one thread, so the choice does not follow the
        // order in which attempts finished. The loop stops at exactly count boards, even in the
        // middle of a round.
        for (size_t i = 0; i < found.size() && static_cast<int>(boards.size()) < count; ++i) {
            if (!kept[i]) continue;
            const std::string key = BoardKey(found[i].layout);
            // Boards of the catalogue, and boards met twice, are left out.
            if (std::find(excluded.begin(), excluded.end(), key) != excluded.end()) continue;
            bool twice = false;
            for (const LevelGenerator::Candidate& b : boards)
                twice = twice || BoardKey(b.layout) == key;
            if (!twice) boards.push_back(found[i]);
        }
    }
    if (static_cast<int>(boards.size()) < count) {
        err << "only " << boards.size() << " boards generated\n";
        return 1;
    }
    // Index i means the same board in all of these vectors and in boards; the correlations, the
    // dump and the table rely on that.
    std::vector<double> measure(boards.size());
    std::vector<double> fewest(boards.size());
    std::vector<double> effort(boards.size());
    std::vector<DifficultyMeasure::Features> features(boards.size());
    Parallel(boards.size(), threads, [&](size_t i) {
        // One model serves both the rating and the simulated games, so the two figures being
        // compared describe the same board.
        BeamModel model(boards[i].layout);
        DifficultyMeasure::Rating r = DifficultyMeasure::Rate(model);
        measure[i] = r.measure;
        features[i] = r.features;
        fewest[i] = r.features.fewestTaps;
        effort[i] = SimulatedPlayer::Effort(model);
    });
    if (!dump.empty()) {
        std::ofstream file(dump);
        // The column names must stay in the order in which the row below writes its values.
        file << "fewest,blind,blocks,most,decoys,mechanics,colours,crystals,turnable,run,"
                "runsq,measure,effort\n";
        for (size_t i = 0; i < boards.size(); ++i) {
            const DifficultyMeasure::Features& f = features[i];
            file << f.fewestTaps << "," << f.blindTaps << "," << f.blocksTurned << ","
                 << f.mostTurns << "," << f.decoys << "," << f.mechanics << "," << f.colours << ","
                 << f.crystals << "," << f.turnable << "," << f.longestBlindRun << ","
                 << f.blindRunSquares << "," << measure[i] << "," << effort[i] << "\n";
        }
    }
    out << "levels: " << boards.size() << " generated boards (seed " << seed << "), "
        << excluded.size() << " catalogue boards left out\n";
    // The fewest taps act as a yardstick: the measure is worth its extra features when its
    // correlation with the effort is the higher of the two.
    out << "Spearman, measure vs effort:     " << Fixed(RateCommand::Spearman(measure, effort), 3)
        << "\n";
    out << "Spearman, fewest taps vs effort: " << Fixed(RateCommand::Spearman(fewest, effort), 3)
        << "\n";
    // Fifths of the boards by measure: the effort should climb with them.
    std::vector<size_t> order(boards.size());
    // Sorting indices leaves the parallel vectors in place, so order[k] still finds the effort and
    // fewest taps of the same board.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return measure[a] < measure[b]; });
    out << "fifth  levels  measure        fewest taps  median effort\n";
    for (size_t q = 0; q < 5; ++q) {
        // Multiplying before dividing spreads a remainder over the groups and leaves no board out.
        // For 12 boards the bounds are 0, 2, 4, 7, 9 and 12, giving groups of 2, 2, 3, 2 and 3.
        const size_t from = order.size() * q / 5;
        const size_t to = order.size() * (q + 1) / 5;
        std::vector<double> e;
        double lo = 1e9, hi = -1e9, flo = 1e9, fhi = -1e9;
        for (size_t k = from; k < to; ++k) {
            const size_t i = order[k];
            e.push_back(effort[i]);
            lo = std::min(lo, measure[i]);
            hi = std::max(hi, measure[i]);
            flo = std::min(flo, fewest[i]);
            fhi = std::max(fhi, fewest[i]);
        }
        // The effort must be sorted by itself, as the boards are ordered by measure. For an even
        // group the upper of the two middle values is shown.
        std::sort(e.begin(), e.end());
        out << q + 1 << "      " << to - from << "      " << Fixed(lo, 1) << "-" << Fixed(hi, 1)
            << "     " << Fixed(flo, 0) << "-" << Fixed(fhi, 0) << "         "
            << Fixed(e.empty() ? 0 : e[e.size() / 2], 1) << "\n";
    }
    return 0;
}

}  // namespace

// Computes the ordinary linear correlation of the ranks, which stays right when there are ties.
// For 1, 2, 3 against 1, 3, 2 the sums are sab = 1 and saa = sbb = 2, giving 0.5. Unequal lengths
// or fewer than two values give 0.
double RateCommand::Spearman(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2) return 0;
    const std::vector<double> ra = Ranks(a);
    const std::vector<double> rb = Ranks(b);
    const double n = static_cast<double>(a.size());
    // Ranks 1 to n average (n + 1) / 2, and sharing a mean rank among ties does not change their
    // sum, so this holds for both lists.
    const double mean = (n + 1) / 2;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (ra[i] - mean) * (rb[i] - mean);
        saa += (ra[i] - mean) * (ra[i] - mean);
        sbb += (rb[i] - mean) * (rb[i] - mean);
    }
    // A list of equal values has no spread in its ranks, and the division below would be by zero.
    if (saa == 0 || sbb == 0) return 0;
    return sab / std::sqrt(saa * sbb);
}

// Returns 0 on success, 1 when a required proof or enough boards are lacking, and 2 for bad
// arguments or a catalogue that cannot be read.
int RateCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line(args, {"json", "effort"},
                     {"threads", "max-states", "validate", "seed", "dump", "exclude"});
    if (line.WantsHelp() && line.Error().empty()) {
        out << Usage;
        return 0;
    }
    const unsigned threads =
        CpuCores::Bound(static_cast<unsigned>(line.Number("threads", 0, 0, CpuCores::Usable())));
    const size_t maxStates = static_cast<size_t>(
        line.Number("max-states", LevelSolver::DefaultMaxStates, 1, 1'000'000'000));
    // Zero doubles as the sign that validation was not asked for, so the checks below treat it as
    // catalogue mode.
    const int validate = static_cast<int>(line.Number("validate", 0, 0, 100000));
    const long long seed = line.Number("seed", 1, 0, 1'000'000'000);
    // Rating needs exactly one catalogue path, while validation takes none. This check is what
    // allows Positional()[0] to be read further down.
    if (!line.Error().empty() || (validate == 0 && line.Positional().size() != 1) ||
        (validate > 0 && !line.Positional().empty())) {
        if (!line.Error().empty()) err << line.Error() << "\n";
        err << Usage;
        return 2;
    }
    if (validate > 0) {
        std::vector<std::string> excluded;
        if (std::optional<std::string> path = line.Value("exclude")) {
            const std::optional<std::string> text = CatalogueFile::ReadCatalogue(*path, err);
            // An unreadable exclusion list ends the run, because going on would let catalogue
            // boards into the sample unnoticed.
            if (!text) return 2;
            LevelsData data;
            data.LoadFromText(*text);
            for (const LevelData& level : data.ListLevelData())
                excluded.push_back(BoardKey(LevelLayout::FromLevel(level)));
        }
        return Validate(validate, static_cast<uint64_t>(seed), threads,
                        line.Value("dump").value_or(""), excluded, out, err);
    }

    const std::optional<std::string> text = CatalogueFile::ReadCatalogue(line.Positional()[0], err);
    if (!text) return 2;
    LevelsData data;
    data.LoadFromText(*text);
    const std::vector<LevelData>& levels = data.ListLevelData();
    const bool effort = line.Has("effort");
    struct Row {
        int id = 0;
        DifficultyMeasure::Rating rating[4];
        double effort = 0;
    };
    std::vector<Row> rows(levels.size());
    // Each level and mirror is a job of its own, so one slow mirror does not tie up the other
    // three. Job 9 is level 2 with flip 1, the horizontal mirror.
    Parallel(levels.size() * 4, threads, [&](size_t job) {
        const size_t i = job / 4;
        const size_t f = job % 4;
        const LevelLayout layout = LevelMirror::Apply(LevelLayout::FromLevel(levels[i]), kFlips[f]);
        BeamModel model(layout);
        rows[i].id = levels[i].Id();
        rows[i].rating[f] = DifficultyMeasure::Rate(model, maxStates);
        // The simulation plays only the unmirrored form, and only on request, since it means many
        // whole games for each level.
        if (effort && f == 0) rows[i].effort = SimulatedPlayer::Effort(model);
    });
    bool allSolved = true;
    const bool json = line.Has("json");
    if (json) out << "{\"levels\": [";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const DifficultyMeasure::Rating& own = r.rating[0];
        // The levels must be proven, and the mirrors of the last twenty, which replays play;
        // any other mirror not proven within the cap shows 0 taps.
        const bool replayed = i + 20 >= rows.size();
        // Adding 20 to i avoids an unsigned subtraction that would wrap in a short catalogue. With
        // 100 levels the mirrors count from index 80; with 20 or fewer they count for each level.
        for (size_t m = 0; m < 4; ++m) {
            if (m == 0 || replayed)
                allSolved = allSolved && r.rating[m].status == LevelSolver::Status::Solved;
        }
        const DifficultyMeasure::Features& f = own.features;
        if (json) {
            out << (i ? ", " : "") << "{\"id\": " << r.id << ", \"fewestTaps\": " << f.fewestTaps
                << ", \"measure\": " << Fixed(own.measure, 2) << ", \"blindTaps\": " << f.blindTaps
                << ", \"blocksTurned\": " << f.blocksTurned << ", \"decoys\": " << f.decoys
                << ", \"mechanics\": " << f.mechanics << ", \"colours\": " << f.colours
                << ", \"mirrors\": {";
            for (size_t m = 1; m < 4; ++m) {
                out << (m > 1 ? ", " : "") << "\"" << kFlipNames[m]
                    << "\": {\"fewestTaps\": " << r.rating[m].features.fewestTaps
                    << ", \"measure\": " << Fixed(r.rating[m].measure, 2) << "}";
            }
            out << "}";
            // Three times 1.5 seconds for each tap of effort, rounded up to whole seconds: an
            // effort of 12.5 gives 56.25 and so 57.
            if (effort)
                out << ", \"effort\": " << Fixed(r.effort, 1)
                    << ", \"shortestTimer\": " << std::ceil(3 * 1.5 * r.effort);
            out << "}";
        } else {
            out << r.id << "|" << f.fewestTaps << "|" << Fixed(own.measure, 2);
            out << "   mirrors";
            for (size_t m = 1; m < 4; ++m)
                out << " " << kFlipNames[m] << " " << r.rating[m].features.fewestTaps << "|"
                    << Fixed(r.rating[m].measure, 2);
            if (effort)
                out << "   effort " << Fixed(r.effort, 1) << ", countdown at least "
                    << std::ceil(3 * 1.5 * r.effort) << " s";
            out << "\n";
        }
    }
    if (json) out << "]}\n";
    // The complete listing has been written by now, so a failed proof shows in the message and the
    // exit code without cutting the output short.
    if (!allSolved) err << "some levels, or mirrors of the last twenty, were not proven solvable\n";
    return allSolved ? 0 : 1;
}
