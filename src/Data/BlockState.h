/*
 * Three exclusive block states, of which a zero-initialised value holds Idle.
 */
#pragma once

namespace Tolvar::Data {

enum class BlockState : int { Idle = 0, Busy = 1, Complete = 2 };

}  // namespace Tolvar::Data
