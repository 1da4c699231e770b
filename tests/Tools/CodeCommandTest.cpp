// lumora-levels encode and decode: a catalogue level to its code and back to its record, and
// every mistake refused with one message.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GamePlay/Rules/CatalogueLevels.h"
#include "Share/LevelCode.h"
#include "Share/LevelLink.h"
#include "lumora-levels/CodeCommand.h"

namespace {

namespace fs = std::filesystem;
using Tolvar::Share::LevelCode;

// Built from the source folder that LUMORA_SOURCE_DIR names, not from the working folder. The
// static local is made on the first call, so the returned reference stays valid for later callers.
const std::string& CataloguePath() {
    static const std::string path =
        (fs::path(LUMORA_SOURCE_DIR) / "assets/lumora_levels.txt").string();
    return path;
}

// What one run left behind, with the two streams kept apart so that a test can require one to be
// empty. Below, status 0 is success, 1 is a level or code that is refused, and 2 is a command line
// that cannot be carried out, an unreadable catalogue or an absent level id included.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

using CommandFn = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Each call gets two fresh streams, so text from an earlier run cannot leak into the one compared.
// Encode and Decode share one signature, which lets a table of cases hold the command as data.
Outcome Invoke(CommandFn command, const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(CodeCommand, ALevelGoesToItsCodeAndBackToItsRecord) {
    // Levels with and without gate pairs, filters and barriers.
    for (int id : {0, 10, 16, 21, 117, 151}) {
        // Encode refuses a timer above MaxTimer, so such an id is passed over here; that refusal
        // has its own test below.
        if (Tolvar::Tests::CatalogueLevel(id).timer > LevelCode::MaxTimer) continue;
        const Outcome encoded =
            Invoke(&CodeCommand::Encode, {CataloguePath(), "--level", std::to_string(id)});
        ASSERT_EQ(encoded.status, 0) << encoded.err;
        EXPECT_EQ(encoded.err, "");
        ASSERT_EQ(encoded.out.back(), '\n');
        // The newline ends the output and is no part of the code; the check above makes sure that
        // it is the character dropped.
        const std::string code = encoded.out.substr(0, encoded.out.size() - 1);
        EXPECT_TRUE(LevelCode::Decode(code, nullptr).has_value()) << code;

        // Without --id the record comes back with id 0, as the next test expects. Passing the id
        // here lets the record match the catalogue's in full.
        const Outcome decoded = Invoke(&CodeCommand::Decode, {code, "--id", std::to_string(id)});
        ASSERT_EQ(decoded.status, 0) << decoded.err;
        EXPECT_EQ(decoded.err, "") << "no claim was made";
        EXPECT_EQ(decoded.out, Tolvar::Tests::CatalogueLevel(id).ToRecord() + "\n");
    }
}

TEST(CodeCommand, TheClaimGoesIntoTheCodeAndIsToldApartFromTheRecord) {
    const Outcome encoded =
        Invoke(&CodeCommand::Encode, {CataloguePath(), "--level=5", "--fewest=4"});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    const std::string code = encoded.out.substr(0, encoded.out.size() - 1);
    EXPECT_EQ(LevelCode::Decode(code, nullptr)->claimedFewest, 4);
    // A link or "#l=" works as well as the bare code.
    for (const std::string& given :
         {Tolvar::Share::LevelLink::LinkFor(code), "#l=" + code, " " + code + "\n"}) {
        const Outcome decoded = Invoke(&CodeCommand::Decode, {given});
        ASSERT_EQ(decoded.status, 0) << given << ": " << decoded.err;
        LevelLayout expected = Tolvar::Tests::CatalogueLevel(5);
        expected.id = 0;
        EXPECT_EQ(decoded.out, expected.ToRecord() + "\n");
        // The claim goes to the error stream, so standard output holds the record alone.
        EXPECT_EQ(decoded.err, "claimed fewest taps: 4\n");
    }
}

TEST(CodeCommand, ALevelACodeCannotCarryIsToldWhy) {
    // Level 197 gives the player an hour; a code holds ten minutes at most.
    ASSERT_GT(Tolvar::Tests::CatalogueLevel(197).timer, LevelCode::MaxTimer);
    const Outcome outcome = Invoke(&CodeCommand::Encode, {CataloguePath(), "--level", "197"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, std::string("level 197 has no code: ") +
                               LevelCode::Message(LevelCode::Refusal::Timer) + "\n");
}

TEST(CodeCommand, ACodeThatIsRefusedGivesItsMessage) {
    const Outcome encoded = Invoke(&CodeCommand::Encode, {CataloguePath(), "--level", "3"});
    ASSERT_EQ(encoded.status, 0);
    // The front half of a real code still reads as a code, so it must be refused as Damaged and
    // not as NotACode.
    const std::string cut = encoded.out.substr(0, encoded.out.size() / 2);
    const struct {
        std::string code;
        LevelCode::Refusal refusal;
    } cases[] = {
        {cut, LevelCode::Refusal::Damaged},
        {"hello world", LevelCode::Refusal::NotACode},
        {"https://example.org/", LevelCode::Refusal::NotACode},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Invoke(&CodeCommand::Decode, {c.code});
        EXPECT_EQ(outcome.status, 1) << c.code;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, std::string(LevelCode::Message(c.refusal)) + "\n") << c.code;
    }
}

TEST(CodeCommand, AMistakenLineIsRefusedWithItsUsage) {
    const struct {
        CommandFn command;
        std::vector<std::string> args;
        const char* says;  // in the first line
    } cases[] = {
        {&CodeCommand::Encode, {"CAT"}, "usage: lumora-levels encode"},
        {&CodeCommand::Encode, {"CAT", "--level", "x"}, "--level wants"},
        {&CodeCommand::Encode, {"CAT", "--level", "3", "--fewest", "1024"}, "--fewest wants"},
        {&CodeCommand::Encode, {"CAT", "--level", "3", "--fewest", "-1"}, "--fewest wants"},
        {&CodeCommand::Encode, {"CAT", "--level", "4000"}, "no level with id 4000"},
        {&CodeCommand::Encode, {"/nowhere/levels.txt", "--level", "3"}, "cannot read"},
        {&CodeCommand::Decode, {}, "usage: lumora-levels decode"},
        {&CodeCommand::Decode, {"AAAA", "BBBB"}, "usage: lumora-levels decode"},
        {&CodeCommand::Decode, {"AAAA", "--id", "-2"}, "--id wants"},
        {&CodeCommand::Decode, {"AAAA", "--level", "2"}, "unknown option --level"},
    };
    for (const auto& c : cases) {
        // The table is const and holds CAT in place of the path, so each case is copied before the
        // real path is put in.
        std::vector<std::string> args = c.args;
        for (std::string& a : args) {
            if (a == "CAT") a = CataloguePath();
        }
        const Outcome outcome = Invoke(c.command, args);
        EXPECT_EQ(outcome.status, 2) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        // Only the first line is searched, so the reason must come before any further text. With
        // no newline, find gives npos and substr takes the whole message.
        EXPECT_NE(outcome.err.substr(0, outcome.err.find('\n')).find(c.says), std::string::npos)
            << outcome.err;
    }
}

TEST(CodeCommand, BothAnswerHelp) {
    for (CommandFn command : {&CodeCommand::Encode, &CodeCommand::Decode}) {
        const Outcome outcome = Invoke(command, {"--help"});
        EXPECT_EQ(outcome.status, 0);
        // rfind from position 0 can match only at the start, so this is a prefix test. Help that
        // was asked for goes to standard output, while a mistaken line puts its usage on the error
        // stream.
        EXPECT_EQ(outcome.out.rfind("usage: lumora-levels ", 0), 0u) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
}

}  // namespace
