#pragma once
// The turns of this level attempt, to take back and make again: every accepted press records
// the board as it stood before it; an undo puts the last such board back (the block turns back,
// broken crystals stand again, gone sources come back) and a redo makes the taken-back turn
// again, until the next new turn. Z, Ctrl+Z or the keyboard's undo key undo, Ctrl+Y or
// Ctrl+Shift+Z redo, and the HUD has a button for undo.
//
// A step is refused, with no effect, while the board moves (a turn, a break, a shrink), during
// a lesson, while a popup is open, and once the level is won or lost. The countdown runs on
// whatever is taken back. The history lives with the level's scene and is never stored: a
// closed app starts the level afresh.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Image.h"
#include "Undo/BoardSnapshot.h"

namespace Tolvar::Undo {

class BoardHistory : public Engine::Component {
  public:
    static BoardHistory* Instance();

    // The undo button's icon, set by the HUD: faint while there is nothing to take back or a
    // lesson runs. May stay null.
    Engine::Image* undoIcon = nullptr;
    static constexpr float FaintAlpha = 0.4f;

    // Whether a step may be taken now (the board at rest, no lesson, no popup, still playing).
    static bool IsMomentForAStep();

    // True when the step was taken.
    bool Undo();
    bool Redo();
    void OnButtonUndoClicked() { Undo(); }

    int UndoSteps() const { return static_cast<int>(undoStack.size()); }
    int RedoSteps() const { return static_cast<int>(redoStack.size()); }
    // Steps taken in this attempt, for whatever counts presses: each costs one.
    int UndosTaken() const { return undosTaken; }
    int RedosTaken() const { return redosTaken; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnTurnStarting();
    bool Step(std::vector<BoardSnapshot>& from, std::vector<BoardSnapshot>& to, bool redo);

    std::vector<BoardSnapshot> undoStack;
    std::vector<BoardSnapshot> redoStack;
    void ShowIcon();

    bool iconFaint = false;
    int undosTaken = 0;
    int redosTaken = 0;
};

}  // namespace Tolvar::Undo
