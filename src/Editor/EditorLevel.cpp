/*
 * Holds the rules of an editable board and converts it to and from the game's level data. Imported
 * content passes through the same piece and gate checks as edits made by hand, so both end up with
 * known pieces, one to a cell, and gates that lie on the board. CatalogueLine writes the content
 * as text, and that text also ties a proof to its board. A proof counts only while the text it was
 * made for matches the present one, so no edit has to reset it.
 */
#include "Editor/EditorLevel.h"

#include <algorithm>

#include "Data/BlockInputType.h"
#include "Data/Const.h"
#include "Editor/ProofRun.h"
#include "GamePlay/Rules/LevelLayout.h"

namespace Tolvar::Editor {

using Data::BlockInputType;
using Data::TypeNum;

namespace {

bool IsSource(int t) {
    return t == TypeNum(BlockInputType::SourceOne);
}
bool IsCrystal(int t) {
    return t == TypeNum(BlockInputType::Ball);
}
// These types have a facing and may also go without a colour. A type missing from this list and
// the two tests above is refused by IsKnownPiece, unless it is the barrier.
bool IsBounce(int t) {
    return t == TypeNum(BlockInputType::Target) || t == TypeNum(BlockInputType::ShapeL) ||
           t == TypeNum(BlockInputType::Straight) || t == TypeNum(BlockInputType::FilterOne) ||
           t == TypeNum(BlockInputType::FilterTwoL) ||
           t == TypeNum(BlockInputType::FilterTwoStraight);
}

}  // namespace

bool EditorLevel::Faces(int typeNum) {
    return IsSource(typeNum) || IsBounce(typeNum);
}

bool EditorLevel::IsKnownPiece(const BlockInput& piece) {
    const int t = piece.typeNum;
    // A barrier is accepted before its direction and colour are looked at, so neither is checked
    // for it.
    if (t == Data::BarrierTypeNum) return true;
    if (!IsSource(t) && !IsCrystal(t) && !IsBounce(t)) return false;
    if (Faces(t) && (piece.directionNum < 0 || piece.directionNum > 3)) return false;
    // A bounce block may have -1, no colour; a source or crystal needs a colour from 0 up.
    const int lowest = IsBounce(t) ? -1 : 0;
    return piece.colorNum >= lowest && piece.colorNum < Data::Const::MaxColorNum;
}

// Exactly one coordinate is set, counted from 1. On 5 columns and 4 rows {4, 0} and {0, 5} are
// valid, while {5, 0}, {0, 0} and {2, 3} are not.
bool EditorLevel::IsGateOnBoard(Engine::Int2 gate) const {
    return (gate.x >= 1 && gate.x <= rows && gate.y == 0) ||
           (gate.x == 0 && gate.y >= 1 && gate.y <= columns);
}

std::string EditorLevel::CatalogueLine() const {
    LevelLayout layout;
    // A fixed id keeps the text free of the level's number, so a proof does not depend on the id
    // the level is stored under.
    layout.id = 0;
    layout.rows = rows;
    layout.cols = columns;
    layout.timer = timer;
    layout.entries = pieces;
    layout.teleports = gates;
    std::string record = layout.ToRecord();
    record.pop_back();  // the record's closing "@"
    return record;
}

LevelData EditorLevel::ToLevelData(int id) const {
    LevelData level(id);
    std::string line = CatalogueLine();
    // Swaps the leading 0 for the real id and keeps everything from the first "|" on: "0|..."
    // becomes "12|..." for id 12.
    line = std::to_string(id) + line.substr(line.find('|'));
    level.SetGeneralValue(LevelData::Split(line, "|"));
    return level;
}

std::optional<EditorLevel> EditorLevel::FromLevelData(const LevelData& data) {
    EditorLevel level;
    // Size comes first, because Place and IsGateOnBoard below test against it.
    level.columns = data.MapSize().x;
    level.rows = data.MapSize().y;
    level.timer = data.Timer();
    if (level.columns < MinSide || level.columns > MaxSide || level.rows < MinSide ||
        level.rows > MaxSide || level.timer < MinTimer || level.timer > MaxTimer) {
        return std::nullopt;
    }
    for (const BlockInput& piece : data.ListBlockInputs()) {
        if (!IsKnownPiece(piece)) return std::nullopt;
        if (!level.Place(piece)) return std::nullopt;  // off the board or on a taken cell
    }
    // ToggleGate takes a pair away when it is already there, so a pair that is absent after its
    // toggle was listed twice.
    for (const Engine::Int2& gate : data.ListTeleportGroups()) {
        if (!level.IsGateOnBoard(gate)) return std::nullopt;
        if (!level.ToggleGate(gate)) return std::nullopt;
        if (std::find(level.gates.begin(), level.gates.end(), gate) == level.gates.end()) {
            return std::nullopt;  // the same pair twice
        }
    }
    return level;
}

std::optional<EditorLevel> EditorLevel::FromCatalogueLine(const std::string& line) {
    const std::vector<std::string> fields = LevelData::Split(line, "|");
    // The count has to be exact, so a line that was cut short or has extra fields is refused
    // before its values are read.
    if (fields.size() != 6) return std::nullopt;
    LevelData data(0);
    if (!data.SetGeneralValue(fields)) return std::nullopt;
    return FromLevelData(data);
}

bool EditorLevel::IsProven() const {
    if (proof.verdict != Verdict::Proven || proof.provenOf != CatalogueLine()) return false;
    // A received level holds only when this device's proof finds the maker's claim.
    return !received || !claimedTaps || *claimedTaps == proof.taps;
}

std::string EditorLevel::ProofText() const {
    // Tested first, so a verdict reached for an earlier state of the board is not shown for the
    // present one.
    if (proof.provenOf != CatalogueLine()) return "Not proven";
    const std::string taps = ProofRun::Taps(proof.taps);
    if (IsProven()) return "Proven: " + taps;
    // A received claim that did not hold: the true answer, never the claim.
    const std::string prefix = received ? "Not proven: " : "";
    // A Proven verdict gets here only when a received claim differs from the proof: with 4 taps
    // claimed and 6 found, the text names 6.
    switch (proof.verdict) {
        case Verdict::Proven:
            return "Not proven: the fewest is " + taps;
        case Verdict::NoWin:
            return prefix + (received ? "no way to win" : "No way to win");
        case Verdict::TooHard:
            return prefix + (received ? "too hard to prove" : "Too hard to prove");
        case Verdict::WonAtStart:
            // Whether made here or received, the same plain answer: there is no puzzle.
            return HasCrystal() ? ProofRun::WonAtStartText : ProofRun::NoCrystalText;
        case Verdict::None:
            break;
    }
    return "Not proven";
}

bool EditorLevel::HasCrystal() const {
    return std::any_of(pieces.begin(), pieces.end(),
                       [](const BlockInput& piece) { return IsCrystal(piece.typeNum); });
}

std::string EditorLevel::SizeText() const {
    return std::to_string(columns) + " x " + std::to_string(rows);
}

// The pointer leads into `pieces`, so it must not be kept across Place, Remove or Resize, which
// can move or erase elements. An empty cell gives nullptr.
const BlockInput* EditorLevel::PieceAt(int row, int column) const {
    for (const BlockInput& piece : pieces) {
        if (piece.coordX == row && piece.coordY == column) return &piece;
    }
    return nullptr;
}

// All checks come before the change, so false means the board is as it was. A taken cell is
// refused, not replaced.
bool EditorLevel::Place(const BlockInput& piece) {
    if (!IsKnownPiece(piece)) return false;
    if (piece.coordX < 0 || piece.coordX >= rows || piece.coordY < 0 || piece.coordY >= columns) {
        return false;
    }
    if (PieceAt(piece.coordX, piece.coordY) != nullptr) return false;
    pieces.push_back(piece);
    return true;
}

bool EditorLevel::Remove(int row, int column) {
    const auto found = std::find_if(pieces.begin(), pieces.end(), [&](const BlockInput& piece) {
        return piece.coordX == row && piece.coordY == column;
    });
    if (found == pieces.end()) return false;
    pieces.erase(found);
    return true;
}

bool EditorLevel::Turn(int row, int column) {
    for (BlockInput& piece : pieces) {
        if (piece.coordX != row || piece.coordY != column) continue;
        if (!Faces(piece.typeNum)) return false;
        // Goes through 0, 1, 2, 3 and back to 0. Pieces without a facing were turned away above,
        // so their direction is not touched.
        piece.directionNum = (piece.directionNum + 1) % 4;
        return true;
    }
    return false;
}

// True means the pair was added or removed; false means it does not fit the board and nothing
// changed.
bool EditorLevel::ToggleGate(Engine::Int2 gate) {
    if (!IsGateOnBoard(gate)) return false;
    const auto found = std::find(gates.begin(), gates.end(), gate);
    if (found != gates.end()) {
        gates.erase(found);
    } else {
        gates.push_back(gate);
    }
    return true;
}

bool EditorLevel::Resize(int newColumns, int newRows) {
    // Clamped before comparing, so asking for more than the limit on a board already at the limit
    // counts as no change.
    newColumns = std::clamp(newColumns, MinSide, MaxSide);
    newRows = std::clamp(newRows, MinSide, MaxSide);
    if (newColumns == columns && newRows == rows) return false;
    // The new size is set before the clean-up, because both filters read it. Going from 6 columns
    // to 5 drops the pieces with coordY 5 and the gate {0, 6}; growing again does not bring them
    // back.
    columns = newColumns;
    rows = newRows;
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [&](const BlockInput& piece) {
                                    return piece.coordX >= rows || piece.coordY >= columns;
                                }),
                 pieces.end());
    gates.erase(std::remove_if(gates.begin(), gates.end(),
                               [&](Engine::Int2 gate) { return !IsGateOnBoard(gate); }),
                gates.end());
    return true;
}

// False also when the clamped value equals the present countdown, so true always means a real
// change.
bool EditorLevel::SetTimer(int seconds) {
    seconds = std::clamp(seconds, MinTimer, MaxTimer);
    if (seconds == timer) return false;
    timer = seconds;
    return true;
}

}  // namespace Tolvar::Editor
