/*
 * Runs the level editor screen: it lays the widgets out in code, then turns presses into edits on
 * one LevelEditing and redraws from its level. A press changes either the tool (kind, colour,
 * facing) or the level, and a level edit that reports a change goes on to Changed, which brings
 * the board, the texts and the palette up to date. The level's id crosses the scene load in
 * ProcessState, so Open must write it before Start reads it. With no readable level the editing
 * state stays empty, and the handlers test for that before they touch the level. Testing, proving
 * and sharing answer later through callbacks, which must cope with this screen being gone by then.
 */
#include "Editor/EditorScreen.h"

#include <algorithm>

#include "BaseControllers/SceneLoaderManager.h"
#include "Core/SceneInstance.h"
#include "Data/BlockColor.h"
#include "Editor/BoardPicture.h"
#include "Editor/MyLevelStore.h"
#include "Editor/MyLevelsScreen.h"
#include "Editor/ProofPopup.h"
#include "Editor/ReceivedLevels.h"
#include "Editor/TestPlay.h"
#include "Editor/WholeCanvas.h"
#include "Engine/Prefab.h"
#include "Engine/ProcessState.h"
#include "Engine/SceneManager.h"
#include "Engine/ShareSheet.h"
#include "Share/LevelCode.h"
#include "Share/LevelLink.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"
#include "Utils/Utils.h"

namespace Tolvar::Editor {

using W = UI::ScreenKit;
using Kind = PiecePalette::Kind;
using Engine::Vec2;

namespace {
// Everything stays within 880 reference pixels of width: what a 19.5:9 phone shows of the
// 1080-wide canvas.
constexpr float kBoardSide = 840;
constexpr Engine::Color kCellA{0.13f, 0.17f, 0.38f, 1};
constexpr Engine::Color kCellB{0.16f, 0.21f, 0.44f, 1};
// At 22% opacity an empty slot is only a hint, while a placed gate is drawn in full white.
constexpr Engine::Color kSlotEmpty{0.55f, 0.95f, 1.0f, 0.22f};
constexpr Engine::Color kSoft{0.78f, 0.84f, 1.0f, 1};
constexpr Engine::Color kProven{0.55f, 1.0f, 0.62f, 1};
// Dims a button by tint only. The button still takes presses, so its handler has to refuse by
// itself.
constexpr Engine::Color kDimmed{1, 1, 1, 0.35f};
// The facings' turns on screen: Up, Right, Down, Left (clockwise).
constexpr float kDegrees[4] = {0, -90, 180, 90};
// The same order as kDegrees and FacingName: index 1 is -90 degrees, {1, 0} and "Right". The three
// tables must change together, or a source's notch would disagree with its body.
constexpr Vec2 kFacing[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// Carries the id over the scene load, since the EditorScreen that will read it does not exist yet
// when Open runs.
struct Opening {
    int id = 0;
};

// Serves both the palette's icons and the default case of DrawPiece. The red crystal stands for
// crystals of every colour in the palette; on the board DrawPiece picks the sprite by the piece's
// own colour.
std::string KindSprite(Kind kind) {
    switch (kind) {
        case Kind::Source:
            return "source_body";
        case Kind::Crystal:
            return "crystal_red";
        case Kind::OneSided:
            return "bounce_one";
        case Kind::ShapeL:
            return "bounce_l";
        case Kind::Straight:
            return "bounce_straight";
        case Kind::Crate:
            return "barrier";
        case Kind::GatePair:
            return "teleport_gate";
        case Kind::Turn:
            return "icon_reload";
    }
    return {};
}

// Builds the object name from the label with its spaces taken out. Build uses it once to create
// the button and again to find it by path, so both uses must give the same string.
std::string NameOf(Kind kind) {
    std::string label = PiecePalette::Label(kind);
    label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
    return "Kind" + label;
}

}  // namespace

// Wraps any integer into 0..3, negatives too: -1 becomes (-1 + 4) % 4 = 3, "Left", and 5 becomes
// 1, "Right". A plain % would leave -1 negative and index before the table.
std::string EditorScreen::FacingName(int facing) {
    static const char* names[4] = {"Up", "Right", "Down", "Left"};
    return names[((facing % 4) + 4) % 4];
}

// The id is stored before the load begins because Start picks it up from there. Without a loader
// the id is kept but no scene is loaded.
void EditorScreen::Open(int id) {
    Engine::ProcessState::Get<Opening>().id = id;
    if (auto* loader = Controller::SceneLoaderManager::Instance()) {
        loader->LoadSceneAndActive(SceneName);
    }
}

EditorScreen* EditorScreen::Instance() {
    return Core::SceneInstance<EditorScreen>::Get();
}

// Works in two passes: the builder first collects the layout, then Build(root) makes the objects
// and the editor's pointers are looked up by path. The names given in the first pass must
// therefore match the paths in the second. The editor component is added before the layout because
// the button callbacks capture it.
void EditorScreen::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 44);
    Engine::GameObject* root = &canvas->gameObject();
    root->AddComponent<WholeCanvas>();
    auto* editor = root->AddComponent<EditorScreen>();
    editor->mainCamera = camera;

    UI::ScreenBuilder screen("LevelEditor");
    screen.AddBackdrop("Backdrop");
    screen.AddImage("Background", "bg_screen").Stretch();
    screen.AddFill("SafeArea");
    screen.AddFill("Panel").In("SafeArea");
    const std::string panel = "SafeArea/Panel";
    screen.AddButton("ButtonClose", "button_round")
        .In(panel)
        .Anchor(W::Top)
        .At({-370, -95})
        .Size({120, 120})
        .Icon("icon_close")
        .OnPress([editor] { editor->OnButtonCloseClicked(); });
    screen.AddText("Title", "")
        .In(panel)
        .Anchor(W::Top)
        .At({0, -80})
        .Size({620, 100})
        .Font(70)
        .Color(W::Gold)
        .Bold();
    screen.AddText("Proof", "")
        .In(panel)
        .Anchor(W::Top)
        .At({0, -165})
        .Size({760, 60})
        .Font(44)
        .Color(kSoft);
    screen.AddRect("BoardArea")
        .In(panel)
        .Anchor(W::Top)
        .At({0, -650})
        .Size({kBoardSide, kBoardSide});

    // The board's size and countdown: a value between a minus and a plus.
    struct Stepper {
        const char* name;
        const char* label;
        float x;
        std::function<void(int)> step;
    };
    // One table drives all three steppers. Width and Height share OnSizePressed and pass 0 for the
    // side that stays.
    const std::vector<Stepper> steppers{
        {"Width", "Width", -290, [editor](int by) { editor->OnSizePressed(by, 0); }},
        {"Height", "Height", 0, [editor](int by) { editor->OnSizePressed(0, by); }},
        {"Timer", "Countdown", 290, [editor](int by) { editor->OnTimerPressed(by); }},
    };
    // The group's name plus "Step" is part of the paths looked up later, such as WidthStep/Value.
    // Each callback takes its own copy of the step function, because this table is gone when Build
    // returns.
    for (const Stepper& s : steppers) {
        const std::string group = std::string(s.name) + "Step";
        screen.AddRect(group).In(panel).Anchor(W::Top).At({s.x, -1150}).Size({290, 150});
        const std::string in = panel + "/" + group;
        screen.AddText("Label", s.label).In(in).At({0, 48}).Size({290, 50}).Font(34).Color(kSoft);
        screen.AddButton("Less", "button_grey")
            .In(in)
            .At({-102, -25})
            .Size({80, 84})
            .Label("-")
            .OnPressAtOnce([step = s.step] { step(-1); });
        screen.AddText("Value", "").In(in).At({0, -25}).Size({124, 80}).Font(42).Bold();
        screen.AddButton("More", "button_grey")
            .In(in)
            .At({102, -25})
            .Size({80, 84})
            .Label("+")
            .OnPressAtOnce([step = s.step] { step(1); });
    }

    // The palette: the kinds, then the colours and the facing.
    const std::vector<Kind>& kinds = PiecePalette::Kinds();
    const float kindStep = 108;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Kind kind = kinds[i];
        // 3.5 centres a row of eight: the first button lies at -3.5 * 108 = -378 and the last at
        // 378. Another number of kinds needs another offset, and a wider row would soon pass the
        // 880 pixels.
        const float x = (static_cast<float>(i) - 3.5f) * kindStep;
        const std::string name = NameOf(kind);
        screen.AddButton(name, "button_grey")
            .In(panel)
            .Anchor(W::Top)
            .At({x, -1310})
            .Size({100, 100})
            .Icon(KindSprite(kind))
            .OnPressAtOnce([editor, kind] { editor->OnKindPressed(kind); });
        screen.AddText(name + "Label", PiecePalette::Label(kind))
            .In(panel)
            .Anchor(W::Top)
            .At({x, -1386})
            .Size({108, 36})
            .Font(24)
            .Color(kSoft);
    }
    // Colour -1 means no colour, so names and list places are shifted by one: Colour0 is "none"
    // and Colour1 is colour 0. The nine swatches run from x = -400 to -400 + 72 * 8 = 176, which
    // leaves room for the facing button.
    for (int colour = -1; colour < 8; ++colour) {
        const float x = -400 + 72.0f * static_cast<float>(colour + 1);
        screen.AddButton("Colour" + std::to_string(colour + 1), "")
            .In(panel)
            .Anchor(W::Top)
            .At({x, -1470})
            .Size({60, 60})
            .Label(colour < 0 ? "-" : "")
            .OnPressAtOnce([editor, colour] { editor->OnColourPressed(colour); });
    }
    screen.AddButton("Facing", "button_blue")
        .In(panel)
        .Anchor(W::Top)
        .At({345, -1470})
        .Size({170, 84})
        .OnPressAtOnce([editor] { editor->OnFacingPressed(); });
    screen.AddText("Value", "").In(panel + "/Facing").At({0, 4}).Size({160, 76}).Font(36).Bold();

    screen.AddButton("ButtonUndo", "button_blue")
        .In(panel)
        .Anchor(W::Top)
        .At({-348, -1610})
        .Size({164, 110})
        .Icon("icon_undo")
        .OnPressAtOnce([editor] { editor->OnUndoPressed(); });
    screen.AddButton("ButtonRedo", "button_blue")
        .In(panel)
        .Anchor(W::Top)
        .At({-174, -1610})
        .Size({164, 110})
        .Label("Redo")
        .OnPressAtOnce([editor] { editor->OnRedoPressed(); });
    screen.AddButton("ButtonTest", "button_green")
        .In(panel)
        .Anchor(W::Top)
        .At({0, -1610})
        .Size({164, 110})
        .Label("Test")
        .OnPress([editor] { editor->OnTestPressed(); });
    screen.AddButton("ButtonProve", "button_green")
        .In(panel)
        .Anchor(W::Top)
        .At({174, -1610})
        .Size({164, 110})
        .Label("Prove")
        .OnPress([editor] { editor->OnProvePressed(); });
    screen.AddButton("ButtonShare", "button_blue")
        .In(panel)
        .Anchor(W::Top)
        .At({348, -1610})
        .Size({164, 110})
        .Label("Share")
        .OnPress([editor] { editor->OnSharePressed(); });
    screen.AddText("Message", "")
        .In(panel)
        .Anchor(W::Top)
        .At({0, -1730})
        .Size({880, 60})
        .Font(40)
        .Color(kSoft);
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    editor->popupPanelGO = built.Object(panel);
    editor->title = built.Get<Engine::Text>(panel + "/Title");
    editor->proofText = built.Get<Engine::Text>(panel + "/Proof");
    editor->boardArea = built.Object(panel + "/BoardArea");
    editor->widthText = built.Get<Engine::Text>(panel + "/WidthStep/Value");
    editor->heightText = built.Get<Engine::Text>(panel + "/HeightStep/Value");
    editor->timerText = built.Get<Engine::Text>(panel + "/TimerStep/Value");
    editor->facingText = built.Get<Engine::Text>(panel + "/Facing/Value");
    editor->message = built.Get<Engine::Text>(panel + "/Message");
    // Filled in the order of PiecePalette::Kinds(), because ShowPalette pairs button i with kind
    // i.
    for (Kind kind : kinds) {
        editor->kindButtons.push_back(built.Get<Engine::Image>(panel + "/" + NameOf(kind)));
    }
    for (int colour = -1; colour < 8; ++colour) {
        Engine::Image* swatch =
            built.Get<Engine::Image>(panel + "/Colour" + std::to_string(colour + 1));
        // Takes the tint from the same function DrawPiece uses, so a swatch matches the pieces it
        // places.
        swatch->color = BoardPicture::ColourOf(colour);
        editor->colourButtons.push_back(swatch);
    }
    editor->undoButton = built.Get<Engine::Image>(panel + "/ButtonUndo");
    editor->redoButton = built.Get<Engine::Image>(panel + "/ButtonRedo");
    editor->shareButton = built.Get<Engine::Image>(panel + "/ButtonShare");
}

// Registers this screen for Instance(); OnDestroy releases it again.
void EditorScreen::Awake() {
    Core::SceneInstance<EditorScreen>::Take(this);
    ScenePopup::Awake();
}

void EditorScreen::OnDestroy() {
    Core::SceneInstance<EditorScreen>::Release(this);
}

// When the level cannot be opened, the editing state stays empty and no board is made. Otherwise
// Changed(true) makes the first board.
void EditorScreen::Start() {
    OnOpenImmediately(SceneName);
    editing = LevelEditing::Open(Engine::ProcessState::Get<Opening>().id);
    if (!editing) {
        ShowMessage("This level could not be read");
        return;
    }
    Changed(true);
}

// Checks against the size the buttons were made for, not the level's present size, because the
// index is into the made cells. On a board 6 columns wide, row 2, column 3 is 2 * 6 + 3 = 15.
Engine::GameObject* EditorScreen::CellObject(int row, int column) const {
    if (row < 0 || row >= madeRows || column < 0 || column >= madeColumns) return nullptr;
    return cells[static_cast<std::size_t>(row * madeColumns + column)];
}

// Each gate has two slots, one at either end of its row or column. The search returns the first
// one made: the left one for a row, the bottom one for a column.
Engine::GameObject* EditorScreen::GateObject(Engine::Int2 gate) const {
    for (const auto& [at, object] : slots) {
        if (at == gate) return object;
    }
    return nullptr;
}

// Needs an open level. It leaves the cells empty and the slots untinted, so DrawPieces has to
// follow, as it does in Changed.
void EditorScreen::MakeBoard() {
    if (board != nullptr) Engine::Destroy(board);
    cells.clear();
    slots.clear();
    // The marks are children of the old cells and go with the old board, so only the pointers are
    // dropped here. Keeping them would make DrawPieces destroy them again.
    marks.clear();
    const EditorLevel& level = editing->Level();
    madeColumns = level.columns;
    madeRows = level.rows;
    board = &W::Rect(boardArea, "Board", {0, 0}, {kBoardSide, kBoardSide})->gameObject();
    const float cell = BoardPicture::CellSide(level, kBoardSide);
    const Vec2 size{cell * static_cast<float>(level.columns),
                    cell * static_cast<float>(level.rows)};
    // Gives a cell's centre measured from the middle of the board. With 6 columns and a cell of
    // 100, column 0 lies at 50 - 300 = -250 and column 5 at 250. Row 0 is the bottom row, since y
    // grows upwards.
    const auto centreOf = [&](float row, float column) {
        return Vec2{(column + 0.5f) * cell - size.x / 2, (row + 0.5f) * cell - size.y / 2};
    };
    for (int row = 0; row < level.rows; ++row) {
        for (int column = 0; column < level.columns; ++column) {
            W::ButtonParts parts = W::InstantButton(
                board, "Cell-" + std::to_string(row) + "-" + std::to_string(column), "",
                centreOf(static_cast<float>(row), static_cast<float>(column)),
                {cell * 0.96f, cell * 0.96f}, [this, row, column] { OnCellPressed(row, column); });
            parts.object->GetComponent<Engine::Image>()->color =
                (row + column) % 2 == 0 ? kCellA : kCellB;
            parts.press->percentScale = 100;  // the cell stays still; what stands on it changes
            cells.push_back(parts.object);
        }
    }
    // Adds one slot whose press carries the gate's value, so either end toggles the same gate. The
    // running slot count at the end of the name keeps the two ends apart.
    const auto addSlot = [&](Engine::Int2 gate, Vec2 at, float degrees) {
        W::ButtonParts parts = W::InstantButton(
            board,
            "Gate-" + std::to_string(gate.x) + "-" + std::to_string(gate.y) + "-" +
                std::to_string(slots.size()),
            "teleport_gate", at, {cell * 0.8f, cell * 0.4f}, [this, gate] { OnGatePressed(gate); });
        parts.object->transform().SetLocalRotationZ(degrees);
        slots.push_back({gate, parts.object});
    };
    for (int row = 0; row < level.rows; ++row) {
        const float y = centreOf(static_cast<float>(row), 0).y;
        // The centre lies 0.3 of a cell beyond the edge and the slot is 0.4 thick, so it covers
        // 0.1 to 0.5 of a cell outside the board and stays clear of the cell buttons.
        addSlot({row + 1, 0}, {-size.x / 2 - cell * 0.3f, y}, 90);
        addSlot({row + 1, 0}, {size.x / 2 + cell * 0.3f, y}, -90);
    }
    for (int column = 0; column < level.columns; ++column) {
        const float x = centreOf(0, static_cast<float>(column)).x;
        addSlot({0, column + 1}, {x, -size.y / 2 - cell * 0.3f}, 180);
        addSlot({0, column + 1}, {x, size.y / 2 + cell * 0.3f}, 0);
    }
}

// Draws one piece as children of its cell and records each image in marks, which is how the next
// DrawPieces finds them to remove. A piece that matches no palette kind is left undrawn.
void EditorScreen::DrawPiece(Engine::GameObject* cell, const BlockInput& piece, float side) {
    const std::optional<Kind> kind = PiecePalette::KindOf(piece);
    if (!kind) return;
    const int facing = ((piece.directionNum % 4) + 4) % 4;
    const auto mark = [&](const std::string& sprite, float scale, Engine::Color color,
                          float degrees) {
        Engine::Image* image =
            W::Picture(cell, "Piece", sprite, {0, 0}, {side * scale, side * scale}, color);
        // The picture lies over the cell's button, so it must let presses through; otherwise an
        // occupied cell could not be tapped.
        image->raycastTarget = false;
        image->transform().SetLocalRotationZ(degrees);
        marks.push_back(&image->gameObject());
        return image;
    };
    const Engine::Color colour = BoardPicture::ColourOf(piece.colorNum);
    switch (*kind) {
        case Kind::Source: {
            mark("source_body", 0.86f, colour, kDegrees[facing]);
            // The notch shows the facing by its place: for "Right" it sits 0.36 of a cell to the
            // right of the centre.
            Engine::Image* notch = W::Picture(cell, "Notch", "", kFacing[facing] * (side * 0.36f),
                                              {side * 0.2f, side * 0.2f}, Engine::Color::White());
            notch->raycastTarget = false;
            marks.push_back(&notch->gameObject());
            break;
        }
        case Kind::Crystal:
            // The crystal sprites are already coloured, so the tint stays white; tinting them as
            // well would colour them twice.
            mark("crystal_" + Base::Utils::ColorName(static_cast<Data::BlockColor>(piece.colorNum)),
                 0.8f, Engine::Color::White(), 0);
            break;
        case Kind::Crate:
            mark("barrier", 0.9f, Engine::Color::White(), 0);
            break;
        default:
            // A negative colour means the piece has none, and it is then shown in the sprite's own
            // colours.
            mark(KindSprite(*kind), 0.9f, piece.colorNum >= 0 ? colour : Engine::Color::White(),
                 kDegrees[facing]);
            break;
    }
}

// Removes all earlier marks and draws every piece anew, so a removed or turned piece leaves
// nothing behind. The cells must already fit the level's size.
void EditorScreen::DrawPieces() {
    for (Engine::GameObject* made : marks) Engine::Destroy(made);
    marks.clear();
    const EditorLevel& level = editing->Level();
    const float side = BoardPicture::CellSide(level, kBoardSide);
    for (const BlockInput& piece : level.pieces) {
        // For a piece, coordX is the row and coordY the column; swapping them would mirror the
        // board across its diagonal.
        if (Engine::GameObject* cell = CellObject(piece.coordX, piece.coordY)) {
            DrawPiece(cell, piece, side);
        }
    }
    const bool placingGates = tool.kind == Kind::GatePair;
    for (const auto& [gate, object] : slots) {
        const bool present =
            std::find(level.gates.begin(), level.gates.end(), gate) != level.gates.end();
        object->GetComponent<Engine::Image>()->color =
            present ? Engine::Color::White() : kSlotEmpty;
        // Empty slots show, and take presses, only while the gate tool is chosen.
        object->SetActive(present || placingGates);
    }
}

void EditorScreen::ShowTexts() {
    const EditorLevel& level = editing->Level();
    title->text = MyLevelsScreen::TitleOf(editing->Id(), level);
    proofText->text = level.ProofText();
    proofText->color = level.IsProven() ? kProven : kSoft;
    widthText->text = std::to_string(level.columns);
    heightText->text = std::to_string(level.rows);
    timerText->text = std::to_string(level.timer) + " s";
    undoButton->color = editing->History().CanUndo() ? Engine::Color::White() : kDimmed;
    redoButton->color = editing->History().CanRedo() ? Engine::Color::White() : kDimmed;
    shareButton->color = level.IsProven() ? Engine::Color::White() : kDimmed;
}

// Swatch i stands for colour i - 1, so colour 2 enlarges the fourth swatch and "no colour" the
// first.
void EditorScreen::ShowPalette() {
    const std::vector<Kind>& kinds = PiecePalette::Kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        kindButtons[i]->sprite =
            Engine::Sprite(kinds[i] == tool.kind ? "button_green" : "button_grey");
    }
    for (std::size_t i = 0; i < colourButtons.size(); ++i) {
        const bool chosen = static_cast<int>(i) - 1 == tool.colour;
        colourButtons[i]->transform().SetLocalScale(chosen ? Engine::Vec3{1.25f, 1.25f, 1}
                                                           : Engine::Vec3::One());
    }
    facingText->text = FacingName(tool.facing);
}

// Needs an open level. The sizes are compared even when the caller passes false, because undo and
// redo can bring back another size. The board is remade first, since DrawPieces puts the pieces on
// its cells.
void EditorScreen::Changed(bool sizeChanged) {
    if (sizeChanged || madeColumns != editing->Level().columns ||
        madeRows != editing->Level().rows) {
        MakeBoard();
    }
    DrawPieces();
    ShowTexts();
    ShowPalette();
}

void EditorScreen::OnCellPressed(int row, int column) {
    if (editing && editing->TapCell(row, column, tool)) Changed(false);
}

void EditorScreen::OnGatePressed(Engine::Int2 gate) {
    if (editing && editing->TapGate(gate)) Changed(false);
}

// Choosing a source or crystal while no colour is set falls back to colour 0. The full Changed is
// needed, not just ShowPalette, because the empty gate slots appear or vanish with the chosen
// kind.
void EditorScreen::OnKindPressed(Kind kind) {
    tool.kind = kind;
    if (PiecePalette::NeedsColour(kind) && tool.colour < 0) tool.colour = 0;
    if (editing) Changed(false);
}

// The other half of the colour rule in OnKindPressed: a kind that needs a colour refuses "none",
// and the tool keeps the colour it had.
void EditorScreen::OnColourPressed(int colour) {
    if (colour < 0 && PiecePalette::NeedsColour(tool.kind)) {
        ShowMessage("A source or a crystal has a colour");
        return;
    }
    tool.colour = colour;
    ShowMessage("");
    if (editing) Changed(false);
}

// Goes clockwise and wraps from 3 back to 0. Only the palette is redrawn, because the tool's
// facing alters nothing on the board by itself.
void EditorScreen::OnFacingPressed() {
    tool.facing = (tool.facing + 1) % 4;
    if (editing) ShowPalette();
}

void EditorScreen::OnSizePressed(int columnsBy, int rowsBy) {
    if (!editing) return;
    const EditorLevel& level = editing->Level();
    if (editing->Resize(level.columns + columnsBy, level.rows + rowsBy)) Changed(true);
}

// From 125, plus gives (12 + 1) * 10 = 130 and minus gives (13 - 1) * 10 = 120; from 120 they give
// 130 and 110. Minus rounds up first, so an uneven value drops to the ten just below it and not
// one further.
void EditorScreen::OnTimerPressed(int by) {
    if (!editing) return;
    // TimerStep is a float; the rounding below relies on integer division.
    const int step = static_cast<int>(TimerStep);
    const int timer = editing->Level().timer;
    // Steps land on whole tens.
    const int next = by > 0 ? (timer / step + 1) * step : ((timer + step - 1) / step - 1) * step;
    if (editing->SetTimer(next)) Changed(false);
}

void EditorScreen::OnUndoPressed() {
    if (editing && editing->Undo()) Changed(false);
}

void EditorScreen::OnRedoPressed() {
    if (editing && editing->Redo()) Changed(false);
}

void EditorScreen::ShowMessage(const std::string& text) {
    if (message != nullptr) message->text = text;
}

// Starts a test with the proven fewest taps, or -1 when there is no valid proof.
void EditorScreen::OnTestPressed() {
    if (!editing) return;
    const EditorLevel& level = editing->Level();
    const int id = editing->Id();
    // Back from the game scene, the editor opens again on its own, on this level.
    TestPlay::Start(
        level.ToLevelData(), level.IsProven() ? level.proof.taps : -1,
        [id](int stars, int /*taps*/) {
            // The callback holds only the id and opens the stored level afresh, because this
            // screen may no longer exist when the test ends. If the level cannot be opened, the
            // stars are dropped.
            if (std::optional<LevelEditing> played = LevelEditing::Open(id))
                played->KeepStars(stars);
        },
        SceneName, MyLevelsScreen::TitleOf(id, level));
}

// The catalogue line is taken before the proof starts, so the verdict stays tied to the board that
// was proven even if the level changes meanwhile.
void EditorScreen::OnProvePressed() {
    if (!editing) return;
    const std::string provenOf = editing->Level().CatalogueLine();
    const int id = editing->Id();
    Engine::Ref<EditorScreen> self(this);
    ProofPopup::Open(editing->Level().ToLevelData(), [self, id, provenOf](ProofOutcome outcome) {
        if (self && self->editing && self->editing->Id() == id) {
            self->Proved(outcome, provenOf);
        } else {
            // The editor is gone or shows another level, so the answer goes to the stored level by
            // its id and is not lost.
            ReceivedLevels::StoreProof(id, outcome, provenOf);
        }
    });
}

void EditorScreen::OnSharePressed() {
    if (!editing) return;
    const EditorLevel& level = editing->Level();
    if (!level.IsProven()) {
        // A board won before any tap has nothing to share; saying "prove it" would mislead.
        const bool wonAtStart = level.proof.verdict == EditorLevel::Verdict::WonAtStart &&
                                level.proof.provenOf == level.CatalogueLine();
        // The won-at-start verdict counts only while its line equals the present board's. After an
        // edit it is out of date, and the usual request to prove is shown.
        ShowMessage(wonAtStart ? level.ProofText() : ProveFirst);
        return;
    }
    std::string error;
    const std::string code =
        Share::LevelCode::Encode(level.ToLevelData(), level.proof.taps, &error);
    // An empty code means the level could not be encoded; the reason is in error, and nothing is
    // offered.
    if (code.empty()) {
        ShowMessage(error);
        return;
    }
    Engine::Ref<EditorScreen> self(this);
    Engine::ShareSheet::Offer(
        "A Lumora level, won in " + std::to_string(level.proof.taps) + " taps at best: " + code,
        Share::LevelLink::LinkFor(code), [self](Engine::ShareResult result) {
            // The share sheet may answer after the editor has closed, hence the guarded reference.
            if (!self) return;
            switch (result) {
                case Engine::ShareResult::Copied:
                    self->ShowMessage(LinkCopied);
                    break;
                case Engine::ShareResult::Failed:
                    self->ShowMessage("The link could not be shared");
                    break;
                case Engine::ShareResult::Shared:
                case Engine::ShareResult::Dropped:
                    self->ShowMessage("");
                    break;
            }
        });
}

// Expects an open level, which the caller has checked. An outcome without a verdict stores
// nothing, so the earlier proof stands; of these only an unsupported board gets a message.
void EditorScreen::Proved(const ProofOutcome& outcome, const std::string& provenOf) {
    const std::optional<EditorLevel::Verdict> verdict = ReceivedLevels::VerdictOf(outcome);
    if (!verdict) {
        if (outcome.kind == ProofOutcome::Kind::Unsupported) {
            ShowMessage("This board cannot be proven");
        }
        return;
    }
    editing->SetProof(*verdict, outcome.fewest, provenOf);
    // A proof moves no piece, so the texts and the dimming of the share button are all that need
    // refreshing.
    ShowTexts();
}

// Also answers the back key.
void EditorScreen::OnButtonCloseClicked() {
    // A new level left as it was made would pile up in the list: it goes again, in one write.
    if (editing && editing->Level().IsUntouched()) {
        MyLevelStore::Remove(editing->Id());
        // With the level removed, the editing state is emptied too, so further presses find
        // nothing to edit and a second close does not remove it again.
        editing.reset();
    }
    // Back from a test the editor stands alone: My levels comes in its place.
    if (!Engine::SceneManager::IsLoaded(MyLevelsScreen::SceneName)) {
        if (auto* loader = Controller::SceneLoaderManager::Instance()) {
            Engine::StartTask(*loader,
                              loader->LoadScene(MyLevelsScreen::SceneName, false, true, nullptr));
        }
        return;
    }
    // My levels is still loaded underneath, so closing is enough. The list is refreshed because
    // the level may have been changed or removed here.
    OnClose([] {
        if (MyLevelsScreen* list = MyLevelsScreen::Instance()) list->Refresh();
    });
}

}  // namespace Tolvar::Editor
