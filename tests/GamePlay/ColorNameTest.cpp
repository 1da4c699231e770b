// The one table of colour names, and the sources' skin names built on it: every name must match
// the sprites in the assets, and the skins keep their own name for Aqua.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Data/BlockColor.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "Utils/Utils.h"

namespace Tolvar::Tests {
namespace {

using Data::BlockColor;

struct Named {
    BlockColor color;
    const char* name;
    const char* skin;
};

TEST(ColorName, EachColourHasOneNameItsSpritesUseAndASkin) {
    const Named table[] = {
        {BlockColor::Red, "red", "red"},          {BlockColor::Blue, "blue", "blue"},
        {BlockColor::Yellow, "yellow", "yellow"}, {BlockColor::Purple, "purple", "purple"},
        {BlockColor::Green, "green", "green"},    {BlockColor::Orange, "orange", "orange"},
        {BlockColor::Aqua, "aqua", "skyblue"},    {BlockColor::Pink, "pink", "pink"},
        {BlockColor::None, "red", "red"},         {static_cast<BlockColor>(8), "red", "red"},
    };
    const std::filesystem::path sprites =
        std::filesystem::path(LUMORA_SOURCE_DIR) / "assets" / "sprites";
    for (const Named& row : table) {
        SCOPED_TRACE(static_cast<int>(row.color));
        const std::string name = Base::Utils::ColorName(row.color);
        EXPECT_EQ(name, row.name);
        EXPECT_EQ(Controller::BlockSource::GetSkinNameByColor(row.color), row.skin);
        EXPECT_TRUE(std::filesystem::exists(sprites / ("crystal_" + name + ".svg")));
        EXPECT_TRUE(std::filesystem::exists(sprites / ("glyph_" + name + ".svg")));
    }
}

}  // namespace
}  // namespace Tolvar::Tests
