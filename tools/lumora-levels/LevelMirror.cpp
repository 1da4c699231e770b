/*
 * Produces the mirror image of a level layout, so that a flipped board can be solved like the
 * plain one. Apply works on a copy and runs the row mirror, the column mirror or both; they change
 * separate coordinates and their turns of a facing combine the same way in either order.
 */
#include "LevelMirror.h"

using Tolvar::Data::RandomFlipType;

namespace {

bool IsSingleFacing(int type) {
    return type == 1 || type == 10 || type == 22;
}
bool IsL(int type) {
    return type == 2 || type == 20;
}
// Other facings are left as written: the model leaves such an entry out and says so, and
// turning them could overflow.
bool IsFacing(int d) {
    return d >= 0 && d <= 3;
}

}  // namespace

// A cell off the board stays where it is (the board builder skips it anyway); mirroring it
// could overflow.
BlockInput LevelMirror::MirrorRows(BlockInput input, int rows) {
    if (input.coordX < 0 || input.coordX >= rows) return input;
    input.coordX = rows - 1 - input.coordX;
    int d = input.directionNum;
    if (IsSingleFacing(input.typeNum)) {
        // Mirroring rows swaps directions 0 and 2; 1 and 3 run along the row and stay.
        if (d == 0 || d == 2) input.directionNum = (d + 2) % 4;
    } else if (IsL(input.typeNum) && IsFacing(d)) {
        // An L is open at sides d and d + 1, so facing 0 with sides 0 and 1 becomes sides 2 and 1,
        // which is facing 1.
        input.directionNum = d % 2 == 0 ? d + 1 : d - 1;
    }
    return input;
}

BlockInput LevelMirror::MirrorColumns(BlockInput input, int cols) {
    if (input.coordY < 0 || input.coordY >= cols) return input;
    input.coordY = cols - 1 - input.coordY;
    int d = input.directionNum;
    if (IsSingleFacing(input.typeNum)) {
        if (d == 1 || d == 3) input.directionNum = (d + 2) % 4;
    } else if (IsL(input.typeNum) && IsFacing(d)) {
        // Here sides 1 and 3 swap: facing 0 with sides 0 and 1 becomes sides 0 and 3, which is
        // facing 3.
        input.directionNum = d % 2 == 0 ? (d + 3) % 4 : (d + 1) % 4;
    }
    return input;
}

LevelLayout LevelMirror::Apply(const LevelLayout& layout, RandomFlipType flip) {
    bool rowsMirrored = flip == RandomFlipType::FlipVertical || flip == RandomFlipType::FlipAll;
    bool colsMirrored = flip == RandomFlipType::FlipHorizontal || flip == RandomFlipType::FlipAll;
    LevelLayout out = layout;
    for (BlockInput& e : out.entries) {
        if (rowsMirrored) e = MirrorRows(e, layout.rows);
        if (colsMirrored) e = MirrorColumns(e, layout.cols);
    }
    for (Engine::Int2& t : out.teleports) {
        // Teleport lines count from 1, and 0 marks an axis the pair does not use: with 6 rows, 1
        // becomes 6 while 0 is kept.
        if (rowsMirrored && t.x >= 1) t.x = layout.rows - t.x + 1;
        if (colsMirrored && t.y >= 1) t.y = layout.cols - t.y + 1;
    }
    return out;
}

std::optional<RandomFlipType> LevelMirror::FromName(const std::string& name) {
    // Compares with Name, so the spellings live in one place; the match is exact, case included.
    for (RandomFlipType flip : {RandomFlipType::None, RandomFlipType::FlipHorizontal,
                                RandomFlipType::FlipVertical, RandomFlipType::FlipAll}) {
        if (name == Name(flip)) return flip;
    }
    return std::nullopt;
}

const char* LevelMirror::Name(RandomFlipType flip) {
    switch (flip) {
        case RandomFlipType::FlipHorizontal:
            return "h";
        case RandomFlipType::FlipVertical:
            return "v";
        case RandomFlipType::FlipAll:
            return "all";
        case RandomFlipType::None:
            return "none";
    }
    return "none";
}
