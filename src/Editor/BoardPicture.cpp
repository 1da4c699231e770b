/*
 * Draws a level from flat rectangles placed relative to the board's centre. Draw takes its scale
 * from CellSide, lays down a border and a floor, then adds a mark for each piece the palette knows
 * and two bars for each gate, all as children of the border object it returns. Rows grow along y
 * and y points up, so row 0 is the bottom one.
 */
#include "Editor/BoardPicture.h"

#include <algorithm>

#include "Data/BlockColor.h"
#include "Editor/PiecePalette.h"
#include "UI/ScreenKit.h"
#include "Utils/Utils.h"

namespace Tolvar::Editor {

using W = UI::ScreenKit;
using Engine::Vec2;

namespace {
constexpr Engine::Color kFloor{0.16f, 0.21f, 0.46f, 1};
constexpr Engine::Color kBorder{0.30f, 0.36f, 0.62f, 1};
constexpr Engine::Color kBounce{0.86f, 0.90f, 1.0f, 1};
constexpr Engine::Color kCrate{0.47f, 0.42f, 0.38f, 1};
constexpr Engine::Color kGate{0.55f, 0.95f, 1.0f, 1};
// The notch of a source, on the side it faces: Up, Right, Down, Left.
constexpr Vec2 kFacing[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
}  // namespace

// The longer side of the board decides, so cells stay square. With 5 columns, 4 rows and a side of
// 620, a cell is 620 / (5 + 1.2) = 100.
float BoardPicture::CellSide(const EditorLevel& level, float side) {
    // Room for a gate on each side: 0.6 of a cell.
    return side / (static_cast<float>(std::max(level.columns, level.rows)) + 1.2f);
}

Engine::Color BoardPicture::ColourOf(int colour) {
    // Every negative number is answered here, so the table lookup below is only asked for colours
    // from 0 up.
    if (colour < 0) return kBounce;
    Engine::Color shown = Base::Utils::GetHexColorOfBall1(static_cast<Data::BlockColor>(colour));
    shown.a = 1;  // the table's colours are for glows
    return shown;
}

Engine::GameObject* BoardPicture::Draw(Engine::GameObject* parent, const EditorLevel& level,
                                       float side) {
    const float cell = CellSide(level, side);
    const Vec2 size{cell * static_cast<float>(level.columns),
                    cell * static_cast<float>(level.rows)};
    // The border is 0.12 of a cell larger than the floor, which leaves a rim of 0.06 on each side.
    // It is made first because the floor and the marks become its children.
    Engine::GameObject* board =
        &W::Picture(parent, "Board", "", {0, 0}, size + Vec2{cell * 0.12f, cell * 0.12f}, kBorder)
             ->gameObject();
    W::Picture(board, "Floor", "", {0, 0}, size, kFloor);
    // Centre of a cell, measured from the middle of the board. With a cell of 100 and 5 columns,
    // column 0 is at 50 - 250 = -200 and column 4 at 450 - 250 = 200.
    const auto centreOf = [&](int row, int column) {
        return Vec2{(static_cast<float>(column) + 0.5f) * cell - size.x / 2,
                    (static_cast<float>(row) + 0.5f) * cell - size.y / 2};
    };
    for (const BlockInput& piece : level.pieces) {
        // In a piece coordX is the row and coordY the column. Swapping them would mirror the board
        // along its diagonal.
        const Vec2 at = centreOf(piece.coordX, piece.coordY);
        const std::string name =
            "Piece-" + std::to_string(piece.coordX) + "-" + std::to_string(piece.coordY);
        const std::optional<PiecePalette::Kind> kind = PiecePalette::KindOf(piece);
        if (!kind) continue;
        switch (*kind) {
            case PiecePalette::Kind::Source: {
                W::Picture(board, name, "", at, {cell * 0.8f, cell * 0.8f},
                           ColourOf(piece.colorNum));
                // The double remainder keeps the index within 0 to 3 for negative directions as
                // well: -1 gives (-1 + 4) % 4 = 3, the left side.
                const Vec2 notch = kFacing[((piece.directionNum % 4) + 4) % 4];
                W::Picture(board, name + "-Facing", "", at + notch * (cell * 0.3f),
                           {cell * 0.22f, cell * 0.22f}, Engine::Color::White());
                break;
            }
            case PiecePalette::Kind::Crystal: {
                Engine::Image* mark = W::Picture(board, name, "", at, {cell * 0.5f, cell * 0.5f},
                                                 ColourOf(piece.colorNum));
                // Turned by 45 degrees, a square of 0.5 spans about 0.71 of a cell from corner to
                // corner, so the diamond stays inside its cell.
                mark->transform().SetLocalRotationZ(45);
                break;
            }
            case PiecePalette::Kind::Crate:
                W::Picture(board, name, "", at, {cell * 0.86f, cell * 0.86f}, kCrate);
                break;
            // Takes every kind not named above, so a kind added to the palette is drawn as a
            // bounce block until it gets a case of its own.
            default:
                // A bounce block: pale, or its filter's colour.
                W::Picture(board, name, "", at, {cell * 0.62f, cell * 0.62f},
                           ColourOf(piece.colorNum));
                break;
        }
    }
    for (const Engine::Int2& gate : level.gates) {
        // Gates count from 1 and hold 0 on the other axis: {2, 0} is the pair at the left and
        // right ends of row index 1, and {0, 3} the pair below and above column index 2.
        if (gate.x >= 1) {
            const float y = centreOf(gate.x - 1, 0).y;
            // A bar covers 0.175 to 0.425 of a cell beyond the floor: clear of the border's rim
            // and within the 0.6 that CellSide leaves free.
            for (float x : {-size.x / 2 - cell * 0.3f, size.x / 2 + cell * 0.3f}) {
                W::Picture(board, "Gate-" + std::to_string(gate.x) + "-0", "", {x, y},
                           {cell * 0.25f, cell * 0.8f}, kGate);
            }
        } else {
            const float x = centreOf(0, gate.y - 1).x;
            for (float y : {-size.y / 2 - cell * 0.3f, size.y / 2 + cell * 0.3f}) {
                W::Picture(board, "Gate-0-" + std::to_string(gate.y), "", {x, y},
                           {cell * 0.8f, cell * 0.25f}, kGate);
            }
        }
    }
    return board;
}

}  // namespace Tolvar::Editor
