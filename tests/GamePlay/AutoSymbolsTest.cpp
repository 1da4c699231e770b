// The automatic colour symbols on real levels: none on the first level (red alone), and on the
// replays past the catalogue, whose shuffled colours come from seven, exactly where two of the
// board's colours may be confused; one such replay kept as a screenshot with its three
// colour-vision simulations.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Platform/PngImage.h"
#include "Engine/Prefs.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/BlockSymbol.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/SymbolNeed.h"
#include "Support/ColorVision.h"
#include "Support/HomeWorld.h"

namespace Tolvar::Tests {
namespace {

struct Board {
    std::vector<Data::BlockColor> colors;  // each colour on the board once
    int symbols = 0;                       // colour symbols showing
    int coloured = 0;                      // blocks that carry one
};

class AutoSymbolsTest : public HomeWorld {
  protected:
    static Board Look() {
        Board board;
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* object : scene->AllObjects()) {
                if (!object->ActiveInHierarchy()) continue;
                // The colours shown are those of the blocks with a symbol: sources, filters
                // and crystals.
                auto* symbol = object->GetComponent<GamePlay::BlockSymbol>();
                if (symbol == nullptr || !symbol->HasColor() || symbol->block == nullptr) continue;
                ++board.coloured;
                if (symbol->IsShown()) ++board.symbols;
                const Data::BlockColor color = symbol->block->CurrentColor();
                if (std::find(board.colors.begin(), board.colors.end(), color) ==
                    board.colors.end())
                    board.colors.push_back(color);
            }
        }
        return board;
    }
};

TEST_F(AutoSymbolsTest, NoneOnTheFirstLevel) {
    MakeApp();
    LaunchAndWaitForLevel();
    StepSeconds(1.5);
    EXPECT_EQ(Data::GameSettings::ColorSymbols(), Data::GameSettings::ColorSymbolsMode::Auto);
    const Board board = Look();
    EXPECT_EQ(board.colors, std::vector<Data::BlockColor>{Data::BlockColor::Red});
    EXPECT_GT(board.coloured, 0);
    EXPECT_EQ(board.symbols, 0);
}

TEST_F(AutoSymbolsTest, OnTheReplaysWhereTwoColoursMeet) {
    int withSymbols = 0;
    int without = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        if (seed > 1) {
            TearDown();
            SetUp();
        }
        const bool shoot = withSymbols == 0;
        MakeApp({1080, 1920}, shoot);
        Engine::Random::Seed(seed);
        Engine::Prefs::SetString(Data::Keys::UserDataKey, Record(210, 210));
        LaunchAndWaitForLevel();
        StepSeconds(1.5);
        ASSERT_TRUE(Data::GameData::IsRandomLevel());
        const Board board = Look();
        ASSERT_GT(board.coloured, 0);
        const bool needs = GamePlay::SymbolNeed::ForColors(board.colors);
        EXPECT_EQ(board.symbols, needs ? board.coloured : 0);
        (needs ? withSymbols : without) += 1;
        if (needs && shoot) {
            namespace fs = std::filesystem;
            const fs::path dir = fs::path(LUMORA_BINARY_DIR) / "screenshots";
            fs::create_directories(dir);
            const std::string shot = (dir / "auto_symbols_replay.png").string();
            ASSERT_TRUE(app->Renderer()->SaveScreenshot(shot));
            std::optional<Engine::Platform::PngImage> image =
                Engine::Platform::PngImage::Load(shot);
            ASSERT_TRUE(image.has_value());
            for (auto d :
                 {TestSupport::Deficiency::Protanopia, TestSupport::Deficiency::Deuteranopia,
                  TestSupport::Deficiency::Tritanopia}) {
                EXPECT_TRUE(TestSupport::Simulated(d, *image).Save(
                    (dir / ("auto_symbols_replay_" + TestSupport::DeficiencyName(d) + ".png"))
                        .string()));
            }
        }
    }
    // Both kinds of replay came up.
    EXPECT_GT(withSymbols, 0);
    EXPECT_GT(without, 0);
}

}  // namespace
}  // namespace Tolvar::Tests
