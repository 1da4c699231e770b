// The editor's undo and redo: back and forth through the board's content, a new change
// forgetting what was undone, the proof left where it is.

#include <gtest/gtest.h>

#include "Editor/EditHistory.h"
#include "Editor/PiecePalette.h"

namespace Tolvar::Editor::Tests {
namespace {

using Kind = PiecePalette::Kind;

TEST(EditHistory, StepsBackAndForthThroughEveryKindOfChange) {
    EditorLevel level;
    EditHistory history;
    // seen[i] is the board after i changes, with the untouched one at index 0.
    std::vector<EditorLevel> seen{level};
    // Record takes the board as it was before the edit, so the copy must be made first. A failed
    // ASSERT_TRUE leaves only this lambda, with nothing recorded or added to seen.
    const auto change = [&](auto edit) {
        EditorLevel before = level;
        ASSERT_TRUE(edit(level));
        history.Record(before);
        seen.push_back(level);
    };
    change(
        [](EditorLevel& l) { return l.Place(*PiecePalette::PieceOf(Kind::Source, 2, 0, 1, 1)); });
    // Turn, and Remove at the end, name the cell (1, 1), so they depend on the piece placed before
    // them.
    change([](EditorLevel& l) { return l.Turn(1, 1); });
    change([](EditorLevel& l) { return l.ToggleGate({3, 0}); });
    change([](EditorLevel& l) { return l.Resize(8, 5); });
    change([](EditorLevel& l) { return l.SetTimer(300); });
    change([](EditorLevel& l) { return l.Remove(1, 1); });

    // Six changes make seven entries: i runs from 6 down to 1 and compares with seen[5] to
    // seen[0].
    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.Undo(level));
        EXPECT_EQ(level, seen[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_FALSE(history.CanUndo());
    // An undo with nothing left returns false and leaves the board as it is.
    EXPECT_FALSE(history.Undo(level));
    EXPECT_EQ(level, seen[0]);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        ASSERT_TRUE(history.Redo(level));
        EXPECT_EQ(level, seen[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(history.Redo(level));
}

TEST(EditHistory, ANewChangeForgetsWhatWasUndone) {
    EditorLevel level;
    EditHistory history;
    EditorLevel before = level;
    ASSERT_TRUE(level.SetTimer(200));
    history.Record(before);
    ASSERT_TRUE(history.Undo(level));
    EXPECT_TRUE(history.CanRedo());
    before = level;
    ASSERT_TRUE(level.SetTimer(90));
    history.Record(before);
    EXPECT_FALSE(history.CanRedo());
    // The refused redo must not touch the board either, so the timer stays at 90.
    EXPECT_FALSE(history.Redo(level));
    EXPECT_EQ(level.timer, 90);
}

TEST(EditHistory, KeepsTheProofAndStarsWhereTheyAre) {
    EditorLevel level;
    EditHistory history;
    const std::string emptyBoard = level.CatalogueLine();
    EditorLevel before = level;
    ASSERT_TRUE(level.Place(BlockInput(0, 0, 40, 0, -1)));
    history.Record(before);
    // Set after Record, so the recorded copy has neither this proof nor these stars; an undo that
    // put back the whole copy would lose them. The proof carries the catalogue line of its board,
    // so IsProven turns false when the board differs and true once redo brings it back.
    level.proof = {EditorLevel::Verdict::Proven, 3, level.CatalogueLine()};
    level.stars = 2;
    ASSERT_TRUE(history.Undo(level));
    EXPECT_EQ(level.CatalogueLine(), emptyBoard);
    EXPECT_FALSE(level.IsProven());
    EXPECT_EQ(level.stars, 2);
    ASSERT_TRUE(history.Redo(level));
    EXPECT_TRUE(level.IsProven()) << "the proven board is back";
}

TEST(EditHistory, HoldsItsLimitOfSteps) {
    EditorLevel level;
    EditHistory history;
    for (std::size_t i = 0; i < EditHistory::Limit + 5; ++i) {
        EditorLevel before = level;
        // Switching between 30 and 31 makes each pass a real change, whatever the timer starts at.
        ASSERT_TRUE(level.SetTimer(level.timer == 30 ? 31 : 30));
        history.Record(before);
    }
    std::size_t undone = 0;
    while (history.Undo(level)) ++undone;
    // Limit + 5 changes were recorded, yet only Limit of them can be undone.
    EXPECT_EQ(undone, EditHistory::Limit);
}

}  // namespace
}  // namespace Tolvar::Editor::Tests
