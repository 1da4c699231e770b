#pragma once
// A fast rule model of one board and of the beam trace: the game's hints search on it, and the
// level tool solves and checks levels with it.
//
// The model walks cell by cell where the game casts rays: blocks stand at cell centres, gates just
// beyond the edge cells of their row or column, walls everywhere else along the edge, and the
// sideways offsets of beams sharing a block side stay inside the next block's collider as long as
// fewer than six beams use a side, so the first thing met is the same. Everything else follows
// the game's trace step by step: sources in placement order, depth first, exits in the order of
// the block's open-side list, one pass per colour per bounce block and per gate pair and refresh.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LevelLayout.h"
#include "RuleBits.h"

class BeamModel {
  public:
    enum class Kind : uint8_t { Source, Bounce, Crystal, Barrier };
    enum class Shape : uint8_t { OneSided, L, Straight, None };

    struct Piece {
        Kind kind = Kind::Barrier;
        Shape shape = Shape::None;
        int row = 0;
        int col = 0;
        int facing = 0;    // the level's facing
        int colour = -1;   // beam colour, crystal colour, filter colour (-1 none)
        int tap = -1;      // index among the turnable blocks (sources and bounce blocks)
        int bounce = -1;   // index among the bounce blocks
        int crystal = -1;  // index among the crystals
        int entry = -1;    // index of the level entry it came from
    };

    struct Pair {
        bool isRow = true;  // a row pair joins the two ends of a row, else of a column
        int line = 0;       // the board row or column it sits on
        int entry = 0;      // index in the level's teleport list
    };

    // Events seen by traces, for reports of which mechanics a level really uses.
    enum Event : uint32_t {
        EventSplit = 1u << 0,         // a beam left a block through two sides
        EventTeleport = 1u << 1,      // a beam crossed a gate pair
        EventFilterPass = 1u << 2,    // a filter let its own colour through
        EventFilterStop = 1u << 3,    // a filter stopped another colour
        EventBarrierStop = 1u << 4,   // a beam ended at a barrier
        EventWrongCrystal = 1u << 5,  // a beam ended at a crystal of another colour
    };

    static constexpr int MaxTaps = 256;
    static constexpr int MaxCrystals = 256;
    using Facings = RuleBits<2 * MaxTaps / 64>;   // two bits per turnable block, in tap order
    using Crystals = RuleBits<MaxCrystals / 64>;  // a bit per crystal
    using TapSet = RuleBits<MaxTaps / 64>;        // a bit per turnable block

    // A board position between taps: the facing of every turnable block and which crystals are
    // broken.
    struct State {
        Facings facings;
        Crystals broken;
        friend bool operator==(const State&, const State&) = default;
    };

    // Where and why one beam branch ended, for tests and traces.
    enum class StopKind : uint8_t {
        Wall,      // the board's edge without a gate
        GateUsed,  // a gate pair this colour already crossed in this refresh
        Barrier,
        Source,         // another source (or the beam's own)
        WrongCrystal,   // a crystal of another colour
        Crystal,        // a crystal of the beam's colour, which breaks
        BlockUsed,      // a bounce block this colour already reached in this refresh
        FilterRefused,  // a filter of another colour
        Absorbed,       // a one-sided block entered through its open side
    };
    struct Stop {
        int colour = 0;
        int row = 0;  // the cell of the thing met; off the board for walls and gates
        int col = 0;
        StopKind kind = StopKind::Wall;
        friend bool operator==(const Stop&, const Stop&) = default;
    };

    struct TraceResult {
        Crystals newlyBroken;
        uint32_t events = 0;
        int maxSideUse = 0;  // the most beams through one block side or one gate
        // Tap slots whose facing the trace read: a turn of any other block leaves it unchanged.
        TapSet facingsRead;
    };

    struct SettleResult {
        State state;
        bool won = false;
        uint32_t events = 0;
        int maxSideUse = 0;
        int traces = 0;
        TapSet facingsRead;  // of the last trace, the one the settled board shows
    };

    explicit BeamModel(const LevelLayout& layout);

    // Entries the board builder would not keep, or that the model cannot carry, one text each.
    const std::vector<std::string>& BuildIssues() const { return buildIssues; }
    bool Supported() const { return supported; }

    int Rows() const { return rows; }
    int Cols() const { return cols; }
    const std::vector<Piece>& Pieces() const { return pieces; }
    const std::vector<int>& Taps() const { return tapPieces; }  // piece index per tap slot
    const std::vector<Pair>& Pairs() const { return pairs; }
    int CrystalCount() const { return crystalCount; }
    const Crystals& AllCrystals() const { return allCrystals; }
    // Colours (bit per colour) whose sources exist, and whose crystals exist.
    uint32_t SourceColours() const { return sourceColours; }
    uint32_t CrystalColours() const { return crystalColours; }

    State InitialState() const;
    int Facing(const State& state, int tap) const { return state.facings.Field(tap); }
    // The state after a quarter turn clockwise of one turnable block, before any retrace.
    State Turned(const State& state, int tap) const;
    // Colours whose crystals are all counted off, so their sources are gone.
    uint32_t RemovedColours(const Crystals& countedOff) const;
    // Whether a turnable block can still be tapped in a settled state.
    bool Tappable(const State& state, int tap) const;
    int TapAt(int row, int col) const;    // tap slot of the block on a cell, or -1
    int PieceAt(int row, int col) const;  // index of the piece a cell holds, or -1
    // The teleport pair on a board row or column, or -1.
    int PairOnRow(int row) const { return rowPair[static_cast<size_t>(row)]; }
    int PairOnColumn(int col) const { return colPair[static_cast<size_t>(col)]; }
    const Crystals& CrystalsOfColour(int colour) const {
        return crystalsOfColour[static_cast<size_t>(colour)];
    }
    // The open sides of a bounce shape at a facing, in the order exits are served; returns how
    // many there are.
    static int OpenSides(Shape shape, int facing, int open[2]);

    // The delays that order the retraces of a settle, in frames of 1/60 s, as the game's frame
    // loop plays them. A trace runs at the end of a frame. A hit crystal breaks at the end of
    // the next frame; the retrace it asks for waits 0.1 s (6 frames) and so runs 7 frames after
    // the trace that hit; its 0.2 s shrink (12 frames, starting with the frame after the break)
    // counts it off 13 frames after that trace. A finished colour's sources shrink for
    // 0.15 s + 0.2 s (21 frames) before the retrace without them. Within one frame count-offs
    // come first: tweens end before the traces at the end of the frame. A count-off thus lands
    // one frame before the second retrace after the same break; Racy() puts it one frame after,
    // to see whether a level depends on that.
    struct Timeline {
        int retraceAfterBreak = 7;
        int countOffAfterBreak = 13;
        int retraceAfterSourcesGone = 21;
        static Timeline Racy() { return Timeline{7, 15, 21}; }
    };

    // One refresh: every source still standing traces its beam once.
    TraceResult Trace(const Facings& facings, Crystals& broken, uint32_t removedColours,
                      std::vector<Stop>* log = nullptr) const;
    // Everything that follows a turn (or the board's first trace) until nothing changes: breaks,
    // the retrace 0.1 s after a break, count-offs 0.2 s after it, and the retrace after a
    // finished colour's sources shrank away.
    SettleResult Settle(const State& state) const;
    SettleResult Settle(const State& state, const Timeline& timeline) const;

    // The state key: facings of sources that are gone do not matter.
    State Normalised(const State& state) const;

  private:
    void Walk(int row, int col, int dir, int colour, struct TraceScratch& s) const;
    void Issue(const std::string& text);

    int rows = 0;
    int cols = 0;
    bool supported = true;
    std::vector<std::string> buildIssues;
    std::vector<Piece> pieces;
    std::vector<int> cellPiece;    // rows * cols, piece index or -1
    std::vector<int> sourceOrder;  // piece index of each source, in placement order
    std::vector<int> tapPieces;
    std::vector<Pair> pairs;
    std::vector<int> rowPair;  // pair index per board row, or -1
    std::vector<int> colPair;  // pair index per board column, or -1
    int bounceCount = 0;
    int crystalCount = 0;
    Crystals allCrystals;
    std::array<Crystals, 8> crystalsOfColour{};
    std::array<Facings, 8> sourceTapsOfColour{};  // facing fields of the sources of each colour
    uint32_t sourceColours = 0;
    uint32_t crystalColours = 0;
    Facings initialFacings;
};
