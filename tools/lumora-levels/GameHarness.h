#pragma once
// The real game, headless: builds one level in the "GamePlay" scene with the game's own board
// code, settles it (frames of 1/60 s until nothing on the board moves or waits), presses cells
// the way a player would, and reports the beams, the blocks and the crystals.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/BlockState.h"
#include "Data/RandomFlipType.h"
#include "Engine/App.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/Math.h"
#include "GamePlay/Controllers/BeamPoint.h"
#include "Utils/DataUtils/LevelData.h"

class GameHarness {
  public:
    static constexpr float Frame = 1.0f / 60.0f;
    // Game time a settle may take before it gives up.
    static constexpr float SettleLimit = 120.0f;

    // The replay transform of a level; without either, the level is played as authored.
    struct Variation {
        std::optional<Tolvar::Data::RandomFlipType> flip;
        std::optional<std::array<int, 8>> colors;
    };

    struct SourceReport {
        Engine::Int2 cell;
        int color = 0;
        Tolvar::Data::BlockState state = Tolvar::Data::BlockState::Idle;
        std::vector<Tolvar::Controller::BeamPoint> points;
    };
    struct CrystalReport {
        Engine::Int2 cell;
        int color = 0;
        bool broken = false;
    };
    struct Report {
        bool won = false;
        std::vector<SourceReport> sources;
        std::vector<CrystalReport> crystals;
    };

    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Builds the level and settles. False when the board did not come up.
    bool Load(const LevelData& level, const Variation& variation = {});
    // A player's press on the cell's screen position, then a settle. True when a block took
    // the press (it turned); a refused press changes nothing.
    bool Tap(Engine::Int2 cell);
    // Steps frames until nothing is pending; false when SettleLimit passed first.
    bool Settle();

    Report State() const;
    bool Won() const { return won; }
    // Warnings and errors the game logged since the harness started.
    const std::vector<std::string>& Messages() const { return messages; }
    // The errors among them: a failure inside the game (a hook or task that threw).
    const std::vector<std::string>& Errors() const { return errors; }
    Engine::App& App() { return *app; }

    static Engine::Json ToJson(int levelId, const std::vector<Engine::Int2>& taps,
                               const Report& report);
    static const char* StateName(Tolvar::Data::BlockState state);

  private:
    std::unique_ptr<Engine::App> app;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    Engine::Log::Sink previousSink;
    bool won = false;
};
