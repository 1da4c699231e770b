#pragma once
// One level as a short text a player can send: a versioned binary form with a checksum, written
// in base64url. A code is outside input: Decode bounds the text before reading it, checks every
// field against the limits below and refuses anything else with one message for the player,
// fixed text of the game's own (nothing in a code is ever shown).
//
// Version 1, bit by bit, the highest bit of each byte first:
//   version            8   1
//   columns, rows      4+4 4..10 each
//   countdown         10   30..600 seconds
//   claimed fewest    10   the maker's proven fewest taps, 0 = none
//   piece count        7   at most the board's cells
//   gates         2R+2C   a bit per row for a gate left of it, the same right of it, then a bit
//                          per column for a gate below it and above it; a gate needs its twin
//   each piece        17   cell (row x columns + column) 7, kind 4, facing 2, colour 4
//                          (0 none, 1..8 the colours 0..7)
//   zero bits to the byte's end, then the CRC-32 of every byte before it, 4 bytes, big-endian.
// Every version keeps the first byte and the closing CRC-32, so a damaged code is told from one
// made by a newer game. A 10 x 10 board with 40 pieces takes 100 bytes, 134 characters.

#include <optional>
#include <string>
#include <string_view>

#include "Utils/DataUtils/LevelData.h"

namespace Tolvar::Share {

struct DecodedLevel {
    LevelData level{0};  // id 0: a received level has no place in the catalogue
    int claimedFewest = 0;
};

class LevelCode {
  public:
    static constexpr int Version = 1;
    static constexpr int MinSide = 4;
    static constexpr int MaxSide = 10;
    static constexpr int MinTimer = 30;
    static constexpr int MaxTimer = 600;
    static constexpr int MaxClaim = 1023;
    // Longer than any code a board of MaxSide can make (a piece on every cell takes 303).
    static constexpr std::size_t MaxLength = 512;

    enum class Refusal {
        NotACode,       // empty, too long, characters no code has
        Damaged,        // cut short or changed: the checksum or the form does not hold
        NewerVersion,   // made by a newer game
        BoardSize,      // a side outside MinSide..MaxSide
        Timer,          // a countdown outside MinTimer..MaxTimer
        Claim,          // a claimed fewest outside 0..MaxClaim
        TooManyPieces,  // more pieces than cells
        OffBoard,       // a piece outside the board
        SharedCell,     // two pieces on one cell
        UnknownPiece,   // a kind or colour this game does not know
        LoneGate,       // a gate without its twin, or a gate pair off the board or twice
    };
    static const char* Message(Refusal refusal);

    // The code of `level`, or "" when it cannot have one (the refusal's message in `error`).
    static std::string Encode(const LevelData& level, int claimedFewest,
                              std::string* error = nullptr);
    // The level of a code; nothing, with one message in `error`, when it is no sound code.
    // Never throws.
    static std::optional<DecodedLevel> Decode(std::string_view code, std::string* error);
};

}  // namespace Tolvar::Share
