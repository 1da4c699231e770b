// Links that carry a level code, and the code found again in what a player pastes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/ProcessState.h"
#include "Share/LevelLink.h"
#include "Share/LinkFragment.h"

namespace {

using Tolvar::Share::LevelLink;
using Tolvar::Share::LinkFragment;

// The page address is state shared by the whole process, so each test puts it back even when an
// assertion ended it early; otherwise a localhost address would leak into the next test's links.
class LevelLinkTest : public testing::Test {
  protected:
    void TearDown() override { LevelLink::SetPageAddress(""); }
};

TEST_F(LevelLinkTest, ALinkIsThePageWithTheCodeAfterItsMark) {
    // Read before any address is set, so this is the default that an empty address and a process
    // reset must both bring back.
    const std::string published = LevelLink::PageAddress();
    EXPECT_EQ(published.rfind("https://", 0), 0u) << published;
    // A mark already in the address would come before the "#l=" that LinkFor appends, and the code
    // would no longer start the fragment.
    EXPECT_EQ(published.find('#'), std::string::npos);
    EXPECT_EQ(LevelLink::LinkFor("AbC-_9"), published + "#l=AbC-_9");

    // In the browser the page's own address, without the fragment it was opened with.
    LevelLink::SetPageAddress("http://localhost:8000/play/index.html#l=OLD");
    EXPECT_EQ(LevelLink::LinkFor("XYZ"), "http://localhost:8000/play/index.html#l=XYZ");
    LevelLink::SetPageAddress("");
    EXPECT_EQ(LevelLink::PageAddress(), published);
    // An address is set again first, so that the reset has something to clear.
    LevelLink::SetPageAddress("http://localhost:8000/");
    Engine::ProcessState::Reset();
    EXPECT_EQ(LevelLink::PageAddress(), published);
}

TEST_F(LevelLinkTest, TheCodeIsFoundInWhatAPlayerPastes) {
    // Holds "-" and "_" beside letters and digits, so a reader that takes alphanumerics alone
    // would cut it short.
    const std::string code = "AQRkAA-_x9";
    const struct {
        std::string pasted;
        std::optional<std::string> found;
    } cases[] = {
        {code, code},
        {"  " + code + "\n", code},
        {"\t#l=" + code + " ", code},
        {LevelLink::LinkFor(code), code},
        {"https://example.org/x/?utm=1#d=2027-01-03&l=" + code, code},
        {"http://localhost:8000/#l=" + code + "&from=chat", code},
        {"", std::nullopt},
        {" \n ", std::nullopt},
        {"#l=", std::nullopt},
        {"#d=2027-01-03", std::nullopt},
        {"https://example.org/lumora/", std::nullopt},
        {"https://example.org/#l=not a code", std::nullopt},
        {"two " + code, std::nullopt},
        {"#L=" + code, std::nullopt},
        {"#xl=" + code, std::nullopt},
        // Longer than any link: refused before it is read.
        {std::string(LevelLink::MaxPastedLength, ' ') + code, std::nullopt},
        {"#l=" + std::string(600, 'A'), std::nullopt},
    };
    // White space around the paste is dropped, but inside it spoils the code, as in "two
    // AQRkAA-_x9". The key must match whole and in lower case, so "#xl=" and "#L=" find nothing.
    for (const auto& c : cases) {
        // The message is cut to 80 characters because some of the cases are hundreds long or more.
        EXPECT_EQ(LevelLink::CodeFrom(c.pasted), c.found) << "'" << c.pasted.substr(0, 80) << "'";
    }
}

// A key with an empty value differs from a key without "=": "#l=" gives an empty string, "#l"
// gives nothing. CodeFrom, by contrast, finds no code in "#l=". Text without "#" has no fields,
// and an empty key matches none.
TEST(LinkFragment, GivesTheFirstFieldOfAKey) {
    const struct {
        const char* text;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"#l=ABC", "l", "ABC"},     {"https://x.org/p?q=1#d=2027-01-03", "d", "2027-01-03"},
        {"#d=1&l=2&l=3", "l", "2"}, {"#l=", "l", ""},
        {"#l", "l", std::nullopt},  {"#ll=1", "l", std::nullopt},
        {"l=1", "l", std::nullopt}, {"#a=1&&l=2", "l", "2"},
        {"#l=1", "", std::nullopt}, {"", "l", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinkFragment::Field(c.text, c.key), c.value) << c.text << " " << c.key;
    }
}

}  // namespace
