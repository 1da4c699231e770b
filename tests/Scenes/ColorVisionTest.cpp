// The colour symbols under colour-vision deficiency: a board with a beam of each of the eight
// colours, symbols on, photographed and run through protanopia, deuteranopia and tritanopia
// simulations (written beside the screenshot for people to look at). In every simulation each
// beam's glyph stands out from its beam, and no two colours' glyphs look alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Data/GameSettings.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Platform/PngImage.h"
#include "Engine/Prefs.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/BeamSymbols.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "Support/ColorVision.h"
#include "Support/GameTestWorld.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Engine::Platform::PngImage;
using TestSupport::Deficiency;
using TestSupport::Simulated;

// Eight rows, a source of colour r on the left of row r shining right along the whole row to a
// crystal of the next colour, which stops it: eight long beams over bare floor.
std::string EightColourCatalogue() {
    std::string text;
    for (int id = 0; id < 4; ++id) {
        LevelLayout layout;
        layout.id = id;
        layout.rows = 8;
        layout.cols = 8;
        for (int r = 0; r < 8; ++r) {
            layout.entries.emplace_back(r, 0, 10, 1, r);
            layout.entries.emplace_back(r, 7, 0, 0, (r + 1) % 8);
        }
        text += layout.ToRecord();
    }
    return text;
}

class ColorVisionTest : public GameTestWorld {
  protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        folder = fs::path(LUMORA_BINARY_DIR) / "test-assets" / "eight-colours";
        fs::create_directories(folder);
        std::ofstream(folder / "lumora_levels.txt") << EightColourCatalogue();
    }

    fs::path folder;
};

// Where two pictures of the same frame differ, in the square around `centre` (with and without
// the symbols, that is exactly the glyph as it is seen), and whether it is the glyph's white
// there or its dark: 0 not the glyph, 1 white, 2 dark.
std::vector<int> GlyphMask(const PngImage& on, const PngImage& off, Engine::Vec2 centre, int half) {
    std::vector<int> mask;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const int x = static_cast<int>(centre.x) + dx;
            const int y = static_cast<int>(centre.y) + dy;
            const Engine::Color a = on.At(x, y);
            const Engine::Color b = off.At(x, y);
            const bool glyph =
                std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.3f;
            mask.push_back(!glyph ? 0 : TestSupport::Luminance(a) > 0.5f ? 1 : 2);
        }
    }
    return mask;
}

int Area(const std::vector<int>& mask) {
    return static_cast<int>(mask.size()) -
           static_cast<int>(std::count(mask.begin(), mask.end(), 0));
}

// Of the pixels either glyph covers, the share where they do not look the same.
double Differing(const std::vector<int>& a, const std::vector<int>& b) {
    int n = 0;
    int either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        n += a[i] != b[i] ? 1 : 0;
        either += (a[i] != 0 || b[i] != 0) ? 1 : 0;
    }
    return either == 0 ? 0 : static_cast<double>(n) / either;
}

TEST_F(ColorVisionTest, EveryColoursSymbolStaysDistinctInEachSimulation) {
    frameTime = 0.1f;
    MakeApp({1080, 1920}, true);
    Engine::Assets::SetRoots(
        {folder, fs::path(LUMORA_SOURCE_DIR) / "assets", fs::path(LUMORA_BINARY_DIR) / "assets"});
    Engine::Prefs::SetString(Data::Keys::UserDataKey,
                             "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":3,"
                             "\"maxLevelId\":3}");
    Engine::Prefs::SetInt(Data::Keys::ColorSymbolsKey, 1);
    LaunchAndWaitForLevel();
    ASSERT_TRUE(StepUntil(
        [] {
            auto* board = Controller::BoardController::Instance();
            return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
        },
        5));
    StepSeconds(0.6);
    Step();

    // One glyph of each beam, by the row (and so the colour) of its source.
    const float row0 = Controller::BoardController::Instance()->GetPositionInTileGrid(0, 0).y;
    std::vector<Engine::Vec2> glyphAt(8, Engine::Vec2(-1, -1));
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            auto* symbols = object->GetComponent<GamePlay::BeamSymbols>();
            if (symbols == nullptr || !object->ActiveInHierarchy() || symbols->ShownCount() == 0)
                continue;
            const Engine::Vec3 p = symbols->Glyphs()[0]->transform().Position();
            const long row = std::lround((p.y - row0) / 2.0f);
            ASSERT_GE(row, 0);
            ASSERT_LT(row, 8);
            glyphAt[static_cast<size_t>(row)] = Engine::Camera::Main()->WorldToScreen(p);
        }
    }
    for (size_t i = 0; i < 8; ++i) ASSERT_GE(glyphAt[i].x, 0) << "no symbol on beam " << i;

    const fs::path dir = fs::path(LUMORA_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    const std::string shotOn = (dir / "colour_symbols_eight.png").string();
    ASSERT_TRUE(app->Renderer()->SaveScreenshot(shotOn));
    // The same frame of the beams' texture four frames on, without the symbols.
    Data::GameSettings::ChangeColorSymbols();
    Step(4);
    const std::string shotOff = (dir / "colour_symbols_eight_off.png").string();
    ASSERT_TRUE(app->Renderer()->SaveScreenshot(shotOff));
    std::optional<PngImage> on = PngImage::Load(shotOn);
    std::optional<PngImage> off = PngImage::Load(shotOff);
    ASSERT_TRUE(on.has_value());
    ASSERT_TRUE(off.has_value());
    Engine::Camera* camera = Engine::Camera::Main();
    const int half = static_cast<int>(camera->WorldToScreen({0.4f, 0, 0}).x -
                                      camera->WorldToScreen({0, 0, 0}).x);

    // What each colour's symbol looks like with full colour vision: the reference an eye
    // (here, the nearest of the eight masks) tells the colours apart by.
    std::vector<std::vector<int>> reference;
    for (size_t i = 0; i < 8; ++i) {
        reference.push_back(GlyphMask(*on, *off, glyphAt[i], half));
        EXPECT_GT(Area(reference.back()), half * half / 2) << "colour " << i << " shows no symbol";
    }
    for (size_t i = 0; i < 8; ++i) {
        for (size_t j = i + 1; j < 8; ++j) {
            EXPECT_GT(Differing(reference[i], reference[j]), 0.15) << "colours " << i << ", " << j;
        }
    }
    for (Deficiency d :
         {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia}) {
        SCOPED_TRACE(TestSupport::DeficiencyName(d));
        const PngImage seenOn = Simulated(d, *on);
        const PngImage seenOff = Simulated(d, *off);
        EXPECT_TRUE(seenOn.Save(
            (dir / ("colour_symbols_eight_" + TestSupport::DeficiencyName(d) + ".png")).string()));
        for (size_t i = 0; i < 8; ++i) {
            const std::vector<int> seen = GlyphMask(seenOn, seenOff, glyphAt[i], half);
            size_t nearest = 0;
            for (size_t j = 1; j < 8; ++j) {
                if (Differing(seen, reference[j]) < Differing(seen, reference[nearest]))
                    nearest = j;
            }
            EXPECT_EQ(nearest, i) << "colour " << i << " reads as colour " << nearest;
        }
    }
}

}  // namespace
}  // namespace Tolvar::Tests
