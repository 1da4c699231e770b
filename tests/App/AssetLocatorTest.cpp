// Where the game looks for its files: the order of the folders, which of them count, and the
// message when none does.

#include "App/AssetLocator.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Lumora::AssetLocator;

class AssetLocatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* env = std::getenv("LUMORA_ASSETS")) savedEnv = env;
        unsetenv("LUMORA_ASSETS");
        // An installed layout: <prefix>/bin/lumora beside <prefix>/assets.
        exeDir = root / "prefix" / "bin";
        fs::create_directories(exeDir);
    }
    void TearDown() override {
        if (savedEnv) {
            setenv("LUMORA_ASSETS", savedEnv->c_str(), 1);
        } else {
            unsetenv("LUMORA_ASSETS");
        }
    }

    // A folder that holds the game's catalogue.
    fs::path GameFolder(const std::string& name) {
        const fs::path game = root / name;
        fs::create_directories(game);
        std::ofstream(game / "lumora_levels.txt") << "0|6|6|300||";
        return game;
    }

    TestSupport::TempFolder folder{"lumora-locator"};
    // Canonical, as the search hands its folders back.
    const fs::path root = fs::canonical(folder.Path());
    fs::path exeDir;
    std::optional<std::string> savedEnv;
};

TEST_F(AssetLocatorTest, CandidatesComeInTheirOrderOfPrecedence) {
    setenv("LUMORA_ASSETS", "/from/env", 1);
    EXPECT_EQ(AssetLocator::Candidates("/from/option", exeDir, "/source/assets"),
              (std::vector<fs::path>{
                  "/from/option", "/from/env", exeDir / "assets", root / "prefix" / "assets",
                  root / "prefix" / "share" / "games" / "lumora", "/source/assets"}));
    setenv("LUMORA_ASSETS", "", 1);  // set but empty: not a folder to search
    EXPECT_EQ(AssetLocator::Candidates("", exeDir, ""),
              (std::vector<fs::path>{exeDir / "assets", root / "prefix" / "assets",
                                     root / "prefix" / "share" / "games" / "lumora"}));
    EXPECT_TRUE(AssetLocator::Candidates("", "", "").empty());
}

TEST_F(AssetLocatorTest, FindKeepsTheFoldersThatExistInOrderEachOnce) {
    const fs::path option = GameFolder("option");
    // The build's generated sounds beside the program: no catalogue of its own, still searched.
    fs::create_directories(exeDir / "assets" / "sounds");
    std::string error;
    // The source tree named twice, once through a link: one folder.
    const fs::path source = GameFolder("source");
    fs::create_directory_symlink(source, root / "link-to-source");
    setenv("LUMORA_ASSETS", (root / "link-to-source").c_str(), 1);
    const auto found = AssetLocator::Find(option.string(), exeDir, source, &error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_EQ(*found, (std::vector<fs::path>{option, source, exeDir / "assets"}));
}

// An installed game, <prefix>/bin/lumora with its files in <prefix>/share/games/lumora, is found
// from the program's own folder alone, and the source tree it was built from is left out: a
// file missing from the installation must not be read from the build machine's checkout.
TEST_F(AssetLocatorTest, AnInstalledGameReadsItsInstalledFilesAndNeverTheSourceTree) {
    const fs::path installed = root / "prefix" / "share" / "games" / "lumora";
    const fs::path source = GameFolder("source");
    fs::create_directories(source / "config");
    std::ofstream(source / "config" / "game_config.json") << "{}";
    EXPECT_EQ(AssetLocator::InstalledFolder(exeDir), installed);

    std::string error;
    auto found = AssetLocator::Find("", exeDir, source, &error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_EQ(*found, std::vector<fs::path>{source}) << "not installed: the source tree serves";

    fs::create_directories(installed / "sprites");
    found = AssetLocator::Find("", exeDir, source, &error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_EQ(*found, std::vector<fs::path>{installed});

    // The player's own folder still comes first.
    const fs::path option = GameFolder("option");
    found = AssetLocator::Find(option.string(), exeDir, source, &error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_EQ(*found, (std::vector<fs::path>{option, installed}));
}

TEST_F(AssetLocatorTest, NoFolderWithTheGamesFilesIsAnErrorNamingEverySearchedPath) {
    fs::create_directories(exeDir / "assets" / "sounds");
    fs::create_directories(root / "empty");
    std::string error;
    EXPECT_FALSE(AssetLocator::Find("", exeDir, root / "empty", &error).has_value());
    for (const fs::path& searched :
         {exeDir / "assets", root / "prefix" / "assets",
          root / "prefix" / "share" / "games" / "lumora", root / "empty"})
        EXPECT_NE(error.find(searched.string()), std::string::npos) << error;
    EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(
        AssetLocator::Find((root / "missing").string(), exeDir, GameFolder("source"), &error)
            .has_value())
        << "a folder the player named must exist, even when another would do";
    EXPECT_NE(error.find("--assets " + (root / "missing").string()), std::string::npos) << error;
}

TEST_F(AssetLocatorTest, TheCatalogueFileOrTheSpritesFolderMakeAFolderTheGames) {
    const fs::path sprites = root / "sprites-only";
    fs::create_directories(sprites / "sprites");
    EXPECT_TRUE(AssetLocator::HoldsGameFiles(sprites));
    EXPECT_TRUE(AssetLocator::HoldsGameFiles(GameFolder("catalogue-only")));
    const fs::path wrong = root / "wrong";
    fs::create_directories(wrong / "lumora_levels.txt");  // a folder of that name is no catalogue
    std::ofstream(wrong / "sprites");                     // nor is a file named like the folder
    EXPECT_FALSE(AssetLocator::HoldsGameFiles(wrong));
    EXPECT_FALSE(AssetLocator::HoldsGameFiles(root / "missing"));
}

}  // namespace
