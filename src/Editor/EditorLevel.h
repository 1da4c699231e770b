#pragma once
// A level the player makes (or receives): its board, pieces, gate pairs and countdown, what the
// last proof found and for which board, and the best stars won on it. Every change goes through
// the operations below, which keep the level inside the editor's limits; a level is handed to the
// board and the solver as an ordinary catalogue line.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Utils/DataUtils/BlockInput.h"
#include "Utils/DataUtils/LevelData.h"

namespace Tolvar::Editor {

class EditorLevel {
  public:
    static constexpr int MinSide = 4;
    static constexpr int MaxSide = 10;
    static constexpr int MinTimer = 30;
    static constexpr int MaxTimer = 600;
    static constexpr int DefaultSide = 6;
    static constexpr int DefaultTimer = 120;

    // WonAtStart: won before any tap, so there is nothing to prove or share.
    enum class Verdict { None, Proven, NoWin, TooHard, WonAtStart };
    struct Proof {
        Verdict verdict = Verdict::None;
        int taps = 0;          // fewest taps, when proven
        std::string provenOf;  // the catalogue line the verdict is about
        friend bool operator==(const Proof&, const Proof&) = default;
    };

    int columns = DefaultSide;
    int rows = DefaultSide;
    int timer = DefaultTimer;
    std::vector<BlockInput> pieces;   // at most one per cell
    std::vector<Engine::Int2> gates;  // catalogue form: (row + 1, 0) or (0, column + 1)
    Proof proof;
    int stars = 0;                   // best won in test play (own) or play (received)
    bool received = false;           // came by link
    std::optional<int> claimedTaps;  // a received level's maker's claim

    friend bool operator==(const EditorLevel&, const EditorLevel&) = default;

    // "0|columns|rows|timer|pieces|gates"; the board and the solver read it.
    std::string CatalogueLine() const;
    LevelData ToLevelData(int id = 0) const;
    // A level from a catalogue line that fits the editor's limits (sides, countdown, known
    // pieces inside the board, one per cell, valid gate pairs); none otherwise.
    static std::optional<EditorLevel> FromLevelData(const LevelData& level);
    static std::optional<EditorLevel> FromCatalogueLine(const std::string& line);

    // The proof holds for the board as it is now (for a received level: and found the maker's
    // claimed fewest taps).
    bool IsProven() const;
    // What the list and the editor show: "Proven: 7 taps", "No way to win", "Too hard to prove",
    // "Not proven"; for a received level whose claim did not hold, "Not proven: " and the true
    // answer ("the fewest is 5 taps", "no way to win", "too hard to prove").
    std::string ProofText() const;
    bool HasCrystal() const;
    // As a new level is: nothing placed, the first size and countdown, no proof, no stars.
    bool IsUntouched() const { return *this == EditorLevel{}; }
    // "6 x 8": columns by rows.
    std::string SizeText() const;

    // The edits. Each returns whether the level changed.
    const BlockInput* PieceAt(int row, int column) const;
    bool Place(const BlockInput& piece);  // on an empty cell inside the board
    bool Remove(int row, int column);
    bool Turn(int row, int column);  // a quarter turn clockwise, for pieces that face
    bool ToggleGate(Engine::Int2 gate);
    bool Resize(int newColumns, int newRows);  // pieces and gates past the new edge go
    bool SetTimer(int seconds);

    static bool Faces(int typeNum);
    static bool IsKnownPiece(const BlockInput& piece);
    bool IsGateOnBoard(Engine::Int2 gate) const;
};

}  // namespace Tolvar::Editor
