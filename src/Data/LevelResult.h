/*
 * Numbers differ from GameState's: casting Win across would give Home.
 */
#pragma once

namespace Tolvar::Data {

enum class LevelResult : int { Win = 0, Lose = 1 };

}  // namespace Tolvar::Data
