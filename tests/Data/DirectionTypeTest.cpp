// The quarter-turn arithmetic every block uses: a tap turns a block clockwise, a beam enters a
// block by the side opposite its travel, and a bounce block's open sides turn with it.

#include <gtest/gtest.h>

#include "Data/DirectionType.h"

namespace Tolvar::Tests {
namespace {

using Data::DirectionType;

struct Turn {
    int from;  // a raw value as a level file may bring it
    DirectionType clockwise;
    DirectionType opposite;
};

TEST(DirectionType, TurnsLandOnTheFourFacingsForAnyValue) {
    const Turn table[] = {
        {0, DirectionType::Right, DirectionType::Down},
        {1, DirectionType::Down, DirectionType::Left},
        {2, DirectionType::Left, DirectionType::Up},
        {3, DirectionType::Up, DirectionType::Right},
        {-1, DirectionType::Up, DirectionType::Right},  // None
        {7, DirectionType::Up, DirectionType::Right},
        {-6, DirectionType::Left, DirectionType::Up},
    };
    for (const Turn& row : table) {
        SCOPED_TRACE(row.from);
        const auto d = static_cast<DirectionType>(row.from);
        EXPECT_EQ(Data::TurnClockwise(d), row.clockwise);
        EXPECT_EQ(Data::Opposite(d), row.opposite);
        EXPECT_EQ(Data::Turned(d, 4), Data::Turned(d, 0));
        EXPECT_EQ(Data::Turned(d, 3), Data::Turned(Data::Opposite(d), 1));
    }
}

}  // namespace
}  // namespace Tolvar::Tests
