// The game has one tagline: home shows it, and the web page and the installed app's manifest
// describe the game with the same words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "UI/HomeLayout.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Described {
    const char* file;
    const char* pattern;  // its first group is the description
};

class Tagline : public ::testing::TestWithParam<Described> {};

TEST_P(Tagline, DescribesTheGameWithHomesTagline) {
    const std::string text = ReadFile(fs::path(LUMORA_SOURCE_DIR) / GetParam().file);
    ASSERT_FALSE(text.empty()) << GetParam().file;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex(GetParam().pattern)))
        << "no description in " << GetParam().file;
    EXPECT_EQ(found[1].str(), std::string(UI::HomeLayout::Tagline));
}

const Described kDescribed[] = {
    {"web/index.html", R"re(<meta name="description" content="([^"]*)")re"},
    {"web/manifest.webmanifest", R"re("description":\s*"([^"]*)")re"},
};

INSTANTIATE_TEST_SUITE_P(Files, Tagline, ::testing::ValuesIn(kDescribed), [](const auto& info) {
    return info.index == 0 ? std::string("Page") : std::string("Manifest");
});

}  // namespace
}  // namespace Tolvar::Tests
