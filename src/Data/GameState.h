/*
 * Fixes the integer value of each game state; zero means Home.
 */
#pragma once

namespace Tolvar::Data {

enum class GameState : int { Home = 0, Playing = 1, Win = 2, Lose = 3 };

}  // namespace Tolvar::Data
