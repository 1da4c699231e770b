#pragma once
// What the attempt in play has done so far for its stars: the moves made (every accepted tap;
// anything else that counts as a move adds to it through CountMove), whether a hint showed,
// and, once won, the stars it earned. One attempt at a time, kept for the process.

#include <optional>

namespace Tolvar::Stars {

class StarAttempt {
  public:
    static StarAttempt& Current();

    // A new attempt of `levelId`, whose record has `fewestTaps` (none: not rated).
    void Begin(int levelId, std::optional<int> fewestTaps);
    void CountMove() { ++taps; }
    void CountHint() { usedHint = true; }
    // The win's stars, from the moves and hints so far and whether a revive was bought.
    int StarsOfAWin(bool usedRevive) const;
    void Won(int earnedStars, int bestStars);

    int Taps() const { return taps; }
    std::optional<int> FewestTaps() const { return fewestTaps; }
    bool IsWon() const { return won; }
    int EarnedStars() const { return earnedStars; }
    int BestStars() const { return bestStars; }

  private:
    int levelId = -1;
    int taps = 0;
    bool usedHint = false;
    std::optional<int> fewestTaps;
    bool won = false;
    int earnedStars = 0;
    int bestStars = 0;
};

}  // namespace Tolvar::Stars
