#pragma once
// How an entry of the level list looks and whether it can be chosen.

namespace Tolvar::UI {

enum class LevelItemStatus : int { Locked = 0, Skiped = 1, InProcess = 2, Done = 3 };

}  // namespace Tolvar::UI
