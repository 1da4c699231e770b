#include <gtest/gtest.h>

#include <cmath>

#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "GamePlay/BeamSymbols.h"
#include "GamePlay/BlockSymbol.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/LineController.h"
#include "Prefabs/BoardPrefabs.h"
#include "Support/BoardWorld.h"

namespace Tolvar::Tests {
namespace {

// 6 x 6: a red source at (0,0) facing right along the bottom row to a blue crystal at (0,5)
// (which stops it: a long beam over bare floor), a red crystal at (3,3) and a blue filter
// (one-sided) at (2,2) and a plain L at (4,4).
constexpr const char* kBoard = "0|6|6|300|0,0,10,1,0;0,5,0,0,1;3,3,0,0,0;2,2,22,0,1;4,4,2,0,-1||";

class ColorSymbolsTest : public BoardWorld {
  protected:
    void TurnOn() {
        if (!Data::GameSettings::ColorSymbolsEnabled()) Data::GameSettings::ChangeColorSymbols();
        app->Step(Frame);
    }
    GamePlay::BeamSymbols* RedBeam() {
        for (const auto& line : Source(0, 0)->ListLaserLines()) {
            if (line && line->gameObject().ActiveInHierarchy())
                return line->GetComponent<GamePlay::BeamSymbols>();
        }
        return nullptr;
    }
    static GamePlay::BlockSymbol* SymbolOf(Controller::BlockBase* block) {
        return block->GetComponent<GamePlay::BlockSymbol>();
    }
};

TEST_F(ColorSymbolsTest, OffByDefaultThenEveryColouredBlockShowsItsColoursGlyph) {
    Play(kBoard);
    GamePlay::BeamSymbols* beam = RedBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->ShownCount(), 0);
    EXPECT_FALSE(SymbolOf(Source(0, 0))->IsShown());

    TurnOn();
    EXPECT_TRUE(SymbolOf(Source(0, 0))->IsShown());
    EXPECT_TRUE(SymbolOf(Crystal(0, 5))->IsShown());
    EXPECT_TRUE(SymbolOf(Crystal(3, 3))->IsShown());
    EXPECT_TRUE(SymbolOf(Block(2, 2))->IsShown());   // the filter
    EXPECT_FALSE(SymbolOf(Block(4, 4))->IsShown());  // a plain block has no colour
    EXPECT_EQ(SymbolOf(Crystal(0, 5))->glyph->sprite.Name(),
              Prefabs::BoardPrefabs::GlyphSpriteName(Data::BlockColor::Blue));
    EXPECT_EQ(SymbolOf(Block(2, 2))->glyph->sprite.Name(),
              Prefabs::BoardPrefabs::GlyphSpriteName(Data::BlockColor::Blue));
    EXPECT_EQ(SymbolOf(Source(0, 0))->glyph->sprite.Name(),
              Prefabs::BoardPrefabs::GlyphSpriteName(Data::BlockColor::Red));
    // The beam runs 10 units from the source's centre to the crystal's edge: a glyph a cell,
    // over the bare floor between them.
    EXPECT_GE(beam->ShownCount(), 3);
    EXPECT_EQ(beam->Glyphs()[0]->sprite.Name(),
              Prefabs::BoardPrefabs::GlyphSpriteName(Data::BlockColor::Red));

    Data::GameSettings::ChangeColorSymbols();
    app->Step(Frame);
    EXPECT_EQ(beam->ShownCount(), 0);
    EXPECT_FALSE(SymbolOf(Crystal(3, 3))->IsShown());
}

TEST_F(ColorSymbolsTest, BeamGlyphsTravelWithTheTexturesPulsesAndStayOffBlocks) {
    Play(kBoard);
    TurnOn();
    GamePlay::BeamSymbols* beam = RedBeam();
    ASSERT_NE(beam, nullptr);
    auto* animation = beam->GetComponent<LineController>();
    ASSERT_NE(animation, nullptr);
    // Step until the texture shows its next frame, then compare where the first glyph went.
    const int step = animation->animationStep;
    const float x0 = beam->Glyphs()[0]->transform().Position().x;
    ASSERT_TRUE(app->StepUntil([&] { return animation->animationStep != step; }, 1, Frame));
    app->Step(0);  // the glyphs follow in the same frame's late update
    const float moved = beam->Glyphs()[0]->transform().Position().x - x0;
    // One texture frame moves the pulses a quarter unit along the beam (rightwards here), or the
    // first glyph hands over to the next one a cell behind.
    const float expected = beam->pulseStep;
    EXPECT_TRUE(std::abs(moved - expected) < 1e-3f ||
                std::abs(moved - (expected - beam->spacing)) < 1e-3f)
        << moved;
    // None sits over a block's cell: the source's, the crystal's.
    const float left = Board()->GetPositionInTileGrid(0, 0).x + 1;
    const float right = Board()->GetPositionInTileGrid(0, 5).x - 1;
    for (int i = 0; i < beam->ShownCount(); ++i) {
        const float x = beam->Glyphs()[static_cast<size_t>(i)]->transform().Position().x;
        EXPECT_GT(x - beam->glyphSize / 2, left - 1e-3f);
        EXPECT_LT(x + beam->glyphSize / 2, right + 1e-3f);
    }
}

TEST_F(ColorSymbolsTest, AReplaysRecolouredBlocksShowTheirNewColoursGlyphs) {
    // Red and blue swapped: the source is blue now, the far crystal red.
    Play(kBoard, Data::RandomFlipType::None, std::array<int, 8>{1, 0, 2, 3, 4, 5, 6, 7});
    TurnOn();
    EXPECT_EQ(SymbolOf(Source(0, 0))->glyph->sprite.Name(),
              Prefabs::BoardPrefabs::GlyphSpriteName(Data::BlockColor::Blue));
    EXPECT_EQ(SymbolOf(Crystal(0, 5))->glyph->sprite.Name(),
              Prefabs::BoardPrefabs::GlyphSpriteName(Data::BlockColor::Red));
}

}  // namespace
}  // namespace Tolvar::Tests
