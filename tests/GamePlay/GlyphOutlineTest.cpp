// The colour symbols as a player on a phone sees them: drawn 16 pixels wide, each colour's
// outline differs from every other's, and on the widest board of the catalogue on a phone 390
// CSS pixels wide each symbol spans 16 CSS pixels or more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Data/BlockColor.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Image.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Prefabs/BoardPrefabs.h"
#include "Support/PopupTestWorld.h"
#include "UI/UIGamePlay.h"
#include "Utils/DataUtils/LevelData.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {
namespace {

using Prefabs::BoardPrefabs;

constexpr Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

class GlyphOutlineTest : public PopupTestWorld {
  protected:
    bool WithRenderer() const override { return true; }

    // Each colour's glyph drawn `size` pixels wide over grey, side by side; the pixels each
    // covers, row by row (true where the glyph, rim or fill, shows).
    std::vector<std::vector<bool>> Silhouettes(int size) {
        Engine::GameObject* canvas = MakeCanvas();
        Engine::GameObject* bg = Engine::CreateGameObject("Grey", canvas);
        bg->AddComponent<Engine::RectTransform>()->Stretch();
        bg->AddComponent<Engine::Image>()->color = kGrey;
        const int step = size + 20;
        std::vector<Engine::RectTransform*> rects;
        for (int c = 0; c < 8; ++c) {
            Engine::GameObject* glyph = Engine::CreateGameObject("Glyph", canvas);
            auto* rect = glyph->AddComponent<Engine::RectTransform>();
            rect->SetAnchors({0, 1}, {0, 1});
            rect->pivot = {0, 1};
            rect->anchoredPosition = {static_cast<float>(20 + c * step), -20.0f};
            rect->sizeDelta = {static_cast<float>(size), static_cast<float>(size)};
            glyph->AddComponent<Engine::Image>()->sprite =
                Engine::Sprite(BoardPrefabs::GlyphSpriteName(static_cast<Data::BlockColor>(c)));
            rects.push_back(rect);
        }
        Step(2);
        std::vector<std::vector<bool>> masks;
        for (Engine::RectTransform* rect : rects) {
            const Engine::Rect r = rect->ScreenRect();
            std::vector<bool> mask;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const Engine::Color p = app->Renderer()->ReadPixel(static_cast<int>(r.x) + x,
                                                                       static_cast<int>(r.y) + y);
                    const float d = std::max({std::fabs(p.r - kGrey.r), std::fabs(p.g - kGrey.g),
                                              std::fabs(p.b - kGrey.b)});
                    mask.push_back(d > 0.15f);
                }
            }
            masks.push_back(mask);
        }
        return masks;
    }

    // The share of the pixels either covers that only one of them covers.
    static double Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
        int either = 0;
        int one = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            either += (a[i] || b[i]) ? 1 : 0;
            one += (a[i] != b[i]) ? 1 : 0;
        }
        return either > 0 ? static_cast<double>(one) / either : 0.0;
    }
};

TEST_F(GlyphOutlineTest, AtSixteenPixelsNoTwoOutlinesAlike) {
    const std::vector<std::vector<bool>> masks = Silhouettes(16);
    for (size_t i = 0; i < masks.size(); ++i) {
        EXPECT_GT(std::count(masks[i].begin(), masks[i].end(), true), 16 * 16 / 4)
            << "colour " << i << " hardly shows";
        for (size_t j = i + 1; j < masks.size(); ++j) {
            EXPECT_GT(Differing(masks[i], masks[j]), 0.3) << "colours " << i << " and " << j;
        }
    }
}

// The drawing spans GlyphInk of its box (the larger of its width and height), as the sizes
// below count on.
TEST_F(GlyphOutlineTest, EachDrawingSpansItsShareOfTheBox) {
    constexpr int kSize = 100;
    const std::vector<std::vector<bool>> masks = Silhouettes(kSize);
    for (size_t c = 0; c < masks.size(); ++c) {
        int left = kSize, right = -1, top = kSize, bottom = -1;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (!masks[c][static_cast<size_t>(y * kSize + x)]) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        const int span = std::max(right - left + 1, bottom - top + 1);
        EXPECT_GE(span, static_cast<int>(BoardPrefabs::GlyphInk * kSize)) << "colour " << c;
    }
}

// On a phone 390 x 844 CSS pixels, the camera fits the widest board of the catalogue; a symbol
// there still spans 16 CSS pixels.
TEST_F(GlyphOutlineTest, SixteenCssPixelsOnAPhoneOnEveryBoard) {
    std::ifstream file(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt");
    std::stringstream text;
    text << file.rdbuf();
    ::LevelsData levels;
    levels.LoadFromText(text.str());
    ASSERT_GT(levels.ListLevelData().size(), 50u);
    const float aspect = 390.0f / 844.0f;
    float smallest = 1e9f;
    for (const ::LevelData& level : levels.ListLevelData()) {
        const float size = UI::UIGamePlay::FitCameraSize(14.3f, aspect, level.MapSize());
        const float cssPixelsPerUnit = 844.0f / (2 * size);
        smallest = std::min(smallest,
                            BoardPrefabs::SymbolSize * BoardPrefabs::GlyphInk * cssPixelsPerUnit);
    }
    EXPECT_GE(smallest, 16.0f);
}

}  // namespace
}  // namespace Tolvar::Tests
