#pragma once

namespace Tolvar::Data {

// Facing of a block and travel direction of a beam; each step is a quarter turn clockwise.
enum class DirectionType : int { None = -1, Up = 0, Right = 1, Down = 2, Left = 3 };

// `d` turned by `quarterTurns` quarter turns clockwise, (d + quarterTurns) mod 4. The result is
// always Up..Left, even for None or a value a level file brought from outside the four.
constexpr DirectionType Turned(DirectionType d, int quarterTurns) {
    return static_cast<DirectionType>(((static_cast<int>(d) + quarterTurns) % 4 + 4) % 4);
}
// The next facing clockwise: a block's quarter turn.
constexpr DirectionType TurnClockwise(DirectionType d) {
    return Turned(d, 1);
}
// The opposite facing: the side a beam enters by, from its travel direction.
constexpr DirectionType Opposite(DirectionType d) {
    return Turned(d, 2);
}

}  // namespace Tolvar::Data
