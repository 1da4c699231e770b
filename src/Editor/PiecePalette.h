#pragma once
// The editor's palette: a kind of piece, a colour and a facing chosen together make every piece
// the level format knows. A bounce shape with a colour is its filter; sources and crystals always
// have a colour. Two tools go with them: the gate pair (placed on the board's edge) and the turn.

#include <optional>
#include <string>
#include <vector>

#include "Utils/DataUtils/BlockInput.h"

namespace Tolvar::Editor {

class PiecePalette {
  public:
    enum class Kind { Source, Crystal, OneSided, ShapeL, Straight, Crate, GatePair, Turn };

    static const std::vector<Kind>& Kinds();
    static std::string Label(Kind kind);
    // Whether the kind places a piece on a cell (the gate pair and the turn do not).
    static bool PlacesPiece(Kind kind);
    // Sources and crystals need a colour; -1 (none) gives them red.
    static bool NeedsColour(Kind kind);

    // The piece `kind` makes on (row, column) with `colour` (-1 none, 0..7) and `facing` (0..3).
    static std::optional<BlockInput> PieceOf(Kind kind, int colour, int facing, int row,
                                             int column);
    // The kind a placed piece is of, for showing it.
    static std::optional<Kind> KindOf(const BlockInput& piece);
};

}  // namespace Tolvar::Editor
