// Handing a text and a link to the system, and the clipboard read back: through whatever backend
// is installed, with the answers reaching the caller once, now or later.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Platform/RecordingShareSheet.h"
#include "Engine/ShareSheet.h"

namespace {

using Engine::ShareResult;
using Engine::ShareSheet;
using Engine::Platform::RecordingShareSheet;

// These tests drive the static ShareSheet calls and check both what the installed backend was
// given and what came back to the callbacks. The fixture installs a fresh RecordingShareSheet
// before each test and puts the earlier backend back afterwards, since the installed one is shared
// by the whole process. Tests steer the recorder through the raw sheet pointer, setting its result
// or clipboard before the call that uses it.
class ShareSheetTest : public testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingShareSheet>();
        // Taken before the move, which leaves owned empty; from then on sheet only observes and
        // must not be deleted.
        sheet = owned.get();
        previous = ShareSheet::Install(std::move(owned));
    }
    void TearDown() override { ShareSheet::Install(std::move(previous)); }

    RecordingShareSheet* sheet = nullptr;
    std::unique_ptr<Engine::IShareBackend> previous;
};

TEST_F(ShareSheetTest, AnOfferReachesTheBackendAndItsAnswerTheCaller) {
    for (ShareResult result :
         {ShareResult::Shared, ShareResult::Copied, ShareResult::Dropped, ShareResult::Failed}) {
        sheet->result = result;
        // A new list for each pass, so a second answer or one left from the pass before would
        // break the match.
        std::vector<ShareResult> answers;
        ShareSheet::Offer("Try my level", "https://x.org/#l=AB",
                          [&](ShareResult r) { answers.push_back(r); });
        EXPECT_EQ(answers, std::vector<ShareResult>{result});
    }
    ASSERT_EQ(sheet->offers.size(), 4u);
    EXPECT_EQ(sheet->offers[0].text, "Try my level");
    EXPECT_EQ(sheet->offers[0].link, "https://x.org/#l=AB");
}

TEST_F(ShareSheetTest, ALaterAnswerComesOnceWhenTheSystemGivesIt) {
    sheet->answerLater = true;
    sheet->clipboard = "#l=CODE";
    int offered = 0;
    std::vector<std::optional<std::string>> pasted;
    ShareSheet::Offer("t", "l", [&](ShareResult r) {
        EXPECT_EQ(r, ShareResult::Copied);
        ++offered;
    });
    ShareSheet::ReadClipboard([&](std::optional<std::string> text) { pasted.push_back(text); });
    EXPECT_EQ(offered, 0);
    EXPECT_TRUE(pasted.empty());
    // Answer returns how many callbacks it ran: 2 for the offer and the clipboard read, then 0
    // because none is left waiting.
    EXPECT_EQ(sheet->Answer(), 2);
    EXPECT_EQ(sheet->Answer(), 0);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(pasted, (std::vector<std::optional<std::string>>{std::string("#l=CODE")}));
}

TEST_F(ShareSheetTest, TheClipboardIsHandedOnOnlyWithinItsBound) {
    // Empty text counts as no text, a text of exactly MaxClipboardBytes passes whole, and one byte
    // more gives nothing rather than a shortened text.
    const struct {
        std::optional<std::string> held;
        std::optional<std::string> given;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {std::string(), std::nullopt},
        {std::string("AQID"), std::string("AQID")},
        {std::string(ShareSheet::MaxClipboardBytes, 'x'),
         std::string(ShareSheet::MaxClipboardBytes, 'x')},
        {std::string(ShareSheet::MaxClipboardBytes + 1, 'x'), std::nullopt},
    };
    for (const auto& c : cases) {
        sheet->clipboard = c.held;
        // No case expects this text, so a callback that never runs fails even where the answer
        // should be nullopt.
        std::optional<std::string> given = std::string("unanswered");
        ShareSheet::ReadClipboard([&](std::optional<std::string> text) { given = text; });
        EXPECT_EQ(given, c.given) << (c.held ? c.held->size() : 0);
    }
    EXPECT_EQ(sheet->clipboardReads, 5);
}

TEST(ShareSheet, WithNoBackendAnOfferFailsAndTheClipboardIsEmpty) {
    // No fixture here, so the test keeps the earlier backend itself and must install it again at
    // the end.
    auto previous = ShareSheet::Install(nullptr);
    std::optional<ShareResult> answer;
    ShareSheet::Offer("t", "l", [&](ShareResult r) { answer = r; });
    EXPECT_EQ(answer, ShareResult::Failed);
    // Tells an answer without text apart from no answer at all.
    bool read = false;
    ShareSheet::ReadClipboard([&](std::optional<std::string> text) {
        read = true;
        EXPECT_FALSE(text.has_value());
    });
    EXPECT_TRUE(read);
    ShareSheet::Install(std::move(previous));
}

TEST(ShareSheet, TheClipboardHoldsTheTextThenTheLink) {
    // The newline stands only between two parts that both have text.
    EXPECT_EQ(ShareSheet::ClipboardTextFor("Try it", "https://x/#l=A"), "Try it\nhttps://x/#l=A");
    EXPECT_EQ(ShareSheet::ClipboardTextFor("", "https://x/#l=A"), "https://x/#l=A");
    EXPECT_EQ(ShareSheet::ClipboardTextFor("Try it", ""), "Try it");
}

}  // namespace
