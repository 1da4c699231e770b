/*
 * Keeps the running record of one attempt: Begin clears it, moves and hints add to it, StarsOfAWin
 * rates it without changing it, and Won stores the result.
 */
#include "Stars/StarAttempt.h"

#include "Engine/ProcessState.h"
#include "Stars/StarRule.h"

namespace Tolvar::Stars {

StarAttempt& StarAttempt::Current() {
    return Engine::ProcessState::Get<StarAttempt>();
}

// Assigning a fresh object drops the last attempt's taps, hint and win together.
void StarAttempt::Begin(int id, std::optional<int> fewest) {
    *this = StarAttempt();
    levelId = id;
    fewestTaps = fewest;
}

int StarAttempt::StarsOfAWin(bool usedRevive) const {
    return StarRule::StarsFor({taps, fewestTaps, usedHint, usedRevive});
}

void StarAttempt::Won(int earned, int best) {
    won = true;
    earnedStars = earned;
    bestStars = best;
}

}  // namespace Tolvar::Stars
