#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

const Color kFallback(1.0f, 0.92156863f, 0.015686275f, 1.0f);

TEST(UtilsColors, FilterTable) {
    const struct {
        BlockColor color;
        Color expected;
    } cases[] = {{BlockColor::Red, {0.9803922f, 0.3843137f, 0.5137255f}},
                 {BlockColor::Blue, {0.2f, 0.7215686f, 1.0f}},
                 {BlockColor::Yellow, {0.972549f, 0.8f, 0.3137255f}},
                 {BlockColor::Purple, {0.8657711f, 0.4386792f, 1.0f}},
                 {BlockColor::Green, {0.2f, 1.0f, 0.6f}},
                 {BlockColor::Orange, {0.972549f, 0.5686275f, 0.2352941f}},
                 {BlockColor::Aqua, {0.07843138f, 0.8588235f, 0.9607843f}},
                 {BlockColor::Pink, {0.972549f, 0.5333334f, 0.8745098f}},
                 {BlockColor::None, kFallback},
                 {static_cast<BlockColor>(8), kFallback},
                 {static_cast<BlockColor>(-7), kFallback}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        ExpectColor(Utils::GetHexFilterColor(c.color), c.expected);
    }
}

TEST(UtilsColors, ParticleTable) {
    const struct {
        BlockColor color;
        Color expected;
    } cases[] = {{BlockColor::Red, {0.9607843f, 0.3019608f, 0.3019608f}},
                 {BlockColor::Blue, {0.2f, 0.6f, 1.0f}},
                 {BlockColor::Yellow, {1.0f, 1.0f, 0.4f}},
                 {BlockColor::Purple, {0.8f, 0.4f, 1.0f}},
                 {BlockColor::Green, {0.2f, 1.0f, 0.6f}},
                 {BlockColor::Orange, {1.0f, 0.6f, 0.2f}},
                 {BlockColor::Aqua, {0.0f, 1.0f, 1.0f}},
                 {BlockColor::Pink, {1.0f, 0.4f, 0.8f}},
                 {BlockColor::None, kFallback},
                 {static_cast<BlockColor>(8), kFallback}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        ExpectColor(Utils::GetHexColorForParticle(c.color), c.expected);
    }
}

TEST(UtilsColors, BallTableMixesPlainAndHexColours) {
    const struct {
        BlockColor color;
        Color expected;
    } cases[] = {{BlockColor::Red, {1, 0, 0, 1}},
                 {BlockColor::Blue, {12 / 255.0f, 93 / 255.0f, 179 / 255.0f, 0.6f}},
                 {BlockColor::Yellow, kFallback},
                 {BlockColor::Purple, {118 / 255.0f, 33 / 255.0f, 230 / 255.0f, 0.6f}},
                 {BlockColor::Green, {0, 1, 1, 1}},
                 {BlockColor::Orange, {229 / 255.0f, 118 / 255.0f, 10 / 255.0f, 0.6f}},
                 {BlockColor::Aqua, {9 / 255.0f, 169 / 255.0f, 169 / 255.0f, 0.6f}},
                 {BlockColor::Pink, {219 / 255.0f, 23 / 255.0f, 140 / 255.0f, 0.6f}},
                 {BlockColor::None, kFallback}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        ExpectColor(Utils::GetHexColorOfBall1(c.color), c.expected);
    }
}

TEST(UtilsColors, HexTextGetsAlphaPointSix) {
    ExpectColor(Utils::ConverterHexToColor("#FF8000"), {1.0f, 128 / 255.0f, 0.0f, 0.6f});
    ExpectColor(Utils::ConverterHexToColor("#ff8000"), {1.0f, 128 / 255.0f, 0.0f, 0.6f});
    for (const char* bad : {"", "FF8000", "#FF80", "#GG8000", "#FF800000"}) {
        SCOPED_TRACE(bad);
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
        ASSERT_TRUE(two == (std::vector<int>{1, 2}) || two == (std::vector<int>{2, 1}));
        swapped += two[0] == 2;
    }
    // A fair coin: both outcomes come up.
    EXPECT_GT(swapped, 50);
    EXPECT_LT(swapped, 150);

    for (int n : {3, 5, 9}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<int> list(static_cast<std::size_t>(n));
            std::iota(list.begin(), list.end(), 0);
            Utils::Shuffle(list);
            // One cycle through every position: following it from 0 visits all n items.
            int at = 0;
            int steps = 0;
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
    EXPECT_FALSE(Utils::IsAndroid());
#endif
}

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
    EXPECT_EQ(Utils::NoNulls(pointers), (std::vector<Thing*>{&a, &b}));

    const std::vector<Engine::Ref<Thing>> refs{Engine::Ref<Thing>(&a), Engine::Ref<Thing>(),
                                               Engine::Ref<Thing>(&gone), Engine::Ref<Thing>(&b)};
    const auto kept = Utils::NoNulls(refs);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Get(), &a);
    EXPECT_EQ(kept[1].Get(), &b);

    int x = 1;
    const std::vector<int*> plain{nullptr, &x};
    EXPECT_EQ(Utils::NoNulls(plain), (std::vector<int*>{&x}));
}

}  // namespace
}  // namespace Tolvar::Tests
