#pragma once

#include <array>
#include <string_view>

class DataUtils {
  public:
    // Display names of the difficulty grades; kept with the level format.
    static constexpr std::array<std::string_view, 3> LevelDifficultName{"Normal", "Hard",
                                                                        "Super Hard"};
};
