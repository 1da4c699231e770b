#pragma once

namespace Tolvar::Data {

// Facing of a block and travel direction of a beam; each step is a quarter turn clockwise.
enum class DirectionType : int { None = -1, Up = 0, Right = 1, Down = 2, Left = 3 };

// The next facing clockwise, (d + 1) mod 4.
constexpr DirectionType TurnClockwise(DirectionType d) {
    return static_cast<DirectionType>((static_cast<int>(d) + 1) % 4);
}
// The opposite facing, (d + 2) mod 4.
constexpr DirectionType Opposite(DirectionType d) {
    return static_cast<DirectionType>((static_cast<int>(d) + 2) % 4);
}

}  // namespace Tolvar::Data
