// The level code: every catalogue level and every piece there and back, the size of the largest
// boards, and codes that are damaged, forged or not codes at all, each refused with its message.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GamePlay/Rules/CatalogueLevels.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "Share/Base64Url.h"
#include "Share/BitWriter.h"
#include "Share/Crc32.h"
#include "Share/LevelCode.h"
#include "Support/CaseName.h"
#include "Utils/DataUtils/LevelsData.h"

namespace {

using Tolvar::Share::Base64Url;
using Tolvar::Share::BitWriter;
using Tolvar::Share::Crc32;
using Tolvar::Share::LevelCode;
using Refusal = LevelCode::Refusal;

// Reads one record of the catalogue's text format. After the first field come columns, rows,
// seconds, the pieces as row,column,type,facing,colour and the gate pairs, closed by '@'.
LevelData LevelOf(const std::string& record) {
    LevelsData data;
    data.LoadFromText(record);
    EXPECT_EQ(data.ListLevelData().size(), 1u) << record;
    // The EXPECT above does not stop the test, so an empty list gives a stand-by level instead of
    // an access past its end.
    return data.ListLevelData().empty() ? LevelData(0) : data.ListLevelData()[0];
}

// Takes the list by value, so the caller's order is untouched.
std::vector<Engine::Int2> Sorted(std::vector<Engine::Int2> pairs) {
    std::sort(pairs.begin(), pairs.end(), [](Engine::Int2 a, Engine::Int2 b) {
        // Row pairs have a zero y and column pairs a zero x, so falling x puts the rows first and
        // rising y then orders the columns: (0,2) (1,0) (3,0) (0,1) becomes (3,0) (1,0) (0,1)
        // (0,2).
        return a.x != b.x ? a.x > b.x : a.y < b.y;  // rows first, as a code lists them
    });
    return pairs;
}

// A code's level equals the original in everything the board reads: the gate pairs come back
// rows first, then columns, whatever order the record gave them in.
void ExpectSameLevel(const LevelData& back, const LevelData& original) {
    // The id is not compared, only what the board is built from.
    EXPECT_EQ(back.MapSize().x, original.MapSize().x);
    EXPECT_EQ(back.MapSize().y, original.MapSize().y);
    EXPECT_EQ(back.Timer(), original.Timer());
    EXPECT_EQ(back.ListBlockInputs(), original.ListBlockInputs());
    EXPECT_EQ(Sorted(back.ListTeleportGroups()), Sorted(original.ListTeleportGroups()));
}

// Gives back the message of a refusal, for the caller to compare with the one it expects. A code
// that decodes after all fails the test here.
std::string Refused(std::string_view code) {
    std::string error;
    const auto decoded = LevelCode::Decode(code, &error);
    EXPECT_FALSE(decoded.has_value()) << code;
    return error;
}

TEST(LevelCode, EveryCatalogueLevelWithinTheLimitsComesBack) {
    std::vector<int> refused;
    for (const LevelData& level : Tolvar::Tests::Catalogue().ListLevelData()) {
        std::string error;
        // Spreads the claims over the whole allowed range: the remainder runs from 0 to MaxClaim
        // and then starts again at 0.
        const int claim = level.Id() % (LevelCode::MaxClaim + 1);
        const std::string code = LevelCode::Encode(level, claim, &error);
        // An empty code is how Encode() says no; the reason is in the error text.
        if (code.empty()) {
            // The only levels a code cannot carry are the few with a countdown past ten minutes.
            EXPECT_GT(level.Timer(), LevelCode::MaxTimer) << "level " << level.Id();
            EXPECT_EQ(error, LevelCode::Message(Refusal::Timer)) << "level " << level.Id();
            refused.push_back(level.Id());
            continue;
        }
        EXPECT_TRUE(error.empty());
        EXPECT_LE(code.size(), 200u) << "level " << level.Id();
        const auto decoded = LevelCode::Decode(code, &error);
        ASSERT_TRUE(decoded.has_value()) << "level " << level.Id() << ": " << error;
        SCOPED_TRACE("level " + std::to_string(level.Id()));
        ExpectSameLevel(decoded->level, level);
        EXPECT_EQ(decoded->claimedFewest, claim);
        // A decoded level codes to the same text: one level, one code.
        EXPECT_EQ(LevelCode::Encode(decoded->level, claim), code);
    }
    // Those levels exist (the catalogue has a few long ones), and they are few.
    EXPECT_FALSE(refused.empty());
    // A bound on the exceptions, so that an encoder that began to refuse many levels would not
    // pass through the branch above.
    EXPECT_LT(refused.size(), 20u);
}

// Every piece the catalogue's format can place, at every facing and in every colour the board
// builds it with, comes back as written.
TEST(LevelCode, EveryPieceAtEveryFacingComesBack) {
    struct Kind {
        int typeNum;
        bool coloured;  // must have a colour (a crystal, a source)
    };
    // Two kinds need a colour and seven can also do without. These are the type numbers of the
    // level records, not the kind numbers inside a code.
    const Kind kinds[] = {{0, true},   {1, false},  {2, false},  {3, false}, {10, true},
                          {20, false}, {21, false}, {22, false}, {40, false}};
    int tried = 0;
    for (const Kind& kind : kinds) {
        for (int facing = 0; facing < 4; ++facing) {
            // Colour -1 stands for none and is tried only where a piece may lack one; 0 to 7 are
            // tried for all kinds.
            for (int colour = kind.coloured ? 0 : -1; colour < 8; ++colour) {
                // The piece on the far corner of a 10 x 10 board, with a source and a crystal
                // of its own beside it so that the cell numbers reach their largest.
                const std::string record = "0|10|10|600|9,9," + std::to_string(kind.typeNum) + "," +
                                           std::to_string(facing) + "," + std::to_string(colour) +
                                           ";0,0,10,3,7;5,4,0,0,7|@";
                const LevelData level = LevelOf(record);
                std::string error;
                const std::string code = LevelCode::Encode(level, LevelCode::MaxClaim, &error);
                ASSERT_FALSE(code.empty()) << record << ": " << error;
                const auto decoded = LevelCode::Decode(code, &error);
                ASSERT_TRUE(decoded.has_value()) << record << ": " << error;
                EXPECT_EQ(decoded->level.ListBlockInputs(), level.ListBlockInputs()) << record;
                EXPECT_EQ(decoded->claimedFewest, LevelCode::MaxClaim);
                ++tried;
            }
        }
    }
    // Four facings times two kinds in 8 colours and seven kinds in 9 (none included): 4 * (16 +
    // 63) = 316. It guards against loops that quietly try less.
    EXPECT_EQ(tried, 4 * (2 * 8 + 7 * 9));
}

TEST(LevelCode, BoardsAndGatesOfEverySizeComeBack) {
    for (int cols = LevelCode::MinSide; cols <= LevelCode::MaxSide; ++cols) {
        for (int rows = LevelCode::MinSide; rows <= LevelCode::MaxSide; ++rows) {
            // A gate pair on the last row and on the first and last column.
            const std::string record =
                "0|" + std::to_string(cols) + "|" + std::to_string(rows) + "|30|0,0,10,0,0;" +
                std::to_string(rows - 1) + "," + std::to_string(cols - 1) + ",0,0,0|0," +
                std::to_string(cols) + ";" + std::to_string(rows) + ",0;0,1@";
            const LevelData level = LevelOf(record);
            std::string error;
            // A level that Encode() refused would arrive here as an empty code, which Decode()
            // refuses in turn, so one check covers both ways.
            const auto decoded = LevelCode::Decode(LevelCode::Encode(level, 0), &error);
            ASSERT_TRUE(decoded.has_value()) << record << ": " << error;
            ExpectSameLevel(decoded->level, level);
            EXPECT_EQ(decoded->claimedFewest, 0);
        }
    }
}

// The largest code a board can make: 10 x 10, every gate pair, the longest countdown and claim.
std::string LargestCode(int pieces) {
    // Takes at most 100 pieces, one for each cell of the board.
    std::string record = "0|10|10|600|";
    for (int i = 0; i < pieces; ++i) {
        // Fills the board row by row: piece 37 becomes "3,7,21,3,7;", with the highest facing and
        // colour.
        record += std::to_string(i / 10) + "," + std::to_string(i % 10) + ",21,3,7;";
    }
    record += "|";
    // Adds one row pair and one column pair for each line, 20 pairs in all.
    for (int line = 1; line <= 10; ++line) {
        record += std::to_string(line) + ",0;0," + std::to_string(line) + ";";
    }
    std::string error;
    const std::string code = LevelCode::Encode(LevelOf(record + "@"), LevelCode::MaxClaim, &error);
    EXPECT_FALSE(code.empty()) << error;
    EXPECT_TRUE(LevelCode::Decode(code, &error).has_value()) << error;
    return code;
}

// By the layout in Forged, 40 pieces take 43 bits of header, 40 of gates and 40 * 17 of pieces:
// 763 bits, or 96 bytes. With the 4 checksum bytes that is 100 bytes, or 134 characters. A full
// board comes to 227 bytes, or 303 characters.
TEST(LevelCode, EveryTenByTenLevelOfFortyPiecesFitsInTwoHundredCharacters) {
    EXPECT_LE(LargestCode(40).size(), 200u);
    // A piece on every cell still fits the length a code may have.
    EXPECT_LE(LargestCode(100).size(), LevelCode::MaxLength);
}

TEST(LevelCode, RefusesLevelsItCannotCarry) {
    // Each record breaks one rule on an otherwise sound level, often by a single step: 29 and 601
    // seconds lie just outside 30 to 600. The gate cases name row 7 of 6, a row and a column at
    // once, no line at all, and the same pair twice.
    const struct {
        const char* record;
        int claim;
        Refusal refusal;
    } cases[] = {
        {"0|11|6|60|0,0,10,0,0|@", 0, Refusal::BoardSize},
        {"0|6|3|60|0,0,10,0,0|@", 0, Refusal::BoardSize},
        {"0|6|6|29|0,0,10,0,0|@", 0, Refusal::Timer},
        {"0|6|6|601|0,0,10,0,0|@", 0, Refusal::Timer},
        {"0|6|6|60|0,0,10,0,0|@", -1, Refusal::Claim},
        {"0|6|6|60|0,0,10,0,0|@", LevelCode::MaxClaim + 1, Refusal::Claim},
        {"0|6|6|60|6,0,10,0,0|@", 0, Refusal::OffBoard},
        {"0|6|6|60|0,-1,10,0,0|@", 0, Refusal::OffBoard},
        {"0|6|6|60|0,0,11,0,0|@", 0, Refusal::UnknownPiece},
        {"0|6|6|60|0,0,10,-1,0|@", 0, Refusal::UnknownPiece},
        {"0|6|6|60|0,0,10,0,8|@", 0, Refusal::UnknownPiece},
        {"0|6|6|60|0,0,10,0,-1|@", 0, Refusal::UnknownPiece},
        {"0|6|6|60|0,0,0,0,-1|@", 0, Refusal::UnknownPiece},
        {"0|6|6|60|0,0,10,0,0;0,0,0,0,0|@", 0, Refusal::SharedCell},
        {"0|6|6|60|0,0,10,0,0|7,0@", 0, Refusal::LoneGate},
        {"0|6|6|60|0,0,10,0,0|2,3@", 0, Refusal::LoneGate},
        {"0|6|6|60|0,0,10,0,0|0,0@", 0, Refusal::LoneGate},
        {"0|6|6|60|0,0,10,0,0|2,0;2,0@", 0, Refusal::LoneGate},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(LevelCode::Encode(LevelOf(c.record), c.claim, &error), "") << c.record;
        // The exact message is compared, so a level refused for some other reason fails the test.
        EXPECT_EQ(error, LevelCode::Message(c.refusal)) << c.record;
    }
}

// A code written field by field, to forge the codes no level encodes to.
struct Forged {
    // The defaults describe a sound level, so a test that changes one field knows what the refusal
    // is about.
    int version = LevelCode::Version;
    int cols = 4, rows = 4, timer = 60, claim = 3;
    // Set to another number, it makes the code claim more or fewer pieces than it lists.
    int count = -1;  // the pieces listed, unless set
    // One bit for each row (left, right) or column (bottom, top), the lowest bit for the first. A
    // gate is paired when the opposite side has the same bit set.
    uint32_t left = 0, right = 0, bottom = 0, top = 0;
    struct Piece {
        // These are numbers as the code stores them. Colour 0 means none and the others are one
        // above the record's colour, so 1 here is colour 0 in a record.
        int cell, kind, facing, colour;
    };
    // A red source bottom left facing right and a red crystal at the row's end.
    std::vector<Piece> pieces = {{0, 4, 1, 1}, {3, 0, 0, 1}};
    int padding = 0;     // bits after the last field, set to one
    int extraBytes = 0;  // zero bytes before the checksum
    bool wrongCrc = false;

    // The order and the widths have to match what Decode() reads, or the forged codes would fail
    // for the wrong reason. The default level takes 43 bits of header, 16 of gates and 34 of
    // pieces: 93 bits, so 12 bytes and 4 more for the checksum.
    std::vector<uint8_t> Bytes() const {
        BitWriter out;
        out.Write(static_cast<uint32_t>(version), 8);
        out.Write(static_cast<uint32_t>(cols), 4);
        out.Write(static_cast<uint32_t>(rows), 4);
        out.Write(static_cast<uint32_t>(timer), 10);
        out.Write(static_cast<uint32_t>(claim), 10);
        out.Write(static_cast<uint32_t>(count < 0 ? static_cast<int>(pieces.size()) : count), 7);
        // The gate fields are as wide as the board has rows or columns, so changing the size also
        // moves every field behind them.
        out.Write(left, rows);
        out.Write(right, rows);
        out.Write(bottom, cols);
        out.Write(top, cols);
        for (const Piece& p : pieces) {
            out.Write(static_cast<uint32_t>(p.cell), 7);
            out.Write(static_cast<uint32_t>(p.kind), 4);
            out.Write(static_cast<uint32_t>(p.facing), 2);
            out.Write(static_cast<uint32_t>(p.colour), 4);
        }
        // The default level leaves 3 bits of its twelfth byte unused. Three ones fill them without
        // making the code longer, so only their value can give them away.
        for (int i = 0; i < padding; ++i) out.Write(1, 1);
        std::vector<uint8_t> bytes = out.Bytes();
        // Added before the checksum is taken, so the checksum is right and only the length is
        // wrong.
        bytes.insert(bytes.end(), static_cast<std::size_t>(extraBytes), 0);
        uint32_t crc = Crc32::Of(bytes.data(), bytes.size());
        // Flipping one bit is enough to make the checksum wrong while all the fields stay sound.
        if (wrongCrc) crc ^= 1u;
        // Stores the checksum with its highest byte first, by shifts of 24, 16, 8 and 0.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<uint8_t>(crc >> shift));
        }
        return bytes;
    }
    std::string Code() const { return Base64Url::Encode(Bytes()); }
};

// Shows that the unchanged Forged level is accepted. Without this, the hostile cases below could
// be refused for a fault in the forging itself.
TEST(LevelCode, AForgedCodeOfASoundLevelIsTakenAsWritten) {
    std::string error;
    const auto decoded = LevelCode::Decode(Forged{}.Code(), &error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->level.MapSize().x, 4);
    EXPECT_EQ(decoded->level.Timer(), 60);
    EXPECT_EQ(decoded->claimedFewest, 3);
    // Row, column, type, facing and colour: cell 3 on four columns is row 0, column 3, stored kind
    // 4 is type 10, and stored colour 1 is colour 0.
    const std::vector<BlockInput> pieces = {{0, 0, 10, 1, 0}, {0, 3, 0, 0, 0}};
    EXPECT_EQ(decoded->level.ListBlockInputs(), pieces);
}

struct HostileCase {
    const char* name;
    std::string code;
    Refusal refusal;
};

std::vector<HostileCase> HostileCodeTable() {
    // Starts each case from a fresh sound level, so no change carries over into the next one.
    auto forged = [](auto change) {
        Forged f;
        change(f);
        return f.Code();
    };
    // The first cases fail as text; the later ones are mostly well formed with a right checksum,
    // so they reach the check they are named after. A count of 3 with two pieces listed runs out
    // of bits and is damaged, while 17 is already too many for the 16 cells of a 4 x 4 board.
    std::vector<HostileCase> cases = {
        {"Empty", "", Refusal::NotACode},
        {"OneMegabyte", std::string(1 << 20, 'A'), Refusal::NotACode},
        {"OneCharacterTooLong", std::string(LevelCode::MaxLength + 1, 'A'), Refusal::NotACode},
        {"Prose", "Hello, try my level!", Refusal::NotACode},
        {"Padded", Forged{}.Code() + "==", Refusal::NotACode},
        {"InnerSpace", " " + Forged{}.Code(), Refusal::NotACode},
        {"StandardBase64Letters", "+/" + Forged{}.Code(), Refusal::NotACode},
        {"OneCharacter", "A", Refusal::Damaged},
        {"WrongChecksum", forged([](Forged& f) { f.wrongCrc = true; }), Refusal::Damaged},
        {"BitsAfterTheLastPiece", forged([](Forged& f) { f.padding = 3; }), Refusal::Damaged},
        {"BytesAfterTheLastPiece", forged([](Forged& f) { f.extraBytes = 2; }), Refusal::Damaged},
        {"FewerPiecesThanCounted", forged([](Forged& f) { f.count = 3; }), Refusal::Damaged},
        {"VersionZero", forged([](Forged& f) { f.version = 0; }), Refusal::NotACode},
        {"NewerVersion", forged([](Forged& f) { f.version = 2; }), Refusal::NewerVersion},
        {"LastVersion", forged([](Forged& f) { f.version = 255; }), Refusal::NewerVersion},
        {"ElevenColumns", forged([](Forged& f) { f.cols = 11; }), Refusal::BoardSize},
        {"FifteenRows", forged([](Forged& f) { f.rows = 15; }), Refusal::BoardSize},
        {"ThreeColumns", forged([](Forged& f) { f.cols = 3; }), Refusal::BoardSize},
        {"NoRows", forged([](Forged& f) { f.rows = 0; }), Refusal::BoardSize},
        {"ShortCountdown", forged([](Forged& f) { f.timer = 29; }), Refusal::Timer},
        {"LongCountdown", forged([](Forged& f) { f.timer = 1023; }), Refusal::Timer},
        {"MorePiecesThanCells", forged([](Forged& f) { f.count = 17; }), Refusal::TooManyPieces},
        {"MostPiecesACountHolds", forged([](Forged& f) { f.count = 127; }), Refusal::TooManyPieces},
        {"LeftGateAlone", forged([](Forged& f) { f.left = 0b10; }), Refusal::LoneGate},
        {"TopGateAlone", forged([](Forged& f) { f.top = 0b1000; }), Refusal::LoneGate},
        {"GatesOnDifferentRows", forged([](Forged& f) {
             // Each side has one gate, but on rows 1 and 2. Comparing only how many gates there
             // are would let this through.
             f.left = 0b1;
             f.right = 0b10;
         }),
         Refusal::LoneGate},
        {"PieceBeyondTheLastCell", forged([](Forged& f) { f.pieces[1].cell = 16; }),
         Refusal::OffBoard},
        {"PieceAtTheLargestCell", forged([](Forged& f) { f.pieces[0].cell = 127; }),
         Refusal::OffBoard},
        {"TwoPiecesOnOneCell", forged([](Forged& f) { f.pieces[1].cell = 0; }),
         Refusal::SharedCell},
        {"KindNine", forged([](Forged& f) { f.pieces[1].kind = 9; }), Refusal::UnknownPiece},
        {"KindFifteen", forged([](Forged& f) { f.pieces[0].kind = 15; }), Refusal::UnknownPiece},
        {"ColourNine", forged([](Forged& f) { f.pieces[0].colour = 9; }), Refusal::UnknownPiece},
        {"SourceWithoutColour", forged([](Forged& f) { f.pieces[0].colour = 0; }),
         Refusal::UnknownPiece},
        {"CrystalWithoutColour", forged([](Forged& f) { f.pieces[1].colour = 0; }),
         Refusal::UnknownPiece},
    };
    return cases;
}

class HostileCodes : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileCodes, AreRefusedWithOneMessage) {
    EXPECT_EQ(Refused(GetParam().code), LevelCode::Message(GetParam().refusal));
}

INSTANTIATE_TEST_SUITE_P(LevelCode, HostileCodes, testing::ValuesIn(HostileCodeTable()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCode, ACodeCutShortAtAnyCharacterIsDamaged) {
    const std::string code = LargestCode(40);
    // Starts at 1 because the empty text is refused as no code at all, not as damaged.
    for (std::size_t length = 1; length < code.size(); ++length) {
        EXPECT_EQ(Refused(code.substr(0, length)), LevelCode::Message(Refusal::Damaged))
            << "cut at " << length;
    }
}

TEST(LevelCode, ACodeWithAnyBitChangedIsDamaged) {
    // 16 bytes of 8 bits give 128 changed codes, the bits of the checksum among them.
    const std::vector<uint8_t> bytes = Forged{}.Bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<uint8_t> changed = bytes;
            changed[i] = static_cast<uint8_t>(changed[i] ^ (1u << bit));
            // CRC-32 catches every change of a single bit. The first byte is the version, so the
            // checksum has to be judged before it: a flipped version bit must read as damage, not
            // as a newer version.
            EXPECT_EQ(Refused(Base64Url::Encode(changed)), LevelCode::Message(Refusal::Damaged))
                << "byte " << i << " bit " << bit;
        }
    }
}

TEST(LevelCode, EveryRefusalHasAMessageOfItsOwn) {
    std::vector<std::string> messages;
    // Runs up to LoneGate as the last refusal; one added after it needs this bound moved, or its
    // message goes untested.
    for (int r = 0; r <= static_cast<int>(Refusal::LoneGate); ++r) {
        messages.push_back(LevelCode::Message(static_cast<Refusal>(r)));
    }
    std::vector<std::string> distinct = messages;
    // std::unique only drops equal neighbours, so the messages are sorted first.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), messages.size());
}

TEST(LevelCode, ADecodedLevelLeavesNoErrorBehind) {
    std::string error = "left from before";
    ASSERT_TRUE(LevelCode::Decode(Forged{}.Code(), &error).has_value());
    EXPECT_EQ(error, "");
    error = "left from before";
    // A board without pieces can be coded, and a success clears the old error text just as in
    // Decode().
    EXPECT_FALSE(LevelCode::Encode(LevelOf("0|6|6|60||@"), 0, &error).empty());
    EXPECT_EQ(error, "");
    // A null error is allowed both ways.
    EXPECT_TRUE(LevelCode::Decode(Forged{}.Code(), nullptr).has_value());
    // The refusal is the harder half, because here there is a message and nowhere to put it.
    EXPECT_FALSE(LevelCode::Decode("", nullptr).has_value());
}

}  // namespace
