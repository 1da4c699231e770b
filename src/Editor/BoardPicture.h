#pragma once
// A level's board drawn with the kit's plain rectangles: the floor, each piece as a small mark of
// its colour (a source with a notch on the side it faces, a crystal as a diamond, a bounce block
// pale or tinted by its filter, a crate grey) and the gate pairs as bars beside the board. A few
// dozen rectangles and no pictures to rasterise, so a list of many levels stays cheap to build.

#include "Editor/EditorLevel.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"

namespace Tolvar::Editor {

class BoardPicture {
  public:
    // Centred in `parent`, fitting a square of `side` reference pixels with room for the gates.
    static Engine::GameObject* Draw(Engine::GameObject* parent, const EditorLevel& level,
                                    float side);
    // The side of one cell when a board of that size is fitted in `side`.
    static float CellSide(const EditorLevel& level, float side);
    // The colour a piece of `colour` (-1 none) is drawn in.
    static Engine::Color ColourOf(int colour);
};

}  // namespace Tolvar::Editor
