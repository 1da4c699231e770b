#include "Engine/Platform/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

using Engine::Platform::TextCache;

namespace {

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<TextCache>(renderer);
    }
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> cache;
};

TEST(TextCacheFont, FindsTheRegularAndTheBoldFace) {
    std::string regular = TextCache::FindFontFile(false);
    std::string bold = TextCache::FindFontFile(true);
    ASSERT_FALSE(regular.empty());
    ASSERT_FALSE(bold.empty());
    EXPECT_TRUE(std::filesystem::exists(regular));
    EXPECT_TRUE(std::filesystem::exists(bold));
    EXPECT_NE(regular, bold);
    EXPECT_NE(regular.find("DejaVuSans"), std::string::npos) << regular;
}

TEST_F(TextCacheTest, RendersALineOnceAndAgainOnlyWhenTextSizeOrWeightChange) {
    TextCache::Line first = cache->Get("Level 12", 24, false);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, 24);
    EXPECT_GT(first.height, 10);
    EXPECT_EQ(cache->RenderCount(), 1);
    EXPECT_EQ(cache->Get("Level 12", 24, false).texture, first.texture);
    EXPECT_EQ(cache->RenderCount(), 1);

    TextCache::Line larger = cache->Get("Level 12", 48, false);
    EXPECT_GT(larger.width, first.width);
    TextCache::Line bold = cache->Get("Level 12", 24, true);
    TextCache::Line other = cache->Get("Level 13", 24, false);
    EXPECT_EQ(cache->RenderCount(), 4);
    EXPECT_NE(bold.texture, first.texture);
    EXPECT_NE(other.texture, first.texture);
    EXPECT_EQ(cache->EntryCount(), 4u);
}

TEST_F(TextCacheTest, AnEmptyLineHasHeightButNoTexture) {
    TextCache::Line empty = cache->Get("", 30, false);
    EXPECT_EQ(empty.texture, nullptr);
    EXPECT_GT(empty.height, 0);
    EXPECT_EQ(cache->RenderCount(), 0);
    EXPECT_GE(cache->LineSkip(30, false), empty.height);
}

TEST_F(TextCacheTest, RenderedTextIsWhiteOnTransparent) {
    TextCache::Line line = cache->Get("Hi", 60, true);
    ASSERT_NE(line.texture, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    SDL_Rect dst{0, 0, line.width, line.height};
    SDL_RenderCopy(renderer, line.texture, nullptr, &dst);
    int white = 0;
    int black = 0;
    for (int y = 0; y < line.height && y < surface->h; ++y) {
        for (int x = 0; x < line.width && x < surface->w; ++x) {
            Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  y * surface->pitch + x * 4);
            white += p == 0xFFFFFFFFu ? 1 : 0;
            black += p == 0xFF000000u ? 1 : 0;
        }
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(black, white);
}

}  // namespace
