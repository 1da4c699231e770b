/*
 * Tests the cache that turns SVG sprites into SDL textures, drawing on a small headless display.
 * Ordinary requests round the size up to a bucket and share the result, while exact requests keep
 * the asked size, tint and quarter turn. The tests follow a sprite from reading through
 * rasterising to eviction, using the raster count to tell a reused texture from a new one and the
 * captured log to count warnings. Later tests begin the slow work on a thread, poll until it is
 * ready, and compare the result with a second cache that does the same work at once.
 */
#include "Engine/Platform/SpriteCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <limits>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Log.h"
#include "Engine/Platform/SdlDisplay.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;
using Engine::Platform::SpriteCache;

namespace {

// Gives a test its own sprite folder, asset root, log capture and renderer. Tests add further SVG
// files to the same folder before asking the cache for them.
class SpriteCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder / "sprites");
        std::ofstream(folder / "sprites" / "red.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            << R"(<rect x="0" y="0" width="100" height="100" fill="#FF0000"/></svg>)";
        std::ofstream(folder / "sprites" / "wide.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50" viewBox="0 0 200 50">)"
            << R"(<rect x="0" y="0" width="200" height="50" fill="#00FF00"/></svg>)";
        // The file is found but cannot be parsed, so tests can tell a broken sprite from a missing
        // one.
        std::ofstream(folder / "sprites" / "broken.svg") << "<svg this is not";
        savedRoots = Engine::Assets::Roots();
        Engine::Assets::SetRoots({folder});
        display = Engine::Platform::SdlDisplay::OpenHeadless({64, 64});
    }
    void TearDown() override {
        // The cache goes before the display, because its textures belong to the display's renderer
        // and must not outlive it.
        cache.reset();
        display.reset();
        Engine::Assets::SetRoots(savedRoots);
    }

    // Builds the cache on first use. The budget counts on that first call alone: later calls
    // return the same cache whatever they pass, so a test that needs a small budget has to ask for
    // it first.
    SpriteCache& Cache(std::size_t budget = SpriteCache::DefaultBudgetBytes) {
        if (!cache) cache = std::make_unique<SpriteCache>(display->Renderer(), budget);
        return *cache;
    }

    TestSupport::TempFolder folder{"lumora-sprites"};
    std::vector<fs::path> savedRoots;
    TestSupport::LogCapture logged;
    std::shared_ptr<Engine::Platform::SdlDisplay> display;
    // Declared after the display, so that it is also destroyed first if the members are torn down
    // without TearDown.
    std::unique_ptr<SpriteCache> cache;
};

Engine::Int2 SizeOf(SDL_Texture* texture) {
    return SpriteCache::TextureSize(texture);
}

TEST(SpriteCacheBucket, RoundsTheLargerSideUpToMultiplesOfEight) {
    struct Case {
        float pixels;
        int expected;
    };
    // Zero still gets the smallest bucket of 8, a size just past a step such as 8.01 goes up to
    // 16, and 9000 is held at 4096.
    const Case cases[] = {{0, 8},     {1, 8},     {8, 8},       {8.01f, 16},
                          {100, 104}, {104, 104}, {4095, 4096}, {9000, 4096}};
    for (const Case& c : cases) EXPECT_EQ(SpriteCache::Bucket(c.pixels), c.expected) << c.pixels;
}

// A drawn size far past any screen (a board 2^31 cells wide) or not a number at all.
TEST_F(SpriteCacheTest, SizesPastTheLargestSideAreDrawnAtTheLargestSide) {
    // None of these fits in a 32-bit int, and C++ leaves such a conversion undefined, so the limit
    // has to apply while the size is still a float.
    for (float pixels : {1e12f, 2147483648.0f, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(SpriteCache::Bucket(pixels), SpriteCache::MaxSide) << pixels;
    }
    // Not-a-number compares false with everything, so a plain upper and lower limit may let it
    // through. It is expected to end at the smallest size, as a negative one does.
    EXPECT_EQ(SpriteCache::Bucket(std::numeric_limits<float>::quiet_NaN()),
              SpriteCache::BucketStep);
    EXPECT_EQ(SpriteCache::Bucket(-5), SpriteCache::BucketStep);
    // An absurd size must still give a texture to draw instead of a failure.
    EXPECT_NE(Cache().Get("red", 4294967296.0f, 4294967296.0f), nullptr);
}

TEST_F(SpriteCacheTest, RasterisesAtTheDrawnSize) {
    SDL_Texture* texture = Cache().Get("red", 64, 64);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(SizeOf(texture), Engine::Int2(64, 64));
    EXPECT_TRUE(Cache().IsDrawable("red"));
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(SpriteCacheTest, SizesInOneBucketShareOneRasterisation) {
    SDL_Texture* first = Cache().Get("red", 30, 30);
    // 30, 31.5 and 31.9 all round up to 32, so the second request finds the first one's texture.
    // 60 rounds up to 64 and needs a new one.
    SDL_Texture* second = Cache().Get("red", 31.5f, 31.9f);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Cache().RasterCount(), 1);
    EXPECT_EQ(SizeOf(first), Engine::Int2(32, 32));
    SDL_Texture* larger = Cache().Get("red", 60, 60);
    EXPECT_NE(larger, first);
    EXPECT_EQ(Cache().RasterCount(), 2);
    EXPECT_EQ(SizeOf(larger), Engine::Int2(64, 64));
}

TEST_F(SpriteCacheTest, AnotherAspectIsRasterisedAtTheLargerSidesScale) {
    // The aspect is width over height, here 200 / 50.
    EXPECT_FLOAT_EQ(Cache().Aspect("wide"), 4.0f);
    EXPECT_FLOAT_EQ(Cache().Aspect("red"), 1.0f);
    // A square sprite drawn 64 x 16: rasterised for 64, stretched down in height.
    EXPECT_EQ(SizeOf(Cache().Get("red", 64, 16)), Engine::Int2(64, 64));
    // A 4:1 sprite drawn square at 40: its height needs scale 0.8, so the width is 160.
    EXPECT_EQ(SizeOf(Cache().Get("wide", 40, 40)), Engine::Int2(160, 40));
}

TEST_F(SpriteCacheTest, MissingAndBrokenSpritesWarnOnceAndGetThePlaceholder) {
    SDL_Texture* placeholder = nullptr;
    for (const char* name : {"nowhere", "broken"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that the count below belongs to this sprite.
        logged.Clear();
        SDL_Texture* texture = nullptr;
        // The heights 64, 72 and 80 fall in three buckets, which shows that the warning is given
        // once for a name and not once for a size.
        for (int i = 0; i < 3; ++i) texture = Cache().Get(name, 64, 64 + 8 * static_cast<float>(i));
        ASSERT_NE(texture, nullptr);
        if (placeholder == nullptr) placeholder = texture;
        // Both kinds of failure share one placeholder texture, not one for each name.
        EXPECT_EQ(texture, placeholder);
        ASSERT_EQ(logged.Problems().size(), 1u);
        EXPECT_NE(logged.Problems()[0].find(std::string("'") + name + "'"), std::string::npos)
            << logged.Problems()[0];
        EXPECT_FALSE(Cache().IsDrawable(name));
        // A sprite that cannot be read counts as square.
        EXPECT_FLOAT_EQ(Cache().Aspect(name), 1.0f);
    }
    EXPECT_NE(placeholder, Cache().Get("red", 64, 64));
    // The real sprite is the single raster counted: neither the placeholder nor the failed
    // attempts add to it.
    EXPECT_EQ(Cache().RasterCount(), 1);
}

// No frame is begun here, so nothing is protected as part of a current frame and the order of use
// alone decides what goes.
TEST_F(SpriteCacheTest, EvictsTheLeastRecentlyUsedBeyondItsBudget) {
    for (const char* name : {"blue", "green"}) {
        std::ofstream(folder / "sprites" / (std::string(name) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
            << R"(<rect width="10" height="10" fill="#0000FF"/></svg>)";
    }
    // Four bytes a pixel make 4096 bytes, so the budget below is 8292: two textures take 8192, and
    // a third would need 12288.
    const std::size_t texture32 = 32 * 32 * 4;
    SpriteCache& cache = Cache(texture32 * 2 + 100);  // room for two
    cache.Get("red", 32, 32);
    cache.Get("blue", 32, 32);
    cache.Get("red", 32, 32);  // red is now the most recent
    EXPECT_EQ(cache.RasterCount(), 2);
    cache.Get("green", 32, 32);  // over budget: blue, the least recent, goes
    EXPECT_EQ(cache.TextureCount(), 2u);
    EXPECT_EQ(cache.BytesUsed(), texture32 * 2);

    // Both survivors are asked for again to show that they were kept: the count of 3 is still red,
    // blue and green once each.
    cache.Get("red", 32, 32);
    cache.Get("green", 32, 32);
    EXPECT_EQ(cache.RasterCount(), 3);
    // Blue was evicted, so it has to be rasterised a second time.
    cache.Get("blue", 32, 32);
    EXPECT_EQ(cache.RasterCount(), 4);
    EXPECT_LE(cache.BytesUsed(), texture32 * 2 + 100);
}

TEST_F(SpriteCacheTest, ATextureLargerThanTheWholeBudgetIsStillDrawn) {
    // A 64 x 64 texture takes 16384 bytes, far over this budget. The newest texture is kept all
    // the same, or the caller would be handed one already destroyed.
    SpriteCache& cache = Cache(1000);
    SDL_Texture* texture = cache.Get("red", 64, 64);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(SizeOf(texture), Engine::Int2(64, 64));
    EXPECT_EQ(cache.TextureCount(), 1u);
    EXPECT_EQ(cache.Get("red", 64, 64), texture);
    // At 1024 bytes this too is over the budget by itself, so it takes the place of the larger
    // one.
    SDL_Texture* other = cache.Get("red", 16, 16);
    EXPECT_EQ(cache.TextureCount(), 1u);
    EXPECT_EQ(cache.Get("red", 16, 16), other);
}

}  // namespace

TEST_F(SpriteCacheTest, AnExactTextureHasTheSizeAskedAndIsKept) {
    SpriteCache& cache = Cache();
    const Engine::Color tint{1, 0.5f, 0.25f, 0.8f};
    // Exact sizes skip the buckets: 123 would otherwise become 128. The cache still owns the
    // texture, so the pointer stays usable after the returned picture is gone.
    SDL_Texture* exact = cache.GetExact("wide", 123, 31, tint).texture;
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(SizeOf(exact), Engine::Int2(123, 31)) << "exactly the size asked, even off-aspect";
    EXPECT_EQ(cache.GetExact("wide", 123, 31, tint).texture, exact) << "then kept";
    long rasters = cache.RasterCount();
    EXPECT_EQ(cache.GetExact("wide", 123, 31, tint).texture, exact);
    // An unchanged count shows that the repeat was a lookup, not a new raster that happened to
    // land at the same address.
    EXPECT_EQ(cache.RasterCount(), rasters);
}

// Where an ordinary request falls back to a placeholder or a limited size, an exact one gives a
// null texture, so a caller has to check for it.
TEST_F(SpriteCacheTest, ExactTexturesRefuseWhatCannotBeDrawnOrHeld) {
    SpriteCache& cache = Cache();
    EXPECT_EQ(cache.GetExact("missing", 32, 32, Engine::Color::White()).texture, nullptr);
    EXPECT_EQ(cache.GetExact("broken", 32, 32, Engine::Color::White()).texture, nullptr);
    EXPECT_EQ(cache.GetExact("red", 0, 32, Engine::Color::White()).texture, nullptr);
    EXPECT_EQ(cache.GetExact("red", 32, SpriteCache::MaxSide + 1, Engine::Color::White()).texture,
              nullptr);
}

TEST_F(SpriteCacheTest, TintsPackAsTheRenderersModulationRoundsThem) {
    struct Case {
        Engine::Color tint;
        std::uint32_t packed;
    };
    // The bytes run alpha, red, green, blue from the top. Each channel is limited to 0 to 1 and
    // rounded to the nearest of 255 steps: 0.45 gives 114.75 and so 0x73, 0.5 gives 0x80, while
    // 2.0 becomes 0xFF and -1.0 becomes 0.
    const Case cases[] = {{Engine::Color::White(), 0xFFFFFFFFu},
                          {Engine::Color(1, 0, 0, 1), 0xFFFF0000u},
                          {Engine::Color(0, 0, 0, 0.45f), 0x73000000u},
                          {Engine::Color(0.5f, 0.25f, 2.0f, -1.0f), 0x008040FFu}};
    for (const Case& c : cases) EXPECT_EQ(SpriteCache::PackTint(c.tint), c.packed) << c.packed;
}

// Solid means one colour over the whole sprite, not an opaque one: the half-transparent veil
// passes, while two flat halves do not. Sprites that cannot be read are not solid either.
TEST_F(SpriteCacheTest, OneFlatColourEdgeToEdgeIsSolid) {
    std::ofstream(folder / "sprites" / "half.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        << R"(<rect x="0" y="0" width="50" height="100" fill="#FF0000"/>)"
        << R"(<rect x="50" y="0" width="50" height="100" fill="#0000FF"/></svg>)";
    std::ofstream(folder / "sprites" / "veil.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)"
        << R"(<rect width="8" height="8" fill="#336699" fill-opacity="0.5"/></svg>)";
    SpriteCache& cache = Cache();
    Engine::Color colour;
    ASSERT_TRUE(cache.IsSolid("red", &colour));
    EXPECT_NEAR(colour.r, 1, 1e-3);
    EXPECT_NEAR(colour.g, 0, 1e-3);
    EXPECT_NEAR(colour.a, 1, 1e-3);
    ASSERT_TRUE(cache.IsSolid("veil", &colour));
    // Half opacity falls between two steps of an 8-bit channel, 127 and 128 out of 255, so the
    // tolerance is wider than for the full values above.
    EXPECT_NEAR(colour.a, 0.5f, 0.01f);
    EXPECT_FALSE(cache.IsSolid("half", &colour));
    EXPECT_FALSE(cache.IsSolid("missing", &colour));
    EXPECT_FALSE(cache.IsSolid("broken", &colour));
}

TEST_F(SpriteCacheTest, WhatTheCurrentFrameDrawsIsNotEvictedOverBudget) {
    // Room for about one 64 x 64 texture.
    SpriteCache& cache = Cache(64 * 64 * 4 + 100);
    cache.BeginFrame();
    SDL_Texture* first = cache.Get("red", 64, 64);
    // With red at 16384 bytes and this and the next at 4096 each, the frame needs 24576 bytes
    // against a budget of 16484.
    cache.Get("wide", 64, 16);
    cache.Get("red", 32, 32);
    EXPECT_EQ(cache.TextureCount(), 3u) << "all three are drawn in this frame";
    EXPECT_GT(cache.BytesUsed(), cache.Budget());
    long rasters = cache.RasterCount();
    // The oldest texture is the one that plain least-recent order would have dropped.
    EXPECT_EQ(cache.Get("red", 64, 64), first);
    EXPECT_EQ(cache.RasterCount(), rasters) << "not rasterised again within the frame";

    // A whole frame may draw last frame's textures again after making a new one: they stay
    // until a whole frame has passed without them.
    cache.BeginFrame();
    cache.Get("red", 16, 16);
    // Nothing from the first frame has gone, although the cache was already over budget before
    // this new texture.
    EXPECT_EQ(cache.TextureCount(), 4u);
    EXPECT_EQ(cache.Get("red", 64, 64), first) << "drawn again, not rasterised again";
    cache.BeginFrame();
    cache.Get("red", 8, 8);
    cache.BeginFrame();
    // 12 rounds up to 16, the size already drawn in the second frame, so the test asks for five
    // different textures in all. At least two must be gone, and the wide one and the 32 x 32 red
    // were last drawn in the first frame.
    cache.Get("red", 12, 12);
    EXPECT_LE(cache.TextureCount(), 3u) << "what no frame since has drawn may go now";
}

// Passing false to BeginFrame marks a frame that redraws part of the screen. Such frames must not
// age the textures they leave out, since the old picture is still on view.
TEST_F(SpriteCacheTest, AFrameDrawnWhereItChangedKeepsWhatTheScreenStillShows) {
    SpriteCache& cache = Cache(64 * 64 * 4 + 100);
    cache.BeginFrame();
    SDL_Texture* board = cache.Get("red", 64, 64);
    // Frames drawn only where the beams moved: the board stays on screen undrawn.
    for (int i = 0; i < 5; ++i) {
        cache.BeginFrame(false);
        // The growing height asks for larger rasters, as 17 high needs 68 wide, past the 64
        // bucket. With the board holding all but 100 bytes of the budget, these push the cache
        // over it.
        cache.Get("wide", 64, 16 + static_cast<float>(i));
    }
    const long rasters = cache.RasterCount();
    cache.BeginFrame();
    // The same pointer and an unchanged count show that the board was neither evicted nor made
    // again.
    EXPECT_EQ(cache.Get("red", 64, 64), board);
    EXPECT_EQ(cache.RasterCount(), rasters);
}

// The default budget is far from full here, so a texture that goes does so because an exact one
// replaced it, not for lack of room.
TEST_F(SpriteCacheTest, AnExactTextureRetiresTheStretchedOnesOfItsSprite) {
    SpriteCache& cache = Cache();
    cache.BeginFrame();
    cache.Get("red", 50, 50);  // while it was still moving
    cache.Get("wide", 40, 10);
    cache.BeginFrame();
    // The stretched red was last drawn in the frame before, so making the exact one frees it. The
    // stretched wide belongs to another sprite and is left alone.
    EXPECT_NE(cache.GetExact("red", 50, 50, Engine::Color::White()).texture, nullptr);
    cache.Get("wide", 40, 10);
    EXPECT_EQ(cache.TextureCount(), 2u) << "the exact red and the stretched wide";
    // A stretched copy still drawn in this frame stays.
    cache.BeginFrame();
    cache.Get("wide", 40, 10);
    EXPECT_NE(cache.GetExact("wide", 60, 15, Engine::Color::White()).texture, nullptr);
    // The exact red, the stretched wide drawn in this frame, and the new exact wide.
    EXPECT_EQ(cache.TextureCount(), 3u);
}

TEST_F(SpriteCacheTest, AnExactPictureKnowsItsOpaqueCoreAndTurnsInQuarters) {
    // 100 x 50: a clear frame 10 pixels wide around an opaque middle, red on the left and blue
    // on the right.
    std::ofstream(folder / "sprites" / "framed.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
        << R"(<rect x="10" y="10" width="40" height="30" fill="#FF0000"/>)"
        << R"(<rect x="50" y="10" width="40" height="30" fill="#0000FF"/></svg>)";
    std::ofstream(folder / "sprites" / "veil.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)"
        << R"(<rect width="8" height="8" fill="#336699" fill-opacity="0.5"/></svg>)";
    SpriteCache& cache = Cache();
    const SpriteCache::Picture plain = cache.GetExact("framed", 100, 50, Engine::Color::White());
    ASSERT_TRUE(plain);
    // The core is the opaque rectangle inside the picture: 100 - 2 * 10 wide and 50 - 2 * 10 high.
    // The change from red to blue does not split it, as only opacity matters.
    EXPECT_EQ(plain.core, (Engine::IntRect{10, 10, 80, 30}));
    EXPECT_TRUE(cache.GetExact("veil", 40, 40, Engine::Color::White()).core.Empty())
        << "nothing opaque";
    EXPECT_TRUE(cache.GetExact("framed", 100, 50, {1, 1, 1, 0.5f}).core.Empty())
        << "a see-through tint leaves nothing opaque";

    // A quarter turn clockwise: 50 x 100 (where its colours go, the renderer's tests show).
    const SpriteCache::Picture turned =
        cache.GetExact("framed", 100, 50, Engine::Color::White(), 1);
    ASSERT_TRUE(turned);
    // The turn is part of what identifies a picture, so the turned one is kept beside the plain
    // one.
    EXPECT_NE(turned.texture, plain.texture);
    EXPECT_EQ(SizeOf(turned.texture), Engine::Int2(50, 100));
    // The size is asked for before turning, and the core turns with the picture: 80 x 30 becomes
    // 30 x 80. Its left edge is the old bottom margin, 50 - 10 - 30 = 10.
    EXPECT_EQ(turned.core, (Engine::IntRect{10, 10, 30, 80}));
}

namespace {

// Copies the pixels row by row, because the pitch may be longer than the visible width and the
// padding would spoil a comparison. It expects four bytes a pixel, and a null surface gives an
// empty list.
std::vector<std::uint32_t> PixelsOf(SDL_Surface* surface) {
    std::vector<std::uint32_t> pixels;
    if (surface == nullptr) return pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    return pixels;
}

TEST_F(SpriteCacheTest, ALargePictureIsRasterisedAheadOnAThreadToTheVeryPixelsMadeAtOnce) {
    // Soft edges and a gradient: pixels that show any difference in the rasterising.
    std::ofstream(folder / "sprites" / "disc.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
        << R"(<defs><linearGradient id="g"><stop offset="0" stop-color="#FF8800"/>)"
        << R"(<stop offset="1" stop-color="#0044FF" stop-opacity="0.3"/></linearGradient></defs>)"
        << R"svg(<ellipse cx="100" cy="50" rx="97" ry="47" fill="url(#g)"/></svg>)svg";
    const Engine::Color tint{1, 0.9f, 0.8f, 0.7f};
    SpriteCache& cache = Cache();
    // A second cache shares the renderer but no textures, so its pixels are made independently of
    // the thread's.
    SpriteCache atOnce(display->Renderer());
    // Tinted and turned on the thread too: the pixels of a picture, whichever way it turns.
    for (int turns : {0, 1}) {
        SCOPED_TRACE(turns);
        EXPECT_TRUE(cache.ExactReadySoon("disc", 100, 50, tint, turns))
            << "a small one is made when asked";
        // Taken after the small picture has been dealt with, so that the later differences concern
        // the large one alone.
        const long before = cache.RasterCount();
        EXPECT_FALSE(cache.ExactReadySoon("disc", 1000, 500, tint, turns))
            << "a large one is begun";
        bool ready = false;
        for (int i = 0; i < 5000 && !ready; ++i) {
            // Asking again is also how the caller learns that the thread has finished. The loop
            // allows at least five seconds.
            ready = cache.ExactReadySoon("disc", 1000, 500, tint, turns);
            if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(ready) << "the raster made ahead never came";
        EXPECT_EQ(cache.RasterCount(), before) << "made on the thread, not here";
        const std::vector<std::uint32_t> ahead =
            PixelsOf(cache.PremultipliedPixels("disc", 1000, 500, tint, turns));
        // The count rises when the finished raster is taken into the cache, not when the thread
        // completes it.
        EXPECT_EQ(cache.RasterCount(), before + 1) << "taken, not made again";

        const std::vector<std::uint32_t> reference =
            PixelsOf(atOnce.PremultipliedPixels("disc", 1000, 500, tint, turns));
        ASSERT_EQ(ahead.size(), 1000u * 500u);
        EXPECT_TRUE(ahead == reference) << "the same pixels";
        // The centre of the picture in both layouts: turned, it is 500 wide, so row 500 and column
        // 250; unturned, it is 1000 wide, so row 250 and column 500. The first pixel lies outside
        // the ellipse, so the two must differ, which rules out two equally blank pictures.
        const std::size_t middle = turns % 2 == 1 ? 500u * 500u + 250u : 250u * 1000u + 500u;
        EXPECT_NE(ahead.front(), ahead[middle]) << "not one colour";
    }
}

TEST_F(SpriteCacheTest, APictureMadeAheadHasTheOpaqueCoreOfOneMadeAtOnce) {
    // The rounded corners keep the core from being simply the rectangle's own bounds, so it is
    // compared with the other cache's answer instead of fixed numbers.
    std::ofstream(folder / "sprites" / "plate.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
        << R"(<rect x="10" y="5" width="180" height="90" rx="20" fill="#3366CC"/></svg>)";
    SpriteCache& cache = Cache();
    SpriteCache atOnce(display->Renderer());
    for (int turns : {0, 1, 3}) {
        SCOPED_TRACE(turns);
        // The first request for a turn must report not ready, which shows that this size goes to
        // the thread and that an earlier turn does not answer for it.
        ASSERT_FALSE(cache.ExactReadySoon("plate", 1200, 600, Engine::Color::White(), turns));
        for (int i = 0;
             i < 5000 && !cache.ExactReadySoon("plate", 1200, 600, Engine::Color::White(), turns);
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const SpriteCache::Picture ahead =
            cache.GetExact("plate", 1200, 600, Engine::Color::White(), turns);
        const SpriteCache::Picture made =
            atOnce.GetExact("plate", 1200, 600, Engine::Color::White(), turns);
        ASSERT_TRUE(ahead);
        ASSERT_TRUE(made);
        // Guards the comparison below, which two empty cores would also pass.
        EXPECT_FALSE(made.core.Empty());
        EXPECT_EQ(ahead.core.x, made.core.x);
        EXPECT_EQ(ahead.core.y, made.core.y);
        EXPECT_EQ(ahead.core.w, made.core.w);
        EXPECT_EQ(ahead.core.h, made.core.h);
        EXPECT_EQ(SpriteCache::TextureSize(ahead.texture), SpriteCache::TextureSize(made.texture));
    }
}

// A sprite's first look (reading it, rasterising it at its own size) is taken on a thread when
// asked ahead: what the cache then knows of it is what it learns when it reads it at once, and a
// sprite that cannot be read is told of once, as then.
struct ReadAheadCase {
    // Also used as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool ok;
    // Width over height, or 1 for a sprite that cannot be read.
    float aspect;
    bool solid;
};

// Adds a parameter to the same fixture, so that one test body runs for a readable solid sprite, a
// readable one that is not solid, and a broken one.
class SpriteReadAhead : public SpriteCacheTest,
                        public ::testing::WithParamInterface<ReadAheadCase> {};

TEST_P(SpriteReadAhead, LearnsWhatReadingItAtOnceLearns) {
    const ReadAheadCase& c = GetParam();
    std::ofstream(folder / "sprites" / "ring.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100" viewBox="0 0 300 100">)"
        << R"(<circle cx="150" cy="50" r="40" fill="none" stroke="#FFFFFF" stroke-width="8"/></svg>)";
    SpriteCache& cache = Cache();
    EXPECT_FALSE(cache.IsKnown(c.name));
    // The first request starts the look and reports not ready. Nothing is known of the sprite
    // until the cache takes the finished result.
    EXPECT_FALSE(cache.SourceReadySoon(c.name)) << "begun on a thread";
    EXPECT_FALSE(cache.IsKnown(c.name)) << "not read here";
    bool ready = false;
    for (int i = 0; i < 5000 && !ready; ++i) {
        ready = cache.SourceReadySoon(c.name);
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ready) << "the look taken ahead never came";
    // For the broken sprite the failure is already found on the thread, but the warning waits
    // until the sprite is asked about.
    EXPECT_TRUE(logged.Problems().empty()) << "nothing told before the look is taken";
    Engine::Color flat;
    // This question takes the finished look into the cache, and any warning is given by then. The
    // checks that follow rely on it having come first.
    EXPECT_EQ(cache.IsDrawable(c.name), c.ok);
    EXPECT_TRUE(cache.IsKnown(c.name));
    EXPECT_FLOAT_EQ(cache.Aspect(c.name), c.aspect);
    EXPECT_EQ(cache.IsSolid(c.name, &flat), c.solid);
    EXPECT_TRUE(cache.SourceReadySoon(c.name)) << "known: nothing more to do";

    // Reads the same file with no look ahead, as the reference for what should have been learned.
    SpriteCache atOnce(display->Renderer());
    Engine::Color flatAtOnce;
    EXPECT_EQ(atOnce.IsDrawable(c.name), c.ok);
    EXPECT_FLOAT_EQ(atOnce.Aspect(c.name), cache.Aspect(c.name));
    EXPECT_EQ(atOnce.IsSolid(c.name, &flatAtOnce), c.solid);
    // A sprite that is not solid has no flat colour to compare.
    if (c.solid) {
        EXPECT_EQ(flat, flatAtOnce);
    }
    const std::size_t told = c.ok ? 0u : 2u;  // once by each cache
    ASSERT_EQ(logged.Problems().size(), told);
    if (!c.ok) {
        EXPECT_EQ(logged.Problems()[0], logged.Problems()[1]) << "told in the same words";
    }
}

// The wide sprite is a single green rectangle of 200 x 50. The ring is 300 x 100 with clear space
// around its stroke, so it is readable but not solid.
INSTANTIATE_TEST_SUITE_P(Sprites, SpriteReadAhead,
                         ::testing::Values(ReadAheadCase{"wide", true, 4.0f, true},
                                           ReadAheadCase{"ring", true, 3.0f, false},
                                           ReadAheadCase{"broken", false, 1.0f, false}),
                         [](const ::testing::TestParamInfo<ReadAheadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SpriteCacheTest, ASpriteWithNoFileIsToldOfAtOnceNotReadAhead) {
    SpriteCache& cache = Cache();
    // Ready here means that there is nothing to wait for, not that the sprite can be drawn. A
    // caller that waits for readiness is therefore not held up by a missing file.
    EXPECT_TRUE(cache.SourceReadySoon("nowhere")) << "nothing to read";
    EXPECT_FALSE(cache.IsDrawable("nowhere"));
    ASSERT_EQ(logged.Problems().size(), 1u);
    EXPECT_NE(logged.Problems()[0].find("'nowhere' not found"), std::string::npos);
    // A repeat must neither start a look nor add a second warning.
    EXPECT_TRUE(cache.SourceReadySoon("nowhere"));
    EXPECT_EQ(logged.Problems().size(), 1u) << "once";
}

}  // namespace
