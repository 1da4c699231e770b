#include "Keyboard/FocusMove.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tolvar::Keyboard {
namespace {

// A board of three by three centres 100 px apart, and a HUD button above its right column.
const std::vector<Engine::Vec2> kCentres = {
    {100, 300}, {200, 300}, {300, 300},  // top row
    {100, 400}, {200, 400}, {300, 400},  // middle row
    {100, 500}, {200, 500}, {300, 500},  // bottom row
    {300, 100},                          // the button
};

struct MoveCase {
    std::string name;
    Engine::Vec2 from;
    Direction direction;
    int expected;
};

class FocusMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FocusMoveTest, GoesToTheNearestThatWay) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(FocusMove::Nearest(kCentres, c.from, c.direction), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusMoveTest,
    ::testing::Values(MoveCase{"RightAlongTheRow", {200, 400}, Direction::Right, 5},
                      MoveCase{"LeftAlongTheRow", {200, 400}, Direction::Left, 3},
                      MoveCase{"UpTheColumn", {200, 400}, Direction::Up, 1},
                      MoveCase{"DownTheColumn", {200, 400}, Direction::Down, 7},
                      // The next in line beats one nearer off to the side.
                      MoveCase{"NextInLineOverADiagonal", {100, 300}, Direction::Right, 1},
                      MoveCase{"OffTheTopToTheButton", {300, 300}, Direction::Up, 9},
                      MoveCase{"ButtonDownToTheBoard", {320, 100}, Direction::Down, 2},
                      MoveCase{"NothingFurtherRight", {300, 400}, Direction::Right, -1},
                      MoveCase{"NothingFurtherDown", {200, 500}, Direction::Down, -1},
                      // From a point between, level with nothing: a row below still lies down.
                      MoveCase{"FromBetweenRows", {150, 350}, Direction::Down, 3}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(FocusMoveClosestTest, PicksTheNearestOrNoneFromNothing) {
    EXPECT_EQ(FocusMove::Closest(kCentres, {210, 390}), 4);
    EXPECT_EQ(FocusMove::Closest(kCentres, {330, 80}), 9);
    EXPECT_EQ(FocusMove::Closest({}, {0, 0}), -1);
    EXPECT_EQ(FocusMove::Nearest({}, {0, 0}, Direction::Up), -1);
}

}  // namespace
}  // namespace Tolvar::Keyboard
