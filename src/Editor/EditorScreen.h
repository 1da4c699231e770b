#pragma once
// The editor: one of the player's levels on a board of cells to tap, the board's size and
// countdown, a palette of every piece, the turn and gate tools, and the editor's own undo and
// redo. Every change is stored at once (LevelEditing). A scene of its own over My levels.

#include <optional>
#include <string>
#include <vector>

#include "Editor/LevelEditing.h"
#include "Editor/ProofOutcome.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Scene.h"
#include "Engine/Text.h"
#include "Popup/ScenePopup.h"

namespace Tolvar::Editor {

class EditorScreen : public UI::ScenePopup {
  public:
    static constexpr const char* SceneName = "LevelEditor";
    static constexpr float TimerStep = 10;

    static void Build(Engine::Scene& scene);
    // Loads the editor on the stored level `id`.
    static void Open(int id);
    static EditorScreen* Instance();

    // Set by the builder.
    Engine::GameObject* boardArea = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* proofText = nullptr;
    Engine::Text* widthText = nullptr;
    Engine::Text* heightText = nullptr;
    Engine::Text* timerText = nullptr;
    Engine::Text* facingText = nullptr;
    Engine::Text* message = nullptr;
    std::vector<Engine::Image*> kindButtons;    // in the palette's order
    std::vector<Engine::Image*> colourButtons;  // none, then 0..7
    Engine::Image* undoButton = nullptr;
    Engine::Image* redoButton = nullptr;
    Engine::Image* shareButton = nullptr;  // dimmed while the level is not proven

    // The level open; none when it could not be read.
    const LevelEditing* Editing() const { return editing ? &*editing : nullptr; }
    const LevelEditing::Tool& Tool() const { return tool; }
    // The cell's button (row, column), or a gate's slot; null when there is none.
    Engine::GameObject* CellObject(int row, int column) const;
    Engine::GameObject* GateObject(Engine::Int2 gate) const;

    void OnCellPressed(int row, int column);
    void OnGatePressed(Engine::Int2 gate);
    void OnKindPressed(PiecePalette::Kind kind);
    void OnColourPressed(int colour);
    void OnFacingPressed();
    void OnSizePressed(int columnsBy, int rowsBy);
    void OnTimerPressed(int by);
    void OnUndoPressed();
    void OnRedoPressed();
    // Plays the level in the game scene; its stars are kept with it.
    void OnTestPressed();
    // Proves the level; the answer is stored with it the moment it is known.
    void OnProvePressed();
    // A proven level only: its code and link to the share sheet, or to the clipboard.
    void OnSharePressed();
    static constexpr const char* LinkCopied = "Link copied";
    static constexpr const char* ProveFirst = "Prove the level before sharing it";
    void OnButtonCloseClicked();
    void OnBackKey() override { OnButtonCloseClicked(); }
    void ShowMessage(const std::string& text);

    static std::string FacingName(int facing);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The cells and slots for the board's size, then what stands on them.
    void MakeBoard();
    void DrawPieces();
    void DrawPiece(Engine::GameObject* cell, const BlockInput& piece, float side);
    void ShowTexts();
    void ShowPalette();
    // After an edit: the board, the texts, the buttons.
    void Changed(bool sizeChanged);
    void Proved(const ProofOutcome& outcome, const std::string& provenOf);

    std::optional<LevelEditing> editing;
    LevelEditing::Tool tool;
    Engine::GameObject* board = nullptr;
    int madeColumns = 0;
    int madeRows = 0;
    std::vector<Engine::GameObject*> cells;  // row * columns + column
    std::vector<std::pair<Engine::Int2, Engine::GameObject*>> slots;
    std::vector<Engine::GameObject*> marks;  // what DrawPieces made
};

}  // namespace Tolvar::Editor
