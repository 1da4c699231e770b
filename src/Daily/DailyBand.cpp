#include "Daily/DailyBand.h"

#include <algorithm>

namespace Tolvar::Daily {

int DailyBand::DecoyTerm(int decoys) {
    // round(390 * log1p(d)) for d = 0..64, written out so that no libm decides a daily. A daily's
    // 6 x 6 board cannot hold more decoys; past the table the last entry serves.
    static constexpr int kTerm[] = {
        0,    270,  428,  541,  628,  699,  759,  811,  857,  898,  935,  969,  1000,
        1029, 1056, 1081, 1105, 1127, 1148, 1168, 1187, 1206, 1223, 1239, 1255, 1271,
        1285, 1300, 1313, 1326, 1339, 1352, 1364, 1375, 1387, 1398, 1408, 1419, 1429,
        1439, 1448, 1458, 1467, 1476, 1485, 1493, 1502, 1510, 1518, 1526, 1533, 1541,
        1548, 1556, 1563, 1570, 1577, 1584, 1590, 1597, 1603, 1610, 1616, 1622, 1628};
    constexpr int last = static_cast<int>(sizeof(kTerm) / sizeof(kTerm[0])) - 1;
    return kTerm[std::clamp(decoys, 0, last)];
}

int DailyBand::MeasureHundredths(const DifficultyMeasure::Features& f) {
    // DifficultyMeasure::Combine's weights times 1000 (its result is ten times the sum).
    const int guided = std::max(0, f.fewestTaps - f.blindTaps);
    return 260 * guided + 450 * f.blindTaps + DecoyTerm(f.decoys) + 170 * f.longestBlindRun -
           30 * f.blindRunSquares - 150 * f.blocksTurned + 60 * f.colours;
}

DailyBand::Verdict DailyBand::Judge(const BeamModel& model, const LevelSolver::Result& solved) {
    Verdict verdict;
    if (solved.status != LevelSolver::Status::Solved) return verdict;
    verdict.fewestTaps = static_cast<int>(solved.taps.size());
    if (verdict.fewestTaps < MinTaps || verdict.fewestTaps > MaxTaps) return verdict;
    verdict.events = LevelSolver::Play(model, solved.taps).events;
    if ((verdict.events & Mechanics) != Mechanics) return verdict;
    const DifficultyMeasure::Rating rating = DifficultyMeasure::Rate(model, solved);
    if (rating.features.colours < MinColours) return verdict;
    verdict.measureHundredths = MeasureHundredths(rating.features);
    verdict.admitted = verdict.measureHundredths >= MinMeasureHundredths &&
                       verdict.measureHundredths <= MaxMeasureHundredths;
    return verdict;
}

}  // namespace Tolvar::Daily
