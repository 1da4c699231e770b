#pragma once
// The editor's own undo and redo: what the board held before each change. Only the board's
// content goes back and forth (size, countdown, pieces, gates); the proof and the stars stay as
// they are, so going back to a board that was proven shows it proven again.

#include <cstddef>
#include <vector>

#include "Editor/EditorLevel.h"

namespace Tolvar::Editor {

class EditHistory {
  public:
    // Older steps go first past this many.
    static constexpr std::size_t Limit = 200;

    // `before` is the level as it was just before a change; a new change forgets what was undone.
    void Record(const EditorLevel& before);
    // Each puts the level's content one step back (or forward); false when there is none.
    bool Undo(EditorLevel& level);
    bool Redo(EditorLevel& level);
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    void Clear();

  private:
    struct Content {
        int columns = 0;
        int rows = 0;
        int timer = 0;
        std::vector<BlockInput> pieces;
        std::vector<Engine::Int2> gates;
    };
    static Content Of(const EditorLevel& level);
    static void Put(const Content& content, EditorLevel& level);

    std::vector<Content> undo;
    std::vector<Content> redo;
};

}  // namespace Tolvar::Editor
