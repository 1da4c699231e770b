// A newcomer's walk through docs/map.md: every path it names exists, each feature's starting
// class is defined in the file the map points to, and each word of the glossary is found where
// the map says it is used.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "App/AppOptions.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = LUMORA_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of the table under `heading` ("## ..."), each split into its cells.
std::vector<std::vector<std::string>> TableUnder(const std::string& map,
                                                 const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(map);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == heading;
        if (!inSection || line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        std::string cell;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '|') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += line[i];
            }
        }
        if (!cells.empty()) rows.push_back(cells);
    }
    if (!rows.empty()) rows.erase(rows.begin());  // the header row; "|---|" is no "| " row
    return rows;
}

// Every `quoted` path in a text: a name with a folder in it.
std::vector<std::string> PathsIn(const std::string& text) {
    std::vector<std::string> paths;
    static const std::regex quoted("`([^`]+/[^`]*)`");
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
        const std::string path = (*it)[1];
        if (path.find("::") == std::string::npos) paths.push_back(path);
    }
    return paths;
}

class MapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        map = ReadFile(kSource / "docs" / "map.md");
        ASSERT_FALSE(map.empty()) << "docs/map.md is missing";
    }
    std::string map;
};

TEST_F(MapTest, EveryPathItNamesExists) {
    const std::vector<std::string> paths = PathsIn(map);
    EXPECT_GT(paths.size(), 50u);
    for (const std::string& path : paths) EXPECT_TRUE(fs::exists(kSource / path)) << path;
}

TEST_F(MapTest, EachFeatureStartsAtAClassDefinedWhereTheMapSays) {
    const auto rows = TableUnder(map, "## Features");
    ASSERT_FALSE(rows.empty());
    static const std::regex start("`(\\w+)` in `([^`]+)`");
    std::string features;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u) << row[0];
        features += row[0] + "\n";
        std::smatch found;
        ASSERT_TRUE(std::regex_search(row[1], found, start)) << "no starting class: " << row[0];
        const std::string name = found[1];
        const std::string text = ReadFile(kSource / std::string(found[2]));
        // A definition, not a forward declaration: "class Name ... {" before any ';'.
        const std::regex definition("(class|struct) " + name + "\\b[^;{]*\\{");
        EXPECT_TRUE(std::regex_search(text, definition))
            << row[0] << ": no class " << name << " in " << found[2];
        EXPECT_FALSE(PathsIn(row[2]).empty()) << row[0] << " names no other file";
    }
    // What a newcomer asks for first is all there.
    for (const char* feature : {"Beam rules", "The board", "Tutorials", "Popups", "Coins",
                                "The store", "Levels and tools", "Rendering", "Sound"}) {
        EXPECT_NE(features.find(feature), std::string::npos) << feature << " is not on the map";
    }
}

TEST_F(MapTest, EachWordOfTheGlossaryIsUsedWhereItSays) {
    const auto rows = TableUnder(map, "## The game's words");
    ASSERT_GE(rows.size(), 4u);
    static const std::regex word("`(\\w+)`");
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u) << row[0];
        std::smatch found;
        ASSERT_TRUE(std::regex_search(row[0], found, word)) << row[0];
        const std::vector<std::string> files = PathsIn(row[2]);
        ASSERT_FALSE(files.empty()) << found[1] << " names no file";
        for (const std::string& file : files) {
            EXPECT_NE(ReadFile(kSource / file).find(found[1]), std::string::npos)
                << "no '" << found[1] << "' in " << file;
        }
    }
}

TEST_F(MapTest, TheReadmeLeadsToIt) {
    EXPECT_NE(ReadFile(kSource / "README.md").find("docs/map.md"), std::string::npos);
}

// Every option the program knows is in the README's table, as the usage text spells it.
TEST(Readme, ListsEveryOptionOfTheProgram) {
    const std::string readme = ReadFile(kSource / "README.md");
    const std::string usage = Lumora::AppOptions::Usage();
    static const std::regex option("(^|\\s)(--[a-z-]+)");
    int options = 0;
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) {
        ++options;
        EXPECT_NE(readme.find("| `" + (*it)[2].str()), std::string::npos)
            << (*it)[2] << " is not in the README's table of options";
    }
    EXPECT_GE(options, 12);
}

}  // namespace
