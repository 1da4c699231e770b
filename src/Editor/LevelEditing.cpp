/*
 * Applies a player's edits to one level in memory and writes it to MyLevelStore after each change.
 * Taps, resizing and the timer pass through Change, which pairs the write with an undo step. Proof
 * and stars are stored directly, with no step of their own.
 */
#include "Editor/LevelEditing.h"

#include "Editor/MyLevelStore.h"

namespace Tolvar::Editor {

LevelEditing LevelEditing::New() {
    EditorLevel level;
    const int id = MyLevelStore::Create(level);
    return LevelEditing(id, std::move(level));
}

std::optional<LevelEditing> LevelEditing::Open(int id) {
    std::optional<EditorLevel> level = MyLevelStore::Read(id);
    if (!level) return std::nullopt;
    return LevelEditing(id, std::move(*level));
}

// An edit that returns false must leave the level as it found it, since nothing is put back here.
template <class Edit>
bool LevelEditing::Change(Edit edit) {
    EditorLevel before = level;
    if (!edit(level)) return false;
    history.Record(before);
    Store();
    return true;
}

void LevelEditing::Store() {
    MyLevelStore::Save(id, level);
}

bool LevelEditing::TapCell(int row, int column, const Tool& tool) {
    using Kind = PiecePalette::Kind;
    if (tool.kind == Kind::GatePair) return false;
    if (tool.kind == Kind::Turn) {
        return Change([&](EditorLevel& l) { return l.Turn(row, column); });
    }
    // Swapping a piece takes two taps: the first empties the cell whatever the piece tool, the
    // second places the new piece.
    if (level.PieceAt(row, column) != nullptr) {
        return Change([&](EditorLevel& l) { return l.Remove(row, column); });
    }
    const std::optional<BlockInput> piece =
        PiecePalette::PieceOf(tool.kind, tool.colour, tool.facing, row, column);
    if (!piece) return false;
    return Change([&](EditorLevel& l) { return l.Place(*piece); });
}

bool LevelEditing::TapGate(Engine::Int2 gate) {
    return Change([&](EditorLevel& l) { return l.ToggleGate(gate); });
}

bool LevelEditing::Resize(int columns, int rows) {
    return Change([&](EditorLevel& l) { return l.Resize(columns, rows); });
}

bool LevelEditing::SetTimer(int seconds) {
    return Change([&](EditorLevel& l) { return l.SetTimer(seconds); });
}

bool LevelEditing::Undo() {
    if (!history.Undo(level)) return false;
    Store();
    return true;
}

bool LevelEditing::Redo() {
    if (!history.Redo(level)) return false;
    Store();
    return true;
}

void LevelEditing::SetProof(EditorLevel::Verdict verdict, int taps, const std::string& provenOf) {
    // Taps count for a proven level alone: NoWin with 12 taps is stored with 0.
    level.proof = {verdict, verdict == EditorLevel::Verdict::Proven ? taps : 0, provenOf};
    Store();
}

void LevelEditing::KeepStars(int stars) {
    // With 2 stored, 3 is kept, while 1, 2 and 4 change nothing and write nothing.
    if (stars <= level.stars || stars > 3) return;
    level.stars = stars;
    Store();
}

}  // namespace Tolvar::Editor
