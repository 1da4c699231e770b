/*
 * A two-way direction with fixed numbers, separate from the four-way DirectionType.
 */
#pragma once

namespace Tolvar::Data {

enum class Direction : int { Top = 0, Down = 1 };

}  // namespace Tolvar::Data
