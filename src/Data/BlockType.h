#pragma once

namespace Tolvar::Data {

// The kind of a block standing on the board. The numbers are part of the level format.
enum class BlockType : int { Barrier = -1, LaserSource = 0, Bounce = 1, Target = 10 };

}  // namespace Tolvar::Data
