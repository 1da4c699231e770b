#pragma once
// One level open in the editor: the edits a player makes, each stored at once in one write of
// its own (the store's policy keeps it when that write fails), with the editor's undo and redo.

#include <optional>

#include "Editor/EditHistory.h"
#include "Editor/EditorLevel.h"
#include "Editor/PiecePalette.h"

namespace Tolvar::Editor {

class LevelEditing {
  public:
    struct Tool {
        PiecePalette::Kind kind = PiecePalette::Kind::Source;
        int colour = 0;  // -1 none, 0..7
        int facing = 0;  // 0..3, as DirectionType
    };

    // A new empty level, stored with the list in one write.
    static LevelEditing New();
    // A stored level; none when it is missing or cannot be read.
    static std::optional<LevelEditing> Open(int id);

    int Id() const { return id; }
    const EditorLevel& Level() const { return level; }
    const EditHistory& History() const { return history; }

    // A tap on a cell: the turn tool turns what stands there; a piece tool takes away what
    // stands there, or places its piece on an empty cell. True when the level changed.
    bool TapCell(int row, int column, const Tool& tool);
    // A tap on the slot of a gate pair beside the board: adds or takes away that pair.
    bool TapGate(Engine::Int2 gate);
    bool Resize(int columns, int rows);
    bool SetTimer(int seconds);
    bool Undo();
    bool Redo();

    // What a proof of the board `provenOf` (its catalogue line) found; stored with the level.
    void SetProof(EditorLevel::Verdict verdict, int taps, const std::string& provenOf);
    // Stars won in test play: kept when they beat the stored ones.
    void KeepStars(int stars);

  private:
    LevelEditing(int id, EditorLevel level) : id(id), level(std::move(level)) {}
    // Runs `edit` on the level; when it changes something, records the step and stores it.
    template <class Edit>
    bool Change(Edit edit);
    void Store();

    int id = 0;
    EditorLevel level;
    EditHistory history;
};

}  // namespace Tolvar::Editor
