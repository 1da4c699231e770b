/*
 * Keeps two stacks of board contents with the newest step at the back. Record saves the state
 * before a change, and Undo and Redo each move one step across. Both save the current content on
 * the other stack before overwriting the level.
 */
#include "Editor/EditHistory.h"

namespace Tolvar::Editor {

EditHistory::Content EditHistory::Of(const EditorLevel& level) {
    return {level.columns, level.rows, level.timer, level.pieces, level.gates};
}

void EditHistory::Put(const Content& content, EditorLevel& level) {
    level.columns = content.columns;
    level.rows = content.rows;
    level.timer = content.timer;
    level.pieces = content.pieces;
    level.gates = content.gates;
}

void EditHistory::Record(const EditorLevel& before) {
    undo.push_back(Of(before));
    // The 201st step pushes out the oldest.
    if (undo.size() > Limit) undo.erase(undo.begin());
    redo.clear();
}

bool EditHistory::Undo(EditorLevel& level) {
    if (undo.empty()) return false;
    redo.push_back(Of(level));
    Put(undo.back(), level);
    undo.pop_back();
    return true;
}

bool EditHistory::Redo(EditorLevel& level) {
    if (redo.empty()) return false;
    undo.push_back(Of(level));
    Put(redo.back(), level);
    redo.pop_back();
    return true;
}

void EditHistory::Clear() {
    undo.clear();
    redo.clear();
}

}  // namespace Tolvar::Editor
