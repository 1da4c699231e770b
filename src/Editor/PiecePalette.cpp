/*
 * Translates both ways between what is picked in the editor and the pieces a level stores. PieceOf
 * turns a kind, colour and facing into a BlockInput, and KindOf reads a piece's type number back
 * into its kind. The one-sided, corner and straight kinds each cover two type numbers, plain and
 * filter, and the colour alone decides between them. The only state is one constant list, so calls
 * may come in any order.
 */
#include "Editor/PiecePalette.h"

#include "Data/BlockInputType.h"
#include "Data/Const.h"

namespace Tolvar::Editor {

using Data::BlockInputType;
using Data::TypeNum;

const std::vector<PiecePalette::Kind>& PiecePalette::Kinds() {
    // Built on the first call and kept, so the returned reference stays good until the program
    // exits.
    static const std::vector<Kind> kinds{Kind::Source,   Kind::Crystal,  Kind::OneSided,
                                         Kind::ShapeL,   Kind::Straight, Kind::Crate,
                                         Kind::GatePair, Kind::Turn};
    return kinds;
}

std::string PiecePalette::Label(Kind kind) {
    switch (kind) {
        case Kind::Source:
            return "Source";
        case Kind::Crystal:
            return "Crystal";
        case Kind::OneSided:
            return "One side";
        case Kind::ShapeL:
            return "Corner";
        case Kind::Straight:
            return "Straight";
        case Kind::Crate:
            return "Crate";
        case Kind::GatePair:
            return "Gates";
        case Kind::Turn:
            return "Turn";
    }
    return {};
}

bool PiecePalette::PlacesPiece(Kind kind) {
    return kind != Kind::GatePair && kind != Kind::Turn;
}

bool PiecePalette::NeedsColour(Kind kind) {
    return kind == Kind::Source || kind == Kind::Crystal;
}

std::optional<BlockInput> PiecePalette::PieceOf(Kind kind, int colour, int facing, int row,
                                                int column) {
    if (!PlacesPiece(kind)) return std::nullopt;
    // An out-of-range colour counts as none, so a bounce shape given one comes out plain. This
    // must precede the next line, which then turns none into 0 for sources and crystals.
    if (colour < -1 || colour >= Data::Const::MaxColorNum) colour = -1;
    if (NeedsColour(kind) && colour < 0) colour = 0;
    // Wraps any facing into 0..3. The added 4 is for negatives, whose remainder in C++ is
    // negative: -1 gives -1, then 3, and 5 gives 1.
    facing = ((facing % 4) + 4) % 4;
    const bool filter = colour >= 0;
    switch (kind) {
        case Kind::Source:
            return BlockInput(row, column, TypeNum(BlockInputType::SourceOne), facing, colour);
        case Kind::Crystal:
            return BlockInput(row, column, TypeNum(BlockInputType::Ball), 0, colour);
        case Kind::OneSided:
            return BlockInput(row, column,
                              TypeNum(filter ? BlockInputType::FilterOne : BlockInputType::Target),
                              facing, colour);
        case Kind::ShapeL:
            return BlockInput(row, column,
                              TypeNum(filter ? BlockInputType::FilterTwoL : BlockInputType::ShapeL),
                              facing, colour);
        case Kind::Straight:
            return BlockInput(
                row, column,
                TypeNum(filter ? BlockInputType::FilterTwoStraight : BlockInputType::Straight),
                facing, colour);
        case Kind::Crate:
            // A crate drops the chosen colour and facing, so crates on one cell are identical
            // whatever was picked.
            return BlockInput(row, column, Data::BarrierTypeNum, 0, -1);
        case Kind::GatePair:
        case Kind::Turn:
            break;
    }
    return std::nullopt;
}

std::optional<PiecePalette::Kind> PiecePalette::KindOf(const BlockInput& piece) {
    switch (piece.typeNum) {
        case TypeNum(BlockInputType::SourceOne):
            return Kind::Source;
        case TypeNum(BlockInputType::Ball):
            return Kind::Crystal;
        // Plain and filter fold into one kind here; the caller must read the piece's own colour to
        // tell them apart.
        case TypeNum(BlockInputType::Target):
        case TypeNum(BlockInputType::FilterOne):
            return Kind::OneSided;
        case TypeNum(BlockInputType::ShapeL):
        case TypeNum(BlockInputType::FilterTwoL):
            return Kind::ShapeL;
        case TypeNum(BlockInputType::Straight):
        case TypeNum(BlockInputType::FilterTwoStraight):
            return Kind::Straight;
        case Data::BarrierTypeNum:
            return Kind::Crate;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace Tolvar::Editor
