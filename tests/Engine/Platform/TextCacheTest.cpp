/*
 * Checks font lookup and text drawing against a headless SDL display of 200 by 100. The fixture
 * builds the cache on that display's renderer, while the font test calls a static function and
 * needs neither. A repeated request is told from a new drawing by the render count and by whether
 * the texture pointer stays the same. Sizes are compared with each other or with loose lower
 * bounds, so exact glyph metrics do not matter.
 */
#include "Engine/Platform/TextCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Engine/Platform/SdlDisplay.h"

using Engine::Platform::TextCache;

namespace {

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display = Engine::Platform::SdlDisplay::OpenHeadless({200, 100});
        cache = std::make_unique<TextCache>(display->Renderer());
    }
    void TearDown() override {
        // The cache was built on the display's renderer, so it has to go while that renderer still
        // exists.
        cache.reset();
        display.reset();
    }

    std::shared_ptr<Engine::Platform::SdlDisplay> display;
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
    // The four renders are the first text at 24, at 48 and in bold, plus the other text. The
    // repeated request added none.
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

TEST_F(TextCacheTest, LongerTextIsWiderAndBoldIsWiderThanRegular) {
    int shortWidth = cache->Get("Hi", 40, false).width;
    int longWidth = cache->Get("Hi there, player", 40, false).width;
    int boldWidth = cache->Get("Hi there, player", 40, true).width;
    // Sixteen characters against two, so a factor of three leaves room for narrow letters.
    EXPECT_GT(longWidth, shortWidth * 3);
    EXPECT_GT(boldWidth, longWidth);
}

}  // namespace
