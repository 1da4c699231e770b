#pragma once

namespace Tolvar::Data {

// The type number of a level entry. Note: Target (1) is a bounce block and Ball (0) the crystal;
// 40 (no member) is a barrier.
enum class BlockInputType : int {
    Ball = 0,
    Target = 1,
    ShapeL = 2,
    Straight = 3,
    SourceOne = 10,
    FilterTwoL = 20,
    FilterTwoStraight = 21,
    FilterOne = 22,
};

// A barrier's type number, which the level format gives no member of its own.
inline constexpr int BarrierTypeNum = 40;

// The number a level entry writes for `type`.
constexpr int TypeNum(BlockInputType type) {
    return static_cast<int>(type);
}

}  // namespace Tolvar::Data
