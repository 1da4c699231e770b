/*
 * Colours 0 to 7 serve as array indices; None lies outside them.
 */
#pragma once

namespace Tolvar::Data {

enum class BlockColor : int {
    None = -1,
    Red = 0,
    Blue = 1,
    Yellow = 2,
    Purple = 3,
    Green = 4,
    Orange = 5,
    Aqua = 6,
    Pink = 7,
};

}  // namespace Tolvar::Data
