#pragma once

namespace Tolvar::Data {

// The mirror variant of a replayed level.
enum class RandomFlipType : int { FlipHorizontal = 0, FlipVertical = 1, FlipAll = 2, None = 3 };

}  // namespace Tolvar::Data
