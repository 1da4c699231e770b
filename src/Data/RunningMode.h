/*
 * Fixes the two modes' integer values; zero means Production.
 */
#pragma once

namespace Tolvar::Data {

enum class RunningMode : int { Production = 0, Test = 1 };

}  // namespace Tolvar::Data
