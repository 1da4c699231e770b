#pragma once
// The mirror of a replayed level as a word, for the names of parameterised cases.

#include <string>

#include "Data/RandomFlipType.h"

namespace Tolvar::Tests {

inline std::string RandomFlipTypeName(Data::RandomFlipType flip) {
    switch (flip) {
        case Data::RandomFlipType::FlipHorizontal:
            return "FlipHorizontal";
        case Data::RandomFlipType::FlipVertical:
            return "FlipVertical";
        case Data::RandomFlipType::FlipAll:
            return "FlipAll";
        case Data::RandomFlipType::None:
            return "None";
    }
    // Not an enumerator: show the stored number rather than guess.
    return "Flip" + std::to_string(static_cast<int>(flip));
}

}  // namespace Tolvar::Tests
