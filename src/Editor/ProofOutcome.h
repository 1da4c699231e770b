#pragma once
// What proving a level answered, and of which board: a level changed after its proof no longer
// has the board the proof names, so it is not proven.

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace Tolvar::Editor {

struct ProofOutcome {
    enum class Kind {
        Proven,       // won in `fewest` taps, and in no fewer
        WonAtStart,   // won before any tap (no crystal, or the first traces break them all)
        NoWayToWin,   // no tap sequence wins
        TooHard,      // the search met its state cap before an answer
        Unsupported,  // the board holds something the rule model cannot play (nothing proven)
        Cancelled,    // stopped before an answer
    };

    Kind kind = Kind::Cancelled;
    int fewest = -1;  // Proven only
    // The board that was proven, as ProofRun::BoardOf writes it (size, pieces and gate pairs;
    // neither the id nor the countdown, which change no answer).
    std::string board;
    std::vector<Engine::Int2> taps;  // a shortest win (cells, row then column), Proven only
    std::size_t statesExplored = 0;
    bool noCrystal = false;  // WonAtStart only: the board has no crystal at all

    bool IsProven() const { return kind == Kind::Proven; }
    // Whether this proof is of `board` (ProofRun::BoardOf of the level as it is now).
    bool Proves(const std::string& boardNow) const { return IsProven() && board == boardNow; }
};

}  // namespace Tolvar::Editor
