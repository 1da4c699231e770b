// The desktop's share: SDL's clipboard, written and read back (SDL keeps a clipboard of its own
// under the dummy video driver, so this runs without a display).

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Platform/SdlShareSheet.h"
#include "Engine/ShareSheet.h"

namespace {

using Engine::ShareResult;
using Engine::Platform::SdlShareSheet;

TEST(SdlShareSheet, CopiesTheTextAndLinkAndReadsThemBack) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlShareSheet sheet;
    std::optional<ShareResult> answer;
    sheet.Offer("Try my level", "https://x.org/#l=AQID", [&](ShareResult r) { answer = r; });
    EXPECT_EQ(answer, ShareResult::Copied);
    std::optional<std::string> read;
    sheet.ReadClipboard([&](std::optional<std::string> text) { read = text; });
    EXPECT_EQ(read, std::string("Try my level\nhttps://x.org/#l=AQID"));

    // Past the bound, the read stops one byte beyond it, which the engine then refuses.
    ASSERT_EQ(SDL_SetClipboardText(std::string(100000, 'x').c_str()), 0);
    sheet.ReadClipboard([&](std::optional<std::string> text) { read = text; });
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), Engine::ShareSheet::MaxClipboardBytes + 1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlShareSheet, WithoutVideoNothingIsCopiedOrRead) {
    // CTest runs each test in a process of its own; run together, another test may hold video.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL's video is held by another test";
    SdlShareSheet sheet;
    std::optional<ShareResult> answer;
    sheet.Offer("t", "l", [&](ShareResult r) { answer = r; });
    EXPECT_EQ(answer, ShareResult::Failed);
    bool read = false;
    sheet.ReadClipboard([&](std::optional<std::string> text) {
        read = true;
        EXPECT_FALSE(text.has_value());
    });
    EXPECT_TRUE(read);
}

}  // namespace
