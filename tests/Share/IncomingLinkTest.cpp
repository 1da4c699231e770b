// A link the game was opened with, held until a feature takes its level code or daily date,
// with only short, plain values ever kept.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/ProcessState.h"
#include "Share/IncomingLink.h"

namespace {

using Tolvar::Share::IncomingLink;

// What waits and who listens is shared by the whole process, so it is cleared on both sides of
// each test.
class IncomingLinkTest : public testing::Test {
  protected:
    void SetUp() override { IncomingLink::Reset(); }
    void TearDown() override { IncomingLink::Reset(); }
};

TEST_F(IncomingLinkTest, KeepsWhatALinkCarriesUntilItIsTaken) {
    // Each row gives a text and the values to be kept from it. Bare text counts as a level code
    // once the spaces around it are trimmed. Otherwise the fields after '#' are read, in either
    // order, and a value with characters such as '<', '%' or a space is dropped.
    const struct {
        const char* text;
        std::optional<std::string> level;
        std::optional<std::string> day;
    } cases[] = {
        {"AQIDBA", "AQIDBA", std::nullopt},
        {"  AQIDBA\n", "AQIDBA", std::nullopt},
        {"#l=AQIDBA", "AQIDBA", std::nullopt},
        {"https://example.org/lumora/#l=AQ-_", "AQ-_", std::nullopt},
        {"https://example.org/lumora/#d=2027-01-03", std::nullopt, "2027-01-03"},
        {"#d=2027-01-03&l=AQID", "AQID", "2027-01-03"},
        {"#x=1", std::nullopt, std::nullopt},
        {"https://example.org/lumora/", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"#l=<script>", std::nullopt, std::nullopt},
        {"#d=2027 01 03&l=%41", std::nullopt, std::nullopt},
        {"#d=", std::nullopt, std::nullopt},
        {"not a code", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Without this, a value kept from an earlier row could still be waiting when a row that
        // keeps nothing is checked.
        IncomingLink::Reset();
        const bool expectKept = c.level || c.day;
        // Holds() and Receive() have to give the same answer for the same text, whether or not
        // something is kept.
        EXPECT_EQ(IncomingLink::Holds(c.text), expectKept) << c.text;
        EXPECT_EQ(IncomingLink::Receive(c.text), expectKept) << c.text;
        EXPECT_EQ(IncomingLink::Waiting("l"), c.level.has_value()) << c.text;
        // Taking one leaves the other waiting.
        EXPECT_EQ(IncomingLink::Take("l"), c.level) << c.text;
        EXPECT_EQ(IncomingLink::Waiting("d"), c.day.has_value()) << c.text;
        EXPECT_EQ(IncomingLink::Take("d"), c.day) << c.text;
        EXPECT_FALSE(IncomingLink::Take("l")) << "taken once: " << c.text;
        EXPECT_FALSE(IncomingLink::Take("d")) << "taken once: " << c.text;
    }
}

TEST_F(IncomingLinkTest, OutsizedTextIsDroppedUnread) {
    // One character over the limit. The substr(1) below cuts it to exactly MaxValueLength, so both
    // sides of the limit are tried.
    const std::string longValue(IncomingLink::MaxValueLength + 1, 'A');
    EXPECT_FALSE(IncomingLink::Receive("#l=" + longValue));
    EXPECT_TRUE(IncomingLink::Receive("#l=" + longValue.substr(1)));
    IncomingLink::Reset();
    // Padded past the whole bound, even a sound field is not looked at.
    const std::string padded = "#d=2027-01-03&x=" + std::string(IncomingLink::MaxLength, 'x');
    EXPECT_FALSE(IncomingLink::Receive(padded));
    EXPECT_FALSE(IncomingLink::Receive(std::string(1 << 20, 'A')));
    // Being refused is not enough: the dropped texts must leave nothing waiting either.
    EXPECT_FALSE(IncomingLink::Waiting("l"));
    EXPECT_FALSE(IncomingLink::Waiting("d"));
}

// Replacing works key by key. The second link brings only a level, so SECOND takes the place of
// FIRST while the date from the first link stays, and the third link, which keeps nothing, clears
// neither.
TEST_F(IncomingLinkTest, ANewerLinkReplacesTheOneWaitingAndKeysAreOnlyTheKnownOnes) {
    ASSERT_TRUE(IncomingLink::Receive("#l=FIRST&d=2027-01-01"));
    ASSERT_TRUE(IncomingLink::Receive("#l=SECOND"));
    EXPECT_FALSE(IncomingLink::Receive("#nothing=here"));
    EXPECT_EQ(IncomingLink::Take("l"), std::string("SECOND"));
    EXPECT_EQ(IncomingLink::Take("d"), std::string("2027-01-01"));
    // An unknown key gives an empty answer, not an error.
    EXPECT_FALSE(IncomingLink::Take("x"));
    EXPECT_FALSE(IncomingLink::Take(""));
}

TEST_F(IncomingLinkTest, ListenersHearArrivalsAndTheTaking) {
    int arrivals = 0;
    int other = 0;
    int taken = 0;
    // The returned id is what removes this one listener later, so two listeners must not share
    // one.
    const int id = IncomingLink::AddOnReceived([&] { ++arrivals; });
    const int second = IncomingLink::AddOnReceived([&] { ++other; });
    EXPECT_NE(id, second);
    IncomingLink::SetOnTaken([&] { ++taken; });
    IncomingLink::Receive("#l=AQID");
    IncomingLink::Receive("#q=nothing");  // kept nothing: nobody is called
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(other, 1);
    IncomingLink::RemoveOnReceived(id);
    IncomingLink::Receive("#d=2027-01-03");
    // The removed listener stays at 1 while the other goes on to 2.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(other, 2);
    // Arrivals alone do not count as takings, even with two values waiting.
    EXPECT_EQ(taken, 0);
    IncomingLink::Take("l");
    IncomingLink::Take("l");  // nothing there any more: not a taking
    EXPECT_EQ(taken, 1);
}

TEST_F(IncomingLinkTest, TheProcessResetOfTestsDropsWhatWaits) {
    int arrivals = 0;
    IncomingLink::AddOnReceived([&] { ++arrivals; });
    ASSERT_TRUE(IncomingLink::Receive("#l=AQID&d=2027-01-03"));
    // The general reset has to clear the link as well, although nothing here calls
    // IncomingLink::Reset() in between.
    Engine::ProcessState::Reset();
    EXPECT_FALSE(IncomingLink::Waiting("l"));
    EXPECT_FALSE(IncomingLink::Waiting("d"));
    IncomingLink::Receive("#l=AQID");
    // Still 1 from the first link: the second arrives after the reset and reaches no listener.
    EXPECT_EQ(arrivals, 1) << "the listener went with the reset";
}

}  // namespace
