/*
 * Pins down a set of stateless helpers: colour tables, colour text parsing, segment angles,
 * shuffling, platform questions and null filtering. Table tests walk arrays of inputs and expected
 * values, with a trace naming the failing entry, and share one colour comparison and an
 * independent hex decoder. The shuffle test seeds the global random generator first, so its
 * statistical limits are met or missed the same way on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Random.h"
#include "Engine/Ref.h"
#include "Utils/Utils.h"

namespace Tolvar::Tests {
namespace {

using Base::Utils;
using Data::BlockColor;
using Engine::Color;

void ExpectColor(Color actual, Color expected) {
    // One 8-bit step is about 0.0039, far above this tolerance, so a channel that is off by one
    // fails.
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// The tables are 8-bit colours written as fractions; the expectations are the colours as an
// artist states them, "#RRGGBB", decoded here rather than by the code under test.
Color Hex(const char* text, float alpha = 1.0f) {
    // Offsets 1, 3 and 5 skip the '#': "#33B8FF" gives 0x33 = 51 and 51 / 255 = 0.2 for red. The
    // text must hold six hex digits after the '#', since nothing here checks it.
    const auto channel = [&](int at) {
        return static_cast<float>(std::stoi(std::string(text + at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), alpha};
}

// Expected for None and for values outside the eight colours.
const Color kFallback = Hex("#FFEB04");
// None is left out, because it shares the fallback and has no colour of its own to tell apart.
constexpr BlockColor kColors[] = {BlockColor::Red,    BlockColor::Blue,  BlockColor::Yellow,
                                  BlockColor::Purple, BlockColor::Green, BlockColor::Orange,
                                  BlockColor::Aqua,   BlockColor::Pink};

// Every colour of a table must be told apart from the others at a glance.
void ExpectEightDistinctColours(Color (*table)(BlockColor)) {
    for (BlockColor a : kColors) {
        for (BlockColor b : kColors) {
            if (a == b) continue;
            const Color ca = table(a);
            const Color cb = table(b);
            // Sums the channel differences and ignores alpha. Filter yellow #F8CC50 and orange
            // #F8913C differ by 59 in green and 20 in blue, so 79 / 255 = 0.31, well over the
            // limit.
            const float distance =
                std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
            EXPECT_GT(distance, 0.1f) << static_cast<int>(a) << " and " << static_cast<int>(b);
        }
    }
}

TEST(UtilsColors, FilterTable) {
    // Purple's filter is the one entry that is no whole 8-bit colour.
    const Color purple{0.8657711f, 0.4386792f, 1.0f, 1.0f};
    const struct {
        BlockColor color;
        Color expected;
    } cases[] = {{BlockColor::Red, Hex("#FA6283")},       {BlockColor::Blue, Hex("#33B8FF")},
                 {BlockColor::Yellow, Hex("#F8CC50")},    {BlockColor::Purple, purple},
                 {BlockColor::Green, Hex("#33FF99")},     {BlockColor::Orange, Hex("#F8913C")},
                 {BlockColor::Aqua, Hex("#14DBF5")},      {BlockColor::Pink, Hex("#F888DF")},
                 {BlockColor::None, kFallback},           {static_cast<BlockColor>(8), kFallback},
                 {static_cast<BlockColor>(-7), kFallback}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        ExpectColor(Utils::GetHexFilterColor(c.color), c.expected);
    }
    // Distinctness is required within one table only; green, for instance, is #33FF99 in both the
    // filter and the particle table.
    ExpectEightDistinctColours(&Utils::GetHexFilterColor);
}

TEST(UtilsColors, ParticleTable) {
    const struct {
        BlockColor color;
        Color expected;
    } cases[] = {{BlockColor::Red, Hex("#F54D4D")},    {BlockColor::Blue, Hex("#3399FF")},
                 {BlockColor::Yellow, Hex("#FFFF66")}, {BlockColor::Purple, Hex("#CC66FF")},
                 {BlockColor::Green, Hex("#33FF99")},  {BlockColor::Orange, Hex("#FF9933")},
                 {BlockColor::Aqua, Hex("#00FFFF")},   {BlockColor::Pink, Hex("#FF66CC")},
                 {BlockColor::None, kFallback},        {static_cast<BlockColor>(8), kFallback}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        ExpectColor(Utils::GetHexColorForParticle(c.color), c.expected);
    }
    ExpectEightDistinctColours(&Utils::GetHexColorForParticle);
}

TEST(UtilsColors, BallTableMixesPlainAndHexColours) {
    // The entries given as colour text carry the text's alpha, 0.6; the plain ones alpha 1.
    const struct {
        BlockColor color;
        Color expected;
    } cases[] = {{BlockColor::Red, Hex("#FF0000")},
                 {BlockColor::Blue, Hex("#0c5db3", 0.6f)},
                 {BlockColor::Yellow, kFallback},
                 {BlockColor::Purple, Hex("#7621e6", 0.6f)},
                 {BlockColor::Green, Hex("#00FFFF")},
                 {BlockColor::Orange, Hex("#e5760a", 0.6f)},
                 {BlockColor::Aqua, Hex("#09a9a9", 0.6f)},
                 {BlockColor::Pink, Hex("#db178c", 0.6f)},
                 {BlockColor::None, kFallback}};
    // Yellow and None expect the same colour here, so the result alone does not tell them apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        ExpectColor(Utils::GetHexColorOfBall1(c.color), c.expected);
    }
}

TEST(UtilsColors, HexTextGetsAlphaPointSix) {
    // 0x80 is 128, so green is 128 / 255, about 0.502; upper and lower case digits must read
    // alike.
    ExpectColor(Utils::ConverterHexToColor("#FF8000"), {1.0f, 128 / 255.0f, 0.0f, 0.6f});
    ExpectColor(Utils::ConverterHexToColor("#ff8000"), {1.0f, 128 / 255.0f, 0.0f, 0.6f});
    for (const char* bad : {"", "FF8000", "#FF80", "#GG8000", "#FF800000"}) {
        SCOPED_TRACE(bad);
        // Text that does not fit the form neither throws nor yields a partial colour: the result
        // is black, still with alpha 0.6. A missing '#', too few or too many digits and non-hex
        // letters are all covered.
        ExpectColor(Utils::ConverterHexToColor(bad), {0, 0, 0, 0.6f});
    }
}

TEST(UtilsAngles, SegmentAngleTurnedByDirection) {
    const struct {
        Engine::Vec3 from, to;
        Data::Direction direction;
        float z;
    } cases[] = {{{0, 0, 0}, {1, 1, 0}, Data::Direction::Top, 135.0f},
                 {{0, 0, 0}, {1, 1, 0}, Data::Direction::Down, -45.0f},
                 {{1, 1, 0}, {1, 3, 0}, Data::Direction::Top, 180.0f},
                 {{0, 0, 0}, {-1, 0, 0}, Data::Direction::Down, 90.0f},
                 {{2, 2, 5}, {2, 1, -5}, Data::Direction::Top, 0.0f}};
    for (const auto& c : cases) {
        // The angle is the segment's heading plus 90 degrees for Top or minus 90 for Down. From
        // (0, 0) to (1, 1) the heading is 45, giving 135 or -45; straight down is -90, which Top
        // turns to 0. Depth has no effect, as the last case shows with z going from 5 to -5.
        const Engine::Vec3 angles = Utils::GetAngles(c.from, c.to, c.direction);
        EXPECT_EQ(angles.x, 0.0f);
        EXPECT_EQ(angles.y, 0.0f);
        EXPECT_NEAR(angles.z, c.z, 1e-4f);
    }
}

TEST(UtilsShuffle, ShortListsAndTheFullCycle) {
    Engine::Random::Seed(7);
    std::vector<int> none;
    Utils::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{5};
    Utils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    int swapped = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<int> two{1, 2};
        Utils::Shuffle(two);
        // Either order is allowed, but losing or doubling an item is not.
        ASSERT_TRUE(two == (std::vector<int>{1, 2}) || two == (std::vector<int>{2, 1}));
        swapped += two[0] == 2;
    }
    // A fair coin: both outcomes come up.
    EXPECT_GT(swapped, 50);
    EXPECT_LT(swapped, 150);

    for (int n : {3, 5, 9}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<int> list(static_cast<std::size_t>(n));
            // Starting from list[i] == i turns the shuffled list into a map from each position to
            // the item now there, which the walk below can follow.
            std::iota(list.begin(), list.end(), 0);
            Utils::Shuffle(list);
            // One cycle through every position: following it from 0 visits all n items.
            int at = 0;
            int steps = 0;
            // The walk must return to 0 after exactly n steps. [1, 2, 0] goes 0, 1, 2, 0 in 3
            // steps and passes; [1, 0, 2] is back after 2 and fails. From three items up, no item
            // may therefore stay in place, so an ordinary uniform shuffle would fail. The step
            // limit ends a walk that never gets back to 0.
            do {
                at = list[static_cast<std::size_t>(at)];
                ++steps;
            } while (at != 0 && steps <= n);
            EXPECT_EQ(steps, n) << "n = " << n;
        }
    }
}

TEST(UtilsBuildTarget, DesktopBuildAnswersNoToEveryPhoneQuestion) {
    EXPECT_FALSE(Utils::IsIOS());
    EXPECT_FALSE(Utils::IsIOS145AndAbove());
    EXPECT_FALSE(Utils::IsEditor());
#if !defined(__ANDROID__)
    // Left out of Android builds, where the expected answer differs.
    EXPECT_FALSE(Utils::IsAndroid());
#endif
}

// Gives the test a way to mark an engine object destroyed while its memory stays valid, so a
// pointer to it is non-null yet must be treated as gone.
class Thing : public Engine::Object {
  public:
    explicit Thing(std::string n) : name(std::move(n)) {}
    void Die() { MarkDestroyed(); }
    std::string name;
};

TEST(UtilsNoNulls, DropsNullsAndDestroyedObjectsInOrder) {
    Thing a("a");
    Thing b("b");
    Thing gone("gone");
    gone.Die();
    const std::vector<Thing*> pointers{&a, nullptr, &gone, &b, nullptr};
    // Filtering keeps the survivors in their original order and drops `gone` although its pointer
    // is not null.
    EXPECT_EQ(Utils::NoNulls(pointers), (std::vector<Thing*>{&a, &b}));

    const std::vector<Engine::Ref<Thing>> refs{Engine::Ref<Thing>(&a), Engine::Ref<Thing>(),
                                               Engine::Ref<Thing>(&gone), Engine::Ref<Thing>(&b)};
    const auto kept = Utils::NoNulls(refs);
    ASSERT_EQ(kept.size(), 2u);
    // Addresses are compared, so the kept references must lead to the original objects.
    EXPECT_EQ(kept[0].Get(), &a);
    EXPECT_EQ(kept[1].Get(), &b);

    // An int has no destroyed state, so for such pointers null is the only reason to drop an
    // entry.
    int x = 1;
    const std::vector<int*> plain{nullptr, &x};
    EXPECT_EQ(Utils::NoNulls(plain), (std::vector<int*>{&x}));
}

}  // namespace
}  // namespace Tolvar::Tests
