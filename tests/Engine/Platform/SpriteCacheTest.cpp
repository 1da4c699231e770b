#include "Engine/Platform/SpriteCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Log.h"

namespace fs = std::filesystem;
using Engine::Platform::SpriteCache;

namespace {

class SpriteCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lumora-sprites-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "sprites");
        std::ofstream(folder / "sprites" / "red.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            << R"(<rect x="0" y="0" width="100" height="100" fill="#FF0000"/></svg>)";
        std::ofstream(folder / "sprites" / "wide.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50" viewBox="0 0 200 50">)"
            << R"(<rect x="0" y="0" width="200" height="50" fill="#00FF00"/></svg>)";
        std::ofstream(folder / "sprites" / "broken.svg") << "<svg this is not";
        savedRoots = Engine::Assets::Roots();
        Engine::Assets::SetRoots({folder});
        previousSink =
            Engine::Log::SetSink([this](Engine::LogLevel level, const std::string& message) {
                if (level != Engine::LogLevel::Info) warnings.push_back(message);
            });
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        cache.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        Engine::Log::SetSink(previousSink);
        Engine::Assets::SetRoots(savedRoots);
        fs::remove_all(folder);
    }

    SpriteCache& Cache(std::size_t budget = SpriteCache::DefaultBudgetBytes) {
        if (!cache) cache = std::make_unique<SpriteCache>(renderer, budget);
        return *cache;
    }
    Uint32 PixelAfterDrawing(SDL_Texture* texture, int x, int y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          y * surface->pitch + x * 4);
    }

    fs::path folder;
    std::vector<fs::path> savedRoots;
    std::vector<std::string> warnings;
    Engine::Log::Sink previousSink;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteCache> cache;
};

struct TextureSize {
    int w = 0;
    int h = 0;
};

TextureSize SizeOf(SDL_Texture* texture) {
    TextureSize size;
    SDL_QueryTexture(texture, nullptr, nullptr, &size.w, &size.h);
    return size;
}

TEST(SpriteCacheBucket, RoundsTheLargerSideUpToMultiplesOfEight) {
    struct Case {
        float pixels;
        int expected;
    };
    const Case cases[] = {{0, 8},     {1, 8},     {8, 8},       {8.01f, 16},
                          {100, 104}, {104, 104}, {4095, 4096}, {9000, 4096}};
    for (const Case& c : cases) EXPECT_EQ(SpriteCache::Bucket(c.pixels), c.expected) << c.pixels;
}

TEST_F(SpriteCacheTest, RasterisesAtTheDrawnSizeAndDrawsTheSpritesColour) {
    SDL_Texture* texture = Cache().Get("red", 64, 64);
    ASSERT_NE(texture, nullptr);
    TextureSize size = SizeOf(texture);
    EXPECT_EQ(size.w, 64);
    EXPECT_EQ(size.h, 64);
    EXPECT_EQ(PixelAfterDrawing(texture, 32, 32), 0xFFFF0000u);
    EXPECT_TRUE(Cache().IsDrawable("red"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SpriteCacheTest, SizesInOneBucketShareOneRasterisation) {
    SDL_Texture* first = Cache().Get("red", 30, 30);
    SDL_Texture* second = Cache().Get("red", 31.5f, 31.9f);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Cache().RasterCount(), 1);
    EXPECT_EQ(SizeOf(first).w, 32);
    SDL_Texture* larger = Cache().Get("red", 60, 60);
    EXPECT_NE(larger, first);
    EXPECT_EQ(Cache().RasterCount(), 2);
    EXPECT_EQ(SizeOf(larger).w, 64);
}

TEST_F(SpriteCacheTest, AnotherAspectIsRasterisedAtTheLargerSidesScale) {
    EXPECT_FLOAT_EQ(Cache().Aspect("wide"), 4.0f);
    EXPECT_FLOAT_EQ(Cache().Aspect("red"), 1.0f);
    // A square sprite drawn 64 x 16: rasterised for 64, stretched down in height.
    TextureSize squashed = SizeOf(Cache().Get("red", 64, 16));
    EXPECT_EQ(squashed.w, 64);
    EXPECT_EQ(squashed.h, 64);
    // A 4:1 sprite drawn square at 40: its height needs scale 0.8, so the width is 160.
    TextureSize wide = SizeOf(Cache().Get("wide", 40, 40));
    EXPECT_EQ(wide.w, 160);
    EXPECT_EQ(wide.h, 40);
}

TEST_F(SpriteCacheTest, MissingAndBrokenSpritesWarnOnceAndDrawAPlaceholder) {
    for (const char* name : {"nowhere", "broken"}) {
        SCOPED_TRACE(name);
        warnings.clear();
        SDL_Texture* texture = nullptr;
        for (int i = 0; i < 3; ++i) texture = Cache().Get(name, 64, 64);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("'") + name + "'"), std::string::npos)
            << warnings[0];
        EXPECT_FALSE(Cache().IsDrawable(name));
        EXPECT_FLOAT_EQ(Cache().Aspect(name), 1.0f);
        // The checkerboard: magenta and black, nothing else, and both.
        PixelAfterDrawing(texture, 0, 0);
        bool magenta = false;
        bool black = false;
        for (int y = 0; y < 64; y += 3) {
            for (int x = 0; x < 64; x += 3) {
                Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      y * surface->pitch + x * 4);
                magenta = magenta || p == 0xFFFF00FFu;
                black = black || p == 0xFF000000u;
                ASSERT_TRUE(p == 0xFFFF00FFu || p == 0xFF000000u) << std::hex << p;
            }
        }
        EXPECT_TRUE(magenta);
        EXPECT_TRUE(black);
    }
    EXPECT_EQ(Cache().RasterCount(), 0);
}

TEST_F(SpriteCacheTest, EvictsTheLeastRecentlyUsedBeyondItsBudget) {
    for (const char* name : {"blue", "green"}) {
        std::ofstream(folder / "sprites" / (std::string(name) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
            << R"(<rect width="10" height="10" fill="#0000FF"/></svg>)";
    }
    const std::size_t texture32 = 32 * 32 * 4;
    SpriteCache& cache = Cache(texture32 * 2 + 100);  // room for two
    cache.Get("red", 32, 32);
    cache.Get("blue", 32, 32);
    cache.Get("red", 32, 32);  // red is now the most recent
    EXPECT_EQ(cache.RasterCount(), 2);
    cache.Get("green", 32, 32);  // over budget: blue, the least recent, goes
    EXPECT_EQ(cache.TextureCount(), 2u);
    EXPECT_EQ(cache.BytesUsed(), texture32 * 2);

    cache.Get("red", 32, 32);
    cache.Get("green", 32, 32);
    EXPECT_EQ(cache.RasterCount(), 3);
    cache.Get("blue", 32, 32);
    EXPECT_EQ(cache.RasterCount(), 4);
    EXPECT_LE(cache.BytesUsed(), texture32 * 2 + 100);
}

TEST_F(SpriteCacheTest, ATextureLargerThanTheWholeBudgetIsStillDrawn) {
    SpriteCache& cache = Cache(1000);
    SDL_Texture* texture = cache.Get("red", 64, 64);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(PixelAfterDrawing(texture, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(cache.TextureCount(), 1u);
}

}  // namespace
