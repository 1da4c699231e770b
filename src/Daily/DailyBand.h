#pragma once
// Which generated boards may be a day's puzzle: proven solvable, 6 to 10 fewest taps, as hard
// as the middle packs by the difficulty measure, and using every mechanic the first five packs
// teach (two colours, a split, a gate, a filter letting its colour through, a barrier stopping
// a beam). The decision is all integers: the measure is taken in hundredths from its integer
// features, so no floating-point library can move a board in or out of the band.

#include <cstdint>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/DifficultyMeasure.h"
#include "GamePlay/Rules/LevelSolver.h"

namespace Tolvar::Daily {

class DailyBand {
  public:
    static constexpr int MinTaps = 6;
    static constexpr int MaxTaps = 10;
    // The measure's range over packs 5 to 15 of the catalogue ("Crossroads" to "Blind corners",
    // 17.40 to 41.00 in lumora_ratings.txt when the band was set). Fixed here rather than read
    // from the ratings, so a re-rated catalogue cannot change anyone's daily.
    static constexpr int MinMeasureHundredths = 1740;
    static constexpr int MaxMeasureHundredths = 4100;
    static constexpr int MinColours = 2;
    static constexpr uint32_t Mechanics = BeamModel::EventSplit | BeamModel::EventTeleport |
                                          BeamModel::EventFilterPass | BeamModel::EventBarrierStop;

    // DifficultyMeasure::Combine in hundredths, from the same weights, with the logarithm of the
    // decoys taken from a table of integers.
    static int MeasureHundredths(const DifficultyMeasure::Features& features);
    // round(390 * ln(1 + decoys)): the decoys' term of the measure in hundredths.
    static int DecoyTerm(int decoys);

    struct Verdict {
        bool admitted = false;
        int fewestTaps = 0;
        int measureHundredths = 0;
        uint32_t events = 0;  // what the solution's traces saw
    };
    // The verdict on a board the solver proved (a solve of this model); anything else is not
    // admitted.
    static Verdict Judge(const BeamModel& model, const LevelSolver::Result& solved);
};

}  // namespace Tolvar::Daily
