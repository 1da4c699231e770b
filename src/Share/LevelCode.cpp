/*
 * Packs a level into a short text and rebuilds it, refusing whatever breaks the format's rules.
 * Encode lays the level out, checks it, writes the fields through BitWriter, appends the CRC-32
 * and turns the bytes into base64url. Decode goes the other way: checksum and version first, then
 * header, gates and pieces. Both directions use CheckHeader and CheckPieces, so they hold a level
 * to the same limits. The writes in Encode and the reads in DecodeChecked must match in order and
 * width.
 */
#include "Share/LevelCode.h"

#include <array>
#include <cstdint>
#include <exception>
#include <vector>

#include "Data/BlockInputType.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "Share/Base64Url.h"
#include "Share/BitReader.h"
#include "Share/BitWriter.h"
#include "Share/Crc32.h"

namespace Tolvar::Share {

namespace {

using Data::BlockInputType;
using Data::TypeNum;

// Each width must hold its field's largest value: 4 bits for a side of 10, 10 bits for a timer of
// 600 or a claim of 1023, 7 bits for a count of 100 or a cell of 99. Changing a width moves every
// field after it, so codes already sent would no longer read back.
constexpr int kSideBits = 4;
constexpr int kTimerBits = 10;
constexpr int kClaimBits = 10;
constexpr int kCountBits = 7;
constexpr int kCellBits = 7;
constexpr int kKindBits = 4;
constexpr int kFacingBits = 2;
constexpr int kColourBits = 4;
constexpr std::size_t kCrcBytes = 4;

// The type numbers a code carries, by their kind number in the code. Every number the board
// builds a block from is here; a new kind is added at the end.
constexpr std::array<int, 9> kTypeOfKind = {
    TypeNum(BlockInputType::Ball),
    TypeNum(BlockInputType::Target),
    TypeNum(BlockInputType::ShapeL),
    TypeNum(BlockInputType::Straight),
    TypeNum(BlockInputType::SourceOne),
    TypeNum(BlockInputType::FilterTwoL),
    TypeNum(BlockInputType::FilterTwoStraight),
    TypeNum(BlockInputType::FilterOne),
    Data::BarrierTypeNum,
};

// A type without a kind gives -1, which CheckPieces refuses, so Encode does not get to write it.
int KindOfType(int typeNum) {
    for (std::size_t kind = 0; kind < kTypeOfKind.size(); ++kind) {
        if (kTypeOfKind[kind] == typeNum) return static_cast<int>(kind);
    }
    return -1;
}

// Must pass before CheckPieces and the gate masks are used, since both rely on sides of at most
// 10. The piece limit follows the board: 4 x 5 takes 20 pieces, and 21 are refused.
std::optional<LevelCode::Refusal> CheckHeader(int cols, int rows, int timer, int claim,
                                              std::size_t pieces) {
    using R = LevelCode::Refusal;
    if (cols < LevelCode::MinSide || cols > LevelCode::MaxSide || rows < LevelCode::MinSide ||
        rows > LevelCode::MaxSide) {
        return R::BoardSize;
    }
    if (timer < LevelCode::MinTimer || timer > LevelCode::MaxTimer) return R::Timer;
    if (claim < 0 || claim > LevelCode::MaxClaim) return R::Claim;
    if (pieces > static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)) {
        return R::TooManyPieces;
    }
    return std::nullopt;
}

std::optional<LevelCode::Refusal> CheckPieces(const LevelLayout& layout) {
    using R = LevelCode::Refusal;
    std::array<bool, LevelCode::MaxSide * LevelCode::MaxSide> taken{};
    for (const BlockInput& e : layout.entries) {
        // coordX is the row and coordY the column. This test guards the index into taken below.
        if (e.coordX < 0 || e.coordX >= layout.rows || e.coordY < 0 || e.coordY >= layout.cols) {
            return R::OffBoard;
        }
        const int kind = KindOfType(e.typeNum);
        // A colorNum of -1 stands for no colour.
        if (kind < 0 || e.directionNum < 0 || e.directionNum > 3 || e.colorNum < -1 ||
            e.colorNum > 7) {
            return R::UnknownPiece;
        }
        // A crystal or a source without a colour has no look and no beam.
        const bool needsColour = e.typeNum == TypeNum(BlockInputType::Ball) ||
                                 e.typeNum == TypeNum(BlockInputType::SourceOne);
        if (needsColour && e.colorNum < 0) return R::UnknownPiece;
        // Cells are numbered row by row: with 6 columns, row 2 and column 3 give 2 * 6 + 3 = 15.
        bool& cell = taken[static_cast<std::size_t>(e.coordX * layout.cols + e.coordY)];
        if (cell) return R::SharedCell;
        cell = true;
    }
    return std::nullopt;
}

// The gate pairs as four masks: left and right of each row, below and above each column.
struct Gates {
    uint32_t left = 0, right = 0, bottom = 0, top = 0;
};

// A pair (r, 0) is the two gates of row r and (0, c) those of column c, counted from 1, so (3, 0)
// sets bit 2 in left and right. Both ends are set together, which is why testing the first mask is
// enough to find a repeat. No gates at all is valid and gives four zero masks.
std::optional<Gates> GatesOf(const LevelLayout& layout) {
    Gates gates;
    for (const Engine::Int2& pair : layout.teleports) {
        uint32_t* ends[2] = {nullptr, nullptr};
        int line = 0;
        if (pair.x >= 1 && pair.x <= layout.rows && pair.y == 0) {
            ends[0] = &gates.left;
            ends[1] = &gates.right;
            line = pair.x - 1;
        } else if (pair.x == 0 && pair.y >= 1 && pair.y <= layout.cols) {
            ends[0] = &gates.bottom;
            ends[1] = &gates.top;
            line = pair.y - 1;
        } else {
            return std::nullopt;
        }
        const uint32_t bit = 1u << line;
        if (*ends[0] & bit) return std::nullopt;  // two pairs in one place
        *ends[0] |= bit;
        *ends[1] |= bit;
    }
    return gates;
}

// The header goes first because the later checks index and shift by the sides.
std::optional<LevelCode::Refusal> Check(const LevelLayout& layout, int claim) {
    if (auto refusal =
            CheckHeader(layout.cols, layout.rows, layout.timer, claim, layout.entries.size())) {
        return refusal;
    }
    if (auto refusal = CheckPieces(layout)) return refusal;
    if (!GatesOf(layout)) return LevelCode::Refusal::LoneGate;
    return std::nullopt;
}

// Reports and returns a refusal in one step; error may be null.
std::optional<DecodedLevel> Refuse(LevelCode::Refusal refusal, std::string* error) {
    if (error != nullptr) *error = LevelCode::Message(refusal);
    return std::nullopt;
}

// Stops at the first fault, so the message names the earliest one met. Decode catches what is
// thrown in here.
std::optional<DecodedLevel> DecodeChecked(std::string_view code, std::string* error) {
    using R = LevelCode::Refusal;
    if (code.empty() || code.size() > LevelCode::MaxLength) return Refuse(R::NotACode, error);
    if (!Base64Url::InAlphabet(code)) return Refuse(R::NotACode, error);
    const std::optional<std::vector<uint8_t>> bytes = Base64Url::Decode(code);
    // A version byte and the checksum are the least a code can have; with them body is at least 1,
    // so body - 1 below cannot wrap.
    if (!bytes || bytes->size() < 1 + kCrcBytes) return Refuse(R::Damaged, error);
    const std::size_t body = bytes->size() - kCrcBytes;
    uint32_t stored = 0;
    for (std::size_t i = body; i < bytes->size(); ++i) stored = (stored << 8) | (*bytes)[i];
    // Comes before the version test, so a version byte changed on the way is reported as damage
    // and not as a newer game.
    if (Crc32::Of(bytes->data(), body) != stored) return Refuse(R::Damaged, error);
    const int version = (*bytes)[0];
    if (version == 0) return Refuse(R::NotACode, error);
    if (version > LevelCode::Version) return Refuse(R::NewerVersion, error);

    BitReader in(bytes->data() + 1, body - 1);
    bool shortRead = false;
    // Gives 0 once the bits run out and notes it in shortRead, so one test can follow a group of
    // reads. Values from a group must not be relied on before that test.
    auto read = [&in, &shortRead](int bits) -> int {
        const std::optional<uint32_t> value = in.Read(bits);
        if (!value) shortRead = true;
        return value ? static_cast<int>(*value) : 0;
    };
    LevelLayout layout;
    layout.id = 0;
    layout.cols = read(kSideBits);
    layout.rows = read(kSideBits);
    layout.timer = read(kTimerBits);
    const int claim = read(kClaimBits);
    const int count = read(kCountBits);
    if (shortRead) return Refuse(R::Damaged, error);
    // The sides must be in range before the gate reads, because they are the widths of the four
    // masks.
    if (auto refusal = CheckHeader(layout.cols, layout.rows, layout.timer, claim,
                                   static_cast<std::size_t>(count))) {
        return Refuse(*refusal, error);
    }
    Gates gates;
    gates.left = static_cast<uint32_t>(read(layout.rows));
    gates.right = static_cast<uint32_t>(read(layout.rows));
    gates.bottom = static_cast<uint32_t>(read(layout.cols));
    gates.top = static_cast<uint32_t>(read(layout.cols));
    if (shortRead) return Refuse(R::Damaged, error);
    // Once the masks agree, left and bottom alone are enough to rebuild the pairs.
    if (gates.left != gates.right || gates.bottom != gates.top) return Refuse(R::LoneGate, error);
    for (int row = 0; row < layout.rows; ++row) {
        // Bit 0 is row 1: a left mask of 5 gives the pairs (1, 0) and (3, 0).
        if (gates.left & (1u << row)) layout.teleports.emplace_back(row + 1, 0);
    }
    for (int col = 0; col < layout.cols; ++col) {
        if (gates.bottom & (1u << col)) layout.teleports.emplace_back(0, col + 1);
    }

    const int cells = layout.rows * layout.cols;
    layout.entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int cell = read(kCellBits);
        const int kind = read(kKindBits);
        const int facing = read(kFacingBits);
        const int colour = read(kColourBits);
        if (shortRead) return Refuse(R::Damaged, error);
        // Seven bits reach 127, but the largest board ends at cell 99.
        if (cell >= cells) return Refuse(R::OffBoard, error);
        // Four bits reach 15, more than there are kinds or colours, so the rest is refused before
        // kind is used as an index.
        if (kind >= static_cast<int>(kTypeOfKind.size()) || colour > 8) {
            return Refuse(R::UnknownPiece, error);
        }
        // Undoes the numbering of Encode: with 6 columns, cell 15 is row 2, column 3, and colour 0
        // becomes -1.
        layout.entries.emplace_back(cell / layout.cols, cell % layout.cols,
                                    kTypeOfKind[static_cast<std::size_t>(kind)], facing,
                                    colour - 1);
    }
    // Only the zero bits that fill the last byte may follow: one level has one code.
    if (in.BytesLeft() != 0 || !in.RestIsZero()) return Refuse(R::Damaged, error);
    // The loop has not looked for two pieces on one cell, or for a crystal or source without a
    // colour; this pass does.
    if (auto refusal = CheckPieces(layout)) return Refuse(*refusal, error);

    // The level is filled from its record text, split at "|", and a record that SetGeneralValue
    // turns down counts as damaged.
    std::string record = layout.ToRecord();
    record.pop_back();  // the level separator
    DecodedLevel decoded;
    if (!decoded.level.SetGeneralValue(LevelData::Split(record, "|"))) {
        return Refuse(R::Damaged, error);
    }
    decoded.claimedFewest = claim;
    return decoded;
}

}  // namespace

const char* LevelCode::Message(Refusal refusal) {
    switch (refusal) {
        case Refusal::NotACode:
            return "This is not a level code.";
        case Refusal::Damaged:
            return "This level code is incomplete or damaged.";
        case Refusal::NewerVersion:
            return "This level code needs a newer version of Lumora.";
        case Refusal::BoardSize:
            return "This level's board is not 4 to 10 cells on each side.";
        case Refusal::Timer:
            return "This level's countdown is not 30 to 600 seconds.";
        case Refusal::Claim:
            return "This level's fewest taps are out of range.";
        case Refusal::TooManyPieces:
            return "This level has more pieces than its board has cells.";
        case Refusal::OffBoard:
            return "This level has a piece outside its board.";
        case Refusal::SharedCell:
            return "This level has two pieces on one cell.";
        case Refusal::UnknownPiece:
            return "This level has a piece this version of Lumora does not know.";
        case Refusal::LoneGate:
            return "This level has a gate without its twin.";
    }
    // Reached only by a value that is none of the enumerators.
    return "This is not a level code.";
}

std::string LevelCode::Encode(const LevelData& level, int claimedFewest, std::string* error) {
    const LevelLayout layout = LevelLayout::FromLevel(level);
    if (auto refusal = Check(layout, claimedFewest)) {
        if (error != nullptr) *error = Message(*refusal);
        return "";
    }
    if (error != nullptr) error->clear();
    // Check has already built these gates once, so the optional holds a value. It also makes sure
    // that the values written below are not negative and fit their widths.
    const Gates gates = *GatesOf(layout);
    BitWriter out;
    out.Write(Version, 8);
    out.Write(static_cast<uint32_t>(layout.cols), kSideBits);
    out.Write(static_cast<uint32_t>(layout.rows), kSideBits);
    out.Write(static_cast<uint32_t>(layout.timer), kTimerBits);
    out.Write(static_cast<uint32_t>(claimedFewest), kClaimBits);
    out.Write(static_cast<uint32_t>(layout.entries.size()), kCountBits);
    out.Write(gates.left, layout.rows);
    out.Write(gates.right, layout.rows);
    out.Write(gates.bottom, layout.cols);
    out.Write(gates.top, layout.cols);
    for (const BlockInput& e : layout.entries) {
        out.Write(static_cast<uint32_t>(e.coordX * layout.cols + e.coordY), kCellBits);
        out.Write(static_cast<uint32_t>(KindOfType(e.typeNum)), kKindBits);
        out.Write(static_cast<uint32_t>(e.directionNum), kFacingBits);
        // Moves -1..7 to 0..8, as the field holds no sign.
        out.Write(static_cast<uint32_t>(e.colorNum + 1), kColourBits);
    }
    // The fill bits of the last byte are included, so the checksum covers them too. An empty 4 x 4
    // board has 43 header bits and 16 gate bits, which is 8 bytes, 12 with the checksum and 16
    // characters.
    std::vector<uint8_t> bytes = out.Bytes();
    const uint32_t crc = Crc32::Of(bytes.data(), bytes.size());
    // Highest byte first, the order in which DecodeChecked puts the stored value together.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(crc >> shift));
    return Base64Url::Encode(bytes);
}

std::optional<DecodedLevel> LevelCode::Decode(std::string_view code, std::string* error) {
    // Nothing a code holds may escape as an exception: it is refused like any other fault.
    try {
        // Cleared at the start, so a message from an earlier call does not outlast a success.
        if (error != nullptr) error->clear();
        return DecodeChecked(code, error);
    } catch (const std::exception&) {
        return Refuse(Refusal::Damaged, error);
    }
}

}  // namespace Tolvar::Share
